// Regional settings of the process: separators and short date form, from the
// system locale (German under the test run) or a locale set for a test.
#include "Regional.h"
#include "TestUmgebung.h"

#include <QTest>

class TestRegional : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Regional::reset(); }

    void systemIstDeutsch()
    {
        // The test run pins LC_ALL=de_DE.UTF-8.
        QCOMPARE(Regional::dezimalzeichen(), QChar(u','));
        QCOMPARE(Regional::gruppenzeichen(), QChar(u'.'));
        QCOMPARE(Regional::datumKurz(QDate(1997, 12, 31)).at(2), QChar(u'.'));
        QVERIFY(Regional::liestDatum(QStringLiteral("31.12.1997")));
        QVERIFY(Regional::kurzesDatumsformat().startsWith(QLatin1String("dd.MM.")));
    }

    void englisch()
    {
        Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(Regional::dezimalzeichen(), QChar(u'.'));
        QCOMPARE(Regional::gruppenzeichen(), QChar(u','));
        QVERIFY(!Regional::liestDatum(QStringLiteral("31.12.1997")));
        QVERIFY(Regional::datumKurz(QDate(1997, 12, 31)).at(2) != QChar(u'.'));
    }

    void isoDatumMitDeutschenZahlen()
    {
        Regional::setLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
        QCOMPARE(Regional::dezimalzeichen(), QChar(u','));
        QCOMPARE(Regional::datumKurz(QDate(1997, 12, 31)), QStringLiteral("1997-12-31"));
    }

    void zuruecksetzen()
    {
        Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Regional::reset();
        QCOMPARE(Regional::locale(), QLocale::system());
    }
};

DELVOR_TEST_MAIN(TestRegional)
#include "test_regional.moc"
