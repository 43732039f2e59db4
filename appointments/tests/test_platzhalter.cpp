// The placeholder engine: untouched texts, character placeholders, unknown
// names, the order of the steps, replacement, the token finder and the
// environment pass.
#include "Ordner.h"
#include "Platzhalter.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Ini.h"

#include <QDir>
#include <QTest>

class TestPlatzhalter : public QObject
{
    Q_OBJECT

    static void fixeUhr() { Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(8, 5, 9))); }

private Q_SLOTS:
    void ohneKlammerUndProzentUnveraendert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << QString();
        QTest::newRow("schlicht") << QStringLiteral("Zahnarzt um 9 Uhr – nicht vergessen!");
        QTest::newRow("schließende Klammer") << QStringLiteral("Liste } [1+2] (x)");
        QTest::newRow("Zeilen") << QStringLiteral("eins\r\nzwei\ttab");
    }

    void ohneKlammerUndProzentUnveraendert()
    {
        QFETCH(QString, text);
        TestUmgebung env;
        const quint64 vorher = Platzhalter::schritteGelaufen();
        QCOMPARE(VarioErsetzen(text), text);
        // No step ran, and the settings folder was never worked out, let alone
        // created: the text cost no file access.
        QCOMPARE(Platzhalter::schritteGelaufen(), vorher);
        QVERIFY(ordnerSub.isEmpty());
        QVERIFY(!QDir(env.settingsFolder()).exists());
    }

    void nurProzentLaeuftKeineSchritte()
    {
        TestUmgebung env;
        qputenv("TEMP", "/tmp/t");
        const quint64 vorher = Platzhalter::schritteGelaufen();
        QCOMPARE(VarioErsetzen(QStringLiteral("50 % in %TEMP%")), QStringLiteral("50 % in %TEMP%"));
        QCOMPARE(VarioErsetzen(QStringLiteral("in %TEMP% 50 %")), QStringLiteral("in /tmp/t 50 %"));
        QCOMPARE(Platzhalter::schritteGelaufen(), vorher);
        QVERIFY(ordnerSub.isEmpty());
        qunsetenv("TEMP");
    }

    void zeichenUndUnbekanntes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Tab") << "a{TAB}b{tab}c{Tab}" << "a\tb\tc\t";
        QTest::newRow("CR LF CRLF") << "1{CR}2{lf}3{CrLf}4" << "1\r2\n3\r\n4";
        QTest::newRow("Back") << "x{Back}" << QStringLiteral("x") + QChar(8);
        QTest::newRow("None Nichts") << "a{None}b{NICHTS}c" << "abc";
        QTest::newRow("nur Nichts") << "{Nichts}" << "";
        QTest::newRow("offene Klammer") << "Heute ist {datum" << "Heute ist {datum";
        QTest::newRow("unbekannt") << "{foo} und {Bar:1}" << "{foo} und {Bar:1}";
        QTest::newRow("ganzes Token") << "{mm}{m}{M}" << "121212";
        QTest::newRow("Monat ist Name") << "{Monat}/{M}" << "Dezember/12";
        QTest::newRow("Wert erst danach gesehen") << "{a7b:{Tab}}" << "";
        QTest::newRow("Familie einmal je Aufruf") << "{wt+1} {wt+3}" << "12.12.2026 {wt+3}";
        QTest::newRow("Wochentag vor Familie") << "{wochentag} {wochentag24.12.2026}" << "Freitag Donnerstag";
    }

    void zeichenUndUnbekanntes()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        fixeUhr();
        QCOMPARE(VarioErsetzen(text), erwartet);
    }

    void variablenwertSiehtNurSpaetereSchritte()
    {
        TestUmgebung env;
        fixeUhr();
        qputenv("TEMP", "/tmp/t");
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("v"), QStringLiteral("{datum} {aig:köln} %TEMP%"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{variable:v}")), QStringLiteral("{datum} KÖLN /tmp/t"));
        // A variable whose value is its own placeholder is inserted once.
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("x"), QStringLiteral("{variable:x}"));
        QCOMPARE(VarioErsetzen(QStringLiteral("<{variable:x}>")), QStringLiteral("<{variable:x}>"));
        qunsetenv("TEMP");
    }

    void textErsetzen()
    {
        QString t = QStringLiteral("a{x}b{X}c");
        VarioTextErsetzen(t, QStringLiteral("{x}"), QStringLiteral("{x}{x}"));
        QCOMPARE(t, QStringLiteral("a{x}{x}b{x}{x}c"));
        VarioTextErsetzen(t, QString(), QStringLiteral("nie"));
        QCOMPARE(t, QStringLiteral("a{x}{x}b{x}{x}c"));
        // Far behind the first 32,767 characters a placeholder is still found.
        QString lang = QString(40000, u'.') + QStringLiteral("{Datum}");
        VarioTextErsetzen(lang, QStringLiteral("{datum}"), QStringLiteral("D"));
        QCOMPARE(lang.right(2), QStringLiteral(".D"));
    }

    void token_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Token") << "Nr. {Counter12} und {counter3}" << "Counter" << 1 << "{counter12}";
        QTest::newRow("Argument") << "Nr. {Counter12} und {counter3}" << "Counter" << 2 << "12";
        QTest::newRow("anderer Teil") << "{Counter12}" << " COUNTER " << 7 << "12";
        QTest::newRow("mit Klammer") << "{Counter12}" << "{counter" << 1 << "{counter12}";
        QTest::newRow("ohne Schluss") << "{Counter12" << "Counter" << 1 << "";
        QTest::newRow("fehlt") << "{Zahl1}" << "Counter" << 2 << "";
        QTest::newRow("leerer Name") << "{x}" << "" << 1 << "";
    }

    void token()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, teil);
        QFETCH(QString, erwartet);
        QCOMPARE(VarioToken(text, name, teil), erwartet);
    }

    void umgebung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("TEMP") << "%TEMP%\\x" << "/tmp/t\\x";
        QTest::newRow("klein") << "%temp%" << "/tmp/t";
        QTest::newRow("gemischt, alle") << "%Temp% %TEMP%" << "/tmp/t /tmp/t";
        QTest::newRow("nicht gesetzt") << "a%NICHT_GESETZT_X1%b" << "ab";
        QTest::newRow("zwei Zeichen") << "a%%b" << "ab";
        QTest::newRow("einzelnes Zeichen") << "Rabatt 10 %" << "Rabatt 10 %";
        QTest::newRow("Prozente mit Leerzeichen") << "10% und 20%" << "10% und 20%";
        QTest::newRow("ERRORLEVEL zuerst") << "%ERRORLEVEL% %TEMP%" << "%ERRORLEVEL% %TEMP%";
        QTest::newRow("ERRORLEVEL danach") << "%TEMP% %ERRORLEVEL%" << "/tmp/t %ERRORLEVEL%";
        QTest::newRow("neun Paare")
            << "%PV1% %PV2% %PV3% %PV4% %PV5% %PV6% %PV7% %PV8% %PV9%" << "1 2 3 4 5 6 7 8 %PV9%";
        QTest::newRow("Name getrimmt") << "% TEMP %" << "% TEMP %";
    }

    void umgebung()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        qputenv("TEMP", "/tmp/t");
        for (int i = 1; i <= 9; ++i)
            qputenv(QByteArray("PV") + QByteArray::number(i), QByteArray::number(i));
        QCOMPARE(UmgebungErsetzen(text), erwartet);
        QCOMPARE(VarioErsetzen(text), erwartet);
        qunsetenv("TEMP");
        for (int i = 1; i <= 9; ++i)
            qunsetenv(QByteArray("PV") + QByteArray::number(i));
    }
};

DELVOR_TEST_MAIN(TestPlatzhalter)
#include "test_platzhalter.moc"
