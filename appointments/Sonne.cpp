// Sonne – sunrise, sunset and culmination by the day-angle formula.
#include "Sonne.h"

#include "Ini.h"
#include "Kalender.h"
#include "Protokoll.h"
#include "Standort.h"
#include "ZahlText.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <cmath>

namespace Sonne {

namespace {

constexpr double Pi = 3.141592654;
constexpr double G = Pi / 180.0;

const QString KeineZeit = QStringLiteral("  --:--  ");

// "dd.mm.yyyy." as the debug lines write a date: each part with a point.
QString datumMitPunkten(const QDate &d)
{
    const QString muster = QStringLiteral("00\\.");
    return Zahlformat(d.day(), muster) + Zahlformat(d.month(), muster) + Zahlformat(d.year(), muster);
}

void melden(const Fortschritt &fortschritt, const QString &text)
{
    if (fortschritt)
        fortschritt(text);
    DebugLog(text);
}

} // namespace

double GradAusGepackt(double v)
{
    const double t = std::floor(100.0 * v);
    return std::floor(v) + (100.0 * v - t) / 36.0 + (t / 100.0 - std::floor(t / 100.0)) / 0.6;
}

Zone ZoneDesTages(const QDate &datum, bool sommerzeit)
{
    if (!sommerzeit)
        return {15, QString()};
    if (IsSommerzeit(datum))
        return {30, QStringLiteral("MESZ")};
    return {15, QStringLiteral("MEZ")};
}

Rechnung SonnenZeiten(const QDate &datum, double phi, double lambda, double meridian, double ut)
{
    Rechnung r;
    r.phi = phi;
    r.lambda = lambda;
    r.l = meridian - lambda;
    r.n = ((datum.month() - 1) * 30.3 + datum.day() - 1) * 0.9863 + 10;
    r.delta = 23.5 * std::cos(r.n * G);
    const double m = r.n + 77;
    r.e = 0.123 * std::cos(m * G) - std::sin(2 * r.n * G) / 6;
    r.x = std::sin(phi * G) / (std::cos(r.delta * G) / (std::sin(r.delta * G) / std::cos(phi * G)));
    if (!(std::fabs(r.x) < 1)) {
        // No rise or no set. The sun stays up when its declination (−δ) lies
        // on the side of the place's latitude; decided by the signs, as the
        // rounded π gives cos 90° a wrong sign.
        r.lage = phi * r.delta < 0 ? Lage::Polartag : Lage::Polarnacht;
        r.h = r.lage == Lage::Polartag ? 180 : 0;
    } else {
        r.h = (Pi / 2 - std::atan(r.x / std::sqrt(1 - r.x * r.x))) / G;
    }
    const double auf = (180 - r.h + r.l) / 15 - r.e - 0.08;
    const double unter = (180 + r.h + r.l) / 15 - r.e + 0.08;
    r.aufgang = static_cast<float>(auf + ut);
    r.untergang = static_cast<float>(unter + ut);
    r.kulmination = r.aufgang + (r.untergang - r.aufgang) / 2.0f;
    return r;
}

Einstellungen SonnenEinstellungenLesen(const QString &formatSchluessel, const QString &formatVorgabe)
{
    Einstellungen e;
    e.an = Val(IniRead(QString(), QString(), QStringLiteral("Sonnenzeit"), QStringLiteral("1"))) != 0;
    if (!e.an)
        return e;
    e.sommerzeit = Val(IniRead(QString(), QString(), QStringLiteral("MESZ"), QStringLiteral("1"))) != 0;
    e.ut = Val(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), Standort::ZoneVorgabe));
    e.nordBreite = Val(IniRead(QString(), QString(), QStringLiteral("NordBreite"), Standort::NordBreiteVorgabe));
    e.ostLaenge = Val(IniRead(QString(), QString(), QStringLiteral("OstLänge"), Standort::OstlaengeVorgabe));
    e.zeitFormat = IniReadDefault(QString(), QString(), formatSchluessel, formatVorgabe);
    return e;
}

QString SonnenZeitText(const Rechnung &r, float stunden, const QString &format)
{
    if (r.lage != Lage::Normal)
        return KeineZeit;
    return HoursText(static_cast<double>(stunden * 3600.0f), format);
}

