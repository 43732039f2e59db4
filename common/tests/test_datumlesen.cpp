// German date reader: forms, strict checks, the two-digit year window.
#include "Datumlesen.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

class TestDatumlesen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("erwartet"); // invalid: no date
        const auto d = [](int y, int m, int t, int h = 0, int min = 0, int s = 0) {
            return QDateTime(QDate(y, m, t), QTime(h, min, s));
        };
        QTest::newRow("d.m.yyyy") << "5.3.2026" << d(2026, 3, 5);
        QTest::newRow("dd.mm.yyyy") << "31.12.1997" << d(1997, 12, 31);
        QTest::newRow("dd.mm.yy 29 is 2029") << "01.01.29" << d(2029, 1, 1);
        QTest::newRow("dd.mm.yy 30 is 1930") << "01.01.30" << d(1930, 1, 1);
        QTest::newRow("dd.mm.yy 00") << "29.02.00" << d(2000, 2, 29);
        QTest::newRow("one-digit year") << "1.1.5" << d(2005, 1, 1);
        QTest::newRow("d.m. current year") << "24.12." << d(2026, 12, 24);
        QTest::newRow("d.m current year") << "24.12" << d(2026, 12, 24);
        QTest::newRow("blanks around") << "  11.12.2026 " << d(2026, 12, 11);
        QTest::newRow("with time") << "11.12.2026 08:30" << d(2026, 12, 11, 8, 30);
        QTest::newRow("with seconds") << "11.12.2026  8:30:15" << d(2026, 12, 11, 8, 30, 15);
        QTest::newRow("d.m. with time") << "11.12. 23:59" << d(2026, 12, 11, 23, 59);
        QTest::newRow("31.02. no date") << "31.02." << QDateTime();
        QTest::newRow("31.02.2026 no date") << "31.02.2026" << QDateTime();
        QTest::newRow("29.02. in a common year") << "29.02.2027" << QDateTime();
        QTest::newRow("month 13") << "1.13.2026" << QDateTime();
        QTest::newRow("day 0") << "0.1.2026" << QDateTime();
        QTest::newRow("hour 24") << "1.1.2026 24:00" << QDateTime();
        QTest::newRow("minute 60") << "1.1.2026 12:60" << QDateTime();
        QTest::newRow("three-digit year below 100") << "1.1.099" << QDateTime();
        QTest::newRow("three-digit year") << "1.1.999" << d(999, 1, 1);
        QTest::newRow("ISO form") << "2026-12-11" << d(2026, 12, 11);
        QTest::newRow("slashes") << "11/12/2026" << d(2026, 12, 11);
        QTest::newRow("hyphens, two-digit year") << "1-2-27" << d(2027, 2, 1);
        QTest::newRow("mixed separators") << "11.12/2026" << QDateTime();
        QTest::newRow("ISO 30.02. no date") << "2026-02-30" << QDateTime();
        QTest::newRow("day only") << "11." << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("trailing text") << "11.12.2026x" << QDateTime();
        QTest::newRow("time only") << "12:30" << QDateTime();
    }
    void lesen()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, erwartet);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        const auto dt = DatumZeitLesen(text);
        QCOMPARE(dt.has_value(), erwartet.isValid());
        QCOMPARE(IstDatum(text), erwartet.isValid());
        if (dt) {
            QCOMPARE(*dt, erwartet);
            QCOMPARE(*DatumLesen(text), erwartet.date());
        }
    }

    void jahresfenster()
    {
        QCOMPARE(JahrAusZweiStellen(0), 2000);
        QCOMPARE(JahrAusZweiStellen(29), 2029);
        QCOMPARE(JahrAusZweiStellen(30), 1930);
        QCOMPARE(JahrAusZweiStellen(99), 1999);
        QCOMPARE(JahrAusZweiStellen(2026), 2026);
    }
};

DELVOR_TEST_MAIN(TestDatumlesen)
#include "test_datumlesen.moc"
