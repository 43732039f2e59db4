// Zufall – random numbers from one seedable engine.
#include "Zufall.h"

#include <QDateTime>

#include <random>

namespace {

std::mt19937_64 &engine()
{
    static std::mt19937_64 e(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) ^ 0x5DEECE66DULL);
    return e;
}

} // namespace

namespace Zufall {

double rnd()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

int between(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine());
}

void seed(quint64 value) { engine().seed(value); }

} // namespace Zufall
