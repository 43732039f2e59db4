// Geschwister – the family programs that share Zuvrig.ini: the address
// program Belmarix (0), the notes program Fennikt (1), this planner's editor
// (2) and the diary program Ostrunek (3). Each stores its program folder in
// its own section; here they are found, started, hidden in the programs menu
// and given the diary hand-over.
//
// A program file "x.exe" of the table means the executable "x" in that folder.
// Starts go without a shell, with the arguments as a list; the caller's
// current folder never changes.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Full path of family program n (0 to 3), or "" when its section holds no
// folder, the file is missing or n is out of range.
QString ZuvrigProgrammPfad(qint16 n);

// The program a bare name "x.exe" (any case) stands for in a message: one of
// this planner's programs (Delvor_Eingabe, Delvor, Delvor_Online,
// Delvor_Memo) in the program folder, or a family program in its own folder
// (ZuvrigProgrammPfad); only an executable file, checked as
// Prozess::ausfuehrbareDatei checks it. "" for any other name: no other
// program answers to "x.exe", wherever it lies.
QString FamilienProgrammDatei(const QString &exeName);

// Starts family program n in its own folder without waiting; a missing one
// gives the box "<Name> nicht installiert.". A start that fails goes to the
// central error handler ("Es ist ein Fehler beim Starten des
// Zuvrigs-Programms aufgetreten.").
void ZuvrigProgrammStarten(qint16 n);

// Calls verbergen(n) for each menu entry n (0 to 3) whose program file name
// holds the running program's name (case ignored); the folders on its path do
// not count. The window then hides it. Entries are only ever hidden.
void ZuvrigProgrammMenue(const std::function<void(int n)> &verbergen);

// Hands a text to the diary program: writes it with CR LF to "Dv2Os.$$$" in
// the private temporary folder (Windows-1252) and starts the diary with the
// arguments "/Ostrunek=" + OsApp (default "Txt"), "/Datum=dd.mm.yyyy" when the
// date reads as a date, "/AppendFile=" + the file; then waits 2 s. A missing
// diary gives the box "Zuvrigs-Ostrunek nicht installiert."; a file that
// cannot be written starts nothing.
void OstrunekUebergabe(const QString &datum, const QString &text);
void OstrunekUebergabe(const QDate &datum, const QString &text);

// Full path of the hand-over file.
QString OstrunekUebergabeDatei();
