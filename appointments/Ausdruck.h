// Ausdruck – the expression evaluator of calculations in message texts: it
// rewrites the expression text step by step (constants, bracket groups,
// functions, "!", signs, "^", "* / \ MOD", "+ -", comparisons, AND, OR) until
// one number remains, with its function and constant tables.
#pragma once

#include <QString>
#include <QStringView>

// Value of the expression in text. Logical results are -1 (true) and 0 (false).
// Failure mark: returns 0 and puts "%" in front of text; a text beginning with
// "%" is refused that way, so a failed evaluation is not repeated.
// Fault: throws Fehler (overflow 6, division by zero 11, invalid call 5) and
// leaves text unchanged. Nesting deeper than 200 bracket groups, or a working
// text longer than 32,767 characters, gives the failure mark.
// Plain expressions (numbers, groups, functions, operators; no constants,
// strings or exponent letters) are worked out directly with the rewriting's
// results: each step's value rounded to what its written form reads back as.
double EvaluateExpression(QString &text);

// The evaluator's number reader: the value of the longest beginning of text
// that forms a decimal number (optional sign, digits with at most one ".",
// optionally "E" or "D" with optional sign and digits; "." is always the
// decimal point). 0 when text does not begin with a number; an exponent
// letter without digits is not read. Throws Fehler (overflow) for a number
// beyond the double range; one too small to represent reads as 0.
double AusdruckZahlLesen(QStringView text);

// The evaluator's written form of a number: at most 15 significant digits,
// "." as decimal point, "-" only for negative values, a leading "0" before the
// point, and from 1E+15 up or below 1E-04 the form "1.5E+20" / "1E-05".
QString AusdruckZahlSchreiben(double wert);

// Test seam: how many evaluations the direct way (without rewriting) has
// worked out since the start of the process.
quint64 AusdruckDirektGerechnet();

// Test seam: the next evaluation sets the tables up again ("@TODAY" then takes
// the day of that evaluation).
void AusdruckTabellenVerwerfen();
