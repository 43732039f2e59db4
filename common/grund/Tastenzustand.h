// Tastenzustand – the held modifier keys and the wait that keeps the windows
// working.
#pragma once

// True while an Alt, Shift or Ctrl key is held at the moment of the call.
bool IsAltDown();
bool IsShiftDown();
bool IsCtrlDown();

// Waits at least seconds (negative or not a number: 0) while pending events
// are processed; each pass sleeps 100 ms, so even a wait of 0 takes about
// 100 ms. Measured on the monotonic clock, so no wrap of the tick count can
// end it early or keep it going. Event handlers and timers run inside.
void WaitSeconds(float seconds);

// Test seam: every WaitSeconds goes to this instead (it may advance the test
// clock); nullptr: the real wait again.
using WarteErsatz = void (*)(float seconds);
void WaitSecondsErsetzen(WarteErsatz ersatz);
