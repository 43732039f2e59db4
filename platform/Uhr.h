// Uhr – the one clock of the programs: now, today and the tick count.
//
// When DELVOR_NOW holds an ISO date-time, the clock starts there and runs on in
// real time. Tests set a fixed time with setFixed().
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace Uhr {

QDateTime now();
QDate today();
QTime time();

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system's tick
// count; a fixed clock gives the tick count of its fixed moment.
quint32 tickCount();

// Milliseconds since the system started (its up time); a fixed clock gives
// the tick count of its fixed moment.
qint64 systemLaufzeitMs();

// Milliseconds on a monotonic clock that never wraps (for waiting).
qint64 monotonicMs();

// The time of a call as all programs of the machine share it, to order
// their calls: CLOCK_REALTIME in nanoseconds (a fixed clock: its moment; a
// clock run from a set start: shifted as now() is), never the same twice
// and never less than before within the process (until a test sets the
// clock).
qint64 reihenfolgeNs();

// True when DELVOR_NOW set the clock (a trial of another day).
bool ausUmgebung();

// Test seams: a fixed moment (tick count with it), a moment that runs on, and
// back to the clock of the start (real, or from DELVOR_NOW as it is now).
void setFixed(const QDateTime &moment, quint32 ticks = 1000000);
void setRunningFrom(const QDateTime &moment);
void advance(qint64 ms);
void reset();

} // namespace Uhr
