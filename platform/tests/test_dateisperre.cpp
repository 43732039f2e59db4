// The lock between processes on a lock file: one holder at a time, a bounded
// wait, and no file left once it is let go.
#include "DateiSperre.h"
#include "OhneDacOverride.h"
#include "TestUmgebung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <thread>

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
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner fehlt") << "fehlt" << ENOENT << "ihr Ordner fehlt";
        QTest::newRow("Ordner ohne Schreibrecht") << "ordner" << EACCES << "es fehlt die Berechtigung";
        QTest::newRow("Datenträger voll") << "voll" << ENOSPC << "der Datenträger ist voll";
    }
    // A lock file that cannot be made is told from one held elsewhere, at
    // once, with its reason.
    void nichtAnlegbar()
    {
        QFETCH(QString, art);
        QFETCH(int, fehler);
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
            QCOMPARE(sperre.fehler(), fehler);
            QCOMPARE(sperre.grund(), QStringLiteral("die Sperrdatei '%1' kann nicht angelegt werden: %2").arg(pfad, grund));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    // The lock file of another user's holder cannot be opened: it is held,
    // not missing, and the wait runs its time.
    void fremdeSperrdatei()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        TestUmgebung::writeBytes(pfad, QByteArray());
        QFile::setPermissions(pfad, QFile::Permissions());
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, 60);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Belegt);
        }
        QVERIFY(uhr.elapsed() >= 60);
        QVERIFY(QFileInfo::exists(pfad));
    }
};

QTEST_GUILESS_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
