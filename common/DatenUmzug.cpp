// DatenUmzug – the one-time move of an older installation's data.
#include "Ordner.h"

void DatenUmzug()
{
    // Nothing to move yet on this platform.
}
