// Protokoll – debug log and usage logs.
#include "Protokoll.h"

#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Pfad.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zustand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qsizetype kDebugZeile = 1500;
constexpr qsizetype kUseZeile = 999;

quint32 g_letzterTick = 0;
DebugLogBefehle g_befehle = nullptr;

// Leading and trailing blanks (only the blank) removed.
QString ohneBlanks(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

// The number at the start of a setting value: blanks skipped, an optional sign,
// digits with one optional decimal point, an optional exponent; 0 when none.
double zahlAmAnfang(const QString &value)
{
    QString n;
    qsizetype i = 0;
    const auto skip = [&] {
        while (i < value.size() && (value[i] == u' ' || value[i] == u'\t'))
            ++i;
    };
    skip();
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+'))
        n += value[i++];
    bool punkt = false;
    bool ziffer = false;
    for (; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            n += c;
            ziffer = true;
        } else if (c == u'.' && !punkt) {
            n += c;
            punkt = true;
        } else {
            break;
        }
    }
    if (!ziffer)
        return 0;
    if (i < value.size() && (value[i] == u'e' || value[i] == u'E')) {
        QString exp = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < value.size() && (value[j] == u'-' || value[j] == u'+'))
            exp += value[j++];
        qsizetype start = j;
        while (j < value.size() && value[j].isDigit() && value[j].unicode() < 128)
            exp += value[j++];
        if (j > start)
            n += exp;
    }
    bool ok = false;
    const double d = n.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// DebugMode read once: whole number, halves to even; below 1 means off.
int stufeLesen()
{
    const QString value = IniReadDefault(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"),
                                         QStringLiteral("0"));
    double d = std::nearbyint(zahlAmAnfang(value)); // the default rounding mode: halves to even
    d = std::clamp(d, -1.0, double(std::numeric_limits<int>::max()));
    const int stufe = int(d);
    return stufe < 1 ? -1 : stufe;
}

// Word case of a program name: a letter after a separator, and the first one,
// in capitals, every other letter small. (Stands in until the word-case module
// of the text routines is there.)
QString wortform(const QString &name)
{
    static const QString trenner = QStringLiteral(" ,;!?°-_()[]{}=~<>«»\\/*+&:\"");
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool anfang = i == 0 || trenner.contains(name[i - 1]) || name[i - 1].unicode() < 32;
        out += anfang ? name[i].toUpper() : name[i].toLower();
    }
    return out;
}

QString tabZeile(QString text)
{
    text = ohneBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\r\n"), QStringLiteral("~"));
    text = ohneBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\n"), QStringLiteral("~"));
    text = ohneBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\f"), QStringLiteral("~"));
    text = ohneBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\r"), QStringLiteral("~"));
    return text;
}

} // namespace

void DebugLog(const QString &text)
{
    if (Readonly)
        return;
    try {
        if (DebugLevel == 0)
            DebugLevel = stufeLesen();
    } catch (const Fehler &) {
        // A setting that cannot be read leaves the level unsettled.
    }
    if (DebugLevel < 0)
        return;
    if (ohneBlanks(text).isEmpty())
        return;
    try {
        QString t = text;
        if (t.startsWith(QLatin1String("[]")))
            t = (ohneBlanks(t.mid(2)) + u' ' + QString(99, u'-')).left(80);
        t = tabZeile(t);
        if (g_befehle)
            t = g_befehle(t);

        const quint32 tick = Uhr::tickCount();
        QString vergangen;
        // Unsigned difference: right across the wrap of the tick count.
        if (g_letzterTick > 0)
            vergangen = u'[' + QString::number(quint32(tick - g_letzterTick)) + QStringLiteral(" ms]");
        g_letzterTick = tick;
        if (t.toLower().contains(QLatin1String("$t-")))
            vergangen.clear();
        if (t.size() > kDebugZeile)
            t = t.left(kDebugZeile - 3) + QStringLiteral("...");

        const QString zeile = Uhr::now().toString(QStringLiteral("yy-MM-dd HH:mm:ss")) + u'\t'
                              + QStringLiteral("%1").arg(tick, 8, 10, QLatin1Char('0')) + u'\t' + t + u'\t'
                              + vergangen;
        if (DebugFile.isEmpty())
            return;
        TextDatei::appendLines(Pfad::findNoCase(DebugFile), {zeile});
    } catch (const Fehler &) {
    }
}

QString UseLogDatei()
{
    return ordnerDat + u'/' + wortform(SpezialOrdner::programName()) + QStringLiteral(".use");
}

void UseLog(const QString &text, const QString &file)
{
    if (Readonly)
        return;
    try {
        QString datei;
        if (!file.trimmed().isEmpty()) {
            datei = Pfad::findNoCase(file);
        } else {
            if (ordnerDat.isEmpty()) {
                try {
                    OrdnerInit();
                } catch (const Fehler &) {
                }
            }
            if (ordnerDat.isEmpty())
                return; // never a log at the root of the file system
            datei = Pfad::findNoCase(UseLogDatei());
        }
        QString t = ReplaceNoCase(ohneBlanks(text), QStringLiteral("\r\n"), QStringLiteral(" ")).left(kUseZeile);
        const QString zeile = t.isEmpty() ? QString()
                                          : Uhr::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                                + QStringLiteral("  ") + t;
        TextDatei::appendLines(datei, {zeile});
    } catch (const Fehler &) {
    }
}

void setDebugLogBefehle(DebugLogBefehle befehle) { g_befehle = befehle; }

void DebugLogZuruecksetzen() { g_letzterTick = 0; }
