// Prozess – starting programs with an argument list (never through a shell)
// and the desktop's "Open" for files, folders and addresses.
//
// Every start goes through these functions, so tests can switch on the
// recorder: recorded calls are kept and nothing is started. "Open" needs the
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
};

// Starts the program with its arguments without waiting. False when it could
// not be started. An empty working folder keeps the current one.
bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner = QString());

// Starts the program and waits until it ends or the limit (milliseconds)
// passes; then the process is left running on its own. Returns the exit code,
// -1 when it could not be started or was still running at the limit.
int startUndWarten(const QString &programm, const QStringList &argumente, const QString &ordner, int grenzeMs);

// Opens a file, folder or address with the desktop's program for it.
bool oeffnen(const QUrl &adresse);

// The desktop's opener, installed by the window programs.
using Oeffner = bool (*)(const QUrl &adresse);
void setOeffner(Oeffner oeffner);

// Test recorder: while on, calls are recorded and nothing is started; the
// answer given to the caller is the one set by setAntwort (default true;
// startUndWarten then returns 0 or -1).
void aufzeichnen(bool an);
void setAntwort(bool gelingt);
QList<Aufruf> aufgezeichnet();
void aufzeichnungLoeschen();

} // namespace Prozess
