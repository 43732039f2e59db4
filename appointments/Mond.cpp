// Mond – the moon: position, rise and set, age and phase, display texts.
#include "Mond.h"

#include "Astronomie.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "Protokoll.h"
#include "Standort.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <cmath>

namespace Mond {

using Astronomie::WinkelRev;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double GradZuRad = 0.0174532925;

double rad(double grad)
{
    return grad * Pi / 180.0;
}

double grad(double bogen)
{
    return bogen * 180.0 / Pi;
}

double sinG(double g)
{
    return std::sin(rad(g));
}

double cosG(double g)
{
    return std::cos(rad(g));
}

const QString KeinAufUnter = QStringLiteral("----");
const QString ImmerOben = QStringLiteral("****");
const QString ImmerUnten = QStringLiteral("....");
const QString KeineZeit = QStringLiteral("  --:--  ");

// The event of kind art (1 rise, −1 set) as a fraction of the day, or −1.
double ereignis(const QDate &datum, double zone, double laenge, double breite, qint16 art)
{
    qint16 jahr = static_cast<qint16>(datum.year());
    qint16 monat = static_cast<qint16>(datum.month());
    qint16 tag = static_cast<qint16>(datum.day());
    const QString s = AufUntergangSuchen(jahr, monat, tag, zone, laenge, breite, art);
    if (s == KeinAufUnter || s == ImmerUnten || s == ImmerOben)
        return -1;
    const double v = Val(s);
    const double h = Astronomie::Fix(v / 100.0);
    return (h + (v - 100.0 * h) / 60.0) / 24.0;
}

} // namespace

Position MondPosition(double t)
{
    // Days since 0h UT on 31 December 1999.
    const double d = (36525.0 * t + 2451545.0) - 2451543.5;

    const double n = WinkelRev(125.1228 - 0.0529538083 * d);
    const double i = 5.1454;
    const double w = WinkelRev(318.0634 + 0.1643573223 * d);
    const double a = 60.2666;
    const double e = 0.0549;
    const double m = WinkelRev(115.3654 + 13.0649929509 * d);

    double ea = m + (180.0 / Pi) * e * sinG(m) * (1.0 + e * cosG(m));
    for (int k = 0; k < 2; ++k)
        ea = ea - (ea - (180.0 / Pi) * e * sinG(ea) - m) / (1.0 - e * cosG(ea));

    const double xv = a * (cosG(ea) - e);
    const double yv = a * std::sqrt(1.0 - e * e) * sinG(ea);
    const double v = WinkelRev(grad(std::atan2(yv, xv)));
    const double r = std::sqrt(xv * xv + yv * yv);

    const double u = v + w;
    const double xh = r * (cosG(n) * cosG(u) - sinG(n) * sinG(u) * cosG(i));
    const double yh = r * (sinG(n) * cosG(u) + cosG(n) * sinG(u) * cosG(i));
    const double zh = r * sinG(u) * sinG(i);

    const double lonecl = WinkelRev(grad(std::atan2(yh, xh)));
    const double latecl = grad(std::atan2(zh, std::sqrt(xh * xh + yh * yh)));

    const double ws = WinkelRev(282.9404 + 0.0000470935 * d);
    const double ms = WinkelRev(356.047 + 0.9856002585 * d);
    const double ls = ws + ms;
    const double lm = n + w + m;
    const double dd = lm - ls;
    const double f = lm - n;

    const double lon = lonecl - 1.274 * sinG(m - 2 * dd) + 0.658 * sinG(2 * dd) - 0.186 * sinG(ms)
                     - 0.059 * sinG(2 * m - 2 * dd) - 0.057 * sinG(m - 2 * dd + ms) + 0.053 * sinG(m + 2 * dd)
                     + 0.046 * sinG(2 * dd - ms) + 0.041 * sinG(m - ms) - 0.035 * sinG(dd) - 0.031 * sinG(m + ms)
                     - 0.015 * sinG(2 * f - 2 * dd) + 0.011 * sinG(m - 4 * dd);
    const double lat = latecl - 0.173 * sinG(f - 2 * dd) - 0.055 * sinG(m - f - 2 * dd)
                     - 0.046 * sinG(m + f - 2 * dd) + 0.033 * sinG(f + 2 * dd) + 0.017 * sinG(2 * m + f);

    const double xg = r * cosG(lon) * cosG(lat);
    const double yg = r * sinG(lon) * cosG(lat);
    const double zg = r * sinG(lat);

    const double xe = xg;
    const double ye = yg * 0.917482061 - zg * 0.397777159;
    const double ze = yg * 0.397777159 + zg * 0.917482061;

    Position p;
    p.dec = grad(std::atan2(ze, std::sqrt(xe * xe + ye * ye)));
    p.ra = WinkelRev(grad(std::atan2(ye, xe))) / 15.0;
    return p;
}

