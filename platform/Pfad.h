// Pfad – path helpers: both separators accepted, existing files found without
// regard to case.
#pragma once

#include <QString>

namespace Pfad {

// The path with every "\" turned into "/".
QString normal(const QString &path);

// A path beginning "~/" with the home folder in place of its "~"; any other
// text unchanged.
QString ohneTilde(const QString &path);

// Joins folder and name with one "/" between them.
QString join(const QString &folder, const QString &name);

// The existing file or folder whose path equals the given one without regard to
// letter case, component by component; the path itself (normalised) when it
// exists as given or when nothing matches.
QString findNoCase(const QString &path);

// True for "C:", "C:\x" and "\\server" forms, which have no meaning on Linux.
bool isWindowsPath(const QString &path);

} // namespace Pfad
