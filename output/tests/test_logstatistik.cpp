// The log book's statistics: every kind on one fixture, bars rounded halves to
// even, the mean, marked mode, the chronology's steps and labels, lists with
// nothing countable, and the text bar.
#include "LogStatistik.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Logbuch;

namespace {

const QStringList kEintraege = {
    QStringLiteral("01.03.2027 10:00:00  a"), // Monday
    QStringLiteral("02.03.2027 11:30:00  b"), // Tuesday
    QStringLiteral("05.03.2027 10:15:00  c"), // Friday
    QStringLiteral("keine Zeit"),
    QStringLiteral("15.03.2027 08:00:00  d"), // Monday
    QStringLiteral("20.06.2020 23:59:00  e"), // Saturday
    QStringLiteral("01.01.2016 00:00:00  f"), // Friday, eleven years back
};

QString zeile(const QString &label, const QString &anteil, int rauten, const QString &anzahl)
{
    return label + u' ' + anteil + QStringLiteral(" %  |") + QString(rauten, u'#') + u' ' + anzahl
           + QStringLiteral(" x\r\n");
}

} // namespace

class TestLogStatistik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arten_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<QString>("mittel");
        QTest::newRow("Tageszeit") << 0 << QStringLiteral("Tageszeit") << 24
                                   << QStringList{zeile(QStringLiteral("10:00-10:59"), QStringLiteral(" 33,3"), 42,
                                                        QStringLiteral("    2")),
                                                  zeile(QStringLiteral("00:00-00:59"), QStringLiteral(" 16,7"), 21,
                                                        QStringLiteral("    1")),
                                                  zeile(QStringLiteral("01:00-01:59"), QStringLiteral("   ,0"), 0,
                                                        QStringLiteral("    0"))}
                                   << QStringLiteral("Mittelwert: 0,3 x");
        QTest::newRow("Wochentag") << 1 << QStringLiteral("Wochentag") << 7
                                   << QStringList{zeile(QStringLiteral("Mo"), QStringLiteral(" 33,3"), 42,
                                                        QStringLiteral("    2")),
                                                  zeile(QStringLiteral("Sa"), QStringLiteral(" 16,7"), 21,
                                                        QStringLiteral("    1"))}
                                   << QStringLiteral("Mittelwert: 0,9 x");
        QTest::newRow("Tage") << 2 << QStringLiteral("Tage") << 31
                              << QStringList{zeile(QStringLiteral("01."), QStringLiteral(" 33,3"), 42,
                                                   QStringLiteral("    2")),
                                             zeile(QStringLiteral("31."), QStringLiteral("   ,0"), 0,
                                                   QStringLiteral("    0"))}
                              << QStringLiteral("Mittelwert: 0,2 x");
        // 1 of a largest 4 draws 10.5 characters: rounded to the even 10.
        QTest::newRow("Monate") << 3 << QStringLiteral("Monate") << 12
                                << QStringList{zeile(QStringLiteral("03."), QStringLiteral(" 66,7"), 42,
                                                     QStringLiteral("    4")),
                                               zeile(QStringLiteral("06."), QStringLiteral(" 16,7"), 10,
                                                     QStringLiteral("    1"))}
                                << QStringLiteral("Mittelwert: 0,5 x");
        QTest::newRow("Jahre") << 4 << QStringLiteral("Jahre") << 11
                               << QStringList{zeile(QStringLiteral("2027"), QStringLiteral(" 80,0"), 42,
                                                    QStringLiteral("    4")),
                                              zeile(QStringLiteral("2020"), QStringLiteral(" 20,0"), 10,
                                                    QStringLiteral("    1")),
                                              zeile(QStringLiteral("2017"), QStringLiteral("   ,0"), 0,
                                                    QStringLiteral("    0"))}
                               << QStringLiteral("Mittelwert: 0,5 x");
    }
    void arten()
    {
        QFETCH(int, art);
        QFETCH(QString, kopf);
        QFETCH(int, zeilen);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, mittel);
        QList<int> fortschritt;
        const Statistik st = statistik(kEintraege, QList<bool>(kEintraege.size(), false), StatistikArt(art),
                                       QDate(2027, 3, 15), [&](int i, int n) { fortschritt << i << n; });
        QVERIFY(!st.leer);
        QVERIFY2(st.text.startsWith(QStringLiteral("Statistik, ") + kopf + QStringLiteral("\r\n\r\n")),
                 qPrintable(st.text));
        QCOMPARE(st.text.count(QStringLiteral("\r\n")), zeilen + 2);
        for (const QString &z : erwartet)
            QVERIFY2(st.text.contains(QStringLiteral("\r\n") + z), qPrintable(z + QStringLiteral("\n") + st.text));
        QCOMPARE(st.mittelwert, mittel);
        QCOMPARE(fortschritt, QList<int>({0, 7}));
        QCOMPARE(st.intervallTipp, QString());
    }

    void markierteZaehlen()
    {
        // Three marked of which one has no time: 3 named, 2 counted.
        QList<bool> m(kEintraege.size(), false);
        m[0] = m[3] = m[5] = true;
        Statistik st = statistik(kEintraege, m, StatistikArt::Monate, QDate(2027, 3, 15));
        QVERIFY(st.text.startsWith(QStringLiteral("Statistik, Monate über 3 selektierte Einträge\r\n\r\n")));
        QVERIFY(st.text.contains(zeile(QStringLiteral("03."), QStringLiteral(" 50,0"), 42, QStringLiteral("    1"))));
        QCOMPARE(st.mittelwert, QStringLiteral("Mittelwert: 0,2 x"));
        // Two marked count as none.
        m[3] = false;
        st = statistik(kEintraege, m, StatistikArt::Monate, QDate(2027, 3, 15));
        QVERIFY(st.text.startsWith(QStringLiteral("Statistik, Monate\r\n")));
    }

    void nichtsZuZaehlen_data()
    {
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<int>("art");
        QTest::newRow("leer") << QStringList{} << 0;
        QTest::newRow("leer Chronologie") << QStringList{} << 5;
        QTest::newRow("ohne Zeit") << QStringList{QStringLiteral("..."), QStringLiteral("abc")} << 3;
        QTest::newRow("Chronologie ohne Zeit") << QStringList{QStringLiteral("keine Logzeile")} << 5;
        QTest::newRow("Chronologie ohne Anfang") << QStringList{QStringLiteral("x"), kEintraege[0]} << 5;
        QTest::newRow("Chronologie ohne Ende") << QStringList{kEintraege[0], QStringLiteral("x"), QStringLiteral("y")}
                                               << 5;
        QTest::newRow("nur alte Jahre") << QStringList{kEintraege[6]} << 4;
    }
    void nichtsZuZaehlen()
    {
        QFETCH(QStringList, eintraege);
        QFETCH(int, art);
        const Statistik st = statistik(eintraege, QList<bool>(eintraege.size(), false), StatistikArt(art),
                                       QDate(2027, 3, 15));
        QVERIFY(st.leer);
        QCOMPARE(st.text, QString());
    }

    void chronologie()
    {
        QStringList l = {QStringLiteral("01.03.2027 10:00:59  erster"), QStringLiteral("01.03.2027 10:09:00  b1"),
                         QStringLiteral("01.03.2027 10:10:00  b2"), QStringLiteral("ohne Zeit"),
                         QStringLiteral("01.03.2027 16:40:00  letzter")};
        const Statistik st = statistik(l, QList<bool>(l.size(), false), StatistikArt::Chronologie, QDate(2027, 3, 15));
        QCOMPARE(st.intervallTipp, QStringLiteral("Haufigkeits-Intervall: 10,0 Minuten"));
        QVERIFY(st.text.startsWith(QStringLiteral("Statistik, Chronologie\r\n\r\n")));
        QVERIFY2(st.text.contains(zeile(QStringLiteral("01.03.2027 10:00 - 01.03.2027 10:09"), QStringLiteral(" 50,0"),
                                        42, QStringLiteral("    2"))),
                 qPrintable(st.text));
        QVERIFY(st.text.contains(zeile(QStringLiteral("01.03.2027 10:10 - 01.03.2027 10:19"), QStringLiteral(" 25,0"),
                                       21, QStringLiteral("    1"))));
        // The last entry lies past bucket 40 and counts there.
        QVERIFY(st.text.endsWith(zeile(QStringLiteral("01.03.2027 16:30 - 01.03.2027 16:39"), QStringLiteral(" 25,0"),
                                       21, QStringLiteral("    1"))));
        QCOMPARE(st.mittelwert, QStringLiteral("Mittelwert: 0,1 x"));
    }

    void chronologieBeschriftung_data()
    {
        QTest::addColumn<QString>("letzter");
        QTest::addColumn<QString>("erstesFach");
        QTest::newRow("300 s") << QStringLiteral("01.03.2027 13:20")
                               << QStringLiteral("01.03.2027 10:00:00 - 01.03.2027 10:04:59");
        QTest::newRow("302 s") << QStringLiteral("01.03.2027 13:21")
                               << QStringLiteral("01.03.2027 10:00 - 01.03.2027 10:05");
        QTest::newRow("Stunden") << QStringLiteral("11.03.2027 10:00")
                                 << QStringLiteral("01.03.2027 10 - 01.03.2027 15");
        QTest::newRow("Tage") << QStringLiteral("11.07.2027 10:00") << QStringLiteral("01.03.2027 - 04.03.2027");
    }
    void chronologieBeschriftung()
    {
        QFETCH(QString, letzter);
        QFETCH(QString, erstesFach);
        const QStringList l = {QStringLiteral("01.03.2027 10:00:00  a"), letzter + QStringLiteral(":00  z")};
        const Statistik st = statistik(l, {false, false}, StatistikArt::Chronologie, QDate(2027, 3, 15));
        QVERIFY2(st.text.contains(QStringLiteral("\r\n\r\n") + erstesFach + u' '), qPrintable(st.text));
    }

    void chronologieEineMinute()
    {
        const QStringList l = {QStringLiteral("01.03.2027 10:00:05  a"), QStringLiteral("01.03.2027 10:00:50  b")};
        const Statistik st = statistik(l, {false, false}, StatistikArt::Chronologie, QDate(2027, 3, 15));
        QCOMPARE(st.intervallTipp, QStringLiteral("Haufigkeits-Intervall: 0 Sekunden"));
        QVERIFY2(st.text.endsWith(zeile(QStringLiteral("01.03.2027 10:00:00 - 01.03.2027 09:59:59"),
                                        QStringLiteral("100,0"), 42, QStringLiteral("    2"))),
                 qPrintable(st.text));
    }

    void textBalken_data()
    {
        QTest::addColumn<float>("wert");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("balken");
        QTest::newRow("0 von 200") << 0.f << 200.f << 0 << QString() << QString(30, u':');
        QTest::newRow("50 von 200") << 50.f << 200.f << 0 << QString() << QString(8, u'.') + QString(22, u':');
        QTest::newRow("200 von 200") << 200.f << 200.f << 0 << QString() << QString(30, u'.');
        QTest::newRow("Breite 1") << 1.f << 2.f << 1 << QString() << QStringLiteral(".:");
        QTest::newRow("eigene Zeichen") << 1.f << 4.f << 4 << QStringLiteral("-#") << QStringLiteral("#---");
        QTest::newRow("ein Zeichen") << 2.f << 4.f << 4 << QStringLiteral("o") << QStringLiteral("::oo");
        QTest::newRow("Maximum unter 1") << 0.5f << 0.f << 10 << QString() << QString(5, u'.') + QString(5, u':');
        QTest::newRow("über dem Maximum") << 300.f << 200.f << 0 << QString() << QString(30, u'.');
    }
    void textBalken()
    {
        QFETCH(float, wert);
        QFETCH(float, maximum);
        QFETCH(int, breite);
        QFETCH(QString, zeichen);
        QFETCH(QString, balken);
        QCOMPARE(TextBalken(wert, maximum, qint16(breite), zeichen), balken);
    }
};

DELVOR_TEST_MAIN(TestLogStatistik)
#include "test_logstatistik.moc"
