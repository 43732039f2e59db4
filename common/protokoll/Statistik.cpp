// Statistik – start and end bookkeeping, statistics text, versions, end and restart.
#include "Statistik.h"

#include "Datumlesen.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Registry.h"
#include "SpezialOrdner.h"
#include "Texte.h"
#include "Uhr.h"
#include "Weitergabe.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/types.h>

QString VerText;
QString VerTextDotted;

namespace {

const QString kNeustart = QStringLiteral("/Neustart=");
const QString kOrdnerDat = QStringLiteral("/OrdnerDat=");

// The end's state, asked by lock waits of other threads too.
std::atomic<bool> g_endeLaeuft = false;   // ProgramEnd has begun
std::atomic<bool> g_angekuendigt = false; // the system asked for the end

struct Seams {
    std::function<void()> entladen;
    std::function<void(int)> ende = [](int code) {
        std::fflush(nullptr);
        std::exit(code);
    };
    // Through Prozess: after the end it starts nothing.
    std::function<bool(const QString &, const QStringList &)> starter = [](const QString &p, const QStringList &a) {
        return Prozess::startDetached(p, a);
    };
};

Seams &seams()
{
    static Seams s;
    return s;
}

QString zeitText(const QDateTime &t) { return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); }

QString ini(const QString &key, const QString &def = QString())
{
    return IniRead(QString(), QString(), key, def);
}

// Minute boundaries passed between two wall-clock times.
qint64 minutenGrenzen(const QDateTime &von, const QDateTime &bis)
{
    const qint64 tage = von.date().daysTo(bis.date());
    const int minVon = von.time().hour() * 60 + von.time().minute();
    const int minBis = bis.time().hour() * 60 + bis.time().minute();
    return tage * 1440 + minBis - minVon;
}

bool prozessLaeuft(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString VersionText(int major, int minor, int revision)
{
    return QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QChar(u'0'))
           + QStringLiteral("%1").arg(revision, 4, 10, QChar(u'0'));
}

QString VersionTextDotted(int major, int minor, int revision)
{
    return QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QChar(u'0')) + u'.'
           + QStringLiteral("%1").arg(revision, 4, 10, QChar(u'0'));
}

QString VersionInit()
{
    VerText = VersionText(DELVOR_VERSION_MAJOR, DELVOR_VERSION_MINOR, DELVOR_VERSION_PATCH);
    VerTextDotted = VersionTextDotted(DELVOR_VERSION_MAJOR, DELVOR_VERSION_MINOR, DELVOR_VERSION_PATCH);
    return VerText;
}

void StatStart()
{
    if (Probelauf()) {
        Ueberspringen([] { VersionInit(); });
        return;
    }
    // The counters are the four programs' own: a step a lock refuses follows once it is let go.
    Ueberspringen([] { IniWeiterzaehlen(IniWeitergaben::StatStarts, 1); });
    Ueberspringen([] {
        if (!IstDatum(ini(QStringLiteral("Stat_StartFirst"))))
            IniWeitergeben(IniWeitergaben::StatStartFirst, Uhr::today().toString(QStringLiteral("dd.MM.yyyy")));
    });
    Ueberspringen([] { IniWeitergeben(IniWeitergaben::StatStartLast, zeitText(Uhr::now())); });
    Ueberspringen([] { VersionInit(); });
}

void StatEnd()
{
    const QDateTime jetzt = Uhr::now();
    QDateTime start = jetzt;
    Ueberspringen([&] {
        if (const auto t = DatumZeitLesen(ini(QStringLiteral("Stat_StartLast"), zeitText(jetzt))))
            start = *t;
    });
    Ueberspringen([&] {
        if (!Probelauf())
            IniWeiterzaehlen(IniWeitergaben::StatRunMinutes, double(minutenGrenzen(start, jetzt)));
    });
    Ueberspringen([] { IniWeitergeben(IniWeitergaben::Dir, ordnerPrg); });
    Ueberspringen([] { IniWrite(QString(), QString(), QStringLiteral("Ver"), VerText); });
    Ueberspringen([] { IniWrite(QString(), QString(), QStringLiteral("VerBit"), QStringLiteral("32") + VerText); });
    // Stored as it is: a path in word case would name another folder here.
    Ueberspringen([] {
        QString grund;
        RegSave(QString(), QStringLiteral("Dir"), ordnerPrg, &grund);
        if (!grund.isEmpty())
            DebugLog(QStringLiteral("RegSave: Dir nicht geschrieben: ") + grund);
    });
    // What another program is to read is tried a last time here, before
    // the end is logged.
    Ueberspringen([] { IniWeitergabenAmEnde(); });
}

