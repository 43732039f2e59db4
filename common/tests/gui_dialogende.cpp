// The output program and the resident programs ended by a signal (or the
// desktop session's end) while one
// of their dialogs or boxes is open, also while another program holds the
// settings file's lock: each ends within seconds, normally, through its own
// end (its settings written where the lock lets it, the output program's
// "Programm-Ende" once), the window the end closes runs none of the user's
// actions (the dialling dialog stores neither port nor command, the log
// book not its place) and no box comes. (The editor has tables of its own.)
#include "Codepage.h"
#include "Dialogende.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestSitzung.h"

#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include <csignal>

namespace {

QString lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

const QString kAusgabe = QStringLiteral("Delvor Ausgabe");
const QString kTelewahl = QStringLiteral("Telefonnummer wählen");

// A settings line that only the program's own end writes.
QString amEnde(const QString &programm)
{
    if (programm == u"Delvor_Online")
        return QStringLiteral("OLTop=");
    if (programm == u"Delvor_Memo")
        return QStringLiteral("MemoSym2Tray=");
    return QStringLiteral("Stat_RunMinutes=");
}

// Starts the program (or that program file) on x (in the session, when
// given): the id of its main window, "" when none came.
QString starten(ProgrammLauf &lauf, const TestXServer &x, TestSitzung *sitzung, const QString &programmDatei = {})
{
    const auto start = [&](const QStringList &schalter) {
        if (sitzung)
            return sitzung->starten(lauf, x, schalter);
        lauf.aufAnzeige(x);
        return lauf.starten(schalter, programmDatei);
    };
    // An empty output stays on the screen; the scheduler starts no output
    // program meanwhile.
    lauf.einstellungenSchreiben(QStringLiteral("1"),
        {QStringLiteral("DelvorAusBeiNix=0"), QStringLiteral("MemoNextRel=0"), QStringLiteral("MemoStartAsSym=0")});
    lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
    // No program that opens the help is found: a box says so.
    QProcessEnvironment env = lauf.prozess.processEnvironment();
    env.insert(QStringLiteral("PATH"), lauf.daten);
    lauf.prozess.setProcessEnvironment(env);
    if (lauf.programm() == u"Delvor") {
        if (!start({QStringLiteral("/n")}) || !lauf.warteAufLog(QStringLiteral("Sub TerminAusgabeRnd")))
            return QString();
        return x.fensterId(kAusgabe);
    }
    QString id;
    if (start({}) && lauf.fensterGezeigt(x, 60000))
        x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(lauf.prozess.processId())},
            &id);
    return id.section(u'\n', 0, 0);
}

} // namespace

