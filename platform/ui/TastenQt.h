// TastenQt – the key state of the window system for Tasten, and whose a key is.
#pragma once

#include <QList>

class QEvent;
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

// The keys whose press a widget got, so that its handler of key releases acts
// on those only: the release of a key pressed elsewhere (the Return that
// closed a box over the window) or taken by a shortcut is not the widget's,
// and the repeats of a held key are no releases.
class Tastendruecke
{
public:
    // modifikatoren: whether Shift, Ctrl, Alt and the like count as keys.
    explicit Tastendruecke(bool modifikatoren) : m_modifikatoren(modifikatoren) {}

    // Takes every event the widget gets; true for the release of a key whose
    // press it got since it last took the focus.
    bool losgelassen(const QEvent *event);

private:
    QList<int> m_tasten;
    bool m_modifikatoren;
};

} // namespace TastenQt
