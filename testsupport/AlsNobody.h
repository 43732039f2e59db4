// AlsNobody – a step of a test run by a process of another user: the test
// program starts itself again for the step (ImKind.h), drops its groups and
// becomes the user nobody, as only root can, before the step runs. It sends
// its messages back (KindMelden, then its answer) while the test goes on.
#pragma once

#include "ImKind.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// How long a message of the child may take: a start of the child takes a few
// tenths on a busy machine, the steps wait a few seconds at most.
constexpr int kAlsNobodyMs = 10000;

class AlsNobody
{
public:
    // Starts the step (a KindSchrittAnmeldung) with its arguments as nobody;
    // nothing where this process is not root.
    AlsNobody(const QString &schritt, const QStringList &argumente);
    // Waits a moment for the child to end, then kills it.
    ~AlsNobody();
    AlsNobody(const AlsNobody &) = delete;
    AlsNobody &operator=(const AlsNobody &) = delete;

    // True when the child runs as nobody; false where that cannot be done
    // (not root, or the system refused).
    bool bereit();

    // The child's next message, in order, within ms; none once it has ended
    // without one more, or none came by then.
    std::optional<QByteArray> naechste(int ms = kAlsNobodyMs);

private:
    QProcess m_prozess;
};

// The answer of the step, run by nobody where alsNobody is set, else in this
// process (KindSchrittHier); nullopt where nobody cannot be played.
std::optional<QByteArray> alsNobodyOderSelbst(bool alsNobody, const QString &schritt, const QStringList &argumente);

// The answer of the step run by the user nobody, for a test about that
// user (its home in the user database): as root by a child that becomes
// nobody, in a process of nobody by a child as it is; nullopt where this
// process can do neither (another user).
std::optional<QByteArray> alsBenutzerNobody(const QString &schritt, const QStringList &argumente);

// A step every test program has: "lesenOeffnen" <file> opens the file for
// reading: "ja", or why not ("errno 13").
constexpr char kLesenOeffnen[] = "lesenOeffnen";

#define ALS_NOBODY_BEREIT(kind)                                                                                     \
    do {                                                                                                           \
        if (!(kind).bereit())                                                                                      \
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");                                         \
    } while (false)
