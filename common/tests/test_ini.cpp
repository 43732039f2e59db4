// The settings store: file, section and key rules, line breaks, defaults,
// counters and section lists.
#include "Ini.h"
#include "Ordner.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QtTest>

class TestIni : public QObject
{
    Q_OBJECT

    QString zuvrig(const TestUmgebung &env) { return env.settingsFolder() + QStringLiteral("/Zuvrig.ini"); }

private Q_SLOTS:
    void defaultsFileAndSection()
    {
        for (const QString &prog : {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor"),
                                   QStringLiteral("Delvor_Online"), QStringLiteral("Delvor_Memo")}) {
            TestUmgebung env(prog);
            IniWrite(QString(), QString(), QStringLiteral("Farbe"), QStringLiteral("rot"));
            QCOMPARE(IniRead(QStringLiteral("Zuvrig.ini"), QStringLiteral("DELVOR"), QStringLiteral("farbe")), QStringLiteral("rot"));
            QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("[Delvor]")));
        }
        TestUmgebung env(QStringLiteral("Belmarix"));
        IniWrite(QString(), QString(), QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(IniRead(QString(), QStringLiteral("Belmarix"), QStringLiteral("k")), QStringLiteral("v"));
    }

    void lineBreaksAndTrim()
    {
        TestUmgebung env;
        QCOMPARE(IniWrite(QString(), QString(), QStringLiteral("Zwei"), QStringLiteral("  eins\r\nzwei  ")), QStringLiteral("eins**zwei"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Zwei")), QStringLiteral("eins\r\nzwei"));
        QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("Zwei=eins**zwei")));
        TextDatei::appendLines(zuvrig(env), {QStringLiteral("Drei=a***b")});
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Drei")), QStringLiteral("a\r\n*b"));
        // The default comes back with its line breaks, trimmed on the right only.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Fehlt"), QStringLiteral(" x\r\ny ")), QStringLiteral(" x\r\ny"));
        // An empty key is NoKey; a null key reads nothing.
        IniWrite(QString(), QString(), QStringLiteral("  "), QStringLiteral("leer"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("NoKey")), QStringLiteral("leer"));
        QCOMPARE(IniRead(QString(), QString(), QString(), QStringLiteral("d")), QString());
        // A long value is cut to 998 characters.
        IniWrite(QString(), QString(), QStringLiteral("Lang"), QString(1200, u'x'));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Lang")).size(), 998);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // relative to the test root; "=" means unchanged
        QTest::newRow("settings file in capitals") << "ZUVRIG.INI" << "home/.config/Zuvrigs-Zovaderov/Zuvrig.ini"; // the existing file, any case
        QTest::newRow("printer file") << "zuvr_prn" << "home/.config/Zuvrigs-Zovaderov/zuvr_prn.ini";
        QTest::newRow("win.ini to windows folder") << "Win.ini" << "windows/Win.ini";
        QTest::newRow("bare name gets .ini, windows folder") << "Export" << "windows/Export.ini";
        QTest::newRow("two-letter extension") << "abc.xy" << "windows/abc.xy.ini";
        QTest::newRow("calendar file kept") << "/x/Feiertag.dci" << "=";
        QTest::newRow("full path of a settings file name") << "/x/Zuvrig.ini" << "=";
    }
    void fileNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        TestUmgebung env;
        IniRead(QString(), QString(), QStringLiteral("x")); // folder set-up
        const QString want = expected == QLatin1String("=") ? file : env.root() + u'/' + expected;
        QCOMPARE(IniFileName(file), want);
    }

    void readDefault()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "Leer=", "Null=0"});
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Leer"), QStringLiteral(" 5 ")), QStringLiteral("5"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Leer")), QStringLiteral("5"));
        const QStringList before = TextDatei::readLines(zuvrig(env));
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Null"), QStringLiteral("7")), QStringLiteral("0"));
        QCOMPARE(TextDatei::readLines(zuvrig(env)), before);
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Neu"), QStringLiteral("1")), QStringLiteral("1"));
        QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("Neu=1")));
    }

    void add_data()
    {
        QTest::addColumn<QString>("stored"); // null: key missing
        QTest::addColumn<double>("addend");
        QTest::addColumn<double>("result");
        QTest::addColumn<QString>("written");
        QTest::newRow("missing key") << QString() << 1.0 << 1.0 << "1";
        QTest::newRow("no number") << "abc" << 1.0 << 1.0 << "1";
        QTest::newRow("fraction on 2") << "2" << 0.6 << 2.6 << "3";
        QTest::newRow("empty value") << "" << 2.0 << 2.0 << "2";
        QTest::newRow("german decimal") << "1,5" << 0.0 << 1.5 << "2";
    }
    void add()
    {
        QFETCH(QString, stored);
        QFETCH(double, addend);
        QFETCH(double, result);
        QFETCH(QString, written);
        TestUmgebung env;
        if (!stored.isNull())
            TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "Zahl=" + stored});
        QCOMPARE(IniAdd(QString(), QString(), QStringLiteral("Zahl"), addend), result);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Zahl")), written);
    }

    void sectionList()
    {
        TestUmgebung env;
        const QString file = TestUmgebung::writeFile(env.root() + QStringLiteral("/Liste.ini"), {
            "[Vorher]", "v=1", "[Zeilen]", "a", "", "b", "[Schluessel]", "x=1", "y", "=2", "[Ende]"});
        QCOMPARE(IniSectionList(file, QStringLiteral("zeilen"), QStringLiteral(";"), false), QStringLiteral("a;;b"));
        QCOMPARE(IniSectionList(file, QStringLiteral("Schluessel"), QString(), true), QStringLiteral("x"));
        QCOMPARE(IniSectionList(env.root() + QStringLiteral("/LISTE.INI"), QStringLiteral("Vorher"), QStringLiteral("|"), false), QStringLiteral("v=1"));
        QCOMPARE(IniSectionList(env.root() + QStringLiteral("/fehlt.ini"), QStringLiteral("Zeilen"), QString(), false), QString());
    }
};

DELVOR_TEST_MAIN(TestIni)
#include "test_ini.moc"
