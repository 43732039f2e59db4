// SystemdiensteQt – beep, help opener, pointer reset and window unload for the programs.
#include "SystemdiensteQt.h"

#include "Fehler.h"
#include "Klang.h"
#include "Prozess.h"
#include "Statistik.h"

#include <QApplication>
#include <QWidget>

namespace {

void zeigerZuruecksetzen()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Closes every window, each with its own close handling; a failure of one
// does not keep the next one open.
void fensterEntladen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        try {
            w->close();
        } catch (...) {
        }
    }
}

} // namespace

namespace SystemdiensteQt {

void install()
{
    Klang::setPiepQuelle([](Klang::Piep) { QApplication::beep(); });
    Klang::setOeffner(Prozess::oeffnen);
    FehlerZeigerHookSetzen(zeigerZuruecksetzen);
    Statistik::setFensterEntladen(fensterEntladen);
}

} // namespace SystemdiensteQt
