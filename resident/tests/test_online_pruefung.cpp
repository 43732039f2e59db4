// test_online_pruefung – the online program's lists, due check, tip and
// settings, without a window.
#include "OnlinePruefung.h"

#include "Fehler.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Schritt.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QTest>

using namespace Online;

namespace {

// A record line: date key, report-from, report-until, cycle, message.
QString record(const QString &schluessel, const QString &ab, const QString &bis, const QString &zyklus,
               const QString &meldung)
{
    return schluessel + ab.leftJustified(4) + bis.leftJustified(4) + QStringLiteral("-").leftJustified(10)
           + zyklus.leftJustified(4) + QStringLiteral("Alle   ") + meldung;
}

} // namespace

class TestOnlinePruefung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void meldungsUhrzeit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("uhrzeit");
        QTest::addColumn<QString>("lesung");
        QTest::newRow("hh:mm") << "14:30 Zahnarzt" << "1430" << "14:30";
        QTest::newRow("four digits") << "0815 Bus" << "0815" << "08:15";
        QTest::newRow("hours only") << "14 Uhr Friseur" << "1400" << "14:00";
        QTest::newRow("three digits") << "123 Text" << "1230" << "12:30";
        QTest::newRow("five digits") << "12345 Text" << "1234" << "12:34";
        QTest::newRow("point") << "8.15 Uhr" << "----" << "";
        QTest::newRow("no digits") << "Zahnarzt" << "----" << "";
        QTest::newRow("minutes 75") << "12:75 Text" << "1275" << "";
        QTest::newRow("24:00") << "24:00 Text" << "----" << "";
        QTest::newRow("23:59") << "23:59 Text" << "2359" << "23:59";
        QTest::newRow("00:00") << "00:00 Text" << "0000" << "00:00";
    }
    void meldungsUhrzeit()
    {
        QFETCH(QString, text);
        QFETCH(QString, uhrzeit);
        QFETCH(QString, lesung);
        QCOMPARE(MeldungsUhrzeit(text), uhrzeit);
        // One reading for the list and the check.
        const QTime t = TerminUhrzeit(text);
        QCOMPARE(t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString(), lesung);
    }

    void ausstand()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        OrdnerSicherstellen();
        const QDate tag(2027, 3, 15);
        const QStringList liste{
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("16:00 Sitzung")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("14 Uhr Friseur")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("12:75 Ungültig")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("09:00 Vorbei")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("@15:00 Befehl")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("15:00 -------")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("Ohne Zeit")),
            record(QStringLiteral("20270316"), QStringLiteral("1T"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("09:30 Morgen")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("  10:00 Jetzt  ")),
        };
        QStringList ausstand;
        AusstandErmitteln(liste, tag, QTime(10, 0, 30), false, &ausstand);
        QCOMPARE(ausstand, (QStringList{QStringLiteral("10:00\t10:00 Jetzt"), QStringLiteral("14:00\t14 Uhr Friseur"),
                                        QStringLiteral("16:00\t16:00 Sitzung")}));
        // Tomorrow's appointment with report-from 1T is listed while its time lies ahead.
        AusstandErmitteln(liste, tag, QTime(9, 0), false, &ausstand);
        QVERIFY(ausstand.contains(QStringLiteral("09:30\t09:30 Morgen")));
        AusstandErmitteln(liste, tag, QTime(9, 0), true, &ausstand);
        QVERIFY(!ausstand.contains(QStringLiteral("09:30\t09:30 Morgen")));

        // The outstanding tab: each entry with its extra text, "~" a line break.
        AusstandErmitteln(liste, tag, QTime(15, 0), false, &ausstand);
        QCOMPARE(AusstandText(ausstand, QStringLiteral("~"), tag), QStringLiteral("16:00 Sitzung\r\n\r\n"));
    }

    // An entry popped on the day stays out of every rebuild of that day; an
    // entry the user changed, and the next day, list it again.
    void ausstandOhneGezeigte()
    {
        auto zeile = [](const QString &schluessel, const QString &meldung) {
            return record(schluessel, QStringLiteral("-"), QStringLiteral("1T"), QStringLiteral("-"), meldung);
        };
        const QString tee = QStringLiteral("09:25\t09:25 Tee kochen");
        Gezeigt gezeigt;
        gezeigt.merken(QDate(2027, 3, 15), tee);
        QStringList ausstand;
        AusstandErmitteln({zeile(QStringLiteral("20270315"), QStringLiteral("09:25 Tee kochen")),
                           zeile(QStringLiteral("20270315"), QStringLiteral("10:00 Sitzung"))},
                          QDate(2027, 3, 15), QTime(9, 25, 42), false, &ausstand, gezeigt);
        QCOMPARE(ausstand, QStringList{QStringLiteral("10:00\t10:00 Sitzung")});
        AusstandErmitteln({zeile(QStringLiteral("20270315"), QStringLiteral("09:25 Tee kochen!"))}, QDate(2027, 3, 15),
                          QTime(9, 25, 42), false, &ausstand, gezeigt);
        QCOMPARE(ausstand, QStringList{QStringLiteral("09:25\t09:25 Tee kochen!")});
        AusstandErmitteln({zeile(QStringLiteral("20270315"), QStringLiteral("09:25 Tee kochen"))}, QDate(2027, 3, 16),
                          QTime(9, 0), false, &ausstand, gezeigt);
        QCOMPARE(ausstand, QStringList{tee});

        // Kept for one day: a later day starts empty, an earlier one is not kept.
        gezeigt.merken(QDate(2027, 3, 16), QStringLiteral("10:00\t10:00 Sitzung"));
        QVERIFY(!gezeigt.enthaelt(QDate(2027, 3, 15), tee));
        gezeigt.merken(QDate(2027, 3, 15), tee);
        QVERIFY(!gezeigt.enthaelt(QDate(2027, 3, 15), tee));
        QVERIFY(gezeigt.enthaelt(QDate(2027, 3, 16), QStringLiteral("10:00\t10:00 Sitzung")));
    }

    void befehlsAnfang_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anfang");
        QTest::newRow("after the time") << "15:00 @Liste.txt" << 6;
        QTest::newRow("auction template") << "18:25 @ https://www.ebay.de/x\r\n Uhr (eBay Auktion)" << 6;
        QTest::newRow("at the start") << "@Liste.txt" << 0;
        QTest::newRow("after a line break") << "15:00 Treffen\r\n@Liste.txt" << 15;
        QTest::newRow("mail address") << "14:00 Anruf max@example.com" << -1;
        QTest::newRow("web page text") << "20:15 Tatort – Kontakt: redaktion@ xmessage gotcha" << -1;
        QTest::newRow("neutralised") << "20:15 TV:Krimi ???@ xmessage" << -1;
        QTest::newRow("address, then a command") << "09:00 a@b.de @Liste.txt" << 13;
        QTest::newRow("none") << "09:00 Zahnarzt" << -1;
    }
    void befehlsAnfang()
    {
        QFETCH(QString, text);
        QFETCH(int, anfang);
        QCOMPARE(BefehlsAnfang(text), qsizetype(anfang));
    }

    void ausstandEndetBeiUngueltigemSchluessel()
    {
        const QStringList liste{
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("16:00 Sitzung")),
            record(QStringLiteral("2027xx15"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("17:00 Kaputt")),
            record(QStringLiteral("20270315"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("18:00 Danach")),
        };
        QStringList ausstand;
        QVERIFY_THROWS_EXCEPTION(Fehler, AusstandErmitteln(liste, QDate(2027, 3, 15), QTime(8, 0), false, &ausstand));
        QCOMPARE(ausstand, QStringList{QStringLiteral("16:00\t16:00 Sitzung")});
    }

    void faellig_data()
    {
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<int>("vor");
        QTest::addColumn<int>("nach");
        QTest::addColumn<QTime>("jetzt");
        QTest::addColumn<int>("erwartet");
        const int nein = int(Faellig::Nein), jetzt = int(Faellig::Jetzt), verpasst = int(Faellig::Verpasst);
        QTest::newRow("14:24 early") << QTime(14, 30) << 5 << 2 << QTime(14, 24, 59) << nein;
        QTest::newRow("14:25 start") << QTime(14, 30) << 5 << 2 << QTime(14, 25) << jetzt;
        QTest::newRow("14:32 end") << QTime(14, 30) << 5 << 2 << QTime(14, 32, 59) << jetzt;
        QTest::newRow("14:33 missed") << QTime(14, 30) << 5 << 2 << QTime(14, 33) << verpasst;
        QTest::newRow("slept past") << QTime(14, 30) << 5 << 2 << QTime(18, 0) << verpasst;
        QTest::newRow("after 0") << QTime(14, 30) << 1 << 0 << QTime(14, 30, 50) << jetzt;
        // Windows that reach over midnight are clamped to the day.
        QTest::newRow("00:02 at 00:00") << QTime(0, 2) << 5 << 2 << QTime(0, 0) << jetzt;
        QTest::newRow("00:02 at 00:04") << QTime(0, 2) << 5 << 2 << QTime(0, 4) << jetzt;
        QTest::newRow("00:02 at 00:05") << QTime(0, 2) << 5 << 2 << QTime(0, 5) << verpasst;
        QTest::newRow("23:59 at 23:59") << QTime(23, 59) << 5 << 2 << QTime(23, 59, 30) << jetzt;
        QTest::newRow("23:59 at 23:53") << QTime(23, 59) << 5 << 2 << QTime(23, 53) << nein;
        QTest::newRow("00:10 300 before") << QTime(0, 10) << 300 << 0 << QTime(0, 0) << jetzt;
    }
    void faellig()
    {
        QFETCH(QTime, zeit);
        QFETCH(int, vor);
        QFETCH(int, nach);
        QFETCH(QTime, jetzt);
        QFETCH(int, erwartet);
        QCOMPARE(int(FaelligkeitVon(zeit, jetzt, vor, nach)), erwartet);
    }

    void tipp_data()
    {
        QTest::addColumn<QStringList>("ausstand");
        QTest::addColumn<QTime>("jetzt");
        QTest::addColumn<bool>("prgExec");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tipp");
        QTest::newRow("none") << QStringList{} << QTime(13, 30) << true << "Heute keine Termine mehr"
                              << "Heute keine Termine mehr";
        QTest::newRow("2,5 Std") << QStringList{QStringLiteral("16:00\t16:00 Sitzung")} << QTime(13, 30) << true
                                 << "In 2,5 Std nächster Termin" << "In 2,5 Std: 16:00 Sitzung";
        QTest::newRow("1,0 Std") << QStringList{QStringLiteral("14:30\t14:30 Zahnarzt")} << QTime(13, 30) << true
                                 << "In 1,0 Std nächster Termin" << "In 1,0 Std: 14:30 Zahnarzt";
        QTest::newRow("seconds") << QStringList{QStringLiteral("14:30\t14:30 Zahnarzt")} << QTime(14, 29, 15) << true
                                 << "In 45 Sek nächster Termin" << "In 45 Sek: 14:30 Zahnarzt";
        QTest::newRow("@ with exec")
            << QStringList{QStringLiteral("15:00\t15:00 @Liste.txt°°Liste lesen")} << QTime(14, 0) << true
            << "In 1,0 Std nächster Termin" << "In 1,0 Std: Liste lesen";
        QTest::newRow("@ without exec")
            << QStringList{QStringLiteral("15:00\t15:00 @Liste.txt°°Liste lesen")} << QTime(14, 0) << false
            << "In 1,0 Std nächster Termin" << "In 1,0 Std: 15:00 @Liste.txt\r\nListe lesen";
        QTest::newRow("mail address with exec")
            << QStringList{QStringLiteral("15:00\t15:00 Anruf max@example.com°°Nummer notieren")} << QTime(14, 0)
            << true << "In 1,0 Std nächster Termin" << "In 1,0 Std: 15:00 Anruf max@example.com\r\nNummer notieren";
    }
    void tipp()
    {
        QFETCH(QStringList, ausstand);
        QFETCH(QTime, jetzt);
        QFETCH(bool, prgExec);
        QFETCH(QString, status);
        QFETCH(QString, tipp);
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        OrdnerSicherstellen();
        const Tipp t = TippVon(ausstand, jetzt, QDate(2027, 3, 15), prgExec);
        QCOMPARE(t.status, status);
        QCOMPARE(t.tipp, tipp);
    }

    void zyklen()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        OrdnerSicherstellen();
        DateiPfadeSetzen();
        const QDate heute(2024, 1, 10);
        QStringList liste{
            record(QStringLiteral("20240101"), QStringLiteral("-"), QStringLiteral("0t"), QStringLiteral("1w"),
                   QStringLiteral("Wöchentlich {ZyklusZähler:5}")),
            record(QStringLiteral("20240105"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("Einmal abgelaufen")),
            // Steps that never move the date: the advance of that record ends.
            record(QStringLiteral("20240102"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("0w"),
                   QStringLiteral("Null Wochen")),
            record(QStringLiteral("20240103"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("1x"),
                   QStringLiteral("Unbekannte Einheit")),
            record(QStringLiteral("20240110"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("Heute")),
        };
        const QStringList vorher = liste;
        ZyklenFortschreiben(liste, heute);
        QCOMPARE(liste.size(), 4);
        QCOMPARE(liste.at(0), record(QStringLiteral("20240115"), QStringLiteral("-"), QStringLiteral("0t"),
                                     QStringLiteral("1w"), QStringLiteral("Wöchentlich {ZyklusZähler:6}")));
        QCOMPARE(liste.at(1), vorher.at(2));
        QCOMPARE(liste.at(2), vorher.at(3));
        QCOMPARE(liste.at(3), vorher.at(4));

        // The archive holds the expired one-time appointment once, however often it is read.
        QStringList nochmal = vorher;
        ZyklenFortschreiben(nochmal, heute);
        QCOMPARE(TextDatei::readLines(DateiAlteTermine), QStringList{QStringLiteral("05.01.2024 Einmal abgelaufen")});
        QCOMPARE(Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("05.01.2024"), QString()),
                 QStringLiteral("Einmal abgelaufen"));
    }

    // Records started long ago reach today in one jump, at the date single
    // steps reach, with the counter raised once.
    void zyklenWeitZurueck_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("zyklus");
        QTest::newRow("daily from the year 100") << "01000101" << "-" << "1t";
        QTest::newRow("every 3 days, window 2 days") << "01000101" << "2t" << "3t";
        QTest::newRow("weekly") << "01000104" << "-" << "1w";
        QTest::newRow("monthly on the 31st") << "01000131" << "-" << "1m";
        QTest::newRow("quarterly") << "01000430" << "1w" << "1q";
        QTest::newRow("yearly on 29 February") << "01040229" << "-" << "1j";
    }
    void zyklenWeitZurueck()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, bis);
        QFETCH(QString, zyklus);
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        OrdnerSicherstellen();
        DateiPfadeSetzen();
        const QDate heute(2027, 3, 15);
        QStringList liste{record(schluessel, QStringLiteral("-"), bis, zyklus, QStringLiteral("Z {ZyklusZähler:1}"))};
        ZyklenFortschreiben(liste, heute);

        // The reference: one step at a time.
        QDate d = QDate::fromString(SchluesselZuDatum(schluessel), QStringLiteral("dd.MM.yyyy"));
        while (DatumPlusSchritt(bis, d) < heute)
            d = DatumPlusSchritt(zyklus, d);
        QCOMPARE(liste, QStringList{record(d.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("-"), bis, zyklus,
                                           QStringLiteral("Z {ZyklusZähler:2}"))});
    }

    // Empty, text-only and badly dated lines are no records; the file keeps them.
    void lesenOhneDatumsZeilen()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        const QStringList zeilen{QStringLiteral("..Delvorin 4.01.0012"),
                                 QStringLiteral("20270315-   -   -         -   Alle   A"),
                                 QString(),
                                 QStringLiteral("Nur ein Text"),
                                 QStringLiteral("20271332-   -   -         -   Alle   Kein Datum"),
                                 QStringLiteral("20270316-   -   -         -   Alle   B")};
        const QString datei = TestUmgebung::writeFile(umgebung.root() + QStringLiteral("/Delvor.vrd"), zeilen);
        QStringList liste;
        QCOMPARE(int(TermineLesen(datei, &liste)), int(Lesen::Gelesen));
        QCOMPARE(liste, (QStringList{zeilen.at(1), zeilen.at(5)}));
        QCOMPARE(TextDatei::readLines(datei), zeilen);
        // What is left runs through the advance and the list without a fault.
        ZyklenFortschreiben(liste, QDate(2027, 3, 15));
        QStringList ausstand;
        AusstandErmitteln(liste, QDate(2027, 3, 15), QTime(8, 0), false, &ausstand);
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("4.01") << "..Delvorin 4.01.0012" << int(Lesen::Gelesen) << 2;
        QTest::newRow("3.61") << "..Delvorin 3.61" << int(Lesen::AlteVersion) << 0;
        QTest::newRow("1.00") << "..Delvorin 1.00" << int(Lesen::AlteVersion) << 0;
        QTest::newRow("3.80") << "..Delvorin 3.80" << int(Lesen::NichtsGelesen) << 0;
        QTest::newRow("record first") << "20270315-   -   -         -   Alle   Erste Zeile" << int(Lesen::Gelesen) << 2;
    }
    void lesen()
    {
        QFETCH(QString, kopf);
        QFETCH(int, ergebnis);
        QFETCH(int, anzahl);
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        const QString datei = TestUmgebung::writeFile(
            umgebung.root() + QStringLiteral("/Delvor.vrd"),
            {kopf, QStringLiteral("20270315-   -   -         -   Alle   A"),
             QStringLiteral("20270316-   -   -         -   Alle   B")});
        QStringList liste;
        QCOMPARE(int(TermineLesen(datei, &liste)), ergebnis);
        QCOMPARE(liste.size(), anzahl);
    }

    void lesenOhneDatei()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        QStringList liste{QStringLiteral("alt")};
        QVERIFY_THROWS_EXCEPTION(Fehler, TermineLesen(umgebung.root() + QStringLiteral("/fehlt.vrd"), &liste));
        QVERIFY(liste.isEmpty());
    }

    void lesenKeineDatei_data() { KeineDatei::zeilen(); }
    // What stands in the data file's place and is no file is never waited
    // on; the failure says what stands there.
    void lesenKeineDatei()
    {
        QFETCH(int, art);
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        const QString datei = umgebung.root() + QStringLiteral("/Delvor.vrd");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, datei, art);
        const QByteArray antwort = binnen(5000, "Das Lesen wartet, statt abzulehnen.", [&] {
            QStringList liste;
            try {
                TermineLesen(datei, &liste);
            } catch (const Fehler &f) {
                return f.beschreibung.toUtf8();
            }
            return QByteArray("gelesen");
        });
        QCOMPARE(QString::fromUtf8(antwort), QStringLiteral("Die Datei '") + datei
                                                  + QStringLiteral("' konnte nicht gelesen werden: ") + anderes.grund()
                                                  + u'.');
        QVERIFY(anderes.unveraendert());
    }

    void einstellungen_data()
    {
        QTest::addColumn<QString>("ol0");
        QTest::addColumn<QString>("ol1");
        QTest::addColumn<int>("vor");
        QTest::addColumn<int>("nach");
        QTest::newRow("in range") << "5" << "2" << 5 << 2;
        QTest::newRow("OL0 400") << "400" << "7" << 300 << 7;
        QTest::newRow("OL0 0") << "0" << "7" << 1 << 7;
        QTest::newRow("OL0 no number") << "abc" << "7" << 1 << 7;
        QTest::newRow("OL1 -5") << "10" << "-5" << 10 << 0;
        QTest::newRow("OL1 999") << "10" << "999" << 10 << 300;
        QTest::newRow("decimals") << "12.7" << "3.2" << 13 << 3;
    }
    void einstellungen()
    {
        QFETCH(QString, ol0);
        QFETCH(QString, ol1);
        QFETCH(int, vor);
        QFETCH(int, nach);
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        IniWrite(QString(), QString(), QStringLiteral("OL0"), ol0);
        IniWrite(QString(), QString(), QStringLiteral("OL1"), ol1);
        IniWrite(QString(), QString(), QStringLiteral("OLnoBereich"), QStringLiteral("0"));
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("2"));
        IniWrite(QString(), QString(), QStringLiteral("Icon2Tray"), QStringLiteral("1"));
        IniWrite(QString(), QString(), QStringLiteral("AndererSchluessel"), QStringLiteral("bleibt"));
        Einstellungen e = EinstellungenLesen();
        QCOMPARE(e.vor, vor);
        QCOMPARE(e.nach, nach);
        // The keys after a clamped one are read all the same.
        QCOMPARE(e.noBereich, false);
        QCOMPARE(e.prgExec, false); // only exactly 1 ticks it
        QCOMPARE(e.icon2Tray, true);

        EinstellungenSchreiben(e);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OL0"), QString()), QString::number(vor));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OL1"), QString()), QString::number(nach));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Icon2Tray"), QString()), QStringLiteral("1"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AndererSchluessel"), QString()), QStringLiteral("bleibt"));
    }
};

DELVOR_TEST_MAIN(TestOnlinePruefung)
#include "test_online_pruefung.moc"
