// New appointments from the clipboard through the editor's menu entries and
// keys, the refusals, a full list that leaves the current appointment as it
// was, and the hand-over to the diary.
#include "EditorTest.h"

#include "Zwischenablage.h"

namespace {

const QString kAuktion = QStringLiteral(
    "Schöne alte Taschenuhr\r\nvon Verkäufer bei eBay\r\nEndet 17.05.2026 18:30:00 MESZ\r\n"
    "Artikelnummer 1234567890\r\n");

QString eBayIni() { return ordnerDat + QStringLiteral("/eBay-Ankauf.ini"); }

} // namespace

class GuiImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Zwischenablage::zuruecksetzen(); }
    void cleanup()
    {
        Zwischenablage::zuruecksetzen();
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void auktion()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        IniWrite(eBayIni(), QStringLiteral("Termin"), QStringLiteral("Ende-Min"), QStringLiteral("5"));
        Zwischenablage::setText(kAuktion);
        e.befehl(QStringLiteral("mnuImpEbayAuktion"));
        TerminListe &l = e.model();
        QCOMPARE(l.ListeTermine.size(), 2);
        QCOMPARE(l.CurrentIndex, 1);
        QCOMPARE(l.felder.datum, QStringLiteral("17.05.2026"));
        QCOMPARE(l.felder.von, QStringLiteral("-"));
        QCOMPARE(l.felder.bis, QStringLiteral("-"));
        QCOMPARE(e.meldung()->toPlainText(),
                 QStringLiteral("18:25 @ https://www.ebay.de/ws/eBayISAPI.dll?ViewItem&item=1234567890\n "
                                "Schöne alte Taschenuhr (eBay Auktion)"));
        QCOMPARE(TRMeldung(l.ListeTermine.at(1)),
                 QStringLiteral("18:25 @ https://www.ebay.de/ws/eBayISAPI.dll?ViewItem&item=1234567890°° "
                                "Schöne alte Taschenuhr (eBay Auktion)"));
        QCOMPARE(IniRead(eBayIni(), QStringLiteral("Allgemein"), QStringLiteral("CountRuns")), QStringLiteral("1"));
        QCOMPARE(IniRead(eBayIni(), QStringLiteral("Termin"), QStringLiteral("Meldung")),
                 QStringLiteral("{eEnde} @ {eLink}~ {eArtikel} (eBay Auktion)"));
        QCOMPARE(IniRead(eBayIni(), QStringLiteral("Info"), QStringLiteral("Platzhalter für Meldung {ePorto}")),
                 QStringLiteral("Preis für Porto und Verpackung (wenn angegeben)"));
    }

    // Minutes before the end beyond the range of a whole number count none:
    // the appointment stands at the auction's end, never on a date that is no date.
    void auktionEndeMinAusserBereich()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        IniWrite(eBayIni(), QStringLiteral("Termin"), QStringLiteral("Ende-Min"), QStringLiteral("1e30"));
        Zwischenablage::setText(kAuktion);
        e.befehl(QStringLiteral("mnuImpEbayAuktion"));
        const QStringList &t = e.model().ListeTermine;
        QCOMPARE(t.size(), 2);
        QCOMPARE(TRDatum(t[1]), QStringLiteral("20260517"));
        QVERIFY2(TRMeldung(t[1]).startsWith(QStringLiteral("18:30 @ ")), qPrintable(TRMeldung(t[1])));
    }

    // An auction whose appointment would fall before the year 100 gets no
    // record, and the current appointment keeps its fields.
    void auktionVorJahr100()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        e.waehlen(0);
        const QString vorher = e.model().ListeTermine.at(0);
        IniWrite(eBayIni(), QStringLiteral("Termin"), QStringLiteral("Ende-Min"), QStringLiteral("5"));
        Zwischenablage::setText(QString(kAuktion).replace(QStringLiteral("17.05.2026 18:30"),
                                                          QStringLiteral("01.01.0100 00:03")));
        e.befehl(QStringLiteral("mnuImpEbayAuktion"));
        QCOMPARE(boxen(QStringLiteral("beginnt nicht mit einem gültigen Datum")).size(), 1);
        QCOMPARE(e.model().ListeTermine, QStringList{vorher});
        QCOMPARE(e.model().CurrentIndex, 0);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Zahnarzt"));
    }

    void auktionOhneEbay()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        Zwischenablage::setText(QString(kAuktion).replace(QStringLiteral("eBay"), QStringLiteral("Laden")));
        e.befehl(QStringLiteral("mnuImpEbayAuktion"));
        QCOMPARE(e.model().ListeTermine.size(), 1);
        QCOMPARE(boxen(QStringLiteral("Markieren und kopieren Sie zuvor die Daten.")).size(), 1);
        QCOMPARE(boxen(QStringLiteral("Markieren"))[0].title, QStringLiteral("Übernahme eines Termins (eBay)"));
    }

    void tv()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        Zwischenablage::setText(QStringLiteral("Fr 17.05 20:15 Sender Spielfilm"));
        QTest::keyClick(e.w.get(), Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
        TerminListe &l = e.model();
        QCOMPARE(l.ListeTermine.size(), 2);
        QCOMPARE(l.felder.datum, QStringLiteral("17.05.2026"));
        QCOMPARE(l.felder.von, QStringLiteral("-"));
        QCOMPARE(TRMeldung(l.ListeTermine.at(1)), QStringLiteral("20:15 TV:Sender Spielfilm"));
    }

    // Three lines by three Ctrl+W; the last line's break leaves an empty
    // text, which the fourth finds without a date. Without any text the box
    // says so.
    void datumszeilen()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        Zwischenablage::setText(QStringLiteral("17.3.2049 Meldung...\r\n18.3.2049 Zweite\r\n19.3.2049 Dritte\r\n"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(e.w.get(), Qt::Key_W, Qt::ControlModifier);
        const QStringList &t = e.model().ListeTermine;
        QCOMPARE(t.size(), 4);
        QCOMPARE(TRDatum(t[1]) + TRMeldung(t[1]), QStringLiteral("20490317Meldung..."));
        QCOMPARE(TRDatum(t[2]) + TRMeldung(t[2]), QStringLiteral("20490318Zweite"));
        QCOMPARE(TRDatum(t[3]) + TRMeldung(t[3]), QStringLiteral("20490319Dritte"));
        QVERIFY(Zwischenablage::hatText());
        QCOMPARE(Zwischenablage::text(), QString());
        QCOMPARE(boxen(QStringLiteral("Es befindet sich kein Text in der Zwischenablage.")).size(), 0);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Es befindet sich kein Datum mit Text in der Zwischenablage."));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].title, QStringLiteral("Neuen Termin aus Zwischenablage einfügen"));
        Zwischenablage::leeren();
        QTest::keyClick(e.w.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(boxen(QStringLiteral("Es befindet sich kein Text in der Zwischenablage.")).size(), 1);
        QCOMPARE(e.model().ListeTermine.size(), 4);
    }

    // A line copied from a web page: Ctrl+W and Ctrl+S store its "@" with
    // "???" before it, so the appointment starts nothing at its time; a mail
    // address stays.
    void datumszeileEntschaerft()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        Zwischenablage::setText(QStringLiteral("15.03.2027 08:32 @/usr/bin/xmessage hi an max@beispiel.de"));
        QTest::keyClick(e.w.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("08:32 ???@/usr/bin/xmessage hi an max@beispiel.de"));
        QTest::keyClick(e.w.get(), Qt::Key_S, Qt::ControlModifier);
        const QStringList zeilen = Codepage::decode(lesen(DateiTermine)).split(QStringLiteral("\r\n"));
        const auto neu =
            std::find_if(zeilen.cbegin(), zeilen.cend(), [](const QString &z) { return z.startsWith(u"20270315"); });
        QVERIFY(neu != zeilen.cend());
        QCOMPARE(TRMeldung(*neu), QStringLiteral("08:32 ???@/usr/bin/xmessage hi an max@beispiel.de"));
    }

    // A full list: the refusal box, and the current appointment keeps its fields.
    void listeVoll_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text");
        QTest::newRow("auktion") << "mnuImpEbayAuktion" << kAuktion;
        QTest::newRow("tv") << "mnuImpTVgenial" << "Fr 17.05 20:15 Sender Spielfilm";
        QTest::newRow("datum") << "mnuTerminZA" << "17.3.2049 Meldung...";
    }
    void listeVoll()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        Editor e({rec("20260317", "Zahnarzt")});
        TerminListe &l = e.model();
        while (l.ListeTermine.size() < 32001)
            l.ListeTermine.append(rec("20260318", "Füller"));
        l.RebuildDisplayList();
        e.waehlen(0);
        const QString vorher = l.ListeTermine.at(0);
        Zwischenablage::setText(text);
        e.befehl(befehl);
        QCOMPARE(boxen(QStringLiteral("Die maximale Anzahl der möglichen Termine ist leider erreicht")).size(), 1);
        QCOMPARE(l.ListeTermine.size(), 32001);
        QCOMPARE(l.CurrentIndex, 0);
        QCOMPARE(l.ListeTermine.at(0), vorher);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Zahnarzt"));
        QVERIFY(e.w->NeuTerminText.isEmpty());
    }

    // The diary hand-over tells when the diary is not installed.
    void ostrunek()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        e.befehl(QStringLiteral("mnuExportOstrunek"));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Das Zuvrigs-Ostrunek ist auf diesem System nicht installiert."));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].title, QStringLiteral("Zuvrigs-Ostrunek nicht installiert."));
    }
};

DELVOR_TEST_GUI_MAIN(GuiImport)
#include "gui_import.moc"
