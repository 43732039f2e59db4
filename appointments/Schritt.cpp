// Schritt – date keys, step codes, the reporting window and the data paths.
#include "Schritt.h"
#include "Z_String.h"

#include "Datumlesen.h"
#include "Zahlformat.h"

#include "Fehler.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Texte.h"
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

// 1 January 100 and 31 December 9999 as Julian days: a range test without
// splitting the date into its parts.
const qint64 kErsterTag = QDate(100, 1, 1).toJulianDay();
const qint64 kLetzterTag = QDate(9999, 12, 31).toJulianDay();

bool imBereich(const QDate &d)
{
    const qint64 jd = d.toJulianDay();
    return d.isValid() && jd >= kErsterTag && jd <= kLetzterTag;
}

// A count too large for any date: every step with it fails.
bool zuGross(double anzahl)
{
    return !std::isfinite(anzahl) || std::fabs(anzahl) > 4.0e6;
}

// A fractional count cannot be a calendar month: it is turned into whole
// days (rounded half to even) and the unit into days.
void bruchInTage(Einheit *einheit, double *anzahl)
{
    if (*anzahl == std::trunc(*anzahl))
        return;
    double tage = *anzahl;
    switch (*einheit) {
    case Einheit::Jahre: tage = *anzahl * 365.2425; break;
    case Einheit::Quartale: tage = *anzahl * 3 * 30.436875; break;
    case Einheit::Monate: tage = *anzahl * 30.436875; break;
    case Einheit::Wochen: tage = *anzahl * 7; break;
    default: break;
    }
    *einheit = Einheit::Tage;
    *anzahl = RundenGerade(tage);
}

// Whole count applied as calendar steps; a count too large for any date fails.
QDate schritt(const QDate &datum, Einheit einheit, double anzahl)
{
    if (zuGross(anzahl))
        ueberlauf(QStringLiteral("DatumPlusSchritt"));
    bruchInTage(&einheit, &anzahl);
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
    if (schluessel.size() >= 8) {
        // The ten characters written at once.
        const QChar *k = schluessel.constData();
        QString datum(10, Qt::Uninitialized);
        QChar *d = datum.data();
        d[0] = k[6];
        d[1] = k[7];
        d[2] = u'.';
        d[3] = k[4];
        d[4] = k[5];
        d[5] = u'.';
        for (int i = 0; i < 4; ++i)
            d[6 + i] = k[i];
        return datum;
    }
    const QString k = schluessel.left(8);
    return k.mid(6, 2) + u'.' + k.mid(4, 2) + u'.' + k.mid(0, 4);
}

QString SchluesselZuDatum(QString *schluessel)
{
    schluessel->truncate(8);
    return SchluesselZuDatum(*schluessel);
}

namespace {
qint64 schritteGenommen = 0;
}

qint64 DatumSchritte()
{
    return schritteGenommen;
}

QDate DatumPlusSchritt(const QString &code, const QDate &datum)
{
    ++schritteGenommen;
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

bool SchrittCodeLesbar(const QString &code, bool abgezogen)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c == u"-")
        return true;
    const QChar letztes = c.back();
    const bool ziffer = letztes.isDigit();
    if (!ziffer && einheitVon(letztes) == Einheit::Keine)
        return false;
    const QString zahl = ziffer ? c : c.chopped(1);
    // A unit alone counts 0; a count must be read to its end.
    if (zahl.trimmed().isEmpty())
        return true;
    return ValLiestAlles(abgezogen ? u'-' + zahl : zahl);
}

