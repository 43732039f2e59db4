// test_memo_plan – the scheduler's start rule as a table.
#include "MemoPlan.h"

#include "TestUmgebung.h"

#include <QtTest>

using namespace Memo;

class TestMemoPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regel_data()
    {
        QTest::addColumn<QString>("letzte");
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("abs");
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QDateTime>("versuch");
        QTest::addColumn<QString>("bez");
        QTest::addColumn<bool>("start");
        const QDate tag(2024, 2, 1);
        const QDateTime keiner;
        QTest::newRow("12 h not yet") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0)) << "01:00:00" << "12"
                                      << keiner << "vor 12,0 Stunden." << false;
        QTest::newRow("12 h passed") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0, 5)) << "01:00:00" << "12"
                                     << keiner << "vor 12,0 Stunden." << true;
        QTest::newRow("time of day") << "31.01.2024 20:00:00" << QDateTime(tag, QTime(1, 0, 0)) << "01:00:00" << "12"
                                     << keiner << "vor 5,0 Stunden." << true;
        QTest::newRow("time of day, later in the minute")
            << "01.02.2024 01:00:00" << QDateTime(tag, QTime(1, 0, 5)) << "01:00:00" << "12" << keiner
            << "vor 5 Sekunden." << false;
        QTest::newRow("time of day, output 30 s ago")
            << "01.02.2024 00:59:30" << QDateTime(tag, QTime(1, 0, 0)) << "01:00:00" << "12" << keiner
            << "vor 30 Sekunden." << false;
        QTest::newRow("1:00 never matches") << "31.01.2024 20:00:00" << QDateTime(tag, QTime(1, 0, 0)) << "1:00"
                                            << "12" << keiner << "vor 5,0 Stunden." << false;
        QTest::newRow("rel 0 off") << "30.01.2024 08:00:00" << QDateTime(tag, QTime(1, 0)) << "01:00:00" << "0"
                                   << keiner << "vor 1,7 Tage." << false;
        QTest::newRow("rel no number off") << "30.01.2024 08:00:00" << QDateTime(tag, QTime(1, 0)) << "01:00:00"
                                           << "nie" << keiner << "vor 1,7 Tage." << false;
        QTest::newRow("future") << "01.02.2024 10:00:00" << QDateTime(tag, QTime(9, 0)) << "09:00:00" << "12"
                                << keiner << "vor 1,0 Stunden." << false;
        QTest::newRow("1.5 h not yet") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(9, 30)) << "01:00:00"
                                       << "1.5" << keiner << "vor 1,5 Stunden." << false;
        QTest::newRow("1.5 h passed") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(9, 30, 1)) << "01:00:00"
                                      << "1.5" << keiner << "vor 1,5 Stunden." << true;
        QTest::newRow("??? no start") << "???" << QDateTime(tag, QTime(1, 0)) << "01:00:00" << "12" << keiner << "?"
                                      << false;
        // A start that did not record itself is not tried again within 60 s.
        QTest::newRow("attempt 5 s ago") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0, 10)) << "01:00:00"
                                         << "12" << QDateTime(tag, QTime(20, 0, 5)) << "vor 12,0 Stunden." << false;
        QTest::newRow("attempt 59 s ago") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 1, 4)) << "01:00:00"
                                          << "12" << QDateTime(tag, QTime(20, 0, 5)) << "vor 12,0 Stunden." << false;
        QTest::newRow("attempt 60 s ago") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 1, 5)) << "01:00:00"
                                          << "12" << QDateTime(tag, QTime(20, 0, 5)) << "vor 12,0 Stunden." << true;
    }
    void regel()
    {
        QFETCH(QString, letzte);
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, abs);
        QFETCH(QString, rel);
        QFETCH(QDateTime, versuch);
        QFETCH(QString, bez);
        QFETCH(bool, start);
        const Pruefung p = MemoStartPruefung(letzte, jetzt, abs, rel, versuch);
        QCOMPARE(p.bezLastTime, bez);
        QCOMPARE(p.start, start);
    }
};

DELVOR_TEST_MAIN(TestMemoPlan)
#include "test_memo_plan.moc"
