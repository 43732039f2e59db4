// The day counter's count, result text and caption.
#include "Ordner.h"
#include "Tagezaehlen.h"
#include "TestUmgebung.h"
#include "Texte.h"
#include "Uhr.h"

#include <QTest>

using Tagezaehlen::Auswahl;

namespace {

const Auswahl kAlleWochentage = {true, true, true, true, true, true, true, false};
const Auswahl kKeine = {};

} // namespace

class TestTagezaehlen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        OrdnerInit();
    }
    void cleanup() { m_env.reset(); }

    void zaehler_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<Auswahl>("ja");
        QTest::addColumn<Auswahl>("nein");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("ganzes Jahr")
            << QStringLiteral("01.01.2026") << QStringLiteral("31.12.2026") << kAlleWochentage << kKeine
            << QStringLiteral("Der Zeitraum\r\nvom 01.01.2026 bis zum 31.12.2026\r\numfasst insgesamt 364 Tage\r\n"
                              "und 364 gezählte Tage.\r\n\r\nGezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa\r\n\r\n"
                              "Nicht gezählt wurden: -")
            << QStringLiteral("Tage zählen: 364 / 364");
        QTest::newRow("gleicher Tag") << QStringLiteral("05.03.2026") << QStringLiteral("05.03.2026")
                                      << kAlleWochentage << kKeine
                                      << QStringLiteral("Der Zeitraum\r\nvom 05.03.2026 bis zum 05.03.2026\r\n"
                                                        "umfasst insgesamt 0 Tage\r\nund 0 gezählte Tage.\r\n\r\n"
                                                        "Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa\r\n\r\n"
                                                        "Nicht gezählt wurden: -")
                                      << QStringLiteral("Tage zählen: 0 / 0");
        QTest::newRow("ein Tag") << QStringLiteral("05.03.2026") << QStringLiteral("06.03.2026") << kAlleWochentage
                                 << kKeine
                                 << QStringLiteral("Der Zeitraum\r\nvom 05.03.2026 bis zum 06.03.2026\r\n"
                                                   "umfasst insgesamt 1 Tag\r\nund 1 gezählte Tag.\r\n\r\n"
                                                   "Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa\r\n\r\n"
                                                   "Nicht gezählt wurden: -")
                                 << QStringLiteral("Tage zählen: 1 / 1");
        // 1000 days: 142 weeks and 6 days; from Friday 01.01.2027 the six
        // days after the weeks are Sa … Th, of them four are Mo–Fr.
        QTest::newRow("1000 Tage") << QStringLiteral("01.01.2027") << QStringLiteral("27.09.2029")
                                   << Auswahl{false, true, true, true, true, true, false, false}
                                   << Auswahl{true, false, false, false, false, false, true, false}
                                   << QStringLiteral("Der Zeitraum\r\nvom 01.01.2027 bis zum 27.09.2029\r\n"
                                                     "umfasst insgesamt 1.000 Tage\r\nund 714 gezählte Tage.\r\n\r\n"
                                                     "Gezählt wurden: Mo, Di, Mi, Do, Fr\r\n\r\n"
                                                     "Nicht gezählt wurden: So, Sa")
                                   << QStringLiteral("Tage zählen: 714 / 1.000");
        QTest::newRow("nichts angehakt") << QStringLiteral("01.01.2026") << QStringLiteral("11.01.2026") << kKeine
                                         << kKeine
                                         << QStringLiteral("Der Zeitraum\r\nvom 01.01.2026 bis zum 11.01.2026\r\n"
                                                           "umfasst insgesamt 10 Tage\r\nund 0 gezählte Tage.\r\n\r\n"
                                                           "Gezählt wurden: -\r\n\r\nNicht gezählt wurden: -")
                                         << QStringLiteral("Tage zählen: 0 / 10");
    }
    void zaehler()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(Auswahl, ja);
        QFETCH(Auswahl, nein);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        QList<int> stand;
        const Tagezaehlen::Ergebnis e = Tagezaehlen::zaehlen(von, bis, ja, nein, [&](int p) { stand.append(p); });
        QVERIFY(e.ok);
        QCOMPARE(PrepareMsgText(e.text), text);
        QCOMPARE(e.titel, titel);
        QCOMPARE(stand.size(), int(e.gesamt));
        if (!stand.isEmpty())
            QCOMPARE(stand.last(), 100);
    }

    // Holidays from Feiertag.dci: Mo–Fr without holidays, and holidays only.
    void feiertage()
    {
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {QStringLiteral("[Zyklisch]"), QStringLiteral("01.05=Tag der Arbeit"),
                                 QStringLiteral("03.10=Tag der Deutschen Einheit"), QStringLiteral("[Einmalig]"),
                                 QStringLiteral("14.05.2026=Christi Himmelfahrt")});
        // 30.04.2026 (Thursday) to 31.05.2026: May 2026 has 21 weekdays, two of them holidays.
        const Auswahl moFr = {false, true, true, true, true, true, false, false};
        const Auswahl saSoFeiertag = {true, false, false, false, false, false, true, true};
        Tagezaehlen::Ergebnis e = Tagezaehlen::zaehlen(QStringLiteral("30.04.2026"), QStringLiteral("31.05.2026"),
                                                       moFr, saSoFeiertag);
        QCOMPARE(e.gezaehlt, 19);
        QVERIFY(e.text.contains(QStringLiteral("Nicht gezählt wurden: So, Sa, Feiertage")));
        const Auswahl nurFeiertage = {false, false, false, false, false, false, false, true};
        e = Tagezaehlen::zaehlen(QStringLiteral("30.04.2026"), QStringLiteral("31.05.2026"), nurFeiertage, kKeine);
        QCOMPARE(e.gezaehlt, 2);
        QCOMPARE(e.titel, QStringLiteral("Tage zählen: 2 / 31"));
    }

    void umgekehrt()
    {
        const Tagezaehlen::Ergebnis e = Tagezaehlen::zaehlen(QStringLiteral("31.12.2026"), QStringLiteral("01.01.2026"),
                                                             kAlleWochentage, kKeine);
        QVERIFY(e.getauscht);
        QCOMPARE(e.von, QStringLiteral("01.01.2026"));
        QCOMPARE(e.bis, QStringLiteral("31.12.2026"));
        QVERIFY(e.text.startsWith(QStringLiteral("Der Zeitraum~vom 01.01.2026 bis zum 31.12.2026~")));
    }

    void ungueltig_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("Start") << QStringLiteral("31.2.2026") << QStringLiteral("01.03.2026")
                               << QStringLiteral("»31.2.2026« ist kein gültiges Datum.");
        QTest::newRow("Ende") << QStringLiteral("01.03.2026") << QStringLiteral("morgen")
                              << QStringLiteral("»morgen« ist kein gültiges Datum.");
    }
    void ungueltig()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, fehler);
        const Tagezaehlen::Ergebnis e = Tagezaehlen::zaehlen(von, bis, kAlleWochentage, kKeine);
        QVERIFY(!e.ok);
        QCOMPARE(e.fehler, fehler);
        QVERIFY(e.text.isEmpty());
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestTagezaehlen)
#include "test_tagezaehlen.moc"
