// Prozess – starting programs with an argument list (never through a shell)
// and the desktop's "Open" for files, folders and addresses.
//
// Every start goes through these functions, so tests can switch on the
// recorder: recorded calls are kept and nothing is started. Once this
// program's end has come (endeGekommen) they start and open nothing, record
// nothing and report failure: no restart or further step outlives the end. "Open" needs the
// desktop (QtGui); the window programs install it (ProzessQt). Without it an
// open is recorded only and reports failure.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Prozess {

// One start as it was asked for.
struct Aufruf
{
    QString art;          // "start", "warten" or "oeffnen"
    QString programm;     // the program; for "oeffnen" the address
    QStringList argumente;
    QString ordner;       // working folder; empty: the current one
    int grenzeMs = 0;     // for "warten": the limit asked for
    int fensterstil = 0;  // for "start": the Fensterstil asked for
};

// How a started program is to show its first window. The started process
// finds it in the environment variable DELVOR_FENSTERSTIL ("minimiert",
// "maximiert"), the way a Windows start hands over its window style.
enum class Fensterstil { Normal = 0, MinimiertOhneFokus = 1, Maximiert = 2 };

// Starts the program with its arguments without waiting. False when it could
// not be started. An empty working folder keeps the current one; the caller's
// own current folder never changes. *pid (when given) gets the process id, 0
// when none was started.
bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner = QString(),
                   qint64 *pid = nullptr);
// The same with the window style the new program is to start in.
bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner, Fensterstil stil);

// The window style this process was started with (Normal when none was
// given); the variable is removed, so programs started from here do not
// inherit it.
Fensterstil fensterstilBeimStart();

// How a wait for a started program ended.
enum class Warteende {
    Beendet,        // the program ended (code: its exit code, -1 after a crash)
    NichtGestartet, // it could not be started
    Grenze,         // it still runs at the limit and is left running
    Programmende,   // this program's end came first: the started one is left
                    // running, and the caller starts no further step
};

struct Warteergebnis
{
    Warteende ende = Warteende::NichtGestartet;
    int code = -1;
};

// Starts the program and blocks the caller until it ends, the limit
// (milliseconds; negative: none) passes or this program's end comes; the
// started process is never killed. The wait runs the event loop without user
// input: the caller's windows stay blocked for the user, while the end of the
// program (a signal, the session's end, the display's end: whatever leaves
// the event loops or makes the end query true) ends the wait within a moment.
// Once the end has come nothing is started.
[[nodiscard]] Warteergebnis startUndWarten(const QString &programm, const QStringList &argumente,
                                           const QString &ordner, int grenzeMs);

// The question whether this program's end has come (announced or under way),
// asked by every wait here; the window programs install it. Without one only
// an end that leaves the event loops ends a wait.
using EndeAbfrage = bool (*)();
void setEndeAbfrage(EndeAbfrage abfrage);
// The installed question's answer; false without one.
bool endeGekommen();

// The executable a program name means here: a name ending in ".exe" (any
// case) stands for the file of that name without the ending in the same
// folder, unless only the ".exe" file itself exists. Files with a folder are
// found without regard to case; a bare name is left for the search path and
// only loses its ".exe".
QString ausfuehrbar(const QString &programm);

// The one check of a program path from a message, a link or a setting, for a
// start that must never search the PATH: the path as given when it is
// absolute and names an executable regular file, "" otherwise. No ".exe" is
// dropped or added and no letter case is guessed: what it returns is exactly
// the file named. Start exactly that.
QString ausfuehrbareDatei(const QString &pfad);

// Program and arguments as one line for messages and logs; each part that
// is empty or holds a blank stands in double quotes. Never run as a command.
QString befehlsText(const QString &programm, const QStringList &argumente);

// Opens a file, folder or address with the desktop's program for it.
bool oeffnen(const QUrl &adresse);

// Opens an address given as text (a "mailto:" address); the recorder keeps the
// text exactly as given. The desktop gets it with its "%XX" codes as codes and
// a "%" that starts no code as "%25". An empty text or one without a scheme
// opens nothing and gives false.
bool oeffnenAdresse(const QString &adresse);

// True when the desktop has a program that opens the address (for a file or
// folder, one for its type), so oeffnen can be expected to show it; the
// installed check decides, without one false. Under the recorder the answer
// set by setAntwort; nothing is recorded.
bool kannOeffnen(const QUrl &adresse);

// The desktop's opener and its check, installed by the window programs.
using Oeffner = bool (*)(const QUrl &adresse);
void setOeffner(Oeffner oeffner);
void setOeffnenPruefung(Oeffner pruefung);

// Test recorder: while on, calls are recorded and nothing is started; the
// answer given to the caller is the one set by setAntwort (default true;
// startUndWarten then tells Beendet with 0 or NichtGestartet, a started
// program has the id 4711).
void aufzeichnen(bool an);
void setAntwort(bool gelingt);
QList<Aufruf> aufgezeichnet();
void aufzeichnungLoeschen();

} // namespace Prozess
