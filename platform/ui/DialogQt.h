// DialogQt – the widget backend of the dialog service.
#pragma once

#include "Dialog.h"

namespace DialogQt {

// Installs the widget backend. Under the offscreen platform the unattended
// default stays in place, so no program waits for a click that cannot come.
void install();

// The widget backend itself, for tests that drive the real boxes offscreen.
Dialog::Backend *backend();

} // namespace DialogQt
