// The calendar sheet without its dialog: day messages, counters, the grid,
// the dash length, day counting by kind, and whole sheets on the recording
// backend.
#include "Kalenderblatt.h"

#include "Drucker.h"
#include "Fehler.h"
#include "Ini.h"
#include "ListJobs.h"
#include "Ordner.h"
#include "PrinterSet.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

namespace {

using Eintrag = AufzeichnungsAusgabe::Eintrag;

// A record: date key, empty steps, filter and cycle, addressee, message.
QString rec(const QString &schluessel, const QString &adresse, const QString &meldung)
{
    return schluessel + QStringLiteral("-   -   -         -   ") + adresse.leftJustified(7, u' ', true) + meldung;
}

void feiertage(const QStringList &zeilen)
{
    TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"), zeilen);
}

struct Blatt
{
    std::shared_ptr<QList<Eintrag>> protokoll;
    std::unique_ptr<Drucker> drucker;

    Blatt()
    {
        auto a = std::make_unique<AufzeichnungsAusgabe>(QSizeF(19.0, 27.7));
        protokoll = a->protokoll;
        drucker = std::make_unique<Drucker>(std::move(a), QStringLiteral("Kalenderblatt"));
    }
    QList<Eintrag> texte() const
    {
        QList<Eintrag> t;
        for (const Eintrag &e : *protokoll)
            if (e.art == QLatin1String("text"))
                t << e;
        return t;
    }
    const Eintrag *text(const QString &inhalt) const
    {
        for (const Eintrag &e : *protokoll)
            if (e.art == QLatin1String("text") && e.text == inhalt)
                return &e;
        return nullptr;
    }
    int anzahl(const QString &art) const
    {
        int n = 0;
        for (const Eintrag &e : *protokoll)
            n += e.art == art;
        return n;
    }
};

// n letters outside the BMP (mathematical bold capitals, two UTF-16 units
// each) from the ab-th on.
QString fraktur(int ab, int n)
{
    QString t;
    for (int i = ab; i < ab + n; ++i)
        t += QString::fromUcs4(std::u32string(1, char32_t(0x1D400 + i)).data(), 1);
    return t;
}

// n letters "e" each with a combining acute accent (two UTF-16 units each).
QString akzente(int n) { return QStringLiteral("e\u0301").repeated(n); }

// The pieces of a laid-out text as "x|y|text".
QStringList stueckeVon(const ZellenText &z)
{
    QStringList t;
    for (const ZellenStueck &s : z.stuecke)
        t << QStringLiteral("%1|%2|%3").arg(s.x).arg(s.y).arg(s.text);
    return t;
}

} // namespace

