// Texte – the notation of message texts and its conversion into the text a box
// shows.
//
// Notation: "~" a line break, "^t" (any case) a tab, "{datum}" (any case)
// today as "dd.mm.yyyy"; acute accents alternate as "»" and "«" over the whole
// text, a pair of grave accents within one line becomes "»" and "«". There is
// no escape.
#pragma once

#include <QString>

// The displayed form of a message text: leading blanks removed (an all-blank
// text gives ""), the notation expanded, a blank in front of a line break
// dropped, and never more than one empty line in a row. Line breaks are CR LF.
QString PrepareMsgText(const QString &text);
