// Weitergabe – values for other programs, through the settings file's journal.
#include "Weitergabe.h"

#include "Ini.h"
#include "IniIntern.h"
#include "Profil.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>
#include <optional>

using namespace IniIntern;

namespace {

// What a key held in the file: its value, or missing.
struct Stand {
    bool da = false;
    QString wert;
    bool operator==(const Stand &) const = default;
};

// A change the journal did not take either, kept in this process: a value,
// or the steps of a counter not yet added.
struct Offen {
    IniWeitergabe ziel;
    QString pfad; // the file as IniFileName named it at the write
    bool zaehler = false;
    QString wert;
    double summe = 0;
    qint64 zeit = 0; // a value: the time of its call (Uhr::reihenfolgeNs)
    // A value: what the key held at the failure. Where the file tells no
    // time of the key's value, written only where it still holds that; a
    // write of the key meanwhile is newer.
    std::optional<Stand> basis;
    QString grund;        // why the last try failed
    qint64 faelligMs = 0; // the monotonic time of the next try (0: the next round)
    bool gesperrt = false; // the last try failed at the file's lock
};

// A journal this program waits to see made.
struct Journal {
    qint64 faelligMs = 0;
    qint64 pauseMs = kIniNachreichenMs;
    bool gesagt = false; // a failure no wait mends was told
};

struct Weitergaben {
    QMutex mutex;
    QList<QString> reihe; // the keys kept in memory, in the order of their first failure
    QHash<QString, Offen> offen;
    QHash<QString, Journal> journale; // by the settings file's path
    QSet<QString> nachgesehen;        // files whose journal this process looked for
    QPointer<QTimer> timer;
};

Weitergaben &weitergaben()
{
    static Weitergaben w;
    return w;
}

void nachreichenPlanen();

// Watches the journal of the file from now on, tried at faelligMs at the
// latest (0: the next round).
void journalBeobachten(const QString &pfad, qint64 faelligMs)
{
    Weitergaben &w = weitergaben();
    {
        const QMutexLocker sperre(&w.mutex);
        const auto it = w.journale.find(pfad);
        if (it == w.journale.end())
            w.journale.insert(pfad, Journal{faelligMs});
        else
            it->faelligMs = qMin(it->faelligMs, faelligMs);
    }
    nachreichenPlanen();
}

// The key of a target, with its file; a journal that another run left for
// that file is watched from the first use on.
QString weitergabeSchluessel(const IniWeitergabe &ziel, QString *pfad)
{
    ordnerVorbereiten();
    *pfad = IniFileName(ziel.datei);
    if (pfad->isEmpty())
        return QString();
    Weitergaben &w = weitergaben();
    bool neu = false;
    {
        const QMutexLocker sperre(&w.mutex);
        if (!w.nachgesehen.contains(*pfad)) {
            w.nachgesehen.insert(*pfad);
            neu = !w.journale.contains(*pfad);
        }
    }
    if (neu && QFileInfo::exists(Profil::nachtragsDatei(*pfad)))
        journalBeobachten(*pfad, 0);
    return probeSchluessel(*pfad, IniSectionName(ziel.abschnitt), keyName(ziel.schluessel));
}

// The timer lives on the main thread; a write from another thread sets it
// there. Single-shot, set for the first try due.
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
    qint64 naechste = -1;
    {
        const QMutexLocker sperre(&w.mutex);
        const auto frueher = [&naechste](qint64 faellig) {
            naechste = naechste < 0 ? faellig : qMin(naechste, faellig);
        };
        for (const Offen &o : std::as_const(w.offen))
            frueher(o.faelligMs);
        for (const Journal &j : std::as_const(w.journale))
            frueher(j.faelligMs);
    }
    if (naechste < 0) {
        w.timer->stop();
        return;
    }
    const qint64 warten = qBound(qint64(kIniNachreichenMs), naechste - Uhr::monotonicMs(), qint64(kIniSeltenMs));
    if (!w.timer->isActive() || w.timer->remainingTime() > warten)
        w.timer->start(int(warten));
}

// Keeps in memory what the journal did not take, in one step with what
// another thread kept for the key meanwhile: a counter's steps add to
// those; of two values the one of the later call stays.
void behalten(const QString &merk, const Offen &neu)
{
    Weitergaben &w = weitergaben();
    {
        const QMutexLocker sperre(&w.mutex);
        const auto it = w.offen.find(merk);
        if (it == w.offen.end()) {
            w.reihe.append(merk);
            w.offen.insert(merk, neu);
        } else if (neu.zaehler) {
            it->summe += neu.summe;
        } else if (neu.zeit > it->zeit) {
            *it = neu;
        }
    }
    nachreichenPlanen();
}

