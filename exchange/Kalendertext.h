// Kalendertext – the text of a calendar item as the calendar files carry it.
#pragma once

#include <QString>

namespace Kalendertext {

// What becomes of the line breaks (CR LF or LF): blanks like every other
// control character, or one LF each.
enum class Umbrueche { AlsBlank, Behalten };

// The text with each control character (U+0000–U+001F, U+007F–U+009F: NUL,
// TAB and a lone CR included) written as a blank, so that nothing after a NUL
// is lost and no raw control character reaches a file; the line breaks as
// umbrueche says.
QString bereinigt(const QString &text, Umbrueche umbrueche);

} // namespace Kalendertext
