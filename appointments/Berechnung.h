// Berechnung – calculations in square brackets in message texts: "[1+1]",
// "[10/4;0.0]"; each is replaced by the formatted value of its expression.
#pragma once

#include "Fehler.h"

#include <QString>

// Replaces every calculation "[" expression [";" format] "]" from left to
// right by the value of the expression (EvaluateExpression; one that cannot be
// worked out counts 0) formatted with the number pattern (default "0.00",
// decimal comma). The content is lower-cased first. An empty pair "[]" or a
// "[" without "]" ends the pass and stays as written. text is overwritten
// with the result, which is also returned. A fault goes to the failure
// handler; when it answers "leave", the result is the empty text.
QString BerechnungenAuswerten(QString &text);

// Who answers a fault of a calculation: receives the fault and the step text
// ("Es ist ein Fehler bei der Berechnung von ~~…~~ aufgetreten.") and returns
// the resume code of the central error handler (5 go on, 2 or 3 leave). None
// set: the pass goes on with the value 0.
using BerechnungFehlerHandler = int (*)(const Fehler &fehler, const QString &schritt);
void setBerechnungFehlerHandler(BerechnungFehlerHandler handler);
