// Delvor_Memo – the scheduler that starts the output program.
#include "MemoMain.h"
#include "Anzeige.h"
#include "FensterplatzQt.h"
#include "Ordner.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Memo")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Memo"));
    OrdnerSicherstellen();
    Memo::Main w;
    Fenster_PosLoad(&w, Fensterplatz::kMemo);
    w.show();
    const int ende = app.exec();
    Fenster_PosSave(&w, Fensterplatz::kMemo);
    return ende;
}
