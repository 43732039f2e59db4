// SystemdiensteQt – beep, help opener and pointer reset for the programs.
#include "SystemdiensteQt.h"

#include "Fehler.h"
#include "Klang.h"

#include <QApplication>
#include <QDesktopServices>

namespace {

void zeigerZuruecksetzen()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

namespace SystemdiensteQt {

void install()
{
    Klang::setPiepQuelle([](Klang::Piep) { QApplication::beep(); });
    Klang::setOeffner([](const QUrl &adresse) { return QDesktopServices::openUrl(adresse); });
    FehlerZeigerHookSetzen(zeigerZuruecksetzen);
}

} // namespace SystemdiensteQt
