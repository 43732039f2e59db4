// TestProzess – recorder, executable files and file bytes for tests.
#include "TestProzess.h"

#include "Prozess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <csignal>

#include <unistd.h>

TestAufzeichnung::TestAufzeichnung()
{
    Prozess::aufzeichnen(true);
    Prozess::setAntwort(true);
    Prozess::aufzeichnungLoeschen();
}

TestAufzeichnung::~TestAufzeichnung()
{
    Prozess::aufzeichnen(false);
    Prozess::setAntwort(true);
    Prozess::aufzeichnungLoeschen();
}

QString testProgramm(const QString &ordner, const QString &name)
{
    QDir().mkpath(ordner);
    const QString pfad = ordner + u'/' + name;
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/true\n");
        f.close();
    }
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return pfad;
}

QString programmKopie(const QString &ordner, const QString &name)
{
    const QString quelle = qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + name;
    const QString ziel = ordner + u'/' + name;
    QDir().mkpath(ordner);
    if (::link(QFile::encodeName(quelle).constData(), QFile::encodeName(ziel).constData()) != 0
        && !QFile::copy(quelle, ziel))
        return QString();
    QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::ExeOwner);
    return ziel;
}

qint64 rechenzeitMs(qint64 pid)
{
    // /proc/<pid>/stat: the fields after the name's closing parenthesis,
    // counted from the state as field 3; utime is field 14, stime field 15.
    const QByteArray stat = testDateiBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype ende = stat.lastIndexOf(')');
    if (ende < 0)
        return -1;
    const QList<QByteArray> felder = stat.mid(ende + 2).split(' ');
    if (felder.size() < 13)
        return -1;
    const long takt = ::sysconf(_SC_CLK_TCK);
    if (takt <= 0)
        return -1;
    return (felder[11].toLongLong() + felder[12].toLongLong()) * 1000 / takt;
}

QByteArray testDateiBytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

// True when the process runs with this test's home: tests run side by side,
// each with a home of its own, and start programs with the same switches.
bool vonDiesemTest(const QString &pid)
{
    QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray home = "HOME=" + qgetenv("HOME");
    return f.readAll().split('\0').contains(home);
}

// The first process of this test whose command line holds the argument (and
// auch, when given), as they run now; 0 when there is none.
qint64 prozessMit(const QString &argument, const QString &auch, QStringList *argumente)
{
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/") + name + QStringLiteral("/cmdline"));
        if (name.toLongLong() <= 0 || !f.open(QIODevice::ReadOnly))
            continue;
        QStringList a;
        for (const QByteArray &teil : f.readAll().split('\0'))
            a << QFile::decodeName(teil);
        a.removeLast(); // after the closing NUL
        if (a.contains(argument) && (auch.isEmpty() || a.contains(auch)) && vonDiesemTest(name)) {
            *argumente = a;
            return name.toLongLong();
        }
    }
    return 0;
}

} // namespace

qint64 laufenderProzess(const QString &argument)
{
    QStringList argumente;
    return prozessMit(argument, QString(), &argumente);
}

NeuerProzess::NeuerProzess(const QString &argument, const QString &auch)
{
    QElapsedTimer uhr;
    uhr.start();
    while (pid == 0 && uhr.elapsed() < 30000) {
        pid = prozessMit(argument, auch, &argumente);
        if (pid == 0)
            QTest::qWait(50);
    }
}

NeuerProzess::~NeuerProzess()
{
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), SIGTERM);
    QElapsedTimer uhr;
    uhr.start();
    while (::kill(pid_t(pid), 0) == 0 && uhr.elapsed() < 5000)
        QThread::msleep(20);
    ::kill(pid_t(pid), SIGKILL);
}