Anzeige SonneAnzeigeBerechnen(const QDate &datum, const Einstellungen &e, const Fortschritt &fortschritt)
{
    melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Init"));
    DebugLog(QStringLiteral("Terminausgabe ... Sonne / Date:") + datumMitPunkten(datum));
    Anzeige a;
    a.zone = ZoneDesTages(datum, e.sommerzeit);
    const double ut = e.ut - 1;
    const double phi = GradAusGepackt(e.nordBreite);
    const double lambda = GradAusGepackt(e.ostLaenge);
    melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Berechnung"));
    a.rechnung = SonnenZeiten(datum, phi, lambda, a.zone.meridian, ut);

    const Rechnung &r = a.rechnung;
    a.text = SonnenZeitText(r, r.aufgang, e.zeitFormat) + QStringLiteral(" Sonnenaufgang\r\n")
           + SonnenZeitText(r, r.untergang, e.zeitFormat) + QStringLiteral(" Sonnenuntergang\r\n")
           + HoursText(static_cast<double>(r.kulmination * 3600.0f), e.zeitFormat) + QStringLiteral(" Kulmination");
    if (!a.zone.name.isEmpty())
        a.text += QStringLiteral(" (") + a.zone.name + QStringLiteral(")");
    DebugLog(QStringLiteral("Terminausgabe ... Sonne / B:") + Zahlformat(phi, QStringLiteral("0.00"))
             + QStringLiteral(" L:") + Zahlformat(lambda, QStringLiteral("0.00")) + QStringLiteral(" Zone:")
             + Zahlformat(ut, QStringLiteral("0.00")) + QStringLiteral(" X:") + a.text);
    a.tipp = QStringLiteral("Tages- und Nachtstunden für den ") + datum.toString(QStringLiteral("dd.MM.yyyy"));
    melden(fortschritt, QStringLiteral("Terminausgabe ... Sonne / Grafik"));
    return a;
}

std::optional<Anzeige> SonneAnzeigen(const QDate &datum, const Fortschritt &fortschritt)
{
    const Einstellungen e = SonnenEinstellungenLesen(QStringLiteral("SunTimeForm"), QStringLiteral("HH:M0"));
    if (!e.an)
        return std::nullopt;
    return SonneAnzeigeBerechnen(datum, e, fortschritt);
}

QString SonnenTabellenZeile(const QDate &datum, const QString &sonnenText)
{
    QString t = ReplaceNoCase(sonnenText, QStringLiteral("\r\n"), QStringLiteral(" "));
    t = ReplaceNoCase(t, QStringLiteral("Sonnenaufgang"), QStringLiteral(" "));
    t = ReplaceNoCase(t, QStringLiteral("Sonnenuntergang"), QStringLiteral(" "));
    t = ReplaceNoCase(t, QStringLiteral("Kulmination"), QStringLiteral(" "));
    t = ReplaceNoCase(t, QStringLiteral("  "), QStringLiteral(" "));
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\t') + t;
}

QStringList SonnenTabelle(int jahr, const Einstellungen &e)
{
    QStringList zeilen;
    for (QDate d(jahr, 1, 1); d.year() == jahr; d = d.addDays(1))
        zeilen << SonnenTabellenZeile(d, SonneAnzeigeBerechnen(d, e).text);
    return zeilen;
}

QString SunTimesText(const QDate &datum)
{
    if (Val(IniRead(QString(), QString(), QStringLiteral("Sonnenzeit"), QStringLiteral("1"))) == 0)
        return QString();
    DebugLog(QStringLiteral("Terminausgabe ... Sonne / Date:") + datumMitPunkten(datum));
    const Einstellungen e = SonnenEinstellungenLesen(QStringLiteral("SunTimeForm2"), QStringLiteral("HH:MM"));
    const Zone zone = ZoneDesTages(datum, e.sommerzeit);
    const Rechnung r = SonnenZeiten(datum, GradAusGepackt(e.nordBreite), GradAusGepackt(e.ostLaenge), zone.meridian,
                                    e.ut - 1);
    QString text = QStringLiteral("Sonne: ");
    if (r.lage == Lage::Normal)
        text += HoursText(static_cast<double>(r.aufgang * 3600.0f), e.zeitFormat) + QStringLiteral("-")
              + HoursText(static_cast<double>(r.untergang * 3600.0f), e.zeitFormat);
    else
        text += QStringLiteral("--:-- - --:--");
    if (!zone.name.isEmpty())
        text += QStringLiteral(" (") + zone.name + QStringLiteral(")");
    return text;
}

} // namespace Sonne
