// TestWarten – the recorded waits.
#include "TestWarten.h"

#include "Tastenzustand.h"
#include "Uhr.h"

#include <cmath>

namespace {

QList<float> &liste()
{
    static QList<float> l;
    return l;
}

void warten(float sekunden)
{
    liste().append(sekunden);
    if (std::isfinite(sekunden) && sekunden > 0)
        Uhr::advance(std::llround(double(sekunden) * 1000.0));
}

} // namespace

TestWarten::TestWarten()
{
    liste().clear();
    WaitSecondsErsetzen(warten);
}

TestWarten::~TestWarten() { WaitSecondsErsetzen(nullptr); }

QList<float> TestWarten::waits() { return liste(); }

void TestWarten::clear() { liste().clear(); }
