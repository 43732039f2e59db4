// Ini – settings store.
#include "Ini.h"
#include "IniIntern.h"

#include "DateiSperre.h"

#include "Fehler.h"
#include "Pfad.h"
#include "Profil.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Z_String.h"

#include <QHash>
#include <QScopeGuard>

#include <optional>

using namespace IniIntern;

namespace {
IniOrdnerVorbereiten g_vorbereiten = nullptr;
IniOrdnerName g_ordner = nullptr;
IniMeldungHook g_meldung = nullptr;
} // namespace

namespace IniIntern {

void ordnerVorbereiten()
{
    if (g_vorbereiten)
        g_vorbereiten();
}

QString einstellungsOrdner() { return g_ordner ? g_ordner() : QString(); }

QString keyName(const QString &key)
{
    const QString k = TrimBlanks(key);
    return k.isEmpty() ? QStringLiteral("NoKey") : k;
}

// Every line break (CR LF, lone CR, lone LF) as "**": a stored value never
// spans lines.
QString crlfToStars(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("**"));
    s.replace(u'\r', QLatin1String("**"));
    s.replace(u'\n', QLatin1String("**"));
    return s;
}

QString starsToCrlf(QString s)
{
    return s.replace(QLatin1String("**"), QLatin1String("\r\n"));
}

// The value as IniRead returns it from what stands in the file.
QString gelesen(QString value)
{
    if (value.size() > kIniWertLaenge)
        value.truncate(kIniWertLaenge);
    return starsToCrlf(value);
}

// The value as IniWrite stores it.
QString gespeichert(const QString &value)
{
    const QString stored = crlfToStars(TrimBlanks(value));
    return stored.isNull() ? QStringLiteral("") : stored;
}

void melden(const QString &text)
{
    // The debug log reads (and may write) its level through this store: a
    // failure while it does so is not logged again.
    static bool meldet = false;
    if (meldet || !g_meldung)
        return;
    meldet = true;
    struct Zurueck {
        ~Zurueck() { meldet = false; }
    } zurueck;
    g_meldung(QStringLiteral("IniWrite: ") + text);
}

void eintragMelden(const QString &path, const QString &section, const QString &key, const QString &text)
{
    melden(u'[' + section + QStringLiteral("] ") + key + QStringLiteral(" in '") + path + u'\'' + text);
}

void schreibFehlerMelden(const QString &path, const QString &section, const QString &key, const QString &meldung)
{
    eintragMelden(path, section, key, QStringLiteral(" nicht geschrieben: ") + meldung);
}

// A write into a file whose folder is not known (IniFileName gave "")
// fails with that reason, naming the file as the caller did.
void ohneOrtMelden(const QString &file, const QString &section, const QString &key)
{
    const QString name = file.trimmed();
    schreibFehlerMelden(name.isEmpty() ? QStringLiteral("Zuvrig.ini") : name, section, key,
                        QStringLiteral("ihr Ordner ist unbekannt"));
}

// What the process wrote over a value of a file during a trial of another
// day, by file, section and key (these two in lower case), with the file's
// value it was written over. The file keeps its values; the process reads its
// own writes for the rest of the run, until another program changes the
// file's value, which then wins.
struct ProbeWert {
    QString dateiWert;
    QString wert;
};
QHash<QString, ProbeWert> &probeWerte()
{
    static QHash<QString, ProbeWert> werte;
    return werte;
}

QString probeSchluessel(const QString &path, const QString &sec, const QString &k)
{
    return path + u'\n' + sec.toLower() + u'\n' + k.toLower();
}

// The trial's own value of the key while the file still holds what it was
// written over (dateiWert: the file's value now, "" when missing); nullopt
// when there is none.
std::optional<QString> probeWert(const QString &merk, const QString &dateiWert)
{
    const auto it = probeWerte().constFind(merk);
    if (it == probeWerte().cend())
        return std::nullopt;
    if (it->dateiWert != dateiWert) {
        probeWerte().remove(merk);
        return std::nullopt;
    }
    return it->wert;
}

} // namespace

