// TastenQt – the key state of the window system for Tasten, and whose a key is.
#pragma once

class QObject;
class QWidget;

namespace TastenQt {

// Makes Tasten read the modifiers from the window system. Caps Lock is read
// where X11 tells it and counts as off elsewhere.
void install();

// True when a key sent to empfaenger is for the window of fenster: the
// receiver is one of that window's own widgets. An open list of a combo
// box, a menu, a completion or a calendar pop-up is a window of its own, and
// the menu bar worked by keys takes them too: a key sent to any of them
// belongs to it, even when the pop-up has closed on the key already.
bool fuerFenster(const QWidget *fenster, const QObject *empfaenger);

} // namespace TastenQt
