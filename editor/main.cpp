// Delvor_Eingabe – the appointment editor.
#include "Main.h"
#include "Anzeige.h"
#include "EinstellungenSpezial.h"
#include "Einzelinstanz.h"
#include "InfoFenster.h"
#include "Programmrahmen.h"
#include "Setup.h"
#include "Signalende.h"
#include "SpezialDruck.h"
#include "Startschritte.h"
#include "Statistik.h"
#include "Titel.h"

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// The loaded main window until the event loop has returned; Qt's X11
// platform may end the process by exit() from within it before (the display
// is gone).
Eingabe::Main *g_laufendesFenster = nullptr;

// An end by exit() that Qt did not announce runs the display's end too.
void beimExit()
{
    if (g_laufendesFenster)
        AnzeigeendeAusfuehren();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Eingabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Eingabe"));
    Eingabe::Setup::setSpezialEingabe([] { EinstellungenSpezial(EinstellungSpezialDrucken); });
    InfoFenster::install();
    // The program ends through its event loop: windows closed, then exit.
    Statistik::setFensterEntladen([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
    });
    Statistik::setProzessEnde([](int code) { QCoreApplication::exit(code); });
    // A start that handed its settings over waits after the event loop (below):
    // the signals end that wait as they end the program.
    Signalende::setWartenFolgt(Einzelinstanz::auftragOffen);

    // The title screen starts the main window at its first tick; the main
    // window's load closes it.
    std::unique_ptr<Eingabe::Main> w;
    TitelStarten([&]() -> QWidget * {
        w = std::make_unique<Eingabe::Main>();
        Eingabe::Main *fenster = w.get();
        fenster->setDatumswahl(MonatsblattWahl(fenster, [fenster] { return fenster->liste().ListeTermine; }));
        if (!fenster->Form_Load()) {
            TitelSchliessen();
            QCoreApplication::exit(0);
            return nullptr;
        }
        Startschritte::EinstellungenAnnehmen(fenster);
        g_laufendesFenster = fenster;
        // At the display's end the window saves what it holds.
        AnzeigeendeSchrittSetzen([] {
            if (Eingabe::Main *laufend = std::exchange(g_laufendesFenster, nullptr))
                laufend->nachAnzeigeEnde();
        });
        // Registered once the load has used the settings, the log and the
        // data file: what those keep in statics then outlives the handler.
        std::atexit(beimExit);
        return fenster;
    });
    const int code = app.exec();
    g_laufendesFenster = nullptr;
    w.reset();
    // A start that handed its settings to the running editor ends when they
    // are closed there: whoever started it waits for that, unless a signal
    // has asked for the end already. A signal taken before (in a box of this
    // start's load, which then still handed the settings over) would not end
    // the wait's own loop again.
    if (!Signalende::empfangen())
        Einzelinstanz::auftragAbwarten();
    return code;
}
