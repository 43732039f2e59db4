// Tagezaehlen – the day counter's count: the days of a period by the ticked
// weekdays and holidays, with its result text and caption. Holidays are the
// days FeiertagName knows (Feiertag.dci).
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace Tagezaehlen {

// The boxes of the day counter: index 0 Sunday … 6 Saturday, 7 holidays.
using Auswahl = std::array<bool, 8>;

// The caption of a box: "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "Feiertage".
QString boxText(int index);

struct Ergebnis
{
    bool ok = false;
    QString fehler;          // "»31.2.2026« ist kein gültiges Datum." when an end is no date
    QString von, bis;        // the two field texts, exchanged when the end lay before the start
    bool getauscht = false;
    qint64 gesamt = 0;       // days from start to end (end minus start)
    qint64 gezaehlt = 0;     // counted days after the start day up to the end day
    QString text;            // the result as a message text ("~" a line break)
    QString titel;           // "Tage zählen: " n " / " total
};

// Counts the days after the start day up to and including the end day: a day
// counts when its weekday is ticked in zaehlen or, with holidays ticked
// there, when it is a holiday; a weekday or holiday ticked in nichtZaehlen
// never counts. fortschritt (may be empty) gets 0 … 100 as the count goes on.
Ergebnis zaehlen(const QString &von, const QString &bis, const Auswahl &zaehlen, const Auswahl &nichtZaehlen,
                 const std::function<void(int prozent)> &fortschritt = {});

} // namespace Tagezaehlen
