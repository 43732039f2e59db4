// SonneMondBild – the moon picture and the sun dial.
#include "SonneMondBild.h"

#include "Farben.h"
#include "Farbwert.h"
#include "Ini.h"
#include "Protokoll.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace SonneMond {

namespace {

// 96 dots an inch, so that point sizes come out as on a common screen.
constexpr int PunkteJeMeter = 3780;

QImage leeresBild(int breite, int hoehe, const QColor &hintergrund)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.setDotsPerMeterX(PunkteJeMeter);
    bild.setDotsPerMeterY(PunkteJeMeter);
    bild.fill(hintergrund);
    return bild;
}

void melden(const Sonne::Fortschritt &fortschritt, const QString &text)
{
    if (fortschritt)
        fortschritt(text);
    DebugLog(text);
}

// The dial's geometry: the centre and the point of a time of day at a radius,
// noon at the bottom, 6 on the right, midnight at the top.
struct Zifferblatt
{
    double cx = 0;
    double cy = 0;

    QPointF punkt(double stunde, double radius) const
    {
        const double grad15 = 360 * 3.141592654 / 180 / 24;
        const double theta = (12 - stunde) * grad15;
        return {cx + radius * std::sin(theta), cy + radius * std::cos(theta)};
    }
};

// Rays from the centre for h = von, von + schritt, … while h ≤ bis, each in the
// colour farbe(h) gives.
template<typename Farbe>
void strahlen(QPainter &p, const Zifferblatt &z, double radius, double von, double bis, double schritt, Farbe farbe)
{
    const QPointF mitte(z.cx, z.cy);
    for (long i = 0;; ++i) {
        const double h = von + static_cast<double>(i) * schritt;
        if (h > bis)
            break;
        p.setPen(farbe(h));
        p.drawLine(mitte, z.punkt(h, radius));
    }
}

int gruenAnteil(double wert)
{
    return std::clamp(static_cast<int>(RundenGerade(wert)), 0, 255);
}

} // namespace

QColor StandardHintergrund()
{
    return QColor(240, 240, 240);
}

