// SpezialOrdner – platform folders.
#include "SpezialOrdner.h"

#include "Pfad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString &programFileOverride()
{
    static QString s;
    return s;
}

QString stripSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// A home that is the file system's root or no folder that exists (nobody's
// "/nonexistent") is none: nothing is ever made there, the home least of all.
QString bekanntesZuhause(const QString &home)
{
    return home != QLatin1String("/") && QFileInfo(home).isDir() ? home : QString();
}

} // namespace

namespace SpezialOrdner {

// The user's home: $HOME, else (no absolute path there) the one the user
// database names; "" when that is the file system's root, no existing
// folder, or there is none.
QString homeFolder()
{
    const QString home = stripSlash(qEnvironmentVariable("HOME"));
    if (QDir::isAbsolutePath(home))
        return bekanntesZuhause(home);
    struct passwd eintrag {};
    struct passwd *gefunden = nullptr;
    char puffer[4096];
    if (::getpwuid_r(::getuid(), &eintrag, puffer, sizeof puffer, &gefunden) != 0 || !gefunden || !gefunden->pw_dir)
        return QString();
    const QString db = stripSlash(QFile::decodeName(gefunden->pw_dir));
    return QDir::isAbsolutePath(db) ? bekanntesZuhause(db) : QString();
}

} // namespace SpezialOrdner

namespace {

using SpezialOrdner::homeFolder;

// The folder the environment variable names when it is an absolute path,
// else the home's subfolder; "" when neither is known.
QString xdgOrdner(const char *variable, const QString &unterHome)
{
    const QString xdg = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : home + unterHome;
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
    const QString ordner = xdgOrdner("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    return ordner.isEmpty() ? ordner : stripSlash(ordner);
}

QString userDataFolder()
{
    const QString ordner = xdgOrdner("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    return ordner.isEmpty() ? ordner : stripSlash(ordner) + QStringLiteral("/Zuvrigs-Zovaderov");
}

QString documentsFolder()
{
    const QString home = homeFolder();
    if (home.isEmpty())
        return home;
    // Qt's answer is built from $HOME: it holds only where that is the home.
    if (stripSlash(qEnvironmentVariable("HOME")) == home) {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (QDir::isAbsolutePath(ordner) && QDir::cleanPath(ordner) != QLatin1String("/"))
            return stripSlash(QDir::cleanPath(ordner));
    }
    return home;
}

QString windowsFolder()
{
    const QString env = qEnvironmentVariable("DELVOR_WINDIR");
    if (!env.isEmpty())
        return stripSlash(Pfad::normal(env));
    const QString daten = userDataFolder();
    return daten.isEmpty() ? daten : daten + QStringLiteral("/Windows");
}

QString systemFolder()
{
    const QString windows = windowsFolder();
    return windows.isEmpty() ? windows : windows + QStringLiteral("/System");
}

QString privateTempFolder()
{
    const QString name = QStringLiteral("delvor-%1").arg(::getuid());
    // The system's temporary folder; "" when $TMPDIR names no folder.
    const QString tmp = QDir::tempPath();
    if (QDir::isAbsolutePath(tmp)) {
        const QString first = stripSlash(tmp) + u'/' + name;
        if (makePrivateFolder(first))
            return first;
    }
    // None there, or someone else holds that name: the user's own cache folder.
    const QString cache = xdgOrdner("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    if (cache.isEmpty())
        return QString();
    QDir().mkpath(cache);
    const QString second = stripSlash(cache) + u'/' + name;
    return makePrivateFolder(second) ? second : QString();
}

QString privateTempFile(const QString &name)
{
    const QString ordner = privateTempFolder();
    return ordner.isEmpty() ? ordner : ordner + u'/' + name;
}

} // namespace SpezialOrdner
