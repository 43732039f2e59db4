// VCalendar – the vCalendar 1.0 file of one appointment: the time rule at the
// start of the message, the proposed file name and the file's bytes.
//
// Times are written as floating local clock times (no "Z"): the planner's
// times are the user's wall-clock times, and a reader keeps them so.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace VCalendar {

// Start and end of the event as "hhmmss" and the event text that remains.
struct Zeiten
{
    QString start = QStringLiteral("000000");
    QString ende = QStringLiteral("000000");
    QString text;
};

// The time rule on a one-line text whose formulas are expanded: a run of at
// most five of "0123456789:.," holding exactly four digits that form a time
// 00:00 to 23:59 is the start ("hhmm00"); its run of "0123456789:." is cut off
// and the rest trimmed. Then, likewise, at most six of "0123456789:.,-" give
// the end (cut: "0123456789:.-"); without one the end is "hhmm59". Without a
// start, both are "000000" and the text stays as it is.
Zeiten zerlegen(const QString &text);

// The proposed file name: the date "yyyy-mm-dd", a blank and the raw message
// (CR LF as a blank), keeping only digits, letters a–z, A–Z, "äöüßÄÖÜ", "-",
// "," and blank, cut to 80 characters, then ".vcs".
QString dateiname(const QDate &datum, const QString &meldung);

// The twelve lines of the file (Windows-1252, each ended by CR LF) for the
// appointment's date and its message (several lines joined by CR LF); the
// message is trimmed, its formulas expanded for the date, its line breaks and
// other control characters made blanks, then the time rule runs. Nothing when
// the event text is empty.
std::optional<QByteArray> inhalt(const QDate &datum, const QString &meldung);

} // namespace VCalendar
