// ProzessQt – the desktop side of the process service: "Open" through the
// desktop's program for a file, folder or address.
#pragma once

namespace ProzessQt {

// Installs QDesktopServices::openUrl as the opener of Prozess::oeffnen.
void install();

} // namespace ProzessQt
