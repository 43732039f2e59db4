// Number formatter: patterns, separators, rounding of halves; Val.
#include "TestUmgebung.h"
#include "Zahlformat.h"

#include <QTest>

#include <limits>

class TestZahlformat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void muster_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("0 whole") << 42.0 << "0" << "42";
        QTest::newRow("0 half up") << 2.5 << "0" << "3";
        QTest::newRow("0 half away from zero") << -2.5 << "0" << "-3";
        QTest::newRow("0 small negative shows no minus") << -0.4 << "0" << "0";
        QTest::newRow("0 no grouping") << 1234567.0 << "0" << "1234567";
        QTest::newRow("00 leading zero") << 5.0 << "00" << "05";
        QTest::newRow("00 negative") << -2.0 << "00" << "-02";
        QTest::newRow("00 wide") << 123.0 << "00" << "123";
        QTest::newRow("0.0 comma") << 1.25 << "0.0" << "1,3";
        QTest::newRow("0.0 binary half 0.05") << 0.05 << "0.0" << "0,1";
        QTest::newRow("0.0 binary half 1.45") << 1.45 << "0.0" << "1,5";
        QTest::newRow("0.00 binary half 2.675") << 2.675 << "0.00" << "2,68";
        QTest::newRow("0.00 carry") << 9.995 << "0.00" << "10,00";
        QTest::newRow("0.000") << 0.0005 << "0.000" << "0,001";
        QTest::newRow("0.0000") << 0.5 << "0.0000" << "0,5000";
        QTest::newRow("#.0 below one") << 0.5 << "#.0" << ",5";
        QTest::newRow("#.0 zero") << 0.0 << "#.0" << ",0";
        QTest::newRow("#.0 rounds up to one") << 0.96 << "#.0" << "1,0";
        QTest::newRow("#.0 weeks") << 32.0 / 7 << "#.0" << "4,6";
        QTest::newRow("# zero is empty") << 0.0 << "#" << "";
        QTest::newRow("# whole") << 7.0 << "#" << "7";
        QTest::newRow("#,##0 grouping") << 1234567.0 << "#,##0" << "1.234.567";
        QTest::newRow("#,##0 small") << 123.4 << "#,##0" << "123";
        QTest::newRow("#,##0 negative") << -5000.0 << "#,##0" << "-5.000";
        QTest::newRow("#,##0.0") << 1234.56 << "#,##0.0" << "1.234,6";
        QTest::newRow("#,##0.00 third") << 10000.0 / 3 << "#,##0.00" << "3.333,33";
        QTest::newRow("0,000 regional probe") << 1000.0 << "0,000" << "1.000";
        QTest::newRow(".0 regional probe") << 1.0 / 3 << ".0" << ",3";
        QTest::newRow("0000000") << 42.0 << "0000000" << "0000042";
        QTest::newRow("0000000 wider value") << 123456789.0 << "0000000" << "123456789";
        QTest::newRow("0.## trailing separator") << 5.0 << "0.##" << "5,";
        QTest::newRow("0.## some decimals") << 5.1 << "0.##" << "5,1";
        QTest::newRow("literal suffix") << 3.0 << "0 Tage" << "3 Tage";
        QTest::newRow("large") << 5e12 << "#,##0" << "5.000.000.000.000";
        QTest::newRow("tiny to zero") << 1e-20 << "0.00" << "0,00";
        QTest::newRow("percent") << 0.256 << "0.0%" << "25,6%";
        QTest::newRow("negative section") << -5.0 << "0;(0)" << "(5)";
        QTest::newRow("zero section") << 0.0 << "0;-0;\"keine\"" << "keine";
        QTest::newRow("quoted digits stay text") << 3.0 << "0 \"0 Std\"" << "3 0 Std";
        // Text between the integer places: the digits fill them from the
        // right, the first takes the rest; a "0" place never stays empty.
        QTest::newRow("split places") << 1234.0 << "00-00" << "12-34";
        QTest::newRow("split places short") << 5.0 << "0 0" << "0 5";
        QTest::newRow("split places long") << 123.0 << "0 0" << "12 3";
        QTest::newRow("split # places") << 5551234.0 << "(###) ###-####" << "() 555-1234";
    }
    void muster()
    {
        QFETCH(double, wert);
        QFETCH(QString, muster);
        QFETCH(QString, erwartet);
        QCOMPARE(Zahlformat(wert, muster), erwartet);
    }

    void fremdeTrennzeichen()
    {
        const Trennzeichen englisch{u'.', u','};
        QCOMPARE(Zahlformat(10000.0 / 3, QStringLiteral("#,##0.00"), englisch), QStringLiteral("3,333.33"));
        QCOMPARE(Zahlformat(1.0 / 3, QStringLiteral(".0"), englisch), QStringLiteral(".3"));
    }

    void nichtEndlich()
    {
        QCOMPARE(Zahlformat(std::numeric_limits<double>::infinity(), QStringLiteral("0")), QString());
        QCOMPARE(Zahlformat(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0")), QString());
    }

    void zahlAlsText_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 42.0 << "42";
        QTest::newRow("fraction") << 0.5 << "0,5";
        QTest::newRow("negative") << -2.25 << "-2,25";
        QTest::newRow("15 digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("thousandth") << 0.0001 << "0,0001";
        QTest::newRow("small exponent") << 0.00001 << "1E-05";
        QTest::newRow("large exponent") << 1e20 << "1E+20";
        QTest::newRow("fifteen digits plain") << 123456789012345.0 << "123456789012345";
    }
    void zahlAlsText()
    {
        QFETCH(double, wert);
        QFETCH(QString, erwartet);
        QCOMPARE(ZahlAlsText(wert), erwartet);
    }

    void runden_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<double>("gerade");
        QTest::addColumn<double>("kaufmaennisch");
        QTest::newRow("0.5") << 0.5 << 0.0 << 1.0;
        QTest::newRow("1.5") << 1.5 << 2.0 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0 << 3.0;
        QTest::newRow("-2.5") << -2.5 << -2.0 << -3.0;
        QTest::newRow("-1.5") << -1.5 << -2.0 << -2.0;
        QTest::newRow("1.4") << 1.4 << 1.0 << 1.0;
        QTest::newRow("1.6") << 1.6 << 2.0 << 2.0;
    }
    void runden()
    {
        QFETCH(double, wert);
        QFETCH(double, gerade);
        QFETCH(double, kaufmaennisch);
        QCOMPARE(RundenGerade(wert), gerade);
        QCOMPARE(RundenKaufmaennisch(wert), kaufmaennisch);
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("leading number") << "12abc" << 12.0;
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("blanks skipped") << " 1 2 " << 12.0;
        QTest::newRow("sign") << "-5" << -5.0;
        QTest::newRow("exponent") << "1.5E3x" << 1500.0;
        QTest::newRow("hex") << "&HFF" << 255.0;
        // Whole numbers without sign, every digit counted, never wrapped.
        QTest::newRow("hex 2^63-1") << "&H7FFFFFFFFFFFFFFF" << 9223372036854775807.0;
        QTest::newRow("hex 2^63") << "&H8000000000000000" << 9223372036854775808.0;
        QTest::newRow("hex 2^64-1") << "&HFFFFFFFFFFFFFFFF" << 18446744073709551615.0;
        QTest::newRow("hex 17 digits") << "&H10000000000000000" << 18446744073709551616.0;
        QTest::newRow("hex 20 digits") << "&hFFFFFFFFFFFFFFFFFFFF" << 1208925819614629174706175.0;
        QTest::newRow("hex leading zeros") << "&H0000000000000000000000FF" << 255.0;
        QTest::newRow("hex beyond a double") << QStringLiteral("&H") + QString(300, u'F')
                                             << std::numeric_limits<double>::infinity();
        QTest::newRow("hex stops") << "&H1fg7" << 31.0;
        QTest::newRow("octal") << "&O777" << 511.0;
        QTest::newRow("octal 2^63") << "&O1000000000000000000000" << 9223372036854775808.0;
        QTest::newRow("octal 2^64") << "&o2000000000000000000000" << 18446744073709551616.0;
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("hash is no number") << "#ff0000" << 0.0;
        QTest::newRow("grey level") << "grau 30%" << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, erwartet);
        QCOMPARE(Val(text), erwartet);
    }

    // Whole numbers from outside: cut toward zero, the default beyond the bounds.
    void ganzImBereich_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("innen") << 14.0 << 14;
        QTest::newRow("Bruch") << 14.9 << 14;
        QTest::newRow("negativer Bruch") << -14.9 << -14;
        QTest::newRow("untere Grenze") << -100.0 << -100;
        QTest::newRow("obere Grenze") << 2147483647.0 << 2147483647;
        QTest::newRow("darüber") << 2147483648.0 << 7;
        QTest::newRow("darunter") << -100.5 << -100;
        QTest::newRow("weit darunter") << -101.0 << 7;
        QTest::newRow("&H7FFFFFFF") << Val(QStringLiteral("&H7FFFFFFF")) << 2147483647;
        QTest::newRow("&H80000000") << Val(QStringLiteral("&H80000000")) << 7;
        QTest::newRow("&H8000000000000000") << Val(QStringLiteral("&H8000000000000000")) << 7;
        QTest::newRow("&HFFFFFFFFFFFFFFFF") << Val(QStringLiteral("&HFFFFFFFFFFFFFFFF")) << 7;
        QTest::newRow("1e400") << Val(QStringLiteral("1e400")) << 7;
        QTest::newRow("-1e400") << Val(QStringLiteral("-1e400")) << 7;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 7;
    }
    void ganzImBereich()
    {
        QFETCH(double, wert);
        QFETCH(int, erwartet);
        QCOMPARE(GanzImBereich(wert, -100, std::numeric_limits<int>::max(), 7), erwartet);
    }
};

DELVOR_TEST_MAIN(TestZahlformat)
#include "test_zahlformat.moc"
