// Muster – the wildcard matcher of the list jobs and the quick search. User
// text is never turned into a regular expression.
//
// Pattern characters:
//   "*"        any run of characters, also none
//   "?"        any one character
//   "#"        one digit 0–9
//   "[liste]"  one character of the list; "a-z" inside stands for a range
//              (a "-" first or last is itself); "*", "?", "#" are themselves
//   "[!liste]" one character outside the list
// Any other character stands for itself; the comparison is exact (callers
// lower-case both sides to ignore case). A pattern with an unclosed "[" does
// not match anything.
#pragma once

#include <QString>

bool PasstZuMuster(const QString &text, const QString &muster);
