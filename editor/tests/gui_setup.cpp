// The settings dialog: defaults and the keys written in order, calendar files,
// addressees, cities, closing, stored values out of range, texts the settings
// file cannot keep, choosers, font, colour, user name and the help keys.
#include "BoxBeobachter.h"
#include "Benutzer.h"
#include "DateiSperre.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "ImKind.h"
#include "Ini.h"
#include "IniMeldungen.h"
#include "Klang.h"
#include "Main.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Prozess.h"
#include "Schritt.h"
#include "Setup.h"
#include "OhneDacOverride.h"
#include "TestUmgebung.h"
#include "Texte.h"
#include "Zustand.h"
#include "TextDatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using Eingabe::Setup;

namespace {

// The "key=value" lines of one section of Zuvrig.ini, in file order.
QStringList abschnitt(const QString &name)
{
    QStringList zeilen;
    bool drin = false;
    for (const QString &z : TextDatei::readLines(Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini")))) {
        if (z.startsWith(u'[')) {
            drin = z.compare(u'[' + name + u']', Qt::CaseInsensitive) == 0;
            continue;
        }
        if (drin && !z.trimmed().isEmpty())
            zeilen << z;
    }
    return zeilen;
}

QStringList schluessel(const QStringList &zeilen)
{
    QStringList namen;
    for (const QString &z : zeilen)
        namen << z.section(u'=', 0, 0);
    return namen;
}

QString lesen(const QString &key) { return IniRead(QString(), QString(), key, QStringLiteral("<fehlt>")); }

} // namespace

class GuiSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<QWidget> m_main;
    QComboBox *m_skVon = nullptr;
    QComboBox *m_skAdresse = nullptr;
    QListWidget *m_liste = nullptr;
    std::unique_ptr<Setup> m_setup;
    QList<QUrl> m_geoeffnet;
    QStringList m_gespielt;

