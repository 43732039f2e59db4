// Fensterlayout – the resize arithmetic of the editor's main window.
#include "Fensterlayout.h"

#include "Zahlformat.h"

#include <algorithm>
#include <cmath>

namespace Fensterlayout {

int eingabeProzent(const QString &txtEingabeGr)
{
    const QString text = txtEingabeGr.isEmpty() ? QStringLiteral("15") : txtEingabeGr;
    const double p = RundenGerade(Val(text));
    if (p < 10 || p > 50)
        return 20;
    return int(p);
}

LayoutMasse masse(const LayoutMasse &bisher, int breite, int hoehe, int scaleHoehe, const QString &txtEingabeGr)
{
    LayoutMasse m = bisher;
    if (breite > 8000) {
        m.listeBreite = breite - 3 * kListeLinks;
        m.rahmenBreite = breite - 3 * kRahmenLinks;
        m.meldungBreite = m.rahmenBreite - 2 * kMeldungLinks;
    }
    if (hoehe > 5500) {
        const int p = eingabeProzent(txtEingabeGr);
        const double h = double(p) * scaleHoehe / 100 + kMeldungOben + 120;
        m.rahmenHoehe = int(std::lround(std::min<double>(h, kRahmenMax)));
        m.rahmenOben = scaleHoehe - m.rahmenHoehe - 350;
        m.listeHoehe = m.rahmenOben - kListeOben - 10;
        m.meldungHoehe = m.rahmenHoehe - kMeldungOben - 120;
    }
    return m;
}

QRect aufBildschirm(const QRect &fenster, const QSize &bildschirm)
{
    QRect r = fenster;
    if (r.left() < 0)
        r.moveLeft(0);
    if (r.height() > bildschirm.height())
        r.setHeight(bildschirm.height());
    if (r.top() < 0)
        r.moveTop(0);
    if (r.width() > bildschirm.width())
        r.setWidth(bildschirm.width());
    return r;
}

} // namespace Fensterlayout
