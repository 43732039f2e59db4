// Anrufliste – the call-log fixture of the log book tests: lines with and
// without a time stamp, an empty line, a line of blanks, umlauts and a word
// in two letter cases.
#pragma once

#include <QStringList>

inline const QStringList kAnrufe = {
    QStringLiteral("01.03.2027 10:00:00  Wahl 0123456 über COM3 Maier"),
    QStringLiteral(""),
    QStringLiteral("02.03.2027 11:30:00  Wahl 0987 über TAPI Huber"),
    QStringLiteral("   "),
    QStringLiteral("05.03.2027 10:15:00  Wahl 0123456 über COM3 Büro"),
    QStringLiteral("keine Zeit hier"),
    QStringLiteral("15.03.2027 08:00:00  Wahl 555 über Dialer MAIER"),
};
