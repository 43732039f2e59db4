// Number, duration and time texts: day counts, magnitudes, durations, bytes,
// clock formats, right-aligned numbers, true and false.
#include "Ini.h"
#include "TestUmgebung.h"
#include "ZahlText.h"

#include <QTest>

class TestZahlText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void daysText_data()
    {
        QTest::addColumn<double>("tage");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("0") << 0.0 << "0 Tagen";
        QTest::newRow("1") << 1.0 << "1 Tag";
        QTest::newRow("-1") << -1.0 << "1 Tag";
        QTest::newRow("21 still days") << 21.0 << "21 Tagen";
        QTest::newRow("22 weeks") << 22.0 << "3,1 Wochen";
        QTest::newRow("182 still weeks") << 182.0 << "26,0 Wochen";
        QTest::newRow("183 months") << 183.0 << "6,0 Monaten";
        QTest::newRow("555 still months") << 555.0 << "18,2 Monaten";
        QTest::newRow("556 years") << 556.0 << "1,5 Jahren";
        QTest::newRow("-556") << -556.0 << "1,5 Jahren";
        QTest::newRow("fraction below one") << 0.5 << "0,5 Tagen";
    }
    void daysText()
    {
        QFETCH(double, tage);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(DaysText(tage), erwartet);
    }

    void daysTextFormat()
    {
        TestUmgebung env;
        QCOMPARE(DaysText(22, QStringLiteral("0.00")), QStringLiteral("3,14 Wochen"));
        IniWrite(QString(), QStringLiteral("Skalierung"), QStringLiteral("TageInWochen"), QStringLiteral("14"));
        QCOMPARE(DaysText(13), QStringLiteral("13 Tagen"));
        QCOMPARE(DaysText(14), QStringLiteral("2,0 Wochen"));
    }

    void numberWithUnit_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("0") << 0.0 << 0 << "0 ";
        QTest::newRow("5") << 5.0 << 0 << "5 ";
        QTest::newRow("0.5") << 0.5 << 0 << "0,5 ";
        QTest::newRow("0.05") << 0.05 << 0 << "0,05 ";
        QTest::newRow("0.005") << 0.005 << 0 << "0,005 ";
        QTest::newRow("0.001 milli") << 0.001 << 0 << "1,0000 m";
        QTest::newRow("0.0005") << 0.0005 << 0 << "0,5000 m";
        QTest::newRow("micro") << 2e-6 << 0 << "0,0020 m";
        QTest::newRow("one micro") << 1e-6 << 0 << "1,0000 µ";
        QTest::newRow("below pico") << 1e-15 << 0 << "0,0010 p";
        QTest::newRow("1234") << 1234.0 << 0 << "1,2 k";
        QTest::newRow("123456") << 123456.0 << 0 << "123 k";
        QTest::newRow("5000000") << 5e6 << 0 << "5,0 M";
        QTest::newRow("Yotta") << 2e24 << 0 << "2,0 Yotta";
        QTest::newRow("negative") << -1234.0 << 0 << "1,2 k";
        QTest::newRow("words 1234") << 1234.0 << 1 << "1,2 Tsd";
        QTest::newRow("words Mio") << 2.5e6 << 1 << "2,5 Mio";
        QTest::newRow("words stay Mrd") << 5e12 << 1 << "5.000 Mrd";
    }
    void numberWithUnit()
    {
        QFETCH(double, wert);
        QFETCH(int, art);
        QFETCH(QString, erwartet);
        QCOMPARE(NumberWithUnit(wert, art), erwartet);
    }

    void durationText_data()
    {
        QTest::addColumn<double>("sekunden");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("0") << 0.0 << 0 << "0 Sekunden";
        QTest::newRow("1") << 1.0 << 0 << "1 Sekunde";
        QTest::newRow("59") << 59.0 << 0 << "59 Sekunden";
        QTest::newRow("60") << 60.0 << 0 << "1,0 Minuten";
        QTest::newRow("3600") << 3600.0 << 0 << "1,0 Stunden";
        QTest::newRow("36 h less a second") << 129599.0 << 0 << "36,0 Stunden";
        QTest::newRow("129600") << 129600.0 << 0 << "1,5 Tage";
        QTest::newRow("604800") << 604800.0 << 0 << "7 Tage";
        QTest::newRow("31557600") << 31557600.0 << 0 << "1,0 Jahre";
        QTest::newRow("negative") << -59.0 << 0 << "59 Sekunden";
        QTest::newRow("half to even down") << 0.5 << 0 << "0 Sekunden";
        QTest::newRow("half to even up") << 1.5 << 0 << "2 Sekunden";
        QTest::newRow("short 45") << 45.0 << 1 << "45 Sek";
        QTest::newRow("short 5400") << 5400.0 << 1 << "1,5 Std";
        QTest::newRow("short days") << 129600.0 << 1 << "1,5 Tg";
        QTest::newRow("short years") << 31557600.0 << 1 << "1,0 J";
    }
    void durationText()
    {
        QFETCH(double, sekunden);
        QFETCH(int, art);
        QFETCH(QString, erwartet);
        QCOMPARE(DurationText(sekunden, art), erwartet);
    }

    void bytesText_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("1023") << 1023.0 << "1023 ";
        QTest::newRow("1024") << 1024.0 << "1,0 Ki";
        QTest::newRow("1536") << 1536.0 << "1,5 Ki";
        QTest::newRow("150 Mi") << 150.0 * 1024 * 1024 << "150 Mi";
        QTest::newRow("-1") << -1.0 << "-1 ";
        QTest::newRow("0") << 0.0 << "0 ";
    }
    void bytesText()
    {
        QFETCH(double, bytes);
        QFETCH(QString, erwartet);
        QCOMPARE(BytesText(bytes), erwartet);
    }

    void hoursText_data()
    {
        QTest::addColumn<double>("sekunden");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("HH:MM:SS") << 5445.0 << "HH:MM:SS" << "01:30:45";
        QTest::newRow("HHH:MM:SS") << 5445.0 << "HHH:MM:SS" << "01:30:45";
        QTest::newRow("H:MM:SS") << 5445.0 << "H:MM:SS" << "1:30:45";
        QTest::newRow("h:MM:SS") << 5445.0 << "h:MM:SS" << "1:30:45";
        QTest::newRow("h:MM:SS below an hour") << 1845.0 << "h:MM:SS" << "30:45";
        QTest::newRow("HH:MM") << 5445.0 << "HH:MM" << "01:31";
        QTest::newRow("HH:M0") << 5445.0 << "HH:M0" << "01:30";
        QTest::newRow("H:MM") << 5445.0 << "H:MM" << "1:31";
        QTest::newRow("H:M:S") << 5445.0 << "H:M:S" << "1:30:45";
        QTest::newRow("MM:SS") << 5445.0 << "MM:SS" << "90:45";
        QTest::newRow("HHh MM' SS''") << 5445.0 << "HHh MM' SS''" << "01h 30' 45\"";
        QTest::newRow("HHh MM'") << 5445.0 << "HHh MM'" << "01h 31'";
        QTest::newRow("HH Std MM Min SS Sek") << 5445.0 << "HH Std MM Min SS Sek" << "01 Std 30 Min 45 Sek";
        QTest::newRow("MM Min SS Sek") << 5445.0 << "MM Min SS Sek" << "90 Min 45 Sek";
        QTest::newRow("HH Std MM Min") << 5445.0 << "HH Std MM Min" << "01 Std 31 Min";
        QTest::newRow("H,H") << 5445.0 << "H,H" << "1,5";
        QTest::newRow("H,HH") << 5445.0 << "H,HH" << "1,51";
        QTest::newRow("unknown name") << 5445.0 << "hh:mm:ss" << "01:30:45";
        QTest::newRow("59.5 s carry") << 3659.5 << "HH:MM:SS" << "01:01:00";
        QTest::newRow("1:59:30 HH:MM") << 7170.0 << "HH:MM" << "02:00";
        QTest::newRow("HH:M0 55 min to next hour") << 3300.0 << "HH:M0" << "01:00";
        QTest::newRow("HH:M0 below five") << 3840.0 << "HH:M0" << "01:00";
        QTest::newRow("HH:M0 five up") << 3900.0 << "HH:M0" << "01:10";
        QTest::newRow("HH:M0 negative") << -5400.0 << "HH:M0" << "-02:30";
        QTest::newRow("negative") << -5400.0 << "HH:MM:SS" << "-02:30:00";
        QTest::newRow("time of day") << 13.5 * 3600 << "HH:MM" << "13:30";
        QTest::newRow("regression: 539 s stays 08:59") << 539.0 << "HH:MM:SS" << "00:08:59";
        QTest::newRow("midnight") << 0.0 << "HH:MM:SS" << "00:00:00";
    }
    void hoursText()
    {
        QFETCH(double, sekunden);
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        QCOMPARE(HoursText(sekunden, format), erwartet);
    }

    void hoursTextWholeDay()
    {
        // Every whole second of a day in "HH:MM:SS" equals the clock's own text.
        for (int s = 0; s < 86400; s += 7)
            QCOMPARE(HoursText(s, QStringLiteral("HH:MM:SS")), QTime(0, 0).addSecs(s).toString(QStringLiteral("HH:mm:ss")));
    }

    void numberRightAligned_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("42") << 42.0 << "0000000" << "     42";
        QTest::newRow("1234567") << 1234567.0 << "0000000" << "1234567";
        QTest::newRow("-42") << -42.0 << "0000000" << "-    42";
        QTest::newRow("0") << 0.0 << "0000000" << "      0";
        QTest::newRow("wider than the field") << -12345678.0 << "0000000" << "-12345678";
        QTest::newRow("0.5 with 0.00") << 0.5 << "0.00" << " ,50";
        QTest::newRow("grouped zeros") << 42.0 << "0,000,000" << "       42";
    }
    void numberRightAligned()
    {
        QFETCH(double, wert);
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        QCOMPARE(NumberRightAligned(wert, muster), erwartet);
    }

    void numberRightAlignedText()
    {
        QCOMPARE(NumberRightAligned(QStringLiteral("0,5"), QStringLiteral("0.00")), QStringLiteral(" ,50"));
        QCOMPARE(NumberRightAligned(QStringLiteral("-42"), QStringLiteral("0000000")), QStringLiteral("-    42"));
    }

    void toBoolean_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("wahr") << QVariant(QStringLiteral("wahr")) << true;
        QTest::newRow("RICHTIG") << QVariant(QStringLiteral("RICHTIG")) << true;
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << true;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("1.4") << QVariant(1.4) << true;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text -1") << QVariant(QStringLiteral("-1")) << true;
        QTest::newRow("text 1,4") << QVariant(QStringLiteral("1,4")) << true;
        QTest::newRow("bool true") << QVariant(true) << true;
        QTest::newRow("Falsch") << QVariant(QStringLiteral("Falsch")) << false;
        QTest::newRow("FALSE") << QVariant(QStringLiteral("FALSE")) << false;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("0.4") << QVariant(0.4) << false;
        QTest::newRow("1.5 to even is 2") << QVariant(1.5) << false;
        QTest::newRow("0.5 to even is 0") << QVariant(0.5) << false;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("ja") << QVariant(QStringLiteral("ja")) << false;
        QTest::newRow("invalid") << QVariant() << false;
        QTest::newRow("bool false") << QVariant(false) << false;
    }
    void toBoolean()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, erwartet);
        QCOMPARE(ToBoolean(wert), erwartet);
    }
};

DELVOR_TEST_MAIN(TestZahlText)
#include "test_zahltext.moc"
