// TestFenstermanager – a window manager (openbox) on a test's X server, so
// that windows get a desktop's frames, title bars and placement: a window's
// outer size and place are those of its frame. Ended with the object, and
// with the test process when that dies first. Reads what a window asked of
// the window manager and what that allows it, and asks for another size as
// a desktop's tools do.
#pragma once

#include "TestTeil.h"

#include "TestXvfb.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

class TestFenstermanager
{
public:
    // Starts openbox on the display (":N") and waits until it manages the
    // screen or ends, however slow the machine (a hung one is given up after
    // two minutes); laeuft() is false when openbox is missing or did not come
    // up, and warum() then says why. Needs no application object.
    explicit TestFenstermanager(const QString &anzeige);
    ~TestFenstermanager();
    TestFenstermanager(const TestFenstermanager &) = delete;
    TestFenstermanager &operator=(const TestFenstermanager &) = delete;

    bool laeuft() const { return m_laeuft; }
    // True while a window manager started here runs.
    static bool aktiv();
    // True when openbox is installed: a test skips only where it is not.
    static bool vorhanden();
    // Why the window manager started last did not come up; "" when it did.
    static QString warum();

    // What a window asked of the window manager and what that allows it, as
    // the test's X server holds them.
    struct Angaben
    {
        QSize kleinste;              // WM_NORMAL_HINTS: the least size (empty: none given)
        QSize groesste;              // and the largest
        bool minimierenVerlangt = true; // _MOTIF_WM_HINTS ask for a minimise button or function
        bool maximierenVerlangt = true; // (no such hints: the window manager's default, both)
        QStringList erlaubt;         // _NET_WM_ALLOWED_ACTIONS without "_NET_WM_ACTION_"
        QString zustand;             // WM_STATE: "Normal", "Iconic", "Withdrawn"; "" when none
    };
    static Angaben angaben(unsigned long fenster);

    // Asks for the window's size to become groesse, as a desktop's tool
    // does (xdotool windowsize: a configure request of the window), and
    // returns the size it has once the window manager answered (at most
    // 20 s, as on a busy machine; an empty size without an answer).
    static QSize groesseVerlangen(unsigned long fenster, QSize groesse);

    // Whether the window of a fixed size stands laid out: managed in the
    // normal state, its size the one its layout fixed (least = largest = its
    // size) and the X server's window of that size. Before, its size may be
    // one from before its layout, or one a window manager's answer to an
    // older request gave it for a moment: a test waits for this before it
    // reads the size.
    static bool festAusgelegt(QWidget *fenster);

    // Whether the window has a fixed frame: its size fixed for the window
    // manager (least = largest = its size; neither resize nor maximise
    // allowed, and a size asked for as a desktop's tool does refused), no
    // maximise asked for, a minimise asked for exactly when minimieren. An
    // empty text when it has, else what it has not. Reads the sizes once the
    // window stands laid out (festAusgelegt).
    static QString festerRahmen(QWidget *fenster, bool minimieren);

private:
    // openbox's own home: it writes its log there, also when it ends after
    // the fixture that was current when it started.
    QTemporaryDir m_heim;
    long m_pid = 0;
    bool m_laeuft = false;
};

// Where a test needs the window manager of its main (laeuft: whether it
// runs): failed where Xvfb or openbox is not installed or it did not come
// up; a missing tool is no pass.
#define DELVOR_FENSTERMANAGER_NOETIG(laeuft)                                                                       \
    do {                                                                                                           \
        if (!(laeuft)) {                                                                                           \
            if (!TestXvfb::vorhanden() || !TestFenstermanager::vorhanden())                                        \
                QFAIL("Xvfb oder openbox fehlt");                                                                  \
            QFAIL(qPrintable(TestFenstermanager::warum()));                                                        \
        }                                                                                                          \
    } while (false)

// A Qt Test main for tests of windows on a private X server under a window
// manager, guarded against an unanswered modal window; without Xvfb or
// openbox the tests see no window manager (or the offscreen platform), and
// what needs it fails where they are installed
// (DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv())).
#define DELVOR_TEST_X11_WM_MAIN(TestObject)                                                                         \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        TestXvfb xvfb;                                                                                             \
        TestProzessVorbereiten();                                                                                  \
        TestFenstermanager wm(TestXvfb::display());                                                                \
        QApplication app(argc, argv);                                                                              \
        ModalWache wache;                                                                                          \
        TestObject tc;                                                                                             \
        return TestTeilAusfuehren(&tc, argc, argv);                                                                \
    }
