// archiv_schreiber – child process of the archive delete test: archives
// count expired appointments one by one, pause milliseconds apart, as the
// online program does after each reload, into the archive of the data folder.
//   archiv_schreiber <data folder> <count> [pause]
// Entry i has the date 01.02.2026 and the text "Neu i". Prints "bereit"
// after the first one.
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "Zyklus.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    // No OrdnerInit: nothing may be created beside this program.
    ordnerSub = a[1];
    ordnerDat = a[1];
    ordnerTmp = a[1];
    DateiPfadeSetzen();
    const int anzahl = a[2].toInt();
    const int pause = a.size() > 3 ? a[3].toInt() : 0;
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0 && pause > 0)
            QThread::msleep(pause);
        if (!AbgelaufenesSpeichern(QStringLiteral("01.02.2026"), QStringLiteral("Neu %1").arg(i)))
            return 1;
        if (i == 0) {
            std::puts("bereit");
            std::fflush(stdout);
        }
    }
    return 0;
}
