// Kommandozeile – the program's command line as one text, the form in which the
// programs look for their switches.
#pragma once

#include <QString>
#include <QStringList>

namespace Kommandozeile {

// The arguments behind the program name joined by blanks. A switch value that
// holds a blank or a delimiter ("/", ",", ";", "|") is put in double quotes
// behind its "=" or ":", and any other such argument as a whole, so a Linux
// path stays one token when the text is split.
QString text();

// Builds the text from an argument list (what text() does with the real one).
QString fromArguments(const QStringList &args);

// The text cut into its arguments again: at blanks, tabs, CR and LF; double
// quotes group and stay in the token.
QStringList tokens(const QString &commandLine);

// True when an argument of the command line is the switch ("/autoprint"), in
// any letter case. A switch is never found inside a longer argument, so a
// path such as "/daten/p/n" sets neither "/p" nor "/n".
bool hatSchalter(const QString &schalter);

// The value of the last argument that begins with the prefix ("/GeheZu:") in
// any letter case: a value in double quotes without them, any other up to the
// first "/", ",", ";", "|"; blanks trimmed. A null text when no argument
// begins with the prefix.
QString schalterWert(const QString &praefix);

// Test seam: a command line to answer instead; a null text restores the real one.
void setText(const QString &commandLine);

} // namespace Kommandozeile
