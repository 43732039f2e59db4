// The date and time placeholders on a fixed clock: spellings of the date,
// month, year, time, quarter and week, working days ahead, the weekday of a
// date and the age of a date.
#include "Platzhalter.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

Q_DECLARE_METATYPE(QDateTime)

namespace {

QDateTime am(int j, int m, int t, int h = 8, int n = 5, int s = 9) { return QDateTime(QDate(j, m, t), QTime(h, n, s)); }

} // namespace

class TestPlatzhalterDatum : public QObject
{
    Q_OBJECT

    static void addSpalten()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
    }

    static void pruefen()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        Uhr::setFixed(jetzt, 123456789);
        QCOMPARE(VarioErsetzen(text), erwartet);
    }

private Q_SLOTS:
    // Friday, 11 December 2026, 08:05:09.
    void freitag_data()
    {
        addSpalten();
        const QDateTime f = am(2026, 12, 11);
        const struct { const char *text, *erwartet; } faelle[] = {
            {"{datum}|{DATUM}|{datum0}", "11.12.2026|11.12.2026|11.12.2026"},
            {"{tag}{t}|{tag0}{tt}{dd}", "1111|111111"},
            {"{tt-mm-jj} {tt-mm-jjjj} {tt.mm.jj} {tt.mm.jjjj}", "11-12-26 11-12-2026 11.12.26 11.12.2026"},
            {"{jj-mm-tt} {jjjj-mm-tt} {jjmmtt} {jjjjmmtt}", "26-12-11 2026-12-11 261211 20261211"},
            {"{wochentag} {wwww} {wochentag2} {ww}", "Freitag Freitag Fr Fr"},
            {"{jetzt}", "Freitag, 11. Dezember 2026 um 08:05 Uhr"},
            {"{mm} {monat0} {m} {M}", "12 12 12 12"},
            {"{monat} {monatsname} {mmmm} {monatsname3} {mmm}", "Dezember Dezember Dezember Dez Dez"},
            {"{mm-1} {mm-2} {jjjj-mm} {jjjj-mm-1} {jjjj-mm-2}", "11 10 2026-12 2026-11 2026-10"},
            {"{jahr1}{j} {jahr2}{jj}{yy} {jahr4}{jjjj}{yyyy}", "66 262626 202620262026"},
            {"{jahrzent} {jahrzent0} {jahrhundert} {jahrhundert+1} {jahrtausend} {jahrtausend+1}", "2 20 20 21 2 3"},
            {"{jj-1} {jj-2} {jj+1} {jjjj-1} {jjjj-2} {jjjj+1}", "25 24 27 2025 2024 2027"},
            {"{hh} {stunde0} {stunde} {h}", "08 08 8 8"},
            {"{minute} {minute0} {s} {sekunde} {ss} {sekunde0}", "5 05 9 9 09 09"},
            {"{hh-mm} {hh-mm-ss} {hh:mm} {hh:mm:ss}", "08-05 08-05-09 08:05 08:05:09"},
            {"{uhrzeit} {uhrzeit0}", "8:5 08:05"},
            {"{SysTime}", "123456789"},
            {"{kw} {kwj} {kwj2} {kwj3} {kwj4} {kwj5}", "50 50 50 51 52 50"},
            {"{kw2} {kw3} {kw4} {kw5}", "25 17 13 10"},
            {"{K07} {K10}", "49 34"},
            {"{q} {qr} {jjqr} {jjjjqr} {jjjjq-1m}", "4 IV 26-IV 2026-IV 2026-4"},
            {"{versionakt0}", "2026.12"},
            {"Sicherung {jjjj-mm-tt}_{hh-mm}", "Sicherung 2026-12-11_08-05"},
            {"{wt+0} {wt+1}", "11.12.2026 {wt+1}"},
            {"{wt+1}", "12.12.2026"},
            {"{WT+2}", "14.12.2026"},
            {"{wt+x}", "11.12.2026"},
            {"{wt+12}", "12.12.2026}"},
            {"{wochentag24.12.2026}", "Donnerstag"},
            {"{Wochentag1.1.2000}/{wochentag1.1.2000}", "Samstag/Samstag"},
            {"{wochentag24.12.}", "Donnerstag"},
            {"{wochentagkein Datum}", "{wochentagkein Datum}"},
            {"{wochentag01.01.20000}", "{wochentag01.01.20000}"},
            {"{alter:11.12.2026}", "8,1 Std"},
            {"{alter:11.12.2026 }", "8,1 Std"},
            {"{alterd:10.12.2026 20:05:09}", "0,5"},
            {"{alter:11.12.2026 08:04}", "1,2 Min"},
        };
        for (const auto &fall : faelle)
            QTest::newRow(fall.text) << f << QString::fromUtf8(fall.text) << QString::fromUtf8(fall.erwartet);
    }
    void freitag() { pruefen(); }

    void randfaelle_data()
    {
        addSpalten();
        // January: the months before wrap into last year.
        QTest::newRow("Januar Monate davor") << am(2027, 1, 15) << "{mm-1} {mm-2} {jjjj-mm-1} {jjjjq-1m}"
                                             << "12 11 2026-12 2026-4";
        QTest::newRow("Januar Datum") << am(2027, 1, 15) << "{datum} {datum0} {m} {K07} {kw}" << "15.1.2027 15.01.2027 1 02 02";
        QTest::newRow("Februar") << am(2026, 2, 1) << "{mm-2} {datum} {datum0}" << "12 1.2.2026 01.02.2026";
        QTest::newRow("März") << am(2026, 3, 2) << "{m} {mmm} {monat}" << "3 Mär März";
        QTest::newRow("1. Januar") << am(2026, 1, 1) << "{K07} {K10} {kw} {kw2} {kw3} {kw4} {kw5}" << "00 00 01 01 00 00 00";
        for (int tag : {29, 30, 31})
            QTest::addRow("%d.12.2025 Woche 1", tag) << am(2025, 12, tag) << "{kw} {kwj}" << "01 52";
        for (int tag : {1, 2, 3})
            QTest::addRow("%d.1.2027 Woche 53", tag) << am(2027, 1, tag) << "{kw} {kwj}" << "53 53";
        QTest::newRow("Jahr 2000") << am(2000, 3, 5) << "{jj-1} {jj-2} {jj+1} {jj} {j} {jahrzent0} {jjjj-1}"
                                   << "99 98 01 00 0 00 1999";
        QTest::newRow("Jahr 2099") << am(2099, 6, 30) << "{jj+1} {jahrhundert+1}" << "00 21";
        QTest::newRow("Mitternacht") << am(2026, 12, 11, 0, 0, 0) << "{uhrzeit} {h} {hh:mm:ss}" << "0:0 0 00:00:00";
        // Working days ahead: Sundays passed over, holidays counted.
        QTest::newRow("Samstag wt+1") << am(2026, 12, 12) << "{wt+1}" << "14.12.2026";
        QTest::newRow("Heiligabend wt+1") << am(2026, 12, 24) << "{wt+1}" << "25.12.2026";
        QTest::newRow("Heiligabend wt+3") << am(2026, 12, 24) << "{wt+3}" << "28.12.2026";
        // Ages on 1 January 2026.
        QTest::newRow("alter vorbei") << am(2026, 1, 1, 12, 0, 0) << "{alter:01.01.2000}" << "26,0 J";
        QTest::newRow("alter voraus") << am(2026, 1, 1, 12, 0, 0) << "{ALTER:01.01.2052}" << "26,0 J";
        QTest::newRow("alter kein Datum") << am(2026, 1, 1) << "{alter:kein Datum}" << "kein Datum???";
        QTest::newRow("alter drei Tage") << am(2026, 1, 1, 0, 0, 0) << "in {alter:4.1.2026}" << "in 3,0 Tg";
        QTest::newRow("alter ganze Tage") << am(2026, 1, 1, 0, 0, 0) << "{alter:20.12.2025}" << "12 Tg";
        QTest::newRow("alter Minuten") << am(2026, 1, 1, 0, 1, 30) << "{alter:1.1.2026}" << "1,5 Min";
        QTest::newRow("alter Sekunden") << am(2026, 1, 1, 0, 0, 42) << "{alter:1.1.2026}" << "42 Sek";
        QTest::newRow("alter ohne Schluss") << am(2026, 1, 1, 12, 0, 0) << "Alter: {alter:01.01.2000" << "Alter: 26,0 J";
        QTest::newRow("alterd") << am(2026, 1, 1, 12, 0, 0) << "{alterd:31.12.2025}" << "1,5";
        QTest::newRow("alterd voraus") << am(2026, 1, 1, 12, 0, 0) << "{alterd:2.1.2026}" << "-0,5";
        QTest::newRow("alterd kein Datum") << am(2026, 1, 1) << "{alterd:morgen}" << "morgen???";
        QTest::newRow("alter und alterd") << am(2026, 1, 1, 12, 0, 0) << "{alterd:31.12.2025} {alter:31.12.2025}"
                                          << "1,5 1,5 Tg";
        QTest::newRow("Sommerzeit zählt nicht") << am(2026, 12, 11, 0, 0, 0) << "{alterd:11.06.2026}" << "183,0";
    }
    void randfaelle() { pruefen(); }

    void tickzahlMitVorzeichen()
    {
        TestUmgebung env;
        Uhr::setFixed(am(2026, 12, 11), 0x80000005u);
        QCOMPARE(VarioErsetzen(QStringLiteral("{systime}")), QStringLiteral("-2147483643"));
    }

    void uhrFuerJedenPlatzhalterNeu()
    {
        // The value is read when its placeholder is replaced: a clock that
        // runs on between two texts gives the new time.
        TestUmgebung env;
        Uhr::setFixed(am(2026, 12, 31, 23, 59, 59));
        QCOMPARE(VarioErsetzen(QStringLiteral("{datum0} {hh:mm:ss}")), QStringLiteral("31.12.2026 23:59:59"));
        Uhr::advance(1000);
        QCOMPARE(VarioErsetzen(QStringLiteral("{datum0} {hh:mm:ss}")), QStringLiteral("01.01.2027 00:00:00"));
    }
};

DELVOR_TEST_MAIN(TestPlatzhalterDatum)
#include "test_platzhalter_datum.moc"
