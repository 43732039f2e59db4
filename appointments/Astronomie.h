// Astronomie – time scales and interpolation for the moon routines: angle
// reduction, the modified Julian date, the local mean sidereal time, the
// four-digit hours text and the quadratic interpolation of the rise and set
// search.
//
// Sources: MJD, LMST and QUAD of Montenbruck and Pfleger, "Astronomy on the
// Personal Computer"; the sidereal-time polynomial of the IAU 1982 expression
// as Meeus gives it ("Astronomical Algorithms", formula 12.4). Angles are in
// degrees; no routine keeps state.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Astronomie {

// Int: the largest whole number not above x (towards minus infinity).
double Int(double x);
// Fix: x without its fractional part (towards zero).
double Fix(double x);

// x − Int(x / 360) · 360: an angle in [0, 360) (−30 → 330, 720 → 0).
double WinkelRev(double x);

// The same by the fraction of q = x / 360 cut towards zero, plus 360 when
// negative. Used by Sternzeit.
double WinkelFrac(double x);

// Modified Julian date of 0h of a Gregorian day (1.1.2000 → 51544,
// 17.11.1858 → 0). In January and February the caller's month gets +12 and its
// year −1, as the routine works on them in place; an overflow of those 16-bit
// changes throws Fehler 6.
double ModJulDatum(qint16 &jahr, qint16 &monat, qint16 &tag);

// Local mean sidereal time in hours for a modified Julian date (UT) and an
// east longitude in degrees; not reduced after the longitude is added, so it
// lies in [lon/15, 24 + lon/15).
double Sternzeit(double mjd, double laenge);

// Hours as four digits hhmm, the minutes rounded to the nearest whole minute
// (9.5 → "0930"). Minutes can reach 60 ("0960" for 9.995); the readers turn
// that into the next full hour.
QString StundenHHMM(double stunden);

// Result of QuadInterpol.
struct Parabel
{
    int nz = 0;      // roots in [−1, 1]: 0, 1 or 2
    double z1 = 0;   // first root (set to z2 when z1 < −1); kept when none
    double z2 = 0;   // second root; kept when none
    double xe = 0;   // x of the extremum
    double ye = 0;   // value at the extremum
};

// The parabola through (−1, yMinus), (0, y0), (+1, yPlus): its extremum and
// its roots. z1 and z2 of p are overwritten only when the discriminant is
// above 0 (a double root counts as none). Three values on one straight line
// have no parabola: nz = 0, xe = 0, ye = y0, the roots kept, never a division
// by zero.
void QuadInterpol(double yMinus, double y0, double yPlus, Parabel &p);

} // namespace Astronomie