bool SchrittCodeEingabeGueltig(const QString &text, bool abgezogen, const QString &bisher, bool vierZeichen)
{
    if (text.trimmed().compare(bisher.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return (!vierZeichen || text.trimmed().size() <= 4) && SchrittCodeLesbar(text, abgezogen);
}

QString SchrittCodeAbgelehnt(const QString &feld, const QString &text, bool vierZeichen)
{
    return QStringLiteral("»") + text + QStringLiteral("« ist keine gültige Angabe für »") + feld
           + PrepareMsgText(QStringLiteral("«.~~Erlaubt sind »-« (nichts) oder eine Anzahl mit Einheit")
                            + (vierZeichen ? QStringLiteral(" in höchstens vier Zeichen") : QString())
                            + QStringLiteral(", zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), »1Q« "
                                             "(Quartale) oder »1J« (Jahre)."));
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

namespace {

bool schaltjahr(qint64 j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

int monatsTage(qint64 j, int m)
{
    static const int laenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return laenge[m - 1] + (m == 2 && schaltjahr(j) ? 1 : 0);
}

// Julian day of a Gregorian date and back (for years from 1 on).
qint64 julianischerTag(qint64 j, int m, int t)
{
    const int a = (14 - m) / 12;
    const qint64 y = j + 4800 - a;
    const qint64 mm = m + 12 * a - 3;
    return t + (153 * mm + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void teile(qint64 jd, qint64 *j, int *m, int *t)
{
    const qint64 a = jd + 32044;
    const qint64 b = (4 * a + 3) / 146097;
    const qint64 c = a - 146097 * b / 4;
    const qint64 d = (4 * c + 3) / 1461;
    const qint64 e = c - 1461 * d / 4;
    const qint64 mm = (5 * e + 2) / 153;
    *t = int(e - (153 * mm + 2) / 5 + 1);
    *m = int(mm + 3 - 12 * (mm / 10));
    *j = 100 * b + d - 4800 + mm / 10;
}

QDate ausTeilen(qint64 j, int m, int t)
{
    if (j < 100 || j > 9999)
        return {};
    return QDate::fromJulianDay(julianischerTag(j, m, t));
}

} // namespace

void DatumTeile(const QDate &datum, int *jahr, int *monat, int *tag)
{
    if (!imBereich(datum)) {
        datum.getDate(jahr, monat, tag);
        return;
    }
    qint64 j;
    teile(datum.toJulianDay(), &j, monat, tag);
    *jahr = int(j);
}

QDate PlusMonate(const QDate &datum, qint64 monate)
{
    if (!imBereich(datum) || monate > 120000 || monate < -120000)
        return {};
    qint64 j;
    int m, t;
    teile(datum.toJulianDay(), &j, &m, &t);
    qint64 index = j * 12 + (m - 1) + monate;
    j = index / 12;
    m = int(index % 12) + 1;
    if (j < 100 || j > 9999)
        return {};
    return ausTeilen(j, m, qMin(t, monatsTage(j, m)));
}

QDate PlusJahre(const QDate &datum, qint64 jahre)
{
    if (!imBereich(datum) || jahre > 10000 || jahre < -10000)
        return {};
    qint64 j;
    int m, t;
    teile(datum.toJulianDay(), &j, &m, &t);
    j += jahre;
    if (j < 100 || j > 9999)
        return {};
    return ausTeilen(j, m, qMin(t, monatsTage(j, m)));
}

namespace {

// A whole count of the unit as the code's step: quarters as months, weeks
// as days.
void alsSchritt(SchrittCode *c, Einheit einheit, qint64 n)
{
    switch (einheit) {
    case Einheit::Jahre: c->art = SchrittCode::Jahre; c->anzahl = n; break;
    case Einheit::Quartale: c->art = SchrittCode::Monate; c->anzahl = 3 * n; break;
    case Einheit::Monate: c->art = SchrittCode::Monate; c->anzahl = n; break;
    case Einheit::Wochen: c->art = SchrittCode::Tage; c->anzahl = 7 * n; break;
    case Einheit::Tage: c->art = SchrittCode::Tage; c->anzahl = n; break;
    case Einheit::Keine: c->art = SchrittCode::Keine; break;
    }
}

// Any code as DatumPlusSchritt reads it (the count of the whole text, the
// unit of its last non-blank character), as one step of date arithmetic;
// Fremd only when the count is too large for any date.
SchrittCode wieGelesen(SchrittCode c)
{
    const QString getrimmt = TrimBlanksRight(c.text);
    Einheit einheit = getrimmt.isEmpty() ? Einheit::Tage : einheitVon(getrimmt.back());
    if (einheit == Einheit::Keine) {
        c.art = SchrittCode::Keine;
        return c;
    }
    double anzahl = Val(c.text);
    if (zuGross(anzahl))
        return c;
    bruchInTage(&einheit, &anzahl);
    alsSchritt(&c, einheit, static_cast<qint64>(anzahl));
    return c;
}

} // namespace

SchrittCode SchrittCodeLesen(const QString &code)
{
    SchrittCode c;
    c.text = code;
    QStringView s(code);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    // "", "-" and "--": no period (Val gives 0, or the unit is none).
    if (s.isEmpty() || s == u"-" || s == u"--") {
        c.art = SchrittCode::Keine;
        return c;
    }
    qsizetype i = 0;
    const bool negativ = s[0] == u'-';
    if (negativ)
        ++i;
    qint64 n = 0;
    const qsizetype ziffernAb = i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && i - ziffernAb < 6)
        n = n * 10 + (s[i++].unicode() - u'0');
    if (i == ziffernAb)
        return wieGelesen(c);
    if (negativ)
        n = -n;
    if (i == s.size()) {
        alsSchritt(&c, Einheit::Tage, n);
        return c;
    }
    // One unit letter after at most six digits; anything else is read whole.
    const Einheit einheit = s[i].isDigit() ? Einheit::Keine : einheitVon(s[i]);
    if (i + 1 != s.size() || einheit == Einheit::Keine)
        return wieGelesen(c);
    alsSchritt(&c, einheit, n);
    return c;
}

QDate DatumPlusSchritt(const SchrittCode &code, const QDate &datum)
{
    if (code.art == SchrittCode::Fremd || !imBereich(datum))
        return DatumPlusSchritt(code.text, datum);
    ++schritteGenommen;
    QDate r;
    switch (code.art) {
    case SchrittCode::Keine: return datum;
    case SchrittCode::Tage: r = datum.addDays(code.anzahl); break;
    case SchrittCode::Monate: r = PlusMonate(datum, code.anzahl); break;
    case SchrittCode::Jahre: r = PlusJahre(datum, code.anzahl); break;
    case SchrittCode::Fremd: break;
    }
    if (!imBereich(r))
        return DatumPlusSchritt(code.text, datum); // throws its overflow
    return r;
}

const SchrittCode &SchrittCodes::code(QStringView spalte)
{
    // A full column of four UTF-16 units is the key; the rare short one is
    // read each time.
    if (spalte.size() != 4)
        return m_einzeln = SchrittCodeLesen(m_aufbereiten(spalte));
    quint64 schluessel = 0;
    for (const QChar c : spalte)
        schluessel = (schluessel << 16) | c.unicode();
    Platz &platz = m_schnell[std::size_t((schluessel * 0x9E3779B97F4A7C15ULL) >> 58)];
    if (platz.code && platz.schluessel == schluessel)
        return *platz.code;
    auto it = m_codes.find(schluessel);
    if (it == m_codes.end())
        it = m_codes.emplace(schluessel, SchrittCodeLesen(m_aufbereiten(spalte))).first;
    platz = {schluessel, &it->second};
    return it->second;
}

std::optional<QDate> SchluesselAlsDatum(QStringView zeile)
{
    if (zeile.size() < 8)
        return std::nullopt;
    int wert[3] = {0, 0, 0};
    const int laenge[3] = {4, 2, 2};
    int pos = 0;
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < laenge[t]; ++k, ++pos) {
            const char16_t c = zeile[pos].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            wert[t] = wert[t] * 10 + (c - u'0');
        }
    const int jahr = wert[0], monat = wert[1], tag = wert[2];
    if (jahr < 100 || monat < 1 || monat > 12 || tag < 1)
        return std::nullopt;
    static const int monatsLaenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    if (tag > monatsLaenge[monat - 1] + (monat == 2 && schalt ? 1 : 0))
        return std::nullopt;
    // The Julian day of a Gregorian date, without the calendar machinery.
    const int a = (14 - monat) / 12;
    const qint64 y = jahr + 4800 - a;
    const qint64 m = monat + 12 * a - 3;
    return QDate::fromJulianDay(tag + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

void SchluesselSetzen(QString &zeile, const QDate &datum)
{
    int jahr = 0, monat = 0, tag = 0;
    DatumTeile(datum, &jahr, &monat, &tag);
    char16_t k[8];
    for (int i = 3; i >= 0; --i, jahr /= 10)
        k[i] = char16_t(u'0' + jahr % 10);
    k[4] = char16_t(u'0' + monat / 10);
    k[5] = char16_t(u'0' + monat % 10);
    k[6] = char16_t(u'0' + tag / 10);
    k[7] = char16_t(u'0' + tag % 10);
    if (zeile.size() >= 8) {
        // Overwritten where it stands (a shared line is copied first).
        QChar *z = zeile.data();
        for (int i = 0; i < 8; ++i)
            z[i] = QChar(k[i]);
        return;
    }
    zeile.replace(qsizetype(0), zeile.size(), reinterpret_cast<const QChar *>(k), qsizetype(8));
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
    // The years 1 to 9999 written directly; anything else as QDate writes it.
    if (datum.isValid()) {
        int jahr = 0, monat = 0, tag = 0;
        DatumTeile(datum, &jahr, &monat, &tag);
        if (jahr >= 1 && jahr <= 9999) {
            char16_t t[10] = {char16_t(u'0' + tag / 10), char16_t(u'0' + tag % 10), u'.',
                              char16_t(u'0' + monat / 10), char16_t(u'0' + monat % 10), u'.',
                              char16_t(u'0' + jahr / 1000), char16_t(u'0' + jahr / 100 % 10),
                              char16_t(u'0' + jahr / 10 % 10), char16_t(u'0' + jahr % 10)};
            return QString(reinterpret_cast<const QChar *>(t), 10);
        }
    }
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace Schritt
