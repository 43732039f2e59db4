// Ini – settings store.
#include "Ini.h"

#include "Fehler.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Profil.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Z_Alles.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr int kMaxValue = 998;

QString keyName(const QString &key)
{
    const QString k = key.trimmed();
    return k.isEmpty() ? QStringLiteral("NoKey") : k;
}

QString crlfToStars(QString s)
{
    return s.replace(QLatin1String("\r\n"), QLatin1String("**"));
}

QString starsToCrlf(QString s)
{
    return s.replace(QLatin1String("**"), QLatin1String("\r\n"));
}

QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

} // namespace

QString IniFileName(const QString &file, bool bareNamesInWindowsFolder)
{
    QString name = file.trimmed();
    if (name.isEmpty())
        name = ordnerSub + QStringLiteral("/Zuvrig.ini");
    const qsizetype dotAt = qMax<qsizetype>(0, name.size() - 4);
    if (name[dotAt] != u'.')
        name += QStringLiteral(".ini");
    const QString lower = name.toLower();
    if (lower == QLatin1String("zuvrig.ini") || lower == QLatin1String("zuvr_prn.ini"))
        name = ordnerSub + u'/' + name;
    else if (lower == QLatin1String("system.ini") || lower == QLatin1String("win.ini"))
        name = WindowsFolder() + u'/' + name;
    name = Pfad::normal(name);
    if (bareNamesInWindowsFolder && !name.contains(u'/'))
        name = WindowsFolder() + u'/' + name;
    return Pfad::findNoCase(name);
}

QString IniSectionName(const QString &section)
{
    if (!section.isEmpty())
        return section;
    const QString prog = SpezialOrdner::programName();
    if (prog.left(6).toUpper() == QLatin1String("DELVOR"))
        return QStringLiteral("Delvor");
    return prog;
}

QString IniRead(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    if (key.isNull())
        return QStringLiteral("");
    OrdnerSicherstellen();
    const QString path = IniFileName(file);
    const QString def = crlfToStars(trimRight(defaultValue));
    QString value = Profil::read(path, IniSectionName(section), keyName(key), def);
    if (value.size() > kMaxValue)
        value.truncate(kMaxValue);
    return starsToCrlf(value);
}

QString IniWrite(const QString &file, const QString &section, const QString &key, const QString &value)
{
    OrdnerSicherstellen();
    const QString path = IniFileName(file);
    const QString stored = crlfToStars(value.trimmed());
    Profil::write(path, IniSectionName(section), keyName(key), stored.isNull() ? QStringLiteral("") : stored);
    return stored;
}

QString IniReadDefault(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    const QString value = IniRead(file, section, key, QStringLiteral(""));
    if (!value.isEmpty())
        return value;
    return IniWrite(file, section, key, defaultValue);
}

double IniAdd(const QString &file, const QString &section, const QString &key, double addend)
{
    double sum = 0;
    try {
        QString text = IniRead(file, section, key, QStringLiteral("0"));
        if (text.isEmpty())
            text = QStringLiteral("0");
        bool ok = false;
        double value = QLocale::system().toDouble(text.trimmed(), &ok);
        if (!ok)
            value = 0;
        sum = value + (std::isfinite(addend) ? addend : 0);
        const double rounded = std::round(sum);
        IniWrite(file, section, key, QString::number(rounded, 'f', 0));
    } catch (const Fehler &) {
    }
    return sum;
}

QString IniSectionList(const QString &file, const QString &section, const QString &separator, bool keysOnly)
{
    try {
        OrdnerSicherstellen();
        const QString path = IniFileName(file.trimmed().toLower(), false);
        const QString sec = IniSectionName(section).toLower();
        const QString sep = separator.isEmpty() ? QStringLiteral(";") : separator;
        if (!FileExists(path))
            return {};
        const QStringList lines = TextDatei::readLines(path);
        QString out;
        bool inside = false;
        for (const QString &line : lines) {
            const qsizetype close = line.indexOf(u']');
            if (line.startsWith(u'[') && close >= 2) {
                inside = line.toLower().startsWith(u'[' + sec + u']');
                continue;
            }
            if (!inside || line.startsWith(u'['))
                continue;
            if (keysOnly) {
                const qsizetype eq = line.indexOf(u'=');
                if (eq <= 0)
                    continue;
                out += line.left(eq) + sep;
            } else {
                out += line + sep;
            }
        }
        if (out.endsWith(sep))
            out.chop(sep.size());
        return out;
    } catch (const Fehler &) {
        return {};
    }
}
