// EinzelinstanzQt – what an "activate" from a second copy does: the running
// copy's main window comes to the front, and a request it hands over runs.
#pragma once

#include <functional>

class QString;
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

// What the request (a word) of a later copy does here: ausfuehren runs from
// the event loop once the main window is at the front and gets the function
// to call once the request is done, at once or later (a dialog the user
// works in); the later copy waits until then, or until this program ends.
// An exception out of ausfuehren counts as done. An empty ausfuehren removes
// the request.
void auftragAnnehmen(const QString &wort, std::function<void(std::function<void()> erledigt)> ausfuehren);

} // namespace EinzelinstanzQt
