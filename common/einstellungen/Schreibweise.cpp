// Schreibweise – word case and DOS letters.
#include "Schreibweise.h"

#include "Codepage.h"
#include "Ini.h"
#include "Z_Alles.h"

#include <QStringList>

namespace {

bool trenntWort(QChar c)
{
    static const QString kTrenner = QStringLiteral(" ,;!?°-_()[]{}=~°<>«»\\/*+&:\"");
    return c.unicode() < 32 || kTrenner.contains(c);
}

// Upper case one character at a time, so "ß" keeps its length.
QChar gross(QChar c) { return c.toUpper(); }

QString kleineWorte(QString text)
{
    QString liste = IniRead(QString(), QStringLiteral("Belmarix"), QStringLiteral("ImmerKlein"), QString())
                    + QStringLiteral(",und,oder,von,med,am,an,im,in,der,die,das,dem,den,für,bei,auf,unter,c't,b.,u.,");
    if (!liste.endsWith(u','))
        liste += u',';
    const QStringList worte = liste.split(u',');
    for (const QString &roh : worte) {
        const QString wort = roh.trimmed().toLower();
        if (wort.isEmpty())
            continue;
        const QString mitBlanks = u' ' + wort + u' ';
        text = ReplaceNoCase(text, mitBlanks, mitBlanks);
    }
    return text;
}

QString wortanfaenge(const QString &text, bool restKlein)
{
    if (text.size() <= 1)
        return text.size() == 1 ? QString(gross(text[0])) : text;
    QString aus = text;
    aus[0] = gross(text[0]);
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = restKlein ? text[i].toLower() : text[i];
        aus[i] = trenntWort(text[i - 1]) ? gross(c) : c;
    }
    return kleineWorte(aus);
}

} // namespace

QString ProperCase(const QString &text) { return wortanfaenge(text, true); }

QString CapitalizeWords(const QString &text) { return wortanfaenge(text, false); }

QString DosUmlauts(const QString &text)
{
    static const struct { unsigned char code; char16_t buchstabe; } kTabelle[7] = {
        {132, u'ä'}, {148, u'ö'}, {129, u'ü'}, {225, u'ß'}, {142, u'Ä'}, {153, u'Ö'}, {154, u'Ü'}};
    QString aus = text;
    for (const auto &z : kTabelle)
        aus.replace(Codepage::charOf(z.code), QChar(z.buchstabe));
    return aus;
}
