// TextDatei – text files of the system: Windows-1252, CR LF written, CR LF or LF
// read; and the one checked way every file of the system is written.
//
// A write goes to a temporary file beside the target, named as the target
// followed by ".~" and six letters or digits; before it is made, the ones a
// killed write of the same target left there (this user's, unchanged for
// kTempMindestAlterSek) are removed. The new file of an existing target is
// its writer's alone (mode 0600) while its bytes are written, and gets the
// old one's access (see Ersatz) once they are all written, for a write
// clears set-id bits and file capabilities. Every write is checked, the
// data and the access synced to disk, the file closed, renamed over the
// target and the folder synced. Any failure leaves the old file byte for
// byte (the temporary file is removed) and returns false with a German
// message naming the file, and the folder where the folder refused the new
// file or the rename.
// An append checks every write, the sync and the close; a failed append is cut
// back to the old length, whichever step failed, unless another program
// appended to the file or put another in its place meanwhile.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <sys/types.h>

namespace Dateirechte {
class Zugriff;
}

namespace TextDatei {

// Every read of these functions opens its file with oeffnen(): what is no
// regular file is refused, never waited on.

// The lines of a file without their line ends. A final line end gives no extra
// empty line. *ok is false when the file cannot be read (the result is empty);
// *fehler (when given) then gets why (see oeffnen), else 0.
QStringList readLines(const QString &path, bool *ok = nullptr, int *fehler = nullptr);

// The whole content as bytes; false (and bytes empty) when the file cannot be
// opened or read to its end, *fehler as readLines.
bool readBytes(const QString &path, QByteArray *bytes, int *fehler = nullptr);

// The lines of bytes as readLines gives them.
QStringList zeilenAus(QByteArrayView bytes);

// Reads the file open as fd from its start, at most hoechstens bytes, never
// more: false with *fehler the errno when a read fails (bytes then empty).
// *mehr: the file holds more than hoechstens bytes (bytes then empty).
bool readBytes(int fd, qint64 hoechstens, QByteArray *bytes, bool *mehr, int *fehler);

// Rewrites the file open as fd (for reading and writing) in place, through
// that descriptor alone, so its name is never followed again: room for the
// bytes is taken first where the file system can (a full disk then changes
// nothing), then they are written from the start, the file is cut to their
// length and synced, each step checked. After a failure once the file was
// changed, alt (its content before) is put back as far as that can be done;
// *unversehrt tells whether the file then holds alt again (true where
// nothing was changed). False with *meldung (fehlerMeldung of path).
bool ersetzenIn(int fd, const QString &path, const QByteArray &bytes, const QByteArray &alt, QString *meldung,
                bool *unversehrt = nullptr);

// The whole content as text, line ends as they stand in the file.
QString readAll(const QString &path, bool *ok = nullptr, int *fehler = nullptr);

// Opens path with the flags of open(2) (O_CREAT with modus) and only where a
// regular file stands there or is made (a link is followed): a folder, a
// FIFO, a socket or a device is refused, before it is opened where it stands
// already, else right after an open that cannot wait (O_NONBLOCK, O_NOCTTY),
// so no open waits for a FIFO's other end or a device. The descriptor
// (close-on-exec) reads and writes as usual, waiting included. -1 when
// refused or failed: *fehler the errno, or keineDatei() of what stands there.
int oeffnen(const QString &path, int flags, int *fehler, mode_t modus = 0666);

// The same for a QFile, which then reads and writes through that
// descriptor and closes it: ReadOnly, WriteOnly and ReadWrite (the last two
// make a missing file), with Truncate or Append. False with *fehler when
// refused or failed.
bool oeffnen(QFile &datei, const QString &path, QIODevice::OpenMode modus, int *fehler);

// What is no regular file, by its mode: EISDIR, kPipe, kSocket or kGeraet;
// 0 for a regular file.
int keineDatei(mode_t modus);

// "Die Datei 'path' konnte nicht gelesen werden: <fehlerGrund>."
QString leseMeldung(const QString &path, int fehler);

// Writes the lines, each followed by CR LF, through writeBytes. *lossless (when
// given) is false when a character became "?"; *meldung gets the message of a
// failure.
bool writeLines(const QString &path, const QStringList &lines, bool *lossless = nullptr,
                QString *meldung = nullptr);

// The bytes writeLines writes: each line followed by CR LF, in Windows-1252.
QByteArray zeilenBytes(const QStringList &lines, bool *lossless = nullptr);

// Writes the text as it is (line ends are the caller's) through writeBytes.
bool writeAll(const QString &path, const QString &text, bool *lossless = nullptr, QString *meldung = nullptr);

// Writes the bytes as the whole new content of path (see the top of this
// file). A read-only file, and a folder, FIFO, socket or device in its place,
// is refused. A symbolic link is followed: the file it points to is
// replaced, or made where it is missing (schreibZiel).
bool writeBytes(const QString &path, const QByteArray &bytes, QString *meldung = nullptr);

// The file a write of path writes: path itself, or, for a symbolic link,
// where the link leads once every link after it is followed too, whether or
// not a file stands there (a link to a missing file is written through, as
// an editor writes a linked file: the file is made there, and where its
// folder is missing or refuses, the write fails with that reason). Relative
// links count from their own folder. "" with *fehler ELOOP for links that
// lead in a circle (or through more than the system follows), ENAMETOOLONG
// for a link the system cannot read whole; *fehler 0 otherwise.
QString schreibZiel(const QString &path, int *fehler);

// Writes the bytes as a new file at path, never in place of a file that is
// there or that comes meanwhile: they go to a temporary file beside it (named
// as writeBytes names its own), which is synced and then takes the name only
// while the name is free; after a kill the file is whole or absent. False when
// the name is taken (*fehler EEXIST; that file stays as it is) or a step fails
// (*fehler its errno, *meldung why); nothing of this write stays behind then.
// With zugriffVon, the new file is its writer's alone (mode 0600) until its
// bytes are written and then gets the access of the file zugriffVon
// (Dateirechte::Zugriff: mode, access list, extended attributes), never
// more: it stays its writer's and gets that file's group where the writer
// may give it, else for its group only what that file's group and others
// both may, and no access list; a set-id
// bit only with that file's owner and group. Where that file is missing or
// its access cannot be given, the new file stays its writer's alone.
bool writeNew(const QString &path, const QByteArray &bytes, QString *meldung = nullptr, int *fehler = nullptr,
              const QString &zugriffVon = QString());

// writeNew under the first of the names name(1) … name(hoechstens) that is
// free when the file takes it: the path written; "" when none was (*meldung
// why, where a step failed: that ends the tries, as a taken name does not).
QString writeNewFrei(const std::function<QString(int n)> &name, int hoechstens, const QByteArray &bytes,
                     QString *meldung = nullptr, const QString &zugriffVon = QString());

// Whether a write may put its new file in place of one that others would
// then see otherwise. Either way the new file takes, after its last byte and
// before it takes the old one's place, the old one's access
// (Dateirechte::Zugriff): its access control list (or none, also where the
// folder's default list would give it one), its mode with the set-id bits
// and its extended attributes (file capabilities among them), checked to be
// the old one's afterwards; where that cannot be done, commit() fails with
// kRechteNichtUebertragbar and the target stays as it was. Other names (hard
// links) of the old one keep the old bytes.
//   Immer: as the programs' own files are written. The new file keeps the
//   old one's owner and group where this writer may give them (root always,
//   a user the group of a file of his own that he belongs to); where it has
//   another owner or group, it has no set-id bit, as the kernel clears them
//   at a change of owner: root's rewrite of another's set-id file never
//   makes a set-id file of root. Where it has another group, that group
//   gets of the old group's rights only those others have too, and the file
//   no access list (whose entries the group's bits would mask): the old
//   group's rights are not the writer's group's, and its members are no
//   worse off than strangers.
//   Gleichwertig: only a new file with the old one's owner and group (given
//   where this writer may give them), and never in place of a file with more
//   than one name. Otherwise open() (a second name) or commit() (owner and
//   group) fails with kNichtGleichwertig and the target stays as it was.
enum class Ersatz { Immer, Gleichwertig };

// Streaming form of writeBytes, for copies: open, write in pieces, commit.
// Destroyed without commit, it removes its temporary file and leaves the
// target as it was.
class Schreiber
{
public:
    explicit Schreiber(const QString &path, Ersatz ersatz = Ersatz::Immer);
    ~Schreiber();
    Schreiber(const Schreiber &) = delete;
    Schreiber &operator=(const Schreiber &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    // The old file's access given and checked, sync, close, rename, sync the
    // folder. False on any failure; the target then is as it was.
    bool commit();
    // The German message of the first failure; "" while none. grund() is
    // its reason alone: fehlerGrund of its errno, or the folder that refused
    // the new file every write makes beside its target. fehler() is the
    // errno (kDateiSchreibgeschuetzt for a read-only file, kNichtGleichwertig
    // for a file Ersatz::Gleichwertig keeps, kRechteNichtUebertragbar where
    // the old file's access cannot be given to the new one), 0 while none.
    QString meldung() const { return m_meldung; }
    QString grund() const { return m_grund; }
    int fehler() const { return m_fehler; }
    // True once commit() has put the new file in place, also when the
    // folder's sync failed after that; until then the target is as it was.
    bool ersetzt() const { return m_ersetzt; }

private:
    bool scheitern(int fehler, const QString &grund = QString());
    void verwerfen();
    // Gives the new file the old one's access and checks it.
    bool zugriffUebernehmen();

    QString m_ziel;
    int m_zielFehler = 0; // a link that leads nowhere a file can be made
    QString m_temp;
    Ersatz m_ersatz;
    int m_fd = -1;
    std::unique_ptr<Dateirechte::Zugriff> m_zugriff; // an old file stands: its access goes to the new one
    QString m_meldung;
    QString m_grund;
    int m_fehler = 0;
    bool m_ersetzt = false;
};

// How much an append is worth: a log line may sit in the page cache, an
// archive line is synced to disk before the append reports success.
enum class Dauer { Gepuffert, Synchron };

// True when bytes end in a line without its line end (the last byte neither
// CR nor LF); an empty text has no such line.
bool letzteZeileOffen(QByteArrayView bytes);

// Appends the lines, each followed by CR LF, creating the file when missing;
// a folder, FIFO, socket or device in its place is refused with its reason
// (oeffnen), never waited on. A file whose last line has no line end
// (another program or an editor wrote it) gets CR LF first, so the new
// lines stand on lines of their own.
// False when any write, the sync (Synchron: the data and, for a new file, its
// folder) or the close fails; the file is then cut back to its old length and
// *meldung gets the message. A cut-back after the close goes through a handle
// on the file written and only while it ends with these bytes: a file another
// program put in its place, or appended to meanwhile, stays as that program
// left it. An archive line is appended as
//   QString meldung;
//   if (!TextDatei::appendLines(datei, {zeile}, &meldung, TextDatei::Dauer::Synchron))
//       … the line is not in the archive; meldung says why …
bool appendLines(const QString &path, const QStringList &lines, QString *meldung = nullptr,
                 Dauer dauer = Dauer::Gepuffert);

// Appends bytes as appendLines does.
bool appendBytes(const QString &path, const QByteArray &bytes, QString *meldung = nullptr,
                 Dauer dauer = Dauer::Gepuffert);

// How long a temporary file must have stood unchanged before it counts as
// left by a killed write: a write running now changes its file all the time.
constexpr int kTempMindestAlterSek = 60;

// Removes what writes killed half-way left in folder (not below it), whatever
// their target: regular files of this user named as the write names its
// temporary files, the target's name, ".~" and six letters or digits, that
// were not changed for mindestAlterSek seconds (a write running now is never
// touched). For folders of the programs' own files only. Returns the paths
// removed.
QStringList alteTempDateienEntfernen(const QString &folder, int mindestAlterSek = kTempMindestAlterSek);
// The same for those that gehoert takes, given the target's file name and
// the temporary file's (the temporary files of some targets alone).
using TempAuswahl = std::function<bool(QByteArrayView ziel, QByteArrayView name)>;
QStringList alteTempDateienEntfernen(const QString &folder, const TempAuswahl &gehoert, int mindestAlterSek);

// Splits text at CR LF, lone LF or lone CR.
QStringList splitLines(const QString &text);

// The stand of a file: device, inode, modification time and size; a rewrite
// (a new file renamed over it) always gives another. "" when it is missing.
QString stand(const QString &path);

// Why a write of path failed, in German, for errno fehler: "der Datenträger
// ist voll", "die Datei ist schreibgeschützt", "der Datenträger ist
// schreibgeschützt", "es fehlt die Berechtigung", …
QString fehlerGrund(int fehler);
// "Die Datei 'path' konnte nicht geschrieben werden: <fehlerGrund>."
QString fehlerMeldung(const QString &path, int fehler);
// errno value that stands for "the file itself is read-only".
constexpr int kDateiSchreibgeschuetzt = -1;
// errno value that stands for "a new file in its place would not be the same
// to others" (Ersatz::Gleichwertig).
constexpr int kNichtGleichwertig = -2;
// errno value that stands for "the old file's access control list, mode or
// extended attributes cannot be given to its new file".
constexpr int kRechteNichtUebertragbar = -3;
// errno values that stand for what stands in a file's place: a named pipe
// (FIFO), a socket, a device.
constexpr int kPipe = -4;
constexpr int kSocket = -5;
constexpr int kGeraet = -6;

// Test seam: the steps of a write, and a hook asked before each of them; a
// non-zero errno it returns makes that step fail as the system would (a
// Schreiben failure lands part of the bytes first; a Rechte failure fails the
// write with kRechteNichtUebertragbar). Rechte is asked once all bytes are
// written, before the old file's access is given to the new one, while the
// new file is still its writer's alone. Geprueft is asked by oeffnen()
// between its look at what stands there and its open, where a test may put
// something else in the file's place. An empty hook restores normal
// writing.
enum class Schritt { Oeffnen, Rechte, Schreiben, Sync, Schliessen, Umbenennen, OrdnerSync, Geprueft };
using Stoerung = std::function<int(Schritt schritt, const QString &path)>;
void setStoerung(Stoerung stoerung);

} // namespace TextDatei
