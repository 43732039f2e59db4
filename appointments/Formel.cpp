// Formel – FormelnAuswerten, its vocabulary, the working-day counts and the
// abbreviation list.
#include "Formel.h"

#include "Berechnung.h"
#include "Datumlesen.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kalenderdatei.h"
#include "Pfad.h"
#include "Platzhalter.h"
#include "Schritt.h"
#include "TextDatei.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdlib>
#include <optional>

namespace {

const QString kFehlertext = QStringLiteral("Es ist ein Fehler beim Auswerten der Formeln aufgetreten.");
constexpr int kHoechstePassZahl = 255;
constexpr int kHoechsteWerktage = 3999;

// What one formula works with.
struct Umfeld
{
    QDate referenz;
    QString termindatum; // as given
    QString text;        // the whole text, for the grammar of {diff:}
    qsizetype position = 0; // of the formula's "{"
};

// The formula date: at most 15 characters after the name's head, trimmed; the
// appointment date when they are no date. Nothing when neither is a date.
std::optional<QDate> formeldatum(const QString &rest, const QString &termindatum)
{
    if (const std::optional<QDate> d = DatumLesen(rest.left(15).trimmed()))
        return d;
    return DatumLesen(termindatum);
}

QString formeldatumFehler(const QString &termindatum)
{
    return QStringLiteral("{Formeldatum: ") + termindatum + QStringLiteral(" ist fehlerhaft}");
}

// Working days from the formula date (counted) towards the reference day (not
// counted): Monday to Saturday, or to Friday with bisFreitag, without the
// holidays of Feiertag.dci; at most 3999.
int werktage(const QDate &referenz, const QDate &datum, bool bisFreitag)
{
    const int schritt = datum > referenz ? -1 : 1;
    const int letzter = bisFreitag ? 5 : 6;
    int zahl = 0;
    for (QDate d = datum; d != referenz; d = d.addDays(schritt)) {
        if (d.dayOfWeek() <= letzter && FeiertagName(d).isEmpty())
            ++zahl;
        if (zahl >= kHoechsteWerktage)
            break;
    }
    return zahl;
}

QString mitWort(qint64 zahl, const char *einzahl, const char *mehrzahl)
{
    return QString::number(zahl) + QLatin1String(zahl == 1 ? einzahl : mehrzahl);
}

// The scaled distance with its German grammar: "5 Tage", "seit 5 Tagen",
// "vor 3,1 Wochen", "in 2 Tagen"; "wird" before it keeps the plain form.
QString skalierterAbstand(qint64 tage, const Umfeld &u)
{
    QString t = DaysText(double(tage));
    if (t.endsWith(QLatin1String("en")))
        t.chop(1);
    if (u.position >= 5) {
        const QString davor = u.text.mid(u.position - 5, 5).toLower();
        if (!davor.contains(QLatin1String("wird"))
            && (davor.contains(QLatin1String("seit")) || davor.contains(QLatin1String("vor"))
                || davor.contains(QLatin1String("in")))
            && t.endsWith(u'e'))
            t += u'n';
    }
    return t;
}

enum class Art { Diff, DiffWt, DiffAt, DiffAt2, DiffTa, DiffTa2, DiffJa, DiffJa2, Zyklus };

// The rows with a date, recognised by their head, in the order of testing.
struct Kopf
{
    const char16_t *kopf;
    Art art;
    bool vomTermin; // "difmja": counted from the appointment date
};

constexpr Kopf kKoepfe[] = {
    {u"diff:", Art::Diff, false},      {u"diffwt:", Art::DiffWt, false},   {u"diffat:", Art::DiffAt, false},
    {u"diffat2:", Art::DiffAt2, false}, {u"diffta:", Art::DiffTa, false},   {u"diffta2:", Art::DiffTa2, false},
    {u"difmja:", Art::DiffJa, true},   {u"diffja:", Art::DiffJa, false},   {u"difmja2:", Art::DiffJa2, true},
    {u"diffja2:", Art::DiffJa2, false}, {u"zykluszähler:", Art::Zyklus, false},
};

// The replacement of a formula with a date; throws Fehler 13 when a years
// formula counted from the appointment date has no appointment date.
QString mitDatum(const Kopf &k, const QString &rest, const Umfeld &u)
{
    if (k.art == Art::Zyklus) {
        QString zahl = ZahlAlsText(Val(rest.left(4)));
        zahl.replace(u',', u'.');
        return zahl;
    }
    const std::optional<QDate> datum = formeldatum(rest, u.termindatum);
    if (!datum)
        return formeldatumFehler(u.termindatum);
    QDate basis = u.referenz;
    if (k.vomTermin) {
        const std::optional<QDate> termin = DatumLesen(u.termindatum);
        if (!termin)
            FehlerAusloesen(FehlerNr::TypenUnvertraeglich, FehlerText(FehlerNr::TypenUnvertraeglich),
                            QStringLiteral("FormelnAuswerten"));
        basis = *termin;
    }
    const qint64 tage = std::llabs(basis.daysTo(*datum));
    const int jahre = std::abs(basis.year() - datum->year());
    switch (k.art) {
    case Art::Diff: return skalierterAbstand(tage, u);
    case Art::DiffWt: return mitWort(werktage(basis, *datum, false), " Werktag", " Werktagen");
    case Art::DiffAt: return mitWort(werktage(basis, *datum, true), " Arbeitstag", " Arbeitstagen");
    case Art::DiffAt2: return QString::number(werktage(basis, *datum, true));
    case Art::DiffTa: return mitWort(tage, " Tag", " Tage");
    case Art::DiffTa2: return QString::number(tage);
    case Art::DiffJa: return mitWort(jahre, " Jahr", " Jahre");
    case Art::DiffJa2: return QString::number(jahre);
    case Art::Zyklus: break;
    }
    return QString();
}

// The replacement of one formula by name (lower case); the formula itself
// when nothing knows it.
QString formelErsetzen(const QString &name, const Umfeld &u)
{
    if (name == QLatin1String("test"))
        return QStringLiteral("ok");
    if (name == QLatin1String("t"))
        return QString::number(u.referenz.day());
    if (name == QLatin1String("m"))
        return QString::number(u.referenz.month());
    if (name == QLatin1String("mt"))
        return ZahlAlsText(u.referenz.month() + u.referenz.day() / 32.0);
    if (name == QLatin1String("j"))
        return QString::number(u.referenz.year());
    for (const Kopf &k : kKoepfe) {
        const QString kopf = QString::fromUtf16(k.kopf);
        if (name.startsWith(kopf))
            return mitDatum(k, name.mid(kopf.size()), u);
    }
    QString ersatz;
    if (!name.isEmpty() && KuerzelSuchen(name, &ersatz))
        return ersatz;
    return u'{' + name + u'}';
}

bool berechnungenAn()
{
    return Val(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Berechnungen"), QStringLiteral("1"))) != 0;
}

QString auswerten(QString text, const QString &referenzText, const std::optional<QDate> &referenz,
                  const QString &termindatum)
{
    if (!referenz)
        return referenzText + QStringLiteral(" ist kein gültiges Datum!");
    if (!text.contains(u'{') && !text.contains(u'[') && !text.startsWith(u'@'))
        return text;

    Versuch v(kFehlertext);
    if (!v([&] { text = VarioErsetzen(text); }))
        return QString();
    QSet<QString> gescheitert;
    for (int pass = 0; pass < kHoechstePassZahl; ++pass) {
        const qsizetype p = text.indexOf(u'{');
        if (p < 0)
            break;
        const qsizetype q = text.indexOf(u'}');
        if (q < p)
            break;
        const QString name = text.mid(p + 1, q - p - 1).toLower();
        QString ersatz = u'{' + name + u'}';
        const Umfeld u{*referenz, termindatum, text, p};
        // A formula that failed once stays as written and is not reported
        // again in the later passes that meet it.
        if (!gescheitert.contains(name)) {
            bool fehlgeschlagen = true;
            if (!v([&] {
                    ersatz = formelErsetzen(name, u);
                    fehlgeschlagen = false;
                }))
                return QString();
            if (fehlgeschlagen)
                gescheitert.insert(name);
        }
        text.replace(p, q - p + 1, ersatz);
    }
    if (text.contains(u'[') && berechnungenAn()) {
        while (text.endsWith(u' '))
            text.chop(1);
        if (!v([&] { BerechnungenAuswerten(text); }))
            return QString();
    }
    return text;
}

} // namespace

bool KuerzelSuchen(const QString &schluessel, QString *ersatz)
{
    const QString pfad = Pfad::findNoCase(Pfad::join(QDir::currentPath(), QStringLiteral("Kuerzel.lst")));
    if (!QFileInfo(pfad).isFile())
        return false;
    bool ok = false;
    const QStringList zeilen = TextDatei::readLines(pfad, &ok);
    if (!ok)
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, FehlerText(FehlerNr::PfadDateiZugriff), pfad);
    const QString kopf = schluessel.toLower() + u'\t';
    for (const QString &zeile : zeilen) {
        if (zeile.left(kopf.size()).toLower() == kopf) {
            if (ersatz)
                *ersatz = zeile.mid(kopf.size());
            return true;
        }
    }
    return false;
}

QString FormelnAuswerten(const QString &text, const QString &referenz, const QString &termindatum)
{
    return auswerten(text, referenz, DatumLesen(referenz), termindatum);
}

QString FormelnAuswerten(const QString &text, const QDate &referenz, const QString &termindatum)
{
    std::optional<QDate> ref;
    if (referenz.isValid())
        ref = referenz;
    return auswerten(text, referenz.isValid() ? Schritt::datumText(referenz) : QString(), ref, termindatum);
}

QString FormelnAuswerten(const QString &text, const QDate &referenz, const QDate &termindatum)
{
    return FormelnAuswerten(text, referenz, termindatum.isValid() ? Schritt::datumText(termindatum) : QString());
}
