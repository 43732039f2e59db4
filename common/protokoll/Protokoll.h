// Protokoll – the debug log Debug.txt and the usage logs (".use" files).
//
// Both are library routines: they never show a failure and never stop their
// caller; while Readonly is set they write nothing.
#pragma once

#include <QString>

// Appends one event to the debug log DebugFile when DebugMode (section
// Allgemein) is 1 or more: "yy-mm-dd hh:nn:ss", TAB, tick count "00000000",
// TAB, the text (line breaks as "~", at most 1500 characters), TAB, and
// "[n ms]" since the previous line of this run (none for the first line and
// for texts holding "$t-"). A text beginning with "[]" becomes a section line.
// A text of blanks writes nothing. An event before DebugFile is known (at
// most 20) is written ahead of the first line once it is.
void DebugLog(const QString &text);
// False when DebugLog writes nothing whatever the text (read-only run, or
// DebugMode off); a caller can then leave building the text out.
bool DebugLogAktiv();

// Appends "dd.mm.yyyy hh:nn:ss", two blanks and the text (CR LF, and every
// other CR and LF, as a blank, at most 999 characters) to file; an empty text
// writes an empty line. An empty file means the program's own ".use" file in
// the data folder. The append holds the file's lock (DateiSperre::fuer), as
// every writer of a log file does; a lock another program holds beyond
// kLogSperrWarteMs, or a lock file this user may not open, writes nothing; a
// lock file that cannot be made leaves the lock out. A last line left without
// its end is ended first. A line that is not written goes, with the reason,
// into the debug log, and the result is false with the German reason in
// *meldung ("Die Datei '…' konnte nicht geschrieben werden: …"), so a caller
// whose line matters can tell the user; the other callers go on as before.
// Read-only mode writes nothing and is no failure.
bool UseLog(const QString &text, const QString &file = QString(), QString *meldung = nullptr);
constexpr int kLogSperrWarteMs = 5000;

// The program's own usage log: data folder, program name in word case, ".use".
QString UseLogDatei();

// Hook for the commands of the debug log ("clr", "inf"). It gets the prepared
// text and returns the text DebugLog is to write instead. Without a hook every
// text is logged as it is.
using DebugLogBefehle = QString (*)(const QString &text);
void setDebugLogBefehle(DebugLogBefehle befehle);

// Test seam: forget the last tick, so the next line is the first of a run.
void DebugLogZuruecksetzen();
