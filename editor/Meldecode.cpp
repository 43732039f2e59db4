// Meldecode – step codes from picked report days.
#include "Meldecode.h"

#include "Monatsblatt.h"
#include "Zahlformat.h"

#include <cstdlib>

QString MeldeCodeAusTagen(qint64 tage)
{
    const qint64 n = std::llabs(tage);
    if (n <= 999)
        return QString::number(n) + u'T';
    struct Einheit
    {
        double teiler;
        QChar zeichen;
    };
    static const Einheit einheiten[] = {{7.0, u'W'}, {30.4375, u'M'}, {365.25, u'J'}};
    for (const Einheit &e : einheiten) {
        const double zahl = RundenGerade(double(n) / e.teiler);
        if (zahl <= 999)
            return QString::number(qint64(zahl)) + e.zeichen;
    }
    return QStringLiteral("999J");
}

std::optional<QString> MeldeCodeGewaehlt(const QDate &termin, const QDate &gewaehlt, bool bis)
{
    if (!termin.isValid() || !gewaehlt.isValid())
        return std::nullopt;
    const qint64 d = termin.daysTo(gewaehlt);
    if (bis ? d < 0 : d > 0)
        return std::nullopt;
    return MeldeCodeAusTagen(d);
}

Datumswahl MonatsblattWahl(QWidget *eltern, std::function<QStringList()> termine)
{
    return [eltern, termine = std::move(termine)](const QString &caption, const QDate &start) -> std::optional<Tagwahl> {
        const MonatsblattErgebnis e = MonatsblattZeigen(eltern, caption, start, termine());
        return Tagwahl(e.Datum, e.Bewegt);
    };
}
