// Zustand – the library's run-wide flags shared by every module: read-only mode
// and the debug level.
#pragma once

// True while the program must not write its data; false at program start, set
// by the write-access check and the data reservation, never cleared during a
// run. While it is set neither log writes anything.
extern bool Readonly;

// 0 = not yet read, -1 = debug log off, 1 or more = on. Filled by DebugLog from
// the setting DebugMode on its first call; the title screen and the about box
// set it to 1 to switch the log on for the rest of the run.
extern int DebugLevel;

// Test seam: both flags back to their start values.
void ZustandZuruecksetzen();
