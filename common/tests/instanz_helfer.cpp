// instanz_helfer – child process of the single-instance test: runs the
// program's single-instance check; the first copy prints "erste" and waits,
// prints "aktiviert" when a later copy activates it, and ends (with the
// argument "bleiben" it goes on running). With the argument "einstellungen"
// a later copy hands that request over, waits until it is done and prints
// "erledigt" ("abgelaufen" when the wait ran out; with "kurz" it waits 300 ms
// at most).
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
            const bool erledigt = app.arguments().contains(QStringLiteral("kurz"))
                                      ? Einzelinstanz::auftragAbwarten(300)
                                      : Einzelinstanz::auftragAbwarten();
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