// Forgets what memory kept for the key: it is written, or superseded; with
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

QString standText(const Stand &s)
{
    return s.da ? QStringLiteral("»") + s.wert + QStringLiteral("«") : QStringLiteral("nichts");
}

QString wasText(const Offen &o)
{
    return o.zaehler ? QStringLiteral("+") + QString::number(o.summe, 'f', 0) : QStringLiteral("»") + o.wert + u'«';
}

void offenMelden(const Offen &o, const QString &text)
{
    eintragMelden(o.pfad, IniSectionName(o.ziel.abschnitt), keyName(o.ziel.schluessel), text);
}

// How long a new value waits for the file's lock: a moment, or not at all
// while the retries find the lock held (the journal keeps the value then).
Profil::Warten warten(const QString &pfad)
{
    Weitergaben &w = weitergaben();
    const QMutexLocker sperre(&w.mutex);
    const auto it = w.journale.constFind(pfad);
    return it != w.journale.cend() && it->pauseMs > kIniNachreichenMs ? Profil::Warten::Nie : Profil::Warten::Kurz;
}

// The change as the file's journal keeps it.
Profil::Nachtrag nachtragVon(const Offen &o)
{
    return {IniSectionName(o.ziel.abschnitt), keyName(o.ziel.schluessel),
            o.zaehler ? Profil::Aenderung::Addieren : Profil::Aenderung::Setzen, gespeichert(o.wert), o.summe, o.zeit};
}

// A kept value's rule where the file tells no time of the key's value: the
// key still holds what it held at the failure.
Profil::OhneZeit ohneZeit(const Offen &o)
{
    if (!o.basis)
        return {};
    return [basis = *o.basis](const QString &wert, bool da) { return basis == Stand{da, wert}; };
}

// What the change's key holds in the file now.
Stand standJetzt(const Offen &o, const Profil::Nachtrag &nachtrag)
{
    Stand s;
    s.wert = Profil::read(o.pfad, nachtrag.section, nachtrag.key, QString(), &s.da);
    return s;
}

void verworfenMelden(const Offen &o, const QString &neuer);

// A write the file's lock refused goes into its journal, to be made by the
// next writer of the file. One the journal refuses too, or one the file
// refused for another reason (a full disk, a settings file only read, a
// FIFO in its place), which no other writer could make either, is kept in
// memory and tried seldom (soon where a lock refused it).
void vormerken(const QString &merk, Offen o, bool gesperrt)
{
    const Profil::Nachtrag nachtrag = nachtragVon(o);
    bool journalGesperrt = false;
    if (gesperrt) {
        QString grund;
        bool gewichen = false;
        if (Profil::vormerken(o.pfad, nachtrag, Profil::Warten::Kurz, &grund, &journalGesperrt, &gewichen)) {
            if (gewichen)
                verworfenMelden(o, QStringLiteral("hat einen neueren vorgemerkt"));
            journalBeobachten(o.pfad, 0);
            return;
        }
        offenMelden(o, QStringLiteral(" nicht vorgemerkt: ") + grund);
        o.grund = grund;
    }
    if (!o.zaehler)
        o.basis = standJetzt(o, nachtrag);
    o.faelligMs = journalGesperrt ? 0 : Uhr::monotonicMs() + kIniSeltenMs;
    o.gesperrt = gesperrt;
    behalten(merk, o);
}

// A kept value is not written, for another program's is newer (its text
// follows "denn ein anderes Programm").
void verworfenMelden(const Offen &o, const QString &neuer)
{
    offenMelden(o, QStringLiteral(": zurückgehaltenen Wert »") + gespeichert(o.wert)
                      + QStringLiteral("« verworfen, denn ein anderes Programm ") + neuer + u'.');
}

QString schrieb(const Stand &gesehen) { return QStringLiteral("schrieb inzwischen ") + standText(gesehen); }

// How one try of a change kept in memory went.
enum class Ausgang { Geschrieben, Verworfen, Gesperrt, Fehler };

