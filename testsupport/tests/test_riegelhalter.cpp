// The holder of a file's lock that tests start beside a program: it waits
// for a lock another program holds for a while, or for a file that is about
// to be made, and fails with the reason only once its wait is over.
#include "DateiSperre.h"
#include "ImKind.h"
#include "TestUmgebung.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>

class TestRiegelhalter : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_env;

    QString datei() const { return m_env->root() + QStringLiteral("/Zuvrig.ini"); }

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestUmgebung>(); }
    void cleanup() { m_env.reset(); }

    // Another program keeps the lock for a while (a write on a slow disk),
    // or makes the file only a while after the holder started: the holder
    // waits and holds it afterwards; no answer comes before.
    void wartet_data()
    {
        QTest::addColumn<bool>("dateiFehlt");
        QTest::newRow("anderer Halter") << false;
        QTest::newRow("Datei kommt später") << true;
    }
    void wartet()
    {
        QFETCH(bool, dateiFehlt);
        std::unique_ptr<KindProzess> erster;
        if (!dateiFehlt) {
            TestUmgebung::writeFile(datei(), {"[Allgemein]"});
            QString warum;
            erster = riegelHalter(datei(), &warum);
            QVERIFY2(erster, qPrintable(warum));
        }
        KindProzess zweiter(QLatin1String(kRiegelHalten), {datei()});
        const std::optional<QByteArray> vorher = zweiter.zeile(1500);
        QVERIFY2(!vorher, vorher ? vorher->constData() : "");
        if (dateiFehlt)
            TestUmgebung::writeFile(datei(), {"[Allgemein]"});
        else
            QVERIFY(erster->ende(10000).has_value());
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(zweiter.zeile(kRiegelWarteMs).value_or("-"), QByteArray::number(int(DateiRiegel::Stand::Gehalten)));
        QVERIFY2(uhr.elapsed() < kRiegelWarteMs / 2, qPrintable(QString::number(uhr.elapsed())));
    }

    // A holder that never lets go, or a file that never comes: the wait
    // ends at its bound with the reason.
    void gibtAuf_data()
    {
        QTest::addColumn<bool>("dateiFehlt");
        QTest::addColumn<QString>("grund");
        QTest::newRow("anderer Halter") << false << QStringLiteral("ein anderes Programm");
        QTest::newRow("keine Datei") << true << QStringLiteral("fehlt");
    }
    void gibtAuf()
    {
        QFETCH(bool, dateiFehlt);
        QFETCH(QString, grund);
        std::unique_ptr<KindProzess> erster;
        if (!dateiFehlt) {
            TestUmgebung::writeFile(datei(), {"[Allgemein]"});
            QString warum;
            erster = riegelHalter(datei(), &warum);
            QVERIFY2(erster, qPrintable(warum));
        }
        constexpr int kWarteMs = 2000;
        QElapsedTimer uhr;
        uhr.start();
        QString warum;
        QVERIFY(!riegelHalter(datei(), &warum, kWarteMs));
        QVERIFY2(uhr.elapsed() >= kWarteMs, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY2(warum.startsWith(QStringLiteral("Sperre von '") + datei()) && warum.contains(grund),
                 qPrintable(warum));
        QCOMPARE(QFile::exists(datei()), !dateiFehlt);
    }
};

DELVOR_TEST_MAIN(TestRiegelhalter)
#include "test_riegelhalter.moc"
