// Zwischenablageimport – new appointments from copied text.
#include "Zwischenablageimport.h"

#include "Datumlesen.h"
#include "Dialog.h"
#include "Termin.h"
#include "Texte.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include <QRegularExpression>

#include <limits>

namespace Zwischenablageimport {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Ablehnung markierenBox(const QString &titel)
{
    return {PrepareMsgText(QStringLiteral("Markieren und kopieren Sie zuvor die Daten.~~Weitere Informationen finden "
                                          "Sie in der Onlinehilfe.")),
            titel, Dialog::OKOnly | Dialog::Exclamation | Dialog::MsgBoxHelpButton, 4008};
}

Ergebnis abgelehnt(const Ablehnung &a)
{
    Ergebnis e;
    e.ablehnung = a;
    return e;
}

// The text behind the marker up to the end of its line; "" when missing.
QString zeileNach(const QString &text, const QString &marke)
{
    return TextBetween(text, marke, kCrLf);
}

// A number with a decimal comma and no trailing zeros: 4.9 "4,9", 0 "0".
QString deutscheZahl(double wert)
{
    return QString::number(wert, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(u'.', u',');
}

} // namespace

QString saeubern(const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', kCrLf);
    for (int i = 0; i < 9; ++i)
        t.replace(kCrLf + kCrLf, kCrLf);
    return TrimLineSpaces(t);
}

Ergebnis auktion(const QString &text, double endeMin, const QString &vorlage)
{
    const QString titel = QStringLiteral("Übernahme eines Termins (eBay)");
    if (text.isEmpty() || !text.contains(QStringLiteral("ebay"), Qt::CaseInsensitive))
        return abgelehnt(markierenBox(titel));
    const QString t = saeubern(text);
    const QString endeText = KeepChars(TrimBlanks(zeileNach(t, QStringLiteral("Endet "))).left(19),
                                       QStringLiteral("0123456789.: "));
    const std::optional<QDateTime> ende = DatumZeitLesen(endeText);
    if (!ende)
        return abgelehnt(markierenBox(titel));
    const QString artikel = FirstWord(t, kCrLf);
    const QString nummer = KeepChars(zeileNach(t, QStringLiteral("Artikelnummer ")), QStringLiteral("#0"));
    const double porto =
        ParseNumber(KeepChars(zeileNach(t, QStringLiteral("Verpackung und Versand")), QStringLiteral("0123456789,.")));
    // Minutes whose seconds do not fit an int count as none.
    const QDateTime termin =
        ende->addSecs(-GanzImBereich(endeMin * 60, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0));
    if (!termin.isValid())
        return abgelehnt(markierenBox(titel));

    QString m = ReplaceNoCase(vorlage, QStringLiteral("~"), kCrLf);
    m = ReplaceNoCase(m, QStringLiteral("{eEnde}"), termin.time().toString(QStringLiteral("HH:mm")));
    m = ReplaceNoCase(m, QStringLiteral("{eLink}"), kAuktionLink + nummer);
    // The template is the user's; the title comes from the web page.
    m = ReplaceNoCase(m, QStringLiteral("{eArtikel}"), AtEntschaerfen(artikel));
    m = ReplaceNoCase(m, QStringLiteral("{ePorto}"), deutscheZahl(porto));
    Ergebnis e;
    e.datum = termin.date();
    e.meldung = m;
    return e;
}

Ergebnis tv(const QString &text, const QDate &heute)
{
    const QString titel = QStringLiteral("Übernahme eines Termins (TVgenial)");
    if (text.isEmpty() || !text.contains(u':'))
        return abgelehnt(markierenBox(titel));
    const QString t = saeubern(text);
    const QString kern = KeepChars(t.left(17), QStringLiteral("0123456789.:"));
    const QString zeit = kern.mid(5, 5);
    std::optional<QDate> tag = DatumLesen(kern.left(5) + u'.' + QString::number(heute.year()));
    if (!tag)
        return abgelehnt(markierenBox(titel));
    if (*tag < heute)
        tag = DatumLesen(kern.left(5) + u'.' + QString::number(heute.year() + 1));
    if (!tag)
        return abgelehnt(markierenBox(titel));

    QString rest = TrimBlanks(t.mid(15));
    rest.replace(u'\r', u' ');
    rest.replace(u'\n', kCrLf + u' ');
    rest.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Text from a web page: no "@" in it may open or start anything.
    QString m = zeit + QStringLiteral(" TV:") + AtEntschaerfen(rest);
    if (m.size() > 128)
        m = m.left(125) + QStringLiteral("...");
    Ergebnis e;
    e.datum = *tag;
    e.meldung = m;
    return e;
}

Ergebnis datumszeile(const std::optional<QString> &ablage, QString *rest)
{
    const QString titel = QStringLiteral("Neuen Termin aus Zwischenablage einfügen");
    *rest = ablage.value_or(QString());
    if (!ablage)
        return abgelehnt({QStringLiteral("Es befindet sich kein Text in der Zwischenablage."), titel,
                          Dialog::OKOnly | Dialog::Exclamation, 0});
    const QString &text = *ablage;
    const QString zeile = FirstWord(text, kCrLf);
    if (zeile.size() < text.size())
        *rest = TrimLeadingChars(text.mid(zeile.size()), kCrLf);
    const QString z = zeile + QString(15, u' ');
    int laenge = 0;
    std::optional<QDate> datum;
    for (int n = 1; n <= 10; ++n)
        if (const std::optional<QDate> d = DatumLesen(z.left(n))) {
            laenge = n;
            datum = d;
        }
    if (!datum)
        return abgelehnt({QStringLiteral("Es befindet sich kein Datum mit Text in der Zwischenablage.\r\n\r\n"
                                         "Ein möglicher Text könnte z. B. '17.3.2049 Meldung...' sein."),
                          titel, Dialog::OKOnly | Dialog::Exclamation, 0});
    Ergebnis e;
    e.datum = *datum;
    // Copied from anywhere: no "@" in it may open or start anything.
    e.meldung = AtEntschaerfen(TrimBlanks(z.mid(laenge)));
    return e;
}

} // namespace Zwischenablageimport