// One try of a change kept in memory: a value only where the key holds
// none of a later call.
Ausgang versuchen(Offen &o, Profil::Warten warten)
{
    const Profil::Nachtrag nachtrag = nachtragVon(o);
    bool gesperrt = false;
    bool verworfen = false;
    const bool ok = o.zaehler ? Profil::update(o.pfad, nachtrag.section, nachtrag.key, [&](const QString &alt, bool) {
        return Profil::addiert(alt, o.summe);
    }, &o.grund, warten, &gesperrt)
                              : Profil::weitergeben(o.pfad, nachtrag, ohneZeit(o), &o.grund, warten, &gesperrt, &verworfen);
    if (verworfen) {
        verworfenMelden(o, schrieb(standJetzt(o, nachtrag)));
        return Ausgang::Verworfen;
    }
    if (ok)
        return Ausgang::Geschrieben;
    return gesperrt ? Ausgang::Gesperrt : Ausgang::Fehler;
}

// One round: each journal and each change in memory that is due (alle:
// every one) tried once, waiting as warten says.
void nachreichen(bool alle, Profil::Warten warten)
{
    Weitergaben &w = weitergaben();
    const qint64 jetzt = Uhr::monotonicMs();
    const qint64 bis = alle ? std::numeric_limits<qint64>::max() : jetzt;
    QHash<QString, Journal> journale;
    QList<QString> reihe;
    {
        const QMutexLocker sperre(&w.mutex);
        journale = w.journale;
        reihe = w.reihe;
    }
    for (auto it = journale.begin(); it != journale.end(); ++it) {
        if (it->faelligMs > bis)
            continue;
        QString grund;
        const Profil::Nachgetragen ausgang = Profil::nachtragen(it.key(), warten, &grund);
        const QMutexLocker sperre(&w.mutex);
        if (!w.journale.contains(it.key()))
            continue;
        Journal &j = w.journale[it.key()];
        switch (ausgang) {
        case Profil::Nachgetragen::Nichts:
        case Profil::Nachgetragen::Geschrieben:
            w.journale.remove(it.key());
            break;
        case Profil::Nachgetragen::Gesperrt:
            // Less often while the hold lasts, yet within seconds once it ends.
            j.faelligMs = jetzt + j.pauseMs;
            j.pauseMs = qMin<qint64>(2 * j.pauseMs, kIniNachreichenHoechstensMs);
            break;
        case Profil::Nachgetragen::Fehler:
            if (!j.gesagt)
                melden(QStringLiteral("Vorgemerktes für '") + it.key() + QStringLiteral("' nicht nachgetragen: ")
                       + grund + QStringLiteral(" Nur noch alle 5 Minuten versucht."));
            j.gesagt = true;
            j.faelligMs = jetzt + kIniSeltenMs;
            break;
        }
    }
    for (const QString &merk : std::as_const(reihe)) {
        std::optional<Offen> o = vergessen(merk, bis);
        if (!o)
            continue;
        const Ausgang ausgang = versuchen(*o, warten);
        if (ausgang == Ausgang::Geschrieben || ausgang == Ausgang::Verworfen)
            continue;
        if (ausgang == Ausgang::Fehler && o->faelligMs == 0)
            offenMelden(*o, QStringLiteral(" nicht nachgereicht: ") + o->grund
                                + QStringLiteral(" Nur noch alle 5 Minuten versucht."));
        o->faelligMs = ausgang == Ausgang::Gesperrt ? 0 : jetzt + kIniSeltenMs;
        o->gesperrt = ausgang == Ausgang::Gesperrt;
        behalten(merk, *o);
    }
    nachreichenPlanen();
}

// At the end, a change the file's lock refused goes into its journal for
// the next writer, where the journal is free now: a value only where the
// file holds none of a later call, and giving way to one of a later call
// the journal keeps.
// Nothing where none of it is lost; else why it is.
std::optional<QString> amEndeVormerken(const Offen &o)
{
    if (!o.gesperrt)
        return o.grund;
    const Profil::Nachtrag nachtrag = nachtragVon(o);
    if (!o.zaehler && !Profil::neuer(o.pfad, nachtrag, ohneZeit(o))) {
        verworfenMelden(o, schrieb(standJetzt(o, nachtrag)));
        return std::nullopt;
    }
    QString grund;
    bool gewichen = false;
    if (!Profil::vormerken(o.pfad, nachtrag, Profil::Warten::Kurz, &grund, nullptr, &gewichen))
        return o.grund + QStringLiteral(" Nicht vorgemerkt: ") + grund;
    if (gewichen) {
        verworfenMelden(o, QStringLiteral("hat inzwischen einen neueren vorgemerkt"));
        return std::nullopt;
    }
    offenMelden(o, QStringLiteral(" beim Programmende vorgemerkt (") + wasText(o) + QStringLiteral(") in '")
                      + Profil::nachtragsDatei(o.pfad) + QStringLiteral("', bis ein Programm die Datei wieder schreibt."));
    return std::nullopt;
}

} // namespace

