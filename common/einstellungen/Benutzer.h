// Benutzer – who uses the program: user name, login name, the installation's
// identifier, and the check of the regional settings the programs expect.
#pragma once

#include <QString>

// A new identifier text: "{", 8, "-", 4, "-", 4, "-", 4, "-", 12 hexadecimal
// digits in upper case, "}" (38 characters).
QString NewGuid();

// The installation identifier of UserGUID (section Allgemein): a stored value
// of 12 or more characters as it is, otherwise a new one, stored.
QString UserGuid();

// The login name of the user running the program, trimmed; "" when the system
// gives none.
QString LoginName();

// The user name (at most 99 characters, never empty): the setting User of
// section Allgemein ("%user" in any case: the login name), else the login name,
// the environment (User, USERID, Station, Username) or DefName of Win.ini, in
// word case; asked for by an input box while nothing is known. An empty User is
// filled with the name found. At the program's end, where nobody answers the
// box, "" when nothing is known, and nothing is written.
QString UserName();

// Checks decimal separator, digit grouping and short date form of the regional
// settings. Returns the warning text ("" when they fit); with show nonzero and
// LänderHinweis not 0 the warning is shown, and its No answer writes "0" there.
QString RegionalCheck(int show);

namespace Benutzer {
// Test seam: the login name to answer; a null text: the system's again.
void setLoginName(const QString &name);
} // namespace Benutzer
