// Delvor_Memo – the scheduler that starts the output program.
#include "MemoMain.h"
#include "Anzeige.h"
#include "Programmrahmen.h"
#include "Statistik.h"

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
    const int code = app.exec();
    // The session's end or a signal quits the application without closing a
    // window hidden in the notification area: its own end runs now.
    if (!ProgrammEndeLaeuft())
        w.close();
    return code;
}
