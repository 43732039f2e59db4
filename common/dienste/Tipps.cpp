// Tipps – the tips file and the draw.
#include "Tipps.h"

#include "Hersteller.h"
#include "Ini.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Z_Alles.h"

TippsDatei TippsLesen(const QString &pfad)
{
    TippsDatei d;
    if (!FileExists(pfad))
        return d;
    for (const QString &roh : TextDatei::readLines(pfad)) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'[') || zeile.startsWith(u';') || zeile.contains(u'='))
            continue;
        d.tipps << zeile;
    }
    d.frage = IniRead(pfad, QStringLiteral("Infos"), QStringLiteral("Frage"), d.frage);
    d.header = IniRead(pfad, QStringLiteral("Infos"), QStringLiteral("Header"), d.header);
    return d;
}

int TippZiehen(int anzahl, const QString &marken, const std::function<double()> &zufall)
{
    for (int versuch = 0; versuch < 9999; ++versuch) {
        const int n = int(zufall() * (anzahl - 1 + 0.5));
        if (n > 0 && !marken.contains(QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0'))))
            return n;
    }
    return 1;
}

QString TippMarkenNeu(const QString &marken, int n)
{
    return (QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0')) + marken).left(50);
}

QString TippText(const QString &tipp)
{
    QString t = tipp.trimmed();
    if (t.isEmpty())
        return t;
    t.replace(QStringLiteral("~"), QStringLiteral("~~"));
    t = PrepareMsgText(t);
    t = ReplaceNoCase(t, QStringLiteral("{URL}"), HerstellerWebAdresse());
    if (!t.endsWith(u'.') && !t.endsWith(u'!') && !t.endsWith(u'?'))
        t += u'.';
    return t;
}
