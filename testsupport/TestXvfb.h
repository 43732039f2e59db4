// TestXvfb – a private X server for tests that need a real one: Xvfb on a
// display it picks itself (-displayfd), so tests running side by side never
// meet. Made in main() before the application, it points DISPLAY at the
// server and Qt at its X11 platform; the server ends with the object, or
// with its last client when the test process dies.
#pragma once

#include "TestTeil.h"

#include "TestWache.h"

#include <QString>
#include <QStringList>

// One private Xvfb: its process id and ":N"; pid 0 when it did not start,
// display empty when it did not come up, and fehler then says why.
struct XvfbLauf
{
    long pid = 0;
    QString display;
    QString fehler;
    // The starts it took (a hung server is ended and started anew).
    int versuche = 0;
};

// How long one start may take to name its display, and how many starts a
// server gets: a server that neither names its display nor ends within
// that bound is hung (the others of a run at load 30 name theirs within
// seconds), and is ended and started once more, saying so on standard error.
constexpr int kXvfbVersuchMs = 30000;
constexpr int kXvfbVersuche = 3;

// Starts Xvfb (1280x1024, no TCP, the extra arguments) on a display it picks
// itself and waits until it takes clients (it names its display) or ends,
// however slow the machine, but each start at most versuchMs (see above).
// display stays empty when Xvfb is missing or did not come up. Needs no
// application object.
XvfbLauf XvfbStarten(const QStringList &zusaetzlich = {}, int versuchMs = kXvfbVersuchMs);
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
    // Why there is no display; "" when there is one.
    static QString warum();
    // True when Xvfb is installed: a test skips only where it is not.
    static bool vorhanden();

private:
    XvfbLauf m_lauf;
};

// Where a test needs the private X server: failed where Xvfb is not
// installed or the server did not come up; a missing tool is no pass.
#define DELVOR_XVFB_NOETIG()                                                                                       \
    do {                                                                                                           \
        if (TestXvfb::display().isEmpty()) {                                                                       \
            if (!TestXvfb::vorhanden())                                                                            \
                QFAIL("Xvfb fehlt");                                                                               \
            QFAIL(qPrintable(TestXvfb::warum()));                                                                  \
        }                                                                                                          \
    } while (false)

// A Qt Test main for tests that run on a private X server; without one the
// tests see the offscreen platform, and what needs X fails where Xvfb is
// installed (DELVOR_XVFB_NOETIG).
#define DELVOR_TEST_X11_MAIN(TestObject)                                                                            \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        TestXvfb xvfb;                                                                                             \
        TestProzessVorbereiten();                                                                                  \
        QApplication app(argc, argv);                                                                              \
        ModalWache wache;                                                                                          \
        TestObject tc;                                                                                             \
        return TestTeilAusfuehren(&tc, argc, argv);                                                                \
    }
