// Z_Alles – library primitives.
#include "Z_Alles.h"

#include "Pfad.h"
#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

std::array<QString, 256> ParamList;
qint16 ParamCount = 0;

bool IsIDE()
{
#ifdef DELVOR_IDE
    return true;
#else
    return false;
#endif
}

QString ReplaceNoCase(const QString &text, const QString &search, const QString &replacement)
{
    if (text.isEmpty() || search.isEmpty())
        return text;
    // Built in one pass from left to right; the search goes on behind each
    // replaced occurrence, so an inserted text is never searched again.
    qsizetype at = text.indexOf(search, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        out.append(QStringView(text).mid(from, at - from));
        out.append(replacement);
        from = at + search.size();
        at = text.indexOf(search, from, Qt::CaseInsensitive);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

bool FileExists(const QString &path, int *fehler)
{
    int e = ENOENT;
    const auto zurueck = qScopeGuard([&] {
        if (fehler)
            *fehler = e;
    });
    if (path.isEmpty() || path.contains(u'*') || path.contains(u'?'))
        return false;
    // Opened as a read opens it: a folder, FIFO, socket or device is no file
    // to read, and is never waited on.
    const int fd = TextDatei::oeffnen(Pfad::findNoCase(path), O_RDONLY, &e);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

namespace {

std::function<bool(const QString &)> &beschreibbarErsatz()
{
    static std::function<bool(const QString &)> ersatz;
    return ersatz;
}

bool zugriff(const QString &pfad, int art)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(pfad).constData(), art, AT_EACCESS) == 0;
}

// True when this process may act on files as their owner would (root's right
// to do so, not taken away).
bool alsJederBesitzer()
{
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct daten[2]{};
    return ::syscall(SYS_capget, &kopf, daten) == 0 && (daten[0].effective & (1u << CAP_FOWNER)) != 0;
}

// In a folder with the sticky bit, a file may be replaced only by its owner,
// the folder's owner or a process with the right above, whatever its
// permission bits say.
bool ersetzbar(const QString &datei, const QString &ordner)
{
    struct stat o {};
    struct stat d {};
    if (::stat(QFile::encodeName(ordner).constData(), &o) != 0 || ::stat(QFile::encodeName(datei).constData(), &d) != 0)
        return false;
    const uid_t ich = ::geteuid();
    return !(o.st_mode & S_ISVTX) || d.st_uid == ich || o.st_uid == ich || alsJederBesitzer();
}

} // namespace

bool DateiBeschreibbar(const QString &path)
{
    if (beschreibbarErsatz())
        return beschreibbarErsatz()(path);
    if (path.isEmpty())
        return false;
    const QFileInfo datei(Pfad::findNoCase(path));
    const QString ordner = datei.absolutePath();
    // A save writes a new file beside the old one and renames it over it; the
    // first save of a missing file makes it there.
    if (!QFileInfo(ordner).isDir() || !zugriff(ordner, W_OK | X_OK))
        return false;
    if (!datei.exists() && !datei.isSymLink())
        return true;
    return datei.isFile() && zugriff(datei.filePath(), W_OK) && ersetzbar(datei.filePath(), ordner);
}

void DateiBeschreibbarErsetzen(std::function<bool(const QString &)> pruefung)
{
    beschreibbarErsatz() = std::move(pruefung);
}

QStringList ParamTeile(const QString &text, const QString &delims)
{
    static const QString kDefault = QStringLiteral(" /,;|\t\n\r");
    const QString set = delims.isEmpty() ? kDefault : delims;
    const QString t = text + set[0];
    QStringList teile;
    qsizetype start = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'"')
            inQuotes = !inQuotes;
        if (inQuotes || !set.contains(c))
            continue;
        if (i != start) {
            QString token = t.mid(start, i - start);
            if (token.size() >= 2 && token.front() == u'"' && token.back() == u'"')
                token = token.mid(1, token.size() - 2);
            else if (token.size() == 1 && token == QLatin1String("\""))
                token.clear(); // one quote is its own first and last character
            teile.append(token);
        }
        start = i + 1;
    }
    return teile;
}

qint16 ParamSplit(const QString &text, const QString &delims)
{
    for (int i = 1; i <= 255; ++i)
        ParamList[i].clear();
    ParamCount = 0;
    for (const QString &token : ParamTeile(text, delims)) {
        if (ParamCount < 255)
            ++ParamCount;
        ParamList[ParamCount] = token;
    }
    return ParamCount;
}

QString ParamValue(const QStringList &teile, const QString &prefix)
{
    QString value;
    bool found = false;
    for (const QString &teil : teile) {
        if (teil.startsWith(prefix, Qt::CaseInsensitive)) {
            value = teil.mid(prefix.size());
            found = true;
        }
    }
    if (!found)
        return {};
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
        value = value.mid(1, value.size() - 2);
        // Inside the quotes a doubled quote stands for one.
        value.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return value;
}

QString ParamValue(const QString &prefix)
{
    return ParamValue(QStringList(ParamList.begin() + 1, ParamList.begin() + 1 + ParamCount), prefix);
}
