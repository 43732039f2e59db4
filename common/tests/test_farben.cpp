// Colour names: the table, grey levels, RAL codes, numbers and misses.
#include "Farben.h"
#include "Fehler.h"
#include "TestUmgebung.h"

#include <QTest>

namespace {
qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
}

class TestFarben : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void farbe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint32>("erwartet");
        QTest::newRow("Hellgrün with a blank") << "Hellgrün " << 65280;
        QTest::newRow("weiß is light grey") << "weiß" << 12632256;
        QTest::newRow("schneeweiß") << "schneeweiß" << 16777215;
        QTest::newRow("hellweiß") << "HELLWEISS" << 0; // umlauts and ß must be written as such
        QTest::newRow("gelb is dark yellow") << "gelb" << rgb(128, 128, 0);
        QTest::newRow("zuvrigorange") << "zuvrigorange" << 3381759;
        QTest::newRow("zuvriggrau") << "ZuvrigGrau" << 6710886;
        QTest::newRow("grau 0%") << "grau 0%" << rgb(255, 255, 255);
        QTest::newRow("grau 30%") << "grau 30%" << rgb(179, 179, 179);
        QTest::newRow("grau 50%") << "grau 50%" << rgb(128, 128, 128);
        QTest::newRow("grau 70%") << "grau 70%" << rgb(77, 77, 77);
        QTest::newRow("grau 100%") << "grau 100%" << 0;
        QTest::newRow("grau 30 % misses") << "grau 30 %" << 0;
        QTest::newRow("grau30% misses") << "grau30%" << 0;
        QTest::newRow("grau 101% misses") << "grau 101%" << 0;
        QTest::newRow("RAL 9010 capitals") << "RAL 9010" << rgb(247, 217, 237);
        QTest::newRow("reinweiß") << "reinweiß" << rgb(247, 217, 237);
        QTest::newRow("ral9010 misses") << "ral9010" << 0;
        QTest::newRow("ral  9010 two blanks misses") << "ral  9010" << 0;
        QTest::newRow("ral 1000") << "ral 1000" << rgb(210, 177, 148);
        QTest::newRow("grünbeige") << "grünbeige" << rgb(210, 177, 148);
        QTest::newRow("kadmiumgelb") << "kadmiumgelb" << rgb(243, 179, 0);
        QTest::newRow("rapsgelb") << "rapsgelb" << rgb(243, 179, 0);
        QTest::newRow("feuerrot") << "feuerrot" << rgb(177, 45, 66);
        QTest::newRow("himmelblau") << "himmelblau" << rgb(58, 115, 186);
        QTest::newRow("gelbgrün") << "gelbgrün" << rgb(112, 154, 87);
        QTest::newRow("achatgrau") << "achatgrau" << rgb(187, 167, 179);
        QTest::newRow("ral 7038") << "ral 7038" << rgb(187, 167, 179);
        QTest::newRow("tiefschwarz") << "tiefschwarz" << rgb(67, 60, 66);
        QTest::newRow("RAL 7016 published") << "RAL 7016" << rgb(0x29, 0x31, 0x33);
        QTest::newRow("anthrazitgrau") << "anthrazitgrau" << rgb(0x29, 0x31, 0x33);
        QTest::newRow("hellelfenbei") << "hellelfenbei" << rgb(0xE6, 0xD6, 0x90);
        QTest::newRow("hellelfenbein misses") << "hellelfenbein" << 0;
        QTest::newRow("1.5") << "1.5" << 2;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("255 red") << "255" << 255;
        QTest::newRow("65280 green") << "65280" << 65280;
        QTest::newRow("-5") << "-5" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("12abc") << "12abc" << 12;
        QTest::newRow("hex with #") << "#FF0000" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
    }
    void farbe()
    {
        QFETCH(QString, name);
        QFETCH(qint32, erwartet);
        QCOMPARE(ColourFromName(name), erwartet);
    }

    void tabelle()
    {
        QCOMPARE(FarbTabellenGroesse(), 421);
        // Every RAL code has a value other than the miss, equal to its name's.
        QCOMPARE(ColourFromName(QStringLiteral("ral 6018")), ColourFromName(QStringLiteral("gelbgrün")));
        QCOMPARE(ColourFromName(QStringLiteral("ral 3005")), ColourFromName(QStringLiteral("weinrot")));
        QCOMPARE(ColourFromName(QStringLiteral("ral 8025")), ColourFromName(QStringLiteral("blassbraun")));
    }

    void ueberlauf()
    {
        try {
            ColourFromName(QStringLiteral("2147483648"));
            QFAIL("no overflow");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, 6);
        }
    }
};

DELVOR_TEST_MAIN(TestFarben)
#include "test_farben.moc"
