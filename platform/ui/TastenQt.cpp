// TastenQt – modifier keys from the GUI application.
#include "TastenQt.h"

#include "Tasten.h"

#include <QGuiApplication>

namespace {

Tasten::Zustand lesen()
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Tasten::Zustand z;
    z.shift = m.testFlag(Qt::ShiftModifier);
    z.ctrl = m.testFlag(Qt::ControlModifier);
    z.alt = m.testFlag(Qt::AltModifier);
    z.capsLock = false; // Qt offers no portable Caps Lock state
    return z;
}

} // namespace

namespace TastenQt {

void install() { Tasten::setQuelle(&lesen); }

} // namespace TastenQt
