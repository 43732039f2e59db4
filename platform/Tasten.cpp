// Tasten – modifier key state behind a seam.
#include "Tasten.h"

#include <optional>

namespace {

Tasten::Quelle g_quelle = nullptr;
std::optional<Tasten::Zustand> g_test;

} // namespace

namespace Tasten {

Zustand jetzt()
{
    if (g_test)
        return *g_test;
    return g_quelle ? g_quelle() : Zustand{};
}

bool shift() { return jetzt().shift; }
bool ctrl() { return jetzt().ctrl; }
bool alt() { return jetzt().alt; }
bool capsLock() { return jetzt().capsLock; }

void setQuelle(Quelle quelle) { g_quelle = quelle; }
void setTestZustand(const Zustand &zustand) { g_test = zustand; }
void reset() { g_test.reset(); }

} // namespace Tasten
