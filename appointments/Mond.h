// Mond – the moon: position, rise and set over one local day, age and phase
// since a fixed new moon, and the texts of the output window's moon display.
//
// Position: Paul Schlyter's low-precision method ("How to compute planetary
// positions": orbital elements with linear rates, two Newton steps for
// Kepler's equation, twelve longitude and five latitude perturbations, fixed
// obliquity), geocentric. Rise and set: the search of Montenbruck and Pfleger
// ("Astronomy on the Personal Computer"): altitudes every hour, parabolas
// through three of them, 2-hour steps. Angles in degrees, longitudes east and
// latitudes north positive.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

namespace Mond {

// Right ascension in hours [0, 24) and declination in degrees.
struct Position
{
    double ra = 0;
    double dec = 0;
};

// The moon's geocentric position at t Julian centuries from 1.1.2000, 12h UT.
Position MondPosition(double t);

// Sine of the moon's geocentric altitude at mjd0 (0h local time of the day,
// as a modified Julian date in UT) plus stunde local hours, at east longitude
// laenge, for a latitude given by its cosine and sine.
double SinHoehe(double mjd0, double stunde, double laenge, double cphi, double sphi);

// Sines of the altitudes the search looks for, by |art|: slot 1 is +0.15°
// (the moon), 2 to 4 are −6°, −12°, −18°, slots 0 and 5 are 0.
std::array<double, 6> SinH0Tabelle();

// Rise (art > 0) or set (art < 0) over the local day of the date, zone hours
// ahead of UT: "hhmm" (StundenHHMM) when found, "----" when only the other
// event happens, "****" when neither happens and the moon was up at 0h, "...."
// when neither happens and it was down; art 0 gives "" when one was found.
// |art| of 6 or more throws Fehler 9. The date parts are the caller's copies
// (ModJulDatum changes month and year in January and February).
QString AufUntergangSuchen(qint16 &jahr, qint16 &monat, qint16 &tag, double zone, double laenge, double breite,
                           qint16 art);

// Moon rise and set of the date's local day as a fraction of the day (hours
// / 24; minutes of 60 count as the next full hour), −1 when there is none.
double MondAufgang(const QDate &datum, double zone, double laenge, double breite);
double MondUntergang(const QDate &datum, double zone, double laenge, double breite);

// The date and time of the reference new moon: 20.02.2004 10:18.
QDateTime ReferenzNeumond();
// Length of the mean synodic month in days.
constexpr double SynodischerMonat = 29.530587962963;

// Age and phase of the moon at a moment.
struct Phase
{
    double alter = 0;    // days since the last new moon, [0, 29.53)
    double anteil = 0;   // fraction of the cycle, [0, 1)
    int prozent = 0;     // anteil × 100 rounded half to even, 0 … 100
};

// From the whole minutes between the moment and the reference new moon (both
// cut to the minute), counted without sign: a moment before the reference
// counts like one as far after it.
Phase MondPhase(const QDateTime &zeitpunkt);

// "Mondalter: 15,53 Tage~Vollmond, abnehmend~": the age with two decimals,
// the name of the phase when the percentage lies in one of its windows
// ("Neumond, ", "Vollmond, ", "Halbmond, "), then "zu" or "ab" (above 50) and
// "nehmend~". A "~" stands for a line break.
QString MondAlterText(const Phase &phase);

// The two lines of the moon times, each ending in CR LF: the rise time in the
// named HoursText format or "  --:--  ", " Mondaufgang", then the set time
// and " Monduntergang". Hours below 0 mean no such event.
QString MondZeitText(float aufgangStunden, float untergangStunden, const QString &format);

// The moon display's settings (read anew on each call of MondEinstellungenLesen).
struct Einstellungen
{
    bool an = true;          // Mondphase other than "0"
    double zone = 1;         // UT of section Allgemein
    double breite = 53.48;   // NordBreite as decimal degrees
    double laenge = 10.25;   // OstLänge as decimal degrees
    bool sommerzeit = true;  // MESZ not 0: summer-time days get one hour more
    QString zeitFormat;      // MoonTimeForm, "HH:M0" written back when empty
};
Einstellungen MondEinstellungenLesen();

// The zone of the date's local day: the standard-time offset, plus one hour
// on a summer-time day when summer time is switched on.
double MondZone(const QDate &datum, const Einstellungen &e);

// What the moon display shows for a moment.
struct Anzeige
{
    Phase phase;
    QString infoText;   // age and phase text, CR LF, the notes of Astro_Mond-Infos.dci
    float aufgang = -1; // hours, negative when there is none
    float untergang = -1;
    QString zeitText;   // MondZeitText
};

// The whole moon display of a moment with the given settings (an is not
// looked at); writes the display's debug lines. The calendar notes come from
// Astro_Mond-Infos.dci in the data folder. Failures of the moon routines
// throw a Fehler to the caller.
Anzeige MondAnzeigeBerechnen(const QDateTime &zeitpunkt, const Einstellungen &e);

// Title of the moon info box: "Mondinfos zum " and the date "dd.mm.yyyy".
QString MondInfoTitel(const QDate &datum);

} // namespace Mond
