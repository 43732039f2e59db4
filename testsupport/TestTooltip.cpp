// TestTooltip – the tooltip a widget shows when the mouse rests on it.
#include "TestTooltip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

QString TestTooltip(QWidget *widget)
{
    QToolTip::hideText();
    const QPoint p(5, widget->height() / 2);
    QHelpEvent hilfe(QEvent::ToolTip, p, widget->mapToGlobal(p));
    QApplication::sendEvent(widget, &hilfe);
    return QToolTip::text();
}
