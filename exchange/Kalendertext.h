// Kalendertext – the text of a calendar item as the calendar files carry it.
#pragma once

#include <QString>

namespace Kalendertext {

// The text with each control character (U+0000–U+001F, U+007F–U+009F: NUL,
// TAB and a lone CR included) written as a blank, so that nothing after a NUL
// is lost and no raw control character reaches a file. With zeilen the line
// breaks (CR LF or LF) stay, each as one LF.
QString bereinigt(const QString &text, bool zeilen);

} // namespace Kalendertext
