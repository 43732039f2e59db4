// The lock between processes on a lock file: one holder at a time, a bounded
// wait, and no file left once it is let go.
#include "DateiSperre.h"
#include "Hinterlassenes.h"
#include "OhneDacOverride.h"
#include "TestUmgebung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class TestDateiSperre : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void einHalterZurZeit()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        {
            const DateiSperre erste(pfad, 0);
            QVERIFY(erste.gehalten());
            QVERIFY(QFileInfo::exists(pfad));
            // A second holder, even in this process, waits its time and goes without.
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre zweite(pfad, 60);
            QVERIFY(!zweite.gehalten());
            QCOMPARE(zweite.stand(), DateiSperre::Stand::Belegt);
            QCOMPARE(zweite.grund(), QString());
            QVERIFY(uhr.elapsed() >= 60);
        }
        QVERIFY(!QFileInfo::exists(pfad));
        const DateiSperre danach(pfad, 0);
        QVERIFY(danach.gehalten());
    }

    // A waiting holder gets the lock once the first lets go, on a lock file
    // of its own that is there while it holds and gone after.
    void warterBekommtSie()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        bool gehalten = false, dateiDa = false;
        std::thread warter([&] {
            const DateiSperre zweite(pfad, 5000);
            gehalten = zweite.gehalten();
            dateiDa = QFileInfo::exists(pfad);
        });
        QThread::msleep(50);
        erste.reset();
        warter.join();
        QVERIFY(gehalten);
        QVERIFY(dateiDa);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void nichtAnlegbar_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner fehlt") << "fehlt" << "ihr Ordner fehlt";
        QTest::newRow("Ordner ohne Schreibrecht") << "ordner" << "es fehlt die Berechtigung";
        QTest::newRow("Datenträger voll") << "voll" << "der Datenträger ist voll";
    }
    // A lock file that cannot be made is told from one held elsewhere, at
    // once, with its reason.
    void nichtAnlegbar()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString ordner = env.root() + (art == QLatin1String("fehlt") ? QStringLiteral("/fehlt") : QString());
        const QString pfad = ordner + QStringLiteral("/Log_TeleWahl.txt.lock");
        const QFile::Permissions vorher = QFile::permissions(ordner);
        const auto zurueck = qScopeGuard([&] {
            DateiSperre::setStoerung({});
            if (art == QLatin1String("ordner"))
                QFile::setPermissions(ordner, vorher);
        });
        if (art == QLatin1String("ordner"))
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        if (art == QLatin1String("voll"))
            DateiSperre::setStoerung([](const QString &p) { return p.endsWith(QLatin1String(".lock")) ? ENOSPC : 0; });
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, 1000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::NichtAnlegbar);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(), QStringLiteral("die Sperrdatei '%1' kann nicht angelegt werden: %2").arg(pfad, grund));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void verwehrt_data()
    {
        QTest::addColumn<bool>("fremd");
        QTest::newRow("eigene ohne Rechte") << false;
        QTest::newRow("eines anderen Benutzers") << true;
    }
    // A lock file there that this user may not open ends the wait at once,
    // for no wait opens it (another user's may be left by a killed run of
    // that user); the reason names its owner. It stays where it is.
    void verwehrt()
    {
        QFETCH(bool, fremd);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        if (fremd) {
            FREMDE_SPERRDATEI(pfad);
        } else {
            TestUmgebung::writeBytes(pfad, QByteArray());
            QFile::setPermissions(pfad, QFile::Permissions());
        }
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, 5000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Verwehrt);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(),
                     fremd ? QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'nobody' und kann nicht geöffnet "
                                            "werden").arg(pfad)
                           : QStringLiteral("die Sperrdatei '%1' kann nicht geöffnet werden: es fehlt die Berechtigung")
                                 .arg(pfad));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(QFileInfo::exists(pfad));
    }

    // The same seen by a process of another user (nobody) that meets a lock
    // file left by this one.
    void verwehrtAlsAndererBenutzer()
    {
        if (::geteuid() != 0)
            QSKIP("Nur root kann einen Prozess eines anderen Benutzers starten.");
        TestUmgebung env;
        QFile::setPermissions(env.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
        const QString pfad = env.root() + QStringLiteral("/Log_TeleWahl.txt.lock");
        TestUmgebung::writeBytes(pfad, QByteArray());
        int rohr[2];
        QVERIFY(::pipe(rohr) == 0);
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            ::close(rohr[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            if (::access(QFile::encodeName(env.root()).constData(), X_OK) != 0)
                ::_exit(4);
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre sperre(pfad, 3000);
            const QByteArray antwort = QByteArray::number(int(sperre.stand())) + ' ' + QByteArray::number(uhr.elapsed())
                                       + ' ' + sperre.grund().toUtf8();
            const bool ok = ::write(rohr[1], antwort.constData(), size_t(antwort.size())) == antwort.size();
            ::_exit(ok ? 0 : 5);
        }
        ::close(rohr[1]);
        QByteArray antwort;
        char puffer[512];
        for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
            antwort.append(puffer, n);
        ::close(rohr[0]);
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4)
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
        QCOMPARE(WEXITSTATUS(status), 0);
        const QList<QByteArray> teile = antwort.split(' ');
        QVERIFY(teile.size() > 2);
        QCOMPARE(teile[0].toInt(), int(DateiSperre::Stand::Verwehrt));
        QVERIFY2(teile[1].toInt() < 1000, teile[1].constData());
        QCOMPARE(QString::fromUtf8(antwort.mid(teile[0].size() + teile[1].size() + 2)),
                 QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'root' und kann nicht geöffnet werden").arg(pfad));
        QVERIFY(QFileInfo::exists(pfad));
    }
};

QTEST_GUILESS_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
