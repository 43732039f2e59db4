// Schritt – date keys, step codes, the reporting window and the data paths.
#include "Schritt.h"
#include "Z_String.h"

#include "Datumlesen.h"
#include "Zahlformat.h"

#include "Fehler.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

QString DateiTermine;
QString DateiAlteTermine;
QString DateiAbgelaufen;
QString DateiTexte;

namespace {

enum class Einheit { Keine, Tage, Wochen, Monate, Quartale, Jahre };

Einheit einheitVon(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'j':
    case u'y':
        return Einheit::Jahre;
    case u'q':
        return Einheit::Quartale;
    case u'm':
        return Einheit::Monate;
    case u'w':
        return Einheit::Wochen;
    case u't':
    case u'd':
        return Einheit::Tage;
    default:
        return c.isDigit() ? Einheit::Tage : Einheit::Keine;
    }
}


[[noreturn]] void ueberlauf(const QString &quelle)
{
    FehlerAusloesen(FehlerNr::Ueberlauf, QStringLiteral("Überlauf"), quelle);
}

bool imBereich(const QDate &d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// Whole count applied as calendar steps; a count too large for any date fails.
QDate schritt(const QDate &datum, Einheit einheit, double anzahl)
{
    if (!std::isfinite(anzahl) || std::fabs(anzahl) > 4.0e6)
        ueberlauf(QStringLiteral("DatumPlusSchritt"));
    const bool ganz = anzahl == std::trunc(anzahl);
    if (!ganz) {
        // A fraction cannot be a calendar month: turn it into days first.
        double tage = anzahl;
        switch (einheit) {
        case Einheit::Jahre: tage = anzahl * 365.2425; break;
        case Einheit::Quartale: tage = anzahl * 3 * 30.436875; break;
        case Einheit::Monate: tage = anzahl * 30.436875; break;
        case Einheit::Wochen: tage = anzahl * 7; break;
        default: break;
        }
        einheit = Einheit::Tage;
        anzahl = RundenGerade(tage);
    }
    const auto n = static_cast<qint64>(anzahl);
    QDate ergebnis;
    switch (einheit) {
    case Einheit::Jahre: ergebnis = datum.addYears(static_cast<int>(n)); break;
    case Einheit::Quartale: ergebnis = datum.addMonths(static_cast<int>(n * 3)); break;
    case Einheit::Monate: ergebnis = datum.addMonths(static_cast<int>(n)); break;
    case Einheit::Wochen: ergebnis = datum.addDays(n * 7); break;
    case Einheit::Tage: ergebnis = datum.addDays(n); break;
    case Einheit::Keine: ergebnis = datum; break;
    }
    if (!imBereich(ergebnis))
        ueberlauf(QStringLiteral("DatumPlusSchritt"));
    return ergebnis;
}

QDate datumAusText(const QString &text, const QString &quelle)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(text, &wert))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"), quelle);
    return wert.date();
}

} // namespace

QString DatumZuSchluessel(const QString &datum)
{
    const QString d = datum.left(10);
    return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
}

QString DatumZuSchluessel(QString *datum)
{
    datum->truncate(10);
    return DatumZuSchluessel(*datum);
}

QString SchluesselZuDatum(const QString &schluessel)
{
    const QString k = schluessel.left(8);
    return k.mid(6, 2) + u'.' + k.mid(4, 2) + u'.' + k.mid(0, 4);
}

QString SchluesselZuDatum(QString *schluessel)
{
    schluessel->truncate(8);
    return SchluesselZuDatum(*schluessel);
}

QDate DatumPlusSchritt(const QString &code, const QDate &datum)
{
    if (!imBereich(datum))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"),
                        QStringLiteral("DatumPlusSchritt"));
    const double anzahl = Val(code);
    const QString getrimmt = TrimBlanksRight(code);
    const Einheit einheit = getrimmt.isEmpty() ? Einheit::Tage : einheitVon(getrimmt.back());
    if (einheit == Einheit::Keine)
        return datum;
    return schritt(datum, einheit, anzahl);
}

QString DatumPlusSchritt(const QString &code, const QString &datum)
{
    return Schritt::datumText(DatumPlusSchritt(code, datumAusText(datum, QStringLiteral("DatumPlusSchritt"))));
}

QString DatumPlusSchritt(QString *code, QString *datum)
{
    const QDate d = datumAusText(*datum, QStringLiteral("DatumPlusSchritt"));
    *datum = Schritt::datumText(d);
    const QString alt = *code;
    const QString getrimmt = TrimBlanksRight(alt);
    const QChar letztes = getrimmt.isEmpty() ? QChar() : getrimmt.back();
    *code = getrimmt.isEmpty() || letztes.isDigit() ? QString() : QString(letztes.toLower());
    return Schritt::datumText(DatumPlusSchritt(alt, d));
}

Meldebereich MeldebereichVon(const QDate &datum, const QString &meldenAb, const QString &meldenBis)
{
    return {DatumPlusSchritt(u'-' + meldenAb.trimmed(), datum), DatumPlusSchritt(meldenBis.trimmed(), datum)};
}

bool WirdGemeldet(const Meldebereich &bereich, const QDate &tag)
{
    return bereich.ab <= tag && tag <= bereich.bis;
}

bool IstAbgelaufen(const Meldebereich &bereich, const QDate &tag)
{
    return bereich.bis < tag;
}

void DateiPfadeSetzen()
{
    const QString vrd = Pfad::join(ordnerDat, QStringLiteral("Delvor.vrd"));
    try {
        const QString dat = Pfad::join(ordnerDat, QStringLiteral("Delvor.dat"));
        if (FileExists(dat) && !FileExists(vrd))
            QFile::rename(Pfad::findNoCase(dat), vrd);
    } catch (...) {
        // The old file stays where it is; the paths are set regardless.
    }
    // An existing file keeps the spelling it has on disk.
    DateiTermine = Pfad::findNoCase(vrd);
    DateiAlteTermine = Pfad::findNoCase(Pfad::join(ordnerDat, QStringLiteral("Delvor.old")));
    DateiAbgelaufen = Pfad::findNoCase(Pfad::join(ordnerDat, QStringLiteral("Abgelaufenes.dci")));
    DateiTexte = Pfad::findNoCase(Pfad::join(ordnerDat, QStringLiteral("Delvor.Txt")));
}

namespace Schritt {

bool textAlsDatum(const QString &text, QDateTime *wert)
{
    const std::optional<QDateTime> gelesen = DatumZeitLesen(text);
    if (!gelesen || !imBereich(gelesen->date()))
        return false;
    if (wert)
        *wert = QDateTime(gelesen->date(), gelesen->time(), Qt::UTC);
    return true;
}

QString datumText(const QDate &datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace Schritt
