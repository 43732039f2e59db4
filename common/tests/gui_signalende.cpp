// The output program and the resident programs sent SIGTERM (a shutdown, the
// login session ended by the service manager): each ends through its own
// end, normally, also a resident program whose window is out of sight in the
// notification area, and a new start runs as always. (The editor, which holds
// edits, goes through SIGTERM, SIGHUP and SIGINT in its own tests.) And the
// rule of several signals, in a process of its own.
#include "Codepage.h"
#include "ImKind.h"
#include "Signalende.h"
#include "Statistik.h"
#include "TestStart.h"
#include "TestSystembereich.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <QElapsedTimer>

#include <optional>

#include <signal.h>

namespace {

QString lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

// The program in a home of its own, as it stays running: the output program
// with an empty output until its end time, a day on; the scheduler starting
// no output program meanwhile.
void vorbereiten(ProgrammLauf &lauf, const QStringList &mehr = {})
{
    lauf.einstellungenSchreiben(QStringLiteral("1"), (lauf.programm() == u"Delvor"
                                                          ? QStringList{QStringLiteral("DelvorAusBeiNix=0")}
                                                          : QStringList{QStringLiteral("MemoNextRel=0")})
                                                         + mehr);
    lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
}

// Starts the program and waits for its main window: the output program's
// after its output (its title screen comes first).
bool startenUndZeigen(ProgrammLauf &lauf, const TestXServer &x)
{
    if (lauf.programm() != u"Delvor")
        return lauf.starten() && lauf.fensterGezeigt(x, 60000);
    return lauf.starten({QStringLiteral("/n")}) && lauf.warteAufLog(QStringLiteral("Sub TerminAusgabeRnd"))
           && lauf.fensterGezeigt(x, 60000, QStringLiteral("Delvor Ausgabe"));
}

const struct
{
    const char *name;
    int nummer;
} kSignale[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

// "SIGTERM,SIGHUP" as their numbers.
QList<int> signale(const QString &namen)
{
    QList<int> nummern;
    for (const QString &name : namen.split(u',', Qt::SkipEmptyParts))
        for (const auto &s : kSignale)
            if (name == QLatin1String(s.name))
                nummern.append(s.nummer);
    return nummern;
}

// "signalregel" <vor> <imEnde> <danach>: the signals taken (Signalende) in
// this process; the signals vor come before its event loop runs, imEnde
// while the end runs, danach once the loop has ended (by the end, or by
// itself where none came before). Answers how often the end ran and the
// signal it was asked for by; a signal may end the process instead.
const KindSchrittAnmeldung signalregel("signalregel", [](const QStringList &a) {
    int enden = 0;
    Signalende::abfangen([&] {
        ++enden;
        for (const int s : signale(a.value(1)))
            ::raise(s);
        QCoreApplication::exit(0);
    });
    for (const int s : signale(a.value(0)))
        ::raise(s);
    if (signale(a.value(0)).isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    for (const int s : signale(a.value(2)))
        ::raise(s);
    return QByteArray::number(enden) + ' ' + QByteArray::number(Signalende::empfangen());
});

} // namespace

class GuiSignalende : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One end may come as several signals (a login session's end sends
    // SIGTERM and at once SIGHUP): a signal of another kind than the one
    // that asked for the end belongs to it, before the end runs, while it
    // runs and after the event loop has ended; the end runs once. The same
    // signal again ends the process at once by its default, and so does
    // any of them once the loop has ended without an end asked for.
    void regel_data()
    {
        QTest::addColumn<QString>("vor");
        QTest::addColumn<QString>("imEnde");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<int>("beendetDurch"); // the signal that ends the process; 0: it ends by itself
        QTest::newRow("SIGTERM und SIGHUP") << "SIGTERM,SIGHUP" << "" << "" << 0;
        QTest::newRow("SIGHUP und SIGTERM") << "SIGHUP,SIGTERM" << "" << "" << 0;
        QTest::newRow("SIGINT zweimal") << "SIGINT,SIGINT" << "" << "" << int(SIGINT);
        QTest::newRow("SIGHUP im Ende") << "SIGTERM" << "SIGHUP,SIGINT" << "" << 0;
        QTest::newRow("SIGTERM im Ende wieder") << "SIGTERM" << "SIGTERM" << "" << int(SIGTERM);
        QTest::newRow("SIGHUP nach der Schleife") << "SIGTERM" << "" << "SIGHUP" << 0;
        QTest::newRow("SIGTERM nach der Schleife wieder") << "SIGTERM" << "" << "SIGTERM" << int(SIGTERM);
        QTest::newRow("ohne Ende nach der Schleife") << "" << "" << "SIGHUP" << int(SIGHUP);
    }
    void regel()
    {
        QFETCH(QString, vor);
        QFETCH(QString, imEnde);
        QFETCH(QString, danach);
        QFETCH(int, beendetDurch);
        QProcess kind;
        endsignaleAlsStandard(kind);
        KindStarten(kind, QStringLiteral("signalregel"), {vor, imEnde, danach});
        kind.closeWriteChannel();
        QVERIFY(kind.waitForFinished(30000));
        if (beendetDurch) {
            QCOMPARE(kind.exitStatus(), QProcess::CrashExit);
            QCOMPARE(kind.exitCode(), beendetDurch);
            return;
        }
        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kind.exitCode(), 0);
        const QList<int> erste = signale(vor);
        QCOMPARE(kind.readAllStandardOutput().trimmed(), QByteArray("1 ") + QByteArray::number(erste.value(0)));
    }

    void sigterm_data()
    {
        QTest::addColumn<QString>("programm");
        // A settings line that only the program's own end writes.
        QTest::addColumn<QString>("amEnde");
        QTest::newRow("Delvor") << "Delvor" << "Stat_RunMinutes=";
        QTest::newRow("Delvor_Online") << "Delvor_Online" << "OLTop=";
        QTest::newRow("Delvor_Memo") << "Delvor_Memo" << "MemoSym2Tray=";
        QTest::newRow("Delvor_Online im Systembereich") << "Delvor_Online" << "OL0=";
        QTest::newRow("Delvor_Memo im Systembereich") << "Delvor_Memo" << "MemoSym2Tray=";
    }
    void sigterm()
    {
        QFETCH(QString, programm);
        QFETCH(QString, amEnde);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        // The scheduler starts as an icon, the online program as one when
        // told so (as the output program starts it); with a notification
        // area there, and the online program's setting for it, the window
        // leaves the screen.
        const bool systembereich = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"im Systembereich");
        std::optional<TestSystembereich> bereich;
        if (systembereich) {
            bereich.emplace(x.display());
            QVERIFY(bereich->laeuft());
        }
        ProgrammLauf lauf(programm);
        endsignaleAlsStandard(lauf.prozess);
        vorbereiten(lauf, systembereich ? QStringList{QStringLiteral("Icon2Tray=1")} : QStringList());
        lauf.aufAnzeige(x);
        if (systembereich) {
            QProcessEnvironment env = lauf.prozess.processEnvironment();
            env.insert(QStringLiteral("DELVOR_FENSTERSTIL"), QStringLiteral("minimiert"));
            lauf.prozess.setProcessEnvironment(env);
        }
        const auto starten = [&] {
            if (!systembereich)
                return startenUndZeigen(lauf, x);
            QFile::remove(lauf.debug());
            if (!lauf.starten() || !lauf.warteAufLog(QStringLiteral("Tray.Start 5/5")))
                return false;
            const QStringList sichtbar{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(lauf.prozess.processId())};
            return lauf.warteBis([&] { return !x.xdotool(sichtbar); }) && lauf.prozess.state() == QProcess::Running;
        };
        QVERIFY2(starten(), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QVERIFY(!lesen(lauf.zuvrig()).contains(amEnde));

        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY2(lesen(lauf.zuvrig()).contains(amEnde), qPrintable(lesen(lauf.zuvrig()) + lauf.log()));
        if (programm == u"Delvor")
            QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);

        // The next start runs, and ends by the next signal as the first did.
        QVERIFY2(starten(), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
    }

    void sigtermBeiArbeitendemHalter_data()
    {
        QTest::addColumn<QString>("programm");
        for (const char *p : {"Delvor", "Delvor_Online", "Delvor_Memo"})
            QTest::newRow(p) << p;
    }
    // Another of our programs holds the settings lock and works on for
    // ever: at SIGTERM the program ends within seconds all the same, for
    // no write of its end waits for that holder beyond the short bound,
    // and all of them together not much longer.
    void sigtermBeiArbeitendemHalter()
    {
        QFETCH(QString, programm);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        ProgrammLauf lauf(programm);
        endsignaleAlsStandard(lauf.prozess);
        vorbereiten(lauf);
        lauf.aufAnzeige(x);
        QVERIFY2(startenUndZeigen(lauf, x), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QString warum;
        const auto halter = riegelHalter(lauf.zuvrig(), &warum, kRiegelWarteMs, Halteweise::Arbeitet);
        QVERIFY2(halter, qPrintable(warum));
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        QVERIFY2(lauf.beendet(20000), qPrintable(QStringLiteral("läuft nach %1 ms noch").arg(uhr.elapsed())));
        qInfo("Ende nach %lld ms", uhr.elapsed());
        QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lauf.prozess.exitCode(), 0);
    }
};

DELVOR_TEST_MAIN(GuiSignalende)
#include "gui_signalende.moc"
