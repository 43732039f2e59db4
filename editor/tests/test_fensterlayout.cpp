// The resize arithmetic of the editor's main window.
#include "Fensterlayout.h"
#include "TestUmgebung.h"

#include <QTest>

class TestFensterlayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void breite_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("meldung");
        const LayoutMasse design;
        QTest::newRow("8000 bleibt") << 8000 << design.listeBreite << design.meldungBreite;
        QTest::newRow("8001") << 8001 << 8001 - 360 << 8001 - 360 - 240;
        QTest::newRow("Entwurf") << 11880 << 11880 - 360 << 11880 - 600;
    }
    void breite()
    {
        QFETCH(int, breite);
        QFETCH(int, liste);
        QFETCH(int, meldung);
        const LayoutMasse m = Fensterlayout::masse(LayoutMasse(), breite, 5000, 4000, QString());
        QCOMPARE(m.listeBreite, liste);
        QCOMPARE(m.rahmenBreite, liste);
        QCOMPARE(m.meldungBreite, meldung);
        // Height 5500 or less keeps the heights.
        QCOMPARE(m.rahmenHoehe, LayoutMasse().rahmenHoehe);
        QCOMPARE(m.listeHoehe, LayoutMasse().listeHoehe);
    }

    void prozent_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("prozent");
        QTest::newRow("fehlt") << QString() << 15;
        QTest::newRow("9") << QStringLiteral("9") << 20;
        QTest::newRow("10") << QStringLiteral("10") << 10;
        QTest::newRow("50") << QStringLiteral("50") << 50;
        QTest::newRow("51") << QStringLiteral("51") << 20;
        QTest::newRow("keine Zahl") << QStringLiteral("groß") << 20;
        QTest::newRow("gerundet") << QStringLiteral("12.5") << 12;
    }
    void prozent()
    {
        QFETCH(QString, wert);
        QFETCH(int, prozent);
        QCOMPARE(Fensterlayout::eingabeProzent(wert), prozent);
    }

    void hoehe_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("rahmen");
        // p × ScaleHeight / 100 + 1320 + 120, at most 3000.
        QTest::newRow("15 %") << QStringLiteral("15") << 7000 << 1050 + 1440;
        QTest::newRow("9 gilt als 20") << QStringLiteral("9") << 7000 << 1400 + 1440;
        QTest::newRow("50 an der Grenze") << QStringLiteral("50") << 7000 << 3000;
        QTest::newRow("groß, gedeckelt") << QStringLiteral("30") << 20000 << 3000;
    }
    void hoehe()
    {
        QFETCH(QString, wert);
        QFETCH(int, scale);
        QFETCH(int, rahmen);
        const LayoutMasse m = Fensterlayout::masse(LayoutMasse(), 12000, scale + 800, scale, wert);
        QCOMPARE(m.rahmenHoehe, rahmen);
        QCOMPARE(m.rahmenOben, scale - rahmen - 350);
        QCOMPARE(m.listeHoehe, m.rahmenOben - 600 - 10);
        QCOMPARE(m.meldungHoehe, rahmen - 1320 - 120);
    }

    void hoeheGrenze()
    {
        LayoutMasse vorher;
        vorher.rahmenHoehe = 2000;
        QCOMPARE(Fensterlayout::masse(vorher, 7000, 5500, 5000, QString()), vorher);
        QVERIFY(Fensterlayout::masse(vorher, 7000, 5501, 5000, QString()).rahmenHoehe != 2000);
    }

    void aufBildschirm_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("soll");
        QTest::newRow("links draußen") << QRect(-50, 10, 800, 600) << QRect(0, 10, 800, 600);
        QTest::newRow("oben draußen") << QRect(10, -20, 800, 600) << QRect(10, 0, 800, 600);
        QTest::newRow("zu groß") << QRect(0, 0, 2000, 1500) << QRect(0, 0, 1280, 1024);
        QTest::newRow("passt") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    }
    void aufBildschirm()
    {
        QFETCH(QRect, fenster);
        QFETCH(QRect, soll);
        QCOMPARE(Fensterlayout::aufBildschirm(fenster, QSize(1280, 1024)), soll);
    }
};

DELVOR_TEST_MAIN(TestFensterlayout)
#include "test_fensterlayout.moc"
