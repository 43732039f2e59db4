// TestStart – a program run as a process in a private home.
#include "TestStart.h"

#include "Codepage.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

ProgrammLauf::ProgrammLauf(const QString &programm, const QString &ordner)
    : umgebung(programm)
    , daten(umgebung.root() + ordner)
    , m_programm(programm)
{
    QDir().mkpath(daten);
    QDir().mkpath(umgebung.settingsFolder());
    // Taken after the home is set, so the program gets the private one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DELVOR_NOW"));
    prozess.setProcessEnvironment(env);
    prozess.setWorkingDirectory(umgebung.root());
}

ProgrammLauf::~ProgrammLauf()
{
    if (prozess.state() != QProcess::NotRunning) {
        prozess.kill();
        prozess.waitForFinished(10000);
    }
}

void ProgrammLauf::einstellungenSchreiben(const QString &debugMode, const QStringList &delvor) const
{
    TestUmgebung::writeFile(zuvrig(), QStringList{QStringLiteral("[Allgemein]"),
                                                  QStringLiteral("DebugMode=") + debugMode, QStringLiteral("User=Anna"),
                                                  QStringLiteral("[Delvor]"), QStringLiteral("AutoTip=0")}
                                          + delvor);
}

void ProgrammLauf::termineSchreiben(const QStringList &zeilen) const
{
    TestUmgebung::writeFile(daten + QStringLiteral("/Delvor.vrd"), zeilen);
}

void ProgrammLauf::aufAnzeige(const TestXServer &x)
{
    prozess.setProcessEnvironment(x.umgebung(prozess.processEnvironment()));
}

void ProgrammLauf::probetag(const QString &jetzt)
{
    QProcessEnvironment env = prozess.processEnvironment();
    env.insert(QStringLiteral("DELVOR_NOW"), jetzt);
    prozess.setProcessEnvironment(env);
}

void ProgrammLauf::ueberPfad()
{
    QProcessEnvironment env = prozess.processEnvironment();
    const QString pfad = env.value(QStringLiteral("PATH"));
    env.insert(QStringLiteral("PATH"),
               qEnvironmentVariable("DELVOR_BIN_DIR") + (pfad.isEmpty() ? QString() : u':' + pfad));
    prozess.setProcessEnvironment(env);
    m_ueberPfad = true;
}

bool ProgrammLauf::starten(const QStringList &schalter, const QString &programmDatei)
{
    const QStringList argumente = QStringList{QStringLiteral("/OrdnerDat=") + daten} + schalter;
    if (m_ueberPfad && programmDatei.isEmpty()) {
        // QProcess would hand on the full path as argv[0]; the shell's exec
        // looks the bare name up and keeps it. The process stays the same.
        prozess.start(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\""), m_programm} + argumente);
    } else {
        prozess.start(programmDatei.isEmpty() ? qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + m_programm
                                              : programmDatei,
                      argumente);
    }
    return prozess.waitForStarted(10000);
}

bool ProgrammLauf::fensterGezeigt(const TestXServer &x, int ms, const QString &titel)
{
    QElapsedTimer uhr;
    uhr.start();
    QStringList suche{QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(prozess.processId())};
    if (!titel.isEmpty())
        suche << QStringLiteral("--name") << u'^' + QRegularExpression::escape(titel) + u'$';
    while (uhr.elapsed() < ms && prozess.state() != QProcess::NotRunning) {
        if (x.xdotool(suche))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QString ProgrammLauf::zuvrig() const { return umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini"); }

QString ProgrammLauf::debug() const { return daten + QStringLiteral("/Debug.txt"); }

QString ProgrammLauf::log() const
{
    QFile f(debug());
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

bool ProgrammLauf::warteBis(const std::function<bool()> &bedingung)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        // An ended program writes nothing more: what it left decides.
        if (uhr.elapsed() > 60000 || prozess.state() == QProcess::NotRunning)
            return bedingung();
        QTest::qWait(50);
    }
    return true;
}

bool ProgrammLauf::warteAufLog(const QString &text)
{
    return warteBis([&] { return log().contains(text); });
}

QString ProgrammLauf::fehlerausgabeMit(const QString &text)
{
    QString fehler;
    QElapsedTimer uhr;
    uhr.start();
    while (!fehler.contains(text) && uhr.elapsed() < 30000) {
        // An ended program's output has all been taken from the pipe.
        const bool laeuft = prozess.state() != QProcess::NotRunning;
        if (laeuft)
            prozess.waitForReadyRead(100);
        fehler += fehlerausgabe();
        if (!laeuft)
            break;
    }
    return fehler;
}

QString ProgrammLauf::fehlerausgabe() { return QString::fromUtf8(prozess.readAllStandardError()); }

bool ProgrammLauf::beendet(int ms)
{
    // waitForFinished fails on a program that has already ended.
    return prozess.state() == QProcess::NotRunning || prozess.waitForFinished(ms);
}

bool ProgrammLauf::endet()
{
    return beendet() && prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
}

void endsignaleAlsStandard(QProcess &prozess, int ignoriert)
{
    prozess.setChildProcessModifier([ignoriert] {
        for (const int s : {SIGTERM, SIGHUP, SIGINT})
            ::signal(s, s == ignoriert ? SIG_IGN : SIG_DFL);
    });
}

bool pruefungNachDemKopf(const QString &log)
{
    const qsizetype kopf = log.indexOf(QStringLiteral("System-Datum/Zeit"));
    const qsizetype pruefe = log.indexOf(QStringLiteral("Prüfe Schreib-/Leserechte"));
    return kopf >= 0 && pruefe > kopf && log.indexOf(QStringLiteral("Nur Leserechte: Falsch")) > pruefe;
}
