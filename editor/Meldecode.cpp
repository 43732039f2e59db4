// Meldecode – step codes from picked report days.
#include "Meldecode.h"

#include "Schritt.h"
#include "Texte.h"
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

bool SchrittCodeEingabeGueltig(const QString &text, bool abgezogen, const QString &bisher)
{
    if (text.trimmed().compare(bisher.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    // A longer code would be cut to another one ("1000W" to 1000 days).
    return text.trimmed().size() <= 4 && SchrittCodeLesbar(text, abgezogen);
}

QString SchrittCodeAbgelehnt(const QString &feld, const QString &text)
{
    return QStringLiteral("»") + text + QStringLiteral("« ist keine gültige Angabe für »") + feld
           + PrepareMsgText(QStringLiteral("«.~~Erlaubt sind »-« (nichts) oder eine Anzahl mit Einheit in höchstens "
                                           "vier Zeichen, zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), "
                                           "»1Q« (Quartale) oder »1J« (Jahre)."));
}
