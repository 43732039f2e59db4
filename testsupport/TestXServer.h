// TestXServer – a private X server for a test that needs real windows (their
// captions, a key pressed in them): Xvfb on a display it picks itself, so
// tests running in parallel never meet; ended with the object. Its windows
// are found and driven with xdotool.
#pragma once

#include "TestXvfb.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class TestXServer
{
public:
    // Starts Xvfb (XvfbStarten); laeuft() is false when Xvfb or xdotool is
    // missing or the server did not come up.
    TestXServer();
    ~TestXServer();
    TestXServer(const TestXServer &) = delete;
    TestXServer &operator=(const TestXServer &) = delete;

    bool laeuft() const { return !m_lauf.display.isEmpty(); }
    // Why the server does not run; "" while it does.
    QString warum() const { return laeuft() ? QString() : m_lauf.fehler; }
    // True when Xvfb and xdotool are installed: a test skips only where they
    // are not.
    static bool vorhanden();
    // ":N"
    QString display() const { return m_lauf.display; }

    // Ends the server (SIGTERM) and waits for it: its clients' connections
    // break. laeuft() is false afterwards.
    void toeten();

    // The environment with the programs' windows on this server.
    QProcessEnvironment umgebung(QProcessEnvironment basis) const;

    // xdotool with the arguments on this server; true when it succeeded.
    // *ausgabe (optional) gets its output, trimmed.
    bool xdotool(const QStringList &argumente, QString *ausgabe = nullptr) const;

    // The names of the visible windows whose name holds the text.
    QStringList fensterNamen(const QString &teil) const;
    // Waits (at most ms) until a visible window's name holds the text; its
    // name, "" when none came.
    QString warteAufFenster(const QString &teil, int ms = 30000) const;
    // The id of a visible window of exactly that name; "" when there is none.
    QString sichtbaresFenster(const QString &name) const;
    // Waits at most 30 s until a visible window of exactly that name is there
    // (its id) or, with weg, until none is (a non-empty text); "" when that
    // did not come.
    QString fensterId(const QString &name, bool weg = false) const;

private:
    XvfbLauf m_lauf;
};

// Where a test needs the server x: failed where Xvfb or xdotool is not
// installed or the server did not come up; a missing tool is no pass.
#define DELVOR_X_SERVER_NOETIG(x)                                                                                  \
    do {                                                                                                           \
        if (!(x).laeuft()) {                                                                                       \
            if (!TestXServer::vorhanden())                                                                         \
                QFAIL("Xvfb oder xdotool fehlt");                                                                  \
            QFAIL(qPrintable((x).warum()));                                                                        \
        }                                                                                                          \
    } while (false)
