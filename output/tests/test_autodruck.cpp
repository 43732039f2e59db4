// The automatic printing days: the day rule as a table, once a day, the stamp
// before the start, the editor started from the program folder.
#include "AutoDruck.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "Uhr.h"

#include <QTest>

#include <memory>

class TestAutoDruck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        m_warten = std::make_unique<TestWarten>();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 0))); // a Monday
    }
    void cleanup()
    {
        Uhr::reset();
        m_aufzeichnung.reset();
        m_warten.reset();
        m_env.reset();
    }

    void tagesText()
    {
        QCOMPARE(AutoDruckTagesText(QDate(2027, 4, 5)), QStringLiteral("05 Montag"));
        QCOMPARE(AutoDruckTagesText(QDate(2027, 4, 4)), QStringLiteral("04 Sonntag"));
    }

    void regel_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<bool>("passt");
        const QDate mo5(2027, 4, 5), mi7(2027, 4, 7), so4(2027, 4, 4), do15(2027, 4, 15), mo25(2027, 1, 25);
        QTest::newRow("default never") << "-" << mo5 << false;
        QTest::newRow("Mo on a Monday") << "Mo, 15" << mo5 << true;
        QTest::newRow("15 on the 15th") << "Mo, 15" << do15 << true;
        QTest::newRow("Mo, 15 on a Wednesday 7th") << "Mo, 15" << mi7 << false;
        QTest::newRow("5 is 05, the 5th") << "5" << mo5 << true;
        QTest::newRow("5 not the 15th") << "5" << do15 << false;
        QTest::newRow("5 not the 25th") << "5" << mo25 << false;
        QTest::newRow("0 on the 7th") << "0" << mi7 << true;
        QTest::newRow("0 not on the 15th") << "0" << do15 << false;
        QTest::newRow("0 on the 20th") << "0" << QDate(2027, 4, 20) << true;
        QTest::newRow("tag on a Monday") << "tag" << mo5 << true;
        QTest::newRow("tag not on Mittwoch") << "tag" << mi7 << false;
        QTest::newRow("Mi on Wednesday") << "Mi" << mi7 << true;
        QTest::newRow("so on Sunday, any case") << "so" << so4 << true;
        QTest::newRow("so not on Monday") << "so" << mo5 << false;
        QTest::newRow("empty items") << " , ,," << mo5 << false;
    }
    void regel()
    {
        QFETCH(QString, liste);
        QFETCH(QDate, tag);
        QFETCH(bool, passt);
        QCOMPARE(AutoDruckTagPasst(liste, tag), passt);
    }

    void einmalAmTag()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("TerminAutoPrint2"), QStringLiteral("Mo"));
        QStringList status;
        QVERIFY(AutoDruckPruefen([&](const QString &s) { status << s; }));
        QCOMPARE(status, QStringList{QStringLiteral("Auto-Print läuft...")});
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("AutoPrintZuletzt")),
                 QStringLiteral("15.03.2027"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        const Prozess::Aufruf a = Prozess::aufgezeichnet()[0];
        QCOMPARE(a.programm, ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
        QCOMPARE(a.argumente, QStringList{QStringLiteral("/autoprint")});
        QCOMPARE(a.ordner, ordnerPrg);
        QCOMPARE(TestWarten::waits(), QList<float>{4});

        // The second run that day starts nothing.
        QVERIFY(!AutoDruckPruefen());
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
    }

    void fehlgeschlagenerStartZaehlt()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("TerminAutoPrint2"), QStringLiteral("15"));
        Prozess::setAntwort(false);
        QVERIFY(AutoDruckPruefen());
        Prozess::setAntwort(true);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("AutoPrintZuletzt")),
                 QStringLiteral("15.03.2027"));
        QVERIFY(!AutoDruckPruefen());
    }

    void zuletzt_data()
    {
        QTest::addColumn<QString>("zuletzt");
        QTest::addColumn<bool>("druckt");
        QTest::newRow("no date counts as today") << "gestern" << false;
        QTest::newRow("without leading zeros") << "15.3.2027" << true;
        QTest::newRow("yesterday") << "14.03.2027" << true;
    }
    void zuletzt()
    {
        QFETCH(QString, zuletzt);
        QFETCH(bool, druckt);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("TerminAutoPrint2"), QStringLiteral("Mo"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("AutoPrintZuletzt"), zuletzt);
        QCOMPARE(AutoDruckPruefen(), druckt);
        QCOMPARE(Prozess::aufgezeichnet().size(), druckt ? 1 : 0);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("AutoPrintZuletzt")),
                 druckt ? QStringLiteral("15.03.2027") : zuletzt);
    }
};

DELVOR_TEST_MAIN(TestAutoDruck)
#include "test_autodruck.moc"
