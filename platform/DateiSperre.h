// DateiSperre – an exclusive lock between processes on a lock file that
// exists only while the lock is held; and DateiRiegel, the lock on a shared
// file itself.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <optional>

// Every wait for a lock (DateiSperre, DateiRiegel) asks this question at its
// looks: once the program's end has come (announced, or a signal that asks
// for it received while the wait holds the thread), no holder is waited for
// beyond the wait's own bound (warteMs) in all, however it works, so the end
// never waits on a holder. Safe to ask from any thread. The programs
// install it; without one no wait ends early.
// Whether pfad names the file open as fd now; without folgen, a link at
// the path is another file, whatever it leads to.
bool selbeDatei(int fd, const QByteArray &pfad, bool folgen = true);

namespace Sperrwarten {
using EndeAbfrage = bool (*)();
void setEndeAbfrage(EndeAbfrage abfrage);

// What a wait sees of a holder's process at one look: whether one of its
// threads (but the asking one) runs or waits for the disk, and what its
// threads used so far of the processor (ticks) and read or wrote (bytes).
struct Arbeit {
    bool laeuft = false;
    quint64 zeit = 0;
    quint64 bytes = 0;
};
// Test seam: asked at each look in place of /proc, with the holder's
// process; nullopt: the process is gone. An empty one restores /proc.
using Arbeitsblick = std::function<std::optional<Arbeit>(pid_t pid)>;
void setArbeitsblick(Arbeitsblick blick);
// What every wait sees of process pid at a look: the seam's answer where
// one is set, /proc's otherwise (its own bytes not counted for this
// process); nullopt: the process is gone.
std::optional<Arbeit> arbeitSehen(pid_t pid);
} // namespace Sperrwarten

class DateiSperre
{
public:
    // How the wait for the lock ended: held; held by another program until
    // the wait ran out (also by a program of another user), or replaced by
    // other programs without pause; the lock file cannot be made at all (no
    // right in its folder, a full disk, the folder missing); or a lock file
    // is there that this user may not open: another
    // user's that nobody holds (a killed run of that user left it behind for
    // good), one of this user whose rights forbid it, or another user's that
    // could not even be read until the wait ran out. No wait changes the
    // first two of these, so they end the wait at once.
    enum class Stand { Gehalten, Belegt, NichtAnlegbar, Verwehrt };

    // Waits for the lock; gehalten() says whether it came. A holder is
    // waited for in the kernel's queue, where waiters get it in turn; the
    // wait ends without it (Belegt) only when one holder keeps it for warteMs
    // (0 or less: one try) without a sign of work, or for ten times that, at
    // most 30 s, while it works (as DateiRiegel; a holder whose process is not
    // known has warteMs), for the bound counts from
    // the last change of holder, so writers handing it on among themselves
    // never end each other's wait. Other programs that put new lock files in its place
    // without pause, never holding one, end it too (Belegt). The lock file
    // is readable for other users while it is held, so that their wait can
    // tell a holder from a file a killed run left.
    // A hold costs this process its wait once, whoever waits: the holder a
    // wait for this lock file ran out at is noted (by the lock file's path,
    // until the lock is had there), and a later wait that would not wait
    // longer finds it still in the same hold and is refused at once (Belegt)
    // as DateiRiegel's abgewiesen is: one that worked on for the longer
    // bound in any case, one that did not work while it does not work now.
    // A new hold, or another holder, is waited for as always.
    DateiSperre(const QString &pfad, int warteMs);
    // Removes the lock file, where its name still names it (another program
    // may have put a file of a waiter there), and releases the lock.
    ~DateiSperre();
    DateiSperre(const DateiSperre &) = delete;
    DateiSperre &operator=(const DateiSperre &) = delete;

    bool gehalten() const { return m_stand == Stand::Gehalten; }
    Stand stand() const { return m_stand; }
    // NichtAnlegbar: "die Sperrdatei '<pfad>' kann nicht angelegt werden: "
    // and the reason (TextDatei::fehlerGrund). Verwehrt: "die Sperrdatei
    // '<pfad>' gehört dem Benutzer '<name>' und kann nicht geöffnet werden",
    // or for a file of this user "die Sperrdatei '<pfad>' kann nicht geöffnet
    // werden: es fehlt die Berechtigung". "" otherwise.
    // A symbolic link in the lock file's place, which a lock never follows,
    // is NichtAnlegbar: "die Sperrdatei '<pfad>' kann nicht benutzt werden:
    // an ihrer Stelle steht eine Verknüpfung". Belegt: the reasons of
    // DateiRiegel::grund, for the file the lock file guards (its path
    // without ".lock"), as "die Datei '<datei>' lässt sich nicht sperren: ein
    // anderes Programm schrieb schon beim letzten Schreiben 30 Sekunden lang
    // in die Datei und hält ihre Sperre noch".
    QString grund() const;

    // The lock file of a shared file: its path followed by ".lock". Every
    // writer of that file takes this lock.
    static QString fuer(const QString &datei) { return datei + QStringLiteral(".lock"); }

