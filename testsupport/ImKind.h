// ImKind – a step of a test run by another process of the test program: the
// program starts itself again (a fresh exec, never a forked copy of a
// process with threads) with the step's name and arguments, and its main
// (DELVOR_TEST_MAIN) runs only that step. The child has the test's
// environment (its home and folders), not its memory: a step sets up the
// seams it needs itself. A step that would hang fails the test within the
// time it is given instead of holding it up until the test run's timeout.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// How long a child killed by SIGKILL may take to be gone.
constexpr int kGetoetetMs = 10000;

// A step: gets the arguments it was started with, returns its answer (or
// writes lines to standard output as it goes, for a KindProzess).
using KindSchritt = std::function<QByteArray(const QStringList &argumente)>;

// Registers a step under its name; a static object of the test file:
//   const KindSchrittAnmeldung schreiben("schreiben", [](const QStringList &a) { … });
struct KindSchrittAnmeldung
{
    KindSchrittAnmeldung(const char *name, KindSchritt schritt);
};

// What the step answers when it ends within hoechstensMs, normally and with
// status 0; nullopt otherwise (a step still running then is killed).
std::optional<QByteArray> imKind(const QString &schritt, const QStringList &argumente, int hoechstensMs);

// The answer of the step run in this process, with the test's memory; for a
// test that runs a step here or as nobody (AlsNobody.h), the same step.
QByteArray KindSchrittHier(const QString &schritt, const QStringList &argumente);

// Starts the step's process; alsNobody: it becomes the user nobody before
// anything else and sends what it says as records (AlsNobody.h).
void KindStarten(QProcess &prozess, const QString &schritt, const QStringList &argumente, bool alsNobody = false);

// A step that keeps running beside the test (a holder of a lock) until the
// object goes, which kills it; it ends by itself too once the test process
// is gone (its standard input closes).
class KindProzess
{
public:
    KindProzess(const QString &schritt, const QStringList &argumente);
    ~KindProzess();
    KindProzess(const KindProzess &) = delete;
    KindProzess &operator=(const KindProzess &) = delete;

    // The next line the step writes (without its line end) within ms;
    // nullopt when none came by then or the step ended.
    std::optional<QByteArray> zeile(int ms);
    // Sends the step a line (KindZeile reads it).
    void senden(const QByteArray &zeile);
    // Lets the step go (closes its standard input) and waits up to ms for it
    // to end: its exit status, or minus the signal that killed it; nullopt
    // while it still runs then.
    std::optional<int> ende(int ms);
    // The step's process id (to stop it, as a test of a stopped holder does).
    qint64 pid() const { return m_prozess.processId(); }

private:
    QProcess m_prozess;
};

// For a step of a KindProzess: the next line the test sends (without its
// line end); nullopt once the test process has closed the step's standard
// input (it ends or lets the step go).
std::optional<QByteArray> KindZeile();
// Blocks until then.
void KindWartenAufEnde();

// For a step run as nobody (AlsNobody.h): sends the test one message at
// once, as a record on standard output: its length (4 bytes, this machine's
// order), then its bytes. The step's answer is the last record.
void KindMelden(const QByteArray &nachricht);

// A step every test program has: "riegelHalten" <file> [<ms> [arbeitet]]
// takes the file's DateiRiegel, waiting for it up to ms (kRiegelWarteMs
// unless given: a program may still be writing the file on a slow disk, or
// be about to make it), writes its stand on a line (the number; after a
// failure a blank and the reason follow) and holds it until it is let go,
// as a program that never lets go would: sleeping, or with "arbeitet" busy
// all the while, as a rewrite that spins.
constexpr char kRiegelHalten[] = "riegelHalten";
// How long the step waits for the lock; a holder that works may keep its
// last try a few seconds longer.
constexpr int kRiegelWarteMs = 20000;

// Starts "riegelHalten" on the file and waits until it holds the lock: the
// holder, kept until it goes; nullptr, with why in *warum, where it did not
// get the lock within the step's wait (or said nothing).
// With Halteweise::Arbeitet the holder is busy while it holds.
enum class Halteweise { Schlaeft, Arbeitet };
std::unique_ptr<KindProzess> riegelHalter(const QString &datei, QString *warum, int warteMs = kRiegelWarteMs,
                                          Halteweise weise = Halteweise::Schlaeft);

// First thing in main: runs the step that the arguments name and returns its
// exit status; -1 when the program was not started for a step.
int KindSchrittAusfuehren(int argc, char *argv[]);
