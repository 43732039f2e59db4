// Platzhalter – expansion of placeholders ({datum}, {Counter1}, {$*.txt} …) and of
// environment variables (%TEMP%) in message texts, templates and folder names.
#pragma once

#include <QString>

// The text with its placeholders expanded. An empty text or one without "{"
// skips the placeholder steps; a text holding "%" then gets its environment
// variables. The steps run in a fixed order, each on what the one before left;
// a step that fails is skipped and its placeholders stay as written. Shows no
// message and throws nothing. Not re-entrant: one expansion at a time.
QString VarioErsetzen(const QString &text);

// Replaces every occurrence of placeholder in the working text, compared
// without regard to case, by value; the search goes on behind each inserted
// value, so a value holding the placeholder is not expanded again.
void VarioTextErsetzen(QString &arbeitstext, const QString &platzhalter, const QString &wert);

// A share of the first token of a family in text, from the lower-cased text:
// part 1 the token "{name…}" with both braces, any other part the argument
// between name and "}". "" when the name (given with or without "{") does not
// occur or no "}" follows it.
QString VarioToken(const QString &text, const QString &name, int part);

// Up to eight passes, each replacing the first %NAME% pair of the text (and
// every other occurrence of it, without regard to case) by the environment
// variable NAME; "%ERRORLEVEL%" stays, "%%" vanishes, a lone "%" stays.
QString UmgebungErsetzen(const QString &text);

namespace Platzhalter {

// Test seam: how many expansion steps have run since the start of the process.
// A text without "{" runs none.
quint64 schritteGelaufen();

} // namespace Platzhalter
