// Frist – a bound for a step of a test that could wait for ever (an open of
// a FIFO that waits for its other end, a read that waits for its writer).
#pragma once

#include <QByteArray>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

// Runs schritt on the test's own thread, with its memory and seams, and
// returns its answer. Where it has not returned within hoechstensMs, a
// watch ends the test program at once with status 1 and a FAIL line naming
// the test function, its row and wasWartet, so the run fails within seconds
// instead of at the test runner's timeout. No second process: nothing is
// forked.
inline QByteArray binnen(int hoechstensMs, const char *wasWartet, const std::function<QByteArray()> &schritt)
{
    const QByteArray wo = QByteArray(QTest::currentTestFunction() ? QTest::currentTestFunction() : "?") + '('
                          + (QTest::currentDataTag() ? QTest::currentDataTag() : "") + ')';
    std::mutex m;
    std::condition_variable fertig;
    bool zurueck = false;
    std::thread wache([&] {
        std::unique_lock lock(m);
        if (!fertig.wait_for(lock, std::chrono::milliseconds(hoechstensMs), [&] { return zurueck; })) {
            std::fprintf(stderr, "FAIL!  : %s %s\n", wo.constData(), wasWartet);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    const QByteArray antwort = schritt();
    {
        const std::lock_guard lock(m);
        zurueck = true;
    }
    fertig.notify_one();
    wache.join();
    return antwort;
}
