// Delvor_Eingabe – the appointment editor.
#include "Main.h"
#include "Anzeige.h"
#include "InfoFenster.h"
#include "Monatsblatt.h"
#include "Programmrahmen.h"
#include "Startschritte.h"
#include "Statistik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Eingabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Eingabe"));
    InfoFenster::install();
    // The program ends through its event loop: windows closed, then exit.
    Statistik::setFensterEntladen([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
    });
    Statistik::setProzessEnde([](int code) { QCoreApplication::exit(code); });

    Startschritte::TitelZeigen();
    Eingabe::Main w;
    w.setDatumswahl([&w](const QString &caption, const QDate &start) -> std::optional<QDate> {
        return MonatsblattZeigen(&w, caption, start, w.liste().ListeTermine).Datum;
    });
    if (!w.Form_Load())
        return 0;
    w.show();
    return app.exec();
}
