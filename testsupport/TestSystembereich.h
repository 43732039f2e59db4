// TestSystembereich – a notification area on a test's X server, as far as a
// program looks for one: the owner of the selection _NET_SYSTEM_TRAY_S0. It
// embeds no icon; a program that finds it may take its window out of sight
// into it. Gone with the object.
#pragma once

#include <QString>

class TestSystembereich
{
public:
    // Takes the selection on the display (":N"); laeuft() is false when the
    // display took no connection or another client holds it.
    explicit TestSystembereich(const QString &anzeige);
    ~TestSystembereich();
    TestSystembereich(const TestSystembereich &) = delete;
    TestSystembereich &operator=(const TestSystembereich &) = delete;

    bool laeuft() const { return m_laeuft; }

private:
    void *m_anzeige = nullptr; // Display *
    bool m_laeuft = false;
};
