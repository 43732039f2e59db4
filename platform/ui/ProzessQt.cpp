// ProzessQt – the desktop's opener for Prozess::oeffnen.
#include "ProzessQt.h"

#include "Prozess.h"

#include <QDesktopServices>

namespace ProzessQt {

void install()
{
    Prozess::setOeffner([](const QUrl &adresse) { return QDesktopServices::openUrl(adresse); });
}

} // namespace ProzessQt
