// One copy per user: the real editor and output program started again hand
// over to the running copy and end with status 0, without a box and without
// writing a byte; a copy that cannot come to the front there (another
// display, a copy that takes no message or cannot be asked) is named in one
// box instead; of eight simultaneous starts exactly one keeps running; a
// start refused by the reservation box writes no end bookkeeping.
#include "Codepage.h"
#include "Datendatei.h"
#include "Einzelinstanz.h"
#include "TestProzess.h"
#include "TestUmgebung.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>

#include <memory>
#include <vector>

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

// A private home with a data folder of four appointments and the debug log on.
class Heim
{
public:
    Heim()
    {
        daten = umgebung.root() + QStringLiteral("/Daten");
        QDir().mkpath(daten);
        QDir().mkpath(umgebung.settingsFolder());
        TestUmgebung::writeFile(zuvrig(), {QStringLiteral("[Allgemein]"), QStringLiteral("DebugMode=1"),
                                           QStringLiteral("User=Anna"), QStringLiteral("[Delvor]"),
                                           QStringLiteral("AutoTip=0")});
        const QString rest = QStringLiteral("-   -   -         -   Alle   ");
        TestUmgebung::writeFile(daten + QStringLiteral("/Delvor.vrd"),
                                {TerminDateiKopf(), QStringLiteral("20200101") + rest + QStringLiteral("Alt und vorbei"),
                                 QStringLiteral("20270102") + rest + QStringLiteral("Zwei"),
                                 // Due today: the output program stays open with it.
                                 QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + rest
                                     + QStringLiteral("Heute fällig"),
                                 QStringLiteral("20270103") + rest + QStringLiteral("Drei")});
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DELVOR_NOW"));
        // The display the copies' windows go to: the same for all unless a test
        // says otherwise.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":70"));
    }

    QString zuvrig() const { return umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini"); }
    QString netWatch() const { return daten + QStringLiteral("/NetWatch.ini"); }
    QString log() const { return lesen(daten + QStringLiteral("/Debug.txt")); }

    std::unique_ptr<QProcess> starten(const QString &programm, QStringList argumente = {},
                                      const QString &anzeige = QString()) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = env;
        if (!anzeige.isEmpty())
            e.insert(QStringLiteral("DISPLAY"), anzeige);
        p->setProcessEnvironment(e);
        p->setWorkingDirectory(umgebung.root());
        argumente.prepend(QStringLiteral("/OrdnerDat=") + daten);
        p->start(qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + programm, argumente);
        return p;
    }

    // Waits until the debug log holds the text (at most 60 s).
    bool warteAufLog(const QString &text, QProcess &p) const
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 60000) {
            if (log().contains(text))
                return true;
            if (p.state() == QProcess::NotRunning)
                return log().contains(text);
            QTest::qWait(50);
        }
        return false;
    }

    // The bytes of the files a start could change, and the folders' listings.
    QList<QByteArray> stand() const
    {
        QList<QByteArray> s;
        for (const QString &d : {daten + QStringLiteral("/Delvor.vrd"), netWatch(), zuvrig()})
            s.append(testDateiBytes(d));
        for (const QString &o : {daten, umgebung.settingsFolder()}) {
            QStringList namen = QDir(o).entryList(QDir::Files | QDir::Hidden);
            namen.removeAll(QStringLiteral("Debug.txt"));
            s.append(namen.join(u'|').toUtf8());
        }
        return s;
    }

    TestUmgebung umgebung;
    QString daten;
    QProcessEnvironment env;
};

// The boxes a program wrote to standard error, unattended.
QStringList boxen(QProcess &p)
{
    QStringList b;
    for (const QString &zeile : QString::fromUtf8(p.readAllStandardError()).split(QStringLiteral("MsgBox ")).mid(1))
        b.append(QStringLiteral("MsgBox ") + zeile);
    return b;
}

void beenden(QProcess &p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    }
}

} // namespace

