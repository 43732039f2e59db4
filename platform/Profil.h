// Profil – the profile (INI) functions of the platform, over our own engine.
//
// Sections and keys are found without regard to letter case (umlauts too); the
// first match wins. Every call reads the file anew: nothing is cached, so one
// program sees at once what another has written. A write changes the one line
// in place and keeps every other line as it stands; it goes to a temporary file
// that is renamed over the original under a short lock on the file itself
// (DateiRiegel, on a descriptor opened for writing, so it holds on network
// folders too), so a reader never sees a half-written file and no writer's
// change is lost. Writers wait for each other in the kernel's queue; a write
// whose lock one other holder keeps for kEinstellungenWarteMs without
// letting go and without working (a stopped, sleeping or hung program, or
// one whose process is not known: another program's lock without our mark,
// a holder on another machine), or for 30 s while it works, is refused with
// that reason, for it could lose that holder's change or have its own lost,
// and so is one while other programs replace the file without pause. A later
// write of the same file in the run that finds the holder a whole wait ran
// out at still holding the lock, its mark unchanged, is refused at once
// (one that did not work: while it still does not work), until the lock is
// had again: a run lives through one hold's wait once. Another holder is
// waited for as the first. Once the program's end has come no wait is
// longer than kEinstellungenWarteMs (Sperrwarten). Where no lock can be had at all (a
// file system without locks), the write goes on without it (still whole,
// through its temporary file) and says why to DateiRiegel's sink. A
// file that is a symbolic link is written through: the file the link leads
// to is written, and made where it is missing (TextDatei::schreibZiel).
// Files are Windows-1252 with CR LF.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Profil {

// The longest wait for a settings file's lock: a holder keeps it for one
// small write only.
constexpr int kEinstellungenWarteMs = 3000;
// The wait of a write that is tried again anyway (a value for another
// program): a holder that works is not waited for longer.
constexpr int kKurzWarteMs = 200;
// Normal: kEinstellungenWarteMs (a working holder longer); Kurz:
// kKurzWarteMs for any holder; Nie: one try, for a window's thread that
// must not wait at all. Only a Normal wait that runs out notes its holder.
enum class Warten { Normal, Kurz, Nie };

// The value of key in section, blanks (not tabs) around it removed and one pair of
// enclosing quotes taken off. *found tells whether the key stands in the file.
QString read(const QString &file, const QString &section, const QString &key,
             const QString &defaultValue, bool *found = nullptr);

// Writes key=value into section, creating file and section when missing. A null
// value removes the key. False when the file could not be written (missing
// folder, also the one a link leads into, links in a circle, no permission,
// full disk, a lock another program does not let go, a file other programs
// replace without pause) or stands but cannot be read (it is then left as it
// is, never rebuilt from this one key), and when the key holds a
// line break or "=" or begins with "[", the section a line break or "]", or
// the value a line break: such an entry is never written. *meldung (when
// given) gets the German message of a failure, *gesperrt whether it was
// another program's lock that refused the write. warten: how long a holder
// of the lock is waited for.
bool write(const QString &file, const QString &section, const QString &key, const QString &value,
           QString *meldung = nullptr, Warten warten = Warten::Normal, bool *gesperrt = nullptr);

// One read-modify-write of one value under the file's lock, so no other
// writer of the file comes between: change gets the value as read() gives it
// ("" and found false when missing) and returns the new one; a null result
// writes nothing. False, *meldung and *gesperrt as write() gives them. Where
// the lock is refused, change still sees the file's value (so a change the
// file already holds counts as written); a null result then is true.
bool update(const QString &file, const QString &section, const QString &key,
            const std::function<QString(const QString &value, bool found)> &change, QString *meldung = nullptr,
            Warten warten = Warten::Normal, bool *gesperrt = nullptr);

