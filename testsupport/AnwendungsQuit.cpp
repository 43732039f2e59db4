// AnwendungsQuit – the application's quit a test leaves behind.
#include "AnwendungsQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

QuitSchlucker::QuitSchlucker() { QCoreApplication::instance()->installEventFilter(this); }

bool QuitSchlucker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    gesehen = true;
    return true;
}

void AnwendungsQuitZuruecksetzen()
{
    if (!QCoreApplication::instance() || QThread::currentThread()->loopLevel() > 0)
        return;
    // A loop opened while the quit is kept returns -1 before it runs anything.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() != -1)
        return;
    // exec() clears the quit as it starts and as it returns.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
