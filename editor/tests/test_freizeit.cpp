// The free-date search's headings, day lists and printed lines, without a
// window: a holiday and three appointments around Christmas 2026.
#include "Freizeit.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Eingabe;

namespace {

QString rec(const QString &key, const QString &von, const QString &meldung)
{
    return key + von.leftJustified(4) + QStringLiteral("-   -         -   Alle   ") + meldung;
}

const QStringList kTermine = {
    rec(QStringLiteral("20261225"), QStringLiteral("-"), QStringLiteral("Gans essen")),
    rec(QStringLiteral("20261227"), QStringLiteral("-"), QStringLiteral("  Kino  ")),
    rec(QStringLiteral("20261227"), QStringLiteral("2T"), QStringLiteral("Anruf Oma°°Nummer")),
    rec(QStringLiteral("20261226"), QStringLiteral("-"), QStringLiteral("@/bin/true")),
};

} // namespace

class TestFreizeit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        DateiPfadeSetzen();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {QStringLiteral("[Zyklisch]"), QStringLiteral("25.12=1. Weihnachtstag")});
    }
    void cleanup() { m_env.reset(); }

    void tage_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QStringList>("zeilen");
        const QString a = QStringLiteral("25.12.2026 Gans essen");
        const QString b = QStringLiteral("27.12.2026 Kino");
        const QString c = QStringLiteral("27.12.2026 Anruf Oma°°Nummer");
        QTest::newRow("Feiertag, 1 Termin")
            << QDate(2026, 12, 25) << 1
            << QStringLiteral("Freitag, 25. Dezember 2026 · 52. Woche · 1. Weihnachtstag · 1 Termin") << QStringList{a};
        QTest::newRow("Befehl zählt nicht")
            << QDate(2026, 12, 26) << 1 << QStringLiteral("Samstag, 26. Dezember 2026 · 52. Woche · Keine Termine")
            << QStringList();
        QTest::newRow("2 Termine") << QDate(2026, 12, 27) << 1
                                   << QStringLiteral("Sonntag, 27. Dezember 2026 · 52. Woche · 2 Termine")
                                   << QStringList{b, c};
        QTest::newRow("Woche 53") << QDate(2026, 12, 28) << 1
                                  << QStringLiteral("Montag, 28. Dezember 2026 · 53. Woche · Keine Termine")
                                  << QStringList();
        QTest::newRow("Meldebereich trägt anderes Datum")
            << QDate(2026, 12, 25) << 0
            << QStringLiteral("Freitag, 25. Dezember 2026 · 52. Woche · 1. Weihnachtstag · 2 Termine")
            << QStringList{a, c};
        QTest::newRow("Meldebereich Vortag") << QDate(2026, 12, 26) << 0
                                             << QStringLiteral("Samstag, 26. Dezember 2026 · 52. Woche · 1 Termin")
                                             << QStringList{c};
    }
    void tage()
    {
        QFETCH(QDate, tag);
        QFETCH(int, modus);
        QFETCH(QString, kopf);
        QFETCH(QStringList, zeilen);
        const QStringList ist = FreizeitZeilen(kTermine, tag, modus);
        QCOMPARE(ist, zeilen);
        QCOMPARE(FreizeitKopf(tag, int(ist.size())), kopf);
    }

    // The printout holds all four days in order, each heading over its lines.
    void druckzeilen()
    {
        const QStringList druck = FreizeitDruckzeilen(kTermine, QDate(2026, 12, 25), 1);
        QCOMPARE(druck, (QStringList{
                            QStringLiteral("Freitag, 25. Dezember 2026 · 52. Woche · 1. Weihnachtstag · 1 Termin"),
                            QStringLiteral("25.12.2026 Gans essen"),
                            QString(),
                            QStringLiteral("Samstag, 26. Dezember 2026 · 52. Woche · Keine Termine"),
                            kKeineTermine,
                            QString(),
                            QStringLiteral("Sonntag, 27. Dezember 2026 · 52. Woche · 2 Termine"),
                            QStringLiteral("27.12.2026 Kino"),
                            QStringLiteral("27.12.2026 Anruf Oma°°Nummer"),
                            QString(),
                            QStringLiteral("Montag, 28. Dezember 2026 · 53. Woche · Keine Termine"),
                            kKeineTermine,
                        }));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestFreizeit)
#include "test_freizeit.moc"
