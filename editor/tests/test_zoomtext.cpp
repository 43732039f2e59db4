// The text zoom's status texts and font size steps, without a window.
#include "TestUmgebung.h"
#include "ZoomText.h"

#include <QTest>

using namespace Eingabe;

class TestZoomText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void status_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("tipp");
        QTest::addColumn<QString>("prozent");
        QTest::addColumn<QString>("prozentTipp");
        QTest::addColumn<double>("anteil");
        QTest::newRow("leer") << QString() << 0 << 1024 << "keine Eingaben" << "keine Eingaben" << "0%"
                              << "0 Zeichen von 1.024 möglichen Zeichen belegt" << 0.0;
        QTest::newRow("Hallo, Caret am Ende") << "Hallo" << 5 << 1024 << " 1. Zeile,  5 / 5 Zeichen "
                                              << "1. Zeile   5 / 5 Zeichen" << "0%"
                                              << "5 Zeichen von 1.024 möglichen Zeichen belegt" << 5.0 / 1024;
        QTest::newRow("Hallo, Caret am Anfang") << "Hallo" << 0 << 1024 << " 1. Zeile,  1 / 5 Zeichen "
                                                << "1. Zeile   1 / 5 Zeichen" << "0%"
                                                << "5 Zeichen von 1.024 möglichen Zeichen belegt" << 5.0 / 1024;
        QTest::newRow("1024 Zeichen") << QString(1024, u'x') << 1024 << 1024 << " 1. Zeile,  1024 / 1024 Zeichen "
                                      << "1. Zeile   1024 / 1024 Zeichen" << "100%"
                                      << "1.024 Zeichen von 1.024 möglichen Zeichen belegt" << 1.0;
        // A line break counts two; the caret behind it stands in line 2.
        QTest::newRow("zweite Zeile") << "ab\r\ncd" << 4 << 1024 << " 2. Zeile,  5 / 6 Zeichen "
                                      << "2. Zeile   5 / 6 Zeichen" << "1%"
                                      << "6 Zeichen von 1.024 möglichen Zeichen belegt" << 6.0 / 1024;
        QTest::newRow("vor dem Umbruch") << "ab\r\ncd" << 2 << 1024 << " 1. Zeile,  3 / 6 Zeichen "
                                         << "1. Zeile   3 / 6 Zeichen" << "1%"
                                         << "6 Zeichen von 1.024 möglichen Zeichen belegt" << 6.0 / 1024;
        QTest::newRow("halbe auf gerade") << QString(5, u'x') << 0 << 200 << " 1. Zeile,  1 / 5 Zeichen "
                                          << "1. Zeile   1 / 5 Zeichen" << "2%"
                                          << "5 Zeichen von 200 möglichen Zeichen belegt" << 5.0 / 200;
    }
    void status()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, max);
        QFETCH(QString, position);
        QFETCH(QString, tipp);
        QFETCH(QString, prozent);
        QFETCH(QString, prozentTipp);
        QFETCH(double, anteil);
        const ZoomStatus s = ZoomStatusBerechnen(text, caret, max);
        QCOMPARE(s.position, position);
        QCOMPARE(s.positionTipp, tipp);
        QCOMPARE(s.prozent, prozent);
        QCOMPARE(s.prozentTipp, prozentTipp);
        QCOMPARE(s.anteil, anteil);
    }

    void schritt_data()
    {
        QTest::addColumn<double>("groesse");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<double>("neu");
        QTest::newRow("13 kleiner") << 13.0 << -1 << 12.0;
        QTest::newRow("13 größer") << 13.0 << 1 << 14.0;
        QTest::newRow("8,25 kleiner") << 8.25 << -1 << 8.0;
        QTest::newRow("8,25 größer") << 8.25 << 1 << 9.0;
        QTest::newRow("4 kleiner bleibt") << 4.0 << -1 << 4.0;
        QTest::newRow("99 größer bleibt") << 99.0 << 1 << 99.0;
        QTest::newRow("2 kleiner auf 4") << 2.0 << -1 << 4.0;
        QTest::newRow("120 größer auf 99") << 120.0 << 1 << 99.0;
    }
    void schritt()
    {
        QFETCH(double, groesse);
        QFETCH(int, richtung);
        QFETCH(double, neu);
        QCOMPARE(ZoomSchriftSchritt(groesse, richtung), neu);
    }
};

DELVOR_TEST_MAIN(TestZoomText)
#include "test_zoomtext.moc"
