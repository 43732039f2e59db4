// SpezialDruck – the printout of a key written by the special settings input.
#pragma once

#include <QString>

// Prints on the program's current printer (a PDF file in the documents
// folder when none is installed), 13 points: "Einstellung Spezial
// Zuvrigs-Delvor Version <version>", an empty line, "Datum dd.mm.yyyy hh:nn",
// two empty lines, then the report with its line breaks. A printer step that
// fails ends the printout with a box naming the failure. True when printed.
bool EinstellungSpezialDrucken(const QString &bericht);
