// ini_schreiber – child process of the parallel INI test: writes count keys
// "<prefix><n>" into one section of a file.
#include "Profil.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const int count = a[3].toInt();
    int failed = 0;
    for (int i = 0; i < count; ++i)
        if (!Profil::write(a[1], QStringLiteral("Delvor"), a[2] + QString::number(i), QString::number(i * 7)))
            ++failed;
    return failed == 0 ? 0 : 1;
}
