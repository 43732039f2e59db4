// test_routinen – routine library: counting, searching, bracket matching,
// limits, factorial, date serials, volume labels and key states.
#include "Routinen.h"
#include "Tasten.h"
#include "TestUmgebung.h"

#include <QStorageInfo>
#include <QTest>

#include <cmath>

class TestRoutinen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ascii()
    {
        QCOMPARE(ASCII(QStringLiteral("%ab")), 37);
        QCOMPARE(ASCII(QStringLiteral("A")), 65);
        QVERIFY(ASCII(QString()) != 37);
    }

    void compact()
    {
        QCOMPARE(Compact(QStringLiteral(" 1 +\t2 ")), QStringLiteral("1+2"));
        QCOMPARE(Compact(QString()), QString());
    }

    void inCount()
    {
        QCOMPARE(InCount(QStringLiteral("((a)"), QStringLiteral("(")), 2);
        QCOMPARE(InCount(QStringLiteral("\"a\"b\""), QStringLiteral("\"")), 3);
        QCOMPARE(InCount(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
        QCOMPARE(InCount(QStringLiteral("abc"), QString()), 0);
    }

    void pMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::newRow("simple") << "(1)" << 3;
        QTest::newRow("nested") << "((1)+(2))*3" << 9;
        QTest::newRow("first group only") << "(1)(2)" << 3;
        QTest::newRow("never closed") << "((1)" << 0;
        QTest::newRow("no bracket first") << "1(2)" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void pMatch()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QCOMPARE(PMatch(text), pos);
    }

    void qInstrB()
    {
        const QString t = QStringLiteral("\"ab\"=\"cd\"");
        QCOMPARE(QInstrB(3, t, QStringLiteral("\"")), 1);
        QCOMPARE(QInstrB(4, t, QStringLiteral("\"")), 4);
        QCOMPARE(QInstrB(100, t, QStringLiteral("\"")), 9);
        QCOMPARE(QInstrB(0, t, QStringLiteral("\"")), 0);
        QCOMPARE(QInstrB(5, t, QStringLiteral("x")), 0);
    }

    void grenzen()
    {
        QCOMPARE(MaxInt(-3, 7), qint16(7));
        QCOMPARE(MinInt(-3, 7), qint16(-3));
        QCOMPARE(MinInt(32767, -32768), qint16(-32768));
    }

    void factorial()
    {
        QCOMPARE(Factorial(0), 1.0);
        QCOMPARE(Factorial(5), 120.0);
        QCOMPARE(Factorial(20), 2432902008176640000.0);
        QVERIFY(std::isfinite(Factorial(170)));
        QCOMPARE(Factorial(171), 0.0);
        QCOMPARE(Factorial(-1), 0.0);
    }

    void date2Num_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tag");
        QTest::newRow("day 0") << "12-30-1899" << 0;
        QTest::newRow("1900") << "01-01-1900" << 2;
        QTest::newRow("2000") << "01-01-2000" << 36526;
        QTest::newRow("2025") << "07-03-2025" << 45841;
        QTest::newRow("leap day") << "02-29-2024" << 45351;
        QTest::newRow("before day 0") << "12-29-1899" << -1;
        QTest::newRow("no date") << "02-30-2024" << 0;
        QTest::newRow("German order is no date") << "31.12.2024" << 0;
        QTest::newRow("two-digit year") << "01-01-24" << 0;
    }
    void date2Num()
    {
        QFETCH(QString, text);
        QFETCH(int, tag);
        QCOMPARE(Date2Num(text), tag);
    }

    void getVol()
    {
        TestUmgebung env;
        QCOMPARE(GetVol(QStringLiteral("C:")), QString());
        QCOMPARE(GetVol(env.root() + QStringLiteral("/fehlt")), QString());
        // Whatever the label of the test folder's file system is, it is the same
        // as that of its root folder.
        QCOMPARE(GetVol(env.root()), GetVol(QStorageInfo(env.root()).rootPath()));
    }

    void tasten()
    {
        TestUmgebung env;
        QVERIFY(!CapsLock());
        QVERIFY(!ShiftKey());
        QVERIFY(!CtrlKey());
        Tasten::Zustand z;
        z.capsLock = true;
        z.shift = true;
        Tasten::setTestZustand(z);
        QVERIFY(CapsLock());
        QVERIFY(ShiftKey());
        QVERIFY(!CtrlKey());
        Tasten::reset();
        QVERIFY(!CapsLock());
    }
};

DELVOR_TEST_MAIN(TestRoutinen)
#include "test_routinen.moc"
