// Delvor – the output program: the messages due today.
#include "Main.h"
#include "Anzeige.h"
#include "FensterplatzQt.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Reservierung.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Ausgabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Ausgabe"));
    OrdnerSicherstellen();
    if (!Kommandozeile::hatSchalter(QStringLiteral("i")) && !InstanceWatch())
        return 0;
    DebugLog(QStringLiteral("clr"));
    CheckWriteAccess();
    Ausgabe::Main w;
    Fenster_PosLoad(&w, Fensterplatz::kAusgabe);
    w.show();
    const int ende = app.exec();
    Fenster_PosSave(&w, Fensterplatz::kAusgabe);
    return ende;
}
