// Uhr – the program clock.
#include "Uhr.h"

#include <QElapsedTimer>

#include <atomic>
#include <optional>

#include <time.h>

namespace {

struct State {
    bool initialised = false;
    std::optional<QDateTime> fixed;
    quint32 fixedTicks = 0;
    qint64 offsetMs = 0; // added to the real time when the clock runs from a set start
    bool ausUmgebung = false; // the start came from DELVOR_NOW
    QElapsedTimer mono;
    // The last call time given; a test that sets the clock starts it anew.
    std::atomic<qint64> letzteNs{0};
};

// The start of the clock from DELVOR_NOW, when it holds a valid date-time.
void ausUmgebungSetzen(State &s)
{
    s.offsetMs = 0;
    s.ausUmgebung = false;
    const QByteArray env = qgetenv("DELVOR_NOW");
    if (env.isEmpty())
        return;
    const QDateTime start = QDateTime::fromString(QString::fromLatin1(env), Qt::ISODate);
    if (start.isValid()) {
        s.offsetMs = QDateTime::currentDateTime().msecsTo(start);
        s.ausUmgebung = true;
    }
}

State &state()
{
    static State s;
    if (!s.initialised) {
        s.initialised = true;
        s.mono.start();
        ausUmgebungSetzen(s);
    }
    return s;
}

} // namespace

namespace Uhr {

QDateTime now()
{
    State &s = state();
    if (s.fixed)
        return *s.fixed;
    return QDateTime::currentDateTime().addMSecs(s.offsetMs);
}

QDate today() { return now().date(); }

QTime time() { return now().time(); }

quint32 tickCount()
{
    State &s = state();
    if (s.fixed)
        return s.fixedTicks;
    // Process start counts as a large tick value, like a machine that has run a while.
    return static_cast<quint32>(quint64(s.mono.elapsed()) + 3600000ULL);
}

qint64 systemLaufzeitMs()
{
    if (state().fixed)
        return state().fixedTicks;
    timespec t{};
    if (::clock_gettime(CLOCK_BOOTTIME, &t) != 0)
        return tickCount();
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

qint64 monotonicMs()
{
    State &s = state();
    if (s.fixed)
        return s.fixedTicks;
    return s.mono.elapsed();
}

qint64 reihenfolgeNs()
{
    State &s = state();
    qint64 ns = 0;
    if (s.fixed) {
        ns = s.fixed->toMSecsSinceEpoch() * 1000000;
    } else {
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME, &t);
        ns = qint64(t.tv_sec) * 1000000000 + t.tv_nsec + s.offsetMs * 1000000;
    }
    // Calls from several threads each get their own time.
    qint64 vorher = s.letzteNs.load();
    qint64 zeit = 0;
    do
        zeit = qMax(ns, vorher + 1);
    while (!s.letzteNs.compare_exchange_weak(vorher, zeit));
    return zeit;
}

void setFixed(const QDateTime &moment, quint32 ticks)
{
    State &s = state();
    s.letzteNs = 0;
    s.fixed = moment;
    s.fixedTicks = ticks;
}

void setRunningFrom(const QDateTime &moment)
{
    State &s = state();
    s.letzteNs = 0;
    s.fixed.reset();
    s.offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void advance(qint64 ms)
{
    State &s = state();
    s.letzteNs = 0;
    if (s.fixed) {
        s.fixed = s.fixed->addMSecs(ms);
        s.fixedTicks = static_cast<quint32>(s.fixedTicks + static_cast<quint32>(ms));
    } else {
        s.offsetMs += ms;
    }
}

void reset()
{
    State &s = state();
    s.letzteNs = 0;
    s.fixed.reset();
    ausUmgebungSetzen(s);
}

bool ausUmgebung() { return state().ausUmgebung; }

} // namespace Uhr
