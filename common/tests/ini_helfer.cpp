// ini_helfer – child process of the settings tests.
//   ini_helfer add <file> <count>: IniAdd 1 to [Delvor] Zahl count times.
//   ini_helfer schreiben <file> <count>: rewrites [A], [B], [C] Wert in turn;
//     prints "bereit" once the first write is done.
#include "Ini.h"
#include "Schichten.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const QString file = a[2];
    const int count = a[3].toInt();
    if (a[1] == QLatin1String("add")) {
        for (int i = 0; i < count; ++i)
            IniAdd(file, QStringLiteral("Delvor"), QStringLiteral("Zahl"), 1);
        return 0;
    }
    if (a[1] == QLatin1String("schreiben")) {
        static const char *const abschnitte[] = {"A", "B", "C"};
        for (int i = 1; i <= count; ++i) {
            IniWrite(file, QLatin1String(abschnitte[i % 3]), QStringLiteral("Wert"), QStringLiteral("Runde %1").arg(i));
            if (i == 1) {
                std::puts("bereit");
                std::fflush(stdout);
            }
        }
        return 0;
    }
    return 2;
}
