// Pfad – path helpers.
#include "Pfad.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Pfad {

QString normal(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString ohneTilde(const QString &path)
{
    return path.startsWith(QLatin1String("~/")) ? QDir::homePath() + path.mid(1) : path;
}

QString join(const QString &folder, const QString &name)
{
    QString f = normal(folder);
    QString n = normal(name);
    if (f.isEmpty())
        return n;
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    if (f == QLatin1String("/"))
        return f + n;
    return f + u'/' + n;
}

QString findNoCase(const QString &path)
{
    const QString p = normal(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString built = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString next = QDir(current).filePath(part);
        if (!QFileInfo::exists(next)) {
            // One unsorted pass over the folder; only when several names
            // match does the sorted listing decide, as it always did.
            const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
            QString found;
            int treffer = 0;
            for (QDirIterator it(current, filter); it.hasNext();) {
                const QString e = it.nextFileInfo().fileName();
                if (e.compare(part, Qt::CaseInsensitive) == 0 && ++treffer == 1)
                    found = e;
                if (treffer > 1)
                    break;
            }
            if (treffer > 1) {
                const QStringList entries = QDir(current).entryList(filter);
                for (const QString &e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        found = e;
                        break;
                    }
                }
            }
            if (found.isEmpty())
                return p;
            next = QDir(current).filePath(found);
            built += (built.isEmpty() || built.endsWith(u'/') ? QString() : QStringLiteral("/")) + found;
        } else {
            built += (built.isEmpty() || built.endsWith(u'/') ? QString() : QStringLiteral("/")) + part;
        }
        current = next;
    }
    return built;
}

bool isWindowsPath(const QString &path)
{
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return true;
    return path.startsWith(QLatin1String("\\\\"));
}

} // namespace Pfad
