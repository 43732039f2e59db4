// InfoFenster – the about box behind InfoZeigen.
#include "InfoFenster.h"

#include "Info.h"
#include "Tagestermine.h"

#include <QApplication>

namespace InfoFenster {

void install()
{
    setInfoFenster([](const QStringList &zusatz) {
        QWidget *haupt = QApplication::activeWindow();
        InfoBoxZeigen(haupt ? haupt->window() : nullptr, zusatz);
    });
}

} // namespace InfoFenster
