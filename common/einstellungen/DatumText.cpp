// DatumText – German date texts.
#include "DatumText.h"

#include "Datumlesen.h"
#include "Dialog.h"
#include "Ini.h"
#include "Namen.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <cstdlib>

namespace {

// Weekday numbers of the calendar functions (1 = Sunday) to QDate's (1 = Monday).
int isoTag(int nummer) { return nummer == 1 ? 7 : nummer - 1; }

QString zweiStellen(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

QString DateName(int nummer, const QString &art)
{
    const QString a = art.toLower();
    const bool tag = nummer >= 1 && nummer <= 7;
    const bool monat = nummer >= 1 && nummer <= 12;
    if (a == QLatin1String("wt"))
        return tag ? Namen::wochentag(isoTag(nummer)) : QStringLiteral("Tag???");
    if (a == QLatin1String("wt2"))
        return tag ? Namen::wochentagKurz(isoTag(nummer)) : QStringLiteral("??");
    if (a == QLatin1String("mo"))
        return monat ? Namen::monat(nummer) : QStringLiteral("Monat???");
    if (a == QLatin1String("mo3"))
        return monat ? Namen::monatKurz(nummer) : QStringLiteral("???");
    return {};
}

QString DateFormatDE(const QString &format, const QDate &datum)
{
    QString t = format.toLower();
    if (!datum.isValid())
        return t;
    const int wt = datum.dayOfWeek();
    t = ReplaceNoCase(t, QStringLiteral("dddd"), Namen::wochentag(wt));
    t = ReplaceNoCase(t, QStringLiteral("ddd"), Namen::wochentagKurz(wt));
    t = ReplaceNoCase(t, QStringLiteral("d."), QString::number(datum.day()) + u'.');
    t = ReplaceNoCase(t, QStringLiteral("mmmm"), Namen::monat(datum.month()));
    t = ReplaceNoCase(t, QStringLiteral("mmm"), Namen::monatPunkt(datum.month()));
    t = ReplaceNoCase(t, QStringLiteral("mm"), zweiStellen(datum.month()));
    t = ReplaceNoCase(t, QStringLiteral("yyyy"), QString::number(datum.year()).rightJustified(4, u'0'));
    t = ReplaceNoCase(t, QStringLiteral("yy"), zweiStellen(datum.year() % 100));
    return t;
}

QString DateFormatDE(const QString &format, const QString &datumText)
{
    const auto datum = DatumLesen(datumText);
    if (!datum) {
        Dialog::msgBox(QStringLiteral("Die Angabe ") + datumText + QStringLiteral(" ist kein gültiges Datum!\r\n")
                           + QStringLiteral("Bitte überprüfen Sie die Ländereinstellungen."),
                       Dialog::OKOnly | Dialog::Critical, QStringLiteral("Ungültiges Datum"));
        return format.toLower();
    }
    return DateFormatDE(format, *datum);
}

QString DateStamp(int art)
{
    const QDate heute = Uhr::today();
    const QString jahr = heute.year() < 2000 ? zweiStellen(heute.year() % 100) : QString::number(heute.year());
    switch (art) {
    case 1:
        return jahr;
    case 2:
        return zweiStellen(heute.month());
    case 3:
        return QStringLiteral("0000");
    case 10:
        return jahr + u'.' + zweiStellen(heute.month()) + u'.' + zweiStellen(heute.day());
    default:
        return jahr + u'.' + zweiStellen(heute.month());
    }
}

double Skalierungswert(const QString &schluessel, const QString &vorgabe)
{
    return Val(IniRead(QString(), QStringLiteral("Skalierung"), schluessel, vorgabe));
}

QString RelativeDays(qint64 tage)
{
    static const char16_t *const kNah[5] = {u"vorgestern", u"gestern", u"heute", u"morgen", u"übermorgen"};
    if (tage >= -2 && tage <= 2)
        return QString::fromUtf16(kNah[tage + 2]);
    const QString vorsatz = tage > 0 ? QStringLiteral("in ") : QStringLiteral("vor ");
    const double n = std::llabs(tage);
    QString text = QString::number(std::llabs(tage)) + QStringLiteral(" Tagen");
    struct Stufe { const char *schluessel; const char *vorgabe; double teiler; const char *einheit; };
    static const Stufe kStufen[3] = {{"TageInWochen", "31", 7.0, " Wochen"},
                                     {"TageInMonaten", "170", 30.436875, " Monaten"},
                                     {"TageInJahren", "438", 365.2425, " Jahren"}};
    for (const Stufe &s : kStufen) {
        if (n > Skalierungswert(QLatin1String(s.schluessel), QLatin1String(s.vorgabe)))
            text = Zahlformat(n / s.teiler, QStringLiteral("#.0")) + QLatin1String(s.einheit);
    }
    return vorsatz + text;
}
