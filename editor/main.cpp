// Delvor_Eingabe – the appointment editor.
#include "Main.h"
#include "Anzeige.h"
#include "EinstellungenSpezial.h"
#include "InfoFenster.h"
#include "Kommandozeile.h"
#include "Programmrahmen.h"
#include "Protokoll.h"
#include "Setup.h"
#include "SpezialDruck.h"
#include "Tips.h"
#include "Titel.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Eingabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Eingabe"));
    Eingabe::Setup::setSpezialEingabe([] { EinstellungenSpezial(EinstellungSpezialDrucken); });
    InfoFenster::install();
    // The title screen starts the main window at its first tick.
    std::unique_ptr<Eingabe::Main> w;
    TitelStarten([&](Qt::WindowStates zustand) {
        w = std::make_unique<Eingabe::Main>();
        const bool weiter = w->Form_Load();
        DebugLog(QStringLiteral("Main geladen, unload Title"));
        if (!weiter) {
            TitelSchliessen();
            QCoreApplication::exit(0);
            return;
        }
        w->setWindowState(zustand);
        w->show();
        TitelSchliessen();
        if (TippsBeimStart(Kommandozeile::text()))
            QTimer::singleShot(0, w.get(), [&w] { TippsZeigen(w.get()); });
    });
    const int code = app.exec();
    w.reset();
    return code;
}
