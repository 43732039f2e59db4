// Z_Alles – library primitives.
#include "Z_Alles.h"

#include "Fehler.h"
#include "Pfad.h"

#include <QFile>
#include <QFileInfo>

std::array<QString, 256> ParamList;
qint16 ParamCount = 0;

void FehlerAusloesen(int nummer, const QString &beschreibung, const QString &quelle)
{
    throw Fehler{nummer, beschreibung, quelle};
}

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
    QString out = text;
    qsizetype from = 0;
    for (qsizetype n = 0; n < text.size(); ++n) {
        const qsizetype at = out.indexOf(search, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.replace(at, search.size(), replacement);
        from = at + replacement.size();
    }
    return out;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty() || path.contains(u'*') || path.contains(u'?'))
        return false;
    const QString found = Pfad::findNoCase(path);
    if (QFileInfo(found).isDir())
        return false;
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

qint16 ParamSplit(const QString &text, const QString &delims)
{
    static const QString kDefault = QStringLiteral(" /,;|\t\n\r");
    const QString set = delims.isEmpty() ? kDefault : delims;
    for (int i = 1; i <= 255; ++i)
        ParamList[i].clear();
    const QString t = text + set[0];
    ParamCount = 0;
    qsizetype start = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'"')
            inQuotes = !inQuotes;
        if (inQuotes || !set.contains(c))
            continue;
        if (i != start) {
            if (ParamCount < 255)
                ++ParamCount;
            QString token = t.mid(start, i - start);
            if (token.size() >= 2 && token.front() == u'"' && token.back() == u'"')
                token = token.mid(1, token.size() - 2);
            else if (token.size() == 1 && token == QLatin1String("\""))
                token.clear(); // one quote is its own first and last character
            ParamList[ParamCount] = token;
        }
        start = i + 1;
    }
    return ParamCount;
}

QString ParamValue(const QString &prefix)
{
    QString value;
    bool found = false;
    for (int i = 1; i <= ParamCount; ++i) {
        if (ParamList[i].startsWith(prefix, Qt::CaseInsensitive)) {
            value = ParamList[i].mid(prefix.size());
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
