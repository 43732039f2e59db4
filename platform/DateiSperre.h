// DateiSperre – an exclusive lock between processes on a lock file that
// exists only while the lock is held.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DateiSperre
{
public:
    // How the wait for the lock ended: held; held by another program until
    // the wait ran out; or the lock file cannot be made at all (no right in
    // its folder, a full disk, the folder missing), which no wait changes.
    enum class Stand { Gehalten, Belegt, NichtAnlegbar };

    // Waits up to warteMs for the lock; gehalten() says whether it came.
    DateiSperre(const QString &pfad, int warteMs);
    // Removes the lock file and releases the lock.
    ~DateiSperre();
    DateiSperre(const DateiSperre &) = delete;
    DateiSperre &operator=(const DateiSperre &) = delete;

    bool gehalten() const { return m_stand == Stand::Gehalten; }
    Stand stand() const { return m_stand; }
    // NichtAnlegbar: the errno of the failed creation; 0 otherwise.
    int fehler() const { return m_fehler; }
    // NichtAnlegbar: "die Sperrdatei '<pfad>' kann nicht angelegt werden: "
    // and the reason (TextDatei::fehlerGrund); "" otherwise.
    QString grund() const;

    // The lock file of a shared file: its path followed by ".lock". Every
    // writer of that file takes this lock.
    static QString fuer(const QString &datei) { return datei + QStringLiteral(".lock"); }

    // Test seam: asked before each creation of a lock file; a non-zero errno
    // it returns makes the creation fail as the system would. An empty hook
    // restores normal locking.
    using Stoerung = std::function<int(const QString &pfad)>;
    static void setStoerung(Stoerung stoerung);

private:
    QString m_name;
    QByteArray m_pfad;
    int m_fd = -1;
    Stand m_stand = Stand::Belegt;
    int m_fehler = 0;
};
