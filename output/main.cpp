// Delvor – the output program: the messages due today.
#include "Main.h"
#include "Anzeige.h"
#include "InfoFenster.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Programmrahmen.h"
#include "Protokoll.h"
#include "Reservierung.h"
#include "Schritt.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Ausgabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Ausgabe"));
    InfoFenster::install();
    // The guards of the start: one copy (unless "/i"), a fresh debug log,
    // the write-access check.
    OrdnerSicherstellen();
    if (!Kommandozeile::hatSchalter(QStringLiteral("i")) && !InstanceWatch())
        return 0;
    DebugLog(QStringLiteral("clr"));
    DateiPfadeSetzen();
    CheckWriteAccess(DateiTermine);
    Ausgabe::Main w;
    if (!w.Form_Load())
        return 0;
    w.show();
    return app.exec();
}
