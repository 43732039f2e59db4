// Platzhalter – the expansion engine: order of the steps, replacement, token
// finder, character placeholders and the environment pass.
#include "Platzhalter.h"

#include "PlatzhalterSchritte.h"
#include "Umgebung.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

using namespace PlatzhalterSchritte;

namespace {

quint64 g_schritte = 0;

// text.contains(name, Qt::CaseInsensitive), for a name beginning with "{"
// compared only where the text holds a "{".
bool enthaelt(const QString &text, QStringView name)
{
    if (name.isEmpty() || name[0] != u'{')
        return text.contains(name, Qt::CaseInsensitive);
    const QStringView t(text);
    for (qsizetype at = t.indexOf(u'{'); at >= 0 && at + name.size() <= t.size(); at = t.indexOf(u'{', at + 1))
        if (t.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The steps in their fixed order. A value is seen by the steps after its own
// and never by those before it.
struct Schritt {
    const char *was;
    void (*lauf)(QString &);
};

constexpr Schritt kSchritte[] = {
    {"Zeichen", schrittZeichen},
    {"K07 K10", schrittTageszaehler},
    {"Datum", schrittDatum},
    {"Kalenderwoche", schrittWoche},
    {"Wochenzähler", schrittWochenzaehler},
    {"Quartal", schrittQuartal},
    {"Uhrzeit", schrittUhrzeit},
    {"Jahr", schrittJahr},
    {"Datumsformen", schrittDatumsformen},
    {"Laufwerk", schrittLaufwerk},
    {"Monat", schrittMonat},
    {"Ordner", schrittOrdner},
    {"Programm", schrittProgramm},
    {"Tag und Zeit", schrittTagUndZeit},
    {"Zufallszahl", schrittZufallszahl},
    {"Kennungen", schrittKennungen},
    {"Werktage", schrittWerktage},
    {"Wochentag eines Datums", schrittWochentagVon},
    {"Zufallswahl", schrittZufallswahl},
    {"Zähler", schrittZaehler},
    {"Index", schrittIndex},
    {"IniRead", schrittIniLesen},
    {"Variable", schrittVariable},
    {"Schlichte Form", schrittSchlicht},
    {"Großbuchstaben", schrittGross},
    {"Zufällige Datei", schrittZufallsdatei},
    {"Alter", schrittAlter},
    {"Alter in Tagen", schrittAlterTage},
    {"Dateiliste", schrittDateiliste},
};

} // namespace

namespace PlatzhalterSchritte {

void festeErsetzen(QString &text, std::initializer_list<Fest> liste)
{
    for (const Fest &f : liste) {
        const QStringView name(f.name);
        if (enthaelt(text, name))
            VarioTextErsetzen(text, name.toString(), f.wert());
    }
}

QString zahlMuster(double wert, int stellen)
{
    return Zahlformat(wert, QString(stellen, u'0'));
}

bool familienArgument(const QString &text, const QString &name, QString &argument)
{
    const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    const qsizetype von = at + name.size();
    const qsizetype zu = text.indexOf(u'}', von);
    if (zu < 0)
        return false;
    argument = text.mid(von, zu - von);
    return true;
}

void schrittZeichen(QString &t)
{
    festeErsetzen(t, {
        {u"{Tab}", [] { return QStringLiteral("\t"); }},
        {u"{CR}", [] { return QStringLiteral("\r"); }},
        {u"{LF}", [] { return QStringLiteral("\n"); }},
        {u"{CRLF}", [] { return QStringLiteral("\r\n"); }},
        {u"{Back}", [] { return QString(QChar(8)); }},
        {u"{None}", [] { return QString(); }},
        {u"{Nichts}", [] { return QString(); }},
    });
}

} // namespace PlatzhalterSchritte

QString VarioErsetzen(const QString &text)
{
    QString arbeitstext = text;
    if (!arbeitstext.isEmpty() && arbeitstext.contains(u'{')) {
        for (const Schritt &s : kSchritte) {
            ++g_schritte;
            // Each step works on a copy: a step that fails leaves the text as
            // the step before left it.
            QString kopie = arbeitstext;
            try {
                s.lauf(kopie);
                arbeitstext = std::move(kopie);
            } catch (...) {
            }
            // Every placeholder begins with "{": without one no later step
            // can change the text.
            if (!arbeitstext.contains(u'{'))
                break;
        }
    }
    if (arbeitstext.contains(u'%'))
        arbeitstext = UmgebungErsetzen(arbeitstext);
    return arbeitstext;
}

void VarioTextErsetzen(QString &arbeitstext, const QString &platzhalter, const QString &wert)
{
    if (platzhalter.isEmpty())
        return;
    // One pass: the search goes on behind each replaced occurrence in the
    // text as it was, which is where it would go on behind the inserted value.
    qsizetype at = arbeitstext.indexOf(platzhalter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    QString neu;
    neu.reserve(arbeitstext.size());
    qsizetype ab = 0;
    while (at >= 0) {
        neu.append(QStringView(arbeitstext).mid(ab, at - ab));
        neu.append(wert);
        ab = at + platzhalter.size();
        at = arbeitstext.indexOf(platzhalter, ab, Qt::CaseInsensitive);
    }
    neu.append(QStringView(arbeitstext).mid(ab));
    arbeitstext = std::move(neu);
}

QString VarioToken(const QString &text, const QString &name, int part)
{
    const QString klein = text.toLower();
    QString n = name.trimmed().toLower();
    if (!n.startsWith(u'{'))
        n.prepend(u'{');
    if (n == QLatin1String("{"))
        return {};
    const qsizetype at = klein.indexOf(n);
    if (at < 0)
        return {};
    const qsizetype zu = klein.indexOf(u'}', at + n.size());
    if (zu < 0)
        return {};
    if (part == 1)
        return klein.mid(at, zu - at + 1);
    return klein.mid(at + n.size(), zu - at - n.size());
}

QString UmgebungErsetzen(const QString &text)
{
    QString t = text;
    for (int pass = 0; pass < 8; ++pass) {
        try {
            const qsizetype erstes = t.indexOf(u'%');
            if (erstes < 0)
                break;
            const qsizetype zweites = t.indexOf(u'%', erstes + 1);
            if (zweites < 0)
                break;
            const QString name = t.mid(erstes + 1, zweites - erstes - 1).trimmed().toUpper();
            QString wert;
            if (name == QLatin1String("ERRORLEVEL"))
                wert = QStringLiteral("%ERRORLEVEL%");
            else if (!name.isEmpty())
                wert = Umgebung::value(name);
            t = ReplaceNoCase(t, u'%' + name + u'%', wert);
        } catch (...) {
        }
    }
    return t;
}

namespace Platzhalter {

quint64 schritteGelaufen() { return g_schritte; }

} // namespace Platzhalter
