// Delvor_Memo – the scheduler that starts the output program.
#include "MemoMain.h"
#include "Anzeige.h"
#include "Programmrahmen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Memo")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Memo"));
    // Minimised into the notification area it is still running.
    app.setQuitOnLastWindowClosed(false);
    Memo::Main w;
    w.laden();
    w.show();
    return app.exec();
}
