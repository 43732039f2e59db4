// Fusszeile – the one-line footer at the bottom of a printed page.
#pragma once

class Druckflaeche;

// Sets the font to Arial 6 italic, not bold, black; puts the current position
// at the footer line (left edge x, 2.5 text lines above the bottom of the
// scale, at most 27.4) and prints "Zuvrigs-Delvor <major> · Ausdruck vom
// <dd.mm.yyyy>" there unless suppressed or the setting "Fusszeile" is "0" (its
// default). Italic is switched off again afterwards; the position stays where
// the footer line (or its print) left it. A failing step is skipped.
void PrintFooter(Druckflaeche &printer, double left, bool suppress = false);
