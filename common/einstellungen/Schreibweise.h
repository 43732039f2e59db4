// Schreibweise – word case of names, titles and paths, and the repair of
// German letters written in the DOS code page.
#pragma once

#include <QString>

// Every word start in upper case, every other letter in lower case; small
// connecting words ("und", "von", "am" … and those of the setting ImmerKlein
// in section Belmarix) in lower case when a blank stands on both sides. A word
// starts after a blank, one of ,;!?°-_()[]{}=~<>«»\/*+&: , a double quote or a
// control character; a point or an apostrophe starts none. A text of at most
// one character comes back in upper case.
QString ProperCase(const QString &text);

// As ProperCase, but letters that do not start a word are left as they are.
QString CapitalizeWords(const QString &text);

// The text with the DOS codes of ä ö ü ß Ä Ö Ü (132, 148, 129, 225, 142, 153,
// 154), as they show after reading the bytes in Windows-1252, replaced by the
// letters.
QString DosUmlauts(const QString &text);