// The journal of a file: changes of single keys that a write could not make
// while another program held the file's lock, kept beside it in
// "<file>.nachtrag" (under a lock of its own, held for moments) in the order
// they came. Every write of the file under its lock, in any of our programs,
// first makes the journal's changes in that order (in one pass over the
// file), then its own, and empties the journal within the same hold. So the
// file plus its journal always tells the latest value of a key, whatever the
// order of holds and retries, and a counter's step is added once. Lines of
// the journal that cannot be read are never made (a record whose section,
// key or value write() refuses among them): the write that finds them
// sets them aside once, into a new file beside it (beiseiteDatei), and says
// so to the sink (setMelder). The journal is opened once, never through a
// link, and made only where nothing stands; it is checked, locked, read and
// rewritten in place through that one descriptor, and opened anew where its
// name names another file once its lock comes. A journal that cannot be used
// refuses every write of the file and every change kept, with its reason: a
// symbolic link in its place (never followed), a file with another name too
// (a hard link: it may be another file of the user), one larger than
// kNachtragHoechstensBytes (none of ours: it is not read), one that cannot be
// read or locked.
// Lines: "Setzen@<time> [section]key=value" ("Setzen [section]key=value":
// a value of unknown time, older than any), "Addieren [section]key=step"
// (a number in C notation).
enum class Aenderung { Setzen, Addieren };
struct Nachtrag {
    QString section;
    QString key;
    Aenderung art = Aenderung::Setzen;
    QString wert;       // Setzen: the value as it is stored
    double schritt = 0; // Addieren
    // Setzen: the time of its call (Uhr::reihenfolgeNs); 0: unknown, older
    // than any. Of two values for a key the one of the later call wins.
    qint64 zeit = 0;
};
// A journal keeps a line for each key waiting: a few KiB at most.
constexpr qint64 kNachtragHoechstensBytes = 1024 * 1024;
QString nachtragsDatei(const QString &file);
// "<journal>.unlesbar": lines set aside go there, or where that name is
// taken to the first free one of "-2", "-3", … after it.
QString beiseiteDatei(const QString &file);
// Adds the change to the file's journal: a value in place of one kept for
// the same key from an earlier call (one from a later call stays: true,
// nothing written, *gewichen), a step added to one kept. False (*meldung, *gesperrt as
// write() gives them) when the journal could not be written or cannot be
// used.
bool vormerken(const QString &file, const Nachtrag &nachtrag, Warten warten, QString *meldung = nullptr,
               bool *gesperrt = nullptr, bool *gewichen = nullptr);
// A value for another program (Setzen with its call's time) written as
// write() does, and its time with it, as one line per key in the section
// kZeitenAbschnitt: written only where the key holds no value of a later
// call; where the key's value has no time (none recorded, or a write
// without one changed the key since), only where ohneZeit says so (none
// given: always). A value the key holds already is no change: nothing is
// written, its time neither. *gewichen: not written, for the key's value
// is newer.
// Making the journal, a value of it gives way to a later one in the file
// by the same rule.
inline constexpr char kZeitenAbschnitt[] = "Weitergabezeiten";
using OhneZeit = std::function<bool(const QString &value, bool found)>;
bool weitergeben(const QString &file, const Nachtrag &nachtrag, const OhneZeit &ohneZeit, QString *meldung = nullptr,
                 Warten warten = Warten::Normal, bool *gesperrt = nullptr, bool *gewichen = nullptr);
// Whether weitergeben() would write the value into the file as it stands
// now (without its journal).
bool neuer(const QString &file, const Nachtrag &nachtrag, const OhneZeit &ohneZeit);
// Makes the changes the journal keeps, as a write with no change of its
// own does. Nichts: there is no journal.
enum class Nachgetragen { Nichts, Geschrieben, Gesperrt, Fehler };
Nachgetragen nachtragen(const QString &file, Warten warten, QString *meldung = nullptr);
// The changes the journal keeps now (lines that cannot be read not counted;
// none in a journal that cannot be used).
qsizetype nachtraege(const QString &file);
// A counter: the stored text of the number alt (no number counts 0) plus
// schritt (not finite: nothing), a whole number; *summe the sum unrounded.
QString addiert(const QString &alt, double schritt, double *summe = nullptr);

// Changes keys of one section under one lock, with one read and at most one
// write of the file, as write() would key after key. For each key in order,
// change gets its index and the key's value as read() would give it then
// (earlier changes of this call included, "" when missing) and returns the
// new value, or a null string to leave the key as it stands. False when the
// file could not be written; it then stays as it was. writer (when given)
// writes the changed lines, still under the lock, in place of the usual
// atomic write; its false gives false.
bool writeEach(const QString &file, const QString &section, const QStringList &keys,
               const std::function<QString(qsizetype index, const QString &value)> &change,
               const std::function<bool(const QStringList &lines)> &writer = {});

// For tests only: the lines the search for sections and keys looked at in
// this thread so far, by single writes and by the one pass of a journal or
// writeEach alike, so a test can see that a journal is made in one pass.
qint64 zeilenBesucheFuerTests();

// The sink of what a write did beside its change (lines of a journal set
// aside); the programs route it to their debug log. Empty: none.
using Melder = std::function<void(const QString &meldung)>;
void setMelder(Melder melder);

// Removes a whole section; false when the file could not be written.
bool removeSection(const QString &file, const QString &section);

// The keys of a section in file order (each once, as first written); the
// section names of a file in order.
QStringList keys(const QString &file, const QString &section);
QStringList sections(const QString &file);

} // namespace Profil