class GuiDialogende : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offenesFenster_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("signal");
        // The keys from the main window to the window open at the signal.
        QTest::addColumn<QStringList>("weg");
        // Held by another program from before the signal.
        QTest::addColumn<bool>("gesperrt");
        // A settings line that only the user's close of the window writes.
        QTest::addColumn<QString>("nurVomNutzer");

        const QStringList telewahl{
            QStringLiteral("ctrl+w"), u'?' + kTelewahl, QStringLiteral("Return"), u'?' + kTelewahl};
        const QStringList logbuch
            = telewahl + QStringList{QStringLiteral("ctrl+l"), QStringLiteral("?Logbuch - ") + kTelewahl};
        const QStringList info{QStringLiteral("alt+h"), QStringLiteral("i"), QStringLiteral("?Infos über *")};
        const auto zeile = [](const char *name, const char *programm, const char *signal, const QStringList &weg,
                               bool gesperrt, const char *nurVomNutzer = "") {
            QTest::newRow(name) << QString::fromLatin1(programm) << QString::fromLatin1(signal) << weg << gesperrt
                                << QString::fromLatin1(nurVomNutzer);
        };
        zeile("Hinweis vor der Telefonwahl", "Delvor", "SIGHUP", {QStringLiteral("ctrl+w"), u'?' + kTelewahl}, false);
        zeile("Telefonnummer wählen", "Delvor", "SIGTERM", telewahl, false, "DialString=");
        zeile("Telefonnummer wählen, gesperrt", "Delvor", "SIGHUP", telewahl, true, "DialString=");
        // The desktop's session ends ("Sitzung") as a signal does.
        zeile("Telefonnummer wählen, Sitzungsende", "Delvor", "Sitzung", telewahl, false, "DialString=");
        zeile("Logbuch", "Delvor", "SIGINT", logbuch, false, "LogbuchForm_Weite=");
        zeile("Logbuch, gesperrt, Sitzungsende", "Delvor", "Sitzung", logbuch, true, "DialString=");
        zeile("Logbuch, gesperrt", "Delvor", "SIGTERM", logbuch, true, "DialString=");
        zeile("Meldungen speichern", "Delvor", "SIGINT",
            {QStringLiteral("ctrl+s"), QStringLiteral("?Meldungen speichern")}, false);
        zeile("Drucken", "Delvor", "SIGHUP",
            {QStringLiteral("ctrl+p"), QStringLiteral("?Drucken - Delvor, ") + kAusgabe}, false, "DruckerLastDefault=");
        zeile("Tipps", "Delvor", "SIGINT",
            {QStringLiteral("alt+h"), QStringLiteral("t"),
                QStringLiteral("?Zuvrigs-Delvor %1*").arg(DELVOR_VERSION_MAJOR)},
            false);
        zeile("Info", "Delvor", "SIGHUP", info, true);
        zeile("Online, Info", "Delvor_Online", "SIGTERM", info, false);
        zeile("Online, Hilfe, gesperrt", "Delvor_Online", "SIGINT",
            {QStringLiteral("F1"), QStringLiteral("?Delvor Onlineausgabe")}, true);
        zeile("Memo, Hilfe", "Delvor_Memo", "SIGHUP", {QStringLiteral("F1"), QStringLiteral("?Delvor Memo")}, false);
        zeile("Memo, Hilfe, gesperrt", "Delvor_Memo", "SIGTERM", {QStringLiteral("F1"), QStringLiteral("?Delvor Memo")},
            true);
    }
    void offenesFenster()
    {
        QFETCH(QString, programm);
        QFETCH(QString, signal);
        QFETCH(QStringList, weg);
        QFETCH(bool, gesperrt);
        QFETCH(QString, nurVomNutzer);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        std::optional<TestSitzung> sitzung;
        if (signal == u"Sitzung") {
            sitzung.emplace();
            QVERIFY2(sitzung->laeuft(), qPrintable(sitzung->adresse()));
        }
        ProgrammLauf lauf(programm);
        endsignaleAlsStandard(lauf.prozess);
        const QString fenster = starten(lauf, x, sitzung ? &*sitzung : nullptr);
        QVERIFY2(!fenster.isEmpty(), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        const QString fehler =
            Dialogende::beenden(x, lauf, fenster, {weg, gesperrt, {}, signal, sitzung ? &*sitzung : nullptr});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + lauf.log()));
        if (programm == u"Delvor") {
            const QString log = Dialogende::endeImLog(lauf);
            QVERIFY2(log.isEmpty(), qPrintable(log));
        }
        const QString einstellungen = lesen(lauf.zuvrig());
        if (!nurVomNutzer.isEmpty())
            QVERIFY2(!einstellungen.contains(nurVomNutzer), qPrintable(einstellungen));
        // The program's own end wrote its settings, unless the lock refused it.
        QVERIFY2(einstellungen.contains(amEnde(programm)) != gesperrt, qPrintable(einstellungen));
    }

    // "Einstellungen..." waits for the settings program, here a stand-in
    // beside a copy of the output that never ends on its own: the signal
    // ends the output through that wait within seconds, by its own end; the
    // stand-in is left running, and no fresh output is started. The end of
    // the X display ends it through the wait as well (Qt's own end of a
    // broken display, without our end's log).
    void einstellungenWarten_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM");
        QTest::newRow("SIGHUP") << QStringLiteral("SIGHUP");
        QTest::newRow("SIGINT") << QStringLiteral("SIGINT");
        QTest::newRow("X-Server beendet") << QStringLiteral("X-Server");
    }
    void einstellungenWarten()
    {
        QFETCH(QString, signal);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        ProgrammLauf lauf(QStringLiteral("Delvor"));
        endsignaleAlsStandard(lauf.prozess);
        const QString ordner = lauf.umgebung.root() + QStringLiteral("/Programm");
        const QString delvor = programmKopie(ordner, QStringLiteral("Delvor"));
        QVERIFY(!delvor.isEmpty());
        // The stand-in writes its id and switches, then sleeps on as itself.
        const QString starts = lauf.umgebung.root() + QStringLiteral("/Einstellungen gestartet");
        const QString einstellungen = testProgramm(ordner, QStringLiteral("Delvor_Eingabe"));
        // (The program runs without a search path.)
        const QByteArray schlaf = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("sleep")));
        QVERIFY(!schlaf.isEmpty());
        TestUmgebung::writeBytes(einstellungen, "#!/bin/sh\necho $$ \"$@\" >> '" + QFile::encodeName(starts)
                                                    + "'\nexec " + schlaf + " 600\n");
        const QString fenster = starten(lauf, x, nullptr, delvor);
        QVERIFY2(!fenster.isEmpty(), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QVERIFY(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster}));
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"),
            QStringLiteral("alt+w"), QStringLiteral("e")}));
        QVERIFY2(lauf.warteBis([&] { return lesen(starts).contains(u'\n'); }), qPrintable(lauf.fehlerausgabe()));
        const QStringList gestartet = lesen(starts).split(u'\n', Qt::SkipEmptyParts);
        const pid_t standIn = pid_t(gestartet.value(0).section(u' ', 0, 0).toInt());
        const auto aufraeumen = qScopeGuard([standIn] { ::kill(standIn, SIGKILL); });
        QVERIFY2(gestartet.size() == 1 && gestartet[0].contains(QStringLiteral(" /Einstellungen")),
            qPrintable(gestartet.join(u'\n')));

        // From here a start of the output's file (its restart "/n /i") is
        // recorded, not run; the running output keeps its own file.
        const QString neustarts = lauf.umgebung.root() + QStringLiteral("/Neustart gestartet");
        const QString rekorder = testProgramm(ordner, QStringLiteral("Delvor.neu"));
        TestUmgebung::writeBytes(rekorder, "#!/bin/sh\necho $$ \"$@\" >> '" + QFile::encodeName(neustarts) + "'\n");
        QCOMPARE(::rename(QFile::encodeName(rekorder).constData(), QFile::encodeName(delvor).constData()), 0);

        QVERIFY2(::kill(standIn, 0) == 0, "Einstellungsprogramm vorher beendet");
        if (signal == QLatin1String("X-Server")) {
            x.toeten();
            QVERIFY2(lauf.beendet(20000), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        } else {
            const QString fehler = Dialogende::beenden(lauf, Dialogende::signalNummer(signal));
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler + lauf.log()));
            const QString log = Dialogende::endeImLog(lauf);
            QVERIFY2(log.isEmpty(), qPrintable(log));
        }
        // Started before the end, a fresh output would have written its line
        // or be running now.
        QVERIFY2(!QFile::exists(neustarts) && laufenderProzess(QStringLiteral("/i")) == 0,
                 qPrintable(QStringLiteral("nach dem Ende neu gestartet: ") + lesen(neustarts)));
        QCOMPARE(lesen(starts).count(u'\n'), 1);
        QVERIFY2(::kill(standIn, 0) == 0, qPrintable(lauf.log()));
    }
};

DELVOR_TEST_MAIN(GuiDialogende)
#include "gui_dialogende.moc"
