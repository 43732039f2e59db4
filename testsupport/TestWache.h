// TestWache – the guard of every GUI test against a modal window that nobody
// answers.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, a modal window that stays the active modal window for
// longer than grenzeMs() fails the running test function (the failure names
// the window) and is hidden, so the exec() that shows it returns and the
// test runs to its end within seconds instead of waiting for the test
// runner's timeout. The GUI test mains install one for the whole run; a
// test's own answers come long before the limit.
class ModalWache : public QObject
{
public:
    explicit ModalWache(QObject *parent = nullptr);

    // How long a modal window may stay unanswered, in milliseconds: 10000
    // unless set.
    static int grenzeMs();
    // Another limit, for a test of the guard itself; 0 restores the default.
    static void setGrenzeMs(int ms);

private:
    void pruefen();

    QPointer<QWidget> m_offen; // the active modal window seen last
    QElapsedTimer m_seit;      // since when it is
};
