// Start and end bookkeeping: the first start, run minutes across midnight and
// at minute boundaries, the statistics text without data, the version texts;
// the end the system asked for, which no window can hold up.
#include "ImKind.h"
#include "Ini.h"
#include "Ordner.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QEventLoop>
#include <QTest>

namespace {

// ProgramEnd once the end was announced, with a window whose close waits
// for an answer in an event loop of its own (a dialog, a box): "beendet"
// when the end came through.
const KindSchrittAnmeldung angekuendigtesEnde("angekuendigtesEnde", [](const QStringList &) {
    ProgrammEndeAnkuendigen();
    Statistik::setFensterEntladen([] {
        QEventLoop antwort;
        antwort.exec();
    });
    QByteArray ergebnis;
    Statistik::setProzessEnde(
        [&](int code) { ergebnis = code == 0 ? "beendet" : "Status " + QByteArray::number(code); });
    ProgramEnd();
    return ergebnis;
});

} // namespace

class TestStatistik : public QObject
{
    Q_OBJECT

    static QString wert(const QString &key) { return IniRead(QString(), QString(), key); }

private Q_SLOTS:
    void ersterStart()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 15), QTime(8, 30, 5)));
        StatStart();
        QCOMPARE(wert(QStringLiteral("Stat_Starts")), QStringLiteral("1"));
        QCOMPARE(wert(QStringLiteral("Stat_StartFirst")), QStringLiteral("15.03.2026"));
        QCOMPARE(wert(QStringLiteral("Stat_StartLast")), QStringLiteral("15.03.2026 08:30:05"));
        QCOMPARE(VerText, VersionText(DELVOR_VERSION_MAJOR, DELVOR_VERSION_MINOR, DELVOR_VERSION_PATCH));
        // A later start counts on and keeps the first date.
        Uhr::setFixed(QDateTime(QDate(2026, 4, 1), QTime(7, 0)));
        StatStart();
        QCOMPARE(wert(QStringLiteral("Stat_Starts")), QStringLiteral("2"));
        QCOMPARE(wert(QStringLiteral("Stat_StartFirst")), QStringLiteral("15.03.2026"));
        // The version texts of 2012, minor 4, revision 1572.
        QCOMPARE(VersionText(2012, 4, 1572), QStringLiteral("2012.041572"));
        QCOMPARE(VersionTextDotted(2012, 4, 1572), QStringLiteral("2012.04.1572"));
    }

    void laufzeit_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("ende");
        QTest::addColumn<QString>("minuten");
        const QDate tag(2026, 12, 31);
        QTest::newRow("across midnight") << QDateTime(tag, QTime(23, 59, 30)) << QDateTime(tag.addDays(1), QTime(0, 0, 10)) << "1";
        QTest::newRow("one boundary") << QDateTime(tag, QTime(10, 59, 59)) << QDateTime(tag, QTime(11, 0, 1)) << "1";
        QTest::newRow("within a minute") << QDateTime(tag, QTime(11, 0, 0)) << QDateTime(tag, QTime(11, 0, 59)) << "0";
    }

    void laufzeit()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, ende);
        QFETCH(QString, minuten);
        TestUmgebung env;
        Uhr::setFixed(start);
        StatStart();
        Uhr::setFixed(ende);
        StatEnd();
        QCOMPARE(wert(QStringLiteral("Stat_RunMinutes")), minuten);
        QCOMPARE(wert(QStringLiteral("Dir")), ordnerPrg);
        QCOMPARE(wert(QStringLiteral("Ver")), VerText);
        QCOMPARE(wert(QStringLiteral("VerBit")), QStringLiteral("32") + VerText);
    }

    void statistikOhneDaten_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("full text") << 0;
        QTest::newRow("averages") << 2;
    }

    void statistikOhneDaten()
    {
        QFETCH(int, art);
        TestUmgebung env;
        QCOMPARE(StatText(art), QStringLiteral("Sorry, aber keine Datengrundlage vorhanden."));
    }

    void zuruecksetzen_data()
    {
        QTest::addColumn<bool>("ende"); // ProgramEnd ran; else the end was only announced
        QTest::newRow("Programmende") << true;
        QTest::newRow("angekündigt") << false;
    }
    // The tests' reset leaves no end behind: a test after one that ended
    // the program (its end seam kept the process) runs as in a fresh start,
    // its boxes shown, its lock waits as long as ever.
    void zuruecksetzen()
    {
        QFETCH(bool, ende);
        TestUmgebung env;
        int status = -1;
        Statistik::setProzessEnde([&](int code) { status = code; });
        if (ende)
            ProgramEnd();
        else
            ProgrammEndeAnkuendigen();
        QCOMPARE(status, ende ? 0 : -1);
        QCOMPARE(ProgrammEndeLaeuft(), ende);
        QVERIFY(ProgrammEndeAngekuendigt());
        Statistik::zuruecksetzen();
        QVERIFY(!ProgrammEndeLaeuft());
        QVERIFY(!ProgrammEndeAngekuendigt());
    }

    void angekuendigtesEnde()
    {
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("angekuendigtesEnde"), {}, 10000);
        QCOMPARE(antwort.value_or("hängt"), QByteArray("beendet"));
    }
};

DELVOR_TEST_MAIN(TestStatistik)
#include "test_statistik.moc"
