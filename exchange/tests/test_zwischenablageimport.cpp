// New appointments from copied text: the auction page, the TV-guide entry and
// the date lines, each from a small fixture text, with their refusals.
#include "Zwischenablageimport.h"

#include "Dialog.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

#include <limits>

using namespace Zwischenablageimport;

namespace {

const QString kAuktion = QStringLiteral(
    "\r\n  Schöne alte Taschenuhr  \r\n\r\n\r\nvon Verkäufer bei eBay\r\nEndet 17.05.2024 18:30:00 MESZ\r\n"
    "Artikelnummer 1234-5678 90\r\nVerpackung und Versand: EUR 4,90\r\n");

} // namespace

class TestZwischenablageimport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
    }
    void cleanup() { m_env.reset(); }

    void saeubern()
    {
        QCOMPARE(Zwischenablageimport::saeubern(QStringLiteral("  a \n\n\n b  \r\n\r\nc\n")),
                 QStringLiteral("a\r\nb\r\nc"));
    }

    void auktion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("vorlage") << kAuktion << kAuktionVorlage
                                 << QStringLiteral("18:25 @ ") + kAuktionLink
                                        + QStringLiteral("1234567890\r\n Schöne alte Taschenuhr (eBay Auktion)");
        QTest::newRow("porto") << kAuktion << "{EPORTO}|{eArtikel}" << "4,9|Schöne alte Taschenuhr";
        QString ohnePorto = kAuktion;
        ohnePorto.remove(QStringLiteral("Verpackung und Versand: EUR 4,90\r\n"));
        QTest::newRow("ohne porto") << ohnePorto << "{ePorto}" << "0";
        // The template's "@" stays; the title from the page is neutralised:
        // "???" before an "@" that could act, a mail address as it is.
        QTest::newRow("@ im titel") << QString(kAuktion).replace(QStringLiteral("Taschenuhr"),
                                                                  QStringLiteral("Uhr @/bin/sh von a@b.de"))
                                    << kAuktionVorlage
                                    << QStringLiteral("18:25 @ ") + kAuktionLink
                                           + QStringLiteral("1234567890\r\n Schöne alte Uhr ???@/bin/sh von a@b.de "
                                                            "(eBay Auktion)");
    }
    void auktion()
    {
        QFETCH(QString, text);
        QFETCH(QString, vorlage);
        QFETCH(QString, meldung);
        const Ergebnis e = Zwischenablageimport::auktion(text, 5, vorlage);
        QVERIFY(e.ok());
        QCOMPARE(e.datum, QDate(2024, 5, 17));
        QCOMPARE(e.meldung, meldung);
    }

    // Minutes before the end whose seconds do not fit a whole number count 0.
    void auktionEndeMinAusserBereich_data()
    {
        QTest::addColumn<double>("endeMin");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("zeit");
        QTest::newRow("1e30") << 1e30 << QDate(2024, 5, 17) << "18:30";
        QTest::newRow("-1e30") << -1e30 << QDate(2024, 5, 17) << "18:30";
        QTest::newRow("unendlich") << std::numeric_limits<double>::infinity() << QDate(2024, 5, 17) << "18:30";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QDate(2024, 5, 17) << "18:30";
        QTest::newRow("3000000000") << 3e9 << QDate(2024, 5, 17) << "18:30";
        QTest::newRow("ein Tag") << 1440.0 << QDate(2024, 5, 16) << "18:30";
        QTest::newRow("Bruchteil") << 2.5 << QDate(2024, 5, 17) << "18:27";
    }
    void auktionEndeMinAusserBereich()
    {
        QFETCH(double, endeMin);
        QFETCH(QDate, datum);
        QFETCH(QString, zeit);
        const Ergebnis e = Zwischenablageimport::auktion(kAuktion, endeMin, QStringLiteral("{eEnde}"));
        QVERIFY(e.ok());
        QCOMPARE(e.datum, datum);
        QCOMPARE(e.meldung, zeit);
    }

    // Without "ebay", without text or without an end: the box with help.
    void auktionAbgelehnt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne ebay") << QString(kAuktion).replace(QStringLiteral("eBay"), QStringLiteral("Laden"));
        QTest::newRow("leer") << QString();
        QTest::newRow("ohne ende") << QString(kAuktion).replace(QStringLiteral("Endet"), QStringLiteral("Ende"));
    }
    void auktionAbgelehnt()
    {
        QFETCH(QString, text);
        const Ergebnis e = Zwischenablageimport::auktion(text, 0, kAuktionVorlage);
        QVERIFY(!e.ok());
        QCOMPARE(e.ablehnung->text, QStringLiteral("Markieren und kopieren Sie zuvor die Daten.\r\n\r\nWeitere "
                                                   "Informationen finden Sie in der Onlinehilfe."));
        QCOMPARE(e.ablehnung->titel, QStringLiteral("Übernahme eines Termins (eBay)"));
        QCOMPARE(e.ablehnung->stil, Dialog::OKOnly | Dialog::Exclamation | Dialog::MsgBoxHelpButton);
        QCOMPARE(e.ablehnung->hilfe, 4008);
    }

    void tv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("einfach") << "Fr 17.05 20:15 Sender Spielfilm" << QDate(2024, 5, 17)
                                 << "20:15 TV:Sender Spielfilm";
        QTest::newRow("vergangen") << "Mo 01.04 20:15 Sender Alt" << QDate(2025, 4, 1) << "20:15 TV:Sender Alt";
        QTest::newRow("heute") << "Mi 01.05 20:15 Sender Heute" << QDate(2024, 5, 1) << "20:15 TV:Sender Heute";
        QTest::newRow("zwei zeilen") << "Fr 17.05 20:15 Sender Film\nInhalt   mit Blanks" << QDate(2024, 5, 17)
                                     << "20:15 TV:Sender Film \r\n Inhalt  mit Blanks";
        QTest::newRow("200 zeichen") << QStringLiteral("Fr 17.05 20:15 ") + QString(200, u'x') << QDate(2024, 5, 17)
                                     << QStringLiteral("20:15 TV:") + QString(116, u'x') + QStringLiteral("...");
        // Text of a copied web page: every "@" that could act gets "???" before
        // it, so none runs a command; a mail address stays readable.
        QTest::newRow("@") << "Fr 17.05 20:15 Sender Film\n@rm -rf ~\n  @@ http://x" << QDate(2024, 5, 17)
                           << "20:15 TV:Sender Film \r\n ???@rm -rf ~ \r\n ???@???@ http://x";
        QTest::newRow("@ im text") << "Fr 17.05 20:15 Tatort – Kontakt: redaktion@ xmessage @ gotcha"
                                   << QDate(2024, 5, 17) << "20:15 TV:Tatort – Kontakt: redaktion@ xmessage ???@ gotcha";
        QTest::newRow("mail") << "Fr 17.05 20:15 Sender Film, Post an max@beispiel.de" << QDate(2024, 5, 17)
                              << "20:15 TV:Sender Film, Post an max@beispiel.de";
    }
    void tv()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        QFETCH(QString, meldung);
        const Ergebnis e = Zwischenablageimport::tv(text, QDate(2024, 5, 1));
        QVERIFY(e.ok());
        QCOMPARE(e.datum, datum);
        QCOMPARE(e.meldung, meldung);
        QVERIFY(e.meldung.size() <= 128);
    }

    void tvAbgelehnt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne doppelpunkt") << "Fr 17.05 2015 Sender Spielfilm";
        QTest::newRow("leer") << "";
        QTest::newRow("kein tag") << "Fr 45.05 20:15 Sender";
    }
    void tvAbgelehnt()
    {
        QFETCH(QString, text);
        const Ergebnis e = Zwischenablageimport::tv(text, QDate(2024, 5, 1));
        QVERIFY(!e.ok());
        QCOMPARE(e.ablehnung->titel, QStringLiteral("Übernahme eines Termins (TVgenial)"));
        QCOMPARE(e.ablehnung->hilfe, 4008);
    }

    // Three lines taken one after the other; the clipboard holds the rest.
    void datumszeilen()
    {
        QString clip = QStringLiteral("17.3.2049 Meldung...\r\n18.03.2049   Zweite\n\n1.4.50 Dritte\r\n");
        const QList<std::pair<QDate, QString>> erwartet = {{QDate(2049, 3, 17), "Meldung..."},
                                                           {QDate(2049, 3, 18), "Zweite"},
                                                           {QDate(1950, 4, 1), "Dritte"}};
        for (const auto &[datum, meldung] : erwartet) {
            QString rest;
            const Ergebnis e = datumszeile(clip, &rest);
            QVERIFY(e.ok());
            QCOMPARE(e.datum, datum);
            QCOMPARE(e.meldung, meldung);
            clip = rest;
        }
        QCOMPARE(clip, QString());
        // The empty text left behind has no date; only no text at all is "kein Text".
        QString rest;
        const Ergebnis leer = datumszeile(clip, &rest);
        QVERIFY(!leer.ok());
        QVERIFY(leer.ablehnung->text.startsWith(QStringLiteral("Es befindet sich kein Datum mit Text in der Zwischenablage.")));
        QCOMPARE(rest, QString());
        const Ergebnis keiner = datumszeile(std::nullopt, &rest);
        QCOMPARE(keiner.ablehnung->text, QStringLiteral("Es befindet sich kein Text in der Zwischenablage."));
    }

    // A line copied from anywhere starts nothing: an "@" that could act gets
    // "???" once, a mail address stays.
    void datumszeileEntschaerft_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("befehl") << "15.03.2027 08:32 @/usr/bin/xmessage hi" << "08:32 ???@/usr/bin/xmessage hi";
        QTest::newRow("am anfang") << "15.03.2027 @/usr/bin/xmessage" << "???@/usr/bin/xmessage";
        QTest::newRow("mail") << "15.03.2027 Antwort an max@beispiel.de" << "Antwort an max@beispiel.de";
        QTest::newRow("schon entschärft") << "15.03.2027 08:32 ???@/x" << "08:32 ???@/x";
    }
    void datumszeileEntschaerft()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        QString rest;
        const Ergebnis e = datumszeile(zeile, &rest);
        QVERIFY(e.ok());
        QCOMPARE(e.datum, QDate(2027, 3, 15));
        QCOMPARE(e.meldung, meldung);
    }

    void datumszeileAbgelehnt()
    {
        QString rest;
        const Ergebnis e = datumszeile(QStringLiteral("Zahnarzt am 17.3."), &rest);
        QVERIFY(!e.ok());
        QCOMPARE(e.ablehnung->text, QStringLiteral("Es befindet sich kein Datum mit Text in der Zwischenablage.\r\n\r\n"
                                                   "Ein möglicher Text könnte z. B. '17.3.2049 Meldung...' sein."));
        QCOMPARE(e.ablehnung->titel, QStringLiteral("Neuen Termin aus Zwischenablage einfügen"));
        QCOMPARE(rest, QStringLiteral("Zahnarzt am 17.3."));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestZwischenablageimport)
#include "test_zwischenablageimport.moc"
