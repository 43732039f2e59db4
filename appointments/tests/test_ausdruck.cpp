// test_ausdruck – the expression evaluator: results and written-back texts, the
// rewriting quirks, the failure mark, faults, the number reader and writer, and
// a bounded random-input run.
#include "Ausdruck.h"
#include "Fehler.h"
#include "Routinen.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zufall.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>

namespace {

enum Ausgang { Wert, Marke, Fault };

} // namespace

Q_DECLARE_METATYPE(Ausgang)

class TestAusdruck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ergebnisse_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<double>("wert");      // exact double
        QTest::addColumn<QString>("geschrieben"); // its written form

        QTest::newRow("precedence") << "2+3*4" << 14.0 << "14";
        QTest::newRow("group") << "(2+3)*4" << 20.0 << "20";
        QTest::newRow("division left to right") << "8/4/2" << 1.0 << "1";
        QTest::newRow("powers left to right") << "2^3^2" << 64.0 << "64";
        QTest::newRow("factorial before power") << "2^3!" << 64.0 << "64";
        QTest::newRow("sign binds before power") << "-2^2" << 4.0 << "4";
        QTest::newRow("minus then power") << "3-2^2" << -1.0 << "-1";
        QTest::newRow("double minus") << "5--3" << 8.0 << "8";
        QTest::newRow("plus minus") << "5+-3" << 2.0 << "2";
        QTest::newRow("times negative") << "2*-3" << -6.0 << "-6";
        QTest::newRow("negated group") << "-(2+3)" << -5.0 << "-5";
        QTest::newRow("subtraction left to right") << "2-3-4" << -5.0 << "-5";
        QTest::newRow("decimal comma") << "1,5*2" << 3.0 << "3";
        QTest::newRow("no thousands separator") << "1,234.5" << 1.234 << "1.234";
        QTest::newRow("mod with blanks") << "7 MOD 3" << 1.0 << "1";
        QTest::newRow("mod sign of left") << "-7MOD3" << -1.0 << "-1";
        QTest::newRow("integer division truncates") << "-7\\2" << -3.0 << "-3";
        QTest::newRow("integer division ties to even down") << "2.5\\1" << 2.0 << "2";
        QTest::newRow("integer division ties to even up") << "3.5\\1" << 4.0 << "4";
        QTest::newRow("factorial") << "5!" << 120.0 << "120";
        QTest::newRow("factorial 170") << "170!" << 7.257415615308e306 << "7.257415615308E+306";
        QTest::newRow("factorial four digits") << "0005!" << 120.0 << "120";
        QTest::newRow("factorial after point") << "3.5!" << 3.12 << "3.12";
        QTest::newRow("less") << "1<2" << -1.0 << "-1";
        QTest::newRow("equal") << "2=2" << -1.0 << "-1";
        QTest::newRow("no two-character comparison") << "1<>2" << 0.0 << "0";
        QTest::newRow("quoted strings") << "\"ab\"=\"AB\"" << -1.0 << "-1";
        QTest::newRow("quoted strings differ") << "\"ab\">\"AA\"" << -1.0 << "-1";
        QTest::newRow("PI") << "PI*2" << 6.28318530717959 << "6.28318530717959";
        QTest::newRow("digit joins PI") << "2PI" << 23.141592653589793 << "23.1415926535898";
        QTest::newRow("pi only in capitals") << "2*pi" << 0.0 << "0";
        QTest::newRow("pi in a group") << "2*(pi)" << 6.28318530717958 << "6.28318530717958";
        QTest::newRow("e") << "e*2" << 5.43656365691809 << "5.43656365691809";
        QTest::newRow("1e3 is no exponent") << "1e3" << 12.718281828459045 << "12.718281828459"; // "1", e's digits, "3"
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("15 digits between steps") << "1/3*3" << 0.999999999999999 << "0.999999999999999";
        QTest::newRow("AND after comparison") << "2=2AND3=3" << 0.0 << "0";
        QTest::newRow("AND of groups") << "(2=2)AND(3=3)" << -1.0 << "-1";
        QTest::newRow("OR") << "(1=2)OR(3=3)" << -1.0 << "-1";
        QTest::newRow("AND before OR") << "0OR1AND0" << 0.0 << "0";
        QTest::newRow("function after digit") << "2SIN(0)" << 20.0 << "20";
        QTest::newRow("stray letters") << "FOO(2)" << 0.0 << "0";
        QTest::newRow("unknown name") << "2*X" << 0.0 << "0";
        QTest::newRow("plus group") << "(+3)" << 3.0 << "3";
        QTest::newRow("minus group") << "(-2)" << -2.0 << "-2";
        QTest::newRow("big number written with E") << "10^20" << 1e20 << "1E+20";
        QTest::newRow("small number") << "1/100000" << 1e-5 << "1E-05";
        QTest::newRow("plus three") << "1+++2" << 3.0 << "3";
        QTest::newRow("today inside group") << "(@TODAY)" << 45658.0 << "45658";

        QTest::newRow("SIN") << "SIN(0)" << 0.0 << "0";
        QTest::newRow("COS") << "COS(0)" << 1.0 << "1";
        QTest::newRow("LOG natural") << "LOG(1)" << 0.0 << "0";
        QTest::newRow("CLG base 10") << "CLG(100)" << 2.0 << "2";
        QTest::newRow("ARCCOS") << "ARCCOS(0)" << 1.5707963267949 << "1.5707963267949";
        QTest::newRow("ARCCOT") << "ARCCOT(0)" << 1.5707963267949 << "1.5707963267949";
        QTest::newRow("ARCSEC formula") << "ARCSEC(2)" << 0.857071947850131 << "0.857071947850131";
        QTest::newRow("NOT 0") << "NOT(0)" << -1.0 << "-1";
        QTest::newRow("NOT -1") << "NOT(-1)" << 0.0 << "0";
        QTest::newRow("NOT ties to even") << "NOT(2.5)" << -3.0 << "-3";
        QTest::newRow("NOT before comparison") << "NOT1=1" << 0.0 << "0";
        QTest::newRow("no COSH") << "COSH(2)" << 1.0 << "1";
        QTest::newRow("SQR") << "SQR(16)" << 4.0 << "4";
        QTest::newRow("ABS") << "ABS(-2.5)" << 2.5 << "2.5";
        QTest::newRow("ARCSINH before SIN") << "ARCSINH(0)" << 0.0 << "0";
        QTest::newRow("EXP alone") << "EXP" << 1.0 << "1";
    }
    void ergebnisse()
    {
        QFETCH(QString, ausdruck);
        QFETCH(double, wert);
        QFETCH(QString, geschrieben);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        AusdruckTabellenVerwerfen();
        QString text = ausdruck;
        const double v = EvaluateExpression(text);
        QCOMPARE(text, ausdruck); // success leaves the caller's text alone
        QVERIFY2(v == wert, qPrintable(QStringLiteral("%1 gave %2").arg(ausdruck).arg(v, 0, 'g', 17)));
        QCOMPARE(AusdruckZahlSchreiben(v), geschrieben);
    }

    void fehlmarke_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::newRow("division by zero") << "1/0";
        QTest::newRow("integer division by zero") << "7\\0";
        QTest::newRow("mod zero") << "7MOD0";
        QTest::newRow("open bracket") << "(1+2";
        QTest::newRow("bracket never closed") << ")(";
        QTest::newRow("times first") << "*5";
        QTest::newRow("power first") << "^2";
        QTest::newRow("comparison first") << "=2";
        QTest::newRow("factorial 171") << "171!";
        QTest::newRow("factorial five digits") << "00005!";
        QTest::newRow("SQR negative") << "SQR(-1)";
        QTest::newRow("LOG 0") << "LOG(0)";
        QTest::newRow("CLG alone") << "CLG";
        QTest::newRow("ARCCOSH below 1") << "ARCCOSH(0.5)";
        QTest::newRow("COTH 0") << "COTH(0)";
        QTest::newRow("nested mark") << "2*(1/0)";
        QTest::newRow("percent first") << "%1";
        QTest::newRow("200 levels plus one") << QString(201, u'(') + u'1' + u'+' + u'1' + QString(201, u')');
        QTest::newRow("longer than 32767") << QString(32768, u'1');
        QTest::newRow("constants grow past 32767") << QString(2000, u'e');
    }
    void fehlmarke()
    {
        QFETCH(QString, ausdruck);
        TestUmgebung env;
        QString text = ausdruck;
        QCOMPARE(EvaluateExpression(text), 0.0);
        QCOMPARE(text, u'%' + ausdruck);
        // A second evaluation is refused and marks again.
        QCOMPARE(EvaluateExpression(text), 0.0);
        QCOMPARE(text, QStringLiteral("%%") + ausdruck);
    }

    void tiefe200()
    {
        QString text = QString(200, u'(') + QStringLiteral("1+1") + QString(200, u')');
        QCOMPARE(EvaluateExpression(text), 2.0);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<int>("nummer");
        QTest::newRow("divisor rounds to 0") << "7\\0.4" << int(FehlerNr::DivisionDurchNull);
        QTest::newRow("ARCSIN(1)") << "ARCSIN(1)" << int(FehlerNr::DivisionDurchNull);
        QTest::newRow("CSCH(0)") << "CSCH(0)" << int(FehlerNr::DivisionDurchNull);
        QTest::newRow("ARCSECH alone") << "ARCSECH" << int(FehlerNr::DivisionDurchNull);
        QTest::newRow("ARCCOSH(-2)") << "ARCCOSH(-2)" << int(FehlerNr::UngueltigerAufruf);
        QTest::newRow("ARCTANH(2)") << "ARCTANH(2)" << int(FehlerNr::UngueltigerAufruf);
        QTest::newRow("EXP overflow") << "EXP(1000)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("SINH overflow") << "SINH(-1000)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("ARCSEC square overflows") << "ARCSEC(1D200)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("product overflow") << "1D300*1D300" << int(FehlerNr::Ueberlauf);
        QTest::newRow("sum overflow") << "1.7D308+1.7D308" << int(FehlerNr::Ueberlauf);
        QTest::newRow("power overflow") << "10^400" << int(FehlerNr::Ueberlauf);
        QTest::newRow("negative base fractional power") << "(-8)^(1/3)" << int(FehlerNr::UngueltigerAufruf);
        QTest::newRow("zero to negative power") << "0^(-1)" << int(FehlerNr::DivisionDurchNull);
        QTest::newRow("number beyond double") << "1D400" << int(FehlerNr::Ueberlauf);
        QTest::newRow("NOT beyond 32 bits") << "NOT(3000000000)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("mod beyond 32 bits") << "5000000000MOD3" << int(FehlerNr::Ueberlauf);
        QTest::newRow("integer division result beyond 32 bits") << "(-2147483648)\\(-1)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("AND beyond 32 bits") << "(1)AND(2147483648)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("ties beyond 32 bits") << "NOT(2147483647.5)" << int(FehlerNr::Ueberlauf);
        QTest::newRow("AND first") << "AND1" << int(FehlerNr::UngueltigerAufruf);
        QTest::newRow("closing quote missing") << "\"a\"=\"b" << int(FehlerNr::UngueltigerAufruf);
        QTest::newRow("opening quote missing") << "a\"=\"b\"" << int(FehlerNr::UngueltigerAufruf);
    }
    void faults()
    {
        QFETCH(QString, ausdruck);
        QFETCH(int, nummer);
        QString text = ausdruck;
        try {
            const double v = EvaluateExpression(text);
            QFAIL(qPrintable(QStringLiteral("no fault, value %1, text %2").arg(v).arg(text)));
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, nummer);
            QVERIFY(!f.beschreibung.isEmpty());
        }
        QCOMPARE(text, ausdruck);
    }

    void grenzenDes32BitBereichs()
    {
        QString text = QStringLiteral("(2147483647)AND(-1)");
        QCOMPARE(EvaluateExpression(text), 2147483647.0);
        text = QStringLiteral("(-2147483648)\\1");
        QCOMPARE(EvaluateExpression(text), -2147483648.0);
        text = QStringLiteral("(-2147483648)MOD(-1)");
        QCOMPARE(EvaluateExpression(text), 0.0);
    }

    void heuteBleibtBeimErstenTag()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2025, 7, 3), QTime(23, 59)));
        AusdruckTabellenVerwerfen();
        QString text = QStringLiteral("(@TODAY)");
        QCOMPARE(EvaluateExpression(text), double(Date2Num(QStringLiteral("07-03-2025"))));
        Uhr::setFixed(QDateTime(QDate(2025, 7, 4), QTime(0, 1)));
        QCOMPARE(EvaluateExpression(text), double(Date2Num(QStringLiteral("07-03-2025"))));
        QString klein = QStringLiteral("@today"); // only in capitals
        QCOMPARE(EvaluateExpression(klein), 0.0);
    }

    void zahlLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("sign and point") << "-1.5x" << -1.5;
        QTest::newRow("plus") << "+3" << 3.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("E exponent") << "1.5E+3" << 1500.0;
        QTest::newRow("D exponent") << "2D-2" << 0.02;
        QTest::newRow("exponent without digits") << "7E" << 7.0;
        QTest::newRow("exponent sign without digits") << "7E+" << 7.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("comma is no point") << "1,5" << 1.0;
        QTest::newRow("too small") << "1E-400" << 0.0;
        QTest::newRow("long mantissa") << "3.14159265358979323846" << 3.141592653589793;
    }
    void zahlLesen()
    {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(AusdruckZahlLesen(text), wert);
    }

    void zahlSchreiben_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("minus zero") << -0.0 << "0";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("15 digits") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("rounded up at 15") << 2.0 / 3 << "0.666666666666667";
        QTest::newRow("largest plain") << 123456789012345.0 << "123456789012345";
        QTest::newRow("1E+15") << 1e15 << "1E+15";
        QTest::newRow("1E+20") << 1e20 << "1E+20";
        QTest::newRow("mantissa and exponent") << -1.5e300 << "-1.5E+300";
        QTest::newRow("0.0001") << 0.0001 << "0.0001";
        QTest::newRow("small") << 0.00001234 << "1.234E-05";
        QTest::newRow("trailing zeros") << 100.5 << "100.5";
    }
    void zahlSchreiben()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(AusdruckZahlSchreiben(wert), text);
        // The written form reads back to the value rounded to 15 digits.
        QCOMPARE(AusdruckZahlSchreiben(AusdruckZahlLesen(text)), text);
    }

    // Random and mutated texts: every evaluation ends with a finite value, the
    // mark or a Fehler, within a few seconds for the whole run. The environment
    // variable DELVOR_FUZZ_ITERATIONEN raises the count for a long run.
    void zufallstexte()
    {
        const int runden = qEnvironmentVariableIsSet("DELVOR_FUZZ_ITERATIONEN")
                               ? qEnvironmentVariableIntValue("DELVOR_FUZZ_ITERATIONEN")
                               : 20000;
        Zufall::seed(4711);
        static const QStringList bausteine{
            "1", "2", "0", "9", "0.5", "1E5", "1D-3", "+", "-", "*", "/", "\\", "^", "!", "(", ")", "=", "<", ">",
            "AND", "OR", "MOD", "NOT", "SIN", "ARCSINH", "COTH", "LOG", "SQR", "EXP", "PI", "e", "@TODAY", "\"",
            ",", ".", " ", "%", "X", "D", "E", "170!", "1E308", "2147483648"};
        static const QStringList saat{"2+3*4", "(2=2)AND(3=3)", "\"ab\"=\"AB\"", "-7\\2", "2^3!", "ARCSEC(2)",
                                      "1/3*3", "5--3", "((1+2)*(3-4))^2"};
        QElapsedTimer uhr;
        uhr.start();
        qint64 laengste = 0;
        for (int i = 0; i < runden; ++i) {
            QString text;
            if (i % 2 == 0) {
                const int n = int(Zufall::between(1, 24 - 1));
                for (int k = 0; k < n; ++k)
                    text += bausteine.at(int(Zufall::between(0, int(bausteine.size()) - 1)));
            } else {
                text = saat.at(int(Zufall::between(0, int(saat.size()) - 1)));
                const int n = int(Zufall::between(1, 4 - 1));
                for (int k = 0; k < n; ++k) {
                    const qsizetype at = Zufall::between(0, int(text.size()) + 1 - 1);
                    const QString b = bausteine.at(int(Zufall::between(0, int(bausteine.size()) - 1)));
                    if (Zufall::between(0, 2 - 1) == 0 && at < text.size())
                        text.replace(at, 1, b);
                    else
                        text.insert(at, b);
                }
            }
            QElapsedTimer einzeln;
            einzeln.start();
            QString kopie = text;
            try {
                const double v = EvaluateExpression(kopie);
                QVERIFY2(std::isfinite(v), qPrintable(text));
                QVERIFY2(kopie == text || kopie == u'%' + text, qPrintable(text));
                QVERIFY2(kopie == text || v == 0, qPrintable(text));
            } catch (const Fehler &f) {
                QVERIFY2(kopie == text, qPrintable(text));
                QVERIFY(f.nummer != 0);
            }
            laengste = qMax(laengste, einzeln.elapsed());
        }
        QVERIFY2(laengste < 1000, qPrintable(QStringLiteral("slowest evaluation %1 ms").arg(laengste)));
        qInfo("%d texts in %lld ms", runden, qint64(uhr.elapsed()));
    }

    void langeTexteEndenZuegig()
    {
        // Worst cases for the number of rewriting steps at the length limit.
        const QStringList texte{QString(32767, u'+'), QStringLiteral("1+").repeated(16383) + u'1',
                                QStringLiteral("-").repeated(32767), QStringLiteral("9!").repeated(16383),
                                QStringLiteral("(1)").repeated(10922), QStringLiteral("SIN").repeated(10922)};
        for (const QString &t : texte) {
            QElapsedTimer uhr;
            uhr.start();
            QString kopie = t;
            try {
                EvaluateExpression(kopie);
            } catch (const Fehler &) {
            }
            QVERIFY2(uhr.elapsed() < 5000, qPrintable(t.left(10)));
        }
    }
};

DELVOR_TEST_MAIN(TestAusdruck)
#include "test_ausdruck.moc"
