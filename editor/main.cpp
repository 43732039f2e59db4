// Delvor_Eingabe – the appointment editor.
#include "Main.h"
#include "Anzeige.h"
#include "EinstellungenSpezial.h"
#include "Programmrahmen.h"
#include "Setup.h"
#include "SpezialDruck.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Eingabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Eingabe"));
    Eingabe::Setup::setSpezialEingabe([] { EinstellungenSpezial(EinstellungSpezialDrucken); });
    Eingabe::Main w;
    if (!w.Form_Load())
        return 0;
    w.show();
    return app.exec();
}
