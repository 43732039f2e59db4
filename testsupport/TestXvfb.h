// TestXvfb – a private X server for tests that need a real one: Xvfb on a
// display it picks itself (-displayfd), so tests running side by side never
// meet. Made in main() before the application, it points DISPLAY at the
// server and Qt at its X11 platform; the server ends with the object, or
// with its last client when the test process dies.
#pragma once

#include "TestWache.h"

#include <QString>
#include <QStringList>

// One private Xvfb: its process id and ":N"; pid 0 when it did not start.
struct XvfbLauf
{
    long pid = 0;
    QString display;
};

// Starts Xvfb (1280x1024, no TCP, the extra arguments) on a display it picks
// itself and waits at most 10 s until it takes clients; display() stays empty
// when Xvfb is missing or did not come up. Needs no application object.
XvfbLauf XvfbStarten(const QStringList &zusaetzlich = {});
// Ends the server and waits for it.
void XvfbEnden(XvfbLauf &lauf);

class TestXvfb
{
public:
    // The screen is 1280x1024, or the size DELVOR_TEST_BILDSCHIRM names
    // ("1024x768").
    TestXvfb();
    ~TestXvfb();
    TestXvfb(const TestXvfb &) = delete;
    TestXvfb &operator=(const TestXvfb &) = delete;

    // ":N" of the running server; empty when Xvfb is missing or did not start
    // (the process then keeps the offscreen platform).
    static QString display();
    // True when Xvfb is installed: a test skips only where it is not.
    static bool vorhanden();

private:
    XvfbLauf m_lauf;
};

// A Qt Test main for tests that run on a private X server; without one the
// tests see the offscreen platform and skip what needs X.
#define DELVOR_TEST_X11_MAIN(TestObject)                                                                            \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        TestXvfb xvfb;                                                                                             \
        TestProzessVorbereiten();                                                                                  \
        QApplication app(argc, argv);                                                                              \
        ModalWache wache;                                                                                          \
        TestObject tc;                                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
