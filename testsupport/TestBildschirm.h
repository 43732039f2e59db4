// TestBildschirm – a client of a test's X server for the whole case: it holds
// modifier keys down (the server keeps them while a client is connected, and
// a program started meanwhile finds them held at its start) and counts the
// top-level windows mapped on the screen, pop-ups aside.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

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

private:
    _XDisplay *m_x = nullptr;
    QSet<unsigned long> m_gezeigt;
};
