// German date texts: names, word formats, stamps and relative days.
#include "DatumText.h"
#include "Dialog.h"
#include "Ini.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

class TestDatumText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateName_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Sunday is 1") << 1 << "wt" << "Sonntag";
        QTest::newRow("Saturday is 7") << 7 << "WT" << "Samstag";
        QTest::newRow("two letters") << 2 << "WT2" << "Mo";
        QTest::newRow("weekday 0") << 0 << "wt" << "Tag???";
        QTest::newRow("weekday 8") << 8 << "wt" << "Tag???";
        QTest::newRow("two letters outside") << 8 << "wt2" << "??";
        QTest::newRow("month") << 3 << "mo" << "März";
        QTest::newRow("month 13") << 13 << "mo" << "Monat???";
        QTest::newRow("mo3 13") << 13 << "mo3" << "???";
        QTest::newRow("MO3 capitals") << 3 << "MO3" << "Mär";
        QTest::newRow("one-letter kind") << 3 << "m" << "";
    }
    void dateName()
    {
        QFETCH(int, nummer);
        QFETCH(QString, art);
        QFETCH(QString, erwartet);
        QCOMPARE(DateName(nummer, art), erwartet);
    }

    void dateFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("long with weekday") << " dddd, d. mmmm yyyy" << " Freitag, 11. Dezember 2026";
        QTest::newRow("ddd") << "ddd" << "Fr";
        QTest::newRow("short month") << "d. mmm yy" << "11. Dez. 26";
        QTest::newRow("capitals") << "DDDD" << "Freitag";
        QTest::newRow("dd.mm.yy keeps a d") << "dd.mm.yy" << "d11.12.26";
        QTest::newRow("other letters lowered") << "Am dddd" << "am Freitag";
    }
    void dateFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(DateFormatDE(format, QStringLiteral("11.12.2026")), erwartet);
        QCOMPARE(DateFormatDE(format, QDate(2026, 12, 11)), erwartet);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void dateFormatMonths()
    {
        QCOMPARE(DateFormatDE(QStringLiteral("mmm"), QDate(2026, 3, 1)), QStringLiteral("März"));
        QCOMPARE(DateFormatDE(QStringLiteral("mmm"), QDate(2026, 7, 1)), QStringLiteral("Juli"));
        QCOMPARE(DateFormatDE(QStringLiteral("mmm"), QDate(2026, 8, 1)), QStringLiteral("Aug."));
        QCOMPARE(DateFormatDE(QStringLiteral("d. mmmm"), QDate(2026, 3, 5)), QStringLiteral("5. März"));
    }

    void dateFormatInvalid()
    {
        TestUmgebung env;
        QCOMPARE(DateFormatDE(QStringLiteral("DDDD, d. MMMM"), QStringLiteral("31.02.2026")),
                 QStringLiteral("dddd, d. mmmm"));
        const auto shown = Dialog::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Ungültiges Datum"));
        QCOMPARE(shown[0].text, QStringLiteral("Die Angabe 31.02.2026 ist kein gültiges Datum!\r\n"
                                               "Bitte überprüfen Sie die Ländereinstellungen."));
        QCOMPARE(shown[0].style, int(Dialog::Critical));
    }

    void dateStamp_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("1") << 1 << "2026";
        QTest::newRow("2") << 2 << "03";
        QTest::newRow("3") << 3 << "0000";
        QTest::newRow("10") << 10 << "2026.03.05";
        QTest::newRow("0") << 0 << "2026.03";
        QTest::newRow("7") << 7 << "2026.03";
    }
    void dateStamp()
    {
        QFETCH(int, art);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        QCOMPARE(DateStamp(art), erwartet);
    }

    void dateStampBefore2000()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(1999, 12, 31), QTime(12, 0)));
        QCOMPARE(DateStamp(10), QStringLiteral("99.12.31"));
    }

    void relativeDays_data()
    {
        QTest::addColumn<qint64>("tage");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("-2") << qint64(-2) << "vorgestern";
        QTest::newRow("-1") << qint64(-1) << "gestern";
        QTest::newRow("0") << qint64(0) << "heute";
        QTest::newRow("1") << qint64(1) << "morgen";
        QTest::newRow("2") << qint64(2) << "übermorgen";
        QTest::newRow("3") << qint64(3) << "in 3 Tagen";
        QTest::newRow("-3") << qint64(-3) << "vor 3 Tagen";
        QTest::newRow("31 still days") << qint64(31) << "in 31 Tagen";
        QTest::newRow("-31") << qint64(-31) << "vor 31 Tagen";
        QTest::newRow("32 weeks") << qint64(32) << "in 4,6 Wochen";
        QTest::newRow("170 still weeks") << qint64(170) << "in 24,3 Wochen";
        QTest::newRow("171 months") << qint64(171) << "in 5,6 Monaten";
        QTest::newRow("438 still months") << qint64(438) << "in 14,4 Monaten";
        QTest::newRow("439 years") << qint64(439) << "in 1,2 Jahren";
        QTest::newRow("-400") << qint64(-400) << "vor 13,1 Monaten";
    }
    void relativeDays()
    {
        QFETCH(qint64, tage);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(RelativeDays(tage), erwartet);
    }

    void relativeDaysOwnScale()
    {
        TestUmgebung env;
        IniWrite(QString(), QStringLiteral("Skalierung"), QStringLiteral("TageInWochen"), QStringLiteral("7.5"));
        QCOMPARE(RelativeDays(7), QStringLiteral("in 7 Tagen"));
        QCOMPARE(RelativeDays(8), QStringLiteral("in 1,1 Wochen"));
        IniWrite(QString(), QStringLiteral("Skalierung"), QStringLiteral("TageInJahren"), QStringLiteral("kein"));
        QCOMPARE(RelativeDays(3), QStringLiteral("in ,0 Jahren")); // no number counts 0
    }
};

DELVOR_TEST_MAIN(TestDatumText)
#include "test_datumtext.moc"
