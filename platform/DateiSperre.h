// DateiSperre – an exclusive lock between processes on a lock file that
// exists only while the lock is held.
#pragma once

#include <QByteArray>
#include <QString>

class DateiSperre
{
public:
    // Waits up to warteMs for the lock; gehalten() says whether it came.
    DateiSperre(const QString &pfad, int warteMs);
    // Removes the lock file and releases the lock.
    ~DateiSperre();
    DateiSperre(const DateiSperre &) = delete;
    DateiSperre &operator=(const DateiSperre &) = delete;

    bool gehalten() const { return m_fd >= 0; }

    // The lock file of a shared file: its path followed by ".lock". Every
    // writer of that file takes this lock.
    static QString fuer(const QString &datei) { return datei + QStringLiteral(".lock"); }

private:
    QByteArray m_pfad;
    int m_fd = -1;
};
