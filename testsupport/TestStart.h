// TestStart – one of our programs run as a process in a home of its own:
// the data folder, settings and data file it starts with, its environment,
// what it writes to its debug log and standard error, its end.
#pragma once

#include "TestUmgebung.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class TestXServer;

class ProgrammLauf
{
public:
    // programm: the program file in the build's program folder ("Delvor",
    // "Delvor_Eingabe", …); ordner: the data folder below the home's root.
    // Makes the data and settings folders; the process gets the test's
    // environment, offscreen, without DELVOR_NOW (a trial day runs
    // read-only), and the home's root as its working folder.
    explicit ProgrammLauf(const QString &programm, const QString &ordner = QStringLiteral("/Daten"));
    // A program still running is killed.
    ~ProgrammLauf();
    ProgrammLauf(const ProgrammLauf &) = delete;
    ProgrammLauf &operator=(const ProgrammLauf &) = delete;

    // Zuvrig.ini: DebugMode and User=Anna in [Allgemein], AutoTip=0 and the
    // lines given in [Delvor].
    void einstellungenSchreiben(const QString &debugMode, const QStringList &delvor = {}) const;
    // Delvor.vrd in the data folder with these lines, the header first.
    void termineSchreiben(const QStringList &zeilen) const;

    // The windows of the following starts go to the server's display.
    void aufAnzeige(const TestXServer &x);
    // The clock of the following starts begins at that ISO date-time.
    void probetag(const QString &jetzt);
    // The following starts name the program bare, found through PATH (the
    // build's program folder first), as a desktop's menu or ~/.local/bin
    // does: its argv[0] is that bare name.
    void ueberPfad();

    // Starts the program (or that program file) with "/OrdnerDat=<daten>"
    // before the switches; true when it started within 10 s.
    bool starten(const QStringList &schalter = {}, const QString &programmDatei = QString());

    QString programm() const { return m_programm; } // the name given
    QString zuvrig() const; // the settings file
    QString debug() const;  // the data folder's debug log
    QString log() const;    // its text; "" when there is none

    // Waits until the condition holds, at most 60 s and no longer than the
    // program runs; whether it holds then.
    bool warteBis(const std::function<bool()> &bedingung);
    // The same for a text in the debug log.
    bool warteAufLog(const QString &text);
    // Standard error read until it holds the text, at most 30 s (a box an
    // offscreen run wrote there; the pipe may hand it over a little later);
    // all that was read.
    QString fehlerausgabeMit(const QString &text);
    // Standard error not read before.
    QString fehlerausgabe();
    // Waits until the program shows a window on the server (aufAnzeige), one
    // of that title when one is given, at most ms and no longer than it
    // runs; whether it did.
    bool fensterGezeigt(const TestXServer &x, int ms, const QString &titel = QString());
    // True when the program has ended or ends within ms.
    bool beendet(int ms = 60000);
    // True when it has ended or ends within 60 s, normally, with status 0.
    bool endet();

    TestUmgebung umgebung;
    // The data folder of the following starts; a test may point it elsewhere.
    QString daten;
    // A test may change its environment before a start.
    QProcess prozess;

private:
    QString m_programm;
    bool m_ueberPfad = false;
};

// The process starts with SIGTERM, SIGHUP and SIGINT at their defaults, as
// from a desktop, also where the test run ignores one (a background job
// ignores SIGINT); ignoriert: that one ignored, as nohup leaves SIGHUP.
void endsignaleAlsStandard(QProcess &prozess, int ignoriert = 0);

// The write check's lines stand in the debug log, after its header.
bool pruefungNachDemKopf(const QString &log);
