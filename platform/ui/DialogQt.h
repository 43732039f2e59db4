// DialogQt – the widget backend of the dialog service.
#pragma once

#include "Dialog.h"

#include <Qt>

#include <functional>

namespace DialogQt {

// Installs the widget backend. Under the offscreen platform the unattended
// default stays in place, so no program waits for a click that cannot come.
// At the program's end (Dialog::amEnde) the dialog service shows nothing; a
// box the end closes while it is open gets the end's answer
// (Dialog::amEndeAntwort) too.
void install();

// The widget backend itself, for tests that drive the real boxes offscreen.
Dialog::Backend *backend();

// The width a window needs so that a window manager never cuts a date or
// name out of the middle of its caption: the caption's width plus room for
// the frame's buttons.
int titelBreite(const QString &titel);

// The flags of a fixed dialog frame: a dialog's title bar with its window
// menu and close button, and neither a minimise nor a maximise button. The
// window holds its size itself (QWidget::setFixedSize once laid out).
Qt::WindowFlags festerRahmen();

} // namespace DialogQt
