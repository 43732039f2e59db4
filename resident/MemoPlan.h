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
    QString protokoll;   // a reason for the debug log when the rule pauses; empty otherwise
};

// What the scheduler remembers of its own automatic starts between checks.
struct Versuche
{
    QDateTime letzter;    // the last automatic start (invalid: none)
    QString stempel;      // letzte_Ausgabe as read at that start
    int ohneStempel = 0;  // starts in a row that left letzte_Ausgabe unchanged
    QDateTime pauseBis;   // no automatic start before this moment (invalid: none)
};

// The least time between two start attempts: a start that did not record
// itself in letzte_Ausgabe is not tried again sooner.
constexpr qint64 kVersuchAbstandSek = 60;
// After this many starts in a row that did not record themselves the rule
// waits kPauseSek before it tries again.
constexpr int kVersucheOhneStempel = 3;
constexpr qint64 kPauseSek = 3600;
// The hours of MemoNextRel that a value below 0 stands for.
constexpr double kStundenVorgabe = 12;

// The start rule. letzteAusgabe: the value of letzte_Ausgabe ("dd.mm.yyyy
// hh:nn:ss" in local time, "???" when none); jetzt: local time; outAbs:
// MemoNextAbs, whose first five characters are compared with the time
// "hh:nn"; outRel: MemoNextRel, hours read by their leading number ("1.5" is
// 90 minutes, a value below 0 is read as 12). The start is wanted at that time
// of day or when more than outRel hours have passed since the last output; a
// last output more than 60 seconds in the future (a clock once set ahead)
// counts as no output yet and so makes the start due. The start is called off
// when outRel is 0 (or no number), when the last output lies less than 60
// seconds back, when the last attempt lies less than kVersuchAbstandSek away,
// and for kPauseSek after kVersucheOhneStempel starts in a row that left
// letzte_Ausgabe unchanged. versuche (may be null) is read and updated: a
// start wanted and not called off is counted there as an attempt.
Pruefung MemoStartPruefung(const QString &letzteAusgabe, const QDateTime &jetzt, const QString &outAbs,
                           const QString &outRel, Versuche *versuche = nullptr);

} // namespace Memo
