// Time scales and interpolation of the moon routines: angle reduction,
// modified Julian date, sidereal time, the hours text and the parabola.
#include "Astronomie.h"
#include "Fehler.h"
#include "TestUmgebung.h"

#include <QTest>

#include <cmath>

using namespace Astronomie;

class TestAstronomie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void winkel_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rev");
        QTest::addColumn<double>("frac");
        QTest::newRow("-30") << -30.0 << 330.0 << 330.0;
        QTest::newRow("720") << 720.0 << 0.0 << 0.0;
        QTest::newRow("370.5") << 370.5 << 10.5 << 10.5;
        QTest::newRow("-400") << -400.0 << 320.0 << 320.0;
        QTest::newRow("0") << 0.0 << 0.0 << 0.0;
    }
    void winkel()
    {
        QFETCH(double, x);
        QFETCH(double, rev);
        QFETCH(double, frac);
        QVERIFY(std::fabs(WinkelRev(x) - rev) < 1e-9);
        QVERIFY(std::fabs(WinkelFrac(x) - frac) < 1e-9);
    }

    void modJulDatum_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("tag");
        QTest::addColumn<double>("mjd");
        QTest::addColumn<int>("jahrDanach");
        QTest::addColumn<int>("monatDanach");
        QTest::newRow("1.1.2000") << 2000 << 1 << 1 << 51544.0 << 1999 << 13;
        QTest::newRow("1.3.2000") << 2000 << 3 << 1 << 51604.0 << 2000 << 3;
        QTest::newRow("17.11.1858") << 1858 << 11 << 17 << 0.0 << 1858 << 11;
        QTest::newRow("20.2.2004") << 2004 << 2 << 20 << 53055.0 << 2003 << 14;
    }
    void modJulDatum()
    {
        QFETCH(int, jahr);
        QFETCH(int, monat);
        QFETCH(int, tag);
        QFETCH(double, mjd);
        QFETCH(int, jahrDanach);
        QFETCH(int, monatDanach);
        qint16 j = static_cast<qint16>(jahr);
        qint16 m = static_cast<qint16>(monat);
        qint16 t = static_cast<qint16>(tag);
        QCOMPARE(ModJulDatum(j, m, t), mjd);
        QCOMPARE(int(j), jahrDanach);
        QCOMPARE(int(m), monatDanach);
        QCOMPARE(int(t), tag);
    }

    void modJulDatumUeberlauf()
    {
        qint16 j = -32768;
        qint16 m = 1;
        qint16 t = 1;
        try {
            ModJulDatum(j, m, t);
            QFAIL("no overflow");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, 6);
        }
    }

    void sternzeit_data()
    {
        QTest::addColumn<double>("mjd");
        QTest::addColumn<double>("laenge");
        QTest::addColumn<double>("stunden");
        QTest::newRow("J2000 Greenwich") << 51544.5 << 0.0 << 18.697374558;
        QTest::newRow("J2000 10.25 E") << 51544.5 << 10.25 << 19.380707891;
    }
    void sternzeit()
    {
        QFETCH(double, mjd);
        QFETCH(double, laenge);
        QFETCH(double, stunden);
        QVERIFY2(std::fabs(Sternzeit(mjd, laenge) - stunden) < 5e-10, qPrintable(QString::number(Sternzeit(mjd, laenge), 'f', 12)));
    }

    void stundenHHMM_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0000";
        QTest::newRow("9.5") << 9.5 << "0930";
        QTest::newRow("9.995 gives 60 minutes") << 9.995 << "0960";
        QTest::newRow("24") << 24.0 << "2400";
        QTest::newRow("17.6") << 17.6 << "1736";
    }
    void stundenHHMM()
    {
        QFETCH(double, h);
        QFETCH(QString, text);
        QCOMPARE(StundenHHMM(h), text);
    }

    void quadInterpol_data()
    {
        QTest::addColumn<double>("yMinus");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("yPlus");
        QTest::addColumn<int>("nz");
        QTest::addColumn<double>("z1");
        QTest::addColumn<double>("z2");
        QTest::addColumn<double>("xe");
        QTest::addColumn<double>("ye");
        // 99 in z1 and z2: the caller's values, left untouched.
        QTest::newRow("one root") << -1.0 << 0.5 << 1.0 << 1 << 1 - std::sqrt(2.0) << 1 + std::sqrt(2.0) << 1.0 << 1.0;
        QTest::newRow("two roots") << 1.0 << -0.5 << 1.0 << 2 << -0.57735 << 0.57735 << 0.0 << -0.5;
        QTest::newRow("no root") << -1.0 << -0.2 << -1.5 << 0 << 99.0 << 99.0 << -0.11905 << -0.18512;
        // Regression: three values on a line once divided by zero.
        QTest::newRow("straight line") << -1.0 << 0.0 << 1.0 << 0 << 99.0 << 99.0 << 0.0 << 0.0;
        QTest::newRow("flat") << 0.0 << 0.0 << 0.0 << 0 << 99.0 << 99.0 << 0.0 << 0.0;
    }
    void quadInterpol()
    {
        QFETCH(double, yMinus);
        QFETCH(double, y0);
        QFETCH(double, yPlus);
        QFETCH(int, nz);
        QFETCH(double, z1);
        QFETCH(double, z2);
        QFETCH(double, xe);
        QFETCH(double, ye);
        Parabel p;
        p.z1 = 99;
        p.z2 = 99;
        QuadInterpol(yMinus, y0, yPlus, p);
        QCOMPARE(p.nz, nz);
        QVERIFY(std::fabs(p.z1 - z1) < 5e-6);
        QVERIFY(std::fabs(p.z2 - z2) < 5e-6);
        QVERIFY(std::fabs(p.xe - xe) < 5e-6);
        QVERIFY(std::fabs(p.ye - ye) < 5e-6);
    }

    void quadInterpolDoppelteWurzel()
    {
        // y = x²: a double root at 0 counts as no crossing.
        Parabel p;
        p.z1 = 7;
        QuadInterpol(1, 0, 1, p);
        QCOMPARE(p.nz, 0);
        QCOMPARE(p.z1, 7.0);
    }
};

DELVOR_TEST_MAIN(TestAstronomie)
#include "test_astronomie.moc"
