// Word case of names and paths, and DOS letters read through the code page.
#include "Codepage.h"
#include "Ini.h"
#include "Schreibweise.h"
#include "TestUmgebung.h"

#include <QTest>

class TestSchreibweise : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("lower") << "hans müller" << "Hans Müller";
        QTest::newRow("capitals") << "HANS MÜLLER" << "Hans Müller";
        QTest::newRow("small word") << "haus am see" << "Haus am See";
        QTest::newRow("two small words") << "peter von der heide" << "Peter von der Heide";
        QTest::newRow("first word keeps capital") << "und dann" << "Und Dann";
        QTest::newRow("last word keeps capital") << "ein haus am" << "Ein Haus Am";
        QTest::newRow("hyphen") << "müller-lüdenscheidt" << "Müller-Lüdenscheidt";
        QTest::newRow("apostrophe no separator") << "o'neil" << "O'neil";
        QTest::newRow("shared blank") << "rot und und blau" << "Rot und Und Blau";
        QTest::newRow("single letter") << "x" << "X";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("path") << "c:\\programme\\zuvrigs-delvor\\daten" << "C:\\Programme\\Zuvrigs-Delvor\\Daten";
        QTest::newRow("slash path") << "/home/lager/daten" << "/Home/Lager/Daten";
        QTest::newRow("sharp s kept") << "straße" << "Straße";
        QTest::newRow("point no separator") << "st.peter" << "St.peter";
        QTest::newRow("line break") << "eins\r\nzwei" << "Eins\r\nZwei";
        QTest::newRow("quote") << "\"zitat\"" << "\"Zitat\"";
        QTest::newRow("guillemets") << "»wort«" << "»Wort«";
        QTest::newRow("für") << "brief für anna" << "Brief für Anna";
    }
    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(ProperCase(text), erwartet);
    }

    void capitalizeWords()
    {
        TestUmgebung env;
        QCOMPARE(CapitalizeWords(QStringLiteral("hANS mcDonald")), QStringLiteral("HANS McDonald"));
        QCOMPARE(CapitalizeWords(QStringLiteral("haus AM see")), QStringLiteral("Haus am See"));
        QCOMPARE(CapitalizeWords(QStringLiteral("ß")), QStringLiteral("ß"));
    }

    void immerKlein()
    {
        TestUmgebung env;
        QCOMPARE(ProperCase(QStringLiteral("jan van de berg")), QStringLiteral("Jan Van De Berg"));
        IniWrite(QString(), QStringLiteral("Belmarix"), QStringLiteral("ImmerKlein"), QStringLiteral("van,de"));
        QCOMPARE(ProperCase(QStringLiteral("jan van de berg")), QStringLiteral("Jan van de Berg"));
        QCOMPARE(CapitalizeWords(QStringLiteral("jan van de berg")), QStringLiteral("Jan van de Berg"));
        IniWrite(QString(), QStringLiteral("Belmarix"), QStringLiteral("ImmerKlein"), QStringLiteral(" VAN , ,de"));
        QCOMPARE(ProperCase(QStringLiteral("jan van de berg")), QStringLiteral("Jan van de Berg"));
    }

    void dosUmlauts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("äöü") << QByteArray("M\x84" "dchen h\x94" "ren \x81" "ber") << "Mädchen hören über";
        QTest::newRow("capitals") << QByteArray("\x8e" "\x99" "\x9a") << "ÄÖÜ";
        QTest::newRow("sharp s") << QByteArray("Stra\xe1" "e") << "Straße";
        QTest::newRow("several") << QByteArray("\x84\x84\x84") << "äää";
        QTest::newRow("plain text unchanged") << QByteArray("Hallo") << "Hallo";
    }
    void dosUmlauts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erwartet);
        QCOMPARE(DosUmlauts(Codepage::decode(bytes)), erwartet);
    }

    void dosUmlautsRealAcute()
    {
        // A real a with acute accent has the code 225 as well.
        QCOMPARE(DosUmlauts(QStringLiteral("cafá")), QStringLiteral("cafß"));
        QCOMPARE(DosUmlauts(QStringLiteral("äöüß")), QStringLiteral("äöüß"));
    }
};

DELVOR_TEST_MAIN(TestSchreibweise)
#include "test_schreibweise.moc"
