// Single instance: a real second process of the same program activates the
// first and ends, or hands it a request and waits until it is done; another
// program is not affected, the values of NoInstanceWatch, the socket's name
// and an unknown message.
#include "Einzelinstanz.h"
#include "Ini.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Statistik.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

class TestEinzelinstanz : public QObject
{
    Q_OBJECT

    int m_enden = 0;
    int m_aktiviert = 0;

    QProcessEnvironment umgebung(const QString &wurzel) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), wurzel + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), wurzel + QStringLiteral("/home/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), wurzel + QStringLiteral("/home/.local/share"));
        env.insert(QStringLiteral("TMPDIR"), wurzel + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("DELVOR_LAUFZEITORDNER"), wurzel + QStringLiteral("/run"));
        env.insert(QStringLiteral("DELVOR_WINDIR"), wurzel + QStringLiteral("/windows"));
        return env;
    }

    static QString ausgabe(QProcess &p, const QString &erwartet)
    {
        QString text;
        for (int i = 0; i < 100 && !text.contains(erwartet); ++i) {
            p.waitForReadyRead(100);
            text += QString::fromUtf8(p.readAllStandardOutput());
            if (p.state() == QProcess::NotRunning)
                break;
        }
        return text;
    }

private Q_SLOTS:
    void init()
    {
        m_enden = 0;
        m_aktiviert = 0;
        Statistik::setProzessEnde([this](int) { ++m_enden; });
        Einzelinstanz::setAktivieren([this] { ++m_aktiviert; });
    }

    void cleanup()
    {
        Einzelinstanz::freigeben();
        Einzelinstanz::setAktivieren(nullptr);
        Statistik::zuruecksetzen();
    }

    void zweiterProzess()
    {
        TestUmgebung env;
        QProcess erste;
        erste.setProcessEnvironment(umgebung(env.root()));
        erste.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(erste.waitForStarted());
        QVERIFY(ausgabe(erste, QStringLiteral("erste")).contains(QStringLiteral("erste")));

        // Another program of the same user runs on its own.
        const QString anderes = env.root() + QStringLiteral("/Delvor_Memo");
        QVERIFY(QFile::copy(QStringLiteral(INSTANZ_HELFER), anderes));
        QProcess drittes;
        drittes.setProcessEnvironment(umgebung(env.root()));
        drittes.start(anderes, {});
        QVERIFY(ausgabe(drittes, QStringLiteral("erste")).contains(QStringLiteral("erste")));

        QProcess zweite;
        zweite.setProcessEnvironment(umgebung(env.root()));
        zweite.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(zweite.waitForFinished(10000));
        QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zweite.exitCode(), 0);
        QVERIFY(!QString::fromUtf8(zweite.readAllStandardOutput()).contains(QStringLiteral("erste")));

        QVERIFY(ausgabe(erste, QStringLiteral("aktiviert")).contains(QStringLiteral("aktiviert")));
        QVERIFY(erste.waitForFinished(10000));
        QCOMPARE(erste.exitCode(), 0);
        QVERIFY(drittes.state() == QProcess::Running); // not activated
        drittes.kill();
        drittes.waitForFinished();

        // The first copy died without cleaning up: its socket is stale, and a
        // new copy takes over.
        QProcess tot;
        tot.setProcessEnvironment(umgebung(env.root()));
        tot.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(ausgabe(tot, QStringLiteral("erste")).contains(QStringLiteral("erste")));
        tot.kill();
        tot.waitForFinished();
        QProcess neu;
        neu.setProcessEnvironment(umgebung(env.root()));
        neu.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(ausgabe(neu, QStringLiteral("erste")).contains(QStringLiteral("erste")));
        neu.kill();
        neu.waitForFinished();
    }

    // A later copy hands its request over: the running copy comes to the
    // front and does it, and the later copy ends only when it is done.
    void auftragAbwarten()
    {
        TestUmgebung env(QStringLiteral("instanz_helfer"));
        std::function<void()> erledigt;
        int auftraege = 0;
        Einzelinstanz::setAuftrag(QStringLiteral("einstellungen"), [&](std::function<void()> fertig) {
            ++auftraege;
            erledigt = std::move(fertig);
        });
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QProcess zweite;
        zweite.setProcessEnvironment(umgebung(env.root()));
        zweite.start(QStringLiteral(INSTANZ_HELFER), {QStringLiteral("einstellungen")});
        QTRY_COMPARE_WITH_TIMEOUT(auftraege, 1, 10000);
        QCOMPARE(m_aktiviert, 1);
        QVERIFY(!zweite.waitForFinished(500));
        erledigt();
        QVERIFY(zweite.waitForFinished(10000));
        QCOMPARE(zweite.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(zweite.readAllStandardOutput()).trimmed(), QStringLiteral("erledigt"));
        Einzelinstanz::setAuftrag(QStringLiteral("einstellungen"), nullptr);
    }

    // The running copy takes the request and never gets done with it (it
    // hangs): the later copy waits its time and ends all the same. The
    // programs' own time is the hour, counted on the wait's clock: a
    // millisecond short of it the copy still waits, at the hour it ends.
    void auftragOhneEnde_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("ausgabe");
        QTest::newRow("300 ms") << "kurz" << "abgelaufen";
        QTest::newRow("die Stunde der Programme") << "stunde" << "abgelaufen 3600000";
    }
    void auftragOhneEnde()
    {
        QFETCH(QString, art);
        QFETCH(QString, ausgabe);
        QCOMPARE(Einzelinstanz::kAuftragHoechstensMs, 60 * 60 * 1000);
        TestUmgebung env(QStringLiteral("instanz_helfer"));
        int auftraege = 0;
        Einzelinstanz::setAuftrag(QStringLiteral("einstellungen"), [&](std::function<void()>) { ++auftraege; });
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QProcess zweite;
        zweite.setProcessEnvironment(umgebung(env.root()));
        zweite.start(QStringLiteral(INSTANZ_HELFER), {QStringLiteral("einstellungen"), art});
        QTRY_COMPARE_WITH_TIMEOUT(auftraege, 1, 10000);
        // It may have ended already while the request came in.
        QTRY_COMPARE_WITH_TIMEOUT(zweite.state(), QProcess::NotRunning, 10000);
        QCOMPARE(zweite.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(zweite.readAllStandardOutput()).trimmed(), ausgabe);
        Einzelinstanz::setAuftrag(QStringLiteral("einstellungen"), nullptr);
    }

    void noInstanceWatch_data()
    {
        QTest::addColumn<QString>("wert"); // null: key missing
        QTest::addColumn<bool>("geprueft");
        QTest::newRow("missing, written 0") << QString() << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1 switches off") << "1" << false;
        QTest::newRow("2 does not") << "2" << true;
        QTest::newRow("word") << "aus" << true;
    }

    // Two real copies over one data folder: the second ends unless the check
    // is off.
    void noInstanceWatch()
    {
        QFETCH(QString, wert);
        QFETCH(bool, geprueft);
        TestUmgebung env(QStringLiteral("instanz_helfer"));
        const QString netWatch = env.root() + QStringLiteral("/daten/NetWatch.ini");
        if (!wert.isNull())
            TestUmgebung::writeFile(netWatch, {"[Allgemein]", "NoInstanceWatch=" + wert});
        QProcessEnvironment penv = umgebung(env.root());
        QProcess erste;
        erste.setProcessEnvironment(penv);
        erste.start(QStringLiteral(INSTANZ_HELFER), {QStringLiteral("/OrdnerDat=") + env.root() + QStringLiteral("/daten")});
        QVERIFY(ausgabe(erste, QStringLiteral("erste")).contains(QStringLiteral("erste")));
        QCOMPARE(IniRead(netWatch, QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch")),
                 wert.isNull() ? QStringLiteral("0") : wert);
        QProcess zweite;
        zweite.setProcessEnvironment(penv);
        zweite.start(QStringLiteral(INSTANZ_HELFER), {QStringLiteral("/OrdnerDat=") + env.root() + QStringLiteral("/daten")});
        if (geprueft) {
            QVERIFY(zweite.waitForFinished(10000));
            QCOMPARE(zweite.exitCode(), 0);
            QVERIFY(ausgabe(erste, QStringLiteral("aktiviert")).contains(QStringLiteral("aktiviert")));
        } else {
            QVERIFY(ausgabe(zweite, QStringLiteral("erste")).contains(QStringLiteral("erste")));
            zweite.kill();
            zweite.waitForFinished();
        }
        erste.kill();
        erste.waitForFinished();
    }

    // The runtime folder of the environment does not move the guard: a copy
    // started without XDG_RUNTIME_DIR finds the one started with it.
    void ohneLaufzeitVariable()
    {
        TestUmgebung env;
        QProcessEnvironment mit = umgebung(env.root());
        mit.insert(QStringLiteral("XDG_RUNTIME_DIR"), env.root() + QStringLiteral("/run"));
        QProcessEnvironment ohne = umgebung(env.root());
        ohne.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ohne.insert(QStringLiteral("TMPDIR"), env.root() + QStringLiteral("/anderes"));
        QDir().mkpath(env.root() + QStringLiteral("/anderes"));
        QProcess erste;
        erste.setProcessEnvironment(mit);
        erste.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(ausgabe(erste, QStringLiteral("erste")).contains(QStringLiteral("erste")));
        QProcess zweite;
        zweite.setProcessEnvironment(ohne);
        zweite.start(QStringLiteral(INSTANZ_HELFER), {});
        QVERIFY(zweite.waitForFinished(10000));
        QCOMPARE(zweite.exitCode(), 0);
        QVERIFY(ausgabe(erste, QStringLiteral("aktiviert")).contains(QStringLiteral("aktiviert")));
        erste.waitForFinished(10000);
    }

    // Eight copies at once: exactly one holds the guard.
    void achtGleichzeitig()
    {
        TestUmgebung env;
        std::vector<std::unique_ptr<QProcess>> kopien;
        for (int i = 0; i < 8; ++i) {
            kopien.push_back(std::make_unique<QProcess>());
            kopien.back()->setProcessEnvironment(umgebung(env.root()));
        }
        for (auto &p : kopien)
            p->start(QStringLiteral(INSTANZ_HELFER), {QStringLiteral("bleiben")});
        int erste = 0;
        for (auto &p : kopien) {
            const QString text = ausgabe(*p, QStringLiteral("erste"));
            if (text.contains(QStringLiteral("erste")))
                ++erste;
        }
        QCOMPARE(erste, 1);
        for (auto &p : kopien) {
            p->kill();
            p->waitForFinished();
        }
    }

    // A folder that is not the user's private one (a link, or open to
    // others) never holds the guard.
    void nurPrivaterOrdner()
    {
        TestUmgebung env;
        // Past the folders refused, the guard takes its fixed folder; one
        // made here goes again.
        const QByteArray fest = "/tmp/Delvor-" + QByteArray::number(::getuid());
        const auto aufraeumen = qScopeGuard([fest, da = QFileInfo::exists(QString::fromLatin1(fest))] {
            if (!da)
                ::rmdir(fest.constData());
        });
        const QString privat = env.root() + QStringLiteral("/run");
        const QString link = env.root() + QStringLiteral("/link");
        QVERIFY(QFile::link(privat, link));
        const QString offen = env.root() + QStringLiteral("/offen");
        QDir().mkpath(offen);
        QFile::setPermissions(offen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        for (const QString &ordner : {link, offen}) {
            qputenv("DELVOR_LAUFZEITORDNER", QFile::encodeName(ordner));
            QVERIFY2(!Einzelinstanz::serverName().startsWith(ordner + u'/'), qPrintable(ordner));
        }
        qputenv("DELVOR_LAUFZEITORDNER", QFile::encodeName(privat));
        QVERIFY(Einzelinstanz::serverName().startsWith(privat + u'/'));
    }

    // No private folder anywhere (the fixed one taken by someone else, no
    // temporary or cache folder): no guard, the program runs as the first
    // copy, and nothing is made at the file system's root.
    void ohnePrivatenOrdner()
    {
        TestUmgebung env;
        const QByteArray fest = "/tmp/Delvor-" + QByteArray::number(::getuid());
        if (QFileInfo::exists(QString::fromLatin1(fest))
            || QFileInfo::exists(QStringLiteral("/run/user/%1").arg(::getuid())))
            QSKIP("Ein privater Ordner des Benutzers ist schon da");
        // Someone else's file takes the fixed folder's name.
        TestUmgebung::writeBytes(QString::fromLatin1(fest), "fremd");
        constexpr const char *kVariablen[] = {"HOME", "TMPDIR", "XDG_CACHE_HOME", "DELVOR_LAUFZEITORDNER"};
        QList<std::optional<QByteArray>> werte;
        for (const char *name : kVariablen)
            werte << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        const auto zurueck = qScopeGuard([&] {
            for (qsizetype i = 0; i < werte.size(); ++i)
                werte[i] ? (void)qputenv(kVariablen[i], *werte[i]) : (void)qunsetenv(kVariablen[i]);
            ::unlink(fest.constData());
        });
        qputenv("HOME", "/");
        qputenv("TMPDIR", QFile::encodeName(env.root() + QStringLiteral("/weg")));
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("DELVOR_LAUFZEITORDNER");
        const QStringList vorher = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(Einzelinstanz::serverName(), QString());
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QVERIFY(!Einzelinstanz::haelt());
        QCOMPARE(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), vorher);
    }

    // In one process the holder finds itself running, not another copy.
    void selbst()
    {
        TestUmgebung env;
        OrdnerSicherstellen();
        QVERIFY(InstanceWatch());
        QVERIFY(Einzelinstanz::haelt());
        QVERIFY(InstanceWatch());
        QCOMPARE(m_enden, 0);
    }

    void nurActivate()
    {
        TestUmgebung env;
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        for (const QByteArray &nachricht : {QByteArray("hallo\n"), QByteArray("activate now\n"), QByteArray(200, 'a')}) {
            QLocalSocket s;
            s.connectToServer(Einzelinstanz::serverName());
            QVERIFY(s.waitForConnected(1000));
            s.write(nachricht);
            s.flush();
            QTest::qWait(50);
        }
        QCOMPARE(m_aktiviert, 0);
        QLocalSocket s;
        s.connectToServer(Einzelinstanz::serverName());
        QVERIFY(s.waitForConnected(1000));
        s.write("activate\n");
        s.flush();
        QTRY_COMPARE(m_aktiviert, 1);
    }

    // A socket of that name that belongs to someone else is no running copy:
    // it is neither told anything nor lets this copy end.
    void fremderSocket()
    {
        if (::geteuid() != 0)
            QSKIP("Nur root kann einen Socket einem anderen Benutzer geben.");
        TestUmgebung env;
        QLocalServer fremd;
        QVERIFY(fremd.listen(Einzelinstanz::serverName()));
        QVERIFY(::chown(QFile::encodeName(Einzelinstanz::serverName()).constData(), 1, 1) == 0);
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QVERIFY(Einzelinstanz::haelt());
        QVERIFY(!fremd.hasPendingConnections());
        QCOMPARE(QFileInfo(Einzelinstanz::serverName()).ownerId(), uint(::getuid()));
    }

    void name()
    {
        TestUmgebung env(QStringLiteral("Delvor_Eingabe"));
        const QString eigener = Einzelinstanz::serverName();
        const QString lauf = qEnvironmentVariable("DELVOR_LAUFZEITORDNER");
        QCOMPARE(lauf, env.root() + QStringLiteral("/run"));
        QCOMPARE(eigener, lauf + QStringLiteral("/Delvor-") + QString::number(::getuid())
                              + QStringLiteral("-Delvor_Eingabe"));
        // Another user, another program: other sockets.
        QVERIFY(Einzelinstanz::serverName(QString(), ::getuid() + 1) != eigener);
        QVERIFY(Einzelinstanz::serverName(QStringLiteral("Delvor")) != eigener);
        QCOMPARE(Einzelinstanz::serverName(QStringLiteral("a b/c"), 7), lauf + QStringLiteral("/Delvor-7-a_b_c"));
        // Only the user may connect.
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        const QFile::Permissions rechte = QFileInfo(eigener).permissions();
        QVERIFY(!(rechte & (QFileDevice::WriteOther | QFileDevice::WriteGroup)));
    }
};

DELVOR_TEST_MAIN(TestEinzelinstanz)
#include "test_einzelinstanz.moc"
