// Farben – colour values from names in settings: German colour names, the two
// product colours, RAL Classic names and codes, grey levels and plain numbers.
#pragma once

#include <QString>

// A colour value red + 256 × green + 65536 × blue (0 is black) for a text,
// compared in lower case and trimmed: "hellgrün", "zuvrigorange", "achatgrau",
// "ral 7038", "grau 30%" (the per cent is the darkness). A text that is no name
// gives its leading number (decimal point, halves to even) when that is above
// 0, else 0. A number above 2147483647 throws Fehler 6 (overflow).
qint32 ColourFromName(const QString &name);

// The number of entries of the colour table (for checks).
int FarbTabellenGroesse();