void IniOrdnerHooksSetzen(IniOrdnerVorbereiten vorbereiten, IniOrdnerName ordner)
{
    g_vorbereiten = vorbereiten;
    g_ordner = ordner;
}

void IniMeldungHookSetzen(IniMeldungHook hook)
{
    g_meldung = hook;
    // What a write of the engine did beside its change goes the same way.
    Profil::setMelder(hook ? Profil::Melder([](const QString &text) { melden(text); }) : Profil::Melder());
}

QString IniFileName(const QString &file, bool bareNamesInWindowsFolder)
{
    // A name put into a folder that is not known has no place: never the
    // root of the file system.
    const auto imOrdner = [](const QString &ordner, const QString &name) {
        return ordner.isEmpty() ? QString() : ordner + u'/' + name;
    };
    QString name = file.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Zuvrig.ini");
    const qsizetype dotAt = qMax<qsizetype>(0, name.size() - 4);
    if (name[dotAt] != u'.')
        name += QStringLiteral(".ini");
    const QString lower = name.toLower();
    if (lower == QLatin1String("zuvrig.ini") || lower == QLatin1String("zuvr_prn.ini"))
        name = imOrdner(einstellungsOrdner(), name);
    else if (lower == QLatin1String("system.ini") || lower == QLatin1String("win.ini"))
        name = imOrdner(SpezialOrdner::windowsFolder(), name);
    else if (bareNamesInWindowsFolder && !Pfad::normal(name).contains(u'/'))
        name = imOrdner(SpezialOrdner::windowsFolder(), name);
    if (name.isEmpty())
        return name;
    return Pfad::findNoCase(Pfad::normal(name));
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
    ordnerVorbereiten();
    const QString path = IniFileName(file);
    const QString def = crlfToStars(TrimBlanksRight(defaultValue));
    if (path.isEmpty())
        return gelesen(def);
    const QString sec = IniSectionName(section);
    const QString k = keyName(key);
    if (Probelauf() && !probeWerte().isEmpty()) {
        bool steht = false;
        const QString datei = Profil::read(path, sec, k, QStringLiteral(""), &steht);
        if (const std::optional<QString> w = probeWert(probeSchluessel(path, sec, k), datei))
            return gelesen(*w);
        return gelesen(steht ? datei : def);
    }
    return gelesen(Profil::read(path, sec, k, def));
}

namespace IniIntern {

// IniWrite with the wait of the lock; *gesperrt (when given): whether a
// failure was another program's lock.
QString schreiben(const QString &file, const QString &section, const QString &key, const QString &value,
                  bool *geschrieben, QString *grund, Profil::Warten warten, bool *gesperrt)
{
    if (geschrieben)
        *geschrieben = false;
    if (gesperrt)
        *gesperrt = false;
    ordnerVorbereiten();
    const QString path = IniFileName(file);
    const QString stored = gespeichert(value);
    const QString sec = IniSectionName(section);
    const QString k = keyName(key);
    if (path.isEmpty()) {
        ohneOrtMelden(file, sec, k);
        if (grund)
            *grund = QStringLiteral("Der Ordner der Einstellungsdatei ist unbekannt.");
        return stored;
    }
    QString meldung;
    const auto zurueck = qScopeGuard([&] {
        if (grund)
            *grund = meldung;
    });
    if (Probelauf()) {
        // A key missing from the file is written; a value that stands stays.
        bool steht = false;
        QString dateiWert;
        const bool ok = Profil::update(path, sec, k, [&](const QString &alt, bool gefunden) {
            steht = gefunden;
            dateiWert = alt;
            return gefunden ? QString() : stored;
        }, &meldung, warten, gesperrt);
        if (!ok)
            schreibFehlerMelden(path, sec, k, meldung);
        else if (steht)
            probeWerte().insert(probeSchluessel(path, sec, k), {dateiWert, stored});
        if (geschrieben)
            *geschrieben = ok;
        return stored;
    }
    const bool ok = Profil::write(path, sec, k, stored, &meldung, warten, gesperrt);
    if (!ok)
        schreibFehlerMelden(path, sec, k, meldung);
    if (geschrieben)
        *geschrieben = ok;
    return stored;
}

} // namespace

