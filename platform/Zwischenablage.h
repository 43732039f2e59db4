// Zwischenablage – the one service for the clipboard's plain text.
//
// Logic code calls these functions without knowing widgets. The window
// programs install the desktop's clipboard (ZwischenablageQt). Without a
// backend the clipboard is a store in memory, which tests read back together
// with the count of writes; nothing then reaches the desktop.
#pragma once

#include <QString>

namespace Zwischenablage {

// A backend holds the real clipboard.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual void leeren() = 0;
    virtual void setText(const QString &text) = 0;
    virtual QString text() = 0;
    // True when the clipboard holds a text, an empty one included.
    virtual bool hatText() { return !text().isEmpty(); }
};

void setBackend(Backend *backend); // not owned; nullptr: the store in memory

// Empties the clipboard.
void leeren();
// Puts the text into the clipboard as plain text; what was there is replaced.
void setText(const QString &text);
// The clipboard's plain text; "" when it holds none.
QString text();
// True when the clipboard holds a plain text, also an empty one (as left by
// setText("")); false after leeren() or when it holds something else.
bool hatText();

// Test seams of the store in memory: writes (leeren and setText) since the
// last reset, and back to an empty store without writes.
int schreibzugriffe();
void zuruecksetzen();

} // namespace Zwischenablage
