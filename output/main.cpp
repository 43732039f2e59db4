// Delvor – the output program: the messages due today.
#include "Main.h"
#include "Anzeige.h"
#include "InfoFenster.h"
#include "Programmrahmen.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Ausgabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Ausgabe"));
    InfoFenster::install();
    // The title screen starts the main window at its first tick; the main
    // window's load does the start and closes it.
    std::unique_ptr<Ausgabe::Main> w;
    Ausgabe::MainStarten(w);
    const int code = app.exec();
    w.reset();
    return code;
}