class TestKalenderblatt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2021, 1, 15), QTime(9, 0)));
    }
    void cleanup() { m_env.reset(); }

    void tagesmeldungenSortiertOhneBefehle()
    {
        const QStringList liste{
            rec("20210110", "Alle", "zebra"),
            rec("20210110", "Alle", "@http://beispiel"),
            rec("20210110", "Alle", "#versteckt"),
            rec("20210110", "Alle", "12:30 @programm"),
            rec("20210110", "Alle", "12:30 Mittag"),
            rec("20210110", "Alle", "X----------Y"),
            rec("20210110", "Alle", "Apfel°°zweite Zeile"),
            rec("20210110", "Alle", "apfel"),
            rec("20210110", "Alle", "Mitte"),
            rec("20210111", "Alle", "anderer Tag"),
        };
        QCOMPARE(DayMessagesText(liste, QStringLiteral("Alle"), QStringLiteral("10.01.2021")),
                 QStringLiteral("* 12:30 Mittag\r\n* apfel\r\n* Apfel\r\nzweite Zeile\r\n* Mitte\r\n* zebra\r\n"));
        QCOMPARE(DayMessagesText(liste, QStringLiteral("Alle"), QStringLiteral("12.01.2021")), QString());
        QVERIFY_THROWS_EXCEPTION(Fehler, DayMessagesText(liste, QString(), QStringLiteral("kein Tag")));
    }

    void tagesmeldungenAdressat_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("text");
        QTest::newRow("Alle") << "Alle" << "* a\r\n* b\r\n* c\r\n* c\r\n";
        QTest::newRow("alle") << "alle" << "* a\r\n* b\r\n* c\r\n* c\r\n";
        QTest::newRow("leer") << "" << "* a\r\n* b\r\n* c\r\n* c\r\n";
        QTest::newRow("Hans") << "  HANS " << "* a\r\n* b\r\n";
        QTest::newRow("lang") << "Gertrudis" << "* a\r\n* c\r\n* c\r\n";
    }
    void tagesmeldungenAdressat()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, text);
        const QStringList liste{rec("20210110", "ALLE", "a"), rec("20210110", "hans", "b"),
                                rec("20210110", "Gertrud", "c"), rec("20210110", "gertrud", "c")};
        QCOMPARE(DayMessagesText(liste, adresse, QStringLiteral("10.01.2021")), text);
    }

    void zaehler_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("Monat 10.3.") << 1 << QDate(2023, 3, 10) << "10-21";
        QTest::newRow("Monat 31.1.") << 1 << QDate(2023, 1, 31) << "31-0";
        QTest::newRow("Jahr 1.1.") << 2 << QDate(2023, 1, 1) << "1-364";
        QTest::newRow("Jahr 31.12.2024") << 2 << QDate(2024, 12, 31) << "366-0";
        QTest::newRow("keine") << 0 << QDate(2023, 3, 10) << "";
        QTest::newRow("Arbeitstage Samstag") << 3 << QDate(2021, 1, 9) << "";
        QTest::newRow("Arbeitstage Feiertag") << 3 << QDate(2021, 1, 1) << "";
        QTest::newRow("Arbeitstage 4.1.") << 3 << QDate(2021, 1, 4) << "1-19";
        QTest::newRow("Arbeitstage 29.1.") << 3 << QDate(2021, 1, 29) << "20-0";
        QTest::newRow("Arbeitsjahr 4.1.") << 4 << QDate(2021, 1, 4) << "1-259";
        QTest::newRow("Sonne") << 5 << QDate(2024, 6, 21) << "Sonne: 04:49-21:50 (MESZ)";
        QTest::newRow("unbekannt") << 6 << QDate(2023, 3, 10) << "";
    }
    void zaehler()
    {
        QFETCH(int, art);
        QFETCH(QDate, tag);
        QFETCH(QString, text);
        feiertage({"[Zyklisch]", "01.01=Neujahr", "25.12=1. Weihnachtstag"});
        QCOMPARE(KalenderblattZaehlerText(art, tag), text);
    }

    void arbeitstageErgebenDenMonat()
    {
        feiertage({"[Zyklisch]", "01.01=Neujahr"});
        const int imMonat = int(CountDaysByKind(QDate(2021, 1, 1), QDate(2021, 1, 31), 11));
        for (QDate d(2021, 1, 1); d.month() == 1; d = d.addDays(1)) {
            const QString t = KalenderblattZaehlerText(3, d);
            if (t.isEmpty())
                continue;
            QCOMPARE(t.section(u'-', 0, 0).toInt() + t.section(u'-', 1, 1).toInt(), imMonat);
        }
    }

    void tageNachArt_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<int>("art");
        QTest::addColumn<double>("anzahl");
        QTest::newRow("So alle") << "01.01.2012" << "01.01.2012" << 0 << 1.0;
        QTest::newRow("So werktags") << "01.01.2012" << "01.01.2012" << 10 << 0.0;
        QTest::newRow("So Wochenende") << "01.01.2012" << "01.01.2012" << 20 << 1.0;
        QTest::newRow("Woche 0") << "02.01.2012" << "08.01.2012" << 0 << 7.0;
        QTest::newRow("Woche 10") << "02.01.2012" << "08.01.2012" << 10 << 5.0;
        QTest::newRow("Woche 11") << "02.01.2012" << "08.01.2012" << 11 << 4.0;
        QTest::newRow("Woche 21") << "02.01.2012" << "08.01.2012" << 21 << 3.0;
        QTest::newRow("umgekehrt") << "08.01.2012" << "02.01.2012" << 11 << 4.0;
        QTest::newRow("Art 5") << "02.01.2012" << "08.01.2012" << 5 << 0.0;
        QTest::newRow("kein Datum") << "31.02.2012" << "08.01.2012" << 0 << -1.0;
        QTest::newRow("abc") << "02.01.2012" << "abc" << 0 << -1.0;
    }
    void tageNachArt()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(int, art);
        QFETCH(double, anzahl);
        feiertage({"[Einmalig]", "04.01.2012=Testfeiertag"});
        QCOMPARE(CountDaysByKind(von, bis, art), anzahl);
    }

    void gitter()
    {
        QCOMPARE(KalenderblattErsterTag(QDate(2021, 1, 1)), QDate(2020, 12, 28));
        QCOMPARE(KalenderblattErsterTag(QDate(2021, 2, 1)), QDate(2021, 2, 1));   // a Monday
        QCOMPARE(KalenderblattErsterTag(QDate(2021, 8, 1)), QDate(2021, 7, 26));  // a Sunday
        QCOMPARE(KalenderblattWochenText(QDate(2020, 12, 28)), QStringLiteral("53.Woche  "));
        QCOMPARE(KalenderblattTitel(QDate(2025, 3, 1)), QStringLiteral("März 2025"));
    }

    void strichlaenge_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("laenge");
        QTest::newRow("fehlt") << QString() << 1000;
        QTest::newRow("0") << "0" << 1000;
        QTest::newRow("negativ") << "-5" << 1000;
        QTest::newRow("keine Zahl") << "abc" << 1000;
        QTest::newRow("500") << "500" << 500;
        QTest::newRow("zu groß") << "40000" << 32767;
        QTest::newRow("32767") << "32767" << 32767;
    }
    void strichlaenge()
    {
        QFETCH(QString, gespeichert);
        QFETCH(int, laenge);
        if (!gespeichert.isNull())
            IniWrite(QString(), QStringLiteral("DruckerPositionierung"), QStringLiteral("DotLineLength"), gespeichert);
        QCOMPARE(DotLineLengthLesen(), laenge);
        QCOMPARE(IniRead(QString(), QStringLiteral("DruckerPositionierung"), QStringLiteral("DotLineLength")),
                 QString::number(laenge));
    }

    // January 2021: the grid begins on Monday 28.12.2020 in week 53.
    void januar2021()
    {
        feiertage({"[Zyklisch]", "01.01=Neujahr"});
        KalenderblattOptionen o;
        o.monat = QDate(2021, 1, 1);
        o.heute = QDate(2021, 1, 15);
        o.alteTage = 1;
        o.listeTermine = {rec("20210110", "Alle", "Geburtstag Anna")};
        Blatt b;
        DruckEinstellungen e;
        Versuch v(QStringLiteral("Es ist ein Fehler beim Drucken #2 aufgetreten."));
        int zellen = 0;
        QVERIFY(KalenderblattDrucken(*b.drucker, o, e, v, [&] { ++zellen; }));
        QCOMPARE(zellen, 42);
        QCOMPARE(b.anzahl(QStringLiteral("begin")), 1);
        QCOMPARE(b.anzahl(QStringLiteral("end")), 1);
        const QList<Eintrag> t = b.texte();
        QCOMPARE(t.at(0).text, QStringLiteral("Januar 2021"));
        QStringList koepfe;
        for (int i = 1; i <= 7; ++i)
            koepfe << t.at(i).text;
        QCOMPARE(koepfe.join(u','), QStringLiteral("Mo,Di,Mi,Do,Fr,Sa,So"));
        QCOMPARE(t.at(6).farbe, kBlattRot);
        QCOMPARE(t.at(7).farbe, kBlattRot);
        QCOMPARE(t.at(5).farbe, 0);
        QCOMPARE(t.at(8).text, QStringLiteral("53.Woche  "));
        QCOMPARE(t.at(9).text, QStringLiteral("28.12."));
        QCOMPARE(t.at(9).farbe, kBlattNachbargrau); // adjacent days in grey
        // The first day of the month, a holiday, in red; the message in its cell.
        QCOMPARE(b.text(QStringLiteral("1.1."))->farbe, kBlattRot);
        QVERIFY(b.text(QStringLiteral("Anna")));
        // Week labels of all six rows, the last one week 6.
        QStringList wochen;
        for (const Eintrag &e : t)
            if (e.text.endsWith(QStringLiteral(".Woche  ")))
                wochen << e.text.trimmed();
        QCOMPARE(wochen.join(u','), QStringLiteral("53.Woche,1.Woche,2.Woche,3.Woche,4.Woche,5.Woche"));
        // Days before today struck through in dark grey: 28.12. to 14.1. = 18.
        int striche = 0;
        for (const Eintrag &e : *b.protokoll)
            if (e.art == QLatin1String("line") && e.farbe == kBlattDunkelgrau)
                ++striche;
        QCOMPARE(striche, 18);
    }

    void schwarzWeissUndVerborgeneNachbartage()
    {
        KalenderblattOptionen o;
        o.monat = QDate(2021, 1, 1);
        o.heute = QDate(2021, 1, 1);
        o.schwarzWeiss = true;
        o.grenzMonate = false;
        Blatt b;
        DruckEinstellungen e;
        Versuch v;
        QVERIFY(KalenderblattDrucken(*b.drucker, o, e, v));
        QCOMPARE(b.text(QStringLiteral("Sa"))->farbe, 0);
        QCOMPARE(b.text(QStringLiteral("So"))->farbe, 0);
        QVERIFY(!b.text(QStringLiteral("28.12.")));  // hidden
        QVERIFY(!b.text(QStringLiteral("1.2.")));
        QVERIFY(b.text(QStringLiteral("31.1.")));
        QCOMPARE(IniRead(QString(), QStringLiteral("DruckerPositionierung"), QStringLiteral("DotLineLength")),
                 QStringLiteral("1000"));
    }

    void randUndAusrichtung()
    {
        KalenderblattOptionen o;
        o.monat = QDate(2021, 2, 1);
        o.heute = QDate(2021, 1, 1);
        Blatt b;
        DruckEinstellungen e;
        e.RandLinks = 2.0;
        e.RandOben = 1.5;
        e.Ausrichtung = 2;
        Versuch v;
        QVERIFY(KalenderblattDrucken(*b.drucker, o, e, v));
        QCOMPARE(b.drucker->orientation(), 2);
        // The title centred on the landscape page in sheet coordinates, shifted by the margin.
        const Eintrag titel = b.texte().at(0);
        QCOMPARE(titel.text, QStringLiteral("Februar 2021"));
        const double breite = 0.02 * 15 * titel.text.size();
        QVERIFY(qAbs(titel.x - (2.0 + (27.7 - 2.0 - breite) / 2)) < 1e-9);
        QVERIFY(qAbs(titel.y - (1.5 + 0.05 * 15)) < 1e-9);
        // February 2021 fills the first four rows exactly: 1.3. opens row 5.
        QVERIFY(b.text(QStringLiteral("1.2.")));
        QVERIFY(b.text(QStringLiteral("1.3."))->y > b.text(QStringLiteral("28.2."))->y);
    }

    void zuVieleMeldungenEndenInPunkten()
    {
        KalenderblattOptionen o;
        o.monat = QDate(2021, 1, 1);
        o.heute = QDate(2021, 1, 1);
        for (int i = 0; i < 40; ++i)
            o.listeTermine << rec("20210113", "Alle", QStringLiteral("Meldung Nummer %1").arg(i));
        Blatt b;
        DruckEinstellungen e;
        Versuch v;
        QVERIFY(KalenderblattDrucken(*b.drucker, o, e, v));
        QCOMPARE(b.anzahl(QStringLiteral("end")), 1);
        QVERIFY(b.text(QStringLiteral("...")));
        o.keineTermine = true;
        Blatt ohne;
        QVERIFY(KalenderblattDrucken(*ohne.drucker, o, e, v));
        QVERIFY(!ohne.text(QStringLiteral("...")));
        QVERIFY(ohne.text(QStringLiteral("13.1.")));
    }

    // Laying out a cell's text (10 pt: 0.2 cm a character, 0.5 cm a line):
    // a word is broken only when it is wider than the whole line, its pieces
    // fill the lines, and each piece keeps a letter.
    void zellenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rechts");
        QTest::addColumn<QStringList>("stuecke");
        QTest::newRow("a word as wide as the line stays whole")
            << "* Mieterversammlung im Gemeinschaftsraum" << 3.45
            << QStringList{"0|0|* ", "0|0.5|Mieterversammlung", "0|1|im ", "0|1.5|Gemeinschaftsraum"};
        QTest::newRow("a wider word fills the line it starts on")
            << "ab Wohnungsbaugenossenschaft" << 3.1
            << QStringList{"0|0|ab ", "0.6|0|Wohnungsbaug", "0|0.5|enossenschaft"};
        QTest::newRow("a piece too short for the line's end starts the next")
            << "abcdefghijkl Wohnungsbaugenossenschaft" << 3.1
            << QStringList{"0|0|abcdefghijkl ", "0|0.5|Wohnungsbaugeno", "0|1|ssenschaft"};
        QTest::newRow("a closing bracket stays with the last piece")
            << "(Wohnungsbaugenossenschaft)" << 5.3
            << QStringList{"0|0|(Wohnungsbaugenossenschaf", "0|0.5|t)"};
        QTest::newRow("and a bracket and full stop before a blank")
            << "(Wohnungsbaugenossenschaft). Ende" << 5.5
            << QStringList{"0|0|(Wohnungsbaugenossenschaf", "0|0.5|t). ", "0.8|0.5|Ende"};
        QTest::newRow("an opening bracket goes with the first piece")
            << "abcdefgh (Wohnungsbaugenossenschaft)" << 2.1
            << QStringList{"0|0|abcdefgh ", "0|0.5|(Wohnungsb", "0|1|augenossen", "0|1.5|schaft)"};
        QTest::newRow("a line narrower than two characters takes one")
            << "(a)" << 0.3 << QStringList{"0|0|(", "0|0.5|a", "0|1|)"};
        QTest::newRow("a line end after a broken word stays after it")
            << "Wohnungsbaugenossenschaft\r\nab" << 3.1
            << QStringList{"0|0|Wohnungsbaugeno", "0|0.5|ssenschaft", "0|1|ab"};
        // Letters outside the BMP count one each (three stand at a line's
        // end) and are never split; a letter keeps its combining accent.
        QTest::newRow("letters outside the BMP, counted and whole")
            << QStringLiteral("abcdefgh ") + fraktur(0, 12) << 3.1
            << QStringList{"0|0|abcdefgh ", "1.8|0|" + fraktur(0, 3), "0|0.5|" + fraktur(3, 7),
                           "0|1|" + fraktur(10, 2)};
        QTest::newRow("a combining accent stays with its letter")
            << QStringLiteral("abc ") + akzente(10) << 3.1
            << QStringList{"0|0|abc ", "0.8|0|" + akzente(5), "0|0.5|" + akzente(5)};
    }
    void zellenText()
    {
        QFETCH(QString, text);
        QFETCH(double, rechts);
        QFETCH(QStringList, stuecke);
        Blatt b;
        const ZellenText z = KalenderblattZellenText(*b.drucker, text, 0, 0, rechts, 20);
        QCOMPARE(stueckeVon(z), stuecke);
        QCOMPARE(z.rest, QString());
        for (const ZellenStueck &s : z.stuecke)
            QVERIFY2(s.x + b.drucker->textWidth(s.text) <= rechts + 1e-9, qPrintable(s.text));
    }

    // A text that does not fit ends in the mark, behind whole characters of
    // the last line and inside it; what is not shown comes back.
    void zellenTextMarke_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rechts");
        QTest::addColumn<double>("unten");
        QTest::addColumn<QString>("marke");
        QTest::addColumn<QStringList>("stuecke");
        QTest::addColumn<QString>("rest");
        QTest::newRow("letters give way to the mark")
            << "Wohnungsbaugenossenschaft eG" << 3.1 << 1.0 << "..."
            << QStringList{"0|0|Wohnungsbaug", "2.4|0|..."} << "enossenschaft eG";
        QTest::newRow("the mark behind the last word")
            << "eins zwei drei vier" << 3.1 << 1.0 << "..." << QStringList{"0|0|eins ", "1|0|zwei ", "2|0|..."}
            << "drei vier";
        QTest::newRow("a line given up whole")
            << "ab cd ef" << 0.7 << 1.0 << "..." << QStringList{"0|0|..."} << "ab cd ef";
        QTest::newRow("no line fits") << "eins" << 3.0 << 0.5 << "..." << QStringList{"0|0|..."} << "eins";
        QTest::newRow("all fits") << "eins zwei" << 3.1 << 1.0 << "..." << QStringList{"0|0|eins ", "1|0|zwei"}
                                  << "";
        QTest::newRow("only line ends left") << "eins zwei\r\n\r\n" << 3.1 << 1.0 << "..."
                                             << QStringList{"0|0|eins ", "1|0|zwei"} << "\r\n";
        QTest::newRow("no mark asked") << "eins zwei drei vier" << 3.1 << 1.0 << ""
                                       << QStringList{"0|0|eins ", "1|0|zwei "} << "drei vier";
        QTest::newRow("a letter with its accent gives way whole")
            << akzente(7) + QStringLiteral(" zwei drei") << 3.3 << 1.0 << "..."
            << QStringList{"0|0|" + akzente(6), "2.4|0|..."} << akzente(1) + QStringLiteral(" zwei drei");
        QTest::newRow("a letter outside the BMP gives way whole")
            << fraktur(0, 7) + QStringLiteral(" zwei drei") << 3.3 << 1.0 << "..."
            << QStringList{"0|0|" + fraktur(0, 6), "2.4|0|..."} << fraktur(6, 1) + QStringLiteral(" zwei drei");
        QTest::newRow("the rest from inside a broken word")
            << "Wohnungsbaugenossenschaft eG" << 3.1 << 1.0 << "" << QStringList{"0|0|Wohnungsbaugeno"}
            << "ssenschaft eG";
    }
    void zellenTextMarke()
    {
        QFETCH(QString, text);
        QFETCH(double, rechts);
        QFETCH(double, unten);
        QFETCH(QString, marke);
        QFETCH(QStringList, stuecke);
        QFETCH(QString, rest);
        Blatt b;
        const ZellenText z = KalenderblattZellenText(*b.drucker, text, 0, 0, rechts, unten, marke);
        QCOMPARE(stueckeVon(z), stuecke);
        QCOMPARE(z.rest, rest);
    }

    // A word wider than its cell is broken inside the cell and nothing of it
    // is lost; no text of the cell reaches past its edges, and each is cut
    // at them (the cell's frame).
    void langesWortBleibtInDerZelle_data()
    {
        QTest::addColumn<bool>("kalenderdatei");
        QTest::addColumn<int>("ausrichtung");
        QTest::newRow("message") << false << 1;
        QTest::newRow("message, landscape") << false << 2;
        QTest::newRow("calendar file line") << true << 1;
    }
    void langesWortBleibtInDerZelle()
    {
        QFETCH(bool, kalenderdatei);
        QFETCH(int, ausrichtung);
        const QString wort = QStringLiteral("(Wohnungsbaugenossenschaft)");
        KalenderblattOptionen o;
        o.monat = QDate(2021, 1, 1);
        o.heute = QDate(2021, 1, 1);
        if (kalenderdatei)
            feiertage({"[Einmalig]", "13.01.2021=Treffen " + wort});
        else
            o.listeTermine = {rec("20210113", "Alle", QStringLiteral("Treffen ") + wort + QStringLiteral(" Anna"))};
        Blatt b;
        DruckEinstellungen e;
        e.Ausrichtung = ausrichtung;
        Versuch v;
        QVERIFY(KalenderblattDrucken(*b.drucker, o, e, v));
        const Eintrag *datum = b.text(QStringLiteral("13.1."));
        QVERIFY(datum);
        const QRectF zelle = datum->grenze;
        QVERIFY(zelle.isValid());
        // The cut is the cell: its frame's top edge.
        bool rahmen = false;
        for (const Eintrag &l : *b.protokoll)
            rahmen = rahmen || (l.art == QLatin1String("line") && qAbs(l.x - zelle.left()) < 1e-9
                                && qAbs(l.y - zelle.top()) < 1e-9 && qAbs(l.x2 - zelle.right()) < 1e-9
                                && qAbs(l.y2 - zelle.top()) < 1e-9);
        QVERIFY(rahmen);
        QString inhalt;
        for (const Eintrag &t : b.texte()) {
            if (t.grenze != zelle)
                continue;
            const double breite = 0.02 * t.font.pointSizeF() * t.text.size();
            const double hoehe = 0.05 * t.font.pointSizeF();
            QVERIFY2(t.x >= zelle.left() - 1e-9 && t.x + breite <= zelle.right() + 1e-9 && t.y >= zelle.top() - 1e-9
                         && t.y + hoehe <= zelle.bottom() + 1e-9,
                     qPrintable(QStringLiteral("%1 at %2/%3 width %4 in %5..%6").arg(t.text).arg(t.x).arg(t.y)
                                    .arg(breite).arg(zelle.left()).arg(zelle.right())));
            QVERIFY(!t.text.contains(wort)); // broken, not whole
            inhalt += t.text;
        }
        QVERIFY2(inhalt.contains(wort), qPrintable(inhalt));
        // The next cell's texts are cut at their own cell.
        QVERIFY(b.text(QStringLiteral("14.1."))->grenze.left() >= zelle.right() - 1e-9);
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestKalenderblatt)
#include "test_kalenderblatt.moc"
