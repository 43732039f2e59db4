// Hinterlassenes – files as killed runs leave them: a temporary file of a
// write, old enough for every clean-up of such leftovers, and another user's
// lock file.
#pragma once

#include "TestUmgebung.h"

#include <QFile>
#include <QString>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A temporary file as a write killed two minutes ago left it; returns pfad.
inline QString alterTempRest(const QString &pfad)
{
    TestUmgebung::writeBytes(pfad, "halb");
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, AT_SYMLINK_NOFOLLOW) != 0)
        qFatal("utimensat %s", qPrintable(pfad));
    return pfad;
}

// Gives the file to the user nobody. False where that cannot be done: only
// root gives a file to another user.
inline bool nobodyGeben(const QString &pfad)
{
    return ::geteuid() == 0 && ::chown(QFile::encodeName(pfad).constData(), 65534, 65534) == 0;
}

// A lock file of the user nobody as a killed run of that user left it: only
// nobody may write it, others may read it. False where it cannot be made (see
// nobodyGeben).
inline bool fremdeSperrdatei(const QString &pfad)
{
    TestUmgebung::writeBytes(pfad, QByteArray());
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return nobodyGeben(pfad);
}

#define FREMDE_SPERRDATEI(pfad)                                                                                     \
    do {                                                                                                           \
        if (!fremdeSperrdatei(pfad))                                                                               \
            QSKIP("Nur root kann eine Datei einem anderen Benutzer geben.");                                       \
    } while (false)
