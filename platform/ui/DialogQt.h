// DialogQt – the widget backend of the dialog service.
#pragma once

#include "Dialog.h"

#include <Qt>

#include <functional>

namespace DialogQt {

// Installs the widget backend. Under the offscreen platform the unattended
// default stays in place, so no program waits for a click that cannot come.
void install();

// The widget backend itself, for tests that drive the real boxes offscreen.
Dialog::Backend *backend();

// Once endeLaeuft says so (the program's end runs), the backend shows
// nothing more: a message box answers as one closed without a choice (its
// Cancel, No or Abort; OK where it has only that), every other box and
// dialog as cancelled, and what it would have asked goes to standard error,
// as an unattended box's does. A box the end closes while it is open
// answers alike.
void setEndeAbfrage(std::function<bool()> endeLaeuft);

// The width a window needs so that a window manager never cuts a date or
// name out of the middle of its caption: the caption's width plus room for
// the frame's buttons.
int titelBreite(const QString &titel);

// The flags of a fixed dialog frame: a dialog's title bar with its window
// menu and close button, and neither a minimise nor a maximise button. The
// window holds its size itself (QWidget::setFixedSize once laid out).
Qt::WindowFlags festerRahmen();

} // namespace DialogQt
