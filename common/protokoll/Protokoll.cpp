// Protokoll – debug log and usage logs.
#include "Protokoll.h"
#include "Z_String.h"

#include "Schreibweise.h"
#include "Zahlformat.h"

#include "DateiSperre.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Pfad.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zustand.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>

namespace {

constexpr qsizetype kDebugZeile = 1500;
constexpr qsizetype kUseZeile = 999;

quint32 g_letzterTick = 0;
DebugLogBefehle g_befehle = nullptr;

// The lines of events before the debug log's file is known (the first
// settings writes of a start), written ahead of the first line once it is.
constexpr qsizetype kWartendeZeilen = 20;
QStringList &wartendeZeilen()
{
    static QStringList zeilen;
    return zeilen;
}


// DebugMode read once: whole number, halves to even; below 1 means off.
int stufeLesen()
{
    const QString value = IniReadDefault(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"),
                                         QStringLiteral("0"));
    double d = std::nearbyint(Val(value)); // the default rounding mode: halves to even
    d = std::clamp(d, -1.0, double(std::numeric_limits<int>::max()));
    const int stufe = int(d);
    return stufe < 1 ? -1 : stufe;
}


QString tabZeile(QString text)
{
    text = TrimBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\r\n"), QStringLiteral("~"));
    text = TrimBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\n"), QStringLiteral("~"));
    text = TrimBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\f"), QStringLiteral("~"));
    text = TrimBlanks(text);
    text = ReplaceNoCase(text, QStringLiteral("\r"), QStringLiteral("~"));
    return text;
}

} // namespace

bool DebugLogAktiv()
{
    if (Readonly)
        return false;
    try {
        if (DebugLevel == 0)
            DebugLevel = stufeLesen();
    } catch (const Fehler &) {
        // A setting that cannot be read leaves the level unsettled.
    }
    return DebugLevel >= 0;
}

void DebugLog(const QString &text)
{
    if (!DebugLogAktiv())
        return;
    if (TrimBlanks(text).isEmpty())
        return;
    try {
        QString t = text;
        if (t.startsWith(QLatin1String("[]")))
            t = (TrimBlanks(t.mid(2)) + u' ' + QString(99, u'-')).left(80);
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
        if (DebugFile.isEmpty()) {
            if (wartendeZeilen().size() < kWartendeZeilen)
                wartendeZeilen().append(zeile);
            return;
        }
        QStringList zeilen = std::exchange(wartendeZeilen(), {});
        zeilen.append(zeile);
        TextDatei::appendLines(Pfad::findNoCase(DebugFile), zeilen);
    } catch (const Fehler &) {
    }
}

QString UseLogDatei()
{
    return ordnerDat + u'/' + ProperCase(SpezialOrdner::programName()) + QStringLiteral(".use");
}

bool UseLog(const QString &text, const QString &file, QString *meldung)
{
    if (Readonly)
        return true;
    const auto fehlt = [&](const QString &grund, const QString &zeile) {
        DebugLog(QStringLiteral("UseLog: ") + grund + QStringLiteral(" Die Zeile fehlt: ") + zeile);
        if (meldung)
            *meldung = grund;
        return false;
    };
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
            if (ordnerDat.isEmpty()) // never a log at the root of the file system
                return fehlt(QStringLiteral("Der Daten-Ordner ist nicht bekannt."), text);
            datei = Pfad::findNoCase(UseLogDatei());
        }
        // No line end of the text reaches the file: a text can neither split
        // a log line nor forge one.
        QString t = ReplaceNoCase(TrimBlanks(text), QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(u'\r', u' ').replace(u'\n', u' ');
        t = t.left(kUseZeile);
        const QString zeile = t.isEmpty() ? QString()
                                          : Uhr::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                                + QStringLiteral("  ") + t;
        const DateiSperre sperre(DateiSperre::fuer(datei), kLogSperrWarteMs);
        // Held by another program, or a lock file of another user: that
        // program or user may be rewriting the log.
        if (sperre.stand() == DateiSperre::Stand::Belegt || sperre.stand() == DateiSperre::Stand::Verwehrt)
            return fehlt(QStringLiteral("Die Datei '") + datei + QStringLiteral("' konnte nicht geschrieben werden, denn ")
                             + sperre.grund() + u'.',
                         zeile);
        // Where no lock file can be made, no rewrite can replace the log
        // either (it makes its new file in the same folder): the line goes in
        // without the lock. The append ends a last line left without its end
        // first.
        QString grund;
        if (!TextDatei::appendLines(datei, {zeile}, &grund))
            return fehlt(grund, zeile);
        return true;
    } catch (const Fehler &f) {
        return fehlt(f.beschreibung, text);
    }
}

void setDebugLogBefehle(DebugLogBefehle befehle) { g_befehle = befehle; }

void DebugLogZuruecksetzen()
{
    g_letzterTick = 0;
    wartendeZeilen().clear();
}
