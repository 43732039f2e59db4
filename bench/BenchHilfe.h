// BenchHilfe – what the benchmark programs share: thread CPU time, the median
// of measured times, and a private home so no benchmark touches the user's.
#pragma once

#include "Ordner.h"
#include "Schritt.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

// CPU time of this thread in nanoseconds: less disturbed by a busy machine.
inline qint64 cpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The median of times in nanoseconds, in milliseconds.
inline double median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2] / 1e6;
}

// The median CPU time of runden calls of f, in milliseconds.
inline double messen(int runden, const std::function<void()> &f)
{
    std::vector<qint64> zeiten;
    for (int r = 0; r < runden; ++r) {
        const qint64 a = cpuNs();
        f();
        zeiten.push_back(cpuNs() - a);
    }
    return median(zeiten);
}

// Ends a whole-process driver once its result is out: the user waits for the
// load or the run, not for the list being freed when the program closes, so
// the teardown is not part of what is measured.
[[noreturn]] inline void prozessEnde(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// Home, settings, data and temporary folder all in the given folder.
inline void privatesZuhause(const QString &ordner)
{
    qputenv("HOME", QFile::encodeName(ordner));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner + QStringLiteral("/cfg")));
    ordnerSub = ordner;
    ordnerDat = ordner;
    ordnerTmp = ordner;
    DateiPfadeSetzen();
}
