// gui_online – the online window with the test clock: the tabs, the status
// and caption, the pop at its time, rebuilds, the archive, the settings and
// the icon in the notification area.
#include "OnlineMain.h"

#include "Adressliste.h"
#include "DateiSperre.h"
#include "AussenTexte.h"
#include "Dialog.h"
#include "FensterTest.h"
#include "FensterplatzQt.h"
#include "ImKind.h"
#include "Ini.h"
#include "Klang.h"
#include "Ordner.h"
#include "Profil.h"
#include "Prozess.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "Termin.h"
#include "Terminaustausch.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Weitergabe.h"
#include "Zwischenablageimport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

namespace {

const QString kKopf = QStringLiteral("..Delvorin 4.01.0012");

QString record(const QString &schluessel, const QString &meldung, const QString &bis = QStringLiteral("-"))
{
    return schluessel + QStringLiteral("-   ") + bis.leftJustified(4) + QStringLiteral("-         -   Alle   ")
           + meldung;
}

QString ini(const QString &schluessel)
{
    return IniRead(QString(), QString(), schluessel, QStringLiteral("<fehlt>"));
}

} // namespace

class GuiOnline : public FensterTest
{
    Q_OBJECT

    std::unique_ptr<TestWarten> m_warten;
    QStringList m_klaenge;

    void termine(const QStringList &zeilen, const QString &kopf = kKopf)
    {
        TextDatei::writeLines(DateiTermine, QStringList{kopf} + zeilen);
    }

