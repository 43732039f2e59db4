// TastenQt – modifier keys from the GUI application, and whose a key is.
#include "TastenQt.h"

#include "Tasten.h"
#include "TastenX11.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace {

Tasten::Zustand lesen()
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Tasten::Zustand z;
    z.shift = m.testFlag(Qt::ShiftModifier);
    z.ctrl = m.testFlag(Qt::ControlModifier);
    z.alt = m.testFlag(Qt::AltModifier);
    // Qt tells no lock state: X11 is asked through Qt's own connection;
    // elsewhere (Wayland, offscreen) Caps Lock counts as off.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    z.capsLock = x11 && TastenX11::capsLock(x11->display());
    return z;
}

bool istModifikator(int taste)
{
    switch (taste) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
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

bool Tastendruecke::losgelassen(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        m_tasten.clear(); // a key pressed before came from elsewhere
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *k = static_cast<const QKeyEvent *>(event);
        if (k->isAutoRepeat() || (!m_modifikatoren && istModifikator(k->key())))
            return false;
        if (event->type() == QEvent::KeyPress) {
            m_tasten.append(k->key());
            return false;
        }
        return m_tasten.removeOne(k->key());
    }
    default:
        return false;
    }
}

} // namespace TastenQt
