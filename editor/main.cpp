// Delvor_Eingabe – the appointment editor.
#include "Main.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Eingabe"));
    Eingabe::Main w;
    if (!w.Form_Load())
        return 0;
    w.show();
    return app.exec();
}
