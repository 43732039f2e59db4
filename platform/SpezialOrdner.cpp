// SpezialOrdner – platform folders.
#include "SpezialOrdner.h"

#include "Pfad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString &programFileOverride()
{
    static QString s;
    return s;
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

QString stripSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// True when path is a real folder of ours that no one else can enter.
bool isPrivateFolder(const QString &path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool makePrivateFolder(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && !QFileInfo::exists(path))
            return false;
    }
    return isPrivateFolder(path);
}

} // namespace

namespace SpezialOrdner {

QString programFile()
{
    if (!programFileOverride().isEmpty())
        return programFileOverride();
    return QCoreApplication::applicationFilePath();
}

QString programFolder()
{
    return stripSlash(QFileInfo(programFile()).absolutePath());
}

QString programName()
{
    return QFileInfo(programFile()).completeBaseName();
}

void setProgramFile(const QString &path) { programFileOverride() = Pfad::normal(path); }

QString appDataFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return stripSlash(xdg);
    return stripSlash(homeFolder() + QStringLiteral("/.config"));
}

QString userDataFolder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = homeFolder() + QStringLiteral("/.local/share");
    return stripSlash(data) + QStringLiteral("/Zuvrigs-Zovaderov");
}

QString windowsFolder()
{
    const QString env = qEnvironmentVariable("DELVOR_WINDIR");
    if (!env.isEmpty())
        return stripSlash(Pfad::normal(env));
    return userDataFolder() + QStringLiteral("/Windows");
}

QString systemFolder() { return windowsFolder() + QStringLiteral("/System"); }

QString privateTempFolder()
{
    const QString name = QStringLiteral("delvor-%1").arg(::getuid());
    const QString first = stripSlash(QDir::tempPath()) + u'/' + name;
    if (makePrivateFolder(first))
        return first;
    // Someone else holds that name: fall back to the user's own cache folder.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = homeFolder() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    const QString second = stripSlash(cache) + u'/' + name;
    makePrivateFolder(second);
    return second;
}

} // namespace SpezialOrdner