QString StatText(int kind)
{
    QString text;
    Ueberspringen([&] {
        const QString ersterText = ini(QStringLiteral("Stat_StartFirst"));
        if (ersterText.isEmpty())
            return;
        const double starts = Val(ini(QStringLiteral("Stat_Starts")));
        const double lauf = Val(ini(QStringLiteral("Stat_RunMinutes"))) * 60;
        const QString nutzText = ini(QStringLiteral("Stat_UseMinutes"));
        const bool mitNutzung = !nutzText.isEmpty();
        const double nutzung = Val(nutzText) * 60;
        double tage = 0;
        double vergangen = 0;
        Ueberspringen([&] {
            const QDate erster = DatumLesen(ersterText).value();
            const QDateTime jetzt = Uhr::now();
            tage = double(erster.daysTo(jetzt.date()));
            vergangen = double(tage * 86400 + jetzt.time().msecsSinceStartOfDay() / 1000);
        });
        const double startsProTag = tage != 0 ? starts / tage : 0;
        const double laufProTag = tage != 0 ? lauf / tage : 0;
        const double nutzungProTag = tage != 0 ? nutzung / tage : 0;
        if (kind == 2) {
            text = NumberWithUnit(startsProTag, 0) + QStringLiteral("Starts pro Tag und ") + DurationText(laufProTag, 0)
                   + QStringLiteral(" pro Tag.");
            return;
        }
        text = QStringLiteral("Seit dem ") + ersterText + QStringLiteral(" (vor ") + DurationText(vergangen, 1)
               + QStringLiteral(") wurde das Programm auf diesem Rechner ") + Zahlformat(starts, QStringLiteral("#,##0"))
               + QStringLiteral(" mal gestartet und ") + QStringLiteral("lief dabei ") + DurationText(lauf, 0);
        if (mitNutzung)
            text += QStringLiteral(" [") + DurationText(nutzung, 0) + QStringLiteral(" Nutzzeit]");
        text += QStringLiteral(".\r\n~Das entspricht durchschnittlich ") + NumberWithUnit(startsProTag, 0)
                + QStringLiteral("Starts pro Tag und ") + DurationText(laufProTag, 0);
        if (mitNutzung)
            text += QStringLiteral(" [") + DurationText(nutzungProTag, 0) + QStringLiteral(" Nutzzeit]");
        text += QStringLiteral(" pro Tag.");
    });
    Ueberspringen([&] { text = PrepareMsgText(text); });
    if (text.isEmpty())
        text = QStringLiteral("Sorry, aber keine Datengrundlage vorhanden.");
    return text;
}

void ProgramEnd()
{
    // The end the system asked for: a loop opened by a window's close (a
    // dialog, a box) would wait for an answer nobody gives.
    if (g_angekuendigt)
        QCoreApplication::exit(0);
    g_endeLaeuft = true;
    if (seams().entladen) {
        try {
            seams().entladen();
        } catch (...) {
        }
    }
    QCoreApplication::processEvents();
    IniWeitergabenAmEnde();
    seams().ende(0);
}

bool ProgrammEndeLaeuft() { return g_endeLaeuft; }

void ProgrammEndeAnkuendigen() { g_angekuendigt = true; }

bool ProgrammEndeAngekuendigt() { return g_angekuendigt || g_endeLaeuft; }

void ProzessBeenden(int code)
{
    IniWeitergabenAmEnde();
    seams().ende(code);
}

void RestartProgram(NeustartArt art)
{
    const QString programm = SpezialOrdner::programFile();
    // The new copy gets this one's switches ("/OrdnerDat=", "fenster=",
    // "/readonly", …), without an earlier restart's hand-over.
    QStringList argumente;
    for (const QString &a : Kommandozeile::tokens(Kommandozeile::text())) {
        if (a.startsWith(kNeustart, Qt::CaseInsensitive))
            continue;
        if (art == NeustartArt::OhneDatenOrdner && a.startsWith(kOrdnerDat, Qt::CaseInsensitive))
            continue;
        argumente.append(a);
    }
    argumente.append(kNeustart + QString::number(QCoreApplication::applicationPid()));
    // After the end no copy is started, and that is no error to report.
    if (!seams().starter(programm, argumente) && !Prozess::endeGekommen())
        FehlerAusloesen(FehlerNr::DateiNichtGefunden, FehlerText(FehlerNr::DateiNichtGefunden) + QStringLiteral(": ")
                                                          + programm,
                        QStringLiteral("RestartProgram"));
    seams().ende(0);
}

void NeustartAbwarten(const QStringList &argumente)
{
    qint64 pid = 0;
    for (const QString &a : argumente) {
        if (a.startsWith(kNeustart, Qt::CaseInsensitive))
            pid = a.mid(kNeustart.size()).toLongLong();
    }
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return;
    const qint64 ende = Uhr::monotonicMs() + 10000;
    while (prozessLaeuft(pid) && Uhr::monotonicMs() < ende)
        QThread::msleep(50);
}

namespace Statistik {

void setFensterEntladen(std::function<void()> entladen) { seams().entladen = std::move(entladen); }
void setProzessEnde(std::function<void(int)> ende)
{
    if (ende)
        seams().ende = std::move(ende);
    else
        seams().ende = Seams{}.ende;
}
void setStarter(std::function<bool(const QString &, const QStringList &)> starter)
{
    if (starter)
        seams().starter = std::move(starter);
    else
        seams().starter = Seams{}.starter;
}
void zuruecksetzen()
{
    seams() = Seams{};
    g_endeLaeuft = false;
    g_angekuendigt = false;
}

} // namespace Statistik
