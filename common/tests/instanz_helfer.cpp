// instanz_helfer – child process of the single-instance test: runs the
// program's single-instance check; the first copy prints "erste" and waits,
// prints "aktiviert" when a later copy activates it, and ends (with the
// argument "bleiben" it goes on running). With the argument "einstellungen"
// a later copy hands that request over, waits until it is done and prints
// "erledigt" ("abgelaufen" when the wait ran out; with "kurz" it waits 300 ms
// at most). With "stunde" it waits the programs' own time on a clock that
// reads 0, then a millisecond short of an hour, then the hour and then an
// hour more at each reading, and prints the last reading after "abgelaufen".
#include "Einzelinstanz.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Schichten.h"
#include "Statistik.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    OrdnerSicherstellen();
    const bool bleiben = app.arguments().contains(QStringLiteral("bleiben"));
    Einzelinstanz::setAktivieren([bleiben] {
        std::puts("aktiviert");
        std::fflush(stdout);
        if (!bleiben)
            QCoreApplication::exit(0);
    });
    if (app.arguments().contains(QStringLiteral("einstellungen"))) {
        Statistik::setProzessEnde([](int) {});
        if (!InstanceWatch(QStringLiteral("einstellungen"))) {
            const bool stunde = app.arguments().contains(QStringLiteral("stunde"));
            qint64 gelesen = -1;
            if (stunde) {
                Einzelinstanz::setAuftragUhr([&gelesen] {
                    const qint64 stand[] = {0, 60 * 60 * 1000 - 1, 60 * 60 * 1000};
                    static int n = 0;
                    gelesen = n < 3 ? stand[n] : gelesen + 60 * 60 * 1000;
                    ++n;
                    return gelesen;
                });
            }
            const bool erledigt = app.arguments().contains(QStringLiteral("kurz"))
                                      ? Einzelinstanz::auftragAbwarten(300)
                                      : Einzelinstanz::auftragAbwarten();
            if (stunde && !erledigt)
                std::printf("abgelaufen %lld\n", static_cast<long long>(gelesen));
            else
                std::puts(erledigt ? "erledigt" : "abgelaufen");
            return 0;
        }
    } else if (!InstanceWatch()) {
        return 3; // only when the end did not end the process
    }
    std::puts("erste");
    std::fflush(stdout);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    return app.exec();
}
