// The appointment record: columns, the build from the editing fields, the
// way back into the fields and the display line.
#include "Termin.h"
#include "TestUmgebung.h"

#include <QTest>

namespace {

const QString kGrad = QStringLiteral("\u00B0\u00B0");

TerminFelder felder(const QString &datum, const QString &von, const QString &bis, const QString &filter,
                    const QString &zyklus, const QString &adresse, const QString &meldung)
{
    return TerminFelder{datum, von, bis, filter, zyklus, adresse, meldung};
}

} // namespace

Q_DECLARE_METATYPE(TerminFelder)

class TestTermin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ausFeldern_data()
    {
        QTest::addColumn<TerminFelder>("f");
        QTest::addColumn<QString>("record");
        const QString d = QStringLiteral("24.12.2026");
        const QString rest = QStringLiteral("Mo        1J  Anna   x");
        QTest::newRow("example") << felder(d, "3t", "", "Mo 'Montag", "1j", "ANNA", "Geschenke\r\nkaufen")
                                 << QString("202612243T  -   Mo        1J  Anna   Geschenke" + kGrad + "kaufen");
        QTest::newRow("0t is none") << felder(d, "0t", "0T", "Mo", "1j", "anna", "x") << QString("20261224-   -   " + rest);
        QTest::newRow("code cut to 4") << felder(d, "12345", " 2w ", "Mo", "1j", "Anna", "x")
                                       << QString("202612241234" "2W  " + rest);
        QTest::newRow("code cut to 0T") << felder(d, "0t  5", "-", "Mo", "1j", "Anna", "x")
                                        << QString("20261224-   -   " + rest);
        QTest::newRow("filter cut to 10") << felder(d, "-", "-", "Mo,Di,Mi,Do,Fr", "-", "", "x")
                                          << QStringLiteral("20261224-   -   Mo,Di,Mi,D-   Alle   x");
        QTest::newRow("filter only a quote") << felder(d, "-", "-", "'", "-", "", "x")
                                             << QStringLiteral("20261224-   -   -         -   Alle   x");
        QTest::newRow("filter only a comment") << felder(d, "-", "-", "'Kommentar", "-", "", "x")
                                               << QStringLiteral("20261224-   -   -         -   Alle   x");
        QTest::newRow("addressee hyphen") << felder(d, "-", "-", "", "-", " hans-peter ", "x")
                                          << QStringLiteral("20261224-   -   -         -   Hans-pex");
        QTest::newRow("addressee cut") << felder(d, "-", "-", "", "-", "MAXIMILIAN", "x")
                                       << QStringLiteral("20261224-   -   -         -   Maximilx");
        QTest::newRow("message of blanks") << felder(d, "", "", "", "", "", "   ")
                                           << QStringLiteral("20261224-   -   -         -   Alle   ?");
        QTest::newRow("message of line breaks") << felder(d, "", "", "", "", "", "\r\n\r\n")
                                                << QStringLiteral("20261224-   -   -         -   Alle   ?");
        QTest::newRow("trailing pairs") << felder(d, "", "", "", "", "", "a\r\n\r\n")
                                        << QStringLiteral("20261224-   -   -         -   Alle   a");
        // Pairs and blanks are cut until neither ends the message.
        QTest::newRow("blank behind the pair") << felder(d, "", "", "", "", "", "a\r\n \r\n ")
                                               << QStringLiteral("20261224-   -   -         -   Alle   a");
        QTest::newRow("blanks inside kept") << felder(d, "", "", "", "", "", "x  \r\ny")
                                            << QString("20261224-   -   -         -   Alle   x  " + kGrad + "y");
        QTest::newRow("typed degree signs") << felder(d, "", "", "", "", "", "a" + kGrad + "b")
                                            << QString("20261224-   -   -         -   Alle   a" + kGrad + "b");
        QTest::newRow("leading blanks kept") << felder(d, "", "", "", "", "", "  a  ")
                                             << QStringLiteral("20261224-   -   -         -   Alle     a");
        // Line breaks from a Linux text field, and stray ones in fixed columns,
        // never split the record.
        QTest::newRow("lone line feeds") << felder(d, "", "", "", "", "", "a\nb\rc\n")
                                         << QString("20261224-   -   -         -   Alle   a" + kGrad + "b" + kGrad + "c");
        QTest::newRow("line break in filter") << felder(d, "", "", "Mo\nDi", "", "", "x")
                                              << QStringLiteral("20261224-   -   Mo Di     -   Alle   x");
        // A date in a short form is read as a date; a non-date keeps 8 columns.
        QTest::newRow("short date") << felder("1.2.27", "", "", "", "", "", "x")
                                    << QStringLiteral("20270201-   -   -         -   Alle   x");
        QTest::newRow("no date") << felder("", "", "", "", "", "", "x")
                                 << QStringLiteral("        -   -   -         -   Alle   x");
    }
    void ausFeldern()
    {
        QFETCH(TerminFelder, f);
        QFETCH(QString, record);
        TestUmgebung env;
        const TerminRecord r = TerminAusFeldern(f);
        QCOMPARE(r, record);
        QVERIFY(!r.contains(u'\r') && !r.contains(u'\n'));
        QVERIFY(r.size() >= 38);
        // The stored form stores as itself.
        QCOMPARE(TerminAusFeldern(FelderAusTermin(r)), r);
    }

    void spalten()
    {
        const TerminRecord r = QStringLiteral("202612243T  2W  Mo        1J  Anna   x") + kGrad + QStringLiteral("y");
        QCOMPARE(TRDatum(r), QStringLiteral("20261224"));
        QCOMPARE(TRMeldenAb(r), QStringLiteral("3T  "));
        QCOMPARE(TRMeldenBis(r), QStringLiteral("2W  "));
        QCOMPARE(TRFilter(r), QStringLiteral("Mo        "));
        QCOMPARE(TRZyklus(r), QStringLiteral("1J  "));
        QCOMPARE(TRMeldenAn(r), QStringLiteral("Anna   "));
        QCOMPARE(TRMeldung(r), QString("x" + kGrad + "y"));
        const TerminRecord kurz = QStringLiteral("20271231");
        QCOMPARE(TRMeldenAb(kurz), QString());
        QCOMPARE(TRMeldung(kurz), QString());
    }

    void inFelder()
    {
        const TerminFelder f = FelderAusTermin(QStringLiteral("202612243T  -   Mo        1J  Anna   x") + kGrad + QStringLiteral("y  "));
        QCOMPARE(f.datum, QStringLiteral("24.12.2026"));
        QCOMPARE(f.von, QStringLiteral("3T"));
        QCOMPARE(f.bis, QStringLiteral("-"));
        QCOMPARE(f.filter, QStringLiteral("Mo"));
        QCOMPARE(f.zyklus, QStringLiteral("1J"));
        QCOMPARE(f.adresse, QStringLiteral("Anna"));
        QCOMPARE(f.meldung, QStringLiteral("x\r\ny"));
        // A record in the built form comes back unchanged.
        const TerminRecord r = QStringLiteral("202612243T  -   Mo        1J  Anna   x") + kGrad + QStringLiteral("y");
        QCOMPARE(TerminAusFeldern(FelderAusTermin(r)), r);
        // The placeholder: its missing columns read empty and build the default record.
        const TerminFelder p = FelderAusTermin(QStringLiteral("20271231"));
        QCOMPARE(p.datum, QStringLiteral("31.12.2027"));
        QCOMPARE(p.meldung, QString());
        QCOMPARE(TerminAusFeldern(p), QStringLiteral("20271231-   -   -         -   Alle   ?"));
    }

    void displayLine_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("example") << QString("202612243T  -   Mo        1J  Anna   Geschenke" + kGrad + "kaufen")
                                 << QString("24.12.2026 Do: Geschenke" + kGrad + "kaufen");
        QTest::newRow("sunday") << "20261227-   -   -         -   Alle   x" << "27.12.2026 So: x";
        QTest::newRow("placeholder") << "20271231" << "31.12.2027 Fr: ";
        QTest::newRow("no such day") << "20260231-   -   -         -   Alle   x" << "31.02.2026 ??: x";
        QTest::newRow("no date at all") << "Unsinn" << ".nn.Unsi ??: ";
        QTest::newRow("empty") << "" << ".. ??: ";
    }
    void displayLine()
    {
        QFETCH(QString, record);
        QFETCH(QString, zeile);
        QCOMPARE(DisplayLine(record), zeile);
    }

    // Text from outside: an "@" that could act gets "???" once, a mail
    // address stays, and a second pass changes nothing.
    void atEntschaerfen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("mail address") << "max@beispiel.de" << "max@beispiel.de";
        QTest::newRow("after a digit or umlaut") << "anna90@web.de für Jürgenß@x" << "anna90@web.de für Jürgenß@x";
        QTest::newRow("at the start") << "@/x" << "???@/x";
        QTest::newRow("after a time") << "08:32 @/usr/bin/xmessage hi" << "08:32 ???@/usr/bin/xmessage hi";
        QTest::newRow("after a line break") << "a\r\n@/x" << "a\r\n???@/x";
        QTest::newRow("stored line break") << "°°@/x" << "°°???@/x";
        QTest::newRow("no-break space") << "a\u00A0@/x" << "a\u00A0???@/x";
        QTest::newRow("after a placeholder") << "{None}@/x" << "{None}???@/x";
        QTest::newRow("two in a row") << "@@/x" << "???@???@/x";
        QTest::newRow("already neutralised") << "???@/x a???@b" << "???@/x a???@b";
        QTest::newRow("one question mark") << "?@/x" << "????@/x";
        QTest::newRow("none") << "Zahnarzt" << "Zahnarzt";
        QTest::newRow("empty") << "" << "";
    }
    void atEntschaerfen()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(AtEntschaerfen(text), erwartet);
        QCOMPARE(AtEntschaerfen(AtEntschaerfen(text)), erwartet);
    }

    // An old data file knew only the "@" at the start of a message.
    void atAmAnfangEntschaerfen()
    {
        QCOMPARE(AtAmAnfangEntschaerfen(QStringLiteral("@brief.txt")), QStringLiteral("???@brief.txt"));
        QCOMPARE(AtAmAnfangEntschaerfen(QStringLiteral("Brief @brief.txt")), QStringLiteral("Brief @brief.txt"));
    }

    void dummyKey()
    {
        QCOMPARE(DummyRecordKeyFuer(QDate(2026, 3, 15)), QStringLiteral("20271231"));
        QCOMPARE(DummyRecordKeyFuer(QDate(2026, 12, 31)), QStringLiteral("20271231"));
    }
};

DELVOR_TEST_MAIN(TestTermin)
#include "test_termin.moc"