QImage VollmondBild(int seite, const QColor &hintergrund)
{
    QImage bild = leeresBild(seite, seite, hintergrund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Centre and radius fit the dark lines of MondBild: x of the centre is the
    // side ÷ 1.9.
    const QPointF mitte(seite / 1.9, seite / 2.0);
    const double r = seite * 0.455;
    QRadialGradient licht(mitte - QPointF(r * 0.25, r * 0.3), r * 1.3);
    licht.setColorAt(0, QColor(250, 248, 236));
    licht.setColorAt(0.7, QColor(222, 220, 206));
    licht.setColorAt(1, QColor(178, 176, 166));
    p.setPen(QPen(QColor(150, 148, 140), seite / 96.0));
    p.setBrush(licht);
    p.drawEllipse(mitte, r, r);

    QPainterPath scheibe;
    scheibe.addEllipse(mitte, r, r);
    p.setClipPath(scheibe);
    p.setPen(Qt::NoPen);
    // Seas: centre (x, y) and radii in disk radii, and their grey; each fades
    // out to its rim.
    struct Meer { double x, y, rx, ry; int grau; };
    const Meer meere[] = {
        {-0.30, -0.36, 0.27, 0.21, 168}, // Imbrium
        {0.10, -0.34, 0.17, 0.15, 172},  // Serenitatis
        {0.22, -0.04, 0.21, 0.16, 170},  // Tranquillitatis
        {0.55, -0.20, 0.11, 0.10, 166},  // Crisium
        {0.44, 0.24, 0.13, 0.13, 178},   // Fecunditatis
        {-0.58, -0.02, 0.24, 0.40, 176}, // Procellarum
        {-0.22, 0.38, 0.16, 0.12, 182},  // Nubium
        {0.22, 0.32, 0.10, 0.09, 182},   // Nectaris
    };
    for (const Meer &m : meere) {
        const QPointF ort = mitte + QPointF(m.x * r, m.y * r);
        QRadialGradient grau(QPointF(0, 0), 1);
        grau.setColorAt(0, QColor(m.grau, m.grau - 2, m.grau - 10, 230));
        grau.setColorAt(0.75, QColor(m.grau, m.grau - 2, m.grau - 10, 190));
        grau.setColorAt(1, QColor(m.grau, m.grau - 2, m.grau - 10, 0));
        p.save();
        p.translate(ort);
        p.scale(m.rx * r, m.ry * r);
        p.setBrush(grau);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }
    // Tycho and Copernicus with their bright rims.
    p.setBrush(QColor(252, 252, 246));
    p.drawEllipse(mitte + QPointF(-0.14 * r, 0.70 * r), 0.05 * r, 0.05 * r);
    p.drawEllipse(mitte + QPointF(-0.36 * r, -0.10 * r), 0.035 * r, 0.035 * r);
    return bild;
}

QImage MondBild(int prozent, const QColor &hintergrund, int seite)
{
    QImage bild = VollmondBild(seite, hintergrund);
    QPainter p(&bild);
    p.setPen(QPen(hintergrund, 1));
    const double r = seite / 1.9;
    const double cy = seite / 2.0;
    double k1 = 0;
    double k2 = 0;
    if (prozent <= 50) {
        k1 = -1;
        k2 = 1 - 0.04 * prozent;
    } else {
        k1 = 3 - 0.04 * prozent;
        k2 = 1;
    }
    for (int i = 0;; ++i) {
        const double t = i * 0.02;
        if (t > 3.14159)
            break;
        const double y = cy + r * std::cos(t);
        p.drawLine(QPointF(r + r * k1 * std::sin(t), y), QPointF(r + r * k2 * std::sin(t), y));
    }
    return bild;
}

int SonnenBildSeite(double sonneSize)
{
    const double prozent = std::clamp(sonneSize, 50.0, 300.0);
    return static_cast<int>(std::lround(1575.0 * prozent / 100.0 / 15.0));
}

bool SonnenBildAus(double sonneSize)
{
    return sonneSize < 50;
}

SonnenBild SonnenBildNeu(double sonneSize, const QColor &hintergrund)
{
    SonnenBild b;
    const int seite = SonnenBildSeite(sonneSize);
    b.hintergrund = hintergrund;
    b.bild = leeresBild(seite, seite, hintergrund);
    b.aus = SonnenBildAus(sonneSize);
    return b;
}

QFont SonnenBildSchrift()
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8.25);
    return f;
}

SonnenGrafikWerte SonnenGrafikWerteLesen()
{
    SonnenGrafikWerte w;
    w.sonneSize = Val(IniReadDefault(QString(), QString(), QStringLiteral("SonneSize"), QStringLiteral("100")));
    w.sunNowCol = IniReadDefault(QString(), QString(), QStringLiteral("SunNowCol"), QString());
    w.jetzt = Uhr::time();
    return w;
}

