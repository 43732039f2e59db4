// The tips file, the draw of the next tip, its marks and its text; the tips
// we ship.
#include "Hersteller.h"
#include "Ini.h"
#include "TestUmgebung.h"
#include "Tipps.h"

#include <QTest>

namespace {

// A source that gives the values in turn, then 0.
std::function<double()> folge(QList<double> werte)
{
    auto rest = std::make_shared<QList<double>>(std::move(werte));
    return [rest] { return rest->isEmpty() ? 0.0 : rest->takeFirst(); };
}

} // namespace

class TestTipps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lesen()
    {
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(
            env.programFolder() + QStringLiteral("/Tipps.Bot"),
            {"; Kommentar", "[Infos]", "Frage=Schon gewusst?", "Header=Delvor {Major}", "", "  Erste Zeile  ",
             "[Tipps]", "Zweiter Tipp", "a=b ist kein Tipp", "  Dritter Tipp ~ mit Absatz"});
        const TippsDatei d = TippsLesen(pfad);
        QCOMPARE(d.tipps, QStringList({"Erste Zeile", "Zweiter Tipp", "Dritter Tipp ~ mit Absatz"}));
        QCOMPARE(d.frage, QStringLiteral("Schon gewusst?"));
        QCOMPARE(d.header, QStringLiteral("Delvor {Major}"));
        const TippsDatei leer = TippsLesen(env.programFolder() + QStringLiteral("/fehlt.Bot"));
        QVERIFY(leer.tipps.isEmpty());
        QCOMPARE(leer.frage, QStringLiteral("???"));
        QCOMPARE(leer.header, QStringLiteral("Willkommen"));
    }

    void ziehen_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("marken");
        QTest::addColumn<QList<double>>("zufall");
        QTest::addColumn<int>("n");
        // n = whole part of r × (anzahl − 0.5)
        QTest::newRow("first draw taken") << 20 << ".0000" << QList<double>{7.1 / 19.5} << 7;
        QTest::newRow("index 0 rejected") << 20 << ".0000" << QList<double>{0.01, 12.2 / 19.5} << 12;
        QTest::newRow("recent tip rejected") << 20 << ".0007.0000" << QList<double>{7.1 / 19.5, 3.1 / 19.5} << 3;
        QTest::newRow("last index reachable") << 20 << ".0000" << QList<double>{0.999} << 19;
        QTest::newRow("all recent: tip 1") << 3 << ".0001.0002" << QList<double>{0.5, 0.9} << 1;
        QTest::newRow("one tip line only: 1") << 1 << ".0000" << QList<double>{0.9} << 1;
    }
    void ziehen()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, marken);
        QFETCH(QList<double>, zufall);
        QFETCH(int, n);
        QCOMPARE(TippZiehen(anzahl, marken, folge(zufall)), n);
    }

    void marken()
    {
        QString m = QStringLiteral(".0000");
        m = TippMarkenNeu(m, 7);
        m = TippMarkenNeu(m, 12);
        QCOMPARE(m, QStringLiteral(".0012.0007.0000"));
        for (int i = 1; i <= 12; ++i)
            m = TippMarkenNeu(m, i);
        QCOMPARE(m.size(), 50);
        QVERIFY(m.startsWith(QStringLiteral(".0012.0011")));
    }

    void text_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<QString>("text");
        QTest::newRow("point appended") << "Ein Tipp" << "Ein Tipp.";
        QTest::newRow("after a bracket too") << "Ein Tipp (klein)" << "Ein Tipp (klein).";
        QTest::newRow("exclamation kept") << "Achtung!" << "Achtung!";
        QTest::newRow("question kept") << "Wer?" << "Wer?";
        QTest::newRow("paragraph") << "Eins~Zwei" << "Eins\r\n\r\nZwei.";
        QTest::newRow("empty") << "" << "";
    }
    void text()
    {
        QFETCH(QString, roh);
        QFETCH(QString, text);
        TestUmgebung env;
        QCOMPARE(TippText(roh), text);
    }

    void adresse()
    {
        TestUmgebung env;
        QCOMPARE(TippText(QStringLiteral("Mehr unter {URL}")), QStringLiteral("Mehr unter www.zuvrigs-zovaderov.de."));
    }

    // What we ship: at least 30 tips after the first line, each short enough
    // for the window and none lost to the "=" rule.
    void unsereTipps()
    {
        TestUmgebung env;
        const QString pfad = qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Tipps.Bot");
        const TippsDatei d = TippsLesen(pfad);
        QVERIFY2(d.tipps.size() - 1 >= 30, qPrintable(QString::number(d.tipps.size())));
        QCOMPARE(d.frage, QStringLiteral("Wussten Sie schon..."));
        QVERIFY(d.header.contains(QStringLiteral("{Major}")));
        for (const QString &t : d.tipps) {
            QVERIFY2(t.size() <= 330, qPrintable(t));
            QVERIFY(!TippText(t).contains(QStringLiteral("{URL}")));
        }
    }
};

DELVOR_TEST_MAIN(TestTipps)
#include "test_tipps.moc"
