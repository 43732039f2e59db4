// test_memo_plan – the scheduler's start rule as a table.
#include "MemoPlan.h"

#include "TestUmgebung.h"

#include <QTest>

using namespace Memo;

class TestMemoPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The rule is about local time: the table only means something where
        // local time is not UTC and changes to summer time.
        QCOMPARE(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(), 3600);
        QCOMPARE(QDateTime(QDate(2024, 7, 15), QTime(12, 0)).offsetFromUtc(), 7200);
    }

    void regel_data()
    {
        QTest::addColumn<QString>("letzte");
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("abs");
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("bez");
        QTest::addColumn<bool>("start");
        const QDate tag(2024, 2, 1);
        const QDate sommer(2024, 7, 1);
        QTest::newRow("12 h not yet") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0)) << "01:00:00" << "12"
                                      << "vor 12,0 Stunden." << false;
        QTest::newRow("12 h passed") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0, 5)) << "01:00:00" << "12"
                                     << "vor 12,0 Stunden." << true;
        QTest::newRow("time of day") << "31.01.2024 20:00:00" << QDateTime(tag, QTime(1, 0, 0)) << "01:00:00" << "12"
                                     << "vor 5,0 Stunden." << true;
        QTest::newRow("time of day, later in the minute")
            << "01.02.2024 01:00:00" << QDateTime(tag, QTime(1, 0, 5)) << "01:00:00" << "12" << "vor 5 Sekunden."
            << false;
        QTest::newRow("time of day, output 30 s ago")
            << "01.02.2024 00:59:30" << QDateTime(tag, QTime(1, 0, 0)) << "01:00:00" << "12" << "vor 30 Sekunden."
            << false;
        QTest::newRow("1:00 never matches") << "31.01.2024 20:00:00" << QDateTime(tag, QTime(1, 0, 0)) << "1:00"
                                            << "12" << "vor 5,0 Stunden." << false;
        QTest::newRow("rel 0 off") << "30.01.2024 08:00:00" << QDateTime(tag, QTime(1, 0)) << "01:00:00" << "0"
                                   << "vor 1,7 Tage." << false;
        QTest::newRow("rel no number off") << "30.01.2024 08:00:00" << QDateTime(tag, QTime(1, 0)) << "01:00:00"
                                           << "nie" << "vor 1,7 Tage." << false;
        QTest::newRow("1.5 h not yet") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(9, 30)) << "01:00:00"
                                       << "1.5" << "vor 1,5 Stunden." << false;
        QTest::newRow("1.5 h passed") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(9, 30, 1)) << "01:00:00"
                                      << "1.5" << "vor 1,5 Stunden." << true;
        QTest::newRow("??? no start") << "???" << QDateTime(tag, QTime(1, 0)) << "01:00:00" << "12" << "?" << false;

        // The stored time is local time, in winter and in summer.
        QTest::newRow("winter, output 20 s ago") << "01.02.2024 10:00:00" << QDateTime(tag, QTime(10, 0, 20))
                                                 << "10:00:00" << "1" << "vor 20 Sekunden." << false;
        QTest::newRow("summer, output 20 s ago") << "01.07.2024 10:00:00" << QDateTime(sommer, QTime(10, 0, 20))
                                                 << "10:00:00" << "1" << "vor 20 Sekunden." << false;
        QTest::newRow("summer, 1 h passed") << "01.07.2024 10:00:00" << QDateTime(sommer, QTime(11, 0, 1))
                                            << "01:00:00" << "1" << "vor 1,0 Stunden." << true;
        QTest::newRow("summer, time of day after an output 30 min ago")
            << "01.07.2024 00:30:00" << QDateTime(sommer, QTime(1, 0)) << "01:00:00" << "12" << "vor 30,0 Minuten."
            << true;
        // Across the change of the clock the hours are real hours.
        QTest::newRow("spring change, 12 h not yet")
            << "30.03.2024 20:00:00" << QDateTime(QDate(2024, 3, 31), QTime(9, 0)) << "01:00:00" << "12"
            << "vor 12,0 Stunden." << false;
        QTest::newRow("spring change, 12 h passed")
            << "30.03.2024 20:00:00" << QDateTime(QDate(2024, 3, 31), QTime(9, 0, 5)) << "01:00:00" << "12"
            << "vor 12,0 Stunden." << true;
        QTest::newRow("autumn change, 12 h passed")
            << "26.10.2024 20:00:00" << QDateTime(QDate(2024, 10, 27), QTime(7, 0, 5)) << "01:00:00" << "12"
            << "vor 12,0 Stunden." << true;

        // A stored time in the future counts as no output yet.
        QTest::newRow("future, a year ahead") << "01.02.2025 10:00:00" << QDateTime(tag, QTime(9, 0)) << "01:00:00"
                                              << "12" << "?" << true;
        QTest::newRow("future, an hour ahead") << "01.02.2024 10:00:00" << QDateTime(tag, QTime(9, 0)) << "01:00:00"
                                               << "12" << "?" << true;
        QTest::newRow("future, rel 0 still off") << "01.02.2025 10:00:00" << QDateTime(tag, QTime(9, 0))
                                                 << "09:00:00" << "0" << "?" << false;
        QTest::newRow("future by 30 s is just written") << "01.02.2024 09:00:30" << QDateTime(tag, QTime(9, 0))
                                                        << "09:00:00" << "12" << "vor 30 Sekunden." << false;

        // Hours below the range are the default of 12.
        QTest::newRow("-1 after 5 minutes") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(8, 5)) << "01:00:00"
                                            << "-1" << "vor 5,0 Minuten." << false;
        QTest::newRow("-1 after 12 hours") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(20, 0, 5)) << "01:00:00"
                                           << "-1" << "vor 12,0 Stunden." << true;
        QTest::newRow("-0.5 after 11 hours") << "01.02.2024 08:00:00" << QDateTime(tag, QTime(19, 0)) << "01:00:00"
                                             << "-0.5" << "vor 11,0 Stunden." << false;
    }
    void regel()
    {
        QFETCH(QString, letzte);
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, abs);
        QFETCH(QString, rel);
        QFETCH(QString, bez);
        QFETCH(bool, start);
        const Pruefung p = MemoStartPruefung(letzte, jetzt, abs, rel);
        QCOMPARE(p.bezLastTime, bez);
        QCOMPARE(p.start, start);
        // With a fresh memory of attempts the rule is the same.
        Versuche v;
        QCOMPARE(MemoStartPruefung(letzte, jetzt, abs, rel, &v).start, start);
    }

    // A start that did not record itself is not tried again within 60 s.
    void attemptSpacing_data()
    {
        QTest::addColumn<int>("abstand");
        QTest::addColumn<bool>("start");
        QTest::newRow("5 s") << 5 << false;
        QTest::newRow("59 s") << 59 << false;
        QTest::newRow("60 s") << 60 << true;
    }
    void attemptSpacing()
    {
        QFETCH(int, abstand);
        QFETCH(bool, start);
        const QDateTime erster(QDate(2024, 2, 1), QTime(20, 0, 5));
        Versuche v;
        QVERIFY(MemoStartPruefung(QStringLiteral("01.02.2024 08:00:00"), erster, QStringLiteral("01:00:00"),
                                  QStringLiteral("12"), &v)
                    .start);
        QCOMPARE(MemoStartPruefung(QStringLiteral("01.02.2024 08:00:00"), erster.addSecs(abstand),
                                   QStringLiteral("01:00:00"), QStringLiteral("12"), &v)
                     .start,
                 start);
    }

    // An output that never records its start: three starts a minute apart,
    // then an hour of rest with a reason for the log, then three more.
    void failingOutputRests()
    {
        const QString stempel = QStringLiteral("01.02.2024 08:00:00");
        const QDateTime anfang(QDate(2024, 2, 1), QTime(20, 0, 5));
        Versuche v;
        QList<int> minuten;
        QStringList gruende;
        for (int sek = 0; sek <= 3 * 3600; sek += 5) {
            const Pruefung p = MemoStartPruefung(stempel, anfang.addSecs(sek), QStringLiteral("01:00:00"),
                                                 QStringLiteral("12"), &v);
            if (p.start)
                minuten << sek / 60;
            if (!p.protokoll.isEmpty())
                gruende << p.protokoll;
        }
        QCOMPARE(minuten, (QList<int>{0, 1, 2, 63, 64, 65, 126, 127, 128}));
        QCOMPARE(gruende.size(), 3);
        QVERIFY(gruende.first().contains(stempel));
        QVERIFY(gruende.first().contains(QStringLiteral("21:03")));
    }

    // Starts that record themselves never rest.
    void recordingOutputNeverRests()
    {
        Versuche v;
        QDateTime jetzt(QDate(2024, 2, 1), QTime(1, 0));
        QString stempel = QStringLiteral("31.01.2024 01:00:00");
        int starts = 0;
        for (int tag = 0; tag < 5; ++tag) {
            for (int sek = 0; sek < 120; sek += 5) {
                const QDateTime t = jetzt.addDays(tag).addSecs(sek);
                if (MemoStartPruefung(stempel, t, QStringLiteral("01:00:00"), QStringLiteral("12"), &v).start) {
                    ++starts;
                    stempel = t.addSecs(1).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
                }
            }
        }
        // The time of day once a day.
        QCOMPARE(starts, 5);
    }
};

DELVOR_TEST_MAIN(TestMemoPlan)
#include "test_memo_plan.moc"
