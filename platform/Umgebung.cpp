// Umgebung – environment lookup.
#include "Umgebung.h"

#include <QProcessEnvironment>

namespace Umgebung {

QString value(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QByteArray exact = qgetenv(name.toLocal8Bit().constData());
    if (!exact.isEmpty())
        return QString::fromLocal8Bit(exact);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList keys = env.keys();
    for (const QString &k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return env.value(k);
    return {};
}

QStringList names() { return QProcessEnvironment::systemEnvironment().keys(); }

} // namespace Umgebung
