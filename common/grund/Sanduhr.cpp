// Sanduhr – the busy mouse pointer.
#include "Sanduhr.h"

namespace {

int g_tiefe = 0;
Sanduhr::Anzeige g_anzeige = nullptr;

} // namespace

Sanduhr::Sanduhr()
{
    ++g_tiefe;
    if (g_anzeige)
        g_anzeige(true);
}

Sanduhr::~Sanduhr()
{
    --g_tiefe;
    if (g_anzeige)
        g_anzeige(false);
}

int Sanduhr::tiefe() { return g_tiefe; }

void Sanduhr::setAnzeige(Anzeige anzeige) { g_anzeige = anzeige; }
