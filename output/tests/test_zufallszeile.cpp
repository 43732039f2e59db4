// The saying of the day: wrapping, drawing, the recent list, the file found in
// the data folder, the boxes for a missing or too short file.
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Zufall.h"
#include "Zufallszeile.h"

#include <QTest>

#include <memory>

namespace {

QString abschnitt() { return QStringLiteral("Delvor"); }

QStringList datei(int zeilen, const QString &erste = QStringLiteral("..Heute gesagt"))
{
    QStringList l{erste};
    for (int i = 2; i <= zeilen; ++i)
        l << QStringLiteral("Satz %1").arg(i);
    return l;
}

} // namespace

class TestZufallszeile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        Dialog::clearShown();
    }
    void cleanup() { m_env.reset(); }

    void umbrechen_data()
    {
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("semicolon after column 25, comma too early")
            << "Wer nicht wagt, der nicht gewinnt; so sagt man jedenfalls in vielen Gegenden des Landes."
            << "Wer nicht wagt, der nicht gewinnt;~  so sagt man jedenfalls in vielen Gegenden des Landes.";
        QTest::newRow("short") << "Kurz und bündig." << "Kurz und bündig.";
        QTest::newRow("blank after column 55") << QString(55, u'a') + QStringLiteral(" bbb ccc")
                                               << QString(55, u'a') + QStringLiteral(" ~ bbb ccc");
        QTest::newRow("colon too early") << "Achtung: ganz kurz" << "Achtung: ganz kurz";
    }
    void umbrechen()
    {
        QFETCH(QString, satz);
        QFETCH(QString, erwartet);
        QCOMPARE(ZufallszeileUmbrechen(satz), erwartet);
    }

    void zuletztListe()
    {
        QCOMPARE(ZufallszeileZuletzt(QStringLiteral(".0000"), 7), QStringLiteral(".0000.0007"));
        QCOMPARE(ZufallszeileZuletzt(QStringLiteral("x"), 7), QStringLiteral(".0000.0007"));
        QString l = ZufallszeileZuletzt(QStringLiteral(".0000"), 7);
        for (int j = 20; j < 29; ++j)
            l = ZufallszeileZuletzt(l, j);
        QCOMPARE(l.size(), 50);
        QVERIFY(l.startsWith(QStringLiteral(".0007")));
    }

    void ziehenMeidetLetzte()
    {
        Zufall::seed(42);
        const QString zuletzt = QStringLiteral(".0002.0003.0004.0005.0006.0007.0008.0009.0010.0011");
        for (int i = 0; i < 200; ++i) {
            const int j = ZufallszeileZiehen(12, zuletzt);
            QCOMPARE(j, 12);
        }
        QSet<int> gesehen;
        for (int i = 0; i < 2000; ++i) {
            const int j = ZufallszeileZiehen(12, QStringLiteral(".0000"));
            QVERIFY(j >= 2 && j <= 12);
            gesehen << j;
        }
        QCOMPARE(gesehen.size(), 11);
    }

    // A stored list longer than the list keeps (eleven entries for twelve
    // lines) blocks only its last ten: the drawing ends with the free line.
    void ziehenEndetImmer_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("zuletzt");
        QTest::addColumn<int>("frei");
        QTest::newRow("eleven entries, twelve lines")
            << 12 << ".0002.0003.0004.0005.0006.0007.0008.0009.0010.0011.0012" << 2;
        QTest::newRow("every line blocked, two lines") << 2 << ".0002" << 2;
        QTest::newRow("all but one of four") << 4 << ".0002.0003" << 4;
    }
    void ziehenEndetImmer()
    {
        QFETCH(int, zeilen);
        QFETCH(QString, zuletzt);
        QFETCH(int, frei);
        Zufall::seed(42);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(ZufallszeileZiehen(zeilen, zuletzt), frei);
    }

    // The rule itself: with a fixed seed the same lines in the same order.
    void ziehenFesteFolge()
    {
        Zufall::seed(2027);
        QList<int> folge;
        for (int i = 0; i < 12; ++i)
            folge << ZufallszeileZiehen(40, QStringLiteral(".0000"));
        QCOMPARE(folge, (QList<int>{28, 14, 9, 27, 9, 4, 4, 17, 37, 40, 12, 18}));
        // Blocked lines are drawn again: the same seed, the first two blocked.
        Zufall::seed(2027);
        const QString zuletzt = QStringLiteral(".%1.%2").arg(folge[0], 4, 10, QLatin1Char('0')).arg(folge[1], 4, 10, QLatin1Char('0'));
        QCOMPARE(ZufallszeileZiehen(40, zuletzt), folge[2] == folge[0] || folge[2] == folge[1] ? folge[3] : folge[2]);
    }

    void ausgeschaltet()
    {
        QCOMPARE(TerminAusgabeRnd(QStringLiteral("Text")), QStringLiteral("Text"));
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermine"), QStringLiteral("0"));
        QCOMPARE(TerminAusgabeRnd(QStringLiteral("Text")), QStringLiteral("Text"));
        QVERIFY(Dialog::shown().isEmpty());
    }

    void ausDemDatenordner()
    {
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermine"), QStringLiteral("1"));
        const QString pfad = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.daz"), datei(12));
        Zufall::seed(7);
        const QString text = TerminAusgabeRnd(QStringLiteral("Ausgabe"));
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(IniRead(QString(), abschnitt(), QStringLiteral("ZufallsTermineFile")), pfad);
        const QString zuletzt = IniRead(QString(), abschnitt(), QStringLiteral("ZufallsTermineZuletzt"));
        QCOMPARE(zuletzt.size(), 10);
        const int j = zuletzt.mid(6).toInt();
        QCOMPARE(text, QStringLiteral("Ausgabe\r\nHeute gesagt\r\nSatz %1\r\n").arg(j));
    }

    void zuWenigZeilen_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::newRow("11 lines") << 11;
        QTest::newRow("empty") << 0;
    }
    void zuWenigZeilen()
    {
        QFETCH(int, zeilen);
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermine"), QStringLiteral("1"));
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.daz"), datei(zeilen));
        QCOMPARE(TerminAusgabeRnd(QStringLiteral("A")), QStringLiteral("A"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Delvor, Zufallstermine ausgeben"));
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("In der Zufalls-Termin-Datei sind leider nicht genügend viele Zeilen vorhanden."));
        QCOMPARE(IniRead(QString(), abschnitt(), QStringLiteral("ZufallsTermineZuletzt"), QStringLiteral("-")),
                 QStringLiteral("-"));
    }

    void dateiFehlt()
    {
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermine"), QStringLiteral("2"));
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermineFile"), QStringLiteral("/nirgends/Sprüche.daz"));
        QCOMPARE(TerminAusgabeRnd(QStringLiteral("A")), QStringLiteral("A"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Kann die Zufalls-Termin-Datei »") + ordnerDat
                     + QStringLiteral("/Sprüche.daz« nicht finden."));
        QCOMPARE(IniRead(QString(), abschnitt(), QStringLiteral("ZufallsTermineFile")),
                 QStringLiteral("/nirgends/Sprüche.daz"));
    }

    void ohneUeberschriftUndMitZeichen()
    {
        // A first line without ".." is neither heading nor drawn; "°°" breaks.
        IniWrite(QString(), abschnitt(), QStringLiteral("ZufallsTermine"), QStringLiteral("1"));
        QStringList l = datei(12, QStringLiteral("Erste Zeile"));
        for (int i = 1; i < l.size(); ++i)
            l[i] = QStringLiteral("  Eins°°Zwei  ");
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.daz"), l);
        QCOMPARE(TerminAusgabeRnd(QString()), QStringLiteral("\r\nDer Satz des Tages:\r\nEins\r\nZwei\r\n"));
    }
};

DELVOR_TEST_MAIN(TestZufallszeile)
#include "test_zufallszeile.moc"
