// DiagnoseQt – screen and printer facts of the diagnostic report.
#include "DiagnoseQt.h"

#include "Dialog.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

namespace DiagnoseQt {

DiagnoseFakten fakten(QScreen *bildschirm)
{
    DiagnoseFakten f;
    f.titel = Dialog::programmTitel();
    f.schriftenBildschirm = int(QFontDatabase::families().size());
    const QPrinterInfo drucker = QPrinterInfo::defaultPrinter();
    if (!drucker.isNull()) {
        f.druckerDa = true;
        f.druckerName = drucker.printerName();
        // Qt draws with the same fonts on the printer as on the screen.
        f.schriftenDrucker = f.schriftenBildschirm;
    }
    QScreen *s = bildschirm ? bildschirm : QGuiApplication::primaryScreen();
    if (s) {
        f.breitePixel = s->geometry().width();
        f.hoehePixel = s->geometry().height();
        f.twipsProPixelX = 1440.0 / s->logicalDotsPerInchX();
        f.twipsProPixelY = 1440.0 / s->logicalDotsPerInchY();
    }
    return f;
}

void install()
{
    setDiagnoseFakten([] { return fakten(); });
    DiagnoseEinrichten();
}

} // namespace DiagnoseQt
