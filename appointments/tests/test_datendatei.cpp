// Load and save of the data file: formats, conversion, duplicates, the update
// step, failed saves and a save killed half-way.
#include "AlsNobody.h"
#include "Codepage.h"
#include "Dateien.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schritt.h"
#include "SpezialOrdner.h"
#include "TerminListe.h"
#include "OhneDacOverride.h"
#include "Groessengrenze.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zugriffsrechte.h"
#include "Zustand.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cerrno>

namespace {

QString fixture(const QString &name)
{
    return qEnvironmentVariable("DELVOR_TEST_DATA") + u'/' + name;
}

// Data folder ready, today 01.03.2026; the fixture (if any) as Delvor.vrd.
void vorbereiten(const QString &name = QString())
{
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    OrdnerInit();
    DateiPfadeSetzen();
    if (!name.isEmpty())
        QVERIFY(QFile::copy(fixture(name), DateiTermine));
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "neuGespeichert" <program file>: in the test's fixture (vorbereiten), the
// data file loaded, its first record's message made "neu gespeichert" and
// saved; "ja", "nein", or "nicht geladen".
const KindSchrittAnmeldung neuGespeichert("neuGespeichert", [](const QStringList &a) {
    TestUmgebungImKind(a.value(0));
    vorbereiten();
    TerminListe liste;
    if (!TermineLaden(liste))
        return QByteArray("nicht geladen");
    liste.felder.meldung = QStringLiteral("neu gespeichert");
    liste.StoreFields(1);
    return QByteArray(TermineSpeichern(liste) ? "ja" : "nein");
});

QByteArray inhalt(const QStringList &records)
{
    QByteArray b = Codepage::encode(TerminDateiKopf()) + "\r\n";
    for (const QString &r : records)
        b += Codepage::encode(r) + "\r\n";
    return b;
}

QString rec(const QString &key, const QString &ab, const QString &bis, const QString &filter, const QString &zyklus,
            const QString &an, const QString &meldung)
{
    return key + ab.leftJustified(4) + bis.leftJustified(4) + filter.leftJustified(10) + zyklus.leftJustified(4)
           + an.leftJustified(7) + meldung;
}

QList<Dialog::Shown> boxen(const QString &teil)
{
    QList<Dialog::Shown> gefunden;
    for (const Dialog::Shown &s : Dialog::shown())
        if (s.text.contains(teil))
            gefunden.append(s);
    return gefunden;
}

// Load, save and load again of these bytes as the data file: the lists of
// both loads and the file each save left.
struct Rundreise
{
    QStringList erste, zweite;
    QByteArray gespeichert, nochmal;
};
Rundreise rundreise(const QByteArray &datei)
{
    TestUmgebung::writeBytes(DateiTermine, datei);
    Rundreise r;
    TerminListe a;
    TermineLaden(a);
    r.erste = a.ListeTermine;
    TermineSpeichern(a);
    r.gespeichert = lesen(DateiTermine);
    TerminListe b;
    TermineLaden(b);
    r.zweite = b.ListeTermine;
    TermineSpeichern(b);
    r.nochmal = lesen(DateiTermine);
    return r;
}

// The lines joined by CR LF after the header, the last one ended too.
QByteArray datei(const QList<QByteArray> &zeilen)
{
    QByteArray b = Codepage::encode(TerminDateiKopf()) + "\r\n";
    for (const QByteArray &z : zeilen)
        b += z + "\r\n";
    return b;
}

QByteArray bytes(const QString &zeile)
{
    return Codepage::encode(zeile);
}

// Checks the round trip: the second load gives the first load's list and the
// second save the first save's file; each of the lines that must stay is in
// the first load's list as written.
void rundreisePruefen(const QByteArray &inhalt, const QList<QByteArray> &bleibt, const QString &wie)
{
    const Rundreise r = rundreise(inhalt);
    QVERIFY2(r.zweite == r.erste, qPrintable(wie + QStringLiteral(": erste Ladung »") + r.erste.join(u'|')
                                             + QStringLiteral("«, zweite »") + r.zweite.join(u'|') + QStringLiteral("«")));
    QVERIFY2(r.nochmal == r.gespeichert, qPrintable(wie));
    for (const QByteArray &z : bleibt)
        QVERIFY2(r.erste.contains(Codepage::decode(z)),
                 qPrintable(wie + QStringLiteral(": fehlt »") + Codepage::decode(z) + QStringLiteral("« in »")
                            + r.erste.join(u'|') + QStringLiteral("«")));
}

} // namespace

class TestDatendatei : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Duplicates dropped (also those the sort brings together), the update
    // run, the list sorted, first record current.
    void ladenAktuell()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        TerminListe liste;
        QStringList status;
        liste.rueckrufe.status = [&status](const QString &t) { status.append(t); };
        QVERIFY(TermineLaden(liste));
        const QStringList erwartet{
            rec(QStringLiteral("20260315"), "-", "-", "-", "1M", "Alle", QStringLiteral("Miete {ZyklusZähler:3}")),
            rec(QStringLiteral("20261224"), "3T", "-", "Mo", "1J", "Anna", QStringLiteral("Geschenke°°kaufen")),
            rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt")),
        };
        QCOMPARE(liste.ListeTermine, erwartet);
        QCOMPARE(liste.ListeAnzeige.size(), 3);
        QCOMPARE(liste.ListeAnzeige[1], QStringLiteral("24.12.2026 Do: Geschenke°°kaufen"));
        QCOMPARE(liste.CurrentIndex, 0);
        QCOMPARE(liste.ListIndex, 0);
        QCOMPARE(liste.UndoRecord, erwartet[0]);
        QCOMPARE(liste.felder.meldung, QStringLiteral("Miete {ZyklusZähler:3}"));
        QCOMPARE(liste.Unsaved, qint16(0));
        QCOMPARE(status.first(), QStringLiteral("Termine laden..."));
        QCOMPARE(status.last(), QStringLiteral("Bereit"));
        // The expired one-time appointment went to the archive, once.
        QCOMPARE(TextDatei::readLines(DateiAlteTermine), QStringList{QStringLiteral("01.01.2026 Vorbei")});
        QVERIFY(Dialog::shown().isEmpty());
    }

    void ladenSpeichernLaden_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QList<QByteArray>>("bleibt");
        const QByteArray a = bytes(rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt")));
        const QByteArray b = bytes(rec(QStringLiteral("20270210"), "3T", "-", "Mo", "1J", "Anna", QStringLiteral("Geburtstag Jörg")));
        const QByteArray c = bytes(rec(QStringLiteral("20280101"), "-", "-", "-", "-", "Alle", QStringLiteral("Neujahr")));
        const QByteArray leereSpalte = "20270301    -   -         -   Alle   Spalte leer";
        const QByteArray verschoben = "20251208 1 M1Q      -         -   Alle   verschoben";
        const QByteArray kopf = Codepage::encode(TerminDateiKopf());
        QTest::newRow("Leerzeile zwischen zwei Terminen") << datei({a, "", b}) << QList<QByteArray>{a, b};
        QTest::newRow("Leerzeilen vorn und hinten") << datei({"", "", c, a, "", ""}) << QList<QByteArray>{a, c};
        QTest::newRow("Zeile ohne Datum vor leerer Spalte")
            << datei({"Kauderwelsch", leereSpalte, a}) << QList<QByteArray>{"Kauderwelsch", leereSpalte, a};
        QTest::newRow("leere Spalte vorn") << datei({leereSpalte, a}) << QList<QByteArray>{leereSpalte, a};
        QTest::newRow("leere Spalte hinten") << datei({c, leereSpalte}) << QList<QByteArray>{c, leereSpalte};
        QTest::newRow("Zyklusfelder verschoben") << datei({a, verschoben}) << QList<QByteArray>{a, verschoben};
        QTest::newRow("verschoben allein") << datei({verschoben}) << QList<QByteArray>{verschoben};
        QTest::newRow("Dubletten getrennt") << datei({a, b, a, c, a}) << QList<QByteArray>{a, b, c};
        QTest::newRow("Dubletten nebeneinander") << datei({c, c, a, a}) << QList<QByteArray>{a, c};
        QTest::newRow("zwei Zyklen treffen sich")
            << datei({bytes(rec(QStringLiteral("20260216"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor"))), a,
                      bytes(rec(QStringLiteral("20260223"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor")))})
            << QList<QByteArray>{a, bytes(rec(QStringLiteral("20260302"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor")))};
        QTest::newRow("nur LF") << kopf + "\n" + a + "\n\n" + b + "\n" << QList<QByteArray>{a, b};
        QTest::newRow("nur CR") << kopf + "\r" + a + "\r\r" + b + "\r" << QList<QByteArray>{a, b};
        QTest::newRow("ohne letztes Zeilenende") << kopf + "\r\n" + a + "\r\n" + b << QList<QByteArray>{a, b};
        const QByteArray steuer = QByteArray("20270105-   -   -         -   Alle   a\x01\x1f\x7f\x81\x9d", 43)
                                  + QByteArray(1, '\0') + "b";
        QTest::newRow("Steuerzeichen") << datei({steuer, a}) << QList<QByteArray>{steuer, a};
        QTest::newRow("sehr lange Zeile") << datei({a + QByteArray(200000, 'x'), b}) << QList<QByteArray>{a + QByteArray(200000, 'x'), b};
        QTest::newRow("Blanks") << datei({" ", "        ", a}) << QList<QByteArray>{" ", "        ", a};
        QTest::newRow("kurze Zeilen") << datei({"2027", "20270105", "20270105-", a}) << QList<QByteArray>{"2027", "20270105-", a};
        QTest::newRow("kein Datum") << datei({"20261332-   -   -         -   Alle   x", "24.12.2026 Heiligabend", a})
                                     << QList<QByteArray>{"20261332-   -   -         -   Alle   x", "24.12.2026 Heiligabend", a};
        QTest::newRow("seltsame Zyklen")
            << datei({"20250101-   -   -         0.1TAlle   a", "20250101-   -   -         1E5JAlle   b",
                      "20250101-   -   -         9999Alle   c", "20250101-   -   -         0M  Alle   d", a})
            << QList<QByteArray>{a};
    }
    // Load, save and load again give the first load's list, whatever the file
    // held; in the file's order and sorted; no line that stays is changed.
    void ladenSpeichernLaden()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QList<QByteArray>, bleibt);
        TestUmgebung env;
        vorbereiten();
        rundreisePruefen(inhalt, bleibt, QStringLiteral("Datei"));
        QList<QByteArray> zeilen = inhalt.split('\n');
        const QByteArray kopf = zeilen.takeFirst();
        std::sort(zeilen.begin(), zeilen.end());
        rundreisePruefen(kopf + '\n' + zeilen.join('\n'), bleibt, QStringLiteral("sortiert"));
    }

    // Files made at random of plain records and odd lines: the same.
    void ladenSpeichernLadenZufall()
    {
        TestUmgebung env;
        vorbereiten();
        QRandomGenerator zufall(20260301);
        const auto wahl = [&zufall](const auto &liste) { return liste.at(zufall.bounded(int(liste.size()))); };
        const QStringList codes{"-", "3T", "1W", "2M", "", "1J"};
        const QStringList zyklen{"-", "1W", "1M", "1Q", "1J", "2T", "0.1T", "1E5J", "9999T", "0M", "M", "1.5M",
                                 "-1W", "1D", "1Y", "x"};
        const QStringList worte{"Zahnarzt", "Geburtstag", "Müller", "{ZyklusZähler:7}", "{ZyklusZähler:", "°°", "~", "@x",
                                "€", "Straße", " ", "'"};
        const auto meldung = [&] {
            QString m;
            for (int k = 1 + zufall.bounded(4); k > 0; --k)
                m += wahl(worte) + u' ';
            return m.trimmed().isEmpty() ? QStringLiteral("x") : m.trimmed();
        };
        const auto datum = [&](int vonJahr, int bisJahr) {
            return QDate(vonJahr + zufall.bounded(bisJahr - vonJahr + 1), 1 + zufall.bounded(12), 1 + zufall.bounded(28))
                .toString(QStringLiteral("yyyyMMdd"));
        };
        for (int runde = 0; runde < 300; ++runde) {
            QList<QByteArray> zeilen, bleibt;
            for (int n = zufall.bounded(12); n >= 0; --n) {
                // A plain record ahead of today, which no update changes.
                QByteArray z = bytes(rec(datum(2027, 2030), wahl(codes), wahl(codes), QStringLiteral("-"),
                                         wahl(QStringList{"-", "1W", "1M"}), QStringLiteral("Alle"), meldung()));
                bool bleibend = true;
                switch (zufall.bounded(12)) {
                case 0: z.clear(); bleibend = false; break;
                case 1: z.truncate(zufall.bounded(38)); break;
                case 2: z.insert(8 + zufall.bounded(29), ' '); break;
                case 3: z.remove(8 + zufall.bounded(29), 1 + zufall.bounded(3)); break;
                case 4: z.replace(0, 8, wahl(QList<QByteArray>{"abcdefgh", "20261332", "        ", "-", "24.12.26"})); break;
                case 5:
                    for (int k = 1 + zufall.bounded(3); k > 0; --k) {
                        static const char steuer[] = {0, 1, 9, 0x1b, 0x7f, char(0x81), char(0x8d), char(0x9d)};
                        z.insert(8 + zufall.bounded(int(z.size()) - 7), steuer[zufall.bounded(int(sizeof steuer))]);
                    }
                    break;
                case 6: z += QByteArray(1000 + zufall.bounded(100000), char('a' + zufall.bounded(26))); break;
                case 7:
                    // Expired, with a cycle of any kind: the update may move it or drop it.
                    z = bytes(rec(datum(2020, 2026), wahl(codes), wahl(codes), QStringLiteral("-"), wahl(zyklen),
                                  QStringLiteral("Alle"), meldung()));
                    bleibend = false;
                    break;
                case 8:
                    if (!zeilen.isEmpty())
                        z = wahl(zeilen);
                    bleibend = false;
                    break;
                case 9:
                    z = QByteArray();
                    for (int k = zufall.bounded(60); k > 0; --k)
                        z += char(0x20 + zufall.bounded(0xE0));
                    bleibend = !z.isEmpty() && !z.contains('\r') && !z.contains('\n');
                    break;
                default: break;
                }
                // A record shortened to an empty line is no record.
                if (z.isEmpty())
                    bleibend = false;
                zeilen.append(z);
                if (bleibend)
                    bleibt.append(z);
            }
            // Line ends of every kind, the last line ended or not.
            QByteArray inhalt = Codepage::encode(TerminDateiKopf());
            QList<QByteArray> sortiert = zeilen;
            std::sort(sortiert.begin(), sortiert.end());
            const QList<QByteArray> enden{"\r\n", "\r\n", "\n", "\r"};
            for (const QList<QByteArray> &folge : {zeilen, sortiert}) {
                QByteArray text = inhalt;
                for (const QByteArray &z : folge)
                    text += wahl(enden) + z;
                if (zufall.bounded(2))
                    text += "\r\n";
                rundreisePruefen(text, bleibt, QStringLiteral("Runde %1").arg(runde));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    void anzeigeEinmal_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("inhalt");
        const QByteArray a = bytes(rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt")));
        const QByteArray b = bytes(rec(QStringLiteral("20270210"), "3T", "-", "Mo", "1J", "Anna", QStringLiteral("Geburtstag")));
        const QByteArray vorbei = bytes(rec(QStringLiteral("20260101"), "-", "-", "-", "-", "Alle", QStringLiteral("Vorbei")));
        const QByteArray chor1 = bytes(rec(QStringLiteral("20260216"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor")));
        const QByteArray chor2 = bytes(rec(QStringLiteral("20260223"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor")));
        QTest::newRow("schlicht") << QString() << datei({b, vorbei, a, chor1});
        QTest::newRow("zwei Zyklen treffen sich") << QString() << datei({chor1, a, chor2});
        QTest::newRow("Dubletten, die die Sortierung zusammenbringt") << QString() << datei({a, b, a});
        QTest::newRow("altes Format") << QStringLiteral("alt_349.vrd") << QByteArray();
    }
    // The load builds the display list once, at its end: the window is told
    // of one new list, and it is the one the load leaves, in step with the
    // records.
    void anzeigeEinmal()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, inhalt);
        TestUmgebung env;
        vorbereiten(fixture);
        if (fixture.isEmpty())
            TestUmgebung::writeBytes(DateiTermine, inhalt);
        Dialog::queueAnswer(Dialog::OK);
        TerminListe liste;
        QStringList gezeigt;
        int neueListen = 0;
        liste.rueckrufe.listeGeaendert = [&] {
            if (!liste.ListeAnzeige.isEmpty() && !liste.ListeAnzeige.isSharedWith(gezeigt)) {
                ++neueListen;
                gezeigt = liste.ListeAnzeige;
            }
        };
        QVERIFY(TermineLaden(liste));
        QCOMPARE(neueListen, 1);
        QVERIFY(gezeigt.isSharedWith(liste.ListeAnzeige));
        QCOMPARE(liste.ListeAnzeige.size(), liste.ListeTermine.size());
        for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i)
            QCOMPARE(liste.ListeAnzeige.at(i), DisplayLine(liste.ListeTermine.at(i)));
    }

    void kopf_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<double>("version");
        QTest::newRow("aktuell") << "..Delvorin 2012.041572" << 2012.041572;
        QTest::newRow("3.485") << "..Delvorin 3.485" << 3.485;
        QTest::newRow("3.995") << "..Delvorin 3.995" << 3.995;
        QTest::newRow("ohne Zahl") << "..Delvorin abc" << 0.0;
        QTest::newRow("Termin als Kopf") << "20270105-   -   -         -   Alle   Zahnarzt" << 0.0;
    }
    // Every such header is the current format; line 1 is never a record.
    void kopf()
    {
        QFETCH(QString, kopf);
        QFETCH(double, version);
        QCOMPARE(KopfVersion(kopf), version);
        TestUmgebung env;
        vorbereiten();
        const QString r = rec(QStringLiteral("20270106"), "-", "-", "-", "-", "Alle", QStringLiteral("bleibt"));
        TestUmgebung::writeFile(DateiTermine, {kopf, QString(), r});
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QCOMPARE(liste.ListeTermine, QStringList{r});
    }

    void dosVersion_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("neue Liste") << int(Dialog::Yes);
        QTest::newRow("beenden") << int(Dialog::No);
    }
    void dosVersion()
    {
        QFETCH(int, antwort);
        TestUmgebung env;
        vorbereiten(QStringLiteral("dos.vrd"));
        const QByteArray vorher = lesen(DateiTermine);
        Dialog::queueAnswer(antwort);
        TerminListe liste;
        bool beendet = false;
        liste.rueckrufe.beenden = [&beendet] { beendet = true; };
        QCOMPARE(TermineLaden(liste), antwort == Dialog::Yes);
        QCOMPARE(beendet, antwort != Dialog::Yes);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("ziemlich alten DOS-Version"));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].title, QStringLiteral("Delvor 0.03"));
        QCOMPARE(b[0].text, QStringLiteral("Oh, die Termine stammen aus einer ziemlich alten DOS-Version. Soll eine neue (leere) Terminliste erstellt werden?"));
        QCOMPARE(b[0].style, int(Dialog::YesNo | Dialog::Exclamation));
        if (antwort == Dialog::Yes)
            QCOMPARE(liste.ListeTermine, QStringList{QStringLiteral("20271231-   -   -         -   Alle   ?")});
        QCOMPARE(lesen(DateiTermine), vorher);
        // The old file is kept aside only when its list is replaced; on No
        // nothing at all is written.
        const QString kopie = ordnerDat + QStringLiteral("/Delvor-vor-Umwandlung.vrd");
        if (antwort == Dialog::Yes)
            QCOMPARE(lesen(kopie), vorher);
        else
            QVERIFY(!QFile::exists(kopie));
    }

    // The fixed-column lines of versions 3.49 to 3.99: each valid line one
    // record, the invalid one reported and skipped.
    void altesFormat()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("alt_349.vrd"));
        Dialog::queueAnswer(Dialog::OK);
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        // The file as it was stays beside the converted list.
        QCOMPARE(lesen(ordnerDat + QStringLiteral("/Delvor-vor-Umwandlung.vrd")), lesen(fixture(QStringLiteral("alt_349.vrd"))));
        const QStringList erwartet{
            rec(QStringLiteral("20261224"), "3T", "-", "50%", "1J", "Anna", QStringLiteral("???@brief.txt")),
            rec(QStringLiteral("20270110"), "32M", "2T", "Mo;Di", "-", "Hans", QStringLiteral("Noch {Diff:24.12.2026} Tage")),
            rec(QStringLiteral("20270505"), "-", "-", "Mo,Di", "1M", "Alle", QStringLiteral("Gebäude")),
            rec(QStringLiteral("20270506"), "-", "-", "a;b,c", "-", "Alle", QStringLiteral("???#Nummer")),
        };
        QCOMPARE(liste.ListeTermine, erwartet);
        QCOMPARE(liste.Unsaved, qint16(0));
        QVERIFY(!liste.FillingFields);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("ungültiges Datum"));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].text, QStringLiteral("Der Termin »31.02.2026 Falsch« enthält ein ungültiges Datum und wird nicht übernommen!"));
        QCOMPARE(b[0].title, QStringLiteral("Delvor 0.04"));
        // The next save writes the current format.
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(lesen(DateiTermine), inhalt(erwartet));
    }

    // A file with the header only gives the placeholder record.
    void leereDatei()
    {
        TestUmgebung env;
        vorbereiten();
        TestUmgebung::writeFile(DateiTermine, {QStringLiteral("..Delvorin 2012.041572")});
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QCOMPARE(liste.ListeTermine, QStringList{QStringLiteral("20271231-   -   -         -   Alle   ?")});
        QCOMPARE(liste.Unsaved, qint16(0));
    }

    // A missing file is reported; going on gives the placeholder.
    void dateiFehlt()
    {
        TestUmgebung env;
        vorbereiten();
        Dialog::queueAnswer(Dialog::No);
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QCOMPARE(boxen(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.")).size(), 1);
        QCOMPARE(liste.ListeTermine.size(), 1);
        QCOMPARE(liste.ListeAnzeige.size(), 1);
    }

    // A data file that is there but cannot be read is never overwritten: the
    // list goes to a file of its own, and the old file keeps every appointment.
    void ungelesenNieUeberschrieben()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        const QByteArray alt = lesen(DateiTermine);
        QFile::setPermissions(DateiTermine, QFile::Permissions());
        TerminListe liste;
        Dialog::queueAnswer(Dialog::OK); // the box that the file cannot be read
        {
            OhneDacOverride ohne;
            QVERIFY(TermineLaden(liste));
        }
        QFile::setPermissions(DateiTermine, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(liste.DateiUngelesen);
        liste.felder.meldung = QStringLiteral("Neu");
        liste.StoreFields(1);
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(lesen(DateiTermine), alt);
        const QStringList gesichert = QDir(ordnerDat).entryList({QStringLiteral("Delvor-gesichert-*.vrd")});
        QCOMPARE(gesichert.size(), 1);
        QVERIFY(lesen(ordnerDat + u'/' + gesichert.first()).contains("Neu"));
        QCOMPARE(boxen(QStringLiteral("nicht überschrieben")).size(), 1);
    }

    // The file holds the list after update and sort; backup, OLneu, Unsaved.
    void speichern()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        const QByteArray alt = lesen(DateiTermine);
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        liste.auswaehlen(2);
        liste.felder.meldung = QStringLiteral("Zahnarzt\r\nDr. Ärmel");
        liste.StoreFields(1);
        QCOMPARE(liste.Unsaved, qint16(1));
        QStringList status;
        liste.rueckrufe.status = [&status](const QString &t) { status.append(t); };
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(liste.Unsaved, qint16(0));
        const QStringList erwartet{
            rec(QStringLiteral("20260315"), "-", "-", "-", "1M", "Alle", QStringLiteral("Miete {ZyklusZähler:3}")),
            rec(QStringLiteral("20261224"), "3T", "-", "Mo", "1J", "Anna", QStringLiteral("Geschenke°°kaufen")),
            rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt°°Dr. Ärmel")),
        };
        QCOMPARE(lesen(DateiTermine), inhalt(erwartet));
        // The edited record stays current after the sort.
        QCOMPARE(liste.ListeTermine.at(liste.CurrentIndex), erwartet[2]);
        QCOMPARE(lesen(TempOrdner() + QStringLiteral("/Delvor.bak")), alt);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
        QVERIFY(status.contains(QStringLiteral("Termine speichern...BAK")));
        QCOMPARE(status.last(), QStringLiteral("Bereit"));
    }

    // Read-only mode leaves the file, Unsaved, OLneu and the archive alone.
    void nurLesen()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        const QByteArray alt = lesen(DateiTermine);
        Readonly = true;
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QVERIFY(!QFile::exists(DateiAlteTermine));
        liste.felder.meldung = QStringLiteral("geändert");
        liste.StoreFields(1);
        QVERIFY(!TermineSpeichern(liste));
        Readonly = false;
        QCOMPARE(liste.Unsaved, qint16(1));
        QCOMPARE(lesen(DateiTermine), alt);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("nie")), QStringLiteral("nie"));
    }

    // A file under 150 bytes is rewritten without a backup.
    void kleineDateiOhneSicherung()
    {
        TestUmgebung env;
        vorbereiten();
        TestUmgebung::writeFile(DateiTermine, {QStringLiteral("..Delvorin 2012.041572"),
                                               rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("kurz"))});
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QVERIFY(TermineSpeichern(liste));
        QVERIFY(!QFile::exists(TempOrdner() + QStringLiteral("/Delvor.bak")));
    }

    void speichernScheitert_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Ordner ohne Schreibrecht") << "ordner";
        QTest::newRow("Datenträger voll") << "voll";
        QTest::newRow("Pfad ist ein Ordner") << "pfadOrdner";
        QTest::newRow("voll beim Schreiben, eingespeist") << "einspeisen";
        QTest::newRow("Datei schreibgeschützt") << "nurLesen";
        QTest::newRow("Rechte nicht übertragbar") << "rechte";
    }
    // Reported as failed in German, Unsaved kept, the old file whole.
    void speichernScheitert()
    {
        QFETCH(QString, art);
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        liste.felder.meldung = QStringLiteral("geändert");
        liste.StoreFields(1);
        QCOMPARE(liste.Unsaved, qint16(1));
        if (art == QLatin1String("pfadOrdner")) {
            QVERIFY(QFile::remove(DateiTermine));
            QVERIFY(QDir().mkpath(DateiTermine + QStringLiteral("/innen")));
        }
        const QByteArray alt = lesen(DateiTermine);
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        Dialog::queueAnswer(Dialog::No);
        bool gespeichert = true;
        if (art == QLatin1String("ordner")) {
            QFile::setPermissions(ordnerDat, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
            {
                OhneDacOverride ohne;
                gespeichert = TermineSpeichern(liste);
            }
            QFile::setPermissions(ordnerDat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (art == QLatin1String("voll")) {
            Groessengrenze grenze(64);
            gespeichert = TermineSpeichern(liste);
        } else if (art == QLatin1String("einspeisen") || art == QLatin1String("rechte")) {
            // A full disk while writing, or access the new file cannot be given.
            const QString datei = DateiTermine;
            const bool rechte = art == QLatin1String("rechte");
            TextDatei::setStoerung([datei, rechte](TextDatei::Schritt s, const QString &pfad) {
                const TextDatei::Schritt wann = rechte ? TextDatei::Schritt::Rechte : TextDatei::Schritt::Schreiben;
                return s == wann && pfad == datei ? (rechte ? EPERM : ENOSPC) : 0;
            });
            gespeichert = TermineSpeichern(liste);
            TextDatei::setStoerung({});
        } else if (art == QLatin1String("nurLesen")) {
            QFile::setPermissions(DateiTermine, QFile::ReadOwner | QFile::ReadGroup);
            gespeichert = TermineSpeichern(liste);
            QFile::setPermissions(DateiTermine, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            gespeichert = TermineSpeichern(liste);
        }
        QVERIFY(!gespeichert);
        QCOMPARE(liste.Unsaved, qint16(1));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten."));
        QCOMPARE(b.size(), 1);
        QVERIFY2(b[0].text.contains(QStringLiteral("Die bisherige Datei ist unverändert, die Termine sind nicht gespeichert.")),
                 qPrintable(b[0].text));
        if (art == QLatin1String("pfadOrdner"))
            QVERIFY(QFileInfo(DateiTermine + QStringLiteral("/innen")).isDir());
        else
            QCOMPARE(lesen(DateiTermine), alt);
        // The reason in plain words, the disk full only when it is.
        const QString grund = art == QLatin1String("nurLesen")    ? QStringLiteral("die Datei ist schreibgeschützt")
                              : art == QLatin1String("ordner")     ? QStringLiteral("es fehlt die Berechtigung, im Ordner '")
                                                                           + ordnerDat
                                                                           + QStringLiteral("' neue Dateien anzulegen")
                              : art == QLatin1String("pfadOrdner") ? QStringLiteral("an ihrer Stelle steht ein Ordner")
                              : art == QLatin1String("rechte")
                                  ? QStringLiteral("die Zugriffsrechte der alten Datei können der neuen nicht "
                                                   "mitgegeben werden: es fehlt die Berechtigung")
                                  : QStringLiteral("der Datenträger ist voll");
        QVERIFY2(b[0].text.contains(QStringLiteral("' geschrieben werden: ") + grund + u'.'), qPrintable(b[0].text));
        // The other programs are not told of a new file.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("0"));
        // Leaving after the failure ends the save there.
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::Cancel);
        if (art == QLatin1String("pfadOrdner")) {
            QVERIFY(!TermineSpeichern(liste));
            QCOMPARE(liste.Unsaved, qint16(1));
        }
    }

    // Root's data file that only its owner and group may read, in a data
    // folder whose default access list lets the user nobody read new files:
    // after a save nobody still cannot read it, it has no access list and
    // its mode, and an attribute set on it stays.
    void speichernBehaeltRechte()
    {
        if (::geteuid() != 0)
            QSKIP("Nur root kann den Benutzer nobody spielen.");
        using namespace Zugriffsrechte;
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        for (QString o = ordnerDat; o.startsWith(env.root()); o = QFileInfo(o).absolutePath())
            QCOMPARE(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        if (const QString nicht = nurGruppeImOffenenOrdner(ordnerDat, DateiTermine); !nicht.isEmpty())
            QSKIP(qPrintable(nicht));
        QCOMPARE(verloren(DateiTermine), QStringList());
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        liste.felder.meldung = QStringLiteral("neu gespeichert");
        liste.StoreFields(1);
        QVERIFY(TermineSpeichern(liste));
        QVERIFY(lesen(DateiTermine).contains("neu gespeichert"));
        QCOMPARE(verloren(DateiTermine), QStringList());
    }

    void ladenKeineDatei_data() { KeineDatei::zeilen(); }
    // What stands in the data file's place and is no file is never opened
    // or waited on: the load says what stands there, in a box of its own
    // (no fault of the program), and goes on with an empty list; the thing
    // stays.
    void ladenKeineDatei()
    {
        QFETCH(int, art);
        TestUmgebung env;
        vorbereiten();
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, DateiTermine, art);
        const QByteArray antwort = binnen(5000, "Das Laden wartet, statt abzulehnen.", [&] {
            TerminListe liste;
            Dialog::queueAnswer(Dialog::OK);
            if (!TermineLaden(liste) || Dialog::shown().size() != 1 || !liste.DateiUngelesen)
                return QByteArray("-");
            const Dialog::Shown &box = Dialog::shown()[0];
            return (box.title + u'|' + QString::number(box.style) + u'|' + box.text).toUtf8();
        });
        const QString erwartet = QStringLiteral("Termine laden|")
                                 + QString::number(Dialog::OKOnly | Dialog::Exclamation)
                                 + QStringLiteral("|Die Termin-Datei '") + DateiTermine
                                 + QStringLiteral("' lässt sich nicht lesen: ") + anderes.grund() + u'.';
        QCOMPARE(QString::fromUtf8(antwort), erwartet);
        QVERIFY(anderes.unveraendert());
    }

    void speichernSetIdDatei_data()
    {
        QTest::addColumn<bool>("alsNobody"); // the save runs as nobody, else as root
        QTest::addColumn<uint>("besitzer");  // of the data file, and its group
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("danach"); // "owner:group mode" after the save
        QTest::newRow("root, nobodys Set-User-ID-Datei") << false << 65534u << 04755 << "65534:65534 4755";
        QTest::newRow("root, nobodys Set-Group-ID-Datei") << false << 65534u << 02755 << "65534:65534 2755";
        QTest::newRow("nobody, roots Set-ID-Datei") << true << 0u << 06777 << "65534:65534 777";
    }
    // A save of another's set-id data file: root's save keeps its owner,
    // group and mode, so it never becomes a set-id file of root; nobody's
    // save, which cannot give the file root's owner, makes it nobody's
    // without the set-id bits.
    void speichernSetIdDatei()
    {
        QFETCH(bool, alsNobody);
        QFETCH(uint, besitzer);
        QFETCH(int, modus);
        QFETCH(QString, danach);
        if (::geteuid() != 0)
            QSKIP("Nur root kann Dateien anderen Benutzern geben und nobody spielen.");
        TestUmgebung env;
        vorbereiten();
        QCOMPARE(::chmod(QFile::encodeName(env.root()).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordnerDat).constData(), 0777), 0);
        // Under 150 bytes: no backup goes to a temporary folder of nobody.
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf(), rec(QStringLiteral("20270105"), "-", "-", "-", "-",
                                                                      "Alle", QStringLiteral("alt"))});
        const QByteArray d = QFile::encodeName(DateiTermine);
        QCOMPARE(::chown(d.constData(), besitzer, besitzer), 0);
        QCOMPARE(::chmod(d.constData(), mode_t(modus)), 0);
        const std::optional<QByteArray> gespeichert =
            alsNobodyOderSelbst(alsNobody, QStringLiteral("neuGespeichert"), {SpezialOrdner::programFile()});
        if (!gespeichert)
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
        QCOMPARE(*gespeichert, QByteArray("ja"));
        QVERIFY(lesen(DateiTermine).contains("neu gespeichert"));
        struct stat st{};
        QCOMPARE(::stat(d.constData(), &st), 0);
        QCOMPARE(QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8), danach);
    }

    // A full disk under the archive: the load and the save each tell the user
    // in German why the expired appointment stays; the data file keeps it,
    // and the first save with room archives it.
    void archivVoll()
    {
        TestUmgebung env;
        vorbereiten();
        const QString vorbei = rec(QStringLiteral("20260101"), "-", "-", "-", "-", "Alle", QStringLiteral("Vorbei"));
        const QString bleibt = rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt"));
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf(), vorbei, bleibt});
        const QString alt = DateiAlteTermine;
        TextDatei::setStoerung([alt](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad == alt ? ENOSPC : 0;
        });
        const QString grund = QStringLiteral("Die abgelaufenen Termine konnten nicht archiviert werden. Die Datei '") + alt
                              + QStringLiteral("' konnte nicht geschrieben werden: der Datenträger ist voll. Sie bleiben "
                                               "unverändert in der Terminliste und werden beim nächsten Speichern archiviert.");
        TerminListe liste;
        Dialog::queueAnswer(Dialog::No); // go on
        QVERIFY(TermineLaden(liste));
        QCOMPARE(liste.ListeTermine, (QStringList{vorbei, bleibt}));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY2(Dialog::shown()[0].text.contains(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.")),
                 qPrintable(Dialog::shown()[0].text));
        QVERIFY2(Dialog::shown()[0].text.contains(grund), qPrintable(Dialog::shown()[0].text));

        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::No);
        QVERIFY(!TermineSpeichern(liste));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY2(Dialog::shown()[0].text.contains(QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")),
                 qPrintable(Dialog::shown()[0].text));
        QVERIFY2(Dialog::shown()[0].text.contains(grund), qPrintable(Dialog::shown()[0].text));
        QCOMPARE(TextDatei::readLines(DateiTermine).mid(1), (QStringList{vorbei, bleibt}));
        QVERIFY(!QFile::exists(DateiAlteTermine));

        TextDatei::setStoerung({});
        Dialog::clearShown();
        QVERIFY(TermineSpeichern(liste));
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(liste.ListeTermine, QStringList{bleibt});
        QCOMPARE(TextDatei::readLines(DateiTermine).mid(1), QStringList{bleibt});
        QCOMPARE(TextDatei::readLines(DateiAlteTermine), QStringList{QStringLiteral("01.01.2026 Vorbei")});
    }

    // A save killed at any moment leaves the old or the new file, whole.
    void speichernAbgebrochen()
    {
        TestUmgebung env;
        vorbereiten();
        constexpr int kAnzahl = 20000;
        QByteArray runde[2];
        for (int r = 0; r < 2; ++r) {
            QStringList records;
            for (int i = 0; i < kAnzahl; ++i)
                records.append(QStringLiteral("20270101-   -   -         -   Alle   Runde %1 Termin %2")
                                   .arg(r)
                                   .arg(i, 6, 10, QLatin1Char('0')));
            runde[r] = inhalt(records);
        }
        const int pausen[] = {0, 3, 11, 29, 57, 1, 5, 17};
        for (int pause : pausen) {
            // The file holds the other list, so the child's first save has a
            // file to back up before it rewrites it.
            QVERIFY(TextDatei::writeBytes(DateiTermine, runde[1]));
            QProcess kind;
            kind.start(QStringLiteral(TERMIN_HELFER), {QStringLiteral("speichern"), ordnerDat, QString::number(kAnzahl)});
            QVERIFY(kind.waitForReadyRead(60000));
            QCOMPARE(kind.readAll().trimmed(), QByteArray("gespeichert"));
            QTest::qWait(pause);
            kind.kill();
            QVERIFY(kind.waitForFinished(10000));
            const QByteArray datei = lesen(DateiTermine);
            QVERIFY2(datei == runde[0] || datei == runde[1], qPrintable(QStringLiteral("Pause %1: %2 Bytes").arg(pause).arg(datei.size())));
            // Regression: the old backup was deleted before the new one was
            // copied, so a kill could leave none. Every round checks it.
            QString bak = ordnerDat + QStringLiteral("/Delvor.bak");
            if (!QFile::exists(bak))
                bak = SpezialOrdner::privateTempFolder() + QStringLiteral("/Delvor.bak");
            const QByteArray sicherung = lesen(bak);
            QVERIFY2(sicherung == runde[0] || sicherung == runde[1],
                     qPrintable(QStringLiteral("Pause %1: Sicherung %2 Bytes").arg(pause).arg(sicherung.size())));
        }
    }

    // A character the code page cannot hold is left out, never written as
    // "?", and the user is told once.
    void fremdeZeichen()
    {
        TestUmgebung env;
        vorbereiten();
        TerminListe liste;
        liste.ListeTermine = {rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Ωmega €")),
                              rec(QStringLiteral("20270106"), "-", "-", "-", "-", "Alle", QStringLiteral("Haken ✓ 😀 ok"))};
        liste.RebuildDisplayList();
        QVERIFY(TermineSpeichern(liste));
        const QStringList zeilen = TextDatei::readLines(DateiTermine);
        QCOMPARE(zeilen.mid(1), (QStringList{rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("mega €")),
                                              rec(QStringLiteral("20270106"), "-", "-", "-", "-", "Alle", QStringLiteral("Haken   ok"))}));
        QCOMPARE(liste.ListeTermine, zeilen.mid(1));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("nicht speichern"));
        QCOMPARE(b.size(), 1);
        QVERIFY(b[0].text.contains(QStringLiteral("Ω")));
        QVERIFY(!lesen(DateiTermine).contains('?'));
    }

    void zeileOhneDatum_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::newRow("Text") << "Kauderwelsch ohne Datum";
        QTest::newRow("kurz") << "2026x";
        QTest::newRow("Datum anders geschrieben") << "24.12.2026 Weihnachten";
        QTest::newRow("leer") << "";
    }
    // A line whose key is no date is kept as it stands: loading, showing it
    // and saving do not rewrite it in the record's form.
    void zeileOhneDatum()
    {
        QFETCH(QString, zeile);
        TestUmgebung env;
        vorbereiten();
        const QString termin = rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt"));
        const QString klein = rec(QStringLiteral("20270105"), "-", "-", "-", "-", "alle", QStringLiteral("Zahnarzt"));
        const QStringList zeilen{TerminDateiKopf(), termin, zeile, klein};
        TestUmgebung::writeFile(DateiTermine, zeilen);
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        for (int i = 0; i < liste.ListeAnzeige.size(); ++i)
            liste.auswaehlen(i);
        const qsizetype wo = liste.ListeTermine.indexOf(zeile);
        // An empty line holds nothing: dropped by every load, not only by the
        // next one after the sort brought it first.
        if (zeile.isEmpty()) {
            QCOMPARE(wo, qsizetype(-1));
        } else {
            QVERIFY(wo >= 0);
            liste.auswaehlen(int(wo));
            QCOMPARE(liste.ListeTermine.at(wo), zeile);
        }
        liste.Unsaved = 1;
        TermineSpeichern(liste);
        // The record with its addressee in small letters stays as the file
        // spells it: it was only shown.
        QStringList gespeichert = TextDatei::readLines(DateiTermine).mid(1);
        gespeichert.sort();
        QStringList erwartet{termin, klein};
        if (!zeile.isEmpty())
            erwartet.append(zeile);
        erwartet.sort();
        QCOMPARE(gespeichert, erwartet);
    }

    void zeileOhneDatumHaeltNichtAuf_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::newRow("kein Termin") << "garbage";
        // Cycles whose count is 0: they would never leave the past.
        QTest::newRow("Zyklus 0M") << rec(QStringLiteral("20260105"), "-", "-", "-", "0M", "Alle", QStringLiteral("Miete"));
        QTest::newRow("Zyklus M") << rec(QStringLiteral("20260105"), "-", "-", "-", "M", "Alle", QStringLiteral("Miete"));
    }
    // A line the update cannot move on is named once at the load and kept
    // byte for byte, also by the save, which names nothing; the appointments
    // after it are moved on all the same.
    void zeileOhneDatumHaeltNichtAuf()
    {
        QFETCH(QString, zeile);
        TestUmgebung env;
        vorbereiten();
        const QString woechentlich = rec(QStringLiteral("20260216"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor"));
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf(), zeile, woechentlich});
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().at(0).title, QStringLiteral("Termine laden"));
        QCOMPARE(Dialog::shown().at(0).text,
                 QStringLiteral("Eine Zeile der Termindatei lässt sich nicht fortschreiben und bleibt, wie sie ist:\r\n»")
                     + zeile.left(60) + QStringLiteral("«"));
        QVERIFY(liste.ListeTermine.contains(zeile));
        const QString weiter = rec(QStringLiteral("20260302"), "-", "-", "-", "1W", "Alle", QStringLiteral("Chor"));
        QVERIFY(liste.ListeTermine.contains(weiter));
        liste.Unsaved = 1;
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(Dialog::shown().size(), 1);
        const QList<QByteArray> gespeichert = lesen(DateiTermine).split('\n');
        QVERIFY(gespeichert.contains(bytes(zeile) + '\r'));
        QVERIFY(gespeichert.contains(bytes(weiter) + '\r'));
    }

    // The save runs the update: an expired one-time appointment is gone from
    // the file, and the records stand in date order.
    void speichernNachUpdate()
    {
        TestUmgebung env;
        vorbereiten();
        TerminListe liste;
        liste.ListeTermine = {rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("b")),
                              rec(QStringLiteral("20260227"), "-", "1T", "-", "-", "Alle", QStringLiteral("vorbei")),
                              rec(QStringLiteral("20260228"), "-", "1T", "-", "-", "Alle", QStringLiteral("heute noch")),
                              rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("a"))};
        liste.RebuildDisplayList();
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(TextDatei::readLines(DateiTermine).mid(1),
                 (QStringList{rec(QStringLiteral("20260228"), "-", "1T", "-", "-", "Alle", QStringLiteral("heute noch")),
                              rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("a")),
                              rec(QStringLiteral("20270105"), "-", "-", "-", "-", "Alle", QStringLiteral("b"))}));
    }

    void platzhalter_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("neu");
        QTest::newRow("keine Datei") << "keine" << false;
        QTest::newRow("nur der Kopf") << "kopf" << false;
        QTest::newRow("keine Datei, ein neuer Termin") << "keine" << true;
        QTest::newRow("Platzhalter in der Datei") << "platzhalter" << false;
    }
    // The placeholder an empty list shows is never saved as an appointment:
    // an untouched list stays empty in the file, a new appointment goes in
    // alone. A line of that form the file already holds stays.
    void platzhalter()
    {
        QFETCH(QString, datei);
        QFETCH(bool, neu);
        TestUmgebung env;
        vorbereiten();
        const QString platzhalter = rec(QStringLiteral("20271231"), "-", "-", "-", "-", "Alle", QStringLiteral("?"));
        if (datei == u"kopf")
            TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
        else if (datei == u"platzhalter")
            TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf(), platzhalter});
        TerminListe liste;
        if (datei == u"keine")
            Dialog::queueAnswer(Dialog::No); // the missing file: go on
        QVERIFY(TermineLaden(liste));
        QCOMPARE(liste.ListeTermine, QStringList{platzhalter});
        QVERIFY(IstPlatzhalter(liste, liste.ListeTermine.first()));
        QStringList erwartet;
        if (datei == u"platzhalter")
            erwartet.append(platzhalter);
        if (neu) {
            const QString termin = rec(QStringLiteral("20270105"), "1T", "-", "-", "-", "Alle", QStringLiteral("Zahnarzt"));
            liste.ListeTermine.append(termin);
            liste.RebuildDisplayList();
            erwartet.append(termin);
        }
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(lesen(DateiTermine), inhalt(erwartet));
        // The list itself keeps its placeholder; the file loads as it was saved.
        QVERIFY(liste.ListeTermine.contains(platzhalter));
        TerminListe wieder;
        QVERIFY(TermineLaden(wieder));
        QCOMPARE(wieder.ListeTermine, erwartet.isEmpty() ? QStringList{platzhalter} : erwartet);
        QVERIFY(TermineSpeichern(wieder));
        QCOMPARE(lesen(DateiTermine), inhalt(erwartet));
    }

    // Every save tells the online program to read the file again, also one
    // that changed no record and left the file as it was.
    void olneuOhneAenderung()
    {
        TestUmgebung env;
        vorbereiten(QStringLiteral("aktuell.vrd"));
        TerminListe liste;
        QVERIFY(TermineLaden(liste));
        QVERIFY(TermineSpeichern(liste));
        const QByteArray gespeichert = lesen(DateiTermine);
        const QDateTime zeit = QFileInfo(DateiTermine).lastModified();
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        QVERIFY(TermineSpeichern(liste));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
        QCOMPARE(lesen(DateiTermine), gespeichert);
        QCOMPARE(QFileInfo(DateiTermine).lastModified(), zeit);
    }
};

DELVOR_TEST_MAIN(TestDatendatei)
#include "test_datendatei.moc"
