// BelegteSperre – a lock file's lock that does not come, for the writers that
// take it: other programs that replace every lock file without pause, and
// holders that sleep.
#pragma once

#include "DateiSperre.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QString>

#include <cstdio>

// While it lives, other programs put a new lock file in place of each one
// before its lock is tried, never holding one: a wait ends at once without
// the lock (Belegt, "andere Programme ersetzen sie in einem fort").
class ErsetzteSperrdateien
{
public:
    ErsetzteSperrdateien()
    {
        DateiSperre::setSperrStoerung([](const QString &pfad) {
            const QString neu = pfad + QStringLiteral(".neu");
            TestUmgebung::writeBytes(neu, QByteArray());
            (void)!std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(pfad).constData());
            return 0;
        });
    }
    ~ErsetzteSperrdateien() { DateiSperre::setSperrStoerung({}); }
    ErsetzteSperrdateien(const ErsetzteSperrdateien &) = delete;
    ErsetzteSperrdateien &operator=(const ErsetzteSperrdateien &) = delete;
};

// While it lives, every holder a wait looks at sleeps: the wait runs out at
// its own bound, however busy the machine, never at the longer one of a
// holder that works.
class SchlafendeHalter
{
public:
    SchlafendeHalter()
    {
        Sperrwarten::setArbeitsblick([](pid_t) { return std::optional(Sperrwarten::Arbeit{}); });
    }
    ~SchlafendeHalter() { Sperrwarten::setArbeitsblick({}); }
    SchlafendeHalter(const SchlafendeHalter &) = delete;
    SchlafendeHalter &operator=(const SchlafendeHalter &) = delete;
};
