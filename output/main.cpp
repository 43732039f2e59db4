// Delvor – the output program: the messages due today.
#include "Main.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Ausgabe"));
    Ausgabe::Main w;
    w.show();
    return app.exec();
}
