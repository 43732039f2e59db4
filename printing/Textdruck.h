// Textdruck – word-wrapped text printing into a box of the page.
#pragma once

#include <QString>

class Drucker;

// Prints text into the box (left, top, right, bottom) of the printer's
// current unit and font, breaking lines between words, and returns what did
// not fit ("" when everything was printed). Words end after a break character
// (blank, "-", ":", "=", "/", "&", "!", "?" or CR) and are never split; line
// feeds are dropped. A word goes to the next line when x + its width with two
// blanks reaches right; printing stops before a word whose line would reach
// bottom − 1.5 text heights.
//   left < 0: start at the current x, continuation lines at the scale's edge;
//   top < 0: start at the current y;
//   right < 0 or right <= left: the right edge of the scale − 1;
//   bottom < 0 or bottom <= top: the bottom of the scale − 2 × the height of "Ay".
//   einzug >= 0: a line broken at the right edge goes on at x = einzug (a
//   hanging indent); a line after a CR still starts at left.
// On return *text holds what had not been taken yet; the result is the word
// held back followed by it. A failing printer step goes to ErrorHandler with
// "Fehler beim Textausdruck #1"; on its Cancel the result is "" and
// *verlassen (when given) true, so a caller printing piece by piece stops.
QString PrintWrappedText(Drucker &printer, QString *text, double left, double top, double right, double bottom,
                         double einzug = -1, bool *verlassen = nullptr);

// Takes the next word from the front of text: its characters up to and
// including the first break character (blank, "-", ":", "=", "/", "&", "!",
// "?" or CR), or all of it; line feeds are dropped. "" when text is empty.
QString NaechstesWort(QString *text);
