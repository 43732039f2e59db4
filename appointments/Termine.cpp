// Termine – appointments engine.
#include "Termine.h"
