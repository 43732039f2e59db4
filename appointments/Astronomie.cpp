// Astronomie – time scales and interpolation for the moon routines.
#include "Astronomie.h"

#include "Fehler.h"
#include "Zahlformat.h"

#include <cmath>
#include <limits>

namespace Astronomie {

namespace {

qint16 summe16(int wert)
{
    if (wert < std::numeric_limits<qint16>::min() || wert > std::numeric_limits<qint16>::max())
        FehlerAusloesen(FehlerNr::Ueberlauf, QStringLiteral("Überlauf"), QStringLiteral("ModJulDatum"));
    return static_cast<qint16>(wert);
}

} // namespace

double Int(double x)
{
    return std::floor(x);
}

double Fix(double x)
{
    return std::trunc(x);
}

double WinkelRev(double x)
{
    return x - Int(x / 360.0) * 360.0;
}

double WinkelFrac(double x)
{
    const double q = x / 360.0;
    const double r = (q - Fix(q)) * 360.0;
    return r < 0 ? r + 360.0 : r;
}

double ModJulDatum(qint16 &jahr, qint16 &monat, qint16 &tag)
{
    if (monat <= 2) {
        monat = summe16(monat + 12);
        jahr = summe16(jahr - 1);
    }
    const double j = jahr;
    return 365.0 * j - 679004.0 + Fix(j / 400.0) - Fix(j / 100.0) + Fix(j / 4.0)
         + Fix(30.6001 * (monat + 1)) + tag;
}

double Sternzeit(double mjd, double laenge)
{
    const double d = mjd - 51544.5;
    const double t = d / 36525.0;
    const double theta = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 3.871e7;
    return WinkelFrac(theta) / 15.0 + laenge / 15.0;
}

QString StundenHHMM(double stunden)
{
    const double h = Fix(stunden);
    const double m = Fix((stunden - h) * 60.0 + 0.5);
    return Zahlformat(h, QStringLiteral("00")) + Zahlformat(m, QStringLiteral("00"));
}

void QuadInterpol(double yMinus, double y0, double yPlus, Parabel &p)
{
    p.nz = 0;
    const double a = 0.5 * (yPlus + yMinus) - y0;
    const double b = 0.5 * (yPlus - yMinus);
    const double c = y0;
    if (a == 0) {
        // A straight line: no parabola and no crossing.
        p.xe = 0;
        p.ye = c;
        return;
    }
    p.xe = -b / (2.0 * a);
    p.ye = (a * p.xe + b) * p.xe + c;
    const double dis = b * b - 4.0 * a * c;
    if (dis > 0) {
        const double dx = 0.5 * std::sqrt(dis) / std::fabs(a);
        p.z1 = p.xe - dx;
        p.z2 = p.xe + dx;
        if (std::fabs(p.z1) <= 1)
            ++p.nz;
        if (std::fabs(p.z2) <= 1)
            ++p.nz;
        if (p.z1 < -1)
            p.z1 = p.z2;
    }
}

} // namespace Astronomie
