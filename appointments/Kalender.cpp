// Kalender – calendar arithmetic.
#include "Kalender.h"
#include "Zahlformat.h"

#include "Fehler.h"

#include "Schritt.h"
#include "Uhr.h"

#include <cmath>
#include <limits>

namespace {

enum class Einheit { Jahre, Monate, Tage, Stunden, Minuten, Sekunden };

QDateTime schlicht(const QDateTime &d)
{
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// The date as the runtime writes a date value: with its time when it has one.
QString wertText(const QDateTime &d)
{
    QString s = Schritt::datumText(d.date());
    if (d.time() != QTime(0, 0))
        s += u' ' + d.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

bool imBereich(const QDateTime &d)
{
    return d.isValid() && d.date().year() >= 100 && d.date().year() <= 9999;
}

// Weekday counted Sunday = 1 … Saturday = 7.
int wochentagAbSonntag(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

QDate letzterSonntagVor(QDate d)
{
    while (d.dayOfWeek() != 7)
        d = d.addDays(-1);
    return d;
}

QDate datumOderFehler(const QString &text, const char *quelle)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(text, &wert))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"), QLatin1String(quelle));
    return wert.date();
}

} // namespace

QVariant DateJump(const QDateTime &datumWert, const QString &step, const DateJumpFehlerMelden &melden)
{
    const QDateTime datum = datumWert.isValid() ? schlicht(datumWert) : schlicht(Uhr::now());
    if (Schritt::textAlsDatum(step))
        return step;
    if (step.size() >= 8)
        return {};

    QString zahl = step;
    zahl.replace(u',', u'.');
    double menge = Val(zahl);
    Einheit einheit = Einheit::Tage;
    switch (step.isEmpty() ? 0 : step.back().toLower().unicode()) {
    case u'y':
    case u'j':
    case u'a': einheit = Einheit::Jahre; break;
    case u'm': einheit = Einheit::Monate; break;
    case u'w': menge *= 7; break;
    case u'h': einheit = Einheit::Stunden; break;
    case u'n': einheit = Einheit::Minuten; break;
    case u's': einheit = Einheit::Sekunden; break;
    default: break;
    }

    const QString schrittText = QStringLiteral("Es ist ein Fehler beim Auswerten von »DateJump,") + wertText(datum)
                                + QStringLiteral(", ") + step + QStringLiteral("« aufgetreten.");
    const auto weiter = [&](int nummer, const QString &beschreibung) {
        const Fehler fehler{nummer, beschreibung, QStringLiteral("DateJump")};
        return melden ? melden(fehler, schrittText) : ErrorHandler(fehler, schrittText) == 5;
    };

    if (menge != std::trunc(menge)) {
        if (einheit == Einheit::Jahre) {
            menge *= 365.2425;
            einheit = Einheit::Tage;
        } else if (einheit == Einheit::Monate) {
            menge *= 30.436875;
            einheit = Einheit::Tage;
        }
        const double gerundet = RundenGerade(menge);
        if (gerundet < -32768 || gerundet > 32767) {
            if (!weiter(FehlerNr::Ueberlauf, QStringLiteral("Überlauf")))
                return {};
        } else {
            menge = gerundet;
        }
    }

    // The calendar step rounds what is left like the runtime's date addition.
    const double ganz = RundenGerade(menge);
    QDateTime ergebnis;
    if (std::fabs(ganz) < 1.0e9) {
        const auto n = static_cast<qint64>(ganz);
        switch (einheit) {
        case Einheit::Jahre:
            if (std::abs(n) < 10000)
                ergebnis = datum.addYears(static_cast<int>(n));
            break;
        case Einheit::Monate:
            if (std::abs(n) < 120000)
                ergebnis = datum.addMonths(static_cast<int>(n));
            break;
        case Einheit::Tage: ergebnis = datum.addDays(n); break;
        case Einheit::Stunden: ergebnis = datum.addSecs(n * 3600); break;
        case Einheit::Minuten: ergebnis = datum.addSecs(n * 60); break;
        case Einheit::Sekunden: ergebnis = datum.addSecs(n); break;
        }
    }
    if (!imBereich(ergebnis)) {
        weiter(FehlerNr::UngueltigerAufruf, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
        return {};
    }
    return ergebnis;
}

QVariant DateJump(const QString &datum, const QString &step, const DateJumpFehlerMelden &melden)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(datum, &wert))
        wert = QDateTime();
    return DateJump(wert, step, melden);
}

int KalenderWoche(const QDate &datum)
{
    if (!datum.isValid())
        return 0;
    const int w = wochentagAbSonntag(datum);
    const QDate donnerstag = datum.addDays((8 - w) % 7 - 3);
    const QDate j(donnerstag.year(), 1, 1);
    const int v = wochentagAbSonntag(j);
    const qint64 teil = j.daysTo(datum) - 3 + (v + 1) % 7;
    return static_cast<int>(teil / 7 + 1);
}

int KalenderWoche(const QDateTime &datum)
{
    // The calendar day alone: a Sunday evening stays in its own week.
    return datum.isValid() ? KalenderWoche(datum.date()) : 0;
}

int KalenderWoche(const QString &datum)
{
    QDateTime wert;
    return Schritt::textAlsDatum(datum, &wert) ? KalenderWoche(wert.date()) : 0;
}

int KalenderWoche(QString *datum)
{
    const qsizetype blank = datum->indexOf(u' ');
    if (blank >= 8 && Schritt::textAlsDatum(datum->left(blank)))
        datum->truncate(blank);
    return KalenderWoche(*datum);
}

bool IsSommerzeit(const QDate &datum)
{
    if (!datum.isValid() || datum.year() < 1980)
        return false;
    const int jahr = datum.year();
    const QDate beginn = letzterSonntagVor(QDate(jahr, 3, 31));
    const QDate ende = letzterSonntagVor(jahr < 1996 ? QDate(jahr, 9, 30) : QDate(jahr, 10, 31));
    return beginn <= datum && datum < ende;
}

bool IsSommerzeit(const QDateTime &datum)
{
    return datum.isValid() && IsSommerzeit(datum.date());
}

bool IsSommerzeit(const QString &datum)
{
    QDateTime wert;
    return Schritt::textAlsDatum(datum, &wert) && IsSommerzeit(wert.date());
}

int TageImJahr(double jahr)
{
    const double j = RundenGerade(jahr);
    if (!std::isfinite(j) || j < std::numeric_limits<int>::min() || j > std::numeric_limits<int>::max() - 1900)
        FehlerAusloesen(FehlerNr::Ueberlauf, QStringLiteral("Überlauf"), QStringLiteral("TageImJahr"));
    qint64 y = static_cast<qint64>(j);
    if (y < 100)
        y += 1900;
    const bool schalt = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return schalt ? 366 : 365;
}

int TageImMonat(const QDate &datum)
{
    switch (datum.month()) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return TageImJahr(datum.year()) == 366 ? 29 : 28;
    default: return 31;
    }
}

int TageImMonat(const QString &datumText)
{
    return TageImMonat(datumOderFehler(datumText, "TageImMonat"));
}

int TagDesJahres(const QDate &datum)
{
    return static_cast<int>(QDate(datum.year(), 1, 1).daysTo(datum));
}

int TagDesJahres(const QString &datumText)
{
    return TagDesJahres(datumOderFehler(datumText, "TagDesJahres"));
}