QString IniWrite(const QString &file, const QString &section, const QString &key, const QString &value,
                 bool *geschrieben, QString *grund)
{
    return schreiben(file, section, key, value, geschrieben, grund, Profil::Warten::Normal, nullptr);
}

bool IniGesperrt(const QString &file)
{
    ordnerVorbereiten();
    const QString path = IniFileName(file);
    return !path.isEmpty() && DateiRiegel(path, 0).stand() == DateiRiegel::Stand::Belegt;
}

namespace IniIntern {

// IniUpdate, with the reason of a failure in *grund.
QString aktualisieren(const QString &file, const QString &section, const QString &key,
                      const std::function<QString(const QString &value)> &change, bool *geschrieben, QString *grund,
                      Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr)
{
    if (geschrieben)
        *geschrieben = false;
    if (gesperrt)
        *gesperrt = false;
    ordnerVorbereiten();
    const QString path = IniFileName(file);
    const QString sec = IniSectionName(section);
    const QString k = keyName(key);
    QString stored;
    if (path.isEmpty()) {
        stored = gespeichert(change(QStringLiteral("")));
        ohneOrtMelden(file, sec, k);
        if (grund)
            *grund = QStringLiteral("Der Ordner der Einstellungsdatei ist unbekannt.");
        return stored;
    }
    if (Probelauf()) {
        const QString merk = probeSchluessel(path, sec, k);
        const QString datei = Profil::read(path, sec, k, QStringLiteral(""));
        stored = gespeichert(change(gelesen(probeWert(merk, datei).value_or(datei))));
        probeWerte().insert(merk, {datei, stored});
        if (geschrieben)
            *geschrieben = true;
        return stored;
    }
    QString meldung;
    const bool ok = Profil::update(path, sec, k, [&](const QString &alt, bool) {
        stored = gespeichert(change(gelesen(alt)));
        return stored;
    }, &meldung, warten, gesperrt);
    if (!ok)
        schreibFehlerMelden(path, sec, k, meldung);
    if (geschrieben)
        *geschrieben = ok;
    if (grund)
        *grund = meldung;
    return stored;
}

// IniAdd; *geschrieben, *grund and *gesperrt as aktualisieren gives them.
double zaehlen(const QString &file, const QString &section, const QString &key, double addend, bool *geschrieben,
               QString *grund, Profil::Warten warten, bool *gesperrt)
{
    double sum = 0;
    try {
        aktualisieren(file, section, key, [&](const QString &alt) { return Profil::addiert(alt, addend, &sum); },
                      geschrieben, grund, warten, gesperrt);
    } catch (const Fehler &) {
        if (geschrieben)
            *geschrieben = false;
    }
    return sum;
}

} // namespace

QString IniUpdate(const QString &file, const QString &section, const QString &key,
                  const std::function<QString(const QString &value)> &change)
{
    return aktualisieren(file, section, key, change, nullptr, nullptr);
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
    return zaehlen(file, section, key, addend, nullptr, nullptr);
}

bool Probelauf() { return Uhr::ausUmgebung(); }

QString IniSectionList(const QString &file, const QString &section, const QString &separator, bool keysOnly)
{
    try {
        ordnerVorbereiten();
        const QString path = IniFileName(file.trimmed().toLower(), false);
        const QString sec = IniSectionName(section).toLower();
        const QString sep = separator.isEmpty() ? QStringLiteral(";") : separator;
        if (path.isEmpty() || !FileExists(path))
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
