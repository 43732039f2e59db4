// TastenQt – modifier keys from the GUI application, and whose a key is.
#include "TastenQt.h"

#include "Tasten.h"

#include <QGuiApplication>
#include <QMenuBar>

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

bool fuerFenster(const QWidget *fenster, const QObject *empfaenger)
{
    const auto *w = qobject_cast<const QWidget *>(empfaenger);
    if (!w || !fenster || w->window() != fenster->window())
        return false;
    return !qobject_cast<const QMenuBar *>(w);
}

} // namespace TastenQt