double SinHoehe(double mjd0, double stunde, double laenge, double cphi, double sphi)
{
    const double mjd = mjd0 + stunde / 24.0;
    const double t = (mjd - 51544.5) / 36525.0;
    const Position p = MondPosition(t);
    const double tau = 15.0 * (Astronomie::Sternzeit(mjd, laenge) - p.ra);
    return sphi * std::sin(p.dec * GradZuRad) + cphi * std::cos(p.dec * GradZuRad) * std::cos(tau * GradZuRad);
}

std::array<double, 6> SinH0Tabelle()
{
    return {0.0, std::sin(0.002617993875), std::sin(-0.104719755), std::sin(-0.20943951), std::sin(-0.314159265), 0.0};
}

QString AufUntergangSuchen(qint16 &jahr, qint16 &monat, qint16 &tag, double zone, double laenge, double breite,
                           qint16 art)
{
    const std::array<double, 6> tabelle = SinH0Tabelle();
    const double sphi = std::sin(breite * GradZuRad);
    const double cphi = std::cos(breite * GradZuRad);
    const double mjd0 = Astronomie::ModJulDatum(jahr, monat, tag) - zone / 24.0;
    const int slot = std::abs(static_cast<int>(art));
    if (slot >= static_cast<int>(tabelle.size()))
        FehlerAusloesen(FehlerNr::IndexAusserhalb, FehlerText(FehlerNr::IndexAusserhalb),
                        QStringLiteral("AufUntergangSuchen"));
    const double h0 = tabelle[static_cast<size_t>(slot)];

    double stunde = 1;
    double yMinus = SinHoehe(mjd0, 0, laenge, cphi, sphi) - h0;
    const bool oben = yMinus > 0;
    bool aufGefunden = false;
    bool unterGefunden = false;
    double auf = 0;
    double unter = 0;
    Astronomie::Parabel p;
    while (stunde < 25 && !(aufGefunden && unterGefunden)) {
        const double y0 = SinHoehe(mjd0, stunde, laenge, cphi, sphi) - h0;
        const double yPlus = SinHoehe(mjd0, stunde + 1, laenge, cphi, sphi) - h0;
        Astronomie::QuadInterpol(yMinus, y0, yPlus, p);
        if (p.nz == 1) {
            if (yMinus < 0) {
                auf = stunde + p.z1;
                aufGefunden = true;
            } else {
                unter = stunde + p.z1;
                unterGefunden = true;
            }
        } else if (p.nz == 2) {
            if (p.ye < 0) {
                auf = stunde + p.z2;
                unter = stunde + p.z1;
            } else {
                auf = stunde + p.z1;
                unter = stunde + p.z2;
            }
            aufGefunden = true;
            unterGefunden = true;
        }
        yMinus = yPlus;
        stunde += 2;
    }

    if (!aufGefunden && !unterGefunden)
        return oben ? ImmerOben : ImmerUnten;
    if (art > 0)
        return aufGefunden ? Astronomie::StundenHHMM(auf) : KeinAufUnter;
    if (art < 0)
        return unterGefunden ? Astronomie::StundenHHMM(unter) : KeinAufUnter;
    return QString();
}

double MondAufgang(const QDate &datum, double zone, double laenge, double breite)
{
    return ereignis(datum, zone, laenge, breite, 1);
}

double MondUntergang(const QDate &datum, double zone, double laenge, double breite)
{
    return ereignis(datum, zone, laenge, breite, -1);
}

QDateTime ReferenzNeumond()
{
    return QDateTime(QDate(2004, 2, 20), QTime(10, 18), Qt::UTC);
}

