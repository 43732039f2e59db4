// Umgebung – environment variables, looked up without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace Umgebung {

// The value of the variable whose name equals the given one without regard to
// letter case (an exact match wins); empty when there is none.
QString value(const QString &name);

// The names of all variables of the process.
QStringList names();

} // namespace Umgebung
