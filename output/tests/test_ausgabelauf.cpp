// The output run without a window: the output text byte for byte for a data
// file, a holiday file and settings; the boxes for a missing and an old data
// file; the once-a-day gate; another day's text; the program calls.
#include "AusgabeLauf.h"
#include "AusgabeTor.h"
#include "Programmaufrufe.h"

#include "AussenTexte.h"
#include "Dialog.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "Ini.h"
#include "Klang.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Schritt.h"
#include "Termin.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QTest>

using namespace Ausgabe;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRegel = QString(80, u'_');

TerminRecord termin(const QString &datum, const QString &von, const QString &bis, const QString &meldung,
                    const QString &adresse = QStringLiteral("Alle"), const QString &filter = QString())
{
    TerminFelder f;
    f.datum = datum;
    f.von = von;
    f.bis = bis;
    f.meldung = meldung;
    f.adresse = adresse;
    f.filter = filter;
    return TerminAusFeldern(f);
}

void setze(const QString &schluessel, const QString &wert)
{
    IniWrite(QString(), QStringLiteral("Delvor"), schluessel, wert);
}

} // namespace

class TestAusgabeLauf : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestUmgebung> m_env;
    QStringList m_phasen;

    void datei(const QStringList &records, const QString &kopf = QStringLiteral("..Delvorin 2026.12"))
    {
        TestUmgebung::writeFile(DateiTermine, QStringList{kopf} + records);
    }

    void feiertage(const QStringList &zeilen)
    {
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                QStringList{"[Allgemein]", "TextVor=", "TextNach=", "[Zyklisch]"} + zeilen);
    }

    LaufEnde lauf(AusgabeLauf &a)
    {
        m_phasen.clear();
        a.rueckrufe.phase = [this](const QString &t) { m_phasen << t; };
        return a.TerminAusgabe();
    }

    QString kopf() const
    {
        return QStringLiteral("Meldungen für Büro.\r\nFreitag, 20. Februar 2004, 8. Woche\r\n") + kRegel + kCrLf
               + kCrLf;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        DateiPfadeSetzen();
        Uhr::setFixed(QDateTime(QDate(2004, 2, 20), QTime(8, 30)));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Büro"));
        setze(QStringLiteral("DCIout"), QStringLiteral("Feiertag.dci"));
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        Dialog::clearScript();
        m_env.reset();
    }

    // The three sections with their marks, a continuation line, a holiday.
    void dreiAbschnitte()
    {
        datei({
            termin("25.02.2004", "1W", "-", "Geburtstag Anna"),
            termin("18.02.2004", "-", "3T", "Zahnarzt anrufen"),
            termin("20.02.2004", "-", "-", "Unterlagen abgeben°°Ordner blau"),
            termin("21.02.2004", "-", "-", "Morgen, nicht heute"),
            termin("20.02.2004", "-", "-", "Für Hans", "Hans"),
            termin("26.02.2004", "-", "-", "Nächste Woche"),
            termin("20.02.2004", "-", "-", "Nur montags", "Alle", "Mo"),
        });
        feiertage({"20.02=Testfeiertag"});
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::Fertig);
        const QString erwartet = kopf() + QStringLiteral(" 18.02.2004 (Mi): Zahnarzt anrufen\r\n")
                                 + QStringLiteral("*20.02.2004 (Fr): Unterlagen abgeben\r\n")
                                 + QString(18, u' ') + QStringLiteral("Ordner blau\r\n")
                                 + QStringLiteral(" 25.02.2004 (Mi): Geburtstag Anna\r\n")
                                 + QStringLiteral("\r\nTestfeiertag\r\n");
        QCOMPARE(a.Text, erwartet);
        QCOMPARE(a.AnzahlMeldungen, 4);
        QCOMPARE(a.Ausgabeteile[1], QStringLiteral(" 18.02.2004 (Mi): Zahnarzt anrufen\r\n"));
        QCOMPARE(a.Ausgabeteile[3], QStringLiteral(" 25.02.2004 (Mi): Geburtstag Anna\r\n"));
        QCOMPARE(MitEndeZeile(a.Text), erwartet + QStringLiteral("\r\n*** Ende ***\r\n"));
        QVERIFY(m_phasen.contains(QStringLiteral("Terminausgabe ... Std-Ausgaben-Liste erstellen")));
        QVERIFY(m_phasen.contains(QStringLiteral("Terminausgabe ... DCI-Ausgaben / Feiertag.dci")));
        QCOMPARE(m_phasen.last(), QStringLiteral("Terminausgabe ... Das wars"));
        // The marks are written back when missing.
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("TxtHeute1"), QString()),
                 QStringLiteral("*"));
    }

    // Marks, appendix and addressee from the settings.
    void einstellungen()
    {
        datei({
            termin("19.02.2004", "-", "1T", "Gestern"),
            termin("20.02.2004", "-", "-", "Heute", "Hans"),
        });
        setze(QStringLiteral("TxtHeute0"), QStringLiteral("__"));
        setze(QStringLiteral("TxtHeute1"), QStringLiteral("!"));
        setze(QStringLiteral("UseMeldenAn4Out"), QStringLiteral("0"));
        setze(QStringLiteral("TerminAddTxt"), QStringLiteral("<{kw}"));
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::Fertig);
        QCOMPARE(a.Text, kopf() + QStringLiteral("  19.02.2004 (Do): Gestern<08\r\n")
                             + QStringLiteral("!20.02.2004 (Fr): Heute {Hans}<08\r\n"));
    }

    // The addressee of another user's record, with UseMeldenAn4Out 0, stands
    // after the expanded text with capital first letters, as written.
    void adressat_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("nurEigene");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("zeile"); // "" when the record is not shown
        QTest::newRow("Name, Formel im Text") << "Hans" << "0" << "Heute {kw}" << "Heute 08 {Hans}";
        QTest::newRow("Großbuchstaben, Umlaut") << "ÄRZTIN" << "0" << "Termin" << "Termin {Ärztin}";
        QTest::newRow("klein, Bindestrich") << "hans-pe" << "0" << "Termin" << "Termin {Hans-Pe}";
        QTest::newRow("Name wie eine Formel") << "KW" << "0" << "Woche {kw}" << "Woche 08 {Kw}";
        QTest::newRow("Rechnung im Text") << "Hans" << "0" << "Summe [2+3]" << "Summe 5,00 {Hans}";
        QTest::newRow("nur eigene") << "Hans" << "1" << "Heute {kw}" << "";
        QTest::newRow("der Benutzer selbst") << "BÜRO" << "0" << "Heute {kw}" << "Heute 08";
        QTest::newRow("alle") << "ALLE" << "1" << "Heute {kw}" << "Heute 08";
    }
    void adressat()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, nurEigene);
        QFETCH(QString, meldung);
        QFETCH(QString, zeile);
        // The addressee column as an import may bring it, case kept.
        const TerminRecord r = termin("20.02.2004", "-", "-", meldung);
        datei({r.left(TerminSpalte::MeldenAn.start) + adresse.leftJustified(TerminSpalte::MeldenAn.breite)
               + r.mid(TerminSpalte::MeldenAn.start + TerminSpalte::MeldenAn.breite)});
        setze(QStringLiteral("UseMeldenAn4Out"), nurEigene);
        setze(QStringLiteral("DelvorAusBeiNix"), QStringLiteral("0"));
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::Fertig);
        QCOMPARE(a.Ausgabeteile[2], zeile.isEmpty() ? QStringLiteral("Für heute liegen keine Meldungen vor.\r\n")
                                                     : QStringLiteral("*20.02.2004 (Fr): ") + zeile + kCrLf);
    }

    // Both marks are read, and written back when missing, at the first
    // message line of a run; a run without one writes neither.
    void markenZurueckgeschrieben_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("eine Zeile heute") << "20.02.2004" << "Heute" << true;
        QTest::newRow("eine Zeile gestern") << "19.02.2004" << "Gestern" << true;
        QTest::newRow("keine Zeile") << "21.02.2004" << "Morgen" << false;
        QTest::newRow("nur ein Befehl") << "20.02.2004" << "@/tmp/brief.txt" << false;
    }
    void markenZurueckgeschrieben()
    {
        QFETCH(QString, datum);
        QFETCH(QString, meldung);
        QFETCH(bool, geschrieben);
        datei({termin(datum, "-", "1T", meldung)});
        AusgabeLauf a;
        a.rueckrufe.meldungOeffnen = [](const QString &) { return QString(); };
        lauf(a);
        QCOMPARE(a.AnzahlMeldungen, geschrieben ? 1 : 0);
        const QString fehlt = QStringLiteral("fehlt");
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("TxtHeute1"), fehlt),
                 geschrieben ? QStringLiteral("*") : fehlt);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("TxtHeute0"), fehlt),
                 geschrieben ? QStringLiteral("_") : fehlt);
    }

    // The user key is the first seven letters of the user name.
    void benutzerSchluessel()
    {
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Hildegard"));
        setze(QStringLiteral("MsgHeader1"), QStringLiteral(""));
        datei({termin("20.02.2004", "-", "-", "Meins", "HILDEGA"), termin("20.02.2004", "-", "-", "Nicht", "Hilde")});
        AusgabeLauf a;
        lauf(a);
        QCOMPARE(a.Text, QStringLiteral("Freitag, 20. Februar 2004, 8. Woche\r\n") + kRegel + kCrLf + kCrLf
                             + QStringLiteral("*20.02.2004 (Fr): Meins\r\n"));
    }

    void kopfzeile_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("empty") << "   " << "";
        QTest::newRow("USER and ~") << "Hallo {USER}~zweite Zeile" << "Hallo Büro\r\nzweite Zeile\r\n";
    }
    void kopfzeile()
    {
        QFETCH(QString, header);
        QFETCH(QString, erwartet);
        setze(QStringLiteral("MsgHeader1"), header);
        setze(QStringLiteral("DelvorAusBeiNix"), QStringLiteral("0"));
        datei({});
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::Fertig);
        QCOMPARE(a.Text, erwartet + QStringLiteral("Freitag, 20. Februar 2004, 8. Woche\r\n") + kRegel + kCrLf
                             + kCrLf + QStringLiteral("Für heute liegen keine Meldungen vor.\r\n"));
    }

    // Nothing due: the no-messages line; the program ends unless
    // DelvorAusBeiNix is 0. A holiday alone counts as a message.
    void keineMeldungen()
    {
        datei({termin("21.02.2004", "-", "-", "Morgen")});
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::KeineMeldungen);
        QCOMPARE(a.Ausgabeteile[2], QStringLiteral("Für heute liegen keine Meldungen vor.\r\n"));

        feiertage({"20.02=Nur ein Feiertag"});
        AusgabeLauf b;
        QCOMPARE(lauf(b), LaufEnde::Fertig);
        QCOMPARE(b.Text, kopf() + QStringLiteral("\r\nNur ein Feiertag\r\n"));
    }

    // Two calendar files: an empty line before each text; a missing file
    // counts nothing.
    void zweiKalenderdateien()
    {
        feiertage({"20.02=Erster"});
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Zwei.dci"),
                                {"[Allgemein]", "TextVor=", "TextNach=", "[Zyklisch]", "20.02=Zweiter {kw}"});
        setze(QStringLiteral("DCIout"), QStringLiteral("Feiertag.dci*fehlt.dci*zwei.dci*"));
        datei({});
        AusgabeLauf a;
        lauf(a);
        QCOMPARE(a.Ausgabeteile[5], QStringLiteral("\r\nErster\r\n\r\nZweiter 08\r\n"));
        QCOMPARE(a.AnzahlMeldungen, 2);
    }

    // An "@" message is handed on and gives no line.
    void befehlsMeldung()
    {
        datei({termin("20.02.2004", "-", "-", "@/tmp/brief.txt°°zweite"), termin("20.02.2004", "-", "-", "Text")});
        AusgabeLauf a;
        QStringList geoeffnet;
        a.rueckrufe.meldungOeffnen = [&](const QString &t) {
            geoeffnet << t;
            return QString();
        };
        lauf(a);
        QCOMPARE(geoeffnet, QStringList{QStringLiteral("@/tmp/brief.txt°°zweite")});
        QCOMPARE(a.AnzahlMeldungen, 1);
    }

    // Text from outside, neutralised as every door does, stays inert after
    // its placeholders, formulas and calculations are expanded: it is shown
    // and starts nothing.
    void aussenTexteStartenNichts_data()
    {
        QTest::addColumn<int>("fall");
        const QList<AussenText> faelle = aussenTexte(QString(), QString());
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(faelle[i].name) << i;
    }
    void aussenTexteStartenNichts()
    {
        QFETCH(int, fall);
        const QString programm = testProgramm(m_env->root() + QStringLiteral("/werkzeug"), QStringLiteral("xcalc"));
        const QString ini = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/fremd.ini"), aussenIniZeilen(programm));
        datei({termin("20.02.2004", "-", "-", AtEntschaerfen(aussenTexte(programm, ini).at(fall).text))});
        TestAufzeichnung aufzeichnung;
        AusgabeLauf a;
        lauf(a);
        QCOMPARE(Prozess::aufgezeichnet().size(), 0);
        QCOMPARE(a.AnzahlMeldungen, 1);
    }

    void exportEndet()
    {
        datei({termin("20.02.2004", "-", "-", "Text")});
        AusgabeLauf a;
        a.rueckrufe.exportieren = [] { return 0.0; };
        QCOMPARE(lauf(a), LaufEnde::Export);
        QVERIFY(!a.Text.isEmpty());
        QVERIFY(!m_phasen.contains(QStringLiteral("Terminausgabe ... Soundausgabe")));
    }

    // The signature sound: only Sound exactly "1", once per program run.
    void signatur_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("gespielt");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("yes") << "yes" << 0;
        QTest::newRow("2") << "2" << 0;
    }
    void signatur()
    {
        QFETCH(QString, sound);
        QFETCH(int, gespielt);
        const QString wav = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/signatur.wav"), {"RIFF"});
        setze(QStringLiteral("Sound"), sound);
        setze(QStringLiteral("SoundFile"), wav);
        QStringList gespielte;
        Klang::setAbspieler([&](const QString &datei) {
            gespielte << datei;
            return true;
        });
        datei({termin("20.02.2004", "-", "-", "Text")});
        AusgabeLauf a;
        lauf(a);
        lauf(a);
        Klang::zuruecksetzen();
        QCOMPARE(gespielte.size(), gespielt);
        QVERIFY(a.signaturGespielt);
        QCOMPARE(a.AnzahlMeldungen, 2); // the counter is never reset
    }

    void keineDatei()
    {
        AusgabeLauf a;
        QStringList texte;
        a.rueckrufe.text = [&](const QString &t) { texte << t; };
        QCOMPARE(lauf(a), LaufEnde::KeineDatei);
        QCOMPARE(texte, QStringList{QStringLiteral("Bitte einen Moment Geduld .....")});
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Delvor, keine Termine gefunden"));
        QCOMPARE(boxen[0].text, QStringLiteral("Die Termindatei »") + DateiTermine
                                    + QStringLiteral("« kann nicht gefunden werden.\n\nIst das Arbeitsverzeichnis "
                                                     "richtig eingestellt?\n\nBeende jetzt die Terminausgabe."));
        QCOMPARE(boxen[0].style, Dialog::OKOnly | Dialog::Critical);
    }

    void keineDateiAnIhrerStelle_data() { KeineDatei::zeilen(); }
    // What stands in the data file's place and is no file ends the run at
    // once with a box that says what stands there; a FIFO is never waited on.
    void keineDateiAnIhrerStelle()
    {
        QFETCH(int, art);
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, DateiTermine, art);
        const QByteArray antwort = binnen(5000, "Der Lauf wartet, statt zu enden.", [&] {
            AusgabeLauf a;
            const LaufEnde ende = lauf(a);
            const QList<Dialog::Shown> boxen = Dialog::shown();
            const bool eine = ende == LaufEnde::KeineDatei && boxen.size() == 1;
            return (eine ? boxen[0].text : QStringLiteral("-")).toUtf8();
        });
        QCOMPARE(QString::fromUtf8(antwort), QStringLiteral("Die Termindatei »") + DateiTermine
                                                  + QStringLiteral("« kann nicht gelesen werden: ") + anderes.grund()
                                                  + QStringLiteral(".\n\nBeende jetzt die Terminausgabe."));
        QVERIFY(anderes.unveraendert());
    }

    // An old header: the box; Yes starts the editor from the program folder
    // by its full path.
    void alteVersion_data()
    {
        QTest::addColumn<QString>("kopfzeile");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("titel");
        QTest::newRow("3.99 yes") << "..Delvorin 3.99" << int(Dialog::Yes) << "Delvor 0,04";
        QTest::newRow("record no") << QString(termin("20.02.2004", "-", "-", "Text")) << int(Dialog::No)
                                   << "Delvor 0,00";
    }
    void alteVersion()
    {
        QFETCH(QString, kopfzeile);
        QFETCH(int, antwort);
        QFETCH(QString, titel);
        datei({termin("20.02.2004", "-", "-", "Text")}, kopfzeile);
        TestAufzeichnung aufzeichnung;
        Dialog::queueAnswer(antwort);
        AusgabeLauf a;
        QCOMPARE(lauf(a), LaufEnde::AlteVersion);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, titel);
        QCOMPARE(Dialog::shown()[0].style, Dialog::YesNo | Dialog::Exclamation);
        QVERIFY(Dialog::shown()[0].text.startsWith(QStringLiteral("Oh, die Termine stammen aus einer alten DOS-Version.")));
        const QList<Prozess::Aufruf> aufrufe = Prozess::aufgezeichnet();
        if (antwort == Dialog::Yes) {
            QCOMPARE(aufrufe.size(), 1);
            QCOMPARE(aufrufe[0].programm, ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
            QVERIFY(QFileInfo(aufrufe[0].programm).isAbsolute());
            QCOMPARE(aufrufe[0].argumente, QStringList());
            QCOMPARE(aufrufe[0].ordner, ordnerPrg);
        } else {
            QVERIFY(aufrufe.isEmpty());
        }
    }

    // ---- the once-a-day gate --------------------------------------------

    void tor_data()
    {
        QTest::addColumn<QString>("nichtMehr");
        QTest::addColumn<QString>("nurEinmal");
        QTest::addColumn<QString>("letzte");
        QTest::addColumn<QString>("befehlszeile");
        QTest::addColumn<bool>("weiter");
        QTest::newRow("first start") << "" << "1" << "xxx" << "" << true;
        QTest::newRow("already today") << "" << "1" << "07.03.2024 06:05:09" << "" << false;
        QTest::newRow("already today, /n") << "" << "1" << "07.03.2024 06:05:09" << "/n" << true;
        QTest::newRow("already today, /N") << "" << "1" << "07.03.2024 06:05:09" << "/N" << true;
        QTest::newRow("yesterday") << "" << "1" << "06.03.2024 23:59:59" << "" << true;
        QTest::newRow("not a date") << "" << "1" << "gestern" << "" << true;
        QTest::newRow("once off") << "" << "0" << "07.03.2024 06:05:09" << "" << true;
        QTest::newRow("switched off today") << "07.03.2024" << "1" << "xxx" << "" << false;
        QTest::newRow("switched off, /n") << "07.03.2024" << "1" << "xxx" << "/n /i" << false;
        QTest::newRow("switched off, once off") << "07.03.2024" << "0" << "xxx" << "/n" << false;
        QTest::newRow("switched off yesterday") << "06.03.2024" << "1" << "xxx" << "" << true;
        QTest::newRow("/nix is no /n") << "" << "1" << "07.03.2024 06:05:09" << "/nix" << false;
        QTest::newRow("path with /n") << "" << "1" << "07.03.2024 06:05:09" << "/OrdnerDat=/home/n" << false;
        QTest::newRow("quoted /n") << "" << "1" << "07.03.2024 06:05:09" << "\"/daten/x y\" /p /n" << true;
    }
    void tor()
    {
        QFETCH(QString, nichtMehr);
        QFETCH(QString, nurEinmal);
        QFETCH(QString, letzte);
        QFETCH(QString, befehlszeile);
        QFETCH(bool, weiter);
        TorWerte w;
        w.ausgabeHeuteNichtMehr = nichtMehr;
        w.ausgabeNurEinmal = nurEinmal;
        w.letzteAusgabe = letzte;
        w.befehlszeile = befehlszeile;
        w.heute = QDate(2024, 3, 7);
        QCOMPARE(AusgabeHeuteErlaubt(w), weiter);
    }

    void torAusEinstellungen()
    {
        Uhr::setFixed(QDateTime(QDate(2024, 3, 7), QTime(6, 5, 9)));
        TorWerte w = TorWerteLesen(QStringLiteral("  /N "));
        QCOMPARE(w.letzteAusgabe, QStringLiteral("xxx"));
        QCOMPARE(w.befehlszeile, QStringLiteral("/n"));
        setze(QStringLiteral("letzte_Ausgabe"), AusgabeStempel(Uhr::now()));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("letzte_Ausgabe"), QString()),
                 QStringLiteral("07.03.2024 06:05:09"));
        QVERIFY(!AusgabeHeuteErlaubt(TorWerteLesen(QString())));
        QVERIFY(AusgabeHeuteErlaubt(TorWerteLesen(QStringLiteral("/N"))));
        setze(QStringLiteral("AusgabeHeuteNichtMehr"), QStringLiteral("07.03.2024"));
        QVERIFY(!AusgabeHeuteErlaubt(TorWerteLesen(QStringLiteral("/N"))));
    }

    // ---- another day, yes/no, program calls ------------------------------

    void andererTag()
    {
        QCOMPARE(AndererTagText(QStringLiteral("  Meldungen für {USER}. "), QDate(2023, 12, 29), QStringLiteral("Büro")),
                 QStringLiteral("Meldungen für Büro.\r\nFreitag, 29. Dezember 2023, 52. Woche\r\n") + kRegel
                     + QStringLiteral("\r\n\r\nNur astronomische Anzeigen, keine Meldungen!\r\n"));
        QVERIFY(AndererTagText(QDate(2023, 12, 29)).startsWith(QStringLiteral("Meldungen für Büro.\r\n")));
    }

    void textAlsWahr_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("wahr");
        QTest::newRow("Ja with blanks") << QVariant(QStringLiteral(" Ja ")) << true;
        QTest::newRow("-1 text") << QVariant(QStringLiteral("-1")) << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("number -1") << QVariant(-1) << true;
        QTest::newRow("number 2") << QVariant(2) << false;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("nein") << QVariant(QStringLiteral("nein")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
    }
    void textAlsWahr()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, wahr);
        QCOMPARE(TextAlsWahr(wert).toBool(), wahr);
    }

    // The editor searches for the first word of the selection's first 15
    // characters, as it reads " /GeheZu:" and those characters.
    void geheZu_data()
    {
        QTest::addColumn<QString>("auswahl");
        QTest::addColumn<QString>("argument");
        QTest::newRow("one word") << "Zahnarzt" << "/GeheZu:Zahnarzt";
        QTest::newRow("two words") << "Zahnarzt anrufen" << "/GeheZu:Zahnarzt";
        QTest::newRow("cut at 15") << "12345678901234567890" << "/GeheZu:123456789012345";
        QTest::newRow("a long first word cut at 15") << "Geburtstagsfeier Oma" << "/GeheZu:Geburtstagsfeie";
        QTest::newRow("over a line break") << "Zahnarzt\nanrufen" << "/GeheZu:Zahnarzt";
        QTest::newRow("slash and comma") << "Mo/Di, Turnen" << "/GeheZu:Mo";
        QTest::newRow("comma") << "Weiß, Anna" << "/GeheZu:Weiß";
        QTest::newRow("quoted words") << "\"Dr. Weiß\" 10 Uhr" << "/GeheZu:Dr. Weiß";
        QTest::newRow("a blank first") << " Zahnarzt" << "/GeheZu:";
    }
    void geheZu()
    {
        QFETCH(QString, auswahl);
        QFETCH(QString, argument);
        // The program-wide parameter list (the command line's) stays as it is.
        QCOMPARE(int(ParamSplit(QStringLiteral("/n /i"))), 2);
        const std::array<QString, 256> vorher = ParamList;
        QCOMPARE(GeheZuArgument(auswahl), argument);
        QCOMPARE(ParamList, vorher);
        QCOMPARE(int(ParamCount), 2);
    }

    void aufrufe()
    {
        const Programmaufruf e = EditorAufruf(QStringLiteral("Zahnarzt anrufen"));
        QCOMPARE(e.programm, ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
        QCOMPARE(e.argumente, QStringList{QStringLiteral("/GeheZu:Zahnarzt")});
        QCOMPARE(e.ordner, ordnerPrg);
        QCOMPARE(EditorAufruf(QString()).argumente, QStringList());
        QCOMPARE(EinstellungenAufruf().argumente, QStringList{QStringLiteral("/Einstellungen")});
        QCOMPARE(NeustartAufruf().programm, ordnerPrg + QStringLiteral("/Delvor"));
        QCOMPARE(NeustartAufruf().argumente, (QStringList{QStringLiteral("/n"), QStringLiteral("/i")}));
        QCOMPARE(OnlineAufruf().programm, ordnerPrg + QStringLiteral("/Delvor_Online"));
        QCOMPARE(OnlineAufruf().argumente, QStringList());
    }

    // A fresh copy keeps the data folder, the read-only mode and the window
    // place of this one, the settings editor the first two; "/p" and anything
    // else stay behind.
    void neustartSchalter_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QStringList>("bleibend");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("gate and print") << QStringList{"/N", "/i", "/p"} << QStringList{};
        QTest::newRow("all three") << QStringList{"/p", "/OrdnerDat=/srv/meine daten", "/readonly", "fenster=10,20,640,480"}
                                   << QStringList{"/OrdnerDat=/srv/meine daten", "/readonly", "fenster=10,20,640,480"};
        QTest::newRow("other spellings") << QStringList{"-ReadOnly", "/ordnerdat=/d", "/Fenster=1,2"}
                                         << QStringList{"-ReadOnly", "/ordnerdat=/d", "/Fenster=1,2"};
        QTest::newRow("path holding the words") << QStringList{"/srv/readonly", "/home/fenster=x"} << QStringList{};
    }
    void neustartSchalter()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QStringList, bleibend);
        Kommandozeile::setText(Kommandozeile::fromArguments(argumente));
        QCOMPARE(Kommandozeile::bleibendeSchalter(Kommandozeile::text()), bleibend);
        QCOMPARE(NeustartAufruf().argumente, QStringList({QStringLiteral("/n"), QStringLiteral("/i")}) + bleibend);
        // The editor and the online program work on the same data folder,
        // in the same mode, in their own window places.
        QStringList ordner;
        for (const QString &t : bleibend)
            if (!t.contains(QLatin1String("enster="), Qt::CaseInsensitive))
                ordner << t;
        QCOMPARE(EinstellungenAufruf().argumente, QStringList{QStringLiteral("/Einstellungen")} + ordner);
        QCOMPARE(AutoPrintAufruf().argumente, QStringList{QStringLiteral("/autoprint")} + ordner);
        QCOMPARE(EditorAufruf(QString()).argumente, ordner);
        QCOMPARE(EditorAufruf(QStringLiteral("Zahnarzt")).argumente,
                 QStringList{GeheZuArgument(QStringLiteral("Zahnarzt"))} + ordner);
        QCOMPARE(OnlineAufruf().argumente, ordner);
        Kommandozeile::setText(QString());
    }
};

DELVOR_TEST_MAIN(TestAusgabeLauf)
#include "test_ausgabelauf.moc"
