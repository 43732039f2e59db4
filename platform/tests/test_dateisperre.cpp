// The lock between processes on a lock file: one holder at a time, a bounded
// wait, and no file left once it is let go.
#include "DateiSperre.h"
#include "TestUmgebung.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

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

    void ordnerFehlt()
    {
        TestUmgebung env;
        const DateiSperre sperre(env.root() + QStringLiteral("/fehlt/x.lock"), 1000);
        QVERIFY(!sperre.gehalten());
    }
};

QTEST_GUILESS_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
