// TestBildschirm – a client of a test's X server for the whole case: it holds
// modifier keys down (the server keeps them while a client is connected, and
// a program started meanwhile finds them held at its start) and counts the
// top-level windows mapped on the screen, pop-ups aside; reads a window's
// state as the program gave it to the window manager.
#pragma once

#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

struct _XDisplay;

class TestBildschirm
{
public:
    // Connects to the display (":N"); offen() is false when that failed.
    explicit TestBildschirm(const QString &anzeige);
    // Releases the keys still held and disconnects.
    ~TestBildschirm();
    TestBildschirm(const TestBildschirm &) = delete;
    TestBildschirm &operator=(const TestBildschirm &) = delete;

    bool offen() const { return m_x; }

    // Presses (or releases) the keys, given as key symbols (XK_Control_L, …);
    // none given: Ctrl, Shift and Alt.
    void tasten(const QList<unsigned long> &symbole, bool druecken);

    // The top-level windows mapped so far.
    int gezeigt();

    // The names of the atoms in the window's _NET_WM_STATE
    // ("_NET_WM_STATE_MAXIMIZED_VERT", …); empty when it has none.
    QStringList netWmZustand(unsigned long fenster);

    // The window's outer rectangle on the screen: the window with the frame
    // its window manager announces (_NET_FRAME_EXTENTS; none: the window
    // alone). Empty without a connection.
    QRect rahmen(unsigned long fenster);

private:
    _XDisplay *m_x = nullptr;
    QSet<unsigned long> m_gezeigt;
};
