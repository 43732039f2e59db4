// The holiday picture of a day and the copyright years of the title screen.
#include "Feierbild.h"
#include "Hersteller.h"
#include "TestUmgebung.h"

#include <QTest>

class TestFeierbild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feierBild_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("bild");
        QTest::newRow("New Year") << QDate(2027, 1, 1) << 7;
        QTest::newRow("20 March") << QDate(2027, 3, 20) << 2;
        QTest::newRow("21 June") << QDate(2027, 6, 21) << 3;
        QTest::newRow("St Nicholas on a Sunday") << QDate(2026, 12, 6) << 1;
        QTest::newRow("29 November") << QDate(2027, 11, 29) << 8;
        QTest::newRow("31 October") << QDate(2027, 10, 31) << 10;
        QTest::newRow("December Sunday") << QDate(2027, 12, 12) << 6;
        QTest::newRow("December weekday") << QDate(2027, 12, 13) << -1;
        QTest::newRow("23 December Sunday") << QDate(2029, 12, 23) << 6;
        QTest::newRow("Christmas Eve") << QDate(2027, 12, 24) << 0;
        QTest::newRow("26 December") << QDate(2027, 12, 26) << 0;
        QTest::newRow("27 December") << QDate(2027, 12, 27) << -1;
        QTest::newRow("New Year's Eve") << QDate(2027, 12, 31) << 7;
        QTest::newRow("ordinary day") << QDate(2027, 5, 5) << -1;
        QTest::newRow("autumn 2012") << QDate(2012, 9, 22) << 4;
        QTest::newRow("autumn 2014") << QDate(2014, 9, 23) << 4;
        QTest::newRow("22 September 2014") << QDate(2014, 9, 22) << -1;
        QTest::newRow("22 September 2015") << QDate(2015, 9, 22) << -1;
        QTest::newRow("winter 2008 beats Sunday") << QDate(2008, 12, 21) << 5;
        QTest::newRow("winter 2014") << QDate(2014, 12, 22) << 5;
        QTest::newRow("Easter Sunday 2009") << QDate(2009, 4, 12) << 9;
        QTest::newRow("Easter Monday 2013 (1 April)") << QDate(2013, 4, 1) << 9;
        QTest::newRow("Easter Saturday 2013") << QDate(2013, 3, 30) << -1;
        QTest::newRow("Easter Tuesday 2010") << QDate(2010, 4, 6) << -1;
        QTest::newRow("18 April 2017") << QDate(2017, 4, 18) << 9;
        QTest::newRow("19 April 2017") << QDate(2017, 4, 19) << 9;
        QTest::newRow("20 April 2017") << QDate(2017, 4, 20) << -1;
        QTest::newRow("Easter Monday 2022") << QDate(2022, 4, 18) << 9;
        QTest::newRow("Easter Sunday 2023") << QDate(2023, 4, 9) << -1;
        QTest::newRow("Easter Sunday 2008") << QDate(2008, 3, 23) << -1;
        QTest::newRow("invalid") << QDate() << -1;
    }
    void feierBild()
    {
        QFETCH(QDate, tag);
        QFETCH(int, bild);
        QCOMPARE(FeierBild(tag), bild);
    }

    void copyrightYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("widened") << "Copyright © 2026 Zuvrigs-Zovaderov" << "Copyright © 2024-2026 Zuvrigs-Zovaderov";
        QTest::newRow("any case") << "COPYRIGHT © 2026 X" << "Copyright © 2024-2026 X";
        QTest::newRow("first year already in it") << "Copyright © 2024 X" << "Copyright © 2024 X";
        QTest::newRow("no notice") << "Zuvrigs-Zovaderov 2026" << "Zuvrigs-Zovaderov 2026";
    }
    void copyrightYears()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        QCOMPARE(CopyrightYears(text, 2024), ergebnis);
    }

    void updateAdresse()
    {
        TestUmgebung env;
        QCOMPARE(HerstellerUpdateAdresse(), QStringLiteral("https://www.zuvrigs-zovaderov.de/delvor/"));
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Verknüpfung]", "UpdateServer=https://example.org/neu"});
        QCOMPARE(HerstellerUpdateAdresse(), QStringLiteral("https://example.org/neu/"));
    }
};

DELVOR_TEST_MAIN(TestFeierbild)
#include "test_feierbild.moc"
