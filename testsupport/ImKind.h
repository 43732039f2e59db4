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
#include <optional>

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

private:
    QProcess m_prozess;
};

// For a step of a KindProzess: the next line the test sends (without its
// line end); nullopt once the test process has closed the step's standard
// input (it ends or lets the step go).
std::optional<QByteArray> KindZeile();
// Blocks until then.
void KindWartenAufEnde();

// A step every test program has: "riegelHalten" <file> takes the file's
// DateiRiegel without waiting, writes its stand (the number) on a line and
// holds it until it is let go, as a program that never lets go would.
constexpr char kRiegelHalten[] = "riegelHalten";

// First thing in main: runs the step that the arguments name and returns its
// exit status; -1 when the program was not started for a step.
int KindSchrittAusfuehren(int argc, char *argv[]);
