// Sort by date and by message.
#include "Sortierung.h"
#include "TerminListe.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

namespace {

QString rec(const QString &key, const QString &meldung, const QString &zyklus = QStringLiteral("-"))
{
    return key + QStringLiteral("-   -   -         ") + zyklus.leftJustified(4) + QStringLiteral("Alle   ") + meldung;
}

QStringList meldungen(const TerminListe &liste)
{
    QStringList m;
    for (const QString &r : liste.ListeTermine)
        m.append(r.left(8) + u' ' + TRMeldung(r));
    return m;
}

void setzen(TerminListe &liste, const QStringList &records, int aktuell)
{
    liste.ListeTermine = records;
    liste.CurrentIndex = aktuell;
    liste.RebuildDisplayList();
}

} // namespace

class TestSortierung : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nachDatum_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Datum vor Meldung") << QStringList{rec("20270101", "a"), rec("20261224", "z")}
                                           << QStringList{"20261224 z", "20270101 a"};
        QTest::newRow("Groß vor klein") << QStringList{rec("20270101", "b"), rec("20270101", "B")}
                                        << QStringList{"20270101 B", "20270101 b"};
        QTest::newRow("Umlaut nach z") << QStringList{rec("20270101", "Ärger"), rec("20270101", "Zahnarzt")}
                                       << QStringList{"20270101 Zahnarzt", "20270101 Ärger"};
        QTest::newRow("Präfix zuerst") << QStringList{rec("20270101", "ab"), rec("20270101", "a")}
                                       << QStringList{"20270101 a", "20270101 ab"};
    }
    void nachDatum()
    {
        QFETCH(QStringList, records);
        QFETCH(QStringList, erwartet);
        TestUmgebung env;
        TerminListe liste;
        setzen(liste, records, 0);
        QStringList status;
        liste.rueckrufe.status = [&status](const QString &t) { status.append(t); };
        liste.Unsaved = 0;
        PulOrdneDatum_Click(liste);
        QCOMPARE(meldungen(liste), erwartet);
        QCOMPARE(liste.ListeAnzeige.size(), erwartet.size());
        QCOMPARE(status, (QStringList{"Termine nach Datum ordnen", "Termine nach Datum ordnen #2", "Bereit"}));
        QCOMPARE(liste.Unsaved, qint16(0));
    }

    // Equal keys keep their order; the current record stays current, found
    // by everything but its date.
    void aktuellerBleibt()
    {
        TestUmgebung env;
        TerminListe liste;
        const QString x1 = rec("20270105", "gleich");
        const QString x2 = QStringLiteral("20270105-   -   Mo        -   Alle   gleich");
        setzen(liste, {rec("20270301", "spät"), x1, x2, rec("20260101", "früh")}, 2);
        PulOrdneDatum_Click(liste);
        QCOMPARE(liste.ListeTermine, (QStringList{rec("20260101", "früh"), x1, x2, rec("20270301", "spät")}));
        QCOMPARE(liste.CurrentIndex, 2);
        QCOMPARE(liste.ListIndex, 2);
        QCOMPARE(liste.UndoRecord, x2);

        // The date moved (cycle advance): still found.
        liste.ListeTermine[2].replace(0, 8, QStringLiteral("20280101"));
        PulOrdneDatum_Click(liste);
        QCOMPARE(liste.CurrentIndex, 3);
        QCOMPARE(liste.ListeTermine[3].left(8), QStringLiteral("20280101"));

        // A current record that is no longer there: the first record.
        liste.CurrentIndex = 7;
        PulOrdneDatum_Click(liste);
        QCOMPARE(liste.CurrentIndex, 0);

        // A long message: found by its first 256 characters.
        const QString lang = rec("20270201", QString(300, u'x'));
        setzen(liste, {rec("20270301", "spät"), lang, rec("20260101", "früh")}, 1);
        PulOrdneDatum_Click(liste);
        QCOMPARE(liste.CurrentIndex, 1);
    }

    void leereListe()
    {
        TestUmgebung env;
        TerminListe liste;
        PulOrdneDatum_Click(liste);
        QCOMPARE(liste.ListeTermine.size(), 1);
        QCOMPARE(liste.ListeTermine[0].left(8), liste.DummyRecordKey);
        QCOMPARE(liste.ListeAnzeige.size(), 1);
    }

    void nachMeldung()
    {
        TestUmgebung env;
        TerminListe liste;
        const QStringList records{rec("20270101", "Bank"), rec("20270102", "anruf"), rec("20260101", "Zoo"),
                                  rec("20270101", "Anruf"), rec("20260505", "Ärger"), rec("20261231", "anruf")};
        setzen(liste, records, 4);
        QStringList status;
        liste.rueckrufe.status = [&status](const QString &t) { status.append(t); };
        PulOrdneMeldung_Click(liste);
        QCOMPARE(meldungen(liste), (QStringList{"20261231 anruf", "20270101 Anruf", "20270102 anruf", "20260505 Ärger",
                                                "20270101 Bank", "20260101 Zoo"}));
        QCOMPARE(liste.ListeTermine[liste.CurrentIndex], records[4]);
        QCOMPARE(liste.ListIndex, liste.CurrentIndex);
        QCOMPARE(status, (QStringList{"Termine nach Meldung ordnen", "Bereit"}));
    }

    void platzhalterNachMeldung()
    {
        TestUmgebung env;
        TerminListe liste;
        liste.ListeTermine = {liste.DummyRecordKey};
        PulOrdneMeldung_Click(liste);
        QCOMPARE(liste.ListeTermine.size(), 1);
        QCOMPARE(liste.ListeTermine[0].left(8), liste.DummyRecordKey);
    }

    // Lines shorter than a key, or without a message, sort as their text: a prefix first.
    void kurzeZeilen()
    {
        const QStringList records{"2027", rec("20270101", "a"), "20270101", "202"};
        QCOMPARE(DatumReihenfolge(records), (QList<qsizetype>{3, 0, 2, 1}));
    }

    // The stable sort gives the order of the exchange sort it replaces, for
    // short messages and for long ones alike up to their 12th character and
    // beyond, prefixes of each other among them.
    void wieBubblesort_data()
    {
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("kurz") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d"), QStringLiteral("e")};
        QTest::newRow("lang") << QStringList{QString(), QStringLiteral("Termin"), QStringLiteral("Termin 1"),
                                             QStringLiteral("Termin 12345"), QStringLiteral("Termin 123456"),
                                             QStringLiteral("Termin 1234567"), QStringLiteral("Termin 12345678"),
                                             QStringLiteral("Termin 123456ä"), QStringLiteral("Termin 123456z"),
                                             QStringLiteral("Termin 2"), QStringLiteral("Tag")};
    }
    void wieBubblesort()
    {
        QFETCH(QStringList, meldungen);
        QStringList records;
        for (int i = 0; i < 300; ++i)
            records.append(rec(QStringLiteral("2027%1").arg(1 + (i * 37) % 12, 2, 10, QLatin1Char('0')) + QStringLiteral("01"),
                               meldungen[(i * 7) % meldungen.size()]) + QString::number(i % 3));
        QStringList schluessel;
        for (const QString &r : records)
            schluessel.append(r.left(8) + r.mid(37, 1024));
        QStringList bubble = records;
        for (qsizetype k = bubble.size() - 2; k >= 0; --k)
            for (qsizetype j = 0; j <= k; ++j)
                if (schluessel[j] > schluessel[j + 1]) {
                    schluessel.swapItemsAt(j, j + 1);
                    bubble.swapItemsAt(j, j + 1);
                }
        QStringList stabil;
        for (qsizetype i : DatumReihenfolge(records))
            stabil.append(records[i]);
        QCOMPARE(stabil, bubble);
    }
};

DELVOR_TEST_MAIN(TestSortierung)
#include "test_sortierung.moc"
