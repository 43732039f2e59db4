// Dialogende – one of our programs on a private X server, ended by a signal
// (a shutdown, a closed terminal, Ctrl+C) while one of its dialogs or boxes
// is open: the keys that lead to that window, a holder of the settings lock,
// and what every such end must show.
#pragma once

#include "TestStart.h"
#include "TestXServer.h"

#include <QString>
#include <QStringList>

class TestSitzung;

namespace Dialogende {

// The signals a desktop sends, by name ("SIGTERM", "SIGHUP", "SIGINT").
int signalNummer(const QString &name);

// The way to a window and the end with it open, as a row gives them.
struct Weg
{
    // The keys from the main window. A step is a key as xdotool names it
    // ("ctrl+w", "alt+d"), a text to type ("\"text"), or a window to wait for
    // and send the keys on to: "?Titel" a window of exactly that caption
    // ("?Titel*" of a caption beginning so) other than the one the keys went
    // to so far (a box of its dialog's caption, the dialog after a hint of
    // the same caption).
    QStringList schritte;
    // Another program takes the settings file's lock, then the keys of
    // schritteGesperrt go on; it lets go once the program has ended.
    bool gesperrt = false;
    QStringList schritteGesperrt;
    QString signal;
    // Instead of the signal, the end of the desktop's session: its manager
    // asks the program to save without leave to ask anybody, then tells it
    // to die.
    TestSitzung *sitzung = nullptr;
};

// Goes the way from the main window (its id), sends the signal and waits at
// most ms for the end: "" when every step came about and the program ended
// normally, with status 0, its standard error naming no box or dialog it was
// asked to show meanwhile (one the end does not show is written there); else
// what went wrong.
QString beenden(const TestXServer &x, ProgrammLauf &lauf, const QString &hauptfenster, const Weg &weg, int ms = 20000);

// The end by the signal alone, with the program as it stands.
QString beenden(ProgrammLauf &lauf, int signal, int ms = 20000);
// The same by the end of the session the program was started in.
QString beenden(ProgrammLauf &lauf, TestSitzung &sitzung, int ms = 20000);

// The debug log of a program that logs its end: "" when it holds
// "Programm-Ende" once and nothing after it tried to write the settings (the
// log names each write the lock refused); else what it holds.
QString endeImLog(const ProgrammLauf &lauf);

} // namespace Dialogende