Phase MondPhase(const QDateTime &zeitpunkt)
{
    const auto aufMinute = [](const QDateTime &z) {
        return QDateTime(z.date(), QTime(z.time().hour(), z.time().minute()), Qt::UTC);
    };
    const qint64 minuten = aufMinute(zeitpunkt).secsTo(aufMinute(ReferenzNeumond())) / 60;
    const double tage = static_cast<double>(std::llabs(minuten)) / 1440.0;
    const double n = tage / SynodischerMonat;
    Phase p;
    p.anteil = n - Astronomie::Int(n);
    p.alter = p.anteil * SynodischerMonat;
    p.prozent = static_cast<int>(RundenGerade(p.anteil * 100.0));
    return p;
}

QString MondAlterText(const Phase &phase)
{
    const double w = 100.0 / SynodischerMonat;
    const double p = phase.prozent;
    QString text = QStringLiteral("Mondalter: ") + Zahlformat(phase.alter, QStringLiteral("0.00"))
                 + QStringLiteral(" Tage~");
    if (p < w || p > 100 - w)
        text += QStringLiteral("Neumond, ");
    if (50 - w < p && p < 50 + w)
        text += QStringLiteral("Vollmond, ");
    if (25 - w < p && p < 25 + w)
        text += QStringLiteral("Halbmond, ");
    if (75 - w < p && p < 75 + w)
        text += QStringLiteral("Halbmond, ");
    text += p > 50 ? QStringLiteral("ab") : QStringLiteral("zu");
    text += QStringLiteral("nehmend~");
    return text;
}

QString MondZeitText(float aufgangStunden, float untergangStunden, const QString &format)
{
    const auto zeit = [&](float stunden) {
        return stunden < 0 ? KeineZeit : HoursText(static_cast<double>(stunden * 3600.0f), format);
    };
    return zeit(aufgangStunden) + QStringLiteral(" Mondaufgang\r\n") + zeit(untergangStunden)
         + QStringLiteral(" Monduntergang\r\n");
}

Einstellungen MondEinstellungenLesen()
{
    Einstellungen e;
    e.an = IniRead(QString(), QString(), QStringLiteral("Mondphase"), QStringLiteral("1")) != QStringLiteral("0");
    e.zone = Val(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), Standort::ZoneVorgabe));
    e.breite = Val(IniRead(QString(), QString(), QStringLiteral("NordBreite"), Standort::NordBreiteVorgabe));
    e.laenge = Val(IniRead(QString(), QString(), QStringLiteral("OstLänge"), Standort::OstlaengeVorgabe));
    e.sommerzeit = Val(IniRead(QString(), QString(), QStringLiteral("MESZ"), QStringLiteral("1"))) != 0;
    e.zeitFormat = IniReadDefault(QString(), QString(), QStringLiteral("MoonTimeForm"), QStringLiteral("HH:M0"));
    return e;
}

double MondZone(const QDate &datum, const Einstellungen &e)
{
    return e.zone + (e.sommerzeit && IsSommerzeit(datum) ? 1.0 : 0.0);
}

Anzeige MondAnzeigeBerechnen(const QDateTime &zeitpunkt, const Einstellungen &e)
{
    Anzeige a;
    a.phase = MondPhase(zeitpunkt);
    DebugLog(QStringLiteral("Terminausgabe ... Mond / Phase:") + QString::number(a.phase.prozent));

    const QDate tag = zeitpunkt.date();
    a.infoText = MondAlterText(a.phase) + QStringLiteral("\r\n")
               + DciText(QStringLiteral("Astro_Mond-Infos.dci"), tag.toString(QStringLiteral("dd.MM.yyyy")));

    const double zone = MondZone(tag, e);
    DebugLog(QStringLiteral("Terminausgabe ... Mond Auf-Unter / B:") + Zahlformat(e.breite, QStringLiteral("0.00"))
             + QStringLiteral(" L:") + Zahlformat(e.laenge, QStringLiteral("0.00")) + QStringLiteral(" Zone:")
             + Zahlformat(zone, QStringLiteral("0.00")));

    a.aufgang = static_cast<float>(MondAufgang(tag, zone, e.laenge, e.breite) * 24.0);
    a.untergang = static_cast<float>(MondUntergang(tag, zone, e.laenge, e.breite) * 24.0);
    a.zeitText = MondZeitText(a.aufgang, a.untergang, e.zeitFormat);
    DebugLog(QStringLiteral("Terminausgabe ... Mond Auf-Unter / X:") + a.zeitText);
    return a;
}

QString MondInfoTitel(const QDate &datum)
{
    return QStringLiteral("Mondinfos zum ") + datum.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace Mond
