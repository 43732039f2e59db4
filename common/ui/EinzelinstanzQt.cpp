// EinzelinstanzQt – raising the main window for a second copy.
#include "EinzelinstanzQt.h"

#include "Einzelinstanz.h"

#include <QApplication>
#include <QTimer>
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

void auftragAnnehmen(const QString &wort, std::function<void(std::function<void()> erledigt)> ausfuehren)
{
    if (!ausfuehren) {
        Einzelinstanz::setAuftrag(wort, nullptr);
        return;
    }
    Einzelinstanz::setAuftrag(wort, [ausfuehren](std::function<void()> erledigt) {
        // Not inside the socket's handler: the request may open a modal dialog.
        QTimer::singleShot(0, qApp, [ausfuehren, erledigt] {
            try {
                ausfuehren(erledigt);
            } catch (...) {
                erledigt();
            }
        });
    });
}

} // namespace EinzelinstanzQt
