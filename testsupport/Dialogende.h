// Dialogende – one of our programs on a private X server, ended by a signal
// (a shutdown, a closed terminal, Ctrl+C) while one of its dialogs or boxes
// is open: the keys that lead to that window, a holder of the settings lock,
// and what every such end must show.
#pragma once

#include "ImKind.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Dialogende {

// The signals a desktop sends, by name ("SIGTERM", "SIGHUP", "SIGINT").
int signalNummer(const QString &name);

// Goes the way from the window with the id *fensterId, which then names the
// window the keys went to last. A step is a key as xdotool names
// it ("ctrl+w", "alt+d"), a text to type ("\"text"), or a window to wait for
// and send the keys on to: "?Titel" a window of exactly that caption ("?Titel*"
// of a caption beginning so) other than the one the keys went to so far (a box of its dialog's caption, the
// dialog after a hint of the same caption). False, with why in *warum, where
// a step did not come about.
bool wegGehen(const TestXServer &x, ProgrammLauf &lauf, QString *fensterId, const QStringList &weg, QString *warum);

// Another program takes the settings file's lock and keeps it until the
// object goes; nullptr (with why in *warum) where it did not get it.
std::unique_ptr<KindProzess> sperreHalten(const ProgrammLauf &lauf, QString *warum);

// Sends the signal and waits at most ms for the end: "" when the program
// ended normally, with status 0, and its standard error names no box or
// dialog it was asked to show meanwhile (one the end does not show is
// written there); else what went wrong.
QString beenden(ProgrammLauf &lauf, int signal, int ms);

} // namespace Dialogende
