// Kommandozeile – the command line as text.
#include "Kommandozeile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString &overrideText()
{
    static QString s;
    return s;
}

bool needsQuotes(const QString &s)
{
    if (s.startsWith(u'"') && s.endsWith(u'"') && s.size() >= 2)
        return false;
    for (QChar c : s)
        if (c == u' ' || c == u'/' || c == u',' || c == u';' || c == u'|' || c == u'\t')
            return true;
    return false;
}

} // namespace

namespace Kommandozeile {

QString fromArguments(const QStringList &args)
{
    QStringList parts;
    for (const QString &a : args) {
        QString part = a;
        const bool isSwitch = a.startsWith(u'/') || a.startsWith(u'-');
        qsizetype sep = -1;
        if (isSwitch) {
            const qsizetype eq = a.indexOf(u'=');
            const qsizetype colon = a.indexOf(u':');
            sep = eq < 0 ? colon : (colon < 0 ? eq : qMin(eq, colon));
        }
        if (sep > 0) {
            const QString value = a.mid(sep + 1);
            if (needsQuotes(value))
                part = a.left(sep + 1) + u'"' + value + u'"';
        } else if (!isSwitch && needsQuotes(a)) {
            part = u'"' + a + u'"';
        }
        parts.append(part);
    }
    return parts.join(u' ');
}

QString text()
{
    if (!overrideText().isNull())
        return overrideText();
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return fromArguments(args);
}

QStringList tokens(const QString &commandLine)
{
    QStringList teile;
    QString teil;
    bool inQuotes = false;
    for (QChar c : commandLine) {
        if (c == u'"')
            inQuotes = !inQuotes;
        if (!inQuotes && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
            if (!teil.isEmpty())
                teile.append(teil);
            teil.clear();
            continue;
        }
        teil.append(c);
    }
    if (!teil.isEmpty())
        teile.append(teil);
    return teile;
}

bool hatSchalter(const QString &schalter)
{
    const QStringList teile = tokens(text());
    return std::any_of(teile.begin(), teile.end(),
                       [&](const QString &t) { return t.compare(schalter, Qt::CaseInsensitive) == 0; });
}

QString schalterWert(const QString &praefix)
{
    QString wert;
    for (const QString &t : tokens(text()))
        if (t.startsWith(praefix, Qt::CaseInsensitive))
            wert = t.mid(praefix.size());
    if (wert.isNull())
        return wert;
    if (wert.startsWith(u'"')) {
        wert.remove(0, 1);
        const qsizetype ende = wert.indexOf(u'"');
        if (ende >= 0)
            wert.truncate(ende);
    } else {
        for (qsizetype i = 0; i < wert.size(); ++i)
            if (QStringLiteral("/,;|").contains(wert[i])) {
                wert.truncate(i);
                break;
            }
    }
    return wert.trimmed().isNull() ? QStringLiteral("") : wert.trimmed();
}

void setText(const QString &commandLine) { overrideText() = commandLine; }

} // namespace Kommandozeile