    // Test seams, with the lock file's path: setStoerung is asked before each
    // creation (open) of a lock file, setSperrStoerung before each lock tried
    // on one that is open; a non-zero errno it returns makes that step fail
    // as the system would (EINTR: interrupted, tried again). An empty hook
    // restores normal locking.
    using Stoerung = std::function<int(const QString &pfad)>;
    static void setStoerung(Stoerung stoerung);
    static void setSperrStoerung(Stoerung stoerung);

private:
    QString m_name;
    QByteArray m_pfad;
    int m_fd = -1;
    Stand m_stand = Stand::Belegt;
    int m_fehler = 0;           // NichtAnlegbar: the errno of the failed creation; Belegt: as DateiRiegel's
    uid_t m_besitzer = uid_t(-1); // Verwehrt: the owner of the lock file
    qint64 m_gewartetMs = 0;    // Belegt: the bound that ran out (EALREADY: an earlier wait's); 0 without a wait
    bool m_arbeitete = false;   // Belegt: that holder worked on
};

// The lock on a shared file itself (not on a lock file beside it), for a file
// that users share who may not all make files in its folder: an append in
// place holds it while it writes, a rewrite from its read until its new file
// has replaced the old one. So an append of a user who can make no lock file
// never lands in an old file that a rewrite is about to replace. It is a
// record lock on the file (open file description), taken on a descriptor
// opened for writing: a file system that carries locks out as record locks
// (as NFS does, also for flock) grants an exclusive lock only there. It
// covers every offset a file reaches and, far beyond them, goes on up to an
// offset of each holder's own, its mark, so waiters see the lock change
// hands.
class DateiRiegel
{
public:
    // Held; not had within the wait (one holder kept it, or other programs
    // replace the file without pause), so the writer writes nothing; or none
    // to be had (the file is missing, no regular file, cannot be opened for
    // writing, or its file system locks no files): the writer then goes on
    // without it.
    enum class Stand { Gehalten, Belegt, Ohne };
    // A missing file: none to lock, or one made empty to be locked (for a
    // file whose writers all take the riegel, the settings).
    enum class Fehlt { Ohne, Anlegen };
    // Whether a holder that works is waited for longer than warteMs (ten
    // times, at most 30 s), as a writer whose change would be lost must; or
    // not (Kurz), for a write that is tried again anyway.
    enum class Geduld { Arbeit, Kurz };

    // A holder of the lock as its waiters see it: the file and the holder's
    // mark on it. Each hold has a mark of its own; a lock on the whole file
    // (another program's, or one without marks) shows as one holder. pid:
    // the holder's process where its mark names one of this machine and pid
    // namespace; 0 where it is not known (the kernel names none for a lock
    // of an open file description, nor for one of another machine).
    struct Halter {
        dev_t geraet = 0;
        ino_t nummer = 0;
        short art = -1;
        off_t start = 0;
        off_t laenge = 0;
        pid_t pid = 0;
        bool operator==(const Halter &) const = default;
    };

    // A holder a wait ran out at: its hold, the bound that ran out, and
    // whether it worked on for it (the longer bound) or did not work.
    struct Abweisung {
        Halter halter;
        qint64 gewartetMs = 0;
        bool arbeitete = false;
    };

    // Takes the lock on the file that pfad names when the lock comes: a file
    // a rewrite put in place of the old one meanwhile is the one locked. A
    // lock held elsewhere is waited for in the kernel's queue, where
    // waiters get it in turn as holders let go; the wait ends without it
    // (Belegt) only when one holder keeps it for warteMs without letting go
    // and without a sign of work (0 or less: one try). A holder of this
    // machine that works (its process runs or waits for the disk, or uses
    // the processor or moves bytes between two looks) is waited for up to
    // ten times warteMs, at most 30 s (Geduld::Arbeit): a slow write on a
    // busy machine is no holder that never lets go. One that sleeps, is
    // stopped or is gone has warteMs, and so has every holder whose process
    // is not known: another program's lock without our mark (a plain lock on
    // the whole file), a holder on another machine or in another pid
    // namespace. So writers handing it on among themselves never end each
    // other's wait, however many they are and however slow. Once the
    // program's end has come (Sperrwarten), no wait lasts longer than
    // warteMs in all. A
    // file it made (Fehlt::Anlegen) that is still empty and still there when
    // it is let go is removed again. A symbolic link to a missing file is
    // followed to its end (TextDatei::schreibZiel) and the file made there;
    // links in a circle, or a folder there that is missing or refuses, end
    // the wait without the lock. Other writers that make, replace or link
    // the file without pause, never holding its lock, end the wait too
    // (Belegt, "andere Programme ersetzen sie in einem fort").
    // A hold costs this process its wait once, whoever waits: the holder a
    // wait with Geduld::Arbeit for this path ran out at is noted
    // (Abweisungen, until the lock is had there; a short wait notes none, for
    // a holder it gave up on may well let go within a normal one). Found
    // still holding with the same mark, it is not waited for again (Belegt
    // at once) by a wait that would not wait longer than that one did: one
    // that worked on for the longer bound in any case, one that did not work
    // while it does not work now. Another holder, or one that did not work
    // and works now, is waited for as always.
    DateiRiegel(const QString &pfad, int warteMs, Fehlt fehlt = Fehlt::Ohne, Geduld geduld = Geduld::Arbeit);
    // The same lock on a file opened once and checked on its descriptor: fd
    // (a regular file open for writing, which stays its caller's: the
    // riegel never closes it and lets go of its lock when it goes) is
    // locked, waited for as above; pfad is not opened, and a link there is
    // never followed. Where the name no longer names fd's file itself (a
    // link or another file in its place, or none) when the lock comes or
    // while it is waited for, nothing is held: Ohne, and ersetzt() is true,
    // so the caller opens the name anew.
    DateiRiegel(int fd, const QString &pfad, int warteMs, Geduld geduld = Geduld::Arbeit);
    ~DateiRiegel();
    DateiRiegel(const DateiRiegel &) = delete;
    DateiRiegel &operator=(const DateiRiegel &) = delete;

