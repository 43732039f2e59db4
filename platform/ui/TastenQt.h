// TastenQt – the key state of the window system for Tasten.
#pragma once

namespace TastenQt {

// Makes Tasten read the modifiers from the window system. Caps Lock is read
// where X11 tells it and counts as off elsewhere.
void install();

} // namespace TastenQt
