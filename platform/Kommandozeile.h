// Kommandozeile – the program's command line as one text, the form in which the
// programs look for their switches.
#pragma once

#include <QString>
#include <QStringList>

namespace Kommandozeile {

// The value of the last token that begins with the prefix ("/GeheZu:") in
// any letter case, blanks trimmed: "/GeheZu:Wort" gives "Wort", an argument
// "/GeheZu:zwei Worte" (or the text /GeheZu:"zwei Worte") both words. A null
// text when no token begins with the prefix.
QString schalterWert(const QString &praefix);

// The arguments behind the program name joined by blanks. A switch value that
// holds a blank or a delimiter ("/", ",", ";", "|") is put in double quotes
// behind its "=" or ":", and any other such argument as a whole, so a Linux
// path stays one token when the text is split. A value holding a double quote
// is quoted too, its own quotes doubled ("" stands for one "), which
// ParamValue undoes.
QString text();

// Builds the text from an argument list (what text() does with the real one).
QString fromArguments(const QStringList &args);

// The tokens of the text: split at blanks and tabs, double quotes grouping
// (and dropped).
QStringList tokens(const QString &commandLine);

// True when a token of the command line, in any letter case and with one
// leading "/" or "-" taken off, is the word: "readonly", "/ReadOnly" and
// "-readonly" are the switch "readonly"; "/data/readonly-copy" is not.
bool hatSchalter(const QString &wort);

// True when one token of the command line (split at blanks, double quotes
// grouping) is the switch, without regard to case: "/n" is set by "/N", never
// by "/nix" or a path such as "/home/n".
bool hatSchalter(const QString &befehlszeile, const QString &schalter);

// The switches of a command line that a fresh copy keeps, in their order: the
// data folder ("/OrdnerDat="), the read-only mode ("readonly" with or without
// its "/" or "-") and the window place ("fenster=", likewise).
QStringList bleibendeSchalter(const QString &befehlszeile);

// The switches another of our programs gets from this one: bleibendeSchalter
// of the command line without "fenster=", so it works on the same data folder
// in the same mode, in its own window place.
QStringList ordnerSchalter();

// Test seam: a command line to answer instead; a null text restores the real one.
void setText(const QString &commandLine);

} // namespace Kommandozeile
