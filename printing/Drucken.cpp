// Drucken – printing.
#include "Drucken.h"
