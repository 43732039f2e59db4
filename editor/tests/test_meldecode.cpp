// Report codes from days picked in the date picker.
#include "Meldecode.h"
#include "TestUmgebung.h"

#include <QTest>

class TestMeldecode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ausTagen_data()
    {
        QTest::addColumn<qint64>("tage");
        QTest::addColumn<QString>("code");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0T");
        QTest::newRow("5") << qint64(5) << QStringLiteral("5T");
        QTest::newRow("-5") << qint64(-5) << QStringLiteral("5T");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999T");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("143W");
        QTest::newRow("7000") << qint64(7000) << QStringLiteral("230M");
        QTest::newRow("30440") << qint64(30440) << QStringLiteral("83J");
        QTest::newRow("400000") << qint64(400000) << QStringLiteral("999J");
        // Weeks up to 999 after rounding, then months.
        QTest::newRow("6996") << qint64(6996) << QStringLiteral("999W");
        QTest::newRow("6997") << qint64(6997) << QStringLiteral("230M");
    }
    void ausTagen()
    {
        QFETCH(qint64, tage);
        QFETCH(QString, code);
        QCOMPARE(MeldeCodeAusTagen(tage), code);
    }

    void richtung_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<bool>("bis");
        QTest::addColumn<QString>("code");
        QTest::newRow("bis später") << 5 << true << QStringLiteral("5T");
        QTest::newRow("bis am Tag") << 0 << true << QStringLiteral("0T");
        QTest::newRow("bis früher") << -1 << true << QString();
        QTest::newRow("ab früher") << -3 << false << QStringLiteral("3T");
        QTest::newRow("ab am Tag") << 0 << false << QStringLiteral("0T");
        QTest::newRow("ab später") << 1 << false << QString();
    }
    void richtung()
    {
        QFETCH(int, tage);
        QFETCH(bool, bis);
        QFETCH(QString, code);
        const QDate termin(2027, 1, 1);
        const std::optional<QString> ergebnis = MeldeCodeGewaehlt(termin, termin.addDays(tage), bis);
        QCOMPARE(ergebnis.value_or(QString()), code);
        QCOMPARE(ergebnis.has_value(), !code.isEmpty());
    }
};

DELVOR_TEST_MAIN(TestMeldecode)
#include "test_meldecode.moc"
