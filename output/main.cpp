// Delvor – the output program: the messages due today.
#include "Main.h"
#include "Anzeige.h"
#include "InfoFenster.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Ausgabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Ausgabe"));
    InfoFenster::install();
    Ausgabe::Main w;
    if (!w.Form_Load())
        return 0;
    w.show();
    return app.exec();
}
