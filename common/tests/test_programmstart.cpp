// Program start and wait: the wait limit, the ".exe" names, the working
// folder handed to the process (never our own), failures and real processes.
#include "Dialog.h"
#include "Ordner.h"
#include "Programmstart.h"
#include "Prozess.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <memory>

class TestProgrammstart : public QObject
{
    Q_OBJECT

    // The limit of a real wait that its program's failure or this program's
    // end must end long before.
    static constexpr int kGrenzeMs = 10000;

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_env.reset();
    }

    void waitLimit_data()
    {
        QTest::addColumn<int>("gefragt");
        QTest::addColumn<int>("grenze");
        QTest::newRow("0: a day") << 0 << 86400000;
        QTest::newRow("negative: a day") << -5 << 86400000;
        QTest::newRow("500: raised to 1000") << 500 << 1000;
        QTest::newRow("1000") << 1000 << 1000;
        QTest::newRow("30 minutes") << 1800000 << 1800000;
    }

    void waitLimit()
    {
        QFETCH(int, gefragt);
        QFETCH(int, grenze);
        QCOMPARE(RunAndWaitGrenze(gefragt), grenze);
        QCOMPARE(RunAndWait(QStringLiteral("editor.exe"), {QStringLiteral("a b.txt")}, gefragt).ende,
                 Prozess::Warteende::Beendet);
        const Prozess::Aufruf a = Prozess::aufgezeichnet().value(0);
        QCOMPARE(a.art, QStringLiteral("warten"));
        QCOMPARE(a.programm, QStringLiteral("editor"));
        QCOMPARE(a.argumente, QStringList{QStringLiteral("a b.txt")});
        QCOMPARE(a.ordner, QString());
        QCOMPARE(a.grenzeMs, grenze);
    }

    void startInTheProgramsFolder()
    {
        const QString vorher = QDir::currentPath();
        const QString ordner = m_env->root() + QStringLiteral("/Tools mit Blank");
        const QString programm = testProgramm(ordner, QStringLiteral("edit"));
        QCOMPARE(StartProgram(ordner + QStringLiteral("/edit.exe"), {QStringLiteral("-- a.txt")}, QString()), 4711);
        const Prozess::Aufruf a = Prozess::aufgezeichnet().value(0);
        QCOMPARE(a.art, QStringLiteral("start"));
        QCOMPARE(a.programm, programm);
        QCOMPARE(a.argumente, QStringList{QStringLiteral("-- a.txt")});
        QCOMPARE(a.ordner, ordner);
        QCOMPARE(QDir::currentPath(), vorher);
        // A given folder is taken as it is.
        StartProgram(programm, {}, m_env->root());
        QCOMPARE(Prozess::aufgezeichnet().value(1).ordner, m_env->root());
    }

    void missingFolder_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("starts");
        QTest::newRow("No: start in the current folder") << int(Dialog::No) << 1;
        QTest::newRow("Cancel: nothing") << int(Dialog::Cancel) << 0;
    }

    void missingFolder()
    {
        QFETCH(int, antwort);
        QFETCH(int, starts);
        Dialog::queueAnswer(antwort);
        const qint64 pid = StartProgram(QStringLiteral("gedit"), {}, QStringLiteral("/gibt/es/nicht"));
        QCOMPARE(Prozess::aufgezeichnet().size(), starts);
        QCOMPARE(pid, starts ? 4711 : 0);
        if (starts)
            QCOMPARE(Prozess::aufgezeichnet()[0].ordner, QString());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(
            QStringLiteral("Es ist ein Fehler beim Programmstart von\r\ngedit\r\n/gibt/es/nicht aufgetreten.")));
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Pfad nicht gefunden #76")));
    }

    void failedStartGivesNoHandle()
    {
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::No);
        QCOMPARE(StartProgram(QStringLiteral("gibtsnicht"), {}, QString()), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Datei nicht gefunden #53")));
    }

    void realProcesses()
    {
        Prozess::aufzeichnen(false);
        const QString schlaf = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!schlaf.isEmpty());
        QElapsedTimer t;
        t.start();
        // The wait ends at its least limit of a second, long before the
        // program does, however busy the machine.
        QCOMPARE(RunAndWait(schlaf, {QStringLiteral("6")}, 500).ende, Prozess::Warteende::Grenze);
        QVERIFY2(t.elapsed() >= 990 && t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        // A limit of seconds, not a day: a wait that misses the program's
        // failure or end fails the test within them.
        t.restart();
        QCOMPARE(RunAndWait(m_env->root() + QStringLiteral("/gibtsnicht"), {}, kGrenzeMs).ende,
                 Prozess::Warteende::NichtGestartet);
        QVERIFY(t.elapsed() < 1000);
        t.restart();
        const Prozess::Warteergebnis falsch
            = RunAndWait(QStandardPaths::findExecutable(QStringLiteral("false")), {}, kGrenzeMs);
        QCOMPARE(falsch.ende, Prozess::Warteende::Beendet);
        QCOMPARE(falsch.code, 1);
        // Ended with the program, not at the limit.
        QVERIFY2(t.elapsed() < kGrenzeMs / 2, qPrintable(QString::number(t.elapsed())));
        QVERIFY(StartProgram(QStandardPaths::findExecutable(QStringLiteral("true")), {}, m_env->root()) > 0);
    }

    // The program's end, announced before or during a wait for a program
    // that would run long, ends the wait at once: the program is left
    // running, and after the end nothing is started.
    void endeBeendetWarten_data()
    {
        QTest::addColumn<bool>("vorher");
        QTest::newRow("during the wait") << false;
        QTest::newRow("before the wait") << true;
    }
    void endeBeendetWarten()
    {
        QFETCH(bool, vorher);
        Prozess::aufzeichnen(false);
        static bool ende;
        ende = vorher;
        Prozess::setEndeAbfrage([] { return ende; });
        const auto zurueck = qScopeGuard([] { Prozess::setEndeAbfrage(nullptr); });
        const QString schlaf = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        // A sleep of its own per row: one ended before may linger a moment.
        const QString dauer = QStringLiteral("597.%1%2").arg(QCoreApplication::applicationPid()).arg(int(vorher));
        const auto schlafBeenden = [&dauer] {
            const qint64 pid = laufenderProzess(dauer);
            if (pid > 0)
                ::kill(pid_t(pid), SIGKILL);
            return pid;
        };
        // A wait that failed leaves no sleeper behind.
        auto aufraeumen = qScopeGuard([&] { schlafBeenden(); });
        QTimer::singleShot(200, [] { ende = true; });
        QElapsedTimer t;
        t.start();
        // Its limit, far beyond the end's moment, fails a wait that misses
        // the end within seconds.
        QCOMPARE(RunAndWait(schlaf, {dauer}, kGrenzeMs).ende, Prozess::Warteende::Programmende);
        QVERIFY2(t.elapsed() < kGrenzeMs, qPrintable(QString::number(t.elapsed())));
        aufraeumen.dismiss();
        QCOMPARE(schlafBeenden() > 0, !vorher);
    }

    // Once the program's end has come no kind of start starts or opens
    // anything, not even for the recorder, and each reports failure; the
    // restart reports no error and only ends this process.
    void nachDemEndeNichtsGestartet_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("start") << "start";
        QTest::newRow("start minimiert") << "minimiert";
        QTest::newRow("warten") << "warten";
        QTest::newRow("oeffnen") << "oeffnen";
        QTest::newRow("oeffnenAdresse") << "adresse";
        QTest::newRow("StartProgram") << "StartProgram";
        QTest::newRow("RestartProgram") << "neustart";
    }
    void nachDemEndeNichtsGestartet()
    {
        QFETCH(QString, art);
        static bool ende;
        ende = false;
        Prozess::setEndeAbfrage([] { return ende; });
        int enden = 0;
        Statistik::setProzessEnde([&enden](int) { ++enden; });
        const auto zurueck = qScopeGuard([] {
            Prozess::setEndeAbfrage(nullptr);
            Statistik::zuruecksetzen();
        });
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("true"));
        const auto versuchen = [&]() -> bool {
            if (art == QLatin1String("start"))
                return Prozess::startDetached(programm, {});
            if (art == QLatin1String("minimiert"))
                return Prozess::startDetached(programm, {}, QString(), Prozess::Fensterstil::MinimiertOhneFokus);
            if (art == QLatin1String("warten"))
                return Prozess::startUndWarten(programm, {}, QString(), 1000).ende == Prozess::Warteende::Beendet;
            if (art == QLatin1String("oeffnen"))
                return Prozess::oeffnen(QUrl::fromLocalFile(m_env->root()));
            if (art == QLatin1String("adresse"))
                return Prozess::oeffnenAdresse(QStringLiteral("mailto:a@example.org"));
            if (art == QLatin1String("StartProgram"))
                return StartProgram(programm, {}, m_env->root()) > 0;
            RestartProgram();
            return enden == 1;
        };
        // Before the end the recorder takes each start, and it succeeds.
        QVERIFY(versuchen());
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        Prozess::aufzeichnungLoeschen();
        enden = 0;
        ende = true;
        const bool gestartet = versuchen();
        QCOMPARE(Prozess::aufgezeichnet().size(), 0);
        QCOMPARE(Dialog::shown().size(), 0);
        if (art == QLatin1String("neustart"))
            QCOMPARE(enden, 1);
        else
            QVERIFY(!gestartet);
    }
};

DELVOR_TEST_MAIN(TestProgrammstart)
#include "test_programmstart.moc"
