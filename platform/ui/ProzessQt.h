// ProzessQt – the desktop side of the process service: "Open" through the
// desktop's program for a file, folder or address.
#pragma once

namespace ProzessQt {

// Installs QDesktopServices::openUrl as the opener of Prozess::oeffnen, and
// as its check (Prozess::kannOeffnen) the desktop's opener xdg-open, which
// that hands files, folders and addresses to, with a program set for the
// type (xdg-mime).
void install();

} // namespace ProzessQt
