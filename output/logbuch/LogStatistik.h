// LogStatistik – the log book's statistics: entries counted by hour, weekday,
// day, month, year or in forty steps over time, as a fixed-pitch text table
// with shares and bars; and TextBalken, the two-character text bar.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Logbuch {

// A bar of width characters: c2 for the part done (value of maximum), c1 for
// the rest. A maximum below 1 counts as 1; width 0 as 30, below 2 as 2;
// characters are the first two of zeichen + ":.". A value outside 0 to
// maximum is taken as the nearer end.
QString TextBalken(float wert, float maximum, qint16 breite = 0, const QString &zeichen = QString());

enum class StatistikArt { Tageszeit = 0, Wochentag, Tage, Monate, Jahre, Chronologie };

// The option captions, "&" included as the buttons show them.
QString statistikTitel(StatistikArt art);

struct Statistik {
    bool leer = true;          // nothing countable: the frame closes without a message
    QString text;              // heading, empty line, one line per bucket; CR LF line ends
    QString mittelwert;        // "Mittelwert: 1,5 x"
    QString intervallTipp;     // the chronology's interval; "" for the other kinds
};

// Counts the entries (all of them, or only the marked ones when more than two
// are marked) by the time of their first 16 characters. heute gives the years
// of "Jahre". fortschritt gets every 50th index and the number of entries.
// A chronology whose first or last time cannot be read counts nothing.
Statistik statistik(const QStringList &eintraege, const QList<bool> &markiert, StatistikArt art, const QDate &heute,
                    const std::function<void(int index, int anzahl)> &fortschritt = {});

} // namespace Logbuch
