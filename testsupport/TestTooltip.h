// TestTooltip – the tooltip a widget shows when the mouse rests on it.
#pragma once

#include <QString>

class QWidget;

// Sends the widget the tooltip event at its left edge, half way down, and
// returns the text then shown (empty when none); the tooltip is hidden first.
QString TestTooltip(QWidget *widget);
