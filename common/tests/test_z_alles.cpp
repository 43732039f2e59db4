// Library primitives: case-blind replacement, the file test, the parameter list.
#include "Frist.h"
#include "KeineDatei.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Z_Alles.h"

#include <QTest>

class TestZAlles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replaceNoCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("each case") << "aXbxc" << "x" << "yy" << "ayybyyc";
        QTest::newRow("inserted text not searched again") << "aAa" << "a" << "aa" << "aaaaaa";
        QTest::newRow("empty text") << "" << "a" << "b" << "";
        QTest::newRow("empty search leaves text") << "abc" << "" << "x" << "abc";
        QTest::newRow("umlauts fold") << "Ärger ärger" << "ÄRGER" << "Spaß" << "Spaß Spaß";
        QTest::newRow("placeholder") << "{appdir}/Daten" << "{AppDir}" << "/opt/p" << "/opt/p/Daten";
        QTest::newRow("replacement holds search") << "ab" << "b" << "bb" << "abb";
    }
    void replaceNoCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceNoCase(text, search, replacement), expected);
    }

    void fileExists()
    {
        TestUmgebung env;
        const QString file = TestUmgebung::writeFile(env.root() + QStringLiteral("/Daten/Astro.dci"), {"x"});
        QVERIFY(FileExists(file));
        QVERIFY(FileExists(env.root() + QStringLiteral("/daten/astro.dci"))); // any case
        QVERIFY(!FileExists(env.root() + QStringLiteral("/Daten/*.dci")));
        QVERIFY(!FileExists(env.root() + QStringLiteral("/Daten/Astro.dc?")));
        QVERIFY(!FileExists(QString()));
        QVERIFY(!FileExists(env.root() + QStringLiteral("/Daten")));
        QVERIFY(!FileExists(env.root() + QStringLiteral("/Daten/fehlt.dci")));
    }

    void fileExistsKeineDatei_data() { KeineDatei::zeilen(); }
    // Something in a file's place that is no file is none, and answers at once.
    void fileExistsKeineDatei()
    {
        QFETCH(int, art);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.dx$");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, pfad, art);
        const QByteArray antwort =
            binnen(5000, "FileExists wartet.", [&] { return QByteArray(FileExists(pfad) ? "ja" : "nein"); });
        QCOMPARE(antwort, QByteArray("nein"));
        QVERIFY(anderes.unveraendert());
    }

    void paramSplit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("empty") << "" << "" << QStringList{};
        QTest::newRow("runs of delimiters") << "a,,b" << "" << QStringList{"a", "b"};
        QTest::newRow("switch with quoted path")
            << "/n /OrdnerDat=\"C:\\Meine Daten\" /i" << "" << QStringList{"n", "OrdnerDat=\"C:\\Meine Daten\"", "i"};
        QTest::newRow("wholly quoted token") << "\"a b\" c" << "" << QStringList{"a b", "c"};
        QTest::newRow("inner quotes kept") << "\"a\"b c" << "" << QStringList{"\"a\"b", "c"};
        QTest::newRow("unclosed quote swallows rest") << "a \"b c" << "" << QStringList{"a"};
        QTest::newRow("own delimiters, case matters") << "aXbxc" << "X" << QStringList{"a", "bxc"};
        QTest::newRow("tab and line breaks") << "a\tb\r\nc" << "" << QStringList{"a", "b", "c"};
    }
    void paramSplit()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(QStringList, tokens);
        QCOMPARE(ParamTeile(text, delims), tokens);
        ParamSplit(QStringLiteral("x y z w"), QString()); // old content must go
        QCOMPARE(int(ParamSplit(text, delims)), int(tokens.size()));
        QCOMPARE(int(ParamCount), int(tokens.size()));
        for (int i = 0; i < tokens.size(); ++i)
            QCOMPARE(ParamList[i + 1], tokens[i]);
        for (int i = int(tokens.size()) + 1; i <= 255; ++i)
            QVERIFY(ParamList[i].isEmpty());
    }

    void paramSplitOverflow()
    {
        QStringList words;
        for (int i = 1; i <= 300; ++i)
            words << QStringLiteral("t%1").arg(i);
        QCOMPARE(int(ParamSplit(words.join(u' '), QString())), 255);
        QCOMPARE(ParamList[254], QStringLiteral("t254"));
        QCOMPARE(ParamList[255], QStringLiteral("t300"));
    }

    void paramValue()
    {
        ParamSplit(QStringLiteral("/OrdnerDat=\"C:\\Meine Daten\" /ordnerdat=D:\\Zweit /x"), QString());
        QCOMPARE(ParamValue(QStringLiteral("ordnerdat=")), QStringLiteral("D:\\Zweit")); // the later token
        ParamSplit(QStringLiteral("/OrdnerDat=\"C:\\Meine Daten\" /x"), QString());
        QCOMPARE(ParamValue(QStringLiteral("OrdnerDat=")), QStringLiteral("C:\\Meine Daten"));
        QCOMPARE(ParamValue(QStringLiteral("Fehlt=")), QString());
        QCOMPARE(ParamValue(QString()), QStringLiteral("x")); // empty prefix: last token
    }
};

DELVOR_TEST_MAIN(TestZAlles)
#include "test_z_alles.moc"
