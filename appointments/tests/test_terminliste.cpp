// The list model: fields to record and back, display list, TerminTest.
#include "Dialog.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

namespace {

const QString kGeschenke = QStringLiteral("202612243T  -   Mo        1J  Anna   Geschenke°°kaufen");

TerminFelder geschenkFelder()
{
    return {QStringLiteral("24.12.2026"), QStringLiteral("3t"), QString(), QStringLiteral("Mo 'Montag"),
            QStringLiteral("1j"), QStringLiteral("ANNA"), QStringLiteral("Geschenke\r\nkaufen")};
}

// A list of n records "a", "b", … on 01.01.2027, first one selected.
void fuellen(TerminListe &liste, int n)
{
    for (int i = 0; i < n; ++i)
        liste.ListeTermine.append(QStringLiteral("20270101-   -   -         -   Alle   ") + QChar(u'a' + i));
    liste.CurrentIndex = 0;
    liste.RebuildDisplayList();
}

} // namespace

class TestTerminListe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }

    void feldZuRecord()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        TerminListe liste;
        fuellen(liste, 2);
        int geaendert = 0;
        liste.rueckrufe.listeGeaendert = [&geaendert] { ++geaendert; };
        liste.felder = geschenkFelder();
        liste.FieldsToRecord();
        QCOMPARE(liste.ListeTermine[0], kGeschenke);
        QCOMPARE(liste.ListeAnzeige[0], QStringLiteral("24.12.2026 Do: Geschenke°°kaufen"));
        QCOMPARE(liste.Unsaved, qint16(1));
        QCOMPARE(geaendert, 1);
        // The same fields again change nothing.
        liste.Unsaved = 0;
        liste.FieldsToRecord();
        QCOMPARE(liste.Unsaved, qint16(0));
        // Refresh shows the stored form.
        liste.StoreFields(1);
        QCOMPARE(liste.felder.von, QStringLiteral("3T"));
        QCOMPARE(liste.felder.filter, QStringLiteral("Mo"));
        QCOMPARE(liste.felder.meldung, QStringLiteral("Geschenke\r\nkaufen"));
    }

    // A record in the built form is shown without becoming unsaved; the
    // placeholder is rewritten when shown.
    void zeigen()
    {
        TestUmgebung env;
        TerminListe liste;
        liste.ListeTermine = {kGeschenke, QStringLiteral("20270101-   -   -         -   Alle   x°°y")};
        liste.CurrentIndex = 1;
        liste.RebuildDisplayList();
        QCOMPARE(liste.felder.meldung, QStringLiteral("x\r\ny"));
        QCOMPARE(liste.UndoRecord, liste.ListeTermine[1]);
        QCOMPARE(liste.Unsaved, qint16(0));

        TerminListe leer;
        QCOMPARE(leer.DummyRecordKey, QStringLiteral("20271231"));
        leer.ShowCurrent();
        QCOMPARE(leer.ListeTermine, QStringList{QStringLiteral("20271231-   -   -         -   Alle   ?")});
        QCOMPARE(leer.Unsaved, qint16(1));
    }

    // A record in another form than the built one (lower case, a pair hidden
    // by blanks) is kept as it is spelled while it is only selected or its
    // fields stored as shown; an edit builds it.
    void wieGeschrieben()
    {
        TestUmgebung env;
        TerminListe liste;
        const QString anders = QStringLiteral("202701013t  -   -         -   Alle   x  ") + kZeilenumbruchImTermin;
        liste.ListeTermine = {kGeschenke, anders};
        liste.CurrentIndex = 0;
        liste.RebuildDisplayList();
        liste.auswaehlen(1);
        liste.StoreFields(1);
        QCOMPARE(liste.ListeTermine[1], anders);
        QCOMPARE(liste.Unsaved, qint16(0));
        liste.felder.meldung += QStringLiteral("y");
        liste.StoreFields(1);
        QCOMPARE(liste.ListeTermine[1],
                 QStringLiteral("202701013T  -   -         -   Alle   x  ") + kZeilenumbruchImTermin + u'y');
        QCOMPARE(liste.Unsaved, qint16(1));
    }

    void fuellenSperrtSpeichern()
    {
        TestUmgebung env;
        TerminListe liste;
        fuellen(liste, 1);
        const QStringList vorher = liste.ListeTermine;
        liste.FillingFields = true;
        liste.felder.meldung = QStringLiteral("neu");
        liste.StoreFields(1);
        QCOMPARE(liste.ListeTermine, vorher);
        QCOMPARE(liste.Unsaved, qint16(0));
    }

    void rebuild_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("auswahl");
        QTest::newRow("mitten") << 1 << 1;
        QTest::newRow("hinter dem Ende") << 7 << 0;
        QTest::newRow("keiner") << -1 << -1;
    }
    void rebuild()
    {
        QFETCH(int, index);
        QFETCH(int, auswahl);
        TestUmgebung env;
        TerminListe liste;
        liste.ListeTermine = {QStringLiteral("20270101-   -   -         -   Alle   a"),
                              QStringLiteral("2027XX01-   -   -         -   Alle   b"),
                              QStringLiteral("20270103-   -   -         -   Alle   c"),
                              QStringLiteral("20270103-   -   -         -   Alle   d"),
                              QStringLiteral("20270104-   -   -         -   Alle   e")};
        liste.CurrentIndex = index;
        liste.RebuildDisplayList();
        QCOMPARE(liste.ListeAnzeige.size(), 5);
        QCOMPARE(liste.ListeAnzeige[1], QStringLiteral("01.XX.2027 ??: b"));
        // Runs of one date and the dates after them: each line as it is alone.
        for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i)
            QCOMPARE(liste.ListeAnzeige[i], DisplayLine(liste.ListeTermine[i]));
        QCOMPARE(liste.ListIndex, auswahl);
        if (auswahl >= 0)
            QCOMPARE(liste.CurrentIndex, auswahl);
    }

    void terminTest_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("OK") << int(Dialog::OK);
        QTest::newRow("Abbrechen") << int(Dialog::Cancel);
    }
    void terminTest()
    {
        QFETCH(int, antwort);
        TestUmgebung env;
        OrdnerInit();
        DateiPfadeSetzen();
        TerminListe liste;
        fuellen(liste, 2);
        liste.CurrentIndex = 9;
        liste.ListeAnzeige.removeLast();
        Dialog::queueAnswer(antwort);
        bool beendet = false;
        liste.rueckrufe.beenden = [&beendet] { beendet = true; };
        QCOMPARE(liste.TerminTest(), antwort == Dialog::OK);
        QCOMPARE(liste.CurrentIndex, 0);
        QCOMPARE(beendet, antwort == Dialog::Cancel);
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown s = Dialog::shown().first();
        QCOMPARE(s.title, QStringLiteral("Zuvrigs-Delvor TerminTest"));
        QCOMPARE(s.style, int(Dialog::OKCancel | Dialog::Critical | Dialog::AmEndeButton1));
        QVERIFY(s.text.startsWith(QStringLiteral("Es ist ein Verwaltungsproblem innerhalb der Termin-Datei '")));
        QVERIFY(s.text.contains(QStringLiteral("' aufgetreten (1 : 2)\r\n\r\nWenn möglich sollten Sie die Datei '")));
        QVERIFY(s.text.endsWith(QStringLiteral("' aus einer Datensicherung zurückspielen.\r\n\r\nMöchten Sie trotzdem fortfahren.")));
    }

    // A typed character the data file cannot hold is left out of the
    // record, and the user is told once.
    void fremdesZeichen()
    {
        TestUmgebung env;
        TerminListe liste;
        fuellen(liste, 1);
        liste.felder.meldung = QStringLiteral("Grüße ✓ Ω");
        liste.StoreFields(0);
        QCOMPARE(TRMeldung(liste.ListeTermine[0]), QStringLiteral("Grüße"));
        liste.felder.meldung = QStringLiteral("Grüße ✓ Ω!");
        liste.StoreFields(0);
        QCOMPARE(TRMeldung(liste.ListeTermine[0]), QStringLiteral("Grüße  !"));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("✓Ω")));
    }

    void auswahlUndUndo()
    {
        TestUmgebung env;
        TerminListe liste;
        fuellen(liste, 3);
        liste.auswaehlen(2);
        QCOMPARE(liste.CurrentIndex, 2);
        QCOMPARE(liste.UndoRecord, liste.ListeTermine[2]);
        QCOMPARE(liste.UndoDisplayLine, QStringLiteral("01.01.2027 Fr: c"));
        liste.felder.meldung = QStringLiteral("geändert");
        liste.STMeldung_Change();
        QCOMPARE(TRMeldung(liste.ListeTermine[2]), QStringLiteral("geändert"));
        QCOMPARE(TRMeldung(liste.UndoRecord), QStringLiteral("c"));
    }
};

DELVOR_TEST_MAIN(TestTerminListe)
#include "test_terminliste.moc"