class GuiEinzigeKopie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zweiteKopie_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("bereit"); // the log line of a copy that has settled
        QTest::newRow("Eingabe") << "Delvor_Eingabe" << QStringList{} << "Main geladen";
        QTest::newRow("Ausgabe") << "Delvor" << QStringList{QStringLiteral("/n")} << "Bereit";
    }
    void zweiteKopie()
    {
        QFETCH(QString, programm);
        QFETCH(QStringList, argumente);
        QFETCH(QString, bereit);
        Heim heim;
        auto erste = heim.starten(programm, argumente);
        QVERIFY(erste->waitForStarted(10000));
        QVERIFY2(heim.warteAufLog(bereit, *erste),
                 qPrintable(heim.log() + QString::fromUtf8(erste->readAllStandardError())));
        // The first copy has written what its start writes when its files
        // stay the same for two seconds.
        QList<QByteArray> vorher = heim.stand();
        for (int ruhig = 0; ruhig < 4;) {
            QTest::qWait(500);
            const QList<QByteArray> jetzt = heim.stand();
            ruhig = jetzt == vorher ? ruhig + 1 : 0;
            vorher = jetzt;
        }

        auto zweite = heim.starten(programm, argumente);
        QVERIFY(zweite->waitForFinished(60000));
        const QString fehler = QString::fromUtf8(zweite->readAllStandardError());
        QCOMPARE(zweite->exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite->exitCode(), 0);
        QVERIFY2(!fehler.contains(QStringLiteral("MsgBox")), qPrintable(fehler));
        QCOMPARE(heim.stand(), vorher);
        QCOMPARE(erste->state(), QProcess::Running);
        beenden(*erste);
    }

    // The same user logged in twice: the editor runs on another display,
    // where raising it shows nothing here. The second start says where it
    // runs, in one box, and ends with status 0 without writing a byte.
    void andererBildschirm()
    {
        Heim heim;
        auto erste = heim.starten(QStringLiteral("Delvor_Eingabe"), {}, QStringLiteral(":71.0"));
        QVERIFY(erste->waitForStarted(10000));
        QVERIFY2(heim.warteAufLog(QStringLiteral("Main geladen"), *erste), qPrintable(heim.log()));
        QTest::qWait(1000);
        const QList<QByteArray> vorher = heim.stand();
        auto zweite = heim.starten(QStringLiteral("Delvor_Eingabe"), {}, QStringLiteral(":72"));
        QVERIFY(zweite->waitForFinished(60000));
        QCOMPARE(zweite->exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite->exitCode(), 0);
        const QStringList b = boxen(*zweite);
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].trimmed(),
                 QStringLiteral("MsgBox [Zuvrigs-Delvor läuft bereits] Delvor Eingabe läuft bereits unter Ihrem "
                                "Benutzerkonto, aber nicht auf diesem Bildschirm:\r\n\r\nRechner: ")
                     + QSysInfo::machineHostName() + QStringLiteral("\r\nAnzeige: :71.0")
                     + (heim.env.contains(QStringLiteral("XDG_SESSION_ID"))
                            ? QStringLiteral("\r\nSitzung: ") + heim.env.value(QStringLiteral("XDG_SESSION_ID"))
                            : QString())
                     + QStringLiteral("\r\nProzess-Nr.: ") + QString::number(erste->processId())
                     + QStringLiteral("\r\n\r\nWechseln Sie bitte dorthin, oder beenden Sie das Programm dort, "
                                      "bevor Sie es hier starten."));
        QCOMPARE(heim.stand(), vorher);
        QCOMPARE(erste->state(), QProcess::Running);
        // The same display, written without its screen number: handed over.
        auto dritte = heim.starten(QStringLiteral("Delvor_Eingabe"), {}, QStringLiteral(":71"));
        QVERIFY(dritte->waitForFinished(60000));
        QCOMPARE(dritte->exitCode(), 0);
        QVERIFY(boxen(*dritte).isEmpty());
        beenden(*erste);
    }

    void sperreOhneAntwort_data()
    {
        QTest::addColumn<QString>("rechner"); // of the record; empty: this host
        QTest::addColumn<bool>("haengt");     // something listens at the socket but accepts nothing
        QTest::addColumn<QString>("box");     // the box's text between the program and the place
        QTest::addColumn<QString>("rat");     // what the box asks the user to do
        QTest::newRow("hier, nicht zu fragen")
            << QString() << false << QStringLiteral(", lässt sich aber von hier aus nicht nach vorn holen:")
            << QStringLiteral("Wechseln Sie bitte selbst zu seinem Fenster.");
        QTest::newRow("hier, hängt") << QString() << true << QStringLiteral(", reagiert aber nicht:")
                                     << QStringLiteral("Beenden Sie es bitte, bevor Sie es neu starten.");
        QTest::newRow("anderer Rechner")
            << QStringLiteral("zweiter-rechner") << false << QStringLiteral(", aber nicht auf diesem Bildschirm:")
            << QStringLiteral("Wechseln Sie bitte dorthin, oder beenden Sie das Programm dort, bevor Sie es hier "
                              "starten.");
    }

    // The lock is held by a process that takes no message: one that could not
    // be asked (nothing listens for it, as when its listening failed: it may
    // work well, so the box does not ask to end it), one that hangs with its
    // socket full, or one of another host sharing the folder. The start names
    // it in one box and ends.
    void sperreOhneAntwort()
    {
        QFETCH(QString, rechner);
        QFETCH(bool, haengt);
        QFETCH(QString, box);
        QFETCH(QString, rat);
        Heim heim;
        const QString name = Einzelinstanz::serverName(QStringLiteral("Delvor_Eingabe"));
        const int fd = ::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                              0600);
        QVERIFY(fd >= 0);
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) == 0);
        const QString ort = rechner.isEmpty() ? QSysInfo::machineHostName() : rechner;
        const QByteArray eintrag = "pid=" + QByteArray::number(QCoreApplication::applicationPid()) + "\nrechner="
                                   + ort.toUtf8() + "\nanzeige=:70\nsitzung=c7\n";
        QCOMPARE(::write(fd, eintrag.constData(), size_t(eintrag.size())), ssize_t(eintrag.size()));
        // A listener that takes no connection: its one place in the queue is
        // taken by a connection it never accepts.
        std::vector<int> sockets;
        const auto schliessen = qScopeGuard([&sockets] {
            for (const int s : sockets)
                ::close(s);
        });
        if (haengt) {
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray pfad = QFile::encodeName(name);
            QVERIFY(size_t(pfad.size()) < sizeof adresse.sun_path);
            std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
            const auto *a = reinterpret_cast<const sockaddr *>(&adresse);
            sockets.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            QVERIFY(::bind(sockets.back(), a, sizeof adresse) == 0 && ::listen(sockets.back(), 0) == 0);
            sockets.push_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            QVERIFY(::connect(sockets.back(), a, sizeof adresse) == 0);
        }
        const QByteArray termine = testDateiBytes(heim.daten + QStringLiteral("/Delvor.vrd"));
        auto p = heim.starten(QStringLiteral("Delvor_Eingabe"));
        const bool fertig = p->waitForFinished(60000);
        ::close(fd);
        QVERIFY(fertig);
        QCOMPARE(p->exitCode(), 0);
        const QStringList b = boxen(*p);
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].trimmed(), QStringLiteral("MsgBox [Zuvrigs-Delvor läuft bereits] Delvor Eingabe läuft bereits unter "
                                                "Ihrem Benutzerkonto")
                                     + box + QStringLiteral("\r\n\r\nRechner: ") + ort
                                     + QStringLiteral("\r\nAnzeige: :70\r\nSitzung: c7\r\nProzess-Nr.: ")
                                     + QString::number(QCoreApplication::applicationPid())
                                     + QStringLiteral("\r\n\r\n") + rat);
        QCOMPARE(testDateiBytes(heim.daten + QStringLiteral("/Delvor.vrd")), termine);
    }

    // Eight starts at the same moment: exactly one copy keeps running, the
    // others end with status 0.
    void achtGleichzeitig()
    {
        Heim heim;
        std::vector<std::unique_ptr<QProcess>> kopien;
        for (int i = 0; i < 8; ++i)
            kopien.push_back(heim.starten(QStringLiteral("Delvor_Eingabe")));
        QElapsedTimer uhr;
        uhr.start();
        auto laufende = [&] {
            int n = 0;
            for (auto &p : kopien)
                n += p->state() != QProcess::NotRunning ? 1 : 0;
            return n;
        };
        while (laufende() > 1 && uhr.elapsed() < 120000)
            QTest::qWait(100);
        QTest::qWait(1000);
        QCOMPARE(laufende(), 1);
        for (auto &p : kopien) {
            if (p->state() == QProcess::NotRunning) {
                QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                QCOMPARE(p->exitCode(), 0);
            }
            beenden(*p);
        }
    }

    // Another user holds the data: the box's default "Abbrechen" ends the
    // editor without end bookkeeping, window place or settings written.
    void reservierungAbgelehnt()
    {
        Heim heim;
        TestUmgebung::writeFile(heim.netWatch(),
                                {QStringLiteral("[UserJetzt_]"), QStringLiteral("User=Bert"),
                                 QStringLiteral("Seit=")
                                     + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))});
        const QString seit = lesen(heim.netWatch()).section(QStringLiteral("Seit="), 1).left(19);
        const QByteArray termine = testDateiBytes(heim.daten + QStringLiteral("/Delvor.vrd"));
        auto p = heim.starten(QStringLiteral("Delvor_Eingabe"));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
        const QString fehler = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(fehler.contains(QStringLiteral("Datei-Reservierung")), qPrintable(fehler));
        const QString ini = lesen(heim.zuvrig());
        for (const char *key : {"Stat_", "DelvorEinForm_", "\nVer=", "\nDir="})
            QVERIFY2(!ini.contains(QString::fromLatin1(key)), qPrintable(ini));
        // Bert's reservation stays as it was.
        const QString netWatch = lesen(heim.netWatch());
        QVERIFY2(netWatch.contains(QStringLiteral("[UserJetzt_]\r\nUser=Bert\r\nSeit=") + seit), qPrintable(netWatch));
        QCOMPARE(testDateiBytes(heim.daten + QStringLiteral("/Delvor.vrd")), termine);
    }
};

DELVOR_TEST_MAIN(GuiEinzigeKopie)
#include "gui_einzigekopie.moc"
