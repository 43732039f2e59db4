// Zufall – the one seedable source of random numbers.
#pragma once

#include <QtGlobal>

namespace Zufall {

// A number in [0, 1), like the runtime's Rnd.
double rnd();

// A whole number from low to high, both included.
int between(int low, int high);

// Seeds the source; the same seed gives the same sequence. Without a call the
// source is seeded once from the clock.
void seed(quint64 value);

} // namespace Zufall
