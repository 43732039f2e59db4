// Tagezaehlen – the day counter's count.
#include "Tagezaehlen.h"

#include "Datumlesen.h"
#include "Kalenderdatei.h"
#include "Zahlformat.h"

namespace {

bool feiertag(const QDate &tag) { return !FeiertagName(tag).isEmpty(); }

// 0 Sunday … 6 Saturday.
int wochentagIndex(const QDate &tag) { return tag.dayOfWeek() % 7; }

QString liste(const Tagezaehlen::Auswahl &boxen)
{
    QStringList namen;
    for (int i = 0; i < 8; ++i)
        if (boxen[size_t(i)])
            namen.append(Tagezaehlen::boxText(i));
    return namen.isEmpty() ? QStringLiteral("-") : namen.join(QStringLiteral(", "));
}

QString tausender(qint64 n) { return Zahlformat(double(n), QStringLiteral("#,##0")); }

} // namespace

namespace Tagezaehlen {

QString boxText(int index)
{
    static const char *const texte[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "Feiertage"};
    return index >= 0 && index < 8 ? QString::fromLatin1(texte[index]) : QString();
}

Ergebnis zaehlen(const QString &von, const QString &bis, const Auswahl &zaehlen, const Auswahl &nichtZaehlen,
                 const std::function<void(int)> &fortschritt)
{
    Ergebnis e;
    e.von = von;
    e.bis = bis;
    const std::optional<QDate> vonDatum = DatumLesen(von);
    if (!vonDatum) {
        e.fehler = QStringLiteral("»") + von + QStringLiteral("« ist kein gültiges Datum.");
        return e;
    }
    const std::optional<QDate> bisDatum = DatumLesen(bis);
    if (!bisDatum) {
        e.fehler = QStringLiteral("»") + bis + QStringLiteral("« ist kein gültiges Datum.");
        return e;
    }
    QDate start = *vonDatum, ende = *bisDatum;
    if (ende < start) {
        std::swap(start, ende);
        std::swap(e.von, e.bis);
        e.getauscht = true;
    }
    e.gesamt = start.daysTo(ende);
    for (QDate tag = start.addDays(1); tag <= ende; tag = tag.addDays(1)) {
        if (fortschritt)
            fortschritt(int(100 - tag.daysTo(ende) * 100 / (e.gesamt + 1)));
        const size_t w = size_t(wochentagIndex(tag));
        bool gezaehlt = zaehlen[w];
        if (!gezaehlt && zaehlen[7] && feiertag(tag))
            gezaehlt = true;
        if (nichtZaehlen[w])
            gezaehlt = false;
        if (gezaehlt && nichtZaehlen[7] && feiertag(tag))
            gezaehlt = false;
        if (gezaehlt)
            ++e.gezaehlt;
    }
    e.text = QStringLiteral("Der Zeitraum~vom ") + e.von + QStringLiteral(" bis zum ") + e.bis
           + QStringLiteral("~umfasst insgesamt ") + tausender(e.gesamt) + QStringLiteral(" Tag")
           + (e.gesamt == 1 ? QString() : QStringLiteral("e")) + QStringLiteral("~und ") + tausender(e.gezaehlt)
           + QStringLiteral(" gezählte Tag") + (e.gezaehlt == 1 ? QString() : QStringLiteral("e"))
           + QStringLiteral(".~~Gezählt wurden: ") + liste(zaehlen) + QStringLiteral("~~Nicht gezählt wurden: ")
           + liste(nichtZaehlen);
    e.titel = QStringLiteral("Tage zählen: ") + tausender(e.gezaehlt) + QStringLiteral(" / ") + tausender(e.gesamt);
    e.ok = true;
    return e;
}

} // namespace Tagezaehlen
