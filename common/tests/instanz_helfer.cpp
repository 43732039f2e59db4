// instanz_helfer – child process of the single-instance test: runs the
// program's single-instance check; the first copy prints "erste" and waits,
// prints "aktiviert" when a later copy activates it, and ends.
#include "Einzelinstanz.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Schichten.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    OrdnerSicherstellen();
    Einzelinstanz::setAktivieren([] {
        std::puts("aktiviert");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    if (!InstanceWatch())
        return 3; // only when the end did not end the process
    std::puts("erste");
    std::fflush(stdout);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    return app.exec();
}
