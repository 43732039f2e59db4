// Signalende – SIGTERM, SIGHUP and SIGINT through a pipe into the event loop.
#include "Signalende.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignale[] = {SIGTERM, SIGHUP, SIGINT};
// Which of them have the handler below.
bool g_abgefangen[std::size(kSignale)] = {};

// Written by the handler, read by the event loop; both ends never block.
int g_lesen = -1;
int g_schreiben = -1;
// Signals seen so far. Lock-free, so the handler may count on it.
std::atomic<int> g_gesehen{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::function<void()> &endeFunktion()
{
    static std::function<void()> ende;
    return ende;
}

// Only what a handler may do: an atomic count, write, sigaction, raise.
void behandeln(int signal)
{
    const int fehler = errno;
    if (g_gesehen.fetch_add(1) > 0) {
        // The end asked for first runs or waits: this one is not waited for.
        // The signal is blocked while its handler runs; raised again it comes
        // with its default, and ends the process, when the handler returns.
        struct sigaction standard{};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        ::raise(signal);
    } else {
        const char zeichen = char(signal);
        [[maybe_unused]] const ssize_t n = ::write(g_schreiben, &zeichen, 1);
    }
    errno = fehler;
}

void ankommen()
{
    char puffer[16];
    while (::read(g_lesen, puffer, sizeof puffer) > 0) {
    }
    // Once: a later signal ends the process in its handler.
    static bool gelaufen = false;
    if (gelaufen)
        return;
    gelaufen = true;
    if (const std::function<void()> ende = endeFunktion())
        ende();
}

void standardWiederherstellen()
{
    for (size_t i = 0; i < std::size(kSignale); ++i) {
        if (!g_abgefangen[i])
            continue;
        struct sigaction standard{};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(kSignale[i], &standard, nullptr);
        g_abgefangen[i] = false;
    }
}

} // namespace

namespace Signalende {

bool abfangen(std::function<void()> ende)
{
    endeFunktion() = std::move(ende);
    if (g_lesen >= 0)
        return true;
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_lesen = rohr[0];
    g_schreiben = rohr[1];
    auto *melder = new QSocketNotifier(g_lesen, QSocketNotifier::Read, app);
    QObject::connect(melder, &QSocketNotifier::activated, app, [] { ankommen(); });
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { standardWiederherstellen(); });

    bool alle = true;
    for (size_t i = 0; i < std::size(kSignale); ++i) {
        const int signal = kSignale[i];
        struct sigaction vorher{};
        if (::sigaction(signal, nullptr, &vorher) != 0) {
            alle = false;
            continue;
        }
        if (vorher.sa_handler == SIG_IGN)
            continue;
        struct sigaction neu{};
        neu.sa_handler = behandeln;
        // No handler runs within another: the count decides alone which
        // signal is the first.
        sigemptyset(&neu.sa_mask);
        for (const int s : kSignale)
            sigaddset(&neu.sa_mask, s);
        neu.sa_flags = SA_RESTART;
        if (::sigaction(signal, &neu, nullptr) == 0)
            g_abgefangen[i] = true;
        else
            alle = false;
    }
    return alle;
}

} // namespace Signalende
