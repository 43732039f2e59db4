// Statistik – start and end bookkeeping of a run, the usage statistics text,
// the version texts of the running program, the orderly end and the restart.
//
// Counters in the program section of Zuvrig.ini: Stat_Starts, Stat_StartFirst
// ("dd.mm.yyyy"), Stat_StartLast ("dd.mm.yyyy hh:nn:ss"), Stat_RunMinutes,
// Stat_UseMinutes (only read); at the end Dir, Ver and VerBit.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Set by VersionInit; empty before.
extern QString VerText;       // "2012.041572": major, ".", minor "00", revision "0000"
extern QString VerTextDotted; // "2012.04.1572"

// Sets VerText and VerTextDotted from the program's version and returns VerText.
QString VersionInit();
// The compact and the dotted version text of major.minor.revision.
QString VersionText(int major, int minor, int revision);
QString VersionTextDotted(int major, int minor, int revision);

// Start bookkeeping: Stat_Starts + 1, Stat_StartFirst today while it holds no
// date, Stat_StartLast now, then VersionInit; during a trial of another day
// (Probelauf) only VersionInit. A failing step is skipped.
void StatStart();

// End bookkeeping: the minute boundaries passed since Stat_StartLast (none
// when it holds no date, nothing during a trial of another day) added to
// Stat_RunMinutes; Dir, Ver, VerBit written and
// Dir stored in the registry; last the values for other programs that a
// lock kept back tried once more (IniWeitergabenAmEnde). A failing step is
// skipped.
void StatEnd();

// The statistics text, prepared for a box: kind 2 the one-line averages, any
// other kind the full text; "Sorry, aber keine Datengrundlage vorhanden." when
// there are no counters.
QString StatText(int kind);

// Unloads every window (each one's failure ignored), lets pending events run
// once, tries the values for other programs that a lock kept back once more
// (IniWeitergabenAmEnde) and ends the process. Does not return. A window closed by it runs none
// of the user's quit (no save, no window place, no end bookkeeping): it asks
// ProgrammEndeLaeuft(). At an end the system asked for
// (ProgrammEndeAnkuendigen) it first ends every running event loop, and one
// opened later returns at once: no window can keep the process.
void ProgramEnd();
// True once ProgramEnd has begun: a close now comes from the program's code.
bool ProgrammEndeLaeuft();

// The system asks the program to end (a shutdown, a closed terminal,
// Ctrl+C, the desktop session's end: the application's quit): the program's own end bookkeeping still runs (its save, the end
// statistics, the log's "Programm-Ende"), but from now on nobody is asked
// anything: no box is shown, and a dialog closed runs none of the user's
// actions (no OK, no write of what it holds); a dialog runs through
// Programmende::ausfuehren, which then counts it as cancelled.
void ProgrammEndeAnkuendigen();
// True once the end was announced or ProgramEnd has begun.
bool ProgrammEndeAngekuendigt();

// Ends the process at once: no window is unloaded, nothing else runs.
void ProzessBeenden(int code);

// Starts the program anew, detached, with this run's switches (with
// OhneDatenOrdner all but "/OrdnerDat=", in any letter case: a new data
// folder pointer must not lose to an old switch, while "/readonly" and the
// others stay) and "/Neustart=<this process>"
// (the new process waits for this one to end) and ends this one at once,
// without unloading windows and without end bookkeeping. A failing start is
// thrown as Fehler and the program goes on; once the program's end has come
// nothing is started and nothing reported, this one just ends.
enum class NeustartArt { MitSchaltern, OhneDatenOrdner };
void RestartProgram(NeustartArt art = NeustartArt::MitSchaltern);

// Called at the very start of a program: when its arguments hold
// "/Neustart=<process id>", waits until that process has ended (at most ten
// seconds).
void NeustartAbwarten(const QStringList &argumente);

namespace Statistik {
// Seams: unloading the windows (installed by the windows), ending the process
// (default std::exit) and the detached start (default Prozess::startDetached).
void setFensterEntladen(std::function<void()> entladen);
void setProzessEnde(std::function<void(int code)> ende);
void setStarter(std::function<bool(const QString &programm, const QStringList &argumente)> starter);
void zuruecksetzen();
} // namespace Statistik