    static QString text(Online::Main &w, const char *name)
    {
        return w.findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
    }
    static QString panel(Online::Main &w, const char *key)
    {
        return w.findChild<QLabel *>(QLatin1String(key))->text();
    }

private Q_SLOTS:
    void init()
    {
        fensterTestBeginnen(QStringLiteral("Delvor_Online"), false);
        m_warten = std::make_unique<TestWarten>();
        OrdnerSicherstellen();
        DateiPfadeSetzen();
        IniWrite(QStringLiteral("Allgemein"), QString(), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
        TextDatei::writeLines(ordnerPrg + QStringLiteral("/Delvor_Online.wav"), {QStringLiteral("RIFF")});
        m_klaenge.clear();
        Klang::setAbspieler([this](const QString &datei) {
            m_klaenge << datei;
            return true;
        });
    }
    void cleanup()
    {
        Klang::zuruecksetzen();
        Online::setMeldungOeffnen({});
        m_warten.reset();
        fensterTestBeenden();
    }

    void popAtItsTime()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("14:30 Zahnarzt")),
                 record(QStringLiteral("20270315"), QStringLiteral("12:75 Falsche Zeit"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(13, 30)));
        Online::Main w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Delvor Onlineausgabe"));
        w.laden();
        QCOMPARE(w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentIndex(), 1);
        QCOMPARE(w.zeit()->interval(), 666);
        w.zeitTick();
        QCOMPARE(w.zeit()->interval(), 9001);
        QVERIFY(w.zeit()->isActive());
        QCOMPARE(w.bezDatum(), QStringLiteral("15.03.2027"));
        // The invalid time is not listed.
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("14:30\t14:30 Zahnarzt")});
        QCOMPARE(text(w, "txtAusstand"), QStringLiteral("14:30 Zahnarzt\n\n"));
        QCOMPARE(panel(w, "Status"), QStringLiteral("In 1,0 Std nächster Termin"));
        QCOMPARE(w.windowTitle(), QStringLiteral("In 1,0 Std: 14:30 Zahnarzt"));
        QCOMPARE(panel(w, "Datum"), QStringLiteral(" Montag, 15. März 2027, 11. Woche "));
        QCOMPARE(panel(w, "Zeit"), QStringLiteral(" 13:30 "));

        // Not a minute early.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 24, 59)));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QString());
        QVERIFY(m_klaenge.isEmpty());
        QCOMPARE(w.ListeAusstand().size(), 1);

        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 25)));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("14:30 Zahnarzt\n\n"));
        QCOMPARE(m_klaenge.size(), 1);
        QVERIFY(m_klaenge.first().endsWith(QStringLiteral("/Delvor_Online.wav")));
        QCOMPARE(TestWarten::waits(), QList<float>{1.0f});
        QVERIFY(w.ListeAusstand().isEmpty());
        QCOMPARE(text(w, "txtAusstand"), QString());
        QCOMPARE(w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentIndex(), 0);
        // Popped, it has left the list and the tip with it.
        QCOMPARE(panel(w, "Status"), QStringLiteral("Heute keine Termine mehr"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Heute keine Termine mehr"));

        // Popped once only.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 30)));
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 1);

        // "Aktuelle Termine gesehen" empties the tab and shows the outstanding one.
        w.findChild<QAction *>(QStringLiteral("mnuListeClear"))->trigger();
        QCOMPARE(text(w, "txtAktuell"), QString());
        QCOMPARE(w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentIndex(), 1);
    }

    // Caption, status and the tab "Ausstehende Termine" agree: the tip is
    // built from the first outstanding entry, which an entry popped before
    // its time has left, also after a reread that still finds it; the tip of
    // every tick names what the tab lists first.
    void tipNamesTheFirstOutstanding()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("13:04 Online A")),
                 record(QStringLiteral("20270315"), QStringLiteral("14:00 Online B")),
                 record(QStringLiteral("20270315"), QStringLiteral("15:30 Online C"))});
        auto um = [](int h, int m) { Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(h, m))); };
        Online::Main w;
        const auto tabErsteZeile = [&] { return text(w, "txtAusstand").section(u'\n', 0, 0); };
        const auto tippNenntErste = [&] {
            const QString erste = tabErsteZeile();
            return !erste.isEmpty() && w.windowTitle().endsWith(QStringLiteral(": ") + erste)
                   && panel(w, "Status").endsWith(QStringLiteral(" nächster Termin"));
        };
        um(12, 50);
        w.laden();
        w.zeitTick();
        QCOMPARE(w.windowTitle(), QStringLiteral("In 14,0 Min: 13:04 Online A"));
        QVERIFY(tippNenntErste());

        // A pops at 12:59, five minutes before its time.
        um(12, 59);
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("13:04 Online A\n\n"));
        QCOMPARE(w.ListeAusstand(), (QStringList{QStringLiteral("14:00\t14:00 Online B"),
                                                 QStringLiteral("15:30\t15:30 Online C")}));
        QCOMPARE(tabErsteZeile(), QStringLiteral("14:00 Online B"));
        QCOMPARE(panel(w, "Status"), QStringLiteral("In 1,0 Std nächster Termin"));
        QCOMPARE(w.windowTitle(), QStringLiteral("In 1,0 Std: 14:00 Online B"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Status"))->toolTip(), w.windowTitle());

        // The editor saves: the reread finds A still, popped already.
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        um(13, 1);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 1);
        QCOMPARE(w.ListeAusstand().first(), QStringLiteral("14:00\t14:00 Online B"));
        QVERIFY2(tippNenntErste(), qPrintable(w.windowTitle()));

        // Until A's time and past it: B.
        for (int minute : {3, 4, 5}) {
            um(13, minute);
            w.zeitTick();
            QVERIFY2(w.windowTitle().endsWith(QStringLiteral(": 14:00 Online B")), qPrintable(w.windowTitle()));
            QVERIFY(tippNenntErste());
        }

        // B pops: C is first on the tab and in the tip.
        um(13, 56);
        w.zeitTick();
        QCOMPARE(tabErsteZeile(), QStringLiteral("15:30 Online C"));
        QCOMPARE(w.windowTitle(), QStringLiteral("In 1,6 Std: 15:30 Online C"));
        QVERIFY(tippNenntErste());
    }

    // Under a trial clock the change signal is never written back, so it
    // stays "1" in the settings: every save of the editor is taken up all
    // the same, by the data file's new stand, and F5 too; a tick without
    // either reads nothing. The settings file stays as it was.
    void trialTakesEverySave()
    {
        const QString einstellungen = IniFileName(QString());
        QVERIFY(Profil::write(einstellungen, QStringLiteral("Delvor"), QStringLiteral("OLneu"), QStringLiteral("1")));
        termine({record(QStringLiteral("20270315"), QStringLiteral("14:02 Sofort")),
                 record(QStringLiteral("20270315"), QStringLiteral("16:00 Erster"))});
        const QStringList vorher = TextDatei::readLines(einstellungen);
        qputenv("DELVOR_NOW", "2027-03-15T14:00:00");
        Uhr::reset();
        QString aktuell;
        QStringList ausstand[4];
        {
            Online::Main w;
            w.laden();
            w.zeitTick();
            aktuell = text(w, "txtAktuell");
            // No save: nothing read, the popped entry stays on its tab.
            w.zeitTick();
            aktuell += u'|' + text(w, "txtAktuell");
            ausstand[0] = w.ListeAusstand();
            // Two saves of the editor (with the real clock, straight into the file).
            for (int i = 1; i <= 2; ++i) {
                termine({record(QStringLiteral("20270315"), QStringLiteral("16:0%1 Gespeichert").arg(i))});
                QVERIFY(Profil::write(einstellungen, QStringLiteral("Delvor"), QStringLiteral("OLneu"),
                                      QStringLiteral("1")));
                w.zeitTick();
                ausstand[i] = w.ListeAusstand();
            }
            termine({record(QStringLiteral("20270315"), QStringLiteral("17:00 Ohne Signal"))});
            w.findChild<QAction *>(QStringLiteral("mnuReset"))->trigger();
            w.zeitTick();
            ausstand[3] = w.ListeAusstand();
            w.close();
        }
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
        QCOMPARE(aktuell, QStringLiteral("14:02 Sofort\n\n|14:02 Sofort\n\n"));
        QCOMPARE(ausstand[0], QStringList{QStringLiteral("16:00\t16:00 Erster")});
        QCOMPARE(ausstand[1], QStringList{QStringLiteral("16:01\t16:01 Gespeichert")});
        QCOMPARE(ausstand[2], QStringList{QStringLiteral("16:02\t16:02 Gespeichert")});
        QCOMPARE(ausstand[3], QStringList{QStringLiteral("17:00\t17:00 Ohne Signal")});
        const QStringList nachher = TextDatei::readLines(einstellungen);
        for (const QString &zeile : vorher)
            QVERIFY2(nachher.contains(zeile), qPrintable(zeile + QStringLiteral(" fehlt in:\n") + nachher.join(u'\n')));
        QVERIFY(nachher.contains(QStringLiteral("OLneu=1")));
    }

    // Under a trial of another day the counters and indexes of the messages
    // count in memory only: from message to message they go on, and every
    // value of the settings file stays as it was.
    void trialCountsInMemory()
    {
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount7"), QStringLiteral("41"));
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioIndex_Tipp"), QStringLiteral("2"));
        termine({record(QStringLiteral("20270315"), QStringLiteral("14:30 Erster {Counter7} {index:Tipp,1,3}")),
                 record(QStringLiteral("20270315"), QStringLiteral("14:40 Zweiter {Counter7} {index:Tipp,1,3}"))});
        const QStringList vorher = TextDatei::readLines(IniFileName(QString()));
        qputenv("DELVOR_NOW", "2027-03-15T14:28:00");
        Uhr::reset();
        QString aktuell;
        QString ausstand;
        {
            Online::Main w;
            w.laden();
            w.zeitTick();
            w.zeitTick();
            aktuell = text(w, "txtAktuell");
            ausstand = text(w, "txtAusstand");
            w.close();
        }
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
        // Each listing and pop steps them: they go on from 41 and 2, never stand.
        const QRegularExpressionMatch erster =
            QRegularExpression(QStringLiteral("^14:30 Erster (\\d+) ([123])\n\n$")).match(aktuell);
        const QRegularExpressionMatch zweiter =
            QRegularExpression(QStringLiteral("^14:40 Zweiter (\\d+) ([123])\n\n$")).match(ausstand);
        QVERIFY2(erster.hasMatch() && zweiter.hasMatch(), qPrintable(aktuell + ausstand));
        QVERIFY(erster.captured(1).toInt() > 42 && zweiter.captured(1).toInt() > 42);
        QVERIFY(erster.captured(1) != zweiter.captured(1));
        const QStringList nachher = TextDatei::readLines(IniFileName(QString()));
        for (const QString &zeile : vorher)
            QVERIFY2(nachher.contains(zeile), qPrintable(zeile + QStringLiteral(" fehlt in:\n") + nachher.join(u'\n')));
    }

    // A trial of a later day only reads the data: what has expired by then
    // leaves the lists, and neither the archive nor its guard is written.
    void trialArchivesNothing()
    {
        termine({record(QStringLiteral("20270314"), QStringLiteral("09:00 Noch nicht vorbei")),
                 record(QStringLiteral("20270315"), QStringLiteral("16:00 Heute"))});
        const QStringList daten = TextDatei::readLines(DateiTermine);
        qputenv("DELVOR_NOW", "2027-03-15T14:00:00");
        Uhr::reset();
        {
            Online::Main w;
            w.laden();
            w.zeitTick();
            IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
            w.zeitTick();
            QCOMPARE(w.ListeTermine().size(), 1);
            QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("16:00\t16:00 Heute")});
            w.close();
        }
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
        QVERIFY(!QFile::exists(DateiAlteTermine));
        QVERIFY(!QFile::exists(DateiAbgelaufen));
        QCOMPARE(TextDatei::readLines(DateiTermine), daten);
    }

    void missedWhileAsleep()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 Kaffee")),
                 record(QStringLiteral("20270315"), QStringLiteral("20:00 Abend"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 2);
        // The computer slept through the window.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(16, 0)));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("Überfällig: 15:00 Kaffee\n\n"));
        QCOMPARE(m_klaenge.size(), 1);
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("20:00\t20:00 Abend")});
        QCOMPARE(panel(w, "Status"), QStringLiteral("In 4,0 Std nächster Termin"));
    }

    void midnight()
    {
        termine({record(QStringLiteral("20270316"), QStringLiteral("00:02 Mitternacht"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 16), QTime(0, 0, 30)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("00:02 Mitternacht\n\n"));
        QCOMPARE(m_klaenge.size(), 1);
    }

    void rebuildOnSignalAndNewDay()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("10:00 Erster"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(9, 58)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("10:00 Erster\n\n"));

        // The editor saves: OLneu is taken up, the lists are rebuilt and the first tab emptied.
        termine({record(QStringLiteral("20270315"), QStringLiteral("18:00 Neu"))});
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        w.zeitTick();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("0"));
        QCOMPARE(text(w, "txtAktuell"), QString());
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("18:00\t18:00 Neu")});

        // F5 writes the signal.
        w.findChild<QAction *>(QStringLiteral("mnuReset"))->trigger();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("1"));

        termine({record(QStringLiteral("20270316"), QStringLiteral("09:00 Morgen"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 16), QTime(8, 0)));
        w.zeitTick();
        QCOMPARE(w.bezDatum(), QStringLiteral("16.03.2027"));
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("09:00\t09:00 Morgen")});
    }

    void commandMessage()
    {
        QStringList befehle;
        Online::setMeldungOeffnen([&](const QString &m) { befehle << m; });
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 @Liste.txt°°Liste lesen"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("1"));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.windowTitle(), QStringLiteral("In 1,0 Std: Liste lesen"));
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(15, 0)));
        w.zeitTick();
        QCOMPARE(befehle, QStringList{QStringLiteral("@Liste.txt\r\nListe lesen")});
    }

    void commandThroughTheOutputProgramsRoutine()
    {
        TestAufzeichnung aufzeichnung;
        const QString liste = ordnerDat + QStringLiteral("/Liste.txt");
        TextDatei::writeLines(liste, {QStringLiteral("Milch")});
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 @") + liste + QStringLiteral("°°Liste lesen"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(15, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().first().art, QStringLiteral("oeffnen"));
        QVERIFY(Prozess::aufgezeichnet().first().programm.endsWith(liste));

        // Unticked: nothing is run. The entry is changed, or the reread would not show it again.
        Prozess::aufzeichnungLoeschen();
        w.findChild<QCheckBox *>(QStringLiteral("strgPrgExec"))->setChecked(false);
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 @") + liste + QStringLiteral("°°Liste lesen!"))});
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        w.zeitTick();
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("15:00 @") + liste + QStringLiteral("\nListe lesen!\n\n"));
    }

    // Only an "@" that starts a word is a command: a mail address and an
    // "@" in text copied from a web page start and open nothing, also when
    // the text came in through the TV import.
    void atInsideAWordStartsNothing()
    {
        TestAufzeichnung aufzeichnung;
        QStringList befehle;
        Online::setMeldungOeffnen([&](const QString &m) { befehle << m; });
        const Zwischenablageimport::Ergebnis tv = Zwischenablageimport::tv(
            QStringLiteral("Mo 15.03 20:30 Sender Krimi @ xmessage gotcha"), QDate(2027, 3, 15));
        QVERIFY(tv.ok());
        termine({record(QStringLiteral("20270315"), QStringLiteral("14:00 Anruf max@example.com")),
                 record(QStringLiteral("20270315"), QStringLiteral("20:15 Tatort – Kontakt: redaktion@ xmessage gotcha")),
                 record(QStringLiteral("20270315"), tv.meldung)});
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("1"));
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(13, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 3);
        for (const QTime &t : {QTime(14, 0), QTime(20, 15), QTime(20, 30)}) {
            Uhr::setFixed(QDateTime(QDate(2027, 3, 15), t));
            w.zeitTick();
        }
        QCOMPARE(m_klaenge.size(), 3);
        QVERIFY(text(w, "txtAktuell").startsWith(QStringLiteral("14:00 Anruf max@example.com\n\n20:15 Tatort")));
        QCOMPARE(befehle, QStringList());
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    // Text from outside as each door takes it in (a copied line, the TV and
    // auction imports, an exchange file, a phone line inserted into a
    // message), and text built to act only after its expansion, neutralised:
    // each pops at its time and starts nothing.
    static QList<std::pair<QString, QString>> aussenTermine(const QString &programm, const QString &ini)
    {
        using namespace Zwischenablageimport;
        const QString at = u'@' + programm;
        QString rest;
        QStringList felder(Adressliste::kFelderTelefon);
        felder[1] = at;
        felder[7] = QStringLiteral("030 1");
        const QString tag = QStringLiteral("20270315");
        QList<std::pair<QString, QString>> t{
            {QStringLiteral("Strg+W"), record(tag, datumszeile("15.03.2027 15:00 " + at + " hi", &rest).meldung)},
            {QStringLiteral("TV"), record(tag, tv("Mo 15.03 15:00 Sender " + at, QDate(2027, 3, 15)).meldung)},
            {QStringLiteral("Auktion"),
             record(tag, auktion(at + "\r\nvon eBay\r\nEndet 15.03.2027 15:00:00\r\nArtikelnummer 1", 0,
                                 "{eEnde} {eArtikel}").meldung)},
            {QStringLiteral("Austausch"), Terminaustausch::geladen(record(tag, "15:00 " + at))},
            {QStringLiteral("Telefonliste"), record(tag, "15:00 Anruf " + Adressliste::TelefonZeile(felder))},
        };
        for (const AussenText &a : aussenTexte(programm, ini))
            t.append({QString::fromUtf8(a.name), record(tag, AtEntschaerfen("15:00 " + a.text))});
        return t;
    }
    void aussenTexteStartenNichts_data()
    {
        QTest::addColumn<int>("fall");
        const auto faelle = aussenTermine(QString(), QString());
        for (int i = 0; i < faelle.size(); ++i)
            QTest::newRow(qPrintable(faelle[i].first)) << i;
    }
    void aussenTexteStartenNichts()
    {
        QFETCH(int, fall);
        TestAufzeichnung aufzeichnung;
        const QString programm = testProgramm(ordnerDat + QStringLiteral("/werkzeug"), QStringLiteral("xcalc"));
        const QString ini = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/fremd.ini"), aussenIniZeilen(programm));
        termine({aussenTermine(programm, ini).at(fall).second});
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("1"));
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 1);
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(15, 0)));
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().size(), 0);
    }

    // A reread after a save, after F5 or at any tick shows no entry of the
    // day twice and runs no "@" command twice; an entry the user changed
    // and the next day's entries pop again.
    void rereadShowsNothingTwice()
    {
        QStringList befehle;
        Online::setMeldungOeffnen([&](const QString &m) { befehle << m; });
        const QStringList tag1{record(QStringLiteral("20270315"), QStringLiteral("09:11 @Marker.txt°°Markieren")),
                               record(QStringLiteral("20270315"), QStringLiteral("09:25 Tee kochen"))};
        termine(tag1);
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("1"));
        auto um = [](int h, int m, int s) { Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(h, m, s))); };
        um(9, 0, 0);
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 2);

        um(9, 9, 2);
        w.zeitTick();
        QCOMPARE(befehle, QStringList{QStringLiteral("@Marker.txt\r\nMarkieren")});
        QCOMPARE(m_klaenge.size(), 1);

        // The editor saves the same appointments.
        termine(tag1);
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        um(9, 11, 21);
        w.zeitTick();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("0"));
        QCOMPARE(befehle.size(), 1);
        QCOMPARE(m_klaenge.size(), 1);
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("09:25\t09:25 Tee kochen")});

        // Another save as the entry falls due: it pops once.
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        um(9, 24, 2);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 2);
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("09:25 Tee kochen\n\n"));

        // F5.
        w.findChild<QAction *>(QStringLiteral("mnuReset"))->trigger();
        um(9, 25, 42);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 2);
        QCOMPARE(befehle.size(), 1);
        QVERIFY(w.ListeAusstand().isEmpty());
        QCOMPARE(text(w, "txtAktuell"), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Heute keine Termine mehr"));

        // The user changes the entry: it is a new one.
        termine({tag1.first(), record(QStringLiteral("20270315"), QStringLiteral("09:25 Tee kochen, Kanne wärmen"))});
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        um(9, 25, 55);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 3);
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("09:25 Tee kochen, Kanne wärmen\n\n"));
        QCOMPARE(befehle.size(), 1);

        // The next day starts empty.
        termine({record(QStringLiteral("20270316"), QStringLiteral("09:11 @Marker.txt°°Markieren"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 16), QTime(9, 10)));
        w.zeitTick();
        QCOMPARE(befehle.size(), 2);
        QCOMPARE(m_klaenge.size(), 4);
    }

    // Another program holds the settings' lock and does not let go: the
    // editor's signal of a save with a new appointment due soon is refused.
    // The save is read all the same, by the data file's new stand, and the
    // appointment pops at its time, no entry twice; the kept signal is
    // written once the lock lets go. A reset of the signal that a lock
    // refuses reads nothing again while the file stays as it is; once it is
    // written, one more read takes up a save the signal may stand for.
    void saveUnderSettingsLockPops()
    {
        const QString zuerst = record(QStringLiteral("20270315"), QStringLiteral("14:02 Zuerst"));
        termine({zuerst});
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        auto um = [](int h, int m) { Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(h, m))); };
        QString warum;
        auto sperren = [&warum] { return riegelHalter(IniFileName(QString()), &warum); };
        um(14, 0);
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("14:02 Zuerst\n\n"));
        QCOMPARE(m_klaenge.size(), 1);

        // The editor saves under the lock: its signal is kept back.
        std::unique_ptr<KindProzess> halter = sperren();
        QVERIFY2(halter, qPrintable(warum));
        termine({zuerst, record(QStringLiteral("20270315"), QStringLiteral("14:20 Neu")),
                 record(QStringLiteral("20270315"), QStringLiteral("14:30 Danach"))});
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        QCOMPARE(IniWeitergabenOffen(), 1);
        um(14, 1);
        w.zeitTick();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("0"));
        QCOMPARE(w.ListeAusstand(),
                 (QStringList{QStringLiteral("14:20\t14:20 Neu"), QStringLiteral("14:30\t14:30 Danach")}));
        QCOMPARE(m_klaenge.size(), 1);
        um(14, 15);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 2);
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("14:20 Neu\n\n"));

        // The lock lets go: the kept signal is written by the timer.
        QVERIFY(halter->ende(10000).has_value());
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("1"));

        // Another holder refuses the reset: the signal is taken up once.
        halter = sperren();
        QVERIFY2(halter, qPrintable(warum));
        um(14, 17);
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QString());
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("14:30\t14:30 Danach")});
        um(14, 25);
        w.zeitTick();
        QCOMPARE(m_klaenge.size(), 3);
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("14:30 Danach\n\n"));
        um(14, 26);
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("14:30 Danach\n\n"));
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("1"));

        // Let go: the reset is written, and the file read once more.
        QVERIFY(halter->ende(10000).has_value());
        um(14, 27);
        w.zeitTick();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("0"));
        QCOMPARE(text(w, "txtAktuell"), QString());
        QVERIFY(w.ListeAusstand().isEmpty());
        QCOMPARE(m_klaenge.size(), 3);
        QCOMPARE(w.windowTitle(), QStringLiteral("Heute keine Termine mehr"));
    }

    // A reread that finds no data file keeps the day's appointments, whether
    // the error box's answer goes on or leaves: the next one still pops at
    // its time.
    void failedRereadKeepsTheDay_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein: weiter") << int(Dialog::No);
        QTest::newRow("Abbrechen: verlassen") << int(Dialog::Cancel);
    }
    void failedRereadKeepsTheDay()
    {
        QFETCH(int, antwort);
        termine({record(QStringLiteral("20270315"), QStringLiteral("10:00 Zahnarzt"))});
        auto um = [](int h, int m) { Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(h, m))); };
        um(9, 0);
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 1);

        QVERIFY(QFile::rename(DateiTermine, DateiTermine + QStringLiteral(".weg")));
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        Dialog::queueAnswer(antwort);
        um(9, 30);
        w.zeitTick();
        QVERIFY(!Dialog::shown().isEmpty());
        QCOMPARE(w.ListeAusstand().size(), 1);
        um(10, 0);
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("10:00 Zahnarzt\n\n"));
    }

    void oldHeader()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 Alt"))}, QStringLiteral("..Delvorin 3.61"));
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        Dialog::clearShown();
        w.zeitTick();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen.first().title, QStringLiteral("Alte Termine"));
        QCOMPARE(boxen.first().text, QStringLiteral("Die Termine stammen von einer älteren Version. Bitte zuerst das "
                                                    "Programm Delvorin starten."));
        QCOMPARE(boxen.first().style & 0x70, int(Dialog::Exclamation));
        QCOMPARE(m_enden, 1);
        // Nothing saved, nothing else run.
        QCOMPARE(ini(QStringLiteral("OLleft")), QStringLiteral("<fehlt>"));
        QVERIFY(!w.zeit()->isActive());
    }

    void archiveOfExpired()
    {
        termine({record(QStringLiteral("20270314"), QStringLiteral("Gestern abgelaufen")),
                 record(QStringLiteral("20270315"), QStringLiteral("16:00 Heute"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeTermine().size(), 1);
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        w.zeitTick();
        QCOMPARE(TextDatei::readLines(DateiAlteTermine), QStringList{QStringLiteral("14.03.2027 Gestern abgelaufen")});
        QCOMPARE(Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("14.03.2027"), QString()),
                 QStringLiteral("Gestern abgelaufen"));
        // The data file itself is left to the editor.
        QCOMPARE(TextDatei::readLines(DateiTermine).size(), 3);
    }

    // Lines that are no appointment are skipped without a box, every good
    // one is listed, and the file keeps them all.
    void linesWithoutDateAreSkipped()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 Vorher")), QString(),
                 QStringLiteral("Nur Text ohne Datum"), record(QStringLiteral("2027xx15"), QStringLiteral("16:00 Kaputt")),
                 record(QStringLiteral("20271345"), QStringLiteral("16:30 Kein Tag")),
                 record(QStringLiteral("20270315"), QStringLiteral("17:00 Danach"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        Dialog::clearShown();
        w.zeitTick();
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        w.zeitTick();
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(w.ListeTermine().size(), 2);
        QCOMPARE(w.ListeAusstand(),
                 (QStringList{QStringLiteral("15:00\t15:00 Vorher"), QStringLiteral("17:00\t17:00 Danach")}));
        QCOMPARE(TextDatei::readLines(DateiTermine).size(), 7);
        QVERIFY(w.zeit()->isActive());
    }

    // A rebuild drops times already past: what was due pops first, marked.
    void overdueBeforeRebuild()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("15:00 Kaffee")),
                 record(QStringLiteral("20270315"), QStringLiteral("20:00 Abend"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand().size(), 2);
        // Asleep through 15:00; on waking the editor's save is waiting.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(16, 0)));
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("Überfällig: 15:00 Kaffee\n\n"));
        QCOMPARE(m_klaenge.size(), 1);
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("20:00\t20:00 Abend")});
    }

    void overdueAfterSleepingOverMidnight()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("23:30 Spät")),
                 record(QStringLiteral("20270316"), QStringLiteral("18:00 Morgen")),
                 record(QStringLiteral("20270316"), QStringLiteral("23:30 Spät"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(17, 0)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.ListeAusstand(), QStringList{QStringLiteral("23:30\t23:30 Spät")});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 16), QTime(8, 0)));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("Überfällig: 23:30 Spät\n\n"));
        QCOMPARE(w.bezDatum(), QStringLiteral("16.03.2027"));
        // Yesterday's entry popped; today's of the same time and text is another one.
        QCOMPARE(w.ListeAusstand(),
                 (QStringList{QStringLiteral("18:00\t18:00 Morgen"), QStringLiteral("23:30\t23:30 Spät")}));
    }

    // The caption and the icon's tip hold one line.
    void twoLineAppointmentInOneCaptionLine()
    {
        termine({record(QStringLiteral("20270315"), QStringLiteral("16:00 Sitzung°°Raum 4"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(13, 30)));
        Online::Main w;
        w.laden();
        w.zeitTick();
        QCOMPARE(w.windowTitle(), QStringLiteral("In 2,5 Std: 16:00 Sitzung Raum 4"));
    }

    void infoShowsTheAboutBox()
    {
        Online::Main w;
        w.laden();
        w.show();
        QString titel;
        QTimer::singleShot(0, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                titel = box->objectName();
                box->close();
            }
        });
        w.findChild<QAction *>(QStringLiteral("mnuInfo"))->trigger();
        QCOMPARE(titel, QStringLiteral("Info"));
    }

    void doubleClickOpensAnAddress()
    {
        TestAufzeichnung aufzeichnung;
        termine({});
        Online::Main w;
        w.laden();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        auto *box = w.findChild<QPlainTextEdit *>(QStringLiteral("txtAktuell"));
        box->setPlainText(QStringLiteral("Siehe http://www.example.org/seite heute"));
        auto klick = [&](int pos) {
            QTextCursor c = box->textCursor();
            c.setPosition(pos);
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, box->cursorRect(c).center());
            QCoreApplication::processEvents();
        };
        klick(2);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        klick(15);
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("http://www.example.org/seite"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().first().art, QStringLiteral("oeffnen"));
        QCOMPARE(Prozess::aufgezeichnet().first().programm, QStringLiteral("http://www.example.org/seite"));
    }

    void settingsClamped()
    {
        IniWrite(QString(), QString(), QStringLiteral("OL0"), QStringLiteral("400"));
        IniWrite(QString(), QString(), QStringLiteral("OL1"), QStringLiteral("7"));
        IniWrite(QString(), QString(), QStringLiteral("OLnoBereich"), QStringLiteral("2"));
        IniWrite(QString(), QString(), QStringLiteral("OLnoPrgExec"), QStringLiteral("0"));
        IniWrite(QString(), QString(), QStringLiteral("Icon2Tray"), QStringLiteral("1"));
        IniWrite(QString(), QString(), QStringLiteral("Fremd"), QStringLiteral("bleibt"));
        termine({});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        QCOMPARE(w.findChild<QScrollBar *>(QStringLiteral("laufWarn(0)"))->value(), 300);
        QCOMPARE(w.findChild<QScrollBar *>(QStringLiteral("laufWarn(1)"))->value(), 7);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("bezWarn(0)"))->text(), QStringLiteral("  300 Min früher"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("bezWarn(1)"))->text(), QStringLiteral("  7 Min später"));
        QVERIFY(!w.findChild<QCheckBox *>(QStringLiteral("strgNoBereich"))->isChecked());
        QVERIFY(!w.findChild<QCheckBox *>(QStringLiteral("strgPrgExec"))->isChecked());
        QVERIFY(w.findChild<QCheckBox *>(QStringLiteral("strgIcon2Tray"))->isChecked());

        // The check box writes the change signal.
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        w.findChild<QCheckBox *>(QStringLiteral("strgNoBereich"))->click();
        QCOMPARE(ini(QStringLiteral("OLneu")), QStringLiteral("1"));

        w.findChild<QAction *>(QStringLiteral("mnuEnde"))->trigger();
        QCOMPARE(m_enden, 1);
        QCOMPARE(ini(QStringLiteral("OL0")), QStringLiteral("300"));
        QCOMPARE(ini(QStringLiteral("OL1")), QStringLiteral("7"));
        QCOMPARE(ini(QStringLiteral("OLnoBereich")), QStringLiteral("1"));
        QCOMPARE(ini(QStringLiteral("OLnoPrgExec")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("Icon2Tray")), QStringLiteral("1"));
        QCOMPARE(ini(QStringLiteral("Fremd")), QStringLiteral("bleibt"));
        QVERIFY(ini(QStringLiteral("OLleft")) != QStringLiteral("<fehlt>"));
    }

    // The stored place is brought back whole onto the screen the window
    // stands on most: past the right edge it meets that edge, far above and
    // left it meets the top left corner, also of a screen not at 0,0. Shown
    // and framed (a frame of the window manager's: sides and title bar), the
    // whole frame stands there, also below and right of the screen.
    void keptOnTheScreen_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QRect>("flaeche");
        QTest::addColumn<QString>("kante"); // the area's edges the frame meets: "l"/"r", "o"/"u"
        QTest::addColumn<QSize>("rahmen");  // none: not shown
        QTest::newRow("past the right edge") << "20000" << "300" << QRect(0, 0, 1024, 768) << "r" << QSize();
        QTest::newRow("far above and left") << "-999999" << "-999999" << QRect(0, 0, 1024, 768) << "lo" << QSize();
        QTest::newRow("screen right of 0,0") << "-999999" << "-999999" << QRect(1280, 200, 1024, 768) << "lo"
                                             << QSize();
        QTest::newRow("panel at the top") << "0" << "0" << QRect(0, 32, 1024, 736) << "lo" << QSize();
        QTest::newRow("framed, below and right") << "30000" << "20000" << QRect(0, 0, 1024, 768) << "ru"
                                                 << QSize(4, 21);
        QTest::newRow("framed, panel at the bottom") << "0" << "20000" << QRect(0, 0, 1600, 970) << "lu"
                                                     << QSize(4, 21);
    }
    void keptOnTheScreen()
    {
        QFETCH(QString, links);
        QFETCH(QString, oben);
        QFETCH(QRect, flaeche);
        QFETCH(QString, kante);
        QFETCH(QSize, rahmen);
        IniWrite(QString(), QString(), QStringLiteral("OLleft"), links);
        IniWrite(QString(), QString(), QStringLiteral("OLTop"), oben);
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1024, 768), 96, 96, {flaeche}});
        const auto zurueck = qScopeGuard([] {
            FensterplatzQt::setAnzeige(std::nullopt);
            FensterplatzQt::setRahmen({});
        });
        termine({});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        Online::Main w;
        w.laden();
        const auto aussen = [&] {
            return QRect(w.pos(), w.size() + (w.isVisible() && rahmen.isValid() ? rahmen : QSize(0, 0)));
        };
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (rahmen.isValid()) {
            // The window manager frames the window as it is shown.
            FensterplatzQt::setRahmen([&](const QWidget *f) { return f->isVisible() ? rahmen : QSize(0, 0); });
            w.show();
            QTRY_VERIFY2_WITH_TIMEOUT(flaeche.contains(aussen()), qPrintable(text(aussen())), 1500);
        }
        const QRect r = aussen();
        QVERIFY2(flaeche.contains(r), qPrintable(text(r)));
        QCOMPARE(kante.contains(u'r') ? r.right() : r.left(), kante.contains(u'r') ? flaeche.right() : flaeche.left());
        if (kante.contains(u'o'))
            QCOMPARE(r.top(), flaeche.top());
        if (kante.contains(u'u'))
            QCOMPARE(r.bottom(), flaeche.bottom());
    }

    void closeBoxSavesLikeEnd()
    {
        termine({});
        Online::Main w;
        w.laden();
        w.findChild<QScrollBar *>(QStringLiteral("laufWarn(0)"))->setValue(42);
        w.show();
        w.close();
        QCOMPARE(m_enden, 1);
        QCOMPARE(ini(QStringLiteral("OL0")), QStringLiteral("42"));
    }

    void withoutNotificationAreaStaysReachable()
    {
        termine({});
        IniWrite(QString(), QString(), QStringLiteral("Icon2Tray"), QStringLiteral("1"));
        Online::Main w;
        w.laden();
        w.show();
        w.showMinimized();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QVERIFY(!FakeTray::letzter->angezeigt);
    }

    void intoTheNotificationAreaAndBack()
    {
        systembereichInstallieren(true);
        termine({record(QStringLiteral("20270315"), QStringLiteral("16:00 Sitzung"))});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(13, 30)));
        IniWrite(QString(), QString(), QStringLiteral("Icon2Tray"), QStringLiteral("1"));
        Online::Main w;
        w.laden();
        w.show();
        w.zeitTick();
        w.showMinimized();
        QTRY_VERIFY(FakeTray::letzter->angezeigt);
        QVERIFY(!w.isVisible());
        QCOMPARE(FakeTray::letzter->tipp, QStringLiteral("In 2,5 Std: 16:00 Sitzung"));

        // A changed tip while it sits there: the icon is set anew with it.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
        const int starts = FakeTray::letzter->starts;
        w.zeitTick();
        QCOMPARE(FakeTray::letzter->starts, starts + 1);
        QCOMPARE(FakeTray::letzter->tipp, QStringLiteral("In 2,0 Std: 16:00 Sitzung"));

        // A click on the icon brings the window back.
        FakeTray::letzter->geklickt();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QVERIFY(!FakeTray::letzter->angezeigt);

        // A pop brings it back from the notification area too.
        w.showMinimized();
        QTRY_VERIFY(FakeTray::letzter->angezeigt);
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(15, 56)));
        w.zeitTick();
        QCOMPARE(text(w, "txtAktuell"), QStringLiteral("16:00 Sitzung\n\n"));
        QVERIFY(w.isVisible());
        QVERIFY(!FakeTray::letzter->angezeigt);
    }
};

DELVOR_TEST_GUI_MAIN(GuiOnline)
#include "gui_online.moc"
