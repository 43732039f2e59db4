// SanduhrQt – Qt's wait cursor for Sanduhr.
#include "SanduhrQt.h"

#include "Sanduhr.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

void zeigen(bool an)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // The override cursors form a stack, so the pointer shown before comes back.
    if (an)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

namespace SanduhrQt {

void install() { Sanduhr::setAnzeige(&zeigen); }

} // namespace SanduhrQt
