// AnwendungsQuit – the application's quit a test leaves behind.
#pragma once

#include <QObject>

// Takes the application's quit before the application handles it (the
// test's loop must not end), once every filter installed after it saw it.
class QuitSchlucker : public QObject
{
public:
    QuitSchlucker();
    bool gesehen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Clears the application's quit that a test let the program's end make
// (QCoreApplication::exit, which ProgramEnd calls once the end is announced)
// while the test goes on: Qt keeps it for the thread until its exec() starts
// again, and every event loop opened meanwhile (a dialog's, a box's) returns
// at once. Nothing where no quit is kept, nor within an event loop.
void AnwendungsQuitZuruecksetzen();
