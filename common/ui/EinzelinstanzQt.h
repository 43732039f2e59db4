// EinzelinstanzQt – what an "activate" from a second copy does: the running
// copy's main window comes to the front.
#pragma once

class QWidget;

namespace EinzelinstanzQt {

// The main window: the top-level widget named "Main", else the first visible
// top-level window; nullptr when there is none.
QWidget *hauptfenster();

// Shows the main window (restored when minimised or hidden), raises and
// activates it; a window system that refuses the focus leaves it raised.
void aktivieren();

// Installs aktivieren as the answer to "activate".
void install();

} // namespace EinzelinstanzQt
