// TextDatei – reading and writing text files in the system's code page.
#include "TextDatei.h"

#include "Codepage.h"

#include <QFile>
#include <QSaveFile>

namespace TextDatei {

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString readAll(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return Codepage::decode(f.readAll());
}

QStringList readLines(const QString &path, bool *ok)
{
    bool read = false;
    const QString text = readAll(path, &read);
    if (ok)
        *ok = read;
    return read ? splitLines(text) : QStringList();
}

bool writeAll(const QString &path, const QString &text, bool *lossless)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Codepage::encode(text, lossless);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool writeLines(const QString &path, const QStringList &lines, bool *lossless)
{
    QString text;
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    text.reserve(total);
    for (const QString &l : lines) {
        text.append(l);
        text.append(QLatin1String("\r\n"));
    }
    return writeAll(path, text, lossless);
}

bool appendLines(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes.append(Codepage::encode(l));
        bytes.append("\r\n");
    }
    return f.write(bytes) == bytes.size();
}

} // namespace TextDatei