void SonneGrafik(float &aufgang, float &untergang, Sonne::Lage lage, SonnenBild &bild,
                 const SonnenGrafikWerte &werte, const Sonne::Fortschritt &fortschritt)
{
    // A set after local midnight (far north in summer) belongs to the next turn.
    const bool setzenNachMitternacht = untergang >= 24 && aufgang < 24;
    if (aufgang >= 24)
        aufgang -= 24;
    if (untergang >= 24)
        untergang -= 24;
    bild.sichtbar = !bild.aus;

    if (bild.bild.isNull())
        bild.bild = leeresBild(SonnenBildSeite(werte.sonneSize), SonnenBildSeite(werte.sonneSize), bild.hintergrund);
    bild.bild.setDotsPerMeterX(PunkteJeMeter);
    bild.bild.setDotsPerMeterY(PunkteJeMeter);
    bild.bild.fill(bild.hintergrund);
    const double breite = bild.bild.width();
    const double hoehe = bild.bild.height();
    const Zifferblatt z{breite / 2, hoehe / 2};

    QPainter p(&bild.bild);
    p.setFont(SonnenBildSchrift());
    const QFontMetricsF fm(p.font(), &bild.bild);
    const double r1 = z.cx - fm.horizontalAdvance(QStringLiteral("88"));
    const double r2 = z.cx - fm.horizontalAdvance(QStringLiteral("88 "));
    const double r3 = z.cx - fm.horizontalAdvance(QStringLiteral("888"));

    const double schritt = werte.sonneSize > 100 ? 0.0001 : 0.003;

    p.setPen(QColor(0, 0, 0));
    for (int h = 0; h < 24; ++h) {
        if (h % 6 != 0)
            p.drawLine(QPointF(z.cx, z.cy), z.punkt(h, r1));
    }

    // Text at its top left corner.
    const auto schreiben = [&](double x, double y, const QString &text) {
        p.drawText(QPointF(x, y + fm.ascent()), text);
    };
    p.setPen(bild.textFarbe);
    const double w88 = fm.horizontalAdvance(QStringLiteral("88"));
    const double h88 = fm.height();
    schreiben((breite - w88) / 2, 0, QStringLiteral("24"));
    schreiben((breite - w88) / 2, hoehe - h88, QStringLiteral("12"));
    schreiben(0, (hoehe - h88) / 2, QStringLiteral("18"));
    schreiben(breite - fm.horizontalAdvance(QStringLiteral("8 ")), (hoehe - h88) / 2, QStringLiteral("6"));

    const QColor tag(0, 255, 255);
    const QColor nacht(0, 0, 128);
    melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik / Tag ") + ZahlAlsText(schritt));
    if (lage == Sonne::Lage::Normal) {
        const double auf = aufgang;
        // The set after midnight lies on the next turn: day from rise to set + 24 h.
        const double unter = setzenNachMitternacht || untergang < aufgang ? untergang + 24.0 : untergang;
        strahlen(p, z, r2, auf, unter, schritt, [&](double) { return tag; });
        melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik / Dämmerung"));
        strahlen(p, z, r2, auf - 1, auf, schritt,
                 [&](double h) { return QColor(0, gruenAnteil(255 * (h - auf + 1)), 255); });
        strahlen(p, z, r2, unter, unter + 1, schritt,
                 [&](double h) { return QColor(0, gruenAnteil(255 - 255 * (h - unter)), 255); });
        melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik / Nacht"));
        strahlen(p, z, r2, unter + 1, auf + 24 - 1, schritt, [&](double) { return nacht; });
    } else {
        // No sunrise or no sunset: the whole turn is day or night.
        const QColor farbe = lage == Sonne::Lage::Polartag ? tag : nacht;
        strahlen(p, z, r2, 0, 24, schritt, [&](double) { return farbe; });
        melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik / Dämmerung"));
        melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik / Nacht"));
    }

    if (!werte.sunNowCol.isEmpty()) {
        const double h = werte.jetzt.hour() + werte.jetzt.minute() / 60.0;
        p.setPen(FarbeAusWert(ColourFromName(werte.sunNowCol)));
        p.drawLine(QPointF(z.cx, z.cy), z.punkt(h, r3));
    }

    if (hoehe * 15 >= 1500) {
        const QString nachtWort = QStringLiteral("Nacht");
        const QString tagWort = QStringLiteral("Tag");
        p.setPen(QColor(255, 255, 0));
        schreiben((breite - fm.horizontalAdvance(nachtWort)) / 2, hoehe / 2 - 2 * fm.height(), nachtWort);
        bild.textFarbe = QColor(0, 0, 32);
        p.setPen(bild.textFarbe);
        schreiben((breite - fm.horizontalAdvance(tagWort)) / 2, hoehe / 2 + fm.height(), tagWort);
    }
}

} // namespace SonneMond
