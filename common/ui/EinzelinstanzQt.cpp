// EinzelinstanzQt – raising the main window for a second copy.
#include "EinzelinstanzQt.h"

#include "Einzelinstanz.h"

#include <QApplication>
#include <QWidget>

namespace EinzelinstanzQt {

QWidget *hauptfenster()
{
    QWidget *sichtbar = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Main") && w->isWindow())
            return w;
        if (!sichtbar && w->isWindow() && w->isVisible())
            sichtbar = w;
    }
    return sichtbar;
}

void aktivieren()
{
    QWidget *w = hauptfenster();
    if (!w)
        return;
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

void install() { Einzelinstanz::setAktivieren(aktivieren); }

} // namespace EinzelinstanzQt
