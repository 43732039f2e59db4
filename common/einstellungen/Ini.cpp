// Ini – settings store.
#include "Ini.h"

#include "DateiSperre.h"

#include "Fehler.h"
#include "Pfad.h"
#include "Profil.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Z_String.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

IniOrdnerVorbereiten g_vorbereiten = nullptr;
IniOrdnerName g_ordner = nullptr;
IniMeldungHook g_meldung = nullptr;
// True while a kept write is tried again: its failure was logged once.
thread_local bool g_leise = false;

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

// What the store tells of one key of a file to the debug log:
// "IniWrite: [<section>] <key> in '<path>'" and text. Leise: not while a kept
// write is retried (its failure was told once).
enum class Auch { Laut, Leise };
void eintragMelden(const QString &path, const QString &section, const QString &key, const QString &text,
                   Auch auch = Auch::Laut)
{
    // The debug log reads (and may write) its level through this store: a
    // failure while it does so is not logged again.
    static bool meldet = false;
    if (meldet || (g_leise && auch == Auch::Laut))
        return;
    meldet = true;
    struct Zurueck {
        ~Zurueck() { meldet = false; }
    } zurueck;
    if (!g_meldung)
        return;
    g_meldung(QStringLiteral("IniWrite: [") + section + QStringLiteral("] ") + key + QStringLiteral(" in '") + path
              + u'\'' + text);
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

void IniMeldungHookSetzen(IniMeldungHook hook) { g_meldung = hook; }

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

namespace {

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

namespace {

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
               QString *grund, Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr)
{
    double sum = 0;
    try {
        aktualisieren(file, section, key, [&](const QString &alt) {
            QString text = alt.isEmpty() ? QStringLiteral("0") : alt;
            bool ok = false;
            double value = QLocale::system().toDouble(TrimBlanks(text), &ok);
            if (!ok)
                value = 0;
            sum = value + (std::isfinite(addend) ? addend : 0);
            return QString::number(std::round(sum), 'f', 0);
        }, geschrieben, grund, warten, gesperrt);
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

namespace {

// What a key held in the file: its value, or missing.
struct Stand {
    bool da = false;
    QString wert;
    bool operator==(const Stand &) const = default;
};

// A write for another program that could not be made yet: a value, or the
// steps of a counter not yet added.
struct Offen {
    IniWeitergabe ziel;
    QString pfad; // the file as IniFileName named it at the write
    bool zaehler = false;
    QString wert;
    double summe = 0;
    // A value: what the key held when its write was refused. Written only
    // where it still holds that; another program's write meanwhile is newer.
    std::optional<Stand> basis;
    QString grund;          // why the last try failed
    qint64 faelligMs = 0;   // the monotonic time of the next try (0: the next round)
};

// A kept write whose last try failed for another reason than a lock (a
// settings file only read, a full disk, its folder gone) is tried this
// seldom: what no wait changes is not tried every second all day.
constexpr qint64 kIniSeltenMs = 5 * 60 * 1000;

struct Weitergaben {
    QMutex mutex;
    QList<QString> reihe; // the keys in the order of their first failure
    QHash<QString, Offen> offen;
    QPointer<QTimer> timer;
};

Weitergaben &weitergaben()
{
    static Weitergaben w;
    return w;
}

QString weitergabeSchluessel(const IniWeitergabe &ziel, QString *pfad)
{
    ordnerVorbereiten();
    *pfad = IniFileName(ziel.datei);
    return probeSchluessel(*pfad, IniSectionName(ziel.abschnitt), keyName(ziel.schluessel));
}

// The timer lives on the main thread; a write from another thread sets it there.
void nachreichenPlanen()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [] { nachreichenPlanen(); }, Qt::QueuedConnection);
        return;
    }
    Weitergaben &w = weitergaben();
    if (!w.timer) {
        w.timer = new QTimer(app);
        w.timer->setSingleShot(true);
        QObject::connect(w.timer, &QTimer::timeout, w.timer, [] { IniWeitergabenNachreichen(); });
        QObject::connect(app, &QCoreApplication::aboutToQuit, w.timer, [] { IniWeitergabenAmEnde(); });
    }
    // The next round when the first kept write is due: a second after a
    // lock, seldom after another failure.
    qint64 naechste = -1;
    {
        const QMutexLocker sperre(&w.mutex);
        for (const Offen &o : std::as_const(w.offen))
            naechste = naechste < 0 ? o.faelligMs : qMin(naechste, o.faelligMs);
    }
    if (naechste < 0) {
        w.timer->stop();
        return;
    }
    const qint64 warten = qBound<qint64>(kIniNachreichenMs, naechste - Uhr::monotonicMs(), kIniSeltenMs);
    if (!w.timer->isActive() || w.timer->remainingTime() > warten)
        w.timer->start(int(warten));
}

// Keeps the write that failed; a value replaces one kept for the key, a
// counter's steps add to those kept.
void behalten(const QString &merk, const Offen &neu)
{
    Weitergaben &w = weitergaben();
    {
        const QMutexLocker sperre(&w.mutex);
        if (!w.offen.contains(merk))
            w.reihe.append(merk);
        w.offen.insert(merk, neu);
    }
    nachreichenPlanen();
}

// Forgets what was kept for the key: it is written, or superseded; with
// faelligBis only a write due by then (it is tried now).
std::optional<Offen> vergessen(const QString &merk, qint64 faelligBis = std::numeric_limits<qint64>::max())
{
    Weitergaben &w = weitergaben();
    const QMutexLocker sperre(&w.mutex);
    const auto it = w.offen.find(merk);
    if (it == w.offen.end() || it->faelligMs > faelligBis)
        return std::nullopt;
    Offen alt = *it;
    w.offen.erase(it);
    w.reihe.removeOne(merk);
    return alt;
}

QString standText(const Stand &s) { return s.da ? QStringLiteral("»") + s.wert + QStringLiteral("«") : QStringLiteral("nichts"); }

// How one try of a write for another program went.
enum class Ausgang {
    Geschrieben,
    Verworfen, // a kept value that another program's newer write superseded
    Gesperrt,  // another program holds the lock
    Fehler,    // any other failure
};

// One try, which waits for another holder of the lock a moment only
// (Profil::Warten::Kurz): the write is kept and tried again anyway. A value
// with a basis is written only where the key still holds the basis; a value
// refused by the lock gets as its basis what the key held then.
Ausgang versuchen(Offen &o)
{
    bool ok = false;
    bool gesperrt = false;
    if (o.zaehler) {
        zaehlen(o.ziel.datei, o.ziel.abschnitt, o.ziel.schluessel, o.summe, &ok, &o.grund, Profil::Warten::Kurz,
                &gesperrt);
    } else if (Probelauf() || o.pfad.isEmpty()) {
        // A trial keeps what it writes over a value in memory: no other
        // program's value is ever written over.
        schreiben(o.ziel.datei, o.ziel.abschnitt, o.ziel.schluessel, o.wert, &ok, &o.grund, Profil::Warten::Kurz,
                  &gesperrt);
    } else {
        const QString sec = IniSectionName(o.ziel.abschnitt);
        const QString k = keyName(o.ziel.schluessel);
        const QString stored = gespeichert(o.wert);
        std::optional<Stand> gesehen;
        bool verworfen = false;
        ok = Profil::update(o.pfad, sec, k, [&](const QString &alt, bool da) {
            gesehen = Stand{da, alt};
            if (o.basis && *o.basis != *gesehen) {
                verworfen = true;
                return QString();
            }
            return stored;
        }, &o.grund, Profil::Warten::Kurz, &gesperrt);
        if (ok && verworfen) {
            // Said whether or not failures are quiet: the value is dropped.
            eintragMelden(o.pfad, sec, k,
                          QStringLiteral(": zurückgehaltenen Wert »") + stored
                              + QStringLiteral("« verworfen, denn ein anderes Programm schrieb inzwischen ")
                              + standText(*gesehen) + u'.',
                          Auch::Leise);
            return Ausgang::Verworfen;
        }
        if (!ok) {
            schreibFehlerMelden(o.pfad, sec, k, o.grund);
            if (gesperrt && !o.basis) {
                // What the key held at the refusal; read now where the
                // refused write could not read the file.
                if (!gesehen) {
                    bool da = false;
                    const QString wert = Profil::read(o.pfad, sec, k, QString(), &da);
                    gesehen = Stand{da, wert};
                }
                o.basis = gesehen;
            }
        }
    }
    if (ok)
        return Ausgang::Geschrieben;
    return gesperrt ? Ausgang::Gesperrt : Ausgang::Fehler;
}

// Keeps a write that failed with its next try planned. A failure that no
// wait for a lock mends is said once in the log (the first try says it,
// otherwise here) and tried seldom from then on.
void behaltenNach(const QString &merk, Offen o, Ausgang ausgang, bool gesagt)
{
    if (ausgang == Ausgang::Gesperrt) {
        o.faelligMs = 0;
    } else {
        if (!gesagt)
            eintragMelden(o.pfad, IniSectionName(o.ziel.abschnitt), keyName(o.ziel.schluessel),
                          QStringLiteral(" nicht nachgereicht: ") + o.grund
                              + QStringLiteral(" Nur noch alle 5 Minuten versucht."),
                          Auch::Leise);
        o.faelligMs = Uhr::monotonicMs() + kIniSeltenMs;
    }
    behalten(merk, o);
}

} // namespace

bool IniWeitergeben(const IniWeitergabe &ziel, const QString &wert)
{
    QString pfad;
    const QString merk = weitergabeSchluessel(ziel, &pfad);
    // A later value supersedes the one kept.
    vergessen(merk);
    Offen o{ziel, pfad, false, wert, 0, std::nullopt, QString(), 0};
    const Ausgang ausgang = versuchen(o);
    if (ausgang == Ausgang::Geschrieben)
        return true;
    // A file without a place is never written: nothing to wait for.
    if (!pfad.isEmpty())
        behaltenNach(merk, o, ausgang, true);
    return false;
}

double IniWeiterzaehlen(const IniWeitergabe &ziel, double summand)
{
    QString pfad;
    const QString merk = weitergabeSchluessel(ziel, &pfad);
    const double schritt = std::isfinite(summand) ? summand : 0;
    // The steps kept go with this one.
    Offen o{ziel, pfad, true, QString(), schritt, std::nullopt, QString(), 0};
    if (const std::optional<Offen> alt = vergessen(merk))
        o.summe += alt->summe;
    bool ok = false;
    bool gesperrt = false;
    const double summe = zaehlen(ziel.datei, ziel.abschnitt, ziel.schluessel, o.summe, &ok, &o.grund,
                                 Profil::Warten::Kurz, &gesperrt);
    // A step of nothing has nothing to keep.
    if (!ok && !pfad.isEmpty() && o.summe != 0)
        behaltenNach(merk, o, gesperrt ? Ausgang::Gesperrt : Ausgang::Fehler, true);
    return summe;
}

qsizetype IniWeitergabenOffen()
{
    Weitergaben &w = weitergaben();
    const QMutexLocker sperre(&w.mutex);
    return w.offen.size();
}

namespace {

// One round: every kept write that is due (alle: every one) tried once.
void nachreichen(bool alle)
{
    Weitergaben &w = weitergaben();
    QList<QString> reihe;
    {
        const QMutexLocker sperre(&w.mutex);
        reihe = w.reihe;
    }
    // A file whose write the lock refused this round is not tried again in
    // it: its lock would be waited for once more.
    QHash<QString, QString> gesperrt;
    g_leise = true;
    const auto laut = qScopeGuard([] { g_leise = false; });
    const qint64 jetzt = Uhr::monotonicMs();
    for (const QString &merk : reihe) {
        std::optional<Offen> o = vergessen(merk, alle ? std::numeric_limits<qint64>::max() : jetzt);
        if (!o)
            continue;
        Ausgang ausgang = Ausgang::Gesperrt;
        if (const auto it = gesperrt.constFind(o->pfad); it != gesperrt.cend())
            o->grund = *it;
        else
            ausgang = versuchen(*o);
        if (ausgang == Ausgang::Geschrieben || ausgang == Ausgang::Verworfen)
            continue;
        if (ausgang == Ausgang::Gesperrt)
            gesperrt.insert(o->pfad, o->grund);
        // Kept again, unless a write of the key came meanwhile.
        {
            const QMutexLocker sperre(&w.mutex);
            if (w.offen.contains(merk))
                continue;
        }
        // Said once: a failure already tried seldom was said.
        behaltenNach(merk, *o, ausgang, o->faelligMs != 0);
    }
    nachreichenPlanen();
}

} // namespace

void IniWeitergabenNachreichen() { nachreichen(false); }

void IniWeitergabenAmEnde()
{
    if (IniWeitergabenOffen() == 0)
        return;
    Weitergaben &w = weitergaben();
    if (w.timer)
        w.timer->stop();
    nachreichen(true);
    if (w.timer)
        w.timer->stop();
    QList<Offen> bleiben;
    {
        const QMutexLocker sperre(&w.mutex);
        for (const QString &merk : std::as_const(w.reihe))
            bleiben.append(w.offen.value(merk));
        w.reihe.clear();
        w.offen.clear();
    }
    for (const Offen &o : std::as_const(bleiben)) {
        const QString was = o.zaehler ? QStringLiteral("+") + QString::number(o.summe, 'f', 0)
                                      : QStringLiteral("»") + o.wert + QStringLiteral("«");
        schreibFehlerMelden(o.pfad, IniSectionName(o.ziel.abschnitt), keyName(o.ziel.schluessel),
                            QStringLiteral("beim Programmende zuletzt versucht (") + was + QStringLiteral("): ") + o.grund);
    }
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
