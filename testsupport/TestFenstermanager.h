// TestFenstermanager – a window manager (openbox) on a test's X server, so
// that windows get a desktop's frames, title bars and placement: a window's
// outer size and place are those of its frame. Ended with the object, and
// with the test process when that dies first.
#pragma once

#include "TestXvfb.h"

#include <QString>
#include <QTemporaryDir>

class TestFenstermanager
{
public:
    // Starts openbox on the display (":N") and waits at most 10 s until it
    // manages the screen; laeuft() is false when openbox is missing or did
    // not come up. Needs no application object.
    explicit TestFenstermanager(const QString &anzeige);
    ~TestFenstermanager();
    TestFenstermanager(const TestFenstermanager &) = delete;
    TestFenstermanager &operator=(const TestFenstermanager &) = delete;

    bool laeuft() const { return m_laeuft; }
    // True while a window manager started here runs.
    static bool aktiv();
    // True when openbox is installed: a test skips only where it is not.
    static bool vorhanden();

private:
    // openbox's own home: it writes its log there, also when it ends after
    // the fixture that was current when it started.
    QTemporaryDir m_heim;
    long m_pid = 0;
    bool m_laeuft = false;
};

// A Qt Test main for tests of windows on a private X server under a window
// manager, guarded against an unanswered modal window; without Xvfb or
// openbox the tests see no window manager (or the offscreen platform) and
// skip what needs it (TestFenstermanager::aktiv()).
#define DELVOR_TEST_X11_WM_MAIN(TestObject)                                                                         \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        TestXvfb xvfb;                                                                                             \
        TestProzessVorbereiten();                                                                                  \
        TestFenstermanager wm(TestXvfb::display());                                                                \
        QApplication app(argc, argv);                                                                              \
        ModalWache wache;                                                                                          \
        TestObject tc;                                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
