// Zustand – the library's run-wide flags.
#include "Zustand.h"

bool Readonly = false;
int DebugLevel = 0;

void ZustandZuruecksetzen()
{
    Readonly = false;
    DebugLevel = 0;
}
