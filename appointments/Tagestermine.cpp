// Tagestermine – TermineDesTages, MonatsblattInfo and InfoZeigen.
#include "Tagestermine.h"

#include "Datumlesen.h"
#include "Fehler.h"
#include "Formel.h"
#include "Ini.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Termin.h"
#include "Texte.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

InfoAnzeige &infoFenster()
{
    static InfoAnzeige f;
    return f;
}

// Blanks (only blanks) removed at both ends.
QString blankTrim(const QString &text)
{
    qsizetype a = 0, e = text.size();
    while (a < e && text.at(a) == u' ')
        ++a;
    while (e > a && text.at(e - 1) == u' ')
        --e;
    return text.mid(a, e - a);
}

QDate datumOderFehler(const QString &text)
{
    const std::optional<QDate> d = DatumLesen(text);
    if (!d)
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, FehlerText(FehlerNr::TypenUnvertraeglich),
                        QStringLiteral("TermineDesTages"));
    return *d;
}

QString abCode(QStringView spalte)
{
    return u'-' + spalte.toString().trimmed();
}

QString bisCode(QStringView spalte)
{
    return spalte.toString().trimmed();
}

QStringView spalte(const QString &zeile, TerminSpalte::Spalte s)
{
    if (zeile.size() <= s.start)
        return {};
    return QStringView(zeile).mid(s.start, qMin<qsizetype>(s.breite, zeile.size() - s.start));
}

QString termineDesTages(const QStringList &liste, const QString &tagText, const std::optional<QDate> &tag, int modus)
{
    Sanduhr sanduhr;
    if (!tag)
        return QStringLiteral("---") + tagText + QStringLiteral(" ist kein gültiges Datum.");
    if (modus != 0 && modus != 1)
        return QString();
    QString ergebnis;
    SchrittCodes abCodes(abCode), bisCodes(bisCode);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        // The lines lie apart in memory: the one a few ahead is fetched meanwhile.
        if (i + 8 < liste.size())
            __builtin_prefetch(liste.at(i + 8).constData());
        const TerminRecord &zeile = liste.at(i);
        QDate datum;
        if (const std::optional<QDate> d = SchluesselAlsDatum(zeile))
            datum = *d;
        else
            datum = datumOderFehler(SchluesselZuDatum(zeile));
        bool nehmen;
        if (modus == 0) {
            const QDate ab = DatumPlusSchritt(abCodes.code(spalte(zeile, TerminSpalte::MeldenAb)), datum);
            const QDate bis = DatumPlusSchritt(bisCodes.code(spalte(zeile, TerminSpalte::MeldenBis)), datum);
            nehmen = ab <= *tag && *tag <= bis;
        } else {
            nehmen = datum == *tag;
        }
        if (!nehmen)
            continue;
        // Only a taken record's message is copied.
        const QString meldung = blankTrim(TRMeldung(zeile));
        if (!meldung.startsWith(u'@') && !meldung.contains(QLatin1String("-------")))
            ergebnis += SchluesselZuDatum(zeile) + u' ' + meldung + kCrLf;
    }
    return ergebnis;
}

} // namespace

QString TermineDesTages(const QStringList &listeTermine, const QString &tag, int modus)
{
    return termineDesTages(listeTermine, tag, DatumLesen(tag), modus);
}

QString TermineDesTages(const QStringList &listeTermine, const QDate &tag, int modus)
{
    std::optional<QDate> d;
    if (tag.isValid())
        d = tag;
    return termineDesTages(listeTermine, tag.isValid() ? Schritt::datumText(tag) : QString(), d, modus);
}

QString MonatsblattInfo(const QStringList &listeTermine, const QString &tag)
{
    if (Val(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("MonBlattInf"), QStringLiteral("1"))) == 0)
        return QString();
    QString text = TermineDesTages(listeTermine, tag, 1);
    text = FormelnAuswerten(text, tag, tag);
    text = ReplaceNoCase(text, kZeilenumbruchImTermin, kCrLf);
    text = ReplaceNoCase(text, tag + u' ', QStringLiteral("* "));
    text = PrepareMsgText(text);
    return TrimCrLf(text);
}

void InfoZeigen(const QStringList &zusatzZeilen)
{
    if (const InfoAnzeige &f = infoFenster())
        f(zusatzZeilen);
}

void setInfoFenster(InfoAnzeige fenster)
{
    infoFenster() = std::move(fenster);
}
