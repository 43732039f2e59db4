// Halde – the heap made ready for a large load.
#pragma once

#include <QtGlobal>

// Prepares the heap for about `bytes` of allocations to come: the heap grows
// once by that much, on transparent huge pages where the system offers them,
// and blocks up to that size come from it and stay with it. Filling it then
// costs a few page faults instead of one per 4 KiB page, which on a loaded
// or virtual machine is most of the time a large load takes. Only ever
// grows what it prepared; below 2 MiB it does nothing. Without glibc or
// huge pages it changes nothing but the growth.
void HaldeVorbereiten(qint64 bytes);
