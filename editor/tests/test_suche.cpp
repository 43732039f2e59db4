// The text search over display lines and its history, without a window.
#include "Suchen.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Eingabe;

namespace {

const QStringList kZeilen = {
    QStringLiteral("01.03.2026 So: Zahnarzt Dr. Müller"),   // 0
    QStringLiteral("02.03.2026 Mo: Elternabend"),           // 1
    QStringLiteral("03.03.2026 Di: ÜBUNG Chor"),            // 2
    QStringLiteral("04.03.2026 Mi: Zahnarzt Kontrolle"),    // 3
    QStringLiteral("05.03.2026 Do: Preis [abc] prüfen"),    // 4
    QStringLiteral("06.03.2026 Fr: Raum 12"),               // 5
};

} // namespace

class TestSuche : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void suche_data()
    {
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("abwärts ab Zeile 0") << 0 << 1 << QStringLiteral("zahnarzt") << 3;
        QTest::newRow("über das Ende hinaus") << 3 << 1 << QStringLiteral("zahnarzt") << 0;
        QTest::newRow("aufwärts über den Anfang") << 0 << -1 << QStringLiteral("zahnarzt") << 3;
        QTest::newRow("ohne Zeile abwärts ab der ersten") << -1 << 1 << QStringLiteral("03.2026") << 0;
        QTest::newRow("ohne Zeile aufwärts ab der letzten") << -1 << -1 << QStringLiteral("03.2026") << 5;
        QTest::newRow("nur die aktuelle passt, zuletzt geprüft") << 1 << 1 << QStringLiteral("eltern") << 1;
        QTest::newRow("klein findet groß mit Umlaut") << 0 << 1 << QStringLiteral("übung") << 2;
        QTest::newRow("groß findet klein mit Umlaut") << 2 << 1 << QStringLiteral("MÜLLER") << 0;
        QTest::newRow("Platzhalter") << 0 << 1 << QStringLiteral("raum ##") << 5;
        QTest::newRow("Platzhalter Liste") << 0 << 1 << QStringLiteral("zahnarzt [k]") << 3;
        QTest::newRow("Datum") << 5 << 1 << QStringLiteral("04.03.2026") << 3;
        QTest::newRow("nicht gefunden") << 0 << 1 << QStringLiteral("urlaub") << -1;
        // An unclosed "[" is looked for as it stands, never as "any".
        QTest::newRow("[abc wörtlich") << 0 << 1 << QStringLiteral("[abc") << 4;
        QTest::newRow("[ wörtlich") << 5 << 1 << QStringLiteral("[") << 4;
        QTest::newRow("[xyz nicht da") << 0 << 1 << QStringLiteral("[xyz") << -1;
    }
    void suche()
    {
        QFETCH(int, aktuell);
        QFETCH(int, schritt);
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(TextSuche(kZeilen, aktuell, schritt, text), index);
    }

    void leereListe()
    {
        QCOMPARE(TextSuche({}, -1, 1, QStringLiteral("a")), -1);
        QCOMPARE(TextSuche({}, -1, -1, QStringLiteral("*")), -1);
    }

    void verlauf_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("leer") << QStringList() << QStringLiteral("a") << QStringList{QStringLiteral("a")};
        QTest::newRow("neuester zuerst") << QStringList{QStringLiteral("b"), QStringLiteral("a")}
                                         << QStringLiteral("c")
                                         << QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")};
        QTest::newRow("andere Schreibung einmal oben")
            << QStringList{QStringLiteral("b"), QStringLiteral("Zahnarzt"), QStringLiteral("a")}
            << QStringLiteral("zahnarzt")
            << QStringList{QStringLiteral("zahnarzt"), QStringLiteral("b"), QStringLiteral("a")};
        QStringList neun;
        for (int i = 1; i <= 9; ++i)
            neun << QString::number(i);
        QStringList erwartet{QStringLiteral("x")};
        erwartet += neun.mid(0, 8);
        QTest::newRow("höchstens neun") << neun << QStringLiteral("x") << erwartet;
    }
    void verlauf()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, text);
        QFETCH(QStringList, nachher);
        QCOMPARE(SuchverlaufNeu(vorher, text), nachher);
    }
};

DELVOR_TEST_MAIN(TestSuche)
#include "test_suche.moc"
