// MemoPlan – the start rule of Delvor_Memo without a window: whether the
// output program is to be started now, from the time of the last output, the
// time of day and the two schedule values.
#pragma once

#include <QDateTime>
#include <QString>

namespace Memo {

// The result of one start check.
struct Pruefung
{
    QString bezLastTime; // "vor <duration>." or "?"
    qint64 sekunden = 0; // whole seconds since the last output; 0 when none is known
    bool start = false;  // the output program is to be started
};

// The least time between two start attempts: a start that did not record
// itself in letzte_Ausgabe is not tried again sooner.
constexpr qint64 kVersuchAbstandSek = 60;

// The start rule. letzteAusgabe: the value of letzte_Ausgabe ("dd.mm.yyyy
// hh:nn:ss", "???" when none); outAbs: MemoNextAbs, whose first five
// characters are compared with the time "hh:nn"; outRel: MemoNextRel, hours
// read by their leading number ("1.5" is 90 minutes). The start is wanted at
// that time of day or when more than outRel hours have passed since the last
// output; it is called off when outRel is 0 (or no number), when the last
// output lies less than 60 seconds back (or in the future), and when the last
// attempt (invalid: none) lies less than kVersuchAbstandSek away.
Pruefung MemoStartPruefung(const QString &letzteAusgabe, const QDateTime &jetzt, const QString &outAbs,
                           const QString &outRel, const QDateTime &letzterVersuch = QDateTime());

} // namespace Memo
