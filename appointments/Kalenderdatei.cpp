// Kalenderdatei – holiday and information texts from calendar files.
#include "Kalenderdatei.h"
#include "Zahlformat.h"

#include "Texte.h"
#include "Z_String.h"

#include "Fehler.h"
#include "Ini.h"
#include "Namen.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Schritt.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
// The most characters the references of [Variablen] may make of a day's text.
constexpr qsizetype kGesammeltGrenze = 65536;


QDateTime datumOderFehler(const QString &text, const char *quelle)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(text, &wert))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"), QLatin1String(quelle));
    return wert;
}

struct DatumsSchluessel
{
    QString text;
    bool mitGleich; // keys ending in "=" stand alone; the others must not run on into a digit
};

QList<DatumsSchluessel> schluesselVon(const QDate &d)
{
    const auto f = [&](const char *muster) { return d.toString(QLatin1String(muster)); };
    return {
        {f("dd.MM") + u'=', true},
        {f("dd.MM.") + u'=', true},
        {Namen::monatKurz(d.month()) + u'=', true},
        {QStringLiteral("M:") + f("MM") + u'=', true},
        {f("dd.MM.yyyy"), false},
        {f("yyyy-MM-dd"), false},
        {f("dd-MM-yyyy"), false},
        {f("dd.MM.yy"), false},
        {f("d.M.yy"), false},
        {f("d.M.yyyy"), false},
        {f("MM.yyyy"), false},
    };
}

bool passt(const QString &zeile, const DatumsSchluessel &k)
{
    if (!zeile.startsWith(k.text, Qt::CaseInsensitive))
        return false;
    // "01.05.20" must not take a line of 01.05.2099.
    return k.mitGleich || zeile.size() == k.text.size() || !zeile[k.text.size()].isDigit();
}

QString ohneTrenner(const QString &rest)
{
    qsizetype i = 0;
    while (i < rest.size() && (rest[i] == u'=' || rest[i] == u':' || rest[i] == u' ' || rest[i] == u'\t'))
        ++i;
    return rest.mid(i);
}

} // namespace

QString DciPfad(const QString &dateiName)
{
    if (ordnerDat.isEmpty()) {
        try {
            OrdnerInit();
        } catch (const Fehler &) {
            // Without a data folder no calendar file is found.
        }
    }
    return Pfad::findNoCase(Pfad::join(ordnerDat, dateiName));
}

QString FeiertagName(const QDate &datum)
{
    if (!datum.isValid())
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"),
                        QStringLiteral("FeiertagName"));
    const QString pfad = DciPfad(QStringLiteral("Feiertag.dci"));
    const QString text = Schritt::datumText(datum);
    QString ergebnis = IniRead(pfad, QStringLiteral("Zyklisch"), text.left(5), QStringLiteral("")).trimmed();
    const QString einmalig = IniRead(pfad, QStringLiteral("Einmalig"), text, QStringLiteral("")).trimmed();
    if (!einmalig.isEmpty())
        ergebnis = einmalig;
    if (ergebnis.isEmpty())
        return ergebnis;
    if (ergebnis.endsWith(u'~'))
        ergebnis.chop(1);
    return PrepareMsgText(ergebnis);
}

QString FeiertagName(const QString &datum)
{
    return FeiertagName(datumOderFehler(datum, "FeiertagName").date());
}

QString DciText(const QString &dateiName, const QString &datumText)
{
    const QString name = dateiName.isEmpty() ? QStringLiteral("Astro.dci") : dateiName;
    const QString pfad = DciPfad(name);
    if (!FileExists(pfad))
        return {};

    QDateTime wert = datumOderFehler(datumText, "DciText");
    const double offset = Val(IniRead(pfad, kAllgemein, QStringLiteral("OffsetTage"), QStringLiteral("0")));
    if (offset != 0 && std::isfinite(offset) && std::fabs(offset) < 4.0e6)
        wert = wert.addMSecs(std::llround(offset * 86400000.0));
    const QList<DatumsSchluessel> schluessel = schluesselVon(wert.date());

    QString gesammelt;
    QString ueberschrift;
    // TextVor and TextNach read once, at the first matching line.
    std::optional<std::pair<QString, QString>> rahmen;
    const QStringList zeilen = TextDatei::readLines(pfad);
    for (QString zeile : zeilen) {
        if (zeile.startsWith(QLatin1String("=>")))
            ueberschrift = TrimBlanks(zeile.mid(2)) + u' ';
        for (const DatumsSchluessel &k : schluessel) {
            if (!passt(zeile, k))
                continue;
            const QString rest = ohneTrenner(zeile.mid(k.text.size()));
            if (!rahmen)
                rahmen.emplace(IniReadDefault(pfad, kAllgemein, QStringLiteral("TextVor"), QStringLiteral("")),
                               IniReadDefault(pfad, kAllgemein, QStringLiteral("TextNach"), QStringLiteral("")));
            zeile = rahmen->first + ueberschrift + rest + rahmen->second;
            gesammelt += zeile + u'~';
        }
    }

    for (int pass = 0; pass < 256; ++pass) {
        const QString variable = TextBetween(gesammelt, QStringLiteral("["), QStringLiteral("]"));
        if (variable.isEmpty())
            break;
        const QString ref = u'[' + variable + u']';
        const QString wert = IniRead(pfad, QStringLiteral("Variablen"), variable, ref);
        // A value that names itself twice doubles the text with every pass:
        // the pass that would take it beyond the bound is not made.
        const qsizetype laenge = gesammelt.size() + gesammelt.count(ref, Qt::CaseInsensitive) * (wert.size() - ref.size());
        if (laenge > kGesammeltGrenze && laenge > gesammelt.size())
            break;
        const QString neu = ReplaceNoCase(gesammelt, ref, wert);
        if (neu == gesammelt)
            break; // every later pass would find the same name again
        gesammelt = neu;
    }
    if (gesammelt.endsWith(u'~'))
        gesammelt.chop(1);

    QString ergebnis;
    if (!gesammelt.isEmpty())
        ergebnis = IniRead(pfad, kAllgemein, QStringLiteral("Info1"), QStringLiteral("")) + gesammelt
                   + IniRead(pfad, kAllgemein, QStringLiteral("Info2"), QStringLiteral(""));
    else
        ergebnis = IniRead(pfad, kAllgemein, QStringLiteral("Info0"), QStringLiteral(""));
    ergebnis.replace(u'\t', u' ');
    ergebnis = PrepareMsgText(ergebnis);
    ergebnis.replace(u'_', u' ');
    return ergebnis;
}

QString DciText(QString *dateiName, const QString &datumText)
{
    if (dateiName->isEmpty())
        *dateiName = QStringLiteral("Astro.dci");
    return DciText(*dateiName, datumText);
}