    template <class T>
    T *kind(const char *name)
    {
        T *w = m_setup->findChild<T *>(QString::fromUtf8(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QCheckBox *haken(const char *name) { return kind<QCheckBox>(name); }
    QLineEdit *box(const char *name) { return kind<QLineEdit>(name); }
    QComboBox *combo(const char *name) { return kind<QComboBox>(name); }
    QListWidget *dciListe() { return kind<QListWidget>("ListDCI"); }

    // Opens the dialog, runs the steps inside its modal loop and closes it
    // with OK when the steps left it open. Steps that failed half-way close
    // it at once, so a failing row ends within moments.
    void imDialog(const std::function<void()> &schritte)
    {
        bool lief = false;
        QTimer::singleShot(0, m_setup.get(), [&] {
            const auto zu = qScopeGuard([this] {
                if (m_setup->isVisible())
                    m_setup->done(QDialog::Rejected);
            });
            schritte();
            if (QTest::currentTestFailed())
                return;
            lief = true;
            if (m_setup->isVisible())
                kind<QPushButton>("BefOk")->click();
        });
        m_setup->zeigen();
        QVERIFY(lief);
        QVERIFY(!m_setup->isVisible());
    }

    QListWidgetItem *dciEintrag(const QString &name)
    {
        const auto treffer = dciListe()->findItems(name, Qt::MatchExactly);
        return treffer.isEmpty() ? nullptr : treffer.first();
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Benutzer::setLoginName(QStringLiteral("tester"));
        Prozess::aufzeichnen(true);
        Prozess::aufzeichnungLoeschen();
        m_geoeffnet.clear();
        m_gespielt.clear();
        Klang::setOeffner([this](const QUrl &u) { m_geoeffnet << u; return true; });
        Klang::setAbspieler([this](const QString &d) { m_gespielt << d; return true; });
        for (const QString &name : {QStringLiteral("Feiertag.dci"), QStringLiteral("Astro.dci"), QStringLiteral("Planeten.dci")})
            TestUmgebung::writeFile(Pfad::join(ordnerDat, name),
                                    {QStringLiteral("[Allgemein]"), QStringLiteral("Beschreibung=Kalender ") + name});

        m_main = std::make_unique<QWidget>();
        m_skVon = new QComboBox(m_main.get());
        m_skVon->addItems({QStringLiteral("-"), QStringLiteral("0T"), QStringLiteral("1T"), QStringLiteral("1W")});
        m_skAdresse = new QComboBox(m_main.get());
        m_skAdresse->setEditable(true);
        m_skAdresse->addItems({QStringLiteral("Alle"), QStringLiteral("Tester")});
        m_skAdresse->setEditText(QStringLiteral("Tester"));
        m_liste = new QListWidget(m_main.get());
        m_setup = std::make_unique<Setup>(Eingabe::SetupAnbindung{m_skVon, m_skAdresse, m_liste}, m_main.get());
    }
    void cleanup()
    {
        m_setup.reset();
        m_main.reset();
        Klang::zuruecksetzen();
        Prozess::aufzeichnen(false);
        Benutzer::setLoginName(QString());
        Setup::setSpezialEingabe({});
        m_env.reset();
    }

    // An empty settings file: the defaults shown, opening writes only
    // SonneSize, OK writes every key in order and no Zeitzone.
    void leereEinstellungen()
    {
        // What the program's start wrote before the dialog opens.
        const QStringList vorher = abschnitt(QStringLiteral("Delvor"));
        QVERIFY(!schluessel(vorher).contains(QStringLiteral("SonneSize")));
        QVERIFY(abschnitt(QStringLiteral("Allgemein")).isEmpty());
        // The start has read the debug level (its key is the start's, not the dialog's).
        DebugLevel = -1;
        imDialog([&] {
            QCOMPARE(abschnitt(QStringLiteral("Delvor")), vorher + QStringList{QStringLiteral("SonneSize=100")});
            QCOMPARE(abschnitt(QStringLiteral("Allgemein")), QStringList{QStringLiteral("User=Tester")});
            QCOMPARE(m_setup->windowTitle(), QStringLiteral("Delvor - Einstellungen"));
            QCOMPARE(kind<QTabWidget>("SSTab")->currentIndex(), 0);
            QVERIFY(haken("OSetEinmal")->isChecked());
            QVERIFY(haken("OSetAusNull")->isChecked());
            QVERIFY(haken("OSetUseMeldenAn4Out")->isChecked());
            QVERIFY(!haken("OSetSound")->isChecked());
            QVERIFY(!box("OtxtSound")->isEnabled());
            QVERIFY(!haken("OSetRndDat")->isChecked());
            QCOMPARE(box("OTxtRndDat")->text(), QStringLiteral("Delvor.Daz"));
            QVERIFY(!box("OTxtRndDat")->isEnabled());
            QCOMPARE(combo("oKombiMsgHead1")->currentText(), QStringLiteral("Meldungen für {User}."));
            QCOMPARE(combo("oKombiMsgHead1")->count(), 3);
            // German order puts the bracket before the letters.
            QCOMPARE(combo("oKombiMsgHead1")->itemText(1), QStringLiteral("Meldungen für {User}."));
            QCOMPARE(combo("oKombiMsgHead1")->itemText(2), QStringLiteral("Meldungen für Tester."));
            QCOMPARE(combo("oKombiPrintLieblings")->currentText(), QStringLiteral("Kalenderblatt"));
            QCOMPARE(combo("oKombiListeAutoPrint")->currentText(), QStringLiteral("-"));
            QCOMPARE(combo("oKombiListeAutoPrint")->count(), 8);
            QCOMPARE(combo("oKombiListeOstrunek")->count(), 10);
            QCOMPARE(combo("oKombiListeOstrunek")->itemText(3), QStringLiteral("die nächsten 3 Tage ausgeben"));
            QCOMPARE(combo("oKombiListeOstrunek")->currentIndex(), 0);
            QVERIFY(!haken("OSetSpeicherAlleGelöschten")->isChecked());
            QVERIFY(!haken("OSetSpeicherZyklen")->isChecked());
            QVERIFY(haken("OSetBestätigeLöschen")->isChecked());
            QVERIFY(haken("OSetNeu2MonBlatt")->isChecked());
            QVERIFY(haken("OSetMonBlattInf")->isChecked());
            QCOMPARE(kind<QSlider>("oSliderMeldSize")->value(), 15);
            QCOMPARE(combo("KSetVon")->currentText(), QStringLiteral("1T"));
            QCOMPARE(combo("KSetVon")->count(), 4);
            QCOMPARE(combo("KSetBis")->currentText(), QStringLiteral("-"));
            QCOMPARE(m_setup->adressen(), (QStringList{QStringLiteral("Alle"), QStringLiteral("Tester")}));
            QVERIFY(haken("OSetMond")->isChecked());
            QVERIFY(haken("OSetSonne")->isChecked());
            QVERIFY(haken("oMESZauto")->isChecked());
            QCOMPARE(box("TSetLänge")->text(), QStringLiteral("10.25"));
            QCOMPARE(box("TSetBreite")->text(), QStringLiteral("53.48"));
            QCOMPARE(box("TSetUT")->text(), QStringLiteral("1"));
            QCOMPARE(box("TSetOrt")->text(), QString());
            QCOMPARE(combo("KSetSonneSize")->count(), 52);
            QCOMPARE(combo("KSetSonneSize")->itemText(1), QStringLiteral("50 %"));
            QCOMPARE(combo("KSetSonneSize")->currentText(), QStringLiteral("100"));
            QCOMPARE(dciListe()->count(), 3);
            QCOMPARE(dciListe()->item(0)->text(), QStringLiteral("Astro.dci"));
            QCOMPARE(dciEintrag(QStringLiteral("Astro.dci"))->checkState(), Qt::Checked);
            QCOMPARE(dciEintrag(QStringLiteral("Feiertag.dci"))->checkState(), Qt::Checked);
            QCOMPARE(dciEintrag(QStringLiteral("Planeten.dci"))->checkState(), Qt::Unchecked);
            QCOMPARE(kind<QLabel>("bezDCIInfo")->text(), QString()); // no lone placeholder
        });
        QCOMPARE(schluessel(abschnitt(QStringLiteral("Delvor"))),
                 schluessel(vorher) + (QStringList{"SonneSize", "AusgabeNurEinmal", "Tagefrüher", "Tagespäter", "Sound", "SoundFile",
                              "ZufallsTermine", "ZufallsTermineFile", "TerminAutoPrint2", "Lieblingsausdruck",
                              "Ostrunekvorschau", "DelvorAusBeiNix", "SpeicherAlleGelöschten", "SpeicherZyk",
                              "BestätigeLöschen", "Ostlänge", "NordBreite", "Mondphase", "InfoAstro", "Sonnenzeit",
                              "MESZ", "Neu2MonBlatt", "MonBlattInf", "TxtEingabeGr", "MsgHeader1", "UseMeldenAn4Out",
                              "DCIout"}));
        QCOMPARE(schluessel(abschnitt(QStringLiteral("Allgemein"))),
                 (QStringList{"User", "UT", "Ortsname"}));
        QCOMPARE(lesen(QStringLiteral("DCIout")), QStringLiteral("Astro.dci*Feiertag.dci*"));
        QCOMPARE(lesen(QStringLiteral("Ostlänge")), QStringLiteral("10.25"));
        QCOMPARE(lesen(QStringLiteral("Lieblingsausdruck")), QStringLiteral("1"));
        QCOMPARE(lesen(QStringLiteral("TxtEingabeGr")), QStringLiteral("15"));
        QCOMPARE(lesen(QStringLiteral("InfoAstro")), QStringLiteral("1"));
        QCOMPARE(lesen(QStringLiteral("Zeitzone")), QStringLiteral("<fehlt>"));
    }

    // DCIout: ticked names in the folder's spelling; empty with none ticked; a
    // name without a file dropped; a present Zeitzone marked.
    void kalenderdateien()
    {
        IniWrite(QString(), QString(), QStringLiteral("DCIout"), QStringLiteral("PLANETEN.DCI*weg.dci*"));
        IniWrite(QString(), QString(), QStringLiteral("Zeitzone"), QStringLiteral("MEZ"));
        imDialog([&] {
            QCOMPARE(dciEintrag(QStringLiteral("Planeten.dci"))->checkState(), Qt::Checked);
            QCOMPARE(dciEintrag(QStringLiteral("Astro.dci"))->checkState(), Qt::Unchecked);
            dciListe()->setCurrentItem(dciEintrag(QStringLiteral("Feiertag.dci")));
            Q_EMIT dciListe()->itemClicked(dciEintrag(QStringLiteral("Feiertag.dci")));
            QCOMPARE(kind<QLabel>("bezDCIInfo")->text(), QStringLiteral("Kalender Feiertag.dci"));
        });
        QCOMPARE(lesen(QStringLiteral("DCIout")), QStringLiteral("Planeten.dci*"));
        QCOMPARE(lesen(QStringLiteral("Zeitzone")), QStringLiteral("Eintrag kann gelöscht werden!"));
        imDialog([&] { dciEintrag(QStringLiteral("Planeten.dci"))->setCheckState(Qt::Unchecked); });
        QCOMPARE(lesen(QStringLiteral("DCIout")), QString());
    }

    // Editing a calendar file: a message without a current entry; a double
    // click opens the file and leaves its check mark as it was.
    void kalenderdateiBearbeiten()
    {
        imDialog([&] {
            kind<QPushButton>("befDCIedit")->click();
            QCOMPARE(Dialog::shown().size(), 1);
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Einzugs-Datei bearbeiten"));
            QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Bitte eine Einzugsdatei wählen, die bearbeitet werden soll."));
            QCOMPARE(Dialog::shown()[0].style, int(Dialog::Information));
            QVERIFY(Prozess::aufgezeichnet().isEmpty());

            kind<QTabWidget>("SSTab")->setCurrentIndex(5);
            QVERIFY(QTest::qWaitForWindowExposed(m_setup.get()));
            QApplication::processEvents();
            QListWidgetItem *astro = dciEintrag(QStringLiteral("Astro.dci"));
            QVERIFY(astro->checkState() == Qt::Checked);
            const QRect r = dciListe()->visualItemRect(astro);
            // On the check box itself, so the first click toggles it.
            const QPoint punkt(r.left() + r.height() / 2, r.center().y());
            QWidget *feld = dciListe()->viewport();
            QTest::mouseClick(feld, Qt::LeftButton, {}, punkt);
            QCOMPARE(astro->checkState(), Qt::Unchecked); // the first click toggles
            QTest::mouseClick(feld, Qt::LeftButton, {}, punkt);
            QCOMPARE(astro->checkState(), Qt::Checked);
            // A double click as the window system sends it: press, release,
            // double click, release.
            QTest::mousePress(feld, Qt::LeftButton, {}, punkt);
            QTest::mouseRelease(feld, Qt::LeftButton, {}, punkt);
            QMouseEvent doppel(QEvent::MouseButtonDblClick, punkt, feld->mapToGlobal(punkt), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(feld, &doppel);
            QTest::mouseRelease(feld, Qt::LeftButton, {}, punkt);
            QCOMPARE(astro->checkState(), Qt::Checked);
            QCOMPARE(dciListe()->currentItem(), astro);
            const QList<Prozess::Aufruf> aufrufe = Prozess::aufgezeichnet();
            QCOMPARE(aufrufe.size(), 1);
            QCOMPARE(QUrl(aufrufe[0].programm).toLocalFile(), Pfad::join(ordnerDat, QStringLiteral("Astro.dci")));
        });
    }

    void adressen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("hinzufuegen");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QString>("textDanach");
        QTest::addColumn<QString>("box");
        const QStringList start{"Alle", "Tester"};
        QTest::newRow("lower case gets word case") << "meier" << true << QStringList{"Alle", "Meier", "Tester"} << "" << "";
        QTest::newRow("ten capitals cut to seven") << "SCHMIDTBAU" << true << QStringList{"Alle", "Schmidt", "Tester"} << ""
                                                   << "";
        QTest::newRow("cut before the blanks go") << "  SCHMIDTBAU" << true << QStringList{"Alle", "Schmi", "Tester"} << ""
                                                  << "";
        QTest::newRow("double ignoring case") << "TESTER" << true << start << "TESTER" << "";
        QTest::newRow("remove ignoring case") << "alle" << false << QStringList{"Tester"} << "" << "";
        QTest::newRow("remove missing") << "Otto" << false << start << "Otto" << "";
        QTest::newRow("empty adds nothing") << "   " << true << start << "   " << "";
        QTest::newRow("the list's separator")
            << "a|b" << true << start << "a|b"
            << "Der Adressat »A|b« enthält das Zeichen »|«, das die Adressaten in den Einstellungen trennt. Er wird nicht "
               "hinzugefügt.";
        QTest::newRow("no code page") << "łukasz" << true << start << "łukasz"
                                      << "Der Adressat »Łukasz« enthält Zeichen, die die Einstellungsdatei nicht speichern "
                                         "kann: Ł. Er wird nicht hinzugefügt.";
    }
    void adressen()
    {
        QFETCH(QString, getippt);
        QFETCH(bool, hinzufuegen);
        QFETCH(QStringList, danach);
        QFETCH(QString, textDanach);
        QFETCH(QString, box);
        QSignalSpy signal(m_setup.get(), &Setup::adressenGeaendert);
        imDialog([&] {
            combo("KSetAdresse")->setEditText(getippt);
            kind<QPushButton>(hinzufuegen ? "BefAdrEdit(1)" : "BefAdrEdit(0)")->click();
            QCOMPARE(m_setup->adressen(), danach);
            QCOMPARE(Dialog::shown().size(), box.isEmpty() ? 0 : 1);
            if (!box.isEmpty())
                QCOMPARE(Dialog::shown()[0].text, box);
            QCOMPARE(combo("KSetAdresse")->currentText(), textDanach);
            // The main window gets the list only at OK.
            QCOMPARE(m_skAdresse->count(), 2);
        });
        QStringList haupt;
        for (int i = 0; i < m_skAdresse->count(); ++i)
            haupt << m_skAdresse->itemText(i);
        QCOMPARE(haupt, danach);
        QCOMPARE(m_skAdresse->currentText(), QStringLiteral("Tester"));
        QCOMPARE(signal.size(), 1);
        QCOMPARE(signal[0][0].toStringList(), danach);
    }

    // The removal of the last of two equal entries, and an entry longer than
    // seven characters that the cut name never reaches.
    void adressenLetzteUndLange()
    {
        m_skAdresse->clear();
        m_skAdresse->addItems({QStringLiteral("Meier"), QStringLiteral("MEIER"), QStringLiteral("Max Mustermann")});
        imDialog([&] {
            combo("KSetAdresse")->setEditText(QStringLiteral("meier"));
            kind<QPushButton>("BefAdrEdit(0)")->click();
            QCOMPARE(m_setup->adressen().size(), 2);
            QCOMPARE(m_setup->adressen().filter(QStringLiteral("eier"), Qt::CaseInsensitive).size(), 1);
            combo("KSetAdresse")->setEditText(QStringLiteral("Max Mustermann"));
            kind<QPushButton>("BefAdrEdit(0)")->click();
            QVERIFY(m_setup->adressen().contains(QStringLiteral("Max Mustermann")));
        });
    }

    // The city list in German order: umlauts where German puts them.
    void staedteDeutschSortiert()
    {
        TestUmgebung::writeFile(Pfad::join(ordnerPrg, QStringLiteral("Orte.Lst")),
                                {QStringLiteral("Krefeld;51.33;6.56;1"), QStringLiteral("Köln;50.94;6.96;1"),
                                 QStringLiteral("Zwickau;50.72;12.49;1"), QStringLiteral("Überlingen;47.77;9.16;1"),
                                 QStringLiteral("aachen;50.78;6.08;1")});
        imDialog([&] {
            QComboBox *stadt = combo("KSetStadt");
            QStringList namen;
            for (int i = 0; i < stadt->count(); ++i)
                namen << stadt->itemText(i);
            QCOMPARE(namen, (QStringList{"aachen", "Köln", "Krefeld", "Überlingen", "Zwickau"}));
            m_setup->close();
        });
    }

    // Cities: quoted names with ";", skipped empty fields, short lines left
    // out; a choice fills place, latitude, longitude and zone.
    void staedte()
    {
        TestUmgebung::writeFile(Pfad::join(ordnerPrg, QStringLiteral("Orte.Lst")),
                                {QStringLiteral("; Kommentar ohne Felder"), QStringLiteral("\"Bad ;Ort\";50.10;8.20;1.5"),
                                 QStringLiteral("Kurz;1;2"), QStringLiteral(";;Leer;;51.0;;9.0;;1;mehr"),
                                 QStringLiteral("Wien; 48.21 ;16.37; 1 h")});
        imDialog([&] {
            QComboBox *stadt = combo("KSetStadt");
            QCOMPARE(stadt->count(), 3);
            QCOMPARE(stadt->itemText(0), QStringLiteral("Bad ;Ort"));
            QCOMPARE(stadt->itemText(1), QStringLiteral("Leer"));
            stadt->setCurrentIndex(0);
            Q_EMIT stadt->activated(0);
            QCOMPARE(box("TSetOrt")->text(), QStringLiteral("Bad ;Ort"));
            QCOMPARE(box("TSetBreite")->text(), QStringLiteral("50.10"));
            QCOMPARE(box("TSetLänge")->text(), QStringLiteral("8.20"));
            QCOMPARE(box("TSetUT")->text(), QStringLiteral("1.5"));
            QCOMPARE(lesen(QStringLiteral("NordBreite")), QStringLiteral("<fehlt>"));
            stadt->setCurrentIndex(2);
            Q_EMIT stadt->activated(2);
            QCOMPARE(box("TSetOrt")->text(), QStringLiteral("Wien"));
            QCOMPARE(box("TSetBreite")->text(), QStringLiteral("48.21"));
            QCOMPARE(box("TSetUT")->text(), QStringLiteral("1"));
            stadt->setCurrentIndex(1);
            Q_EMIT stadt->activated(1);
            QCOMPARE(box("TSetLänge")->text(), QStringLiteral("9.0"));
            box("TSetUT")->setText(QStringLiteral("5.75"));
            m_setup->close(); // the close box saves, then unloads
        });
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("OrtsName"), QString()), QStringLiteral("Leer"));
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), QString()), QStringLiteral("5.75"));
        imDialog([&] { QCOMPARE(box("TSetUT")->text(), QStringLiteral("5.75")); });
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), QString()), QStringLiteral("5.75"));
    }

    // A stored text longer than its box's limit comes back whole after OK;
    // the limit holds only for what is typed.
    // The heading of the tab "Vorgaben".
    void vorgabenUeberschrift()
    {
        QStringList koepfe;
        for (const QLabel *l : m_setup->findChildren<QLabel *>(QStringLiteral("lblUeberschrift")))
            koepfe << l->text();
        QVERIFY2(koepfe.contains(QStringLiteral("Für einige Eingaben können Sie die Vorschläge fest vorgeben")),
                 qPrintable(koepfe.join(u'|')));
    }

    void langeTexte_data()
    {
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("wert");
        QTest::newRow("place") << "Allgemein" << "Ortsname" << "TSetOrt" << "Ludwigshafen am Rhein";
        QTest::newRow("longitude") << "" << "Ostlänge" << "TSetLänge" << "8.4403000000000000000001";
        QTest::newRow("sound file") << "" << "SoundFile" << "OtxtSound" << "/musik/" + QString(280, u'k') + ".wav";
        QTest::newRow("random lines") << "" << "ZufallsTermineFile" << "OTxtRndDat" << QString(260, u'z') + ".daz";
    }
    void langeTexte()
    {
        QFETCH(QString, abschnitt);
        QFETCH(QString, key);
        QFETCH(QString, box);
        QFETCH(QString, wert);
        IniWrite(QString(), abschnitt, key, wert);
        IniWrite(QString(), QString(), QStringLiteral("Sound"), QStringLiteral("1"));
        IniWrite(QString(), QString(), QStringLiteral("ZufallsTermine"), QStringLiteral("1"));
        imDialog([&] {
            QCOMPARE(this->box(box.toUtf8().constData())->text(), wert);
            m_setup->close();
        });
        QCOMPARE(IniRead(QString(), abschnitt, key, QString()), wert);
        imDialog([&] {
            QLineEdit *feld = this->box(box.toUtf8().constData());
            QCOMPARE(feld->text(), wert);
            QTest::keyClick(feld, Qt::Key_End);
            QTest::keyClick(feld, Qt::Key_X);
            QCOMPARE(feld->text(), wert);
            QTest::keyClick(feld, Qt::Key_Backspace);
            QTest::keyClick(feld, Qt::Key_X);
            QCOMPARE(feld->text(), wert.chopped(1));
        });
    }

    // A chosen city or file stands whole in its box; typing stops at the limit.
    void langeWahl()
    {
        TestUmgebung::writeFile(Pfad::join(ordnerPrg, QStringLiteral("Orte.Lst")),
                                {QStringLiteral("Ludwigshafen am Rhein;49.29;8.26;1")});
        const QString ton = TestUmgebung::writeFile(m_env->root() + u'/' + QString(250, u't') + QStringLiteral("/Gong.wav"),
                                                    {QStringLiteral("x")});
        imDialog([&] {
            Q_EMIT combo("KSetStadt")->activated(0);
            QCOMPARE(box("TSetOrt")->text(), QStringLiteral("Ludwigshafen am Rhein"));
            haken("OSetSound")->setChecked(true);
            Dialog::queueText(ton);
            kind<QPushButton>("befSuchSnd")->click();
            QCOMPARE(box("OtxtSound")->text(), ton);
            box("TSetBreite")->clear();
            QTest::keyClicks(box("TSetBreite"), QStringLiteral("49.123456789012345678901234"));
            QCOMPARE(box("TSetBreite")->text(), QStringLiteral("49.12345678901234567"));
        });
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Ortsname"), QString()),
                 QStringLiteral("Ludwigshafen am Rhein"));
        QCOMPARE(lesen(QStringLiteral("SoundFile")), ton);
    }

    // The zone shows the number its text begins with; the place as stored.
    void zoneAlsZahl()
    {
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), QStringLiteral(" -3.50 Std"));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("OrtsName"), QStringLiteral("Halle (Saale)"));
        imDialog([&] {
            QCOMPARE(box("TSetUT")->text(), QStringLiteral("-3.5"));
            QCOMPARE(box("TSetOrt")->text(), QStringLiteral("Halle (Saale)"));
        });
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), QString()), QStringLiteral("-3.5"));
    }

    // The shipped city list: every line usable, umlauts read.
    void mitgelieferteStaedte()
    {
        const auto staedte = Eingabe::SetupRegeln::OrteLesen(qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Orte.Lst"));
        QCOMPARE(staedte.size(), 54);
        QStringList namen;
        for (const auto &s : staedte) {
            namen << s.name;
            QVERIFY2(s.breite.toDouble() > 46 && s.breite.toDouble() < 55, qPrintable(s.name));
            QVERIFY2(s.laenge.toDouble() > 5 && s.laenge.toDouble() < 17, qPrintable(s.name));
            QCOMPARE(s.zone, QStringLiteral("1"));
        }
        for (const char *n : {"Berlin", "München", "Düsseldorf", "Schwerin", "Saarbrücken", "Wien", "Zürich", "Bern"})
            QVERIFY2(namen.contains(QString::fromUtf8(n)), n);
        // The sun reads both values as degrees.minutes: two digits of minutes below 60.
        for (const auto &s : staedte)
            for (const QString &wert : {s.breite, s.laenge}) {
                const QStringList teile = wert.split(u'.');
                QVERIFY2(teile.size() == 2 && teile[1].size() == 2 && teile[1].toInt() < 60,
                         qPrintable(s.name + u' ' + wert));
            }
        const auto koeln = std::find_if(staedte.begin(), staedte.end(),
                                        [](const auto &s) { return s.name == QString::fromUtf8("Köln"); });
        QVERIFY(koeln != staedte.end());
        QCOMPARE(koeln->breite, QStringLiteral("50.56"));
        QCOMPARE(koeln->laenge, QStringLiteral("6.58"));
    }

    // "Keine Astro-Hinweise mehr" and the sun-size list behind the timer.
    void keineAstroHinweise()
    {
        imDialog([&] {
            QVERIFY(m_setup->findChild<QTimer *>(QStringLiteral("TimerNachbessern"))->isActive());
            m_setup->nachbessern();
            QVERIFY(combo("KSetSonneSize")->isEnabled());
            kind<QPushButton>("befNoAstro")->click();
            QVERIFY(!haken("OSetMond")->isChecked());
            QVERIFY(!haken("OSetSonne")->isChecked());
            QVERIFY(!haken("oMESZauto")->isChecked());
            QCOMPARE(dciEintrag(QStringLiteral("Astro.dci"))->checkState(), Qt::Unchecked);
            QCOMPARE(dciEintrag(QStringLiteral("Feiertag.dci"))->checkState(), Qt::Checked);
            QVERIFY(m_setup->findChild<QTimer *>(QStringLiteral("TimerNachbessern"))->isActive());
            QVERIFY(combo("KSetSonneSize")->isEnabled());
            QCOMPARE(lesen(QStringLiteral("Mondphase")), QStringLiteral("<fehlt>"));
            m_setup->nachbessern();
            QVERIFY(!combo("KSetSonneSize")->isEnabled());
            combo("KSetSonneSize")->setEditText(QStringLiteral("--- aus ---"));
        });
        QCOMPARE(lesen(QStringLiteral("Mondphase")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("InfoAstro")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("Sonnenzeit")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("MESZ")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("SonneSize")), QStringLiteral("--- aus ---"));
        QCOMPARE(lesen(QStringLiteral("DCIout")), QStringLiteral("Feiertag.dci*"));
    }

    // OK, Enter and Esc hide the dialog and keep it as it was left; the close
    // box saves and unloads, so the next opening reads everything again.
    void schliessen_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("neuGeladen");
        QTest::newRow("Ok") << "ok" << false;
        QTest::newRow("Enter") << "enter" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("close box") << "box" << true;
    }
    void schliessen()
    {
        QFETCH(QString, wie);
        QFETCH(bool, neuGeladen);
        imDialog([&] {
            haken("OSetSound")->setChecked(true);
            kind<QTabWidget>("SSTab")->setCurrentIndex(3);
            QLineEdit *text = combo("KSetAdresse")->lineEdit();
            if (wie == QLatin1String("ok"))
                kind<QPushButton>("BefOk")->click();
            else if (wie == QLatin1String("enter"))
                QTest::keyClick(text, Qt::Key_Return);
            else if (wie == QLatin1String("esc"))
                QTest::keyClick(text, Qt::Key_Escape);
            else
                m_setup->close();
            QVERIFY(!m_setup->isVisible());
        });
        QCOMPARE(lesen(QStringLiteral("Sound")), QStringLiteral("1"));
        QCOMPARE(m_setup->istGeladen(), !neuGeladen);
        // Changed behind the dialog's back: seen only after the close box.
        IniWrite(QString(), QString(), QStringLiteral("Sound"), QStringLiteral("0"));
        TestUmgebung::writeFile(Pfad::join(ordnerDat, QStringLiteral("Neu.dci")), {QStringLiteral("[Allgemein]")});
        imDialog([&] {
            QCOMPARE(kind<QTabWidget>("SSTab")->currentIndex(), neuGeladen ? 0 : 3);
            QCOMPARE(haken("OSetSound")->isChecked(), !neuGeladen);
            QCOMPARE(dciEintrag(QStringLiteral("Neu.dci")) != nullptr, neuGeladen);
        });
    }

    // A settings folder that cannot be written: the box says so, the old file
    // stays whole, and the choices stay in the dialog even after the close box.
    void nichtGespeichert()
    {
        IniWrite(QString(), QString(), QStringLiteral("Sound"), QStringLiteral("0"));
        const QString ini = Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini"));
        const QString vorher = TextDatei::readAll(ini);
        QFile ordner(ordnerSub);
        const QFile::Permissions rechte = ordner.permissions();
        QVERIFY(ordner.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        {
            OhneDacOverride ohne;
            imDialog([&] {
                haken("OSetSound")->setChecked(true);
                Dialog::clearShown();
                m_setup->close();
            });
        }
        QVERIFY(ordner.setPermissions(rechte));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.")));
        QVERIFY(Dialog::shown()[0].text.contains(ini));
        QCOMPARE(TextDatei::readAll(ini), vorher);
        QVERIFY(m_setup->istGeladen());
        Dialog::clearShown();
        imDialog([&] { QVERIFY(haken("OSetSound")->isChecked()); });
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(lesen(QStringLiteral("Sound")), QStringLiteral("1"));
    }

    // Another program keeps the settings file's lock without letting go: the
    // OK tries one of its many values and stops when it is refused, so the
    // user waits once; it saves nothing beside the holder, and its box says
    // why; the choices stay. Once the lock is let go, the next OK saves them.
    void gesperrt()
    {
        IniWrite(QString(), QString(), QStringLiteral("Sound"), QStringLiteral("0"));
        const QString ini = Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini"));
        const QString vorher = TextDatei::readAll(ini);
        QString warum;
        auto halter = riegelHalter(ini, &warum);
        QVERIFY2(halter, qPrintable(warum));
        QStringList abgelehnt;
        QElapsedTimer uhr;
        imDialog([&] {
            haken("OSetSound")->setChecked(true);
            Dialog::clearShown();
            const IniMeldungen meldungen;
            uhr.start();
            m_setup->close();
            abgelehnt = meldungen.meldungen();
        });
        qInfo("OK in %lld ms", uhr.elapsed());
        // One write tried: each of the others would wait for the same holder.
        QCOMPARE(abgelehnt.size(), 1);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 PrepareMsgText(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.~~Die Datei '") + ini
                                + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm gab ihre Sperre schon "
                                                 "beim letzten Schreiben 3 Sekunden lang nicht frei und hält sie noch.")));
        QCOMPARE(TextDatei::readAll(ini), vorher);
        halter.reset();
        Dialog::clearShown();
        imDialog([&] {
            QVERIFY(haken("OSetSound")->isChecked());
            m_setup->close();
        });
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(lesen(QStringLiteral("Sound")), QStringLiteral("1"));
    }

    // A value that the settings file keeps in its own way, or keeps whole, is
    // saved all the same: no box, and the close box unloads the dialog.
    void eigeneSchreibweise_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("gelesen");
        QTest::newRow("in quotes") << "\"Heute wichtig\"" << "Heute wichtig";
        QTest::newRow("characters of the code page") << "Grüße an Zoë – 5 € „heute“" << "Grüße an Zoë – 5 € „heute“";
        QTest::newRow("as long as a value") << QString(998, u'm') << QString(998, u'm');
    }
    void eigeneSchreibweise()
    {
        QFETCH(QString, kopf);
        QFETCH(QString, gelesen);
        imDialog([&] {
            combo("oKombiMsgHead1")->setEditText(kopf);
            Dialog::clearShown();
            m_setup->close();
        });
        QCOMPARE(Dialog::shown().size(), 0);
        QVERIFY(!m_setup->istGeladen());
        QCOMPARE(lesen(QStringLiteral("MsgHeader1")), gelesen);
    }

    // A text the settings file cannot keep as it stands: before anything is
    // stored, a box names the field and what would change. "Nein" (the
    // default) stores nothing and shows the field; "Ja" stores the text as
    // the box says, and the field shows it so.
    void nichtHaltbar_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("gespeichert");
        const QString schluss = QStringLiteral("\r\n\r\nTrotzdem so speichern?\r\nMit »Nein« wird nichts gespeichert, und "
                                               "Sie können das Feld ändern.");
        const QString kopf = QStringLiteral("Das Feld »Hinweis-Text für Terminausgaben«");
        const QString zeichen = QStringLiteral(" enthält Zeichen, die die Einstellungsdatei nicht speichern kann: ");
        const QString alsFrage = QStringLiteral("\r\nSie würden als »?« gespeichert.");
        const QString zuLang = QStringLiteral(" Zeichen lang; die Einstellungsdatei kann davon nur 998 speichern, der "
                                              "Rest würde abgeschnitten.");
        const QString fremd = QStringLiteral("Termine für Łukasz ✓");
        const QString lang = QString(1200, u'm');
        for (const int antwort : {int(Dialog::Yes), int(Dialog::No)}) {
            const char *wie = antwort == Dialog::Yes ? ", yes" : ", no";
            QTest::addRow("heading, no code page%s", wie)
                << "oKombiMsgHead1" << "" << "MsgHeader1" << fremd << antwort << kopf + zeichen + "Ł ✓" + alsFrage + schluss
                << "Termine für ?ukasz ?";
            QTest::addRow("heading, too long%s", wie)
                << "oKombiMsgHead1" << "" << "MsgHeader1" << lang << antwort << kopf + " ist 1.200" + zuLang + schluss
                << QString(998, u'm');
            QTest::addRow("heading, both%s", wie)
                << "oKombiMsgHead1" << "" << "MsgHeader1" << "Ł" + lang + "\U0001F600" << antwort
                << kopf + zeichen + "Ł \U0001F600" + alsFrage + "\r\nAußerdem ist der Text 1.202" + zuLang + schluss
                << "?" + QString(997, u'm');
        }
        QTest::newRow("place, yes") << "TSetOrt" << "Allgemein" << "Ortsname" << "Łódź" << int(Dialog::Yes)
                                    << "Das Feld »Ort«" + zeichen + "Ł ź" + alsFrage + schluss << "?ód?";
        QTest::newRow("calendar file, yes")
            << "ListDCI" << "" << "DCIout" << "Łódź.dci" << int(Dialog::Yes)
            << "Das Feld »Einzugs-Dateien«" + zeichen + "Ł ź" + alsFrage + schluss << "Astro.dci*Feiertag.dci*?ód?.dci*";
    }
    void nichtHaltbar()
    {
        QFETCH(QString, control);
        QFETCH(QString, abschnitt);
        QFETCH(QString, key);
        QFETCH(QString, wert);
        QFETCH(int, antwort);
        QFETCH(QString, frage);
        QFETCH(QString, gespeichert);
        const QString ini = Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini"));
        if (control == QLatin1String("ListDCI"))
            TestUmgebung::writeFile(Pfad::join(ordnerDat, wert), {QStringLiteral("[Allgemein]")});
        QWidget *feld = nullptr;
        // Types the text, or ticks the calendar file of that name.
        const auto setzen = [&](const QString &text) {
            if (auto *b = qobject_cast<QLineEdit *>(feld))
                b->setText(text);
            else if (auto *c = qobject_cast<QComboBox *>(feld))
                c->setEditText(text);
            else
                dciEintrag(text)->setCheckState(Qt::Checked);
        };
        imDialog([&] {
            kind<QTabWidget>("SSTab")->setCurrentIndex(4); // not the field's tab
            feld = kind<QWidget>(control.toUtf8().constData());
            setzen(wert);
            const QString vorher = TextDatei::readAll(ini);
            Dialog::clearShown();
            Dialog::queueAnswer(antwort);
            m_setup->close();
            QCOMPARE(Dialog::shown().size(), 1);
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Delvor - Einstellungen"));
            QCOMPARE(Dialog::shown()[0].text, frage);
            QCOMPARE(Dialog::shown()[0].style, int(Dialog::YesNo | Dialog::Exclamation | Dialog::DefaultButton2));
            if (antwort == Dialog::Yes)
                return;
            // Nothing stored, the dialog open at the field.
            QVERIFY(m_setup->isVisible());
            QCOMPARE(TextDatei::readAll(ini), vorher);
            QVERIFY(kind<QTabWidget>("SSTab")->currentWidget()->isAncestorOf(feld));
            QVERIFY(m_setup->focusWidget() == feld || feld->isAncestorOf(m_setup->focusWidget()));
            // The user mends the field; OK then stores without a box.
            setzen(QStringLiteral("Lodz"));
            kind<QPushButton>("BefOk")->click();
        });
        QCOMPARE(Dialog::shown().size(), 1);
        if (antwort == Dialog::Yes) {
            QCOMPARE(IniRead(QString(), abschnitt, key, QStringLiteral("<fehlt>")), gespeichert);
            QVERIFY(!m_setup->istGeladen()); // closed by the close box
            if (auto *b = qobject_cast<QLineEdit *>(feld))
                QCOMPARE(b->text(), gespeichert);
            else if (auto *c = qobject_cast<QComboBox *>(feld))
                QCOMPARE(c->currentText(), gespeichert);
        } else {
            QVERIFY(m_setup->istGeladen()); // the declined close box did not unload it
            QCOMPARE(IniRead(QString(), abschnitt, key, QString()), QStringLiteral("Lodz"));
        }
    }

    // The report codes of a new appointment, as the main window's fields
    // take them: a changed code the reader cannot read whole is refused
    // before anything is stored, and the dialog stays open at the field. A
    // code it reads, or a stored one left as it stands, is stored as a new
    // record's column takes it (trimmed, upper case, "" or "0T" as "-"),
    // set in the field or typed there and confirmed with Enter (the field
    // then takes an entry of its list, "1W" for "1w", and leaves another
    // text as it is), and the field shows it.
    void meldecodes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("vorher"); // stored before; "" for none
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("getippt");      // typed, then Enter
        QTest::addColumn<QString>("gespeichert"); // "" when refused
        QTest::addColumn<QString>("feldname");
        const QString ab = QStringLiteral("Termin früher melden");
        const QString bis = QStringLiteral("Termin später melden");
        QTest::newRow("ab 2w") << "KSetVon" << "Tagefrüher" << "" << "2w" << false << "2W" << ab;
        QTest::newRow("ab 1w getippt") << "KSetVon" << "Tagefrüher" << "" << "1w" << true << "1W" << ab;
        QTest::newRow("bis +2t getippt") << "KSetBis" << "Tagespäter" << "" << "+2t" << true << "+2T" << bis;
        QTest::newRow("bis +2t") << "KSetBis" << "Tagespäter" << "" << " +2t " << false << "+2T" << bis;
        QTest::newRow("bis mit Vorzeichen") << "KSetBis" << "Tagespäter" << "" << "-3T" << false << "-3T" << bis;
        QTest::newRow("bis 0t") << "KSetBis" << "Tagespäter" << "" << "0t" << false << "-" << bis;
        QTest::newRow("ab leer") << "KSetVon" << "Tagefrüher" << "" << "" << false << "-" << ab;
        QTest::newRow("ab irgendwann") << "KSetVon" << "Tagefrüher" << "" << "irgendwann" << false << "" << ab;
        QTest::newRow("ab +2t") << "KSetVon" << "Tagefrüher" << "" << "+2t" << true << "" << ab;
        QTest::newRow("ab mit Vorzeichen") << "KSetVon" << "Tagefrüher" << "" << "-3T" << false << "" << ab;
        QTest::newRow("ab nicht kodierbar") << "KSetVon" << "Tagefrüher" << "" << "1T→" << false << "" << ab;
        QTest::newRow("bis Uhrzeit") << "KSetBis" << "Tagespäter" << "" << "01:25" << false << "" << bis;
        QTest::newRow("gespeichert und gelassen") << "KSetBis" << "Tagespäter" << "irge" << "IRGE" << false << "IRGE"
                                                  << bis;
        // A stored value the user leaves as it is stays as it is.
        QTest::newRow("gespeichert, klein gelassen") << "KSetBis" << "Tagespäter" << "irge" << "irge" << false
                                                     << "irge" << bis;
    }
    void meldecodes()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, vorher);
        QFETCH(QString, wert);
        QFETCH(bool, getippt);
        QFETCH(QString, gespeichert);
        QFETCH(QString, feldname);
        const QString ini = Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini"));
        if (!vorher.isEmpty())
            IniWrite(QString(), QString(), key, vorher);
        QComboBox *feld = nullptr;
        imDialog([&] {
            feld = combo(control.toUtf8().constData());
            const QString davor = TextDatei::readAll(ini);
            Dialog::clearShown();
            // The field's page and its focus come before the box.
            BoxBeobachter beobachter;
            bool seiteDavor = false, fokusDavor = false;
            beobachter.beimZeigen = [&] {
                seiteDavor = kind<QTabWidget>("SSTab")->currentWidget()->isAncestorOf(feld);
                fokusDavor = m_setup->focusWidget() == feld || feld->isAncestorOf(m_setup->focusWidget());
            };
            if (getippt) {
                // Enter is the dialog's OK.
                kind<QTabWidget>("SSTab")->setCurrentIndex(2);
                feld->setFocus(Qt::TabFocusReason);
                feld->lineEdit()->selectAll();
                QTest::keyClicks(feld->lineEdit(), wert);
                QTest::keyClick(feld->lineEdit(), Qt::Key_Return);
            } else {
                feld->setEditText(wert);
                kind<QTabWidget>("SSTab")->setCurrentIndex(4); // not the field's tab
                kind<QPushButton>("BefOk")->click();
            }
            if (!gespeichert.isEmpty()) {
                QVERIFY(Dialog::shown().isEmpty());
                return;
            }
            QCOMPARE(Dialog::shown().size(), 1);
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Delvor - Einstellungen"));
            QCOMPARE(Dialog::shown()[0].text,
                     "»" + wert + "« ist keine gültige Angabe für »" + feldname
                         + "«.\r\n\r\nErlaubt sind »-« (nichts) oder eine Anzahl mit Einheit in höchstens vier "
                           "Zeichen, zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), »1Q« (Quartale) oder »1J« "
                           "(Jahre).");
            QCOMPARE(Dialog::shown()[0].style, int(Dialog::OKOnly | Dialog::Exclamation));
            // Nothing stored, the dialog open at the field.
            QVERIFY(m_setup->isVisible());
            QCOMPARE(TextDatei::readAll(ini), davor);
            QVERIFY(seiteDavor);
            QVERIFY(fokusDavor);
            QVERIFY(kind<QTabWidget>("SSTab")->currentWidget()->isAncestorOf(feld));
            QVERIFY(m_setup->focusWidget() == feld || feld->isAncestorOf(m_setup->focusWidget()));
            // Afterwards the text as typed is selected, to be typed over.
            QCOMPARE(feld->lineEdit()->selectedText(), wert);
            feld->setEditText(QStringLiteral("2t"));
            kind<QPushButton>("BefOk")->click();
        });
        QCOMPARE(Dialog::shown().size(), gespeichert.isEmpty() ? 1 : 0);
        const QString soll = gespeichert.isEmpty() ? QStringLiteral("2T") : gespeichert;
        QCOMPARE(lesen(key), soll);
        QCOMPARE(feld->currentText(), soll);
    }

    // Stored values a control cannot show: the control shows the default,
    // and OK writes the value back as it stood, since the programs act on it
    // (12 days of diary entries, random lines on "2"). UseMeldenAn4Out is
    // ticked for any number but 0 and written so; an empty value shows an
    // unticked box.
    void werteAusserhalb_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("danach");
        QTest::newRow("melden an 5") << "UseMeldenAn4Out" << "OSetUseMeldenAn4Out" << "5" << "1" << "1";
        QTest::newRow("melden an 0") << "UseMeldenAn4Out" << "OSetUseMeldenAn4Out" << "0" << "0" << "0";
        QTest::newRow("check box 7, default 1") << "AusgabeNurEinmal" << "OSetEinmal" << "7" << "1" << "7";
        QTest::newRow("check box 2, default 0") << "ZufallsTermine" << "OSetRndDat" << "2" << "0" << "2";
        QTest::newRow("check box with text") << "Neu2MonBlatt" << "OSetNeu2MonBlatt" << "0 (aus)" << "0" << "0";
        QTest::newRow("check box empty") << "Mondphase" << "OSetMond" << "" << "0" << "0";
        QTest::newRow("printout 5") << "Lieblingsausdruck" << "oKombiPrintLieblings" << "5" << "1" << "5";
        QTest::newRow("printout 0") << "Lieblingsausdruck" << "oKombiPrintLieblings" << "0" << "0" << "0";
        QTest::newRow("diary 12") << "Ostrunekvorschau" << "oKombiListeOstrunek" << "12" << "0" << "12";
        QTest::newRow("diary -1") << "Ostrunekvorschau" << "oKombiListeOstrunek" << "-1" << "0" << "-1";
        QTest::newRow("diary 9") << "Ostrunekvorschau" << "oKombiListeOstrunek" << "9" << "9" << "9";
        QTest::newRow("height 70") << "TxtEingabeGr" << "oSliderMeldSize" << "70" << "15" << "70";
        QTest::newRow("height text") << "TxtEingabeGr" << "oSliderMeldSize" << "groß" << "15" << "groß";
        QTest::newRow("height 50") << "TxtEingabeGr" << "oSliderMeldSize" << "50" << "50" << "50";
        QTest::newRow("sun size typed") << "SonneSize" << "KSetSonneSize" << "350" << "350" << "350";
    }
    void werteAusserhalb()
    {
        QFETCH(QString, key);
        QFETCH(QString, control);
        QFETCH(QString, gespeichert);
        QFETCH(QString, gezeigt);
        QFETCH(QString, danach);
        IniWrite(QString(), QString(), key, gespeichert);
        if (gespeichert.isEmpty())
            TestUmgebung::writeFile(Pfad::join(ordnerSub, QStringLiteral("Zuvrig.ini")),
                                    {QStringLiteral("[Delvor]"), key + u'='});
        // What the control shows, as the number or text it stands for.
        const auto zeigt = [&] {
            QWidget *w = kind<QWidget>(control.toUtf8().constData());
            if (auto *b = qobject_cast<QCheckBox *>(w))
                return QString::number(int(b->isChecked()));
            if (auto *c = qobject_cast<QComboBox *>(w))
                return c->isEditable() ? c->currentText() : QString::number(c->currentIndex());
            return QString::number(static_cast<QSlider *>(w)->value());
        };
        imDialog([&] { QCOMPARE(zeigt(), gezeigt); });
        QCOMPARE(lesen(key), danach);
        imDialog([] {}); // a second OK of the same controls
        QCOMPARE(lesen(key), danach);
        imDialog([&] { m_setup->close(); });
        imDialog([&] { QCOMPARE(zeigt(), gezeigt); }); // loaded again
        QCOMPARE(lesen(key), danach);
    }

    // A control the user changes writes its own value over a stored one it
    // could not show; "Keine Astro-Hinweise mehr" counts as a change.
    void werteAusserhalbGeaendert()
    {
        for (const char *k : {"ZufallsTermine", "Mondphase", "Ostrunekvorschau", "TxtEingabeGr"})
            IniWrite(QString(), QString(), QString::fromUtf8(k), QStringLiteral("77"));
        imDialog([&] {
            QCheckBox *zufall = haken("OSetRndDat");
            QTest::mouseClick(zufall, Qt::LeftButton, {}, QPoint(8, zufall->height() / 2));
            QTest::mouseClick(zufall, Qt::LeftButton, {}, QPoint(8, zufall->height() / 2));
            QVERIFY(!zufall->isChecked());
            QComboBox *tagebuch = combo("oKombiListeOstrunek");
            tagebuch->setFocus();
            QTest::keyClick(tagebuch, Qt::Key_Down);
            QCOMPARE(tagebuch->currentIndex(), 1);
            QTest::keyClick(kind<QSlider>("oSliderMeldSize"), Qt::Key_Right);
            kind<QPushButton>("befNoAstro")->click();
        });
        QCOMPARE(lesen(QStringLiteral("ZufallsTermine")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("Ostrunekvorschau")), QStringLiteral("1"));
        QCOMPARE(lesen(QStringLiteral("TxtEingabeGr")), QStringLiteral("16"));
        QCOMPARE(lesen(QStringLiteral("Mondphase")), QStringLiteral("0"));
        QCOMPARE(lesen(QStringLiteral("InfoAstro")), QStringLiteral("0"));
    }

    // The choosers: nothing while the box is disabled; a chosen sound file
    // is taken and played; a cancel changes nothing.
    void dateiwahl()
    {
        const QString ton = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/klang/Gong.wav"), {QStringLiteral("x")});
        const QString daz = TestUmgebung::writeFile(Pfad::join(ordnerDat, QStringLiteral("Sprüche.daz")), {QStringLiteral("x")});
        imDialog([&] {
            kind<QPushButton>("befSuchSnd")->click();
            QVERIFY(Dialog::shown().isEmpty());
            haken("OSetSound")->setChecked(true);
            QVERIFY(box("OtxtSound")->isEnabled());
            Dialog::queueText(ton);
            kind<QPushButton>("befSuchSnd")->click();
            QCOMPARE(Dialog::shown().size(), 1);
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Wählen Sie eine Tondatei"));
            QCOMPARE(Dialog::shown()[0].text, QString());
            QCOMPARE(box("OtxtSound")->text(), ton);
            QCOMPARE(m_gespielt, QStringList{ton});
            Dialog::queueText(QString());
            kind<QPushButton>("befSuchSnd")->click();
            QCOMPARE(Dialog::shown()[1].text, ton); // starts at the file named
            QCOMPARE(box("OtxtSound")->text(), ton);

            haken("OSetRndDat")->setChecked(true);
            box("OTxtRndDat")->setText(daz);
            Dialog::queueText(QString());
            kind<QPushButton>("befSuchRnd")->click();
            QCOMPARE(Dialog::shown()[2].title, QStringLiteral("Wählen Sie eine Zufalls-Termin-Datei"));
            QCOMPARE(Dialog::shown()[2].text, Pfad::join(ordnerDat, QStringLiteral("Sprüche.daz")));
            QCOMPARE(box("OTxtRndDat")->text(), daz);
        });
        QCOMPARE(lesen(QStringLiteral("SoundFile")), ton);
    }

    // Font and colours reach the main window's list at once; a cancel keeps
    // them; strikethrough is offered and taken.
    void schriftUndFarbe()
    {
        QFont start(QStringLiteral("DejaVu Sans"), 10);
        m_liste->setFont(start);
        imDialog([&] {
            Dialog::queueText(QString());
            kind<QPushButton>("BefSchrift")->click();
            QCOMPARE(m_liste->font().family(), start.family());
            QCOMPARE(m_liste->font().pointSize(), 10);

            Dialog::Schriftwahl wahl;
            wahl.name = QStringLiteral("DejaVu Serif");
            wahl.groesse = 14;
            wahl.fett = true;
            wahl.durchgestrichen = true;
            wahl.farbe = 255; // red
            Dialog::queueFont(wahl);
            kind<QPushButton>("BefSchrift")->click();
            QCOMPARE(Dialog::shown().last().kind, QStringLiteral("Font"));
            QCOMPARE(m_liste->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(m_liste->font().pointSize(), 14);
            QVERIFY(m_liste->font().bold());
            QVERIFY(m_liste->font().strikeOut());
            QCOMPARE(m_liste->palette().color(QPalette::Text), QColor(255, 0, 0));

            Dialog::queueAnswer(0x00FF00); // green
            kind<QPushButton>("befHintergrund")->click();
            QCOMPARE(m_liste->palette().color(QPalette::Base), QColor(0, 255, 0));
            Dialog::queueText(QString());
            kind<QPushButton>("befHintergrund")->click();
            QCOMPARE(m_liste->palette().color(QPalette::Base), QColor(0, 255, 0));
        });
    }

    // The user name is written at once, trimmed and cut to 99 characters; an
    // empty answer or a cancel changes nothing.
    void benutzername()
    {
        imDialog([&] {
            Dialog::queueText(QStringLiteral("  Erika Muster  "));
            kind<QPushButton>("befUserName")->click();
            QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString()),
                     QStringLiteral("Erika Muster"));
            Dialog::queueText(QStringLiteral(""));
            kind<QPushButton>("befUserName")->click();
            Dialog::queueText(QString());
            kind<QPushButton>("befUserName")->click();
            QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString()),
                     QStringLiteral("Erika Muster"));
            Dialog::queueText(QString(120, u'x'));
            kind<QPushButton>("befUserName")->click();
            QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString()).size(), 99);
            QCOMPARE(Dialog::shown().first().title, QStringLiteral("Benutzername"));
        });
    }

    // A user name the settings file cannot hold: the box names the field;
    // "Nein" goes back to the input with the name as typed, "Ja" stores it
    // as the box says.
    void benutzernameNichtHaltbar()
    {
        const QString user = QStringLiteral("<fehlt>");
        const auto gespeichert = [&] { return IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), user); };
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Lukas"));
        imDialog([&] {
            Dialog::clearShown();
            Dialog::queueText(QStringLiteral("Łukasz"));
            Dialog::queueAnswer(Dialog::No);
            Dialog::queueText(QString()); // then a cancel
            kind<QPushButton>("befUserName")->click();
            QCOMPARE(gespeichert(), QStringLiteral("Lukas"));
            QCOMPARE(Dialog::shown().size(), 3);
            QCOMPARE(Dialog::shown()[1].kind, QStringLiteral("MsgBox"));
            QVERIFY(Dialog::shown()[1].text.startsWith(QStringLiteral(
                "Das Feld »Benutzername« enthält Zeichen, die die Einstellungsdatei nicht speichern kann: Ł\r\n")));
            QCOMPARE(Dialog::shown()[2].kind, QStringLiteral("InputBox")); // the input again

            Dialog::queueText(QStringLiteral("Łukasz"));
            Dialog::queueAnswer(Dialog::Yes);
            kind<QPushButton>("befUserName")->click();
            QCOMPARE(gespeichert(), QStringLiteral("?ukasz"));
            QCOMPARE(Dialog::shown().size(), 5);
        });
    }

    // F1 opens the help at the current tab's topic; Ctrl+F1, on release, the
    // special-settings input.
    void hilfeTasten()
    {
        TestUmgebung::writeFile(Pfad::join(ordnerPrg, QStringLiteral("Delvor.html")), {QStringLiteral("<html></html>")});
        int spezial = 0;
        Setup::setSpezialEingabe([&] { ++spezial; });
        imDialog([&] {
            kind<QTabWidget>("SSTab")->setCurrentIndex(3);
            QTest::keyClick(box("TSetOrt"), Qt::Key_F1);
            QCOMPARE(m_geoeffnet.size(), 1);
            QCOMPARE(m_geoeffnet[0].fragment(), QStringLiteral("k294"));
            kind<QTabWidget>("SSTab")->setCurrentIndex(2);
            QTest::keyClick(combo("KSetVon")->lineEdit(), Qt::Key_F1);
            QCOMPARE(m_geoeffnet[1].fragment(), QStringLiteral("k295"));
            QTest::keyPress(box("TSetOrt"), Qt::Key_F1, Qt::ControlModifier);
            QCOMPARE(spezial, 0);
            QTest::keyRelease(box("TSetOrt"), Qt::Key_F1, Qt::ControlModifier);
            QCOMPARE(spezial, 1);
            QCOMPARE(m_geoeffnet.size(), 2);
            QTest::keyRelease(box("TSetOrt"), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(spezial, 1);
        });
    }

    // With the editor's main window: the codes and addressees come from its
    // combos, the font reaches its list, and what the window stores after the
    // dialog holds the new addressee and font.
    void mitDemHauptfenster()
    {
        DateiPfadeSetzen();
        IniWrite(QString(), QString(), QStringLiteral("DefAdress"), QStringLiteral("Alle|Anna|"));
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
        Eingabe::Main haupt;
        QVERIFY(haupt.Form_Load());
        auto *von = haupt.findChild<QComboBox *>(QStringLiteral("SKVon"));
        auto *adresse = haupt.findChild<QComboBox *>(QStringLiteral("SKAdresse"));
        auto *liste = haupt.findChild<QListView *>(QStringLiteral("ListeAnzeige"));
        QVERIFY(von && adresse && liste);
        QVERIFY(von->count() > 0);
        Setup setup(Eingabe::SetupAnbindung{von, adresse, liste}, &haupt);
        bool lief = false;
        QTimer::singleShot(0, &setup, [&] {
            auto *kVon = setup.findChild<QComboBox *>(QStringLiteral("KSetVon"));
            QCOMPARE(kVon->count(), von->count());
            QCOMPARE(setup.adressen(), (QStringList{QStringLiteral("Alle"), QStringLiteral("Anna")}));
            setup.findChild<QComboBox *>(QStringLiteral("KSetAdresse"))->setEditText(QStringLiteral("bert"));
            setup.findChild<QPushButton *>(QStringLiteral("BefAdrEdit(1)"))->click();
            Dialog::Schriftwahl wahl;
            wahl.name = QStringLiteral("DejaVu Serif");
            wahl.groesse = 13;
            wahl.farbe = 128;
            Dialog::queueFont(wahl);
            setup.findChild<QPushButton *>(QStringLiteral("BefSchrift"))->click();
            lief = true;
            setup.findChild<QPushButton *>(QStringLiteral("BefOk"))->click();
        });
        setup.zeigen();
        QVERIFY(lief);
        haupt.SaveSettings();
        QCOMPARE(lesen(QStringLiteral("DefAdress")), QStringLiteral("Alle|Anna|Bert|"));
        QCOMPARE(lesen(QStringLiteral("SchriftName")), QStringLiteral("DejaVu Serif"));
        QCOMPARE(lesen(QStringLiteral("SchriftGröße")), QStringLiteral("13"));
        QCOMPARE(lesen(QStringLiteral("SchriftVordergrundFarbe")), QStringLiteral("128"));
    }

    // Pictures of every tab on a real display, for looking at them:
    // DELVOR_SETUP_BILDER=<folder> with QT_QPA_PLATFORM=xcb.
    void bilder()
    {
        const QString ordner = qEnvironmentVariable("DELVOR_SETUP_BILDER");
        if (ordner.isEmpty())
            QSKIP("only for looking at the dialog");
        TestUmgebung::writeFile(Pfad::join(ordnerPrg, QStringLiteral("Orte.Lst")),
                                TextDatei::readLines(qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Orte.Lst")));
        auto foto = [&](const QString &name) {
            QTest::qWait(400);
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         ordner + QStringLiteral("/setup-") + name + QStringLiteral(".png")});
        };
        DialogQt::install();
        imDialog([&] {
            for (int i = 0; i < 6; ++i) {
                kind<QTabWidget>("SSTab")->setCurrentIndex(i);
                foto(QString::number(i + 1));
            }
            kind<QTabWidget>("SSTab")->setCurrentIndex(3);
            combo("KSetStadt")->showPopup();
            foto(QStringLiteral("staedte"));
            combo("KSetStadt")->hidePopup();
            // The font dialog: photographed and closed from inside its own loop.
            QTimer::singleShot(0, [&] {
                foto(QStringLiteral("schrift"));
                if (QWidget *w = QApplication::activeModalWidget())
                    w->close();
            });
            kind<QPushButton>("BefSchrift")->click();
        });
        Dialog::setBackend(nullptr);
    }
};

DELVOR_TEST_GUI_MAIN(GuiSetup)
#include "gui_setup.moc"
