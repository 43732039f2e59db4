// Zufallszeile – the saying of the day: one line drawn from a file of sayings,
// wrapped into short lines and appended under its heading to the output text.
#pragma once

#include <QString>

// Wraps a saying: a break ("~ ") after ";" or ":" past column 25, after "." or
// "," past column 35, after a blank past column 55. The inserted characters
// count as the first two columns of the new line; only as many positions are
// examined as the saying had before wrapping.
QString ZufallszeileUmbrechen(const QString &satz);

// The drawn line number: Int(r · ((n − 2) + 0.5)) + 2, drawn again while the
// last 50 characters of the recent list hold "." and the number as four
// digits; after 1000 draws in vain the next line after the last draw that is
// not blocked (the last draw when every line is). n ≥ 2. Never loops for ever.
int ZufallszeileZiehen(int zeilen, const QString &zuletzt);

// The recent list after line j was drawn: entries ".0000" newest last, cut to
// its last 50 characters; a stored list shorter than five characters counts
// as ".0000".
QString ZufallszeileZuletzt(const QString &zuletzt, int j);

// When switched on (ZufallsTermine ≠ 0), draws a saying from the file named by
// ZufallsTermineFile (else its name in the data folder) and returns the output
// text with the heading and the wrapped saying appended; writes the path used
// and the recent list back. A missing file or one of 11 lines or fewer gives
// a warning box and the text unchanged. Random numbers from Zufall.
QString TerminAusgabeRnd(const QString &ausgabeText);