    Stand stand() const { return m_stand; }
    // The descriptor given was no longer the file at the name (see above).
    bool ersetzt() const { return m_ersetzt; }
    // Belegt by one holder that kept the lock for the whole bound, working
    // or not: that holder, to pass as abgewiesen to a later wait; nothing
    // otherwise (replaced without pause, a try without a wait).
    std::optional<Abweisung> abweisung() const { return m_abweisung; }
    // "die Datei '<pfad>' lässt sich nicht sperren: " and the reason. Belegt:
    // "ein anderes Programm gibt ihre Sperre 3 Sekunden lang nicht frei"
    // (the wait it ran out), "ein anderes Programm gab ihre Sperre schon beim
    // letzten Schreiben 3 Sekunden lang nicht frei und hält sie noch" (the
    // holder abgewiesen, not waited for again: the wait the user lived
    // through may have been an earlier write's), "ein anderes Programm
    // schrieb schon beim letzten Schreiben 30 Sekunden lang in die Datei und
    // hält ihre Sperre noch" (the same for a holder that worked),
    // "ein anderes Programm schreibt seit 30 Sekunden in die Datei und gibt
    // ihre Sperre nicht frei" (a holder that worked for the longer bound),
    // "andere Programme ersetzen sie in einem fort", or without a wait "ein
    // anderes Programm hält ihre Sperre". Each duration is the bound that ran
    // out. Ohne for a reason other than a
    // missing file: "ihr Dateisystem führt keine Sperren", or
    // TextDatei::fehlerGrund of the failed open. "" otherwise.
    QString grund() const;
    // A writer that went on without the lock and wrote tells why:
    // "Schreiben ohne Sperre, denn " and grund() go to the sink (setMelder).
    // Nothing when the lock is held or there is no reason.
    void ohneMelden() const;
    // A writer that wrote nothing because the lock was Belegt tells so:
    // "Nicht geschrieben, denn " and grund() go to the sink.
    void belegtMelden() const;

    // The sink of ohneMelden; the programs route it to their debug log. A
    // report that comes while the sink runs is dropped. Empty: none.
    using Melder = std::function<void(const QString &meldung)>;
    static void setMelder(Melder melder);

    // Test seam: asked before each lock is tried, with the file's path; a
    // non-zero errno it returns makes the lock fail as the system would. An
    // empty hook restores normal locking.
    using Stoerung = std::function<int(const QString &pfad)>;
    static void setStoerung(Stoerung stoerung);

private:
    // Takes the lock: on the file the name names (geliehen -1), or on the
    // descriptor geliehen.
    void nehmen(int geliehen, Fehlt fehlt, Geduld geduld);
    void melden(const QString &vorne) const;

    QString m_name;
    int m_fd = -1;
    int m_warteMs = 0;
    Stand m_stand = Stand::Ohne;
    int m_fehler = 0;        // Ohne: the errno of the failed open or lock; Belegt: EBUSY (replaced without pause),
                             // EALREADY (the holder abgewiesen), ETIME (a working holder kept it for
                             // the longer bound), 0 (the wait ran out)
    std::optional<Abweisung> m_abweisung; // Belegt after a wait: the holder it ran out at; EALREADY: the one abgewiesen
    QByteArray m_angelegt;   // the file made for the lock (a link's target for a link)
    bool m_geliehen = false; // the descriptor is the caller's
    bool m_ersetzt = false;
};

// The holders a whole wait ran out at in this process, by the path waited
// for (a lock file's; a shared file's own for the writers that take its
// DateiRiegel): a later wait for the same hold is not lived through again.
// Forgotten once the lock is had there. Safe from any thread.
namespace Abweisungen {
std::optional<DateiRiegel::Abweisung> von(const QString &pfad);
void vermerken(const QString &pfad, const DateiRiegel::Abweisung &abweisung);
void vergessen(const QString &pfad);
} // namespace Abweisungen
