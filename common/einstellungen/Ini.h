// Ini – the settings store: IniRead, IniWrite, IniReadDefault, IniAdd and
// IniSectionList over INI files in the system's code page.
//
// An empty file means Zuvrig.ini in the settings folder, an empty section the
// program's own section ("Delvor" for all four programs), an empty key "NoKey".
// A line break in a value (CR LF, lone CR or lone LF) is stored as "**";
// trimming takes off blanks only. Nothing is cached.
#pragma once

#include <QString>

#include <functional>

// The longest value a read gives back; what stands beyond it is never read.
constexpr int kIniWertLaenge = 998;

// The value (at most kIniWertLaenge characters, "**" back to CR LF), or the default when
// file, section or key is missing. A null key gives "" at once. Never throws.
QString IniRead(const QString &file, const QString &section, const QString &key,
                const QString &defaultValue = QString());

// Writes the value trimmed of blanks, each line break as "**"; returns it as
// stored. A write the system refuses (or a key with a line break, "=" or a
// leading "[", a section with a line break or "]", or a file whose folder is
// not known, or a lock on it that another program does not let go) leaves
// the file as it was and is written to the debug log; *geschrieben (when
// given) is then false, else true, and *grund (when given) the German
// sentence that says why ("" when written).
QString IniWrite(const QString &file, const QString &section, const QString &key, const QString &value,
                 bool *geschrieben = nullptr, QString *grund = nullptr);

// True when another program holds the lock of the file (as IniWrite names
// it) right now: its writes are refused while that lasts, though the file
// itself can be written.
bool IniGesperrt(const QString &file);

// IniRead with an empty default; an empty result writes the default and
// returns what IniWrite returns.
QString IniReadDefault(const QString &file, const QString &section, const QString &key,
                       const QString &defaultValue);

// One read-modify-write of one value under the file's lock, so that no other
// program writes the file in between: change gets the value as IniRead gives
// it ("" when missing) and returns the new one, which is stored as IniWrite
// stores it and returned so. A failure goes to the debug log.
QString IniUpdate(const QString &file, const QString &section, const QString &key,
                  const std::function<QString(const QString &value)> &change);

// Adds the addend to the stored number (no number counts 0), stores the sum as
// a whole number and returns the sum unrounded; through IniUpdate, so counters
// of several programs lose no step and a trial counts in memory only. Never
// throws.
double IniAdd(const QString &file, const QString &section, const QString &key, double addend);

// True during a trial of another day (the clock started by DELVOR_NOW). The
// programs then write no time, counter or statistic into the settings, so no
// program later takes the trial's day for a real run. Nor do IniWrite,
// IniUpdate and IniAdd change a value that stands in a file: what they write
// over it, and every counter, stays in memory, where IniRead and the next
// update of this process find it until another program changes that value in
// the file; IniWrite still adds a key that is missing (a default).
// IniSectionList reads only the file.
bool Probelauf();

// The lines (or, with keysOnly, the keys) of one section joined by separator
// (empty: ";"); "" when the file cannot be read. Never throws.
QString IniSectionList(const QString &file, const QString &section, const QString &separator, bool keysOnly);

// The file and section rules, for callers that read such files themselves.
// A name that belongs into a folder that is not known (the settings folder
// before the set-up, a Windows folder stand-in without a home) gives "": the
// operations then read their default and write nothing, and a write says so
// in the debug log ("ihr Ordner ist unbekannt"), never at the file system's
// root.
QString IniFileName(const QString &file, bool bareNamesInWindowsFolder = true);
QString IniSectionName(const QString &section);

// Hooks the folder set-up and the log install at start (Schichten.h), so the
// store uses neither directly.
// vorbereiten runs before each access (the folder set-up on the first one);
// ordner gives the folder of Zuvrig.ini and Zuvr_Prn.ini. Without them no
// set-up runs and that folder is "".
using IniOrdnerVorbereiten = void (*)();
using IniOrdnerName = QString (*)();
void IniOrdnerHooksSetzen(IniOrdnerVorbereiten vorbereiten, IniOrdnerName ordner);
// Takes the line that reports a refused write (the debug log); without it the
// failure goes unnoticed.
using IniMeldungHook = void (*)(const QString &text);
void IniMeldungHookSetzen(IniMeldungHook hook);
