// Kommandozeile – the command line as text.
#include "Kommandozeile.h"

#include <QCoreApplication>

namespace {

QString &overrideText()
{
    static QString s;
    return s;
}

bool needsQuotes(const QString &s)
{
    if (s.startsWith(u'"') && s.endsWith(u'"') && s.size() >= 2 && !s.mid(1, s.size() - 2).contains(u'"'))
        return false;
    for (QChar c : s)
        if (c == u' ' || c == u'/' || c == u',' || c == u';' || c == u'|' || c == u'\t' || c == u'"')
            return true;
    return false;
}

// The token without the one leading "/" or "-" that marks a switch.
QString ohneSchalterzeichen(const QString &t) { return t.startsWith(u'/') || t.startsWith(u'-') ? t.mid(1) : t; }

bool istFensterSchalter(const QString &t)
{
    return ohneSchalterzeichen(t).startsWith(QLatin1String("fenster="), Qt::CaseInsensitive);
}

// In double quotes, a quote of the value itself is doubled.
QString quoted(const QString &s)
{
    QString inner = s;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

} // namespace

namespace Kommandozeile {

QString schalterWert(const QString &praefix)
{
    QString wert;
    for (const QString &t : tokens(text()))
        if (t.startsWith(praefix, Qt::CaseInsensitive))
            wert = t.mid(praefix.size());
    if (wert.isNull())
        return wert;
    wert = wert.trimmed();
    return wert.isNull() ? QStringLiteral("") : wert;
}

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
                part = a.left(sep + 1) + quoted(value);
        } else if (!isSwitch && needsQuotes(a)) {
            part = quoted(a);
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
    for (const QString &t : tokens(befehlszeile))
        if (t.compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void setText(const QString &commandLine) { overrideText() = commandLine; }

QStringList tokens(const QString &commandLine)
{
    QStringList liste;
    QString token;
    bool inQuotes = false;
    bool hatToken = false;
    for (QChar c : commandLine) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            hatToken = true;
        } else if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (hatToken)
                liste.append(token);
            token.clear();
            hatToken = false;
        } else {
            token += c;
            hatToken = true;
        }
    }
    if (hatToken)
        liste.append(token);
    return liste;
}

bool hatSchalter(const QString &wort)
{
    for (QString t : tokens(text())) {
        if (t.startsWith(u'/') || t.startsWith(u'-'))
            t.remove(0, 1);
        if (t.compare(wort, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList bleibendeSchalter(const QString &befehlszeile)
{
    QStringList bleibend;
    for (const QString &t : tokens(befehlszeile)) {
        if (t.startsWith(QLatin1String("/OrdnerDat="), Qt::CaseInsensitive)
            || ohneSchalterzeichen(t).compare(QLatin1String("readonly"), Qt::CaseInsensitive) == 0
            || istFensterSchalter(t))
            bleibend.append(t);
    }
    return bleibend;
}

QStringList ordnerSchalter()
{
    QStringList schalter;
    for (const QString &t : bleibendeSchalter(text()))
        if (!istFensterSchalter(t))
            schalter.append(t);
    return schalter;
}

} // namespace Kommandozeile
