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

// The end: 0 while none is asked for; the signal that asked for it; or
// kSchleifeAus once the event loop has ended with none asked for. It changes
// once, by the first that comes. Handlers may run at the same moment in
// several threads, which no signal mask prevents: this one atomic decides
// alone which signal was the first. Lock-free, so a handler may use it.
constexpr int kSchleifeAus = -1;
std::atomic<int> g_ende{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::function<void()> &endeFunktion()
{
    static std::function<void()> ende;
    return ende;
}

std::function<bool()> &wartenFolgt()
{
    static std::function<bool()> folgt;
    return folgt;
}

// Only what a handler may do: an atomic exchange, write, sigaction, raise.
void behandeln(int signal)
{
    const int fehler = errno;
    int ende = 0;
    if (g_ende.compare_exchange_strong(ende, signal)) {
        const char zeichen = char(signal);
        [[maybe_unused]] const ssize_t n = ::write(g_schreiben, &zeichen, 1);
    } else if (ende == signal || ende == kSchleifeAus) {
        // Asked for again, or no loop would carry the end out: the signal's
        // default. It is blocked while its handler runs; raised again it
        // comes with its default, and ends the process, when the handler
        // returns.
        struct sigaction standard{};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        ::raise(signal);
    }
    // Another kind: it belongs to the end under way.
    errno = fehler;
}

void ankommen()
{
    // One byte at most: only the first signal writes.
    char puffer[16];
    while (::read(g_lesen, puffer, sizeof puffer) > 0) {
    }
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

// The event loop has ended: with no end asked for the signals get their
// defaults back, unless a wait's loop follows and carries out the end; an
// end under way keeps its handlers until the process has ended, so the rest
// of a session's end does not cut it short.
void schleifeBeendet()
{
    if (const std::function<bool()> folgt = wartenFolgt(); folgt && folgt())
        return;
    int ende = 0;
    if (g_ende.compare_exchange_strong(ende, kSchleifeAus))
        standardWiederherstellen();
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
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { schleifeBeendet(); });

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
        sigemptyset(&neu.sa_mask);
        neu.sa_flags = SA_RESTART;
        if (::sigaction(signal, &neu, nullptr) == 0)
            g_abgefangen[i] = true;
        else
            alle = false;
    }
    return alle;
}

void setWartenFolgt(std::function<bool()> folgt) { wartenFolgt() = std::move(folgt); }

int empfangen()
{
    const int ende = g_ende.load();
    return ende > 0 ? ende : 0;
}

} // namespace Signalende
