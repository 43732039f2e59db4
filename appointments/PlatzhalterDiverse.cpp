// PlatzhalterDiverse – the placeholders that do not come from the clock: drive
// and folders, program names, random numbers and choices, counters and cycling
// indexes, settings values, two spellings of a text and files by mask.
#include "PlatzhalterSchritte.h"
#include "Benutzer.h"

#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Platzhalter.h"
#include "Routinen.h"
#include "Schreibweise.h"
#include "Termin.h"
#include "Uhr.h"
#include "Umgebung.h"
#include "Zahlformat.h"
#include "Zufall.h"

#include <QDir>
#include <QLocale>
#include <QStorageInfo>

#include <cmath>

namespace PlatzhalterSchritte {

namespace {

const QString kVariablen = QStringLiteral("Variablen");
const QString kKeinName = QStringLiteral("KeinName.Txt");

QString ohneSchlussstrich(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(u'/'))
        pfad.chop(1);
    return pfad;
}

QString rechtsGetrimmt(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// A whole number of 16 bits as the runtime converts a text: the German
// number form first, halves to the even neighbour; false outside -32768…32767
// or for no number.
bool alsGanzzahl16(const QString &text, int &zahl)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    v = RundenGerade(v);
    if (v < -32768.0 || v > 32767.0)
        return false;
    zahl = int(v);
    return true;
}

// The names of the normal files (no folders, no hidden files) matching a mask
// with "*" and "?", ordered by name without regard to case; a mask without a
// folder is taken in the current folder. Empty when nothing matches or the
// mask cannot be used.
QStringList dateienZurMaske(const QString &maske)
{
    const QString m = Pfad::normal(maske.trimmed());
    const qsizetype schnitt = m.lastIndexOf(u'/');
    QString ordner = schnitt < 0 ? QDir::currentPath() : m.left(schnitt);
    QString muster = m.mid(schnitt + 1);
    if (ordner.isEmpty())
        ordner = QStringLiteral("/");
    if (muster.isEmpty() || ordner.contains(u'*') || ordner.contains(u'?'))
        return {};
    if (muster == QLatin1String("*.*"))
        muster = QStringLiteral("*");
    muster.replace(u'[', QLatin1String("[[]")); // "[" is a plain character in a mask
    const QDir dir(Pfad::findNoCase(QDir::current().absoluteFilePath(ordner)));
    if (!dir.exists())
        return {};
    return dir.entryList({muster}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// The argument of the first token of a family, in its own case, or false.
bool argumentVon(const QString &t, const char *name, QString &argument)
{
    return familienArgument(t, QString::fromLatin1(name), argument);
}

} // namespace

void schrittLaufwerk(QString &t)
{
    festeErsetzen(t, {
        // The mount point holding the current folder stands for its drive.
        {u"{laufwerk}", [] { return QStorageInfo(QDir::currentPath()).rootPath(); }},
    });
}

void schrittOrdner(QString &t)
{
    festeErsetzen(t, {
        {u"{label}", [] { return ProperCase(rechtsGetrimmt(GetVol(QDir::currentPath()))); }},
        {u"{pfad}", [] { return QDir::currentPath(); }},
        {u"{ordner_app}", [] { OrdnerSicherstellen(); return ordnerPrg; }},
        {u"{ordner_prg}", [] { OrdnerSicherstellen(); return ordnerPrg; }},
        {u"{ordner_dat}", [] { OrdnerSicherstellen(); return ordnerDat; }},
        {u"{ordner_win}", [] { return ohneSchlussstrich(WindowsFolder()); }},
        {u"{ordner_sys}", [] { return ohneSchlussstrich(SystemFolder()); }},
        {u"{ordner_cur}", [] { return QDir::currentPath(); }},
    });
}

void schrittProgramm(QString &t)
{
    festeErsetzen(t, {
        {u"{PrgTitel}", [] { return QStringLiteral("Zuvrigs-Delvor"); }},
        {u"{PrgName}", [] { return QStringLiteral("Delvor"); }},
    });
}

void schrittZufallszahl(QString &t)
{
    // r · 10^N with at least N digits: one draw per placeholder.
    festeErsetzen(t, {
        {u"{zufall1}", [] { return zahlMuster(Zufall::rnd() * 1e1, 1); }},
        {u"{zufall2}", [] { return zahlMuster(Zufall::rnd() * 1e2, 2); }},
        {u"{zufall3}", [] { return zahlMuster(Zufall::rnd() * 1e3, 3); }},
        {u"{zufall4}", [] { return zahlMuster(Zufall::rnd() * 1e4, 4); }},
        {u"{zufall5}", [] { return zahlMuster(Zufall::rnd() * 1e5, 5); }},
        {u"{zufall6}", [] { return zahlMuster(Zufall::rnd() * 1e6, 6); }},
        {u"{zufall7}", [] { return zahlMuster(Zufall::rnd() * 1e7, 7); }},
        {u"{zufall8}", [] { return zahlMuster(Zufall::rnd() * 1e8, 8); }},
    });
}

void schrittKennungen(QString &t)
{
    festeErsetzen(t, {
        {u"{username}", [] { return UserName(); }},
        {u"{guid}", [] { return NewGuid(); }},
        // Seconds since 1.1.1901 plus the tick count plus a little chance.
        {u"{id}", [] {
             const QDateTime n = Uhr::now();
             const double sekunden =
                 double(QDate(1901, 1, 1).daysTo(n.date())) * 86400.0 + n.time().msecsSinceStartOfDay() / 1000;
             return zahlMuster(sekunden + double(qint32(Uhr::tickCount())) + Zufall::rnd() * 99.0, 1);
         }},
        {u"{zuvrig.ini}", [] { OrdnerSicherstellen(); return ordnerSub + QStringLiteral("/Zuvrig.ini"); }},
    });
}

// "{zufall$a,b,c}": one of the first ten non-empty alternatives, in lower case; the
// last one half as often as each other one.
void schrittZufallswahl(QString &t)
{
    static const QString name = QStringLiteral("{zufall$");
    const qsizetype at = t.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const qsizetype zu = t.indexOf(u'}', at + name.size());
    const QString liste = t.mid(at + name.size(), zu < 0 ? -1 : zu - at - name.size()).toLower();
    const QStringList stuecke = liste.split(u',', Qt::SkipEmptyParts).mid(0, 10);
    QString wahl;
    if (!stuecke.isEmpty())
        wahl = stuecke[qMin<qsizetype>(stuecke.size() - 1, qsizetype((stuecke.size() - 0.5) * Zufall::rnd()))];
    if (zu < 0)
        return;
    VarioTextErsetzen(t, t.mid(at, zu - at + 1), wahl);
}

// "{CounterN}": adds 1 to VarioCountN of section Variablen and shows the sum;
// a number text that is no 16-bit whole number steps nothing and gives "".
void schrittZaehler(QString &t)
{
    const QString nummer = VarioToken(t, QStringLiteral("Counter"), 2);
    if (nummer.isEmpty())
        return;
    const QString token = VarioToken(t, QStringLiteral("Counter"), 1);
    int n = 0;
    QString wert;
    if (alsGanzzahl16(nummer, n))
        wert = zahlMuster(IniAdd(QString(), kVariablen, QStringLiteral("VarioCount") + QString::number(n), 1), 1);
    VarioTextErsetzen(t, token, wert);
}

// "{index:name,low,high}": VarioIndex_name plus 1, back to low below low or
// above high; stored and shown.
void schrittIndex(QString &t)
{
    QString argument;
    if (!argumentVon(t, "{index:", argument))
        return;
    const QStringList teile = (argument + QStringLiteral(",,,")).split(u',');
    const QString schluessel = QStringLiteral("VarioIndex_") + teile[0];
    const float unten = float(Val(teile[1]));
    const float oben = float(Val(teile[2]));
    // Read, stepped and stored under the file's lock: no step of another
    // program is lost.
    const QString wert = IniUpdate(QString(), kVariablen, schluessel, [&](const QString &alt) {
        float v = float(Val(alt.isEmpty() ? QStringLiteral("0") : alt)) + 1.0f;
        if (v < unten)
            v = unten;
        if (v > oben)
            v = unten;
        return zahlMuster(v, 1);
    });
    VarioTextErsetzen(t, QStringLiteral("{index:") + argument + u'}', wert.trimmed());
}

// "{iniread,file,section,key,default}": a settings value as IniRead gives it,
// passed through AtEntschaerfen: the file may be any file, written by anyone.
void schrittIniLesen(QString &t)
{
    QString argument;
    if (!argumentVon(t, "{iniread,", argument))
        return;
    const QString token = QStringLiteral("{iniread,") + argument;
    const QStringList teile = (token + QStringLiteral(",,,,,")).split(u',');
    const QString wert = AtEntschaerfen(IniRead(teile[1], teile[2], teile[3], teile[4]));
    VarioTextErsetzen(t, token + u'}', wert);
}

// "{variable:name}": the setting of that name in section Variablen, cut before
// a ";"; a variable not set shows its name.
void schrittVariable(QString &t)
{
    QString name;
    if (!argumentVon(t, "{variable:", name))
        return;
    QString wert = IniRead(QString(), kVariablen, name, name);
    const qsizetype semikolon = wert.indexOf(u';');
    if (semikolon >= 0)
        wert.truncate(semikolon);
    VarioTextErsetzen(t, QStringLiteral("{variable:") + name + u'}', wert.trimmed());
}

// "{a7b:text}": small letters, umlauts spelt out, only a–z, digits and single
// blanks.
void schrittSchlicht(QString &t)
{
    QString argument;
    if (!argumentVon(t, "{a7b:", argument))
        return;
    QString s = argument.toLower();
    s.replace(u'ä', QLatin1String("ae")).replace(u'ö', QLatin1String("oe"))
        .replace(u'ü', QLatin1String("ue")).replace(u'ß', QLatin1String("ss"));
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')))
            c = u' ';
    }
    s = s.simplified();
    VarioTextErsetzen(t, QStringLiteral("{a7b:") + argument + u'}', s);
}

// "{aig:text}": the text in capitals, trimmed.
void schrittGross(QString &t)
{
    QString argument;
    if (!argumentVon(t, "{aig:", argument))
        return;
    VarioTextErsetzen(t, QStringLiteral("{aig:") + argument + u'}', argument.toUpper().trimmed());
}

// "{$mask}": one file matching the mask, drawn after seeding the random source
// from the seconds since midnight; the first file about three times as often
// as the last. "KeinName.Txt" when nothing matches. A file name may come from
// anywhere: it passes AtEntschaerfen.
void schrittZufallsdatei(QString &t)
{
    QString maske;
    if (!argumentVon(t, "{$", maske))
        return;
    const QStringList dateien = dateienZurMaske(maske);
    Zufall::seed(quint64(Uhr::now().time().msecsSinceStartOfDay() / 1000));
    const qsizetype k = qsizetype(std::floor(Zufall::rnd() * double(dateien.size()) + 0.5));
    const QString wert = dateien.isEmpty() ? kKeinName : AtEntschaerfen(dateien[qMax<qsizetype>(k, 1) - 1]);
    VarioTextErsetzen(t, QStringLiteral("{$") + maske + u'}', wert);
}

// "{&mask}": every file matching the mask, separated by one blank; the names
// pass AtEntschaerfen.
void schrittDateiliste(QString &t)
{
    QString maske;
    if (!argumentVon(t, "{&", maske))
        return;
    const QStringList dateien = dateienZurMaske(maske);
    VarioTextErsetzen(t, QStringLiteral("{&") + maske + u'}',
                      dateien.isEmpty() ? kKeinName : AtEntschaerfen(dateien.join(u' ')));
}

} // namespace PlatzhalterSchritte
