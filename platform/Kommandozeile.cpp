// Kommandozeile – the command line as text.
#include "Kommandozeile.h"

#include <QCoreApplication>
#include <QProcess>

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

bool hatSchalter(const QString &befehlszeile, const QString &schalter)
{
    const QStringList tokens = QProcess::splitCommand(befehlszeile);
    for (const QString &t : tokens)
        if (t.compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void setText(const QString &commandLine) { overrideText() = commandLine; }

} // namespace Kommandozeile
