// Delvor_Online – the online output, popping up due appointments.
#include "OnlineMain.h"
#include "Anzeige.h"
#include "Einzelinstanz.h"
#include "Programmrahmen.h"
#include "Prozess.h"
#include "Statistik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!Anzeige::pruefen(QStringLiteral("Delvor Onlineausgabe")))
        return 1;
    QApplication app(argc, argv);
    ProgrammrahmenEinrichten(app, QStringLiteral("Delvor Onlineausgabe"));
    // Minimised into the notification area it is still running.
    app.setQuitOnLastWindowClosed(false);
    // A copy already running: this one ends at once, without a message.
    if (Einzelinstanz::beanspruchen(false) == Einzelinstanz::Ergebnis::AndereLaeuft)
        return 0;
    // Started by the output program: minimised, leaving the focus where it is.
    const bool minimiert = Prozess::fensterstilBeimStart() == Prozess::Fensterstil::MinimiertOhneFokus;
    Online::Main w;
    w.laden();
    if (minimiert) {
        w.setAttribute(Qt::WA_ShowWithoutActivating);
        w.showMinimized();
    } else {
        w.show();
    }
    const int code = app.exec();
    // The session's end or a signal quits the application without closing a
    // window hidden in the notification area: its own end runs now.
    if (!ProgrammEndeLaeuft())
        w.close();
    return code;
}
