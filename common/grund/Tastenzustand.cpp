// Tastenzustand – key states and the responsive wait.
#include "Tastenzustand.h"

#include "Tasten.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

bool IsAltDown() { return Tasten::alt(); }
bool IsShiftDown() { return Tasten::shift(); }
bool IsCtrlDown() { return Tasten::ctrl(); }

namespace {
WarteErsatz g_warteErsatz = nullptr;
} // namespace

void WaitSecondsErsetzen(WarteErsatz ersatz) { g_warteErsatz = ersatz; }

void WaitSeconds(float seconds)
{
    if (g_warteErsatz) {
        g_warteErsatz(seconds);
        return;
    }
    double s = std::isfinite(seconds) && seconds > 0 ? double(seconds) : 0.0;
    s = std::min(s, 31.0 * 24 * 3600); // a month at most
    const qint64 dauer = qint64(std::ceil(s * 1000.0));
    const qint64 ende = Uhr::monotonicMs() + dauer;
    // A clock fixed by a test does not move; real time ends the wait then.
    QElapsedTimer echt;
    echt.start();
    do {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QThread::msleep(100);
        QCoreApplication::processEvents();
    } while (Uhr::monotonicMs() < ende && echt.elapsed() < dauer);
}