bool IniWeitergeben(const IniWeitergabe &ziel, const QString &wert)
{
    QString pfad;
    const QString merk = weitergabeSchluessel(ziel, &pfad);
    // A trial writes over no value; a file without a place is never written.
    if (Probelauf() || pfad.isEmpty()) {
        bool ok = false;
        schreiben(ziel.datei, ziel.abschnitt, ziel.schluessel, wert, &ok, nullptr, Profil::Warten::Kurz, nullptr);
        return ok;
    }
    // A later value supersedes the one kept.
    vergessen(merk);
    bool gesperrt = false;
    Offen o{ziel, pfad, false, wert, 0, Uhr::reihenfolgeNs(), std::nullopt, QString(), 0};
    const Profil::Nachtrag nachtrag = nachtragVon(o);
    const bool ok = Profil::weitergeben(pfad, nachtrag, {}, &o.grund, warten(pfad), &gesperrt);
    if (!ok) {
        schreibFehlerMelden(pfad, nachtrag.section, nachtrag.key, o.grund);
        vormerken(merk, o, gesperrt);
    }
    return ok;
}

double IniWeiterzaehlen(const IniWeitergabe &ziel, double summand)
{
    QString pfad;
    const QString merk = weitergabeSchluessel(ziel, &pfad);
    const double schritt = std::isfinite(summand) ? summand : 0;
    if (Probelauf() || pfad.isEmpty())
        return zaehlen(ziel.datei, ziel.abschnitt, ziel.schluessel, schritt, nullptr, nullptr, Profil::Warten::Kurz);
    // The steps kept in memory go with this one.
    Offen o{ziel, pfad, true, QString(), schritt, 0, std::nullopt, QString(), 0};
    if (const std::optional<Offen> alt = vergessen(merk))
        o.summe += alt->summe;
    bool ok = false;
    bool gesperrt = false;
    const double summe = zaehlen(ziel.datei, ziel.abschnitt, ziel.schluessel, o.summe, &ok, &o.grund, warten(pfad),
                                 &gesperrt);
    // A step of nothing has nothing to keep.
    if (!ok && o.summe != 0)
        vormerken(merk, o, gesperrt);
    return summe;
}

qsizetype IniWeitergabenOffen()
{
    Weitergaben &w = weitergaben();
    QList<QString> dateien;
    qsizetype n = 0;
    {
        const QMutexLocker sperre(&w.mutex);
        dateien = w.journale.keys();
        n = w.offen.size();
    }
    for (const QString &pfad : std::as_const(dateien))
        n += Profil::nachtraege(pfad);
    return n;
}

void IniWeitergabenNachreichen() { nachreichen(false, Profil::Warten::Nie); }

void IniWeitergabenAmEnde()
{
    Weitergaben &w = weitergaben();
    {
        const QMutexLocker sperre(&w.mutex);
        if (w.offen.isEmpty() && w.journale.isEmpty())
            return;
    }
    if (w.timer)
        w.timer->stop();
    nachreichen(true, Profil::Warten::Kurz);
    if (w.timer)
        w.timer->stop();
    QList<Offen> bleiben;
    QList<QString> journale;
    {
        const QMutexLocker sperre(&w.mutex);
        for (const QString &merk : std::as_const(w.reihe))
            bleiben.append(w.offen.value(merk));
        journale = w.journale.keys();
        w.reihe.clear();
        w.offen.clear();
        w.journale.clear();
    }
    for (const QString &pfad : std::as_const(journale))
        melden(QStringLiteral("Vorgemerktes für '") + pfad + QStringLiteral("' beim Programmende nicht nachgetragen; es "
                                                                        "bleibt in '")
               + Profil::nachtragsDatei(pfad) + QStringLiteral("', bis ein Programm die Datei wieder schreibt."));
    for (const Offen &o : std::as_const(bleiben))
        if (const std::optional<QString> warum = amEndeVormerken(o))
            offenMelden(o, QStringLiteral(" nicht geschrieben: beim Programmende zuletzt versucht (") + wasText(o)
                          + QStringLiteral("): ") + *warum);
}
