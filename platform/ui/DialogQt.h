// DialogQt – the widget backend of the dialog service.
#pragma once

#include "Dialog.h"

namespace DialogQt {

// Installs the widget backend. Under the offscreen platform the unattended
// default stays in place, so no program waits for a click that cannot come.
void install();

} // namespace DialogQt
