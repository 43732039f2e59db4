// test_berechnung – calculations in message texts: replacement, formats, the
// stop rules, the failure handler, and a bounded random-input run.
#include "Berechnung.h"
#include "TestUmgebung.h"
#include "Zufall.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

int g_antwort = 5;
QStringList g_schritte;

int antworten(const Fehler &, const QString &schritt)
{
    g_schritte << schritt;
    return g_antwort;
}

} // namespace

class TestBerechnung : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        g_schritte.clear();
        g_antwort = 5;
        setBerechnungFehlerHandler(antworten);
    }
    void cleanup() { setBerechnungFehlerHandler(nullptr); }

    void auswerten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("default format") << "[1+1]" << "2,00";
        QTest::newRow("format 0") << "[1+1;0]" << "2";
        QTest::newRow("format 0.0") << "[10/4;0.0]" << "2,5";
        QTest::newRow("decimal comma") << "[1,5*2]" << "3,00";
        QTest::newRow("cannot be worked out") << "[1/0]" << "0,00";
        QTest::newRow("cannot be worked out, format 0") << "[1/0;0]" << "0";
        QTest::newRow("empty pair stops") << "a [] b [1+1]" << "a [] b [1+1]";
        QTest::newRow("no closing bracket") << "a [1+1" << "a [1+1";
        QTest::newRow("closing bracket is the first after") << "[2] [ [3]" << "2,00 0,00";
        QTest::newRow("two calculations") << "x[1+1;0]y[2*3;0]z" << "x2y6z";
        QTest::newRow("capitals lower-cased") << "[PI*2]" << "0,00";
        QTest::newRow("group in capitals") << "[(PI)*2]" << "6,28";
        QTest::newRow("e is the constant") << "[2*e;0.000]" << "5,437";
        QTest::newRow("comparison") << "[3>2;0]" << "-1";
        QTest::newRow("text around") << "Noch [21/7;0] Wochen" << "Noch 3 Wochen";
        QTest::newRow("grouping") << "[10000/3;#,##0.00]" << "3.333,33";
        QTest::newRow("half away from zero") << "[2.675]" << "2,68";
        QTest::newRow("negative half away from zero") << "[-2.5;0]" << "-3";
        QTest::newRow("small negative becomes 0") << "[-0.001]" << "0,00";
        QTest::newRow("hash places") << "[2.5;#.##]" << "2,5";
        QTest::newRow("percent") << "[1/4;0%]" << "25%";
        QTest::newRow("sections") << "[0-5;0;(0)]" << "(5)";
        QTest::newRow("zero section") << "[0;0;-0;null]" << "null";
        QTest::newRow("empty format") << "[7/2;]" << "3,5";
        QTest::newRow("padding zeros") << "[7;000]" << "007";
        QTest::newRow("literal text") << "[7;0 \"Tage\"]" << "7 tage"; // the content is lower-cased
        QTest::newRow("big") << "[10^20;0]" << "100000000000000000000";
        QTest::newRow("format output forms a new calculation") << "[1;[0]]" << "1,00";
    }
    void auswerten()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        TestUmgebung env;
        QString t = text;
        QCOMPARE(BerechnungenAuswerten(t), ergebnis);
        QCOMPARE(t, ergebnis); // the argument is overwritten
        QVERIFY(g_schritte.isEmpty());
    }

    void faultGehtWeiter()
    {
        QString t = QStringLiteral("A [(SINH(-1000))] B [1+1;0]");
        QCOMPARE(BerechnungenAuswerten(t), QStringLiteral("A 0,00 B 2"));
        QCOMPARE(g_schritte.size(), 1);
        QCOMPARE(g_schritte.first(),
                 QStringLiteral("Es ist ein Fehler bei der Berechnung von ~~A [(SINH(-1000))] B [1+1;0]~~ aufgetreten."));
    }

    void faultVerlassen()
    {
        g_antwort = 2;
        QString t = QStringLiteral("A [7\\0.4] B");
        QCOMPARE(BerechnungenAuswerten(t), QString());
        QCOMPARE(t, QString());
        QCOMPARE(g_schritte.size(), 1);
    }

    void ohneHandlerNull()
    {
        TestUmgebung env; // the error handler records the error in the settings
        setBerechnungFehlerHandler(nullptr);
        QString t = QStringLiteral("[7\\0.4;0]");
        QCOMPARE(BerechnungenAuswerten(t), QStringLiteral("0"));
    }

    // Random texts with brackets and formats: every pass ends, no fault escapes.
    void zufallstexte()
    {
        const int runden = qEnvironmentVariableIsSet("DELVOR_FUZZ_ITERATIONEN")
                               ? qEnvironmentVariableIntValue("DELVOR_FUZZ_ITERATIONEN")
                               : 10000;
        Zufall::seed(815);
        static const QStringList bausteine{"[", "]", ";", "0", "#", ".", ",", "%", "\"", "\\", "1", "9", "+", "-",
                                           "*", "/", "^", "!", "(", ")", "e", "pi", "exp", "1000", "x", " ",
                                           "and", "=", "[1+1]", "[2;[0]", "0.00", "#,##0"};
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < runden; ++i) {
            QString text;
            const int n = Zufall::between(1, 30);
            for (int k = 0; k < n; ++k)
                text += bausteine.at(Zufall::between(0, int(bausteine.size()) - 1));
            QString t = text;
            BerechnungenAuswerten(t);
            QVERIFY2(!t.contains(QStringLiteral("inf")) && !t.contains(QStringLiteral("nan")), qPrintable(text));
        }
        qInfo("%d texts in %lld ms", runden, qint64(uhr.elapsed()));
    }
};

DELVOR_TEST_MAIN(TestBerechnung)
#include "test_berechnung.moc"
