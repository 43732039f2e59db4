// Weitergabe – values one of our programs writes into the settings for
// another to read: the change signal OLneu for the online program, the
// output's start stamp for the scheduler, the last autoprint, the start
// counters every program keeps, the program folder.
//
// Such a value never holds a window: its write waits for another holder of
// the lock a moment only (Profil::Warten::Kurz). Where the lock refuses it,
// it goes into the file's journal (Profil::vormerken), which every writer
// of the file, in any of our programs, makes before its own change. Each
// value carries the time of its call (Uhr::reihenfolgeNs), which the file
// (beside the key), the journal and the memory keep with it: so the file
// ends with the value of the latest call of any program, whatever the order
// of holds, retries and ends, and a counter adds each step once. A timer on
// the main thread makes the journal once the lock is free, trying without
// waiting, less often while the same hold lasts; what the journal still
// holds at the program's end stays for the next writer. A value the file
// refuses for another reason (a full disk, a settings file only read), or
// that the journal refuses too, is kept in this process alone and tried
// seldom: it is written later only where the key holds no value of a
// later call (where the file tells no time of the key's value: only where
// it still holds what it held at the failure). At the end, one that the file's lock refused goes into
// the journal where that is free by then; what is still kept otherwise is
// named in the debug log and lost.
#pragma once

#include <QString>

struct IniWeitergabe {
    QString datei;      // as IniWrite takes it ("": Zuvrig.ini)
    QString abschnitt;  // "": the program's own
    QString schluessel;
};

namespace IniWeitergaben {
inline const IniWeitergabe OLneu{QString(), QString(), QStringLiteral("OLneu")};
inline const IniWeitergabe LetzteAusgabe{QString(), QStringLiteral("Delvor"), QStringLiteral("letzte_Ausgabe")};
inline const IniWeitergabe StatStarts{QString(), QString(), QStringLiteral("Stat_Starts")};
inline const IniWeitergabe StatStartFirst{QString(), QString(), QStringLiteral("Stat_StartFirst")};
inline const IniWeitergabe StatStartLast{QString(), QString(), QStringLiteral("Stat_StartLast")};
inline const IniWeitergabe StatRunMinutes{QString(), QString(), QStringLiteral("Stat_RunMinutes")};
inline const IniWeitergabe AutoPrintZuletzt{QString(), QString(), QStringLiteral("AutoPrintZuletzt")};
inline const IniWeitergabe OrdnerPrg{QString(), QString(), QStringLiteral("OrdnerPrg")};
inline const IniWeitergabe Dir{QString(), QString(), QStringLiteral("Dir")};
} // namespace IniWeitergaben

// The first retry comes this long after a refusal; while the lock stays
// refused the pause doubles, up to kIniNachreichenHoechstensMs. A failure
// no wait mends (a full disk) is tried every kIniSeltenMs.
constexpr int kIniNachreichenMs = 1000;
constexpr int kIniNachreichenHoechstensMs = 4000;
constexpr int kIniSeltenMs = 5 * 60 * 1000;

// Writes the value as IniWrite does, with the time of the call; true when
// it is in the file now (or the file holds one of a later call), false
// when it was kept (journal or memory) to be written later.
bool IniWeitergeben(const IniWeitergabe &ziel, const QString &wert);
// Adds to the counter as IniAdd does and returns the sum as the file gives
// it; a step that could not be added is kept as a value is.
double IniWeiterzaehlen(const IniWeitergabe &ziel, double summand);
// The changes this program waits to see written: those of the journals it
// watches and those it keeps in memory.
qsizetype IniWeitergabenOffen();
// One round of the timer: each journal and each change kept in memory that
// is due is tried once, without waiting for any lock.
void IniWeitergabenNachreichen();
// The program's end: one more try, waiting a moment; what the journal
// still holds stays there for the next writer of the file, and so does what
// only this process kept where the file's lock still refuses it and the
// journal takes it; the rest goes to the debug log with its reason. Also
// run when the application quits.
void IniWeitergabenAmEnde();
