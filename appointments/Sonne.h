// Sonne – sunrise, sunset and culmination by a short day-angle formula (fixed
// obliquity 23.5°, an equation of time of two terms, 0.08 hours for the
// horizon), the output window's sun text, the lines of the sun table and the
// calendar sheet's sun line. One formula for all of them.
//
// Places are north latitude and east longitude in the packed notation of the
// settings (degrees, then two digits of minutes and two of seconds: 53.48 is
// 53° 48′). Times are local hours of the zone: standard time, or summer time
// on its days.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Sonne {

// Degrees of a packed value: Int(v) + (100v − Int(100v)) / 36
// + (Int(100v) / 100 − Int(Int(100v) / 100)) / 0.6 (53.48 → 53.8,
// 53.4812 → 53.80333, 10.25 → 10.41667).
double GradAusGepackt(double wert);

// Zone meridian and zone name of a date: 15° and "" when summer time is
// switched off; otherwise 15° and "MEZ", or 30° and "MESZ" on a summer-time
// day (IsSommerzeit).
struct Zone
{
    double meridian = 15;
    QString name;
};
Zone ZoneDesTages(const QDate &datum, bool sommerzeit);

// Whether the sun rises and sets that day.
enum class Lage {
    Normal,     // rise and set exist
    Polartag,   // |tan φ · tan δ| ≥ 1 with the sun up all day
    Polarnacht, // … with the sun down all day
};

// The formula with its intermediate values, in double precision unless said.
struct Rechnung
{
    double phi = 0;    // latitude in degrees
    double lambda = 0; // longitude in degrees
    double l = 0;      // zone meridian − longitude
    double n = 0;      // angle of the date
    double delta = 0;  // 23.5 · cos N: the declination with its sign reversed
    double e = 0;      // correction in hours
    double x = 0;      // tan φ · tan δ
    double h = 0;      // hour angle of rise and set in degrees (0 or 180 for Lage)
    Lage lage = Lage::Normal;
    float aufgang = 0;     // local hours, after the zone correction
    float untergang = 0;
    float kulmination = 0; // middle of aufgang and untergang
};

// The sun of a day (the year plays no part). phi and lambda in degrees,
// meridian the zone's in degrees, ut the hours by which the wanted zone lies
// ahead of the standard one (the value of UT − 1): every time moves by +ut.
// Without sunrise or sunset the hour angle is taken as 180° (all day) or 0°
// (all night), so aufgang and untergang are meaningless and kulmination is
// still the sun's highest point; never divides by zero.
Rechnung SonnenZeiten(const QDate &datum, double phi, double lambda, double meridian, double ut);

// Settings of the sun times, read anew by SonnenEinstellungenLesen.
struct Einstellungen
{
    bool an = true;          // Sonnenzeit not 0
    bool sommerzeit = true;  // MESZ not 0
    double ut = 1;           // UT of section Allgemein
    double nordBreite = 53.48; // packed
    double ostLaenge = 10.25;  // packed
    QString zeitFormat;      // HoursText format name
};
// The settings with the time format of formatSchluessel (written back with
// its default formatVorgabe when empty). The time format is not read when the
// sun times are switched off.
Einstellungen SonnenEinstellungenLesen(const QString &formatSchluessel, const QString &formatVorgabe);

// The time of a sun event in the format, "  --:--  " on days without it.
QString SonnenZeitText(const Rechnung &r, float stunden, const QString &format);

// The output window's sun display of a day.
struct Anzeige
{
    Rechnung rechnung;
    Zone zone;
    // Three lines: rise " Sonnenaufgang" CR LF, set " Sonnenuntergang" CR LF,
    // culmination " Kulmination", then " (MEZ)" or " (MESZ)" when named.
    QString text;
    // Tool tip of the dial: "Tages- und Nachtstunden für den dd.mm.yyyy".
    QString tipp;
};

// Called with each progress text ("Terminausgabe ... Sonne / Init" …); the
// texts go to the debug log as well.
using Fortschritt = std::function<void(const QString &text)>;

// The sun display of a day with the given settings (an is not looked at) in
// their time format; writes its debug lines, and its progress texts up to
// "Terminausgabe ... Sonne / Grafik", which announces the dial.
Anzeige SonneAnzeigeBerechnen(const QDate &datum, const Einstellungen &e, const Fortschritt &fortschritt = {});

// The same with the settings of the settings file and the format of
// SunTimeForm (default "HH:M0"); nothing (and no progress) when the sun times
// are switched off.
std::optional<Anzeige> SonneAnzeigen(const QDate &datum, const Fortschritt &fortschritt = {});

// One line of the sun table: "dd.mm.yyyy", a tab, the sun text with its line
// breaks, the words "Sonnenaufgang", "Sonnenuntergang", "Kulmination" and
// double blanks each replaced by one blank.
QString SonnenTabellenZeile(const QDate &datum, const QString &sonnenText);

// The lines of the sun table of a whole year with the given settings.
QStringList SonnenTabelle(int jahr, const Einstellungen &e);

// The calendar sheet's line of a day: "Sonne: " rise "-" set in the format of
// SunTimeForm2 (default "HH:MM"), then " (MESZ)" or " (MEZ)" when named;
// "Sonne: --:-- - --:--" and the zone on days without sunrise or sunset; ""
// when the sun times are switched off (then nothing else is read or logged).
QString SunTimesText(const QDate &datum);

} // namespace Sonne
