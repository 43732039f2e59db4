// Date keys, step codes, the reporting window, the data paths and the date
// reading they share.
#include "Fehler.h"
#include "Zahlformat.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QFile>
#include <QTest>

class TestSchritt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schluessel()
    {
        QCOMPARE(DatumZuSchluessel(QStringLiteral("24.12.2007")), QStringLiteral("20071224"));
        QString mitZeit = QStringLiteral("24.12.2007 10:30");
        QCOMPARE(DatumZuSchluessel(&mitZeit), QStringLiteral("20071224"));
        QCOMPARE(mitZeit, QStringLiteral("24.12.2007"));

        QString zeile = QStringLiteral("200712243T  -   Mo        1J  Anna   x");
        QCOMPARE(SchluesselZuDatum(QStringLiteral("200712243T  -")), QStringLiteral("24.12.2007"));
        QCOMPARE(SchluesselZuDatum(&zeile), QStringLiteral("24.12.2007"));
        QCOMPARE(zeile, QStringLiteral("20071224"));
        // No check: another form gives a wrong key in the same places.
        QCOMPARE(DatumZuSchluessel(QStringLiteral("1.2.2007")), QStringLiteral("07.21."));
    }

    void datumPlusSchritt_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("einheit"); // the code argument afterwards
        QTest::newRow("3t") << "3t" << "30.01.2007" << "02.02.2007" << "t";
        QTest::newRow("3T") << "3T" << "30.01.2007" << "02.02.2007" << "t";
        QTest::newRow("1M at month end") << "1M" << "31.01.2007" << "28.02.2007" << "m";
        QTest::newRow("1Q clamps") << "1Q" << "30.11.2006" << "28.02.2007" << "q";
        QTest::newRow("-1J from 29.02.") << "-1J" << "29.02.2008" << "28.02.2007" << "j";
        QTest::newRow("1y leap to common") << "1y" << "29.02.2008" << "28.02.2009" << "y";
        QTest::newRow("-2W over new year") << "-2W" << "10.01.2007" << "27.12.2006" << "w";
        QTest::newRow("2d") << "2d" << "31.12.2007" << "02.01.2008" << "d";
        QTest::newRow("number alone is days") << "14" << "01.01.2007" << "15.01.2007" << "";
        QTest::newRow("none") << "-" << "24.12.2007" << "24.12.2007" << "-";
        QTest::newRow("stored none behind minus") << "--" << "24.12.2007" << "24.12.2007" << "-";
        QTest::newRow("unknown unit") << "5h" << "24.12.2007" << "24.12.2007" << "h";
        QTest::newRow("empty code, short date") << "" << "1.1.2007" << "01.01.2007" << "";
        QTest::newRow("trailing blanks") << "3T  " << "30.01.2007" << "02.02.2007" << "t";
        QTest::newRow("blanks inside the number") << " 1 0T" << "01.01.2007" << "11.01.2007" << "t";
        QTest::newRow("plus sign") << "+2T" << "01.01.2007" << "03.01.2007" << "t";
        QTest::newRow("unit alone counts 0") << "T" << "01.01.2007" << "01.01.2007" << "t";
        QTest::newRow("two signs count 0") << "--3T" << "10.01.2007" << "10.01.2007" << "t";
        QTest::newRow("comma ends the number") << "1,5M" << "01.01.2007" << "01.02.2007" << "m";
        QTest::newRow("1.5M as 46 days") << "1.5M" << "01.01.2007" << "16.02.2007" << "m";
        QTest::newRow("0.5M as 15 days, not 0") << "0.5M" << "01.01.2007" << "16.01.2007" << "m";
        QTest::newRow("1.5W 10.5 days to even") << "1.5W" << "01.01.2007" << "11.01.2007" << "w";
        QTest::newRow("2.5T to even") << "2.5T" << "01.01.2007" << "03.01.2007" << "t";
    }
    void datumPlusSchritt()
    {
        QFETCH(QString, code);
        QFETCH(QString, datum);
        QFETCH(QString, ergebnis);
        QFETCH(QString, einheit);
        TestUmgebung env;
        QCOMPARE(DatumPlusSchritt(code, datum), ergebnis);
        QString c = code;
        QString d = datum;
        QCOMPARE(DatumPlusSchritt(&c, &d), ergebnis);
        QCOMPARE(c, einheit);
        QCOMPARE(d, QDate::fromString(datum, QStringLiteral("d.M.yyyy")).toString(QStringLiteral("dd.MM.yyyy")));
    }

    void datumPlusSchrittFehler()
    {
        TestUmgebung env;
        try {
            DatumPlusSchritt(QStringLiteral("1T"), QStringLiteral("kein Datum"));
            QFAIL("no failure");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, FehlerNr::TypenUnvertraeglich);
        }
        try {
            DatumPlusSchritt(QStringLiteral("9000J"), QStringLiteral("01.01.2007"));
            QFAIL("no failure");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, FehlerNr::Ueberlauf);
        }
    }

    void meldebereich_data()
    {
        QTest::addColumn<QString>("ab");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bisDatum");
        const QDate d(2007, 1, 10);
        QTest::newRow("3T and 2T") << "3T  " << "2T  " << QDate(2007, 1, 7) << QDate(2007, 1, 12);
        QTest::newRow("none") << "-   " << "-   " << d << d;
        QTest::newRow("stored minus") << "-3T " << "1W  " << d << QDate(2007, 1, 17);
        QTest::newRow("a month before") << "1M  " << "-" << QDate(2006, 12, 10) << d;
    }
    void meldebereich()
    {
        QFETCH(QString, ab);
        QFETCH(QString, bis);
        QFETCH(QDate, von);
        QFETCH(QDate, bisDatum);
        const Meldebereich m = MeldebereichVon(QDate(2007, 1, 10), ab, bis);
        QCOMPARE(m.ab, von);
        QCOMPARE(m.bis, bisDatum);
        QVERIFY(!WirdGemeldet(m, von.addDays(-1)));
        QVERIFY(WirdGemeldet(m, von));
        QVERIFY(WirdGemeldet(m, bisDatum));
        QVERIFY(!WirdGemeldet(m, bisDatum.addDays(1)));
        QVERIFY(!IstAbgelaufen(m, bisDatum));
        QVERIFY(IstAbgelaufen(m, bisDatum.addDays(1)));
    }

    void dateiPfade()
    {
        TestUmgebung env;
        OrdnerInit();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.dat"), {QStringLiteral("alt")});
        DateiPfadeSetzen();
        QVERIFY(!QFile::exists(ordnerDat + QStringLiteral("/Delvor.dat")));
        QCOMPARE(DateiTermine, ordnerDat + QStringLiteral("/Delvor.vrd"));
        QVERIFY(QFile::exists(DateiTermine));
        QCOMPARE(DateiAlteTermine, ordnerDat + QStringLiteral("/Delvor.old"));
        QCOMPARE(DateiAbgelaufen, ordnerDat + QStringLiteral("/Abgelaufenes.dci"));
        QCOMPARE(DateiTexte, ordnerDat + QStringLiteral("/Delvor.Txt"));

        // With both files present neither is touched.
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.dat"), {QStringLiteral("älter")});
        DateiPfadeSetzen();
        QVERIFY(QFile::exists(ordnerDat + QStringLiteral("/Delvor.dat")));
        QFile vrd(DateiTermine);
        QVERIFY(vrd.open(QIODevice::ReadOnly));
        QCOMPARE(vrd.readAll(), QByteArray("alt\r\n"));
    }

    void dateiPfadeOhneRichtigeSchreibweise()
    {
        TestUmgebung env;
        OrdnerInit();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/delvor.DAT"), {QStringLiteral("alt")});
        DateiPfadeSetzen();
        QCOMPARE(DateiTermine, ordnerDat + QStringLiteral("/Delvor.vrd"));
        QVERIFY(QFile::exists(DateiTermine));
    }

    void zahlAmAnfang_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("zahl");
        QTest::newRow("plain") << "12T" << 12.0;
        QTest::newRow("fraction") << "1.5M" << 1.5;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("two signs") << "--3" << 0.0;
        QTest::newRow("sign and blanks") << " - 3 4x" << -34.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("none") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void zahlAmAnfang()
    {
        QFETCH(QString, text);
        QFETCH(double, zahl);
        QCOMPARE(Val(text), zahl);
    }

    // A typed step code its field takes: read whole by the reader, at most
    // four characters where a record's column holds it, or the code the
    // field holds already. A report-from code has no sign of its own.
    void codeEingabe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("abgezogen");
        QTest::addColumn<QString>("bisher");
        QTest::addColumn<bool>("vierZeichen");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("3t") << "3t" << false << "-" << true << true;
        QTest::newRow("1000W in der Spalte") << "1000W" << false << "-" << true << false;
        QTest::newRow("1000W ohne Spalte") << "1000W" << false << "-" << false << true;
        QTest::newRow("1000T mit Blanks ohne Spalte") << " 1000T " << false << "-" << false << true;
        QTest::newRow("irgendwann ohne Spalte") << "irgendwann" << false << "-" << false << false;
        QTest::newRow("irgendwann wie bisher") << "irgendwann " << false << "IRGENDWANN" << true << true;
        QTest::newRow("+2t bis") << "+2t" << false << "-" << true << true;
        QTest::newRow("+2t ab") << "+2t" << true << "-" << true << false;
        QTest::newRow("-3T bis") << "-3T" << false << "-" << true << true;
        QTest::newRow("-3T ab") << "-3T" << true << "-" << true << false;
        QTest::newRow("1,5M") << "1,5M" << false << "1" << false << false;
    }
    void codeEingabe()
    {
        QFETCH(QString, text);
        QFETCH(bool, abgezogen);
        QFETCH(QString, bisher);
        QFETCH(bool, vierZeichen);
        QFETCH(bool, gueltig);
        QCOMPARE(SchrittCodeEingabeGueltig(text, abgezogen, bisher, vierZeichen), gueltig);
    }

    // The box that refuses a code names it and the field; "in höchstens
    // vier Zeichen" only where a record's column holds the code.
    void codeAbgelehnt()
    {
        const QString beispiele = QStringLiteral(", zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), »1Q« "
                                                 "(Quartale) oder »1J« (Jahre).");
        QCOMPARE(SchrittCodeAbgelehnt(QStringLiteral("Zyklus"), QStringLiteral("5h")),
                 QStringLiteral("»5h« ist keine gültige Angabe für »Zyklus«.\r\n\r\nErlaubt sind »-« (nichts) oder "
                                "eine Anzahl mit Einheit in höchstens vier Zeichen")
                     + beispiele);
        QCOMPARE(SchrittCodeAbgelehnt(QStringLiteral("Drucken bis zum"), QStringLiteral("5h"), false),
                 QStringLiteral("»5h« ist keine gültige Angabe für »Drucken bis zum«.\r\n\r\nErlaubt sind »-« "
                                "(nichts) oder eine Anzahl mit Einheit")
                     + beispiele);
    }

    void rundeGerade()
    {
        QCOMPARE(RundenGerade(2.5), 2.0);
        QCOMPARE(RundenGerade(3.5), 4.0);
        QCOMPARE(RundenGerade(-2.5), -2.0);
        QCOMPARE(RundenGerade(-0.4), 0.0);
        QCOMPARE(RundenGerade(547.86375), 548.0);
    }

    void textAlsDatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("wert"); // invalid: no date
        const auto dt = [](int y, int m, int d, int h = 0, int n = 0) { return QDateTime(QDate(y, m, d), QTime(h, n), Qt::UTC); };
        QTest::newRow("full") << "24.12.2026" << dt(2026, 12, 24);
        QTest::newRow("short") << "1.2.27" << dt(2027, 2, 1);
        QTest::newRow("two-digit 45") << "1.1.45" << dt(1945, 1, 1);
        QTest::newRow("no year") << "1.5" << dt(2030, 5, 1);
        QTest::newRow("no year, point") << "24.12." << dt(2030, 12, 24);
        QTest::newRow("with time") << "24.12.2026 10:05" << dt(2026, 12, 24, 10, 5);
        QTest::newRow("iso") << "2026-12-24" << dt(2026, 12, 24);
        QTest::newRow("dashes") << "24-12-2026" << dt(2026, 12, 24);
        QTest::newRow("no such day") << "31.02.2026" << QDateTime();
        QTest::newRow("number") << "14" << QDateTime();
        QTest::newRow("step") << "1.5j" << QDateTime();
        QTest::newRow("text") << "kein Datum" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("bad time") << "24.12.2026 25:00" << QDateTime();
    }
    void textAlsDatum()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, wert);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2030, 6, 1), QTime(9, 0)));
        QDateTime gelesen;
        QCOMPARE(Schritt::textAlsDatum(text, &gelesen), wert.isValid());
        if (wert.isValid())
            QCOMPARE(gelesen, wert);
    }
};

DELVOR_TEST_MAIN(TestSchritt)
#include "test_schritt.moc"
