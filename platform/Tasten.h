// Tasten – which modifier keys are held right now.
//
// Logic code asks here; a window program installs the real source (TastenQt),
// tests set the state. Without a source every key counts as up, which is also
// the answer where the platform cannot tell (Caps Lock under Wayland or offscreen).
#pragma once

namespace Tasten {

struct Zustand {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
};

Zustand jetzt();

bool shift();
bool ctrl();
bool alt();
bool capsLock();

// Source of the key state; nullptr: every key up.
using Quelle = Zustand (*)();
void setQuelle(Quelle quelle);

// Test seam: a fixed state until reset().
void setTestZustand(const Zustand &zustand);
void reset();

} // namespace Tasten
