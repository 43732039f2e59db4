// The editor's tool bar, menus and switches, the quick search, the preview,
// the templates, the formula wizard and the day counter, driven through their
// widgets.
#include "../../printing/tests/druck_helfer.h"
#include "EditorTest.h"

#include "Befehlsarten.h"
#include "Druckbefehle.h"
#include "Drucken.h"
#include "Drucker.h"
#include "Fehler.h"
#include "FormelAssistent.h"
#include "Kommandozeile.h"
#include "Setup.h"
#include "Tagestermine.h"
#include "TageZaehlen.h"
#include "Tastenzustand.h"
#include "TestBoxen.h"
#include "TestProzess.h"
#include "TestWarten.h"
#include "Prozess.h"
#include "PrinterSet.h"
#include "TextDatei.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <cerrno>

namespace {

// Runs f on the first visible dialog of type T as soon as it shows.
template<class T, class F>
void sobaldOffen(F f)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                t->stop();
                t->deleteLater();
                f(d);
                return;
            }
    });
    t->start();
}

// The wait of WaitSeconds, during which the window is closed: by its close
// box, or by the application's quit at the session's end.
Main *g_fensterImWarten = nullptr;
bool g_anwendungsendeImWarten = false;
void schliessenImWarten(float)
{
    if (g_anwendungsendeImWarten) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    } else {
        g_fensterImWarten->close();
    }
}

} // namespace

class GuiBefehle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        Readonly = false;
        Dialog::clearScript();
        Dialog::clearShown();
    }

    // Every entry of the menus, its caption and short-cut, and whether it works yet.
    void menues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<bool>("aktiv");
        const struct
        {
            const char *name, *text, *taste;
            bool aktiv;
        } eintraege[] = {
            {"PulDatei", "&Datei", "", true},
            {"PulSpeichern", "&Speichern", "Ctrl+S", true},
            {"mnuDrucke", "&Drucken", "", true},
            {"mnuDruckenBlatt", "Termin-Kalender&blatt...", "Ctrl+P", true},
            {"PulDruckenListe", "Termin-&Liste...", "Ctrl+B", true},
            {"mnuDruckenListeKomplett", "Termine &komplett als Liste", "", true},
            {"mnuDruckenEinen", "Termin (&einzelnen)", "F2", true},
            {"PulBeenden", "&Beenden", "", true},
            {"PulBeendenUndSpeichern", "Speichern und Be&enden", "F12", true},
            {"PulTermin", "&Bearbeiten", "", true},
            {"mnuUndo", "&Rückgängig", "Ctrl+Z", false},
            {"PulEingeben", "Termin &neu erstellen", "Ctrl+N", true},
            {"PulKopieren", "Termin &kopieren", "Ctrl+K", true},
            {"PulAusschneiden", "Termin &löschen", "Ctrl+Y", true},
            {"mnuTerminVorschauen", "Termin-&Vorschau...", "Ctrl+I", true},
            {"PulEinfügen", "&Einfügen", "", true},
            {"mnuTerminZA", "Termin aus &Zwischenablage", "Ctrl+W", true},
            {"mnuFormelAssistent", "&Formel-Assistent", "Ctrl+L", true},
            {"mnuWizard", "&Vorgaben", "", true},
            {"mnuWizardGeb", "&Geburtstag mit Altersangabe", "", true},
            {"mnuWizardUrlaub", "&Urlaub, noch ... Tage", "", true},
            {"PulNotizEinfg", "&Notiz...", "Ctrl+F3", true},
            {"PulSonderzeichenEinfg", "&Sonderzeichen...", "", true},
            {"mnuEinfDateiname", "Dateiname als &Link...", "", true},
            {"PulPrgStartEinfg", "Meldung öffnet &Datei...", "", true},
            {"mnuExport", "&Exportieren", "", true},
            {"mnuExportOstrunek", "Termin ins Zuvrigs-&Ostrunek übertragen...", "Shift+F4", true},
            {"mnuExportS25Explor", "Termin für S25/35 Explorer 1.0 (Organizer)...", "", true},
            {"mnuExportN6210TBE", "Termin für Nokia 7110/6x10 Telefonbucheditor (Kalender)...", "Ctrl+Shift+F2", true},
            {"mnuExpVcal", "&vCalendar...", "Shift+F3", true},
            {"mnuExportN6210TBEAlle", "Alle Termine für Nokia 7110/6x10 Telefonbucheditor (Kalender)...", "Ctrl+F2",
             true},
            {"mnuExportOutlookKalender", "Outlook-Kalender neu schreiben...", "", true},
            {"mnuImport", "&Importieren", "", true},
            {"mnuImpGeb", "&Geburtstage von Belmarix...", "", true},
            {"mnuImpEbayAuktion", "&eBay Auktion", "Ctrl+Shift+F9", true},
            {"mnuImpTVgenial", "&TVgenial", "Ctrl+Shift+F7", true},
            {"mnuTaustausch", "Terminaus&tausch", "", true},
            {"mnuTaustauschSave", "Termin speichern...", "", true},
            {"mnuTaustauschLoad", "Termin(e) laden...", "", true},
            {"PulSuchenUndBearbeiten", "&Suchen", "", true},
            {"mnuSuchenQuick", "Schne&ll-Suche", "F3", true},
            {"PulSuchen", "&Text suchen...", "Ctrl+F", true},
            {"PulSuchenWdhg", "Suche &wiederholen", "Ctrl+Shift+F3", true},
            {"mnuFreizeit", "Termin&suche...", "F4", true},
            {"mnuWeiteres", "&Weiteres", "", true},
            {"PulSetup", "&Einstellungen...", "", true},
            {"mnuDatenOrdner", "&Daten-Ordner...", "", true},
            {"PulOrdne", "&Ordnen nach", "", true},
            {"PulOrdneDatum", "&Datum", "Ctrl+F4", true},
            {"PulOrdneMeldung", "&Meldung", "", true},
            {"PulAbgelaufeneZeigen", "Abge&laufene Termine...", "Ctrl+J", true},
            {"mnuTageZaehlen", "Tage zä&hlen...", "", true},
            {"PulGoDelvor", "&Terminausgabe starten....", "", true},
            {"mnuZovaderov", "&Zusätzliche Zovaderov", "", true},
            {"mnuPrg(0)", "&Belmarix...", "", true},
            {"mnuPrg(1)", "&Fennikt...", "", true},
            {"mnuPrg(2)", "&Delvor...", "", true},
            {"mnuPrg(3)", "&Ostrunek...", "", true},
            {"mnuDatensicherung", "&Datensicherung...", "", true},
            {"PulHilfe", "&Hilfe", "", true},
            {"PulAnleitung", "&Anleitung...", "", true},
            {"mnuTips", "&Tipps...", "", true},
            {"mnuAGB", "Allgemeine &Geschäftsbedingungen...", "", true},
            {"mnuHlpWeb", "Zuvrigs-Delvor im Inter&net / Updates...", "", true},
            {"PulInfo", "&Info...", "", true},
        };
        for (const auto &e : eintraege)
            QTest::newRow(e.name) << QString::fromUtf8(e.name) << QString::fromUtf8(e.text)
                                  << QString::fromUtf8(e.taste) << e.aktiv;
    }
    void menues()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, taste);
        QFETCH(bool, aktiv);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const QList<QAction *> gefunden = e.w->findChildren<QAction *>(name);
        QVERIFY2(!gefunden.isEmpty(), qPrintable(name));
        QAction *a = gefunden.first();
        QCOMPARE(a->text(), text);
        QCOMPARE(a->shortcut().toString(), taste);
        QCOMPARE(a->isEnabled(), aktiv);
        // Every entry hangs in the menu bar.
        QVERIFY(!a->associatedObjects().isEmpty());
    }

    // The separators of the menus stand where the design has them.
    void trenner()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        auto folge = [&](const QString &menue) {
            QStringList namen;
            for (QAction *a : e.w->findChild<QMenu *>(menue)->actions())
                namen.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
            return namen.join(u' ');
        };
        QCOMPARE(folge(QStringLiteral("PulDatei")),
                 QStringLiteral("PulSpeichern mnuDrucke - PulBeenden PulBeendenUndSpeichern"));
        QCOMPARE(folge(QStringLiteral("mnuDrucke")),
                 QStringLiteral("mnuDruckenBlatt PulDruckenListe - mnuDruckenListeKomplett mnuDruckenEinen"));
        QCOMPARE(folge(QStringLiteral("mnuWeiteres")),
                 QStringLiteral("PulSetup mnuDatenOrdner PulOrdne - PulAbgelaufeneZeigen mnuTageZaehlen - PulGoDelvor "
                                "mnuZovaderov - mnuDatensicherung"));
        QCOMPARE(folge(QStringLiteral("PulHilfe")),
                 QStringLiteral("PulAnleitung mnuTips mnuAGB - mnuHlpWeb PulInfo"));
    }

    void werkzeugleiste()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        auto *leiste = e.feld<QToolBar>(QStringLiteral("Coolbar"));
        QStringList keys;
        for (QAction *a : leiste->actions()) {
            if (a->isSeparator())
                keys.append(QStringLiteral("-"));
            else if (auto *w = leiste->widgetForAction(a); w && w->objectName() == u"txtSuche")
                keys.append(w->objectName());
            else
                keys.append(a->objectName());
        }
        QCOMPARE(keys.join(u' '), QStringLiteral("btnEnde btnDelvorAus - btnSave btnPrint - btnSortChrono btnSortABC - "
                                                 "btnSearch txtSuche - btnFreeTime btnNote - btnTerminAdd "
                                                 "btnTerminCpy btnTerminDel -"));
        QCOMPARE(e.feld<QAction>(QStringLiteral("btnPrint"))->toolTip(), QStringLiteral("Termin-Kalenderblatt drucken"));
        IniWrite(QString(), QString(), QStringLiteral("Lieblingsausdruck"), QStringLiteral("0"));
        e.w->UseSettings();
        QCOMPARE(e.feld<QAction>(QStringLiteral("btnPrint"))->toolTip(), QStringLiteral("Termin-Liste drucken"));
        QCOMPARE(e.feld<QLineEdit>(QStringLiteral("txtSuche"))->toolTip(), QStringLiteral("Schnellsuche nach..."));
        // A button runs its command: a new appointment.
        e.feld<QAction>(QStringLiteral("btnTerminAdd"))->trigger();
        QCOMPARE(e.model().ListeTermine.size(), 2);
        // A key that is no button's does nothing.
        e.w->Coolbar_ButtonClick(QStringLiteral("BTNENDE"));
        QVERIFY(Editor::ende().isEmpty());
        // The end button hides the bar, saves and ends.
        e.feld<QAction>(QStringLiteral("btnEnde"))->trigger();
        QVERIFY(!e.feld<QToolBar>(QStringLiteral("Coolbar"))->isVisible());
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(e.model().Unsaved, 0);
    }

    void panels()
    {
        QStringList records;
        for (int i = 0; i < 120; ++i)
            records.append(rec(QStringLiteral("2027%1").arg(101 + i % 28 + (i / 28) * 100, 4, 10, QChar(u'0')),
                               QStringLiteral("Termin %1").arg(i)));
        Editor e(records);
        const QModelIndex dritte = e.liste()->model()->index(2, 0);
        e.liste()->scrollTo(dritte);
        QTest::mouseClick(e.liste()->viewport(), Qt::LeftButton, {}, e.liste()->visualRect(dritte).center());
        QCOMPARE(e.panel(QStringLiteral("Position")), QStringLiteral(" Termin 3 von 120 "));
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        QCOMPARE(e.panel(QStringLiteral("Unsaved")), QString());
    }

    // The about box gets the data file's path as it is spelt.
    void info()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QStringList zeilen;
        setInfoFenster([&](const QStringList &z) { zeilen = z; });
        e.befehl(QStringLiteral("PulInfo"));
        setInfoFenster({});
        QCOMPARE(zeilen, QStringList{QStringLiteral("Akt. Datei:\t") + DateiTermine});
    }

    void undoNurNachAenderung()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a")), rec(QStringLiteral("20270102"), QStringLiteral("b"))});
        auto *menue = e.feld<QMenu>(QStringLiteral("PulTermin"));
        QAction *undo = e.feld<QAction>(QStringLiteral("mnuUndo"));
        e.waehlen(1);
        Q_EMIT menue->aboutToShow();
        QVERIFY(!undo->isEnabled());
        e.tippen(e.meldung(), QStringLiteral("anders"));
        Q_EMIT menue->aboutToShow();
        QVERIFY(undo->isEnabled());
        e.waehlen(0);
        Q_EMIT menue->aboutToShow();
        QVERIFY(!undo->isEnabled());
    }

    // Forward from the line after the current one, wrapping to the top, case
    // ignored; a text found nowhere keeps the selection and turns light red.
    void schnellsuche()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("Zahnarzt Dr. Weiß")),
                  rec(QStringLiteral("20270102"), QStringLiteral("Einkaufen")),
                  rec(QStringLiteral("20270103"), QStringLiteral("ZAHNARZT wieder"))});
        auto *suche = e.feld<QLineEdit>(QStringLiteral("txtSuche"));
        const QColor normal = suche->palette().color(QPalette::Text);
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        suche->setText(QStringLiteral("zahnarzt"));
        QCOMPARE(e.liste()->currentIndex().row(), 2);
        QCOMPARE(e.datum()->text(), QStringLiteral("03.01.2027"));
        e.befehl(QStringLiteral("mnuSuchenQuick")); // F3: on, over the end to the top
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(e.panel(QStringLiteral("Position")), QStringLiteral(" Termin 1 von 3 "));
        suche->setText(QStringLiteral("zahnärztin"));
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(suche->palette().color(QPalette::Text), QColor(0xFF, 0x80, 0x80));
        // Wildcards: "?" one character, "#" a digit, "*" any run; "[" never reaches a regular expression.
        suche->setText(QStringLiteral("ein?auf"));
        QCOMPARE(e.liste()->currentIndex().row(), 1);
        QCOMPARE(suche->palette().color(QPalette::Text), normal);
        suche->setText(QStringLiteral("202# so: z*wieder"));
        QCOMPARE(e.liste()->currentIndex().row(), 2);
        suche->setText(QStringLiteral("(a[b"));
        QCOMPARE(e.liste()->currentIndex().row(), 2);
        QCOMPARE(suche->palette().color(QPalette::Text), QColor(0xFF, 0x80, 0x80));
        // A key typed into the box searches on when it is released.
        suche->setText(QStringLiteral("zahnarzt"));
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QTest::keyClick(suche, Qt::Key_Return);
        QCOMPARE(e.liste()->currentIndex().row(), 2);
        // A line changed since the last search is searched as it is now.
        e.waehlen(1);
        e.tippen(e.meldung(), QStringLiteral("Zahnarzt neu"));
        e.waehlen(2);
        suche->setText(QStringLiteral("arzt neu"));
        QCOMPARE(e.liste()->currentIndex().row(), 1);
        // F3 with an empty box: the caret goes into it, nothing is searched.
        suche->clear();
        e.liste()->setFocus();
        e.befehl(QStringLiteral("mnuSuchenQuick"));
        QCOMPARE(QApplication::focusWidget(), suche);
        QCOMPARE(e.liste()->currentIndex().row(), 1);
    }

    void schnellsucheLeereListe()
    {
        Editor e({});
        auto *suche = e.feld<QLineEdit>(QStringLiteral("txtSuche"));
        suche->setText(QStringLiteral("x"));
        QCOMPARE(suche->palette().color(QPalette::Text), QColor(0xFF, 0x80, 0x80));
    }

    void vorschau_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne Formel") << QStringLiteral("Zahnarzt") << QStringLiteral("11.03.2026")
                                     << QStringLiteral("Zahnarzt");
        QTest::newRow("mit Formel") << QStringLiteral("noch {DiffTa:}") << QStringLiteral("11.03.2026")
                                    << QStringLiteral("Meldung bezogen auf den 01.03.2026 (heute)\r\n\r\nnoch 10 Tage"
                                                      "\r\n\r\nund bezogen auf den 11.03.2026 (Termindatum)\r\n\r\n"
                                                      "noch 0 Tage");
        QTest::newRow("kein Datum") << QStringLiteral("noch {DiffTa:11.03.2026}") << QStringLiteral("31.02.2026")
                                    << QStringLiteral("noch 10 Tage");
    }
    void vorschau()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, datum);
        QFETCH(QString, text);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.meldung()->setPlainText(meldung);
        e.datum()->setText(datum);
        Dialog::clearShown();
        e.befehl(QStringLiteral("mnuTerminVorschauen"));
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Delvor-Terminvorschau ") + datum);
        QCOMPARE(boxen[0].text, text);
        QCOMPARE(boxen[0].style, int(Dialog::Information));
    }

    void vorlagen()
    {
        Editor e({rec(QStringLiteral("20270324"), QStringLiteral("Anna:"))});
        e.meldung()->moveCursor(QTextCursor::End);
        e.befehl(QStringLiteral("mnuWizardGeb"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Anna:wird {DiffJa:24.03.2027} alt"));
        QCOMPARE(e.kombi(QStringLiteral("SKZyklus"))->currentText(), QStringLiteral("1J"));
        QCOMPARE(e.model().ListeTermine[0],
                 QStringLiteral("20270324-   -   -         1J  Alle   Anna:wird {DiffJa:24.03.2027} alt"));
        e.meldung()->clear();
        e.befehl(QStringLiteral("mnuWizardUrlaub"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Urlaub in {Diff:} / {DiffAt:}"));
    }

    void beschriftungDoppelklick()
    {
        Editor e({QStringLiteral("20270101-   -   Mo        1W  Anna   a")});
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("BezZyklus")), Qt::LeftButton);
        QCOMPARE(e.kombi(QStringLiteral("SKZyklus"))->currentText(), QStringLiteral("-"));
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("BezAdresse")), Qt::LeftButton);
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("BezFilter")), Qt::LeftButton);
        QCOMPARE(e.model().ListeTermine[0], rec(QStringLiteral("20270101"), QStringLiteral("a")));
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("Bezeichnung(0)")), Qt::LeftButton);
        QCOMPARE(e.model().ListeTermine[0], rec(QStringLiteral("20270101"), QStringLiteral("a")));
    }

    void dateiLinks()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("Text"))});
        e.meldung()->moveCursor(QTextCursor::End);
        Dialog::queueText(QStringLiteral("/home/a b/Brief.txt"));
        e.befehl(QStringLiteral("mnuEinfDateiname"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Text \"/home/a b/Brief.txt\" "));
        Dialog::queueText(QString());
        e.befehl(QStringLiteral("mnuEinfDateiname"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Text \"/home/a b/Brief.txt\" "));
        Dialog::queueText(QStringLiteral("/usr/bin/rechner"));
        e.befehl(QStringLiteral("PulPrgStartEinfg"));
        QCOMPARE(e.model().ListeTermine[0], rec(QStringLiteral("20270101"), QStringLiteral("@/usr/bin/rechner")));
    }

    // The wizard: templates with and without a date, the buttons' states,
    // the user's formulas, the last line taken, and "&Zurück".
    void assistent()
    {
        TestUmgebung env;
        OrdnerInit();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Formeln.txt"),
                                {QStringLiteral("{Diff:24.12.}\tbis Weihnachten"), QStringLiteral("[2*3]")});
        QList<QDate> starts;
        Eingabe::FormelAssistent f(
            [&](const QString &caption, const QDate &start) -> std::optional<Tagwahl> {
                starts.append(start);
                if (caption != u"Wählen Sie ein Datum für den Termin")
                    return std::nullopt;
                return Tagwahl(QDate(1990, 12, 24), true);
            },
            QStringLiteral("05.05.2026"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Formel-Assistent"));
        auto *liste = f.findChild<QTreeWidget *>(QStringLiteral("Liste"));
        auto *ohne = f.findChild<QPushButton *>(QStringLiteral("befTakeIt(0)"));
        auto *mit = f.findChild<QPushButton *>(QStringLiteral("befTakeIt(1)"));
        QCOMPARE(liste->topLevelItemCount(), 15);
        QCOMPARE(liste->topLevelItem(13)->text(0), QStringLiteral("{Diff:24.12.}"));
        QCOMPARE(liste->topLevelItem(14)->text(0), QStringLiteral("[2*3]"));
        QCOMPARE(liste->currentItem(), liste->topLevelItem(0));
        liste->setCurrentItem(liste->topLevelItem(4)); // {DiffJa:}
        QVERIFY(ohne->isEnabled() && mit->isEnabled());
        QTest::mouseClick(mit, Qt::LeftButton);
        QCOMPARE(starts, QList<QDate>{QDate(2026, 5, 5)});
        liste->setCurrentItem(liste->topLevelItem(7)); // {ZyklusZähler:1}
        QVERIFY(ohne->isEnabled() && !mit->isEnabled());
        liste->setCurrentItem(liste->topLevelItem(6)); // empty line
        QVERIFY(!ohne->isEnabled() && !mit->isEnabled());
        liste->setCurrentItem(liste->topLevelItem(10)); // [1+1;0]
        QTest::mouseClick(ohne, Qt::LeftButton);
        QCOMPARE(f.formel(), QStringLiteral("{DiffJa:24.12.1990} [1+1;0] "));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QString()), QStringLiteral("10"));
        f.befAbbrechen_Click();
        QCOMPARE(f.formel(), QString());

        // The last line taken comes back; the last line of the list never does.
        QCOMPARE(Eingabe::FormelAssistent({}, QString()).findChild<QTreeWidget *>()->currentItem()->text(0),
                 QStringLiteral("[1+1;0]"));
        IniWrite(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QStringLiteral("14"));
        QCOMPARE(Eingabe::FormelAssistent({}, QString()).findChild<QTreeWidget *>()->currentItem()->text(0),
                 QStringLiteral("{Diff:}"));
        IniWrite(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QStringLiteral("-3"));
        QCOMPARE(Eingabe::FormelAssistent({}, QString()).findChild<QTreeWidget *>()->currentItem()->text(0),
                 QStringLiteral("{Diff:}"));
    }

    // From the menu: the formula lands at the caret; "&Zurück" changes nothing.
    void assistentImHauptfenster()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("Noch:"))});
        e.meldung()->moveCursor(QTextCursor::End);
        sobaldOffen<Eingabe::FormelAssistent>([](Eingabe::FormelAssistent *f) {
            auto *liste = f->findChild<QTreeWidget *>(QStringLiteral("Liste"));
            liste->setCurrentItem(liste->topLevelItem(3)); // {DiffTa:}
            f->befTakeIt_Click(0);
            f->accept();
        });
        e.befehl(QStringLiteral("mnuFormelAssistent"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Noch:{DiffTa:} "));
        QCOMPARE(e.model().ListeTermine[0], rec(QStringLiteral("20270101"), QStringLiteral("Noch:{DiffTa:}")));
        QTextCursor c = e.meldung()->textCursor();
        c.setPosition(0);
        c.setPosition(4, QTextCursor::KeepAnchor);
        e.meldung()->setTextCursor(c);
        sobaldOffen<Eingabe::FormelAssistent>([](Eingabe::FormelAssistent *f) {
            f->befTakeIt_Click(0);
            f->befAbbrechen_Click();
        });
        e.befehl(QStringLiteral("mnuFormelAssistent"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Noch:{DiffTa:} "));
        QCOMPARE(e.meldung()->textCursor().selectedText(), QStringLiteral("Noch"));
    }

    void tagezaehler_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QStringList>("nichtZaehlen"); // box names
        QTest::addColumn<QStringList>("zaehlenAus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("ganzes Jahr") << QStringLiteral("01.01.2026") << QStringLiteral("31.12.2026") << QStringList{}
                                     << QStringList{}
                                     << QStringLiteral("Der Zeitraum\nvom 01.01.2026 bis zum 31.12.2026\numfasst "
                                                       "insgesamt 364 Tage\nund 364 gezählte Tage.\n\nGezählt wurden: So, "
                                                       "Mo, Di, Mi, Do, Fr, Sa\n\nNicht gezählt wurden: -")
                                     << QStringLiteral("Tage zählen: 364 / 364");
        QTest::newRow("ein Tag") << QStringLiteral("09.03.2026") << QStringLiteral("10.03.2026") << QStringList{}
                                 << QStringList{}
                                 << QStringLiteral("Der Zeitraum\nvom 09.03.2026 bis zum 10.03.2026\numfasst insgesamt "
                                                   "1 Tag\nund 1 gezählte Tag.\n\nGezählt wurden: So, Mo, Di, Mi, Do, "
                                                   "Fr, Sa\n\nNicht gezählt wurden: -")
                                 << QStringLiteral("Tage zählen: 1 / 1");
        QTest::newRow("1000 Tage, umgekehrt")
            << QStringLiteral("27.09.2029") << QStringLiteral("01.01.2027")
            << QStringList{QStringLiteral("checkDay0(0)"), QStringLiteral("checkDay0(6)")} << QStringList{}
            << QStringLiteral("Der Zeitraum\nvom 01.01.2027 bis zum 27.09.2029\numfasst insgesamt 1.000 Tage\nund 714 "
                              "gezählte Tage.\n\nGezählt wurden: Mo, Di, Mi, Do, Fr\n\nNicht gezählt wurden: So, Sa")
            << QStringLiteral("Tage zählen: 714 / 1.000");
        QTest::newRow("Feiertage")
            << QStringLiteral("30.04.2026") << QStringLiteral("31.05.2026")
            << QStringList{QStringLiteral("checkDay0(0)"), QStringLiteral("checkDay0(6)"), QStringLiteral("checkDay0(7)")}
            << QStringList{}
            << QStringLiteral("Der Zeitraum\nvom 30.04.2026 bis zum 31.05.2026\numfasst insgesamt 31 Tage\nund 19 "
                              "gezählte Tage.\n\nGezählt wurden: Mo, Di, Mi, Do, Fr\n\nNicht gezählt wurden: So, Sa, "
                              "Feiertage")
            << QStringLiteral("Tage zählen: 19 / 31");
        QTest::newRow("nur Feiertage")
            << QStringLiteral("30.04.2026") << QStringLiteral("31.05.2026") << QStringList{}
            << QStringList{QStringLiteral("checkDay1(0)"), QStringLiteral("checkDay1(1)"), QStringLiteral("checkDay1(2)"),
                           QStringLiteral("checkDay1(3)"), QStringLiteral("checkDay1(4)"), QStringLiteral("checkDay1(5)"),
                           QStringLiteral("checkDay1(6)")}
            << QStringLiteral("Der Zeitraum\nvom 30.04.2026 bis zum 31.05.2026\numfasst insgesamt 31 Tage\nund 2 "
                              "gezählte Tage.\n\nGezählt wurden: Feiertage\n\nNicht gezählt wurden: -")
            << QStringLiteral("Tage zählen: 2 / 31");
    }
    void tagezaehler()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QStringList, nichtZaehlen);
        QFETCH(QStringList, zaehlenAus);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        OrdnerInit();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {QStringLiteral("[Zyklisch]"), QStringLiteral("01.05=Tag der Arbeit"),
                                 QStringLiteral("[Einmalig]"), QStringLiteral("14.05.2026=Christi Himmelfahrt")});
        Eingabe::TageZaehlen d{QFont()};
        QCOMPARE(d.windowTitle(), QStringLiteral("Tage zählen"));
        auto *datum1 = d.findChild<QComboBox *>(QStringLiteral("txtDate1"));
        auto *datum2 = d.findChild<QComboBox *>(QStringLiteral("txtDate2"));
        QCOMPARE(datum1->currentText(), QStringLiteral("01.01.2026"));
        QCOMPARE(datum2->currentText(), QStringLiteral("31.12.2026"));
        QCOMPARE(datum1->itemText(0), QStringLiteral("01.03.2026"));
        QCOMPARE(datum2->itemText(45), QStringLiteral("31.12.2039"));
        datum1->setEditText(von);
        datum2->setEditText(bis);
        for (const QString &name : nichtZaehlen)
            d.findChild<QCheckBox *>(name)->click();
        for (const QString &name : zaehlenAus)
            d.findChild<QCheckBox *>(name)->click();
        if (zaehlenAus.isEmpty() && !nichtZaehlen.isEmpty()) // the boxes exclude each other
            QVERIFY(!d.findChild<QCheckBox *>(QString(nichtZaehlen.first()).replace(QStringLiteral("checkDay0"), QStringLiteral("checkDay1")))->isChecked());
        if (!zaehlenAus.isEmpty())
            d.findChild<QCheckBox *>(QStringLiteral("checkDay1(7)"))->click();
        d.findChild<QPushButton *>(QStringLiteral("befOk"))->click();
        QCOMPARE(d.findChild<QPlainTextEdit *>(QStringLiteral("bezErgebnis"))->toPlainText(), text);
        QCOMPARE(d.windowTitle(), titel);
        QVERIFY(!d.findChild<QProgressBar *>()->isVisible());
        // A changed date empties the result.
        datum1->setEditText(QStringLiteral("02.01.2026"));
        QVERIFY(d.findChild<QPlainTextEdit *>(QStringLiteral("bezErgebnis"))->toPlainText().isEmpty());
    }

    // The result printed into a PDF on a full disk: the error box names the
    // file and the reason instead of the printout passing for done.
    void tagezaehlerDruckVolleFestplatte()
    {
        TestUmgebung env;
        OrdnerInit();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("tage.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad, QSizeF(19.0, 27.7)); });
        TextDatei::setStoerung([pfad](TextDatei::Schritt s, const QString &p) {
            return s == TextDatei::Schritt::Schreiben && p == pfad ? ENOSPC : 0;
        });
        Eingabe::TageZaehlen d{QFont()};
        d.befOk_Click();
        sobaldOffen<PrinterSet>([](PrinterSet *p) { p->bestaetigen(); });
        Dialog::queueAnswer(Dialog::No); // go on
        d.findChild<QPushButton *>(QStringLiteral("befPrint"))->click();
        TextDatei::setStoerung({});
        DruckerTest::zuruecksetzen();
        QVERIFY(!QFile::exists(pfad));
        QCOMPARE(Dialog::shown().size(), 1);
        const QString box = Dialog::shown().last().text;
        QVERIFY2(box.contains(QStringLiteral("Die Datei '") + pfad
                              + QStringLiteral("' konnte nicht geschrieben werden: der Datenträger ist voll.")),
                 qPrintable(box));
    }

    // Without a printer the result goes to a PDF file, and a box says where.
    void tagezaehlerDruckInPdf()
    {
        TestUmgebung env;
        OrdnerInit();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("tage.pdf"));
        DruckHelfer::inPdfDrucken(pfad);
        Eingabe::TageZaehlen d{QFont()};
        d.befOk_Click();
        sobaldOffen<PrinterSet>([](PrinterSet *p) { p->bestaetigen(); });
        d.findChild<QPushButton *>(QStringLiteral("befPrint"))->click();
        DruckerTest::zuruecksetzen();
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().at(0).text, QStringLiteral("Ausdruck gespeichert als ") + pfad);
    }

    void tagezaehlerUngueltig()
    {
        TestUmgebung env;
        OrdnerInit();
        Eingabe::TageZaehlen d{QFont()};
        d.findChild<QComboBox *>(QStringLiteral("txtDate2"))->setEditText(QStringLiteral("31.2.2026"));
        d.befOk_Click();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("»31.2.2026« ist kein gültiges Datum."));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Tage zählen"));
        QVERIFY(d.findChild<QPlainTextEdit *>(QStringLiteral("bezErgebnis"))->toPlainText().isEmpty());
        QCOMPARE(d.windowTitle(), QStringLiteral("Tage zählen"));
    }

    // "/GeheZu:" with a word: the box holds it, the next line with it is chosen, no tips.
    void geheZu_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeile");
        QTest::newRow("ein Wort") << QStringList{"/GeheZu:zahnarzt"} << "zahnarzt" << 1;
        QTest::newRow("zwei Wörter") << QStringList{"/GEHEZU:Weiß", "Zahnarzt"} << "Weiß" << 1;
        QTest::newRow("in Anführung") << QStringList{"/GeheZu:\"Zahnarzt Weiß\""} << "Zahnarzt Weiß" << 1;
        QTest::newRow("zweimal") << QStringList{"/GeheZu:Weiß", "/GeheZu:einkaufen"} << "einkaufen" << 3;
    }
    void geheZu()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QFETCH(int, zeile);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("Beginn")),
                  rec(QStringLiteral("20270102"), QStringLiteral("Zahnarzt Weiß")),
                  rec(QStringLiteral("20270103"), QStringLiteral("zahnarzt wieder")),
                  rec(QStringLiteral("20270104"), QStringLiteral("Einkaufen"))});
        Kommandozeile::setText(Kommandozeile::fromArguments(args));
        e.w->TimerAutoMakros_Timer();
        QCOMPARE(e.feld<QLineEdit>(QStringLiteral("txtSuche"))->text(), text);
        QCOMPARE(e.w->LastSearchText, text);
        QCOMPARE(e.liste()->currentIndex().row(), zeile);
        QVERIFY(Editor::ende().isEmpty());
    }

    // "/autoprint" prints the favourite printout (the calendar sheet prints by
    // itself), then ends at once, before "/Einstellungen" and without
    // "Programm-Ende".
    void autoprint()
    {
        TestWarten warten;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Kommandozeile::setText(QStringLiteral("/AutoPrint /Einstellungen"));
        debugAn();
        e.w->TimerAutoMakros_Timer();
        QCOMPARE(TestWarten::waits().value(0), 5.0f);
        QCOMPARE(Editor::ende(), QList<int>{0});
        QVERIFY(!e.w->findChild<Eingabe::Setup *>());
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QString()),
                 QStringLiteral("01.03.2026"));
        QVERIFY(!debugLog().contains(QStringLiteral("Programm-Ende")));
        QVERIFY(!e.feld<QTimer>(QStringLiteral("Zeit"))->isActive());
    }

    // Without a printout the switch prints nothing and says so.
    void autoprintOhneAusdruck()
    {
        TestWarten warten;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Kommandozeile::setText(QStringLiteral("/autoprint"));
        debugAn();
        e.w->autoprint = {};
        e.w->TimerAutoMakros_Timer();
        QCOMPARE(Editor::ende(), QList<int>{0});
        const QString log = debugLog();
        QVERIFY2(log.contains(QStringLiteral("/autoprint: Das Termin-Kalenderblatt kann noch nicht gedruckt werden")),
                 qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("Programm-Ende")));
    }

    // The day's automatic printout through the real print windows: printed
    // (also after an unrelated failure reported on the way, a stored value
    // out of range) or cancelled by the user, the day is done; a printout
    // that reported a failure leaves the day open, so the next output run
    // tries again. While it runs the day is open, so a crash is tried again.
    void autoprintMitAusdruck_data()
    {
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<int>("tageZurueck");
        QTest::newRow("calendar sheet printed") << true << "gedruckt" << 0;
        QTest::newRow("list printed") << false << "gedruckt" << 0;
        QTest::newRow("printed after error 380") << true << "380" << 0;
        QTest::newRow("print dialog cancelled") << true << "abgebrochen" << 0;
        QTest::newRow("cancelled after error 380") << true << "380 abgebrochen" << 0;
        QTest::newRow("list left without printing") << false << "abgebrochen" << 0;
        QTest::newRow("job refused") << true << "fehlgeschlagen" << 1;
    }
    void autoprintMitAusdruck()
    {
        QFETCH(bool, blatt);
        QFETCH(QString, ausgang);
        QFETCH(int, tageZurueck);
        using namespace DruckHelfer;
        TestWarten warten;
        Editor e({rec(QStringLiteral("20260302"), QStringLiteral("Zahnarzt"))});
        Aufnahmen auf;
        testDruckerEinrichten(auf);
        Kommandozeile::setText(QStringLiteral("/autoprint"));
        IniWrite(QString(), QString(), QStringLiteral("Lieblingsausdruck"), blatt ? QStringLiteral("1") : QStringLiteral("0"));
        // As the output program left it before the start: today.
        IniWrite(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), Schritt::datumText(Uhr::today()));
        if (ausgang.startsWith(u"380")) {
            // A stored size the calendar sheet's list cannot take: reported
            // while the window loads, and the user goes on.
            IniWrite(QString(), QString(), QStringLiteral("DruckenMonFntSz1"), QStringLiteral("20"));
            Dialog::queueAnswer(Dialog::No);
        }
        if (ausgang == u"fehlgeschlagen") {
            // The printer refuses the job; the user goes on after the box.
            DruckerTest::setFabrik([](const QString &, const QString &) {
                auto a = std::make_unique<AufzeichnungsAusgabe>();
                a->fehlschlagen << QStringLiteral("end");
                return std::unique_ptr<DruckAusgabe>(std::move(a));
            });
            Dialog::queueAnswer(Dialog::No);
        }
        QString waehrenddessen;
        auto fensterSchliessen = [] {
            beimNaechsten<QDialog>([](QDialog *d) {
                if (auto *z = d->findChild<QPushButton *>(QStringLiteral("BefAbbruch")))
                    z->click();
            });
        };
        // The list window waits for the user, who prints or goes back.
        if (!blatt) {
            beimNaechsten<Drucken>([&](Drucken *d) {
                waehrenddessen = IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt"));
                if (ausgang.endsWith(u"abgebrochen"))
                    d->BefAbbruch->click();
                else
                    d->BefOk->click();
            });
        }
        beimNaechsten<PrinterSet>([&](PrinterSet *d) {
            waehrenddessen = IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt"));
            if (ausgang.endsWith(u"abgebrochen")) {
                // The real print dialog cancelled; the calendar sheet's window
                // then waits for the user, who goes back.
                d->befAbbrechen->click();
                fensterSchliessen();
            } else if (!blatt) {
                d->befOk->click();
            }
            // The calendar sheet's print dialog confirms itself.
        });
        e.w->TimerAutoMakros_Timer();
        e.w->TimerAutoMakros_Timer(); // the switches run once only
        testDruckerAbbauen();
        QCOMPARE(waehrenddessen, Schritt::datumText(Uhr::today().addDays(-1)));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt")),
                 Schritt::datumText(Uhr::today().addDays(-tageZurueck)));
        const int dokumente = auf.dokumente().size();
        QCOMPARE(dokumente, ausgang == u"gedruckt" || ausgang == u"380" ? 1 : 0);
        if (ausgang.startsWith(u"380"))
            QVERIFY(!boxen(QStringLiteral("#380")).isEmpty());
        if (ausgang == u"fehlgeschlagen")
            QVERIFY(!boxen(QStringLiteral("#482")).isEmpty());
        QCOMPARE(Editor::ende(), QList<int>{0});
    }

    // "/Einstellungen": the settings dialog, a second's wait, then the end
    // without saving the appointments.
    void einstellungen()
    {
        TestWarten warten;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Kommandozeile::setText(QStringLiteral("/Einstellungen"));
        debugAn();
        e.tippen(e.meldung(), QStringLiteral("geaendert"));
        const QByteArray daten = lesen(DateiTermine);
        bool gezeigt = false;
        sobaldOffen<Eingabe::Setup>([&](Eingabe::Setup *s) {
            gezeigt = true;
            s->accept();
        });
        e.w->TimerAutoMakros_Timer();
        QVERIFY(gezeigt);
        QCOMPARE(TestWarten::waits(), QList<float>{1});
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(lesen(DateiTermine), daten);
        QVERIFY(debugLog().contains(QStringLiteral("Programm-Ende")));
    }

    // "/Einstellungen" ends the run after the second's wait that follows its
    // dialog. A close of the window during that wait (its close box, or the
    // session's end quitting the application) ends the run first, and the
    // switch's own end comes after it: the end's steps run once all the
    // same, one "Programm-Ende" in the debug log and the run's minutes
    // counted once.
    void einstellungenEndeImWarten_data()
    {
        QTest::addColumn<bool>("anwendungsende");
        QTest::newRow("Schließfeld") << false;
        QTest::newRow("Anwendungsende") << true;
    }
    void einstellungenEndeImWarten()
    {
        QFETCH(bool, anwendungsende);
        // Installed before the window's own filter, so it sees the quit last.
        QuitSchlucker schlucker;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Kommandozeile::setText(QStringLiteral("/Einstellungen"));
        debugAn();
        // The run began an hour ago.
        IniWrite(QString(), QString(), QStringLiteral("Stat_StartLast"), QStringLiteral("01.03.2026 08:00:00"));
        sobaldOffen<Eingabe::Setup>([](Eingabe::Setup *s) { s->accept(); });
        g_fensterImWarten = e.w.get();
        g_anwendungsendeImWarten = anwendungsende;
        WaitSecondsErsetzen(&schliessenImWarten);
        const auto zurueck = qScopeGuard([] { WaitSecondsErsetzen(nullptr); });
        e.w->TimerAutoMakros_Timer();
        QVERIFY(!e.w->isVisible());
        QCOMPARE(schlucker.gesehen, anwendungsende);
        QVERIFY(!Editor::ende().isEmpty());
        QCOMPARE(debugLog().count(QStringLiteral("Programm-Ende")), 1);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Stat_RunMinutes")), QStringLiteral("60"));
    }

    // A data folder path holding "/p", "/n" and switch names triggers nothing.
    void pfadLoestNichtsAus()
    {
        TestWarten warten;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Kommandozeile::setText(
            Kommandozeile::fromArguments({QStringLiteral("/OrdnerDat=/tmp/p/n/autoprint/einstellungen/GeheZu:x")}));
        e.w->TimerAutoMakros_Timer();
        QVERIFY(TestWarten::waits().isEmpty());
        QVERIFY(Editor::ende().isEmpty());
        QVERIFY(e.feld<QLineEdit>(QStringLiteral("txtSuche"))->text().isEmpty());
    }

    // The commands with a rule are named by their actions: every name is
    // the objectName of one of the window's actions (a name that is none
    // would leave its command without its rule), each once and with a rule.
    // While an exchange load runs, exactly the commands that have
    // GesperrtBeimLaden and were enabled are disabled; after it they are
    // enabled again.
    void befehlsarten()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))}, Ladepause{3600 * 1000});
        QStringList namen;
        for (const Eingabe::Befehlsart &b : Eingabe::befehlsarten()) {
            const QString name = QString::fromLatin1(b.name);
            QVERIFY2(e.feld<QAction>(name), qPrintable(name + QStringLiteral(" ist keine Aktion des Fensters")));
            QVERIFY2(!namen.contains(name), qPrintable(name));
            namen << name;
            QVERIFY2(b.regeln != 0 && (b.regeln & ~unsigned(Eingabe::BrauchtFelder | Eingabe::GesperrtBeimLaden)) == 0,
                     qPrintable(name));
            QCOMPARE(Eingabe::befehlsregeln(name), b.regeln);
        }
        QCOMPARE(Eingabe::befehlsregeln(QStringLiteral("PulInfo")), 0u);

        QMap<QString, bool> vorher;
        for (const QAction *a : e.w->findChildren<QAction *>())
            if (!a->objectName().isEmpty())
                vorher.insert(a->objectName(), a->isEnabled());
        const QString datei = e.env.root() + QStringLiteral("/Zwei.dx$");
        TestUmgebung::writeFile(datei, {rec(QStringLiteral("20270102"), QStringLiteral("b")),
                                        rec(QStringLiteral("20270103"), QStringLiteral("c"))});
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QVERIFY(e.w->austauschLaeuft());
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
            const bool gesperrt = Eingabe::befehlsregeln(it.key()) & Eingabe::GesperrtBeimLaden;
            QVERIFY2(e.feld<QAction>(it.key())->isEnabled() == (it.value() && !gesperrt), qPrintable(it.key()));
        }
        QTest::keyClick(e.liste(), Qt::Key_Escape);
        QVERIFY(!e.w->austauschLaeuft());
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            QVERIFY2(e.feld<QAction>(it.key())->isEnabled() == it.value(), qPrintable(it.key()));
    }

    void nurLesenAussehen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))}, true);
        QCOMPARE(e.w->windowTitle(), QStringLiteral("Delvor Eingabe - nur Leserechte"));
        QVERIFY(!e.feld<QMenu>(QStringLiteral("PulTermin"))->menuAction()->isVisible());
        for (const char *name : {"PulSpeichern", "PulSetup", "PulBeendenUndSpeichern", "mnuFormelAssistent", "mnuHlpWeb",
                                 "mnuUndo", "PulEingeben", "btnNote", "btnTerminAdd", "btnTerminCpy", "btnTerminDel"})
            QVERIFY2(!e.feld<QAction>(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(!e.feld<QAction>(QStringLiteral("btnSave"))->isVisible());
        QCOMPARE(e.feld<QAction>(QStringLiteral("btnEnde"))->toolTip(), QStringLiteral("Beendet das Programm"));
        QTest::keyClick(e.liste(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(e.model().ListeTermine.size(), 1);
        e.w->close();
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(Editor::ende(), QList<int>{0});
    }

    // The window box in normal mode saves what changed, then ends.
    void schliessenSpeichert()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        e.w->close();
        QVERIFY(QString::fromLatin1(lesen(DateiTermine)).contains(QStringLiteral("Alle   neu")));
        QCOMPARE(Editor::ende(), QList<int>{0});
    }

    // A date typed and not yet left reaches the file with every save and
    // quit, as leaving the field would take it: checked, in its full form.
    void getipptesDatumGespeichert_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Strg+S") << "Strg+S";
        QTest::newRow("F12") << "F12";
        QTest::newRow("Knopf Speichern") << "btnSave";
        QTest::newRow("Schließfeld") << "close";
    }
    void getipptesDatumGespeichert()
    {
        QFETCH(QString, weg);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.datum(), QStringLiteral("24.12.26"));
        if (weg == u"Strg+S")
            QTest::keyClick(e.datum(), Qt::Key_S, Qt::ControlModifier);
        else if (weg == u"F12")
            QTest::keyClick(e.datum(), Qt::Key_F12);
        else if (weg == u"close")
            e.w->close();
        else
            e.befehl(weg);
        QCOMPARE(QString::fromLatin1(lesen(DateiTermine)).split(QStringLiteral("\r\n")).value(1),
                 rec(QStringLiteral("20261224"), QStringLiteral("a")));
        QVERIFY(Dialog::shown().isEmpty());
    }

    // A step code its field refuses, still in the field when a command that
    // needs the fields comes (a save, a quit, the output's start, a new or
    // copied appointment, a sort, an export, a click on another
    // appointment): the field refuses it with the box Tab gives, keeps the
    // text, selected, and the focus, and the command does not run: the file
    // keeps its bytes, the list its records, the edits and the current
    // appointment, the window stays, no program starts.
    void schrittCodeAmAusgang_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("weg");
        const struct
        {
            const char *feld;
            const char *name;
            const char *text;
        } felder[] = {
            {"SKZyklus", "Zyklus", "alle zwei Wochen"},
            {"SKVon", "melden ab", "2Wmit Kollegen"},
            {"SKBis", "melden bis", "irgendwann"},
        };
        for (const auto &f : felder)
            for (const char *weg : {"Strg+S", "btnSave", "Schließfeld", "F12", "btnEnde", "PulGoDelvor", "btnDelvorAus"})
                QTest::newRow(qPrintable(QString::fromUtf8(f.name) + u' ' + QString::fromUtf8(weg)))
                    << f.feld << f.name << f.text << weg;
        for (const char *weg : {"Strg+N", "btnTerminCpy", "PulOrdneMeldung", "mnuTaustauschSave", "mnuExpVcal", "Listenklick",
                                "Abmelden"})
            QTest::newRow(qPrintable(QStringLiteral("Zyklus ") + QString::fromUtf8(weg)))
                << "SKZyklus" << "Zyklus" << "alle zwei Wochen" << weg;
    }
    void schrittCodeAmAusgang()
    {
        QFETCH(QString, feld);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, weg);
        // Sorted by message the list changes its order.
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("b")), rec(QStringLiteral("20270102"), QStringLiteral("a"))});
        TestAufzeichnung aufzeichnung;
        testProgramm(ordnerPrg, QStringLiteral("Delvor"));
        e.tippen(e.meldung(), QStringLiteral("neu"));
        const QStringList vorher = e.model().ListeTermine;
        QComboBox *k = e.kombi(feld);
        e.tippen(k, text);
        const QByteArray datei = lesen(DateiTermine);
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::OK);
        int abmeldungAbgebrochen = 0;
        if (weg == u"Strg+S")
            QTest::keyClick(k->lineEdit(), Qt::Key_S, Qt::ControlModifier);
        else if (weg == u"Abmelden") // a logout that may ask, which the window then cancels
            e.w->Sitzungsende({[] { return true; }, {}, [&] { ++abmeldungAbgebrochen; }});
        else if (weg == u"F12")
            QTest::keyClick(k->lineEdit(), Qt::Key_F12);
        else if (weg == u"Strg+N")
            QTest::keyClick(k->lineEdit(), Qt::Key_N, Qt::ControlModifier);
        else if (weg == u"Schließfeld")
            e.w->close();
        else if (weg == u"Listenklick")
            QTest::mouseClick(e.liste()->viewport(), Qt::LeftButton, {},
                              e.liste()->visualRect(e.liste()->model()->index(1, 0)).center());
        else
            e.befehl(weg);
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("»") + text + QStringLiteral("« ist keine gültige Angabe für »") + name
                     + QStringLiteral("«.\r\n\r\nErlaubt sind »-« (nichts) oder eine Anzahl mit Einheit in höchstens "
                                      "vier Zeichen, zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), »1Q« "
                                      "(Quartale) oder »1J« (Jahre)."));
        QCOMPARE(Dialog::shown()[0].style, int(Dialog::OKOnly | Dialog::Exclamation));
        QCOMPARE(lesen(DateiTermine), datei);
        QCOMPARE(e.model().ListeTermine, vorher);
        QCOMPARE(e.model().CurrentIndex, 0);
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(e.model().Unsaved, qint16(1));
        QVERIFY(e.w->isVisible());
        QVERIFY(e.feld<QToolBar>(QStringLiteral("Coolbar"))->isVisible());
        QVERIFY(Editor::ende().isEmpty());
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(k->currentText(), text);
        QCOMPARE(k->lineEdit()->selectedText(), text);
        QCOMPARE(abmeldungAbgebrochen, weg == u"Abmelden" ? 1 : 0);
        // Once the field holds a code, the same command runs.
        e.tippen(k, QStringLiteral("2w"));
        QTest::keyClick(k->lineEdit(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(lesen(DateiTermine).contains("neu"));
    }

    // A click into the list while a step-code field holds a text it refuses,
    // as the user meets it: a real click into the field, the keys one by
    // one, a real click on another line (moving a little while pressed), the
    // refusal a real modal box answered with OK. The appointment stays current, the field keeps its
    // text and the focus, and "&Beenden" still asks.
    void listenklickMitEchterBox_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The menu bar had the focus for a while (Alt) and the click came
        // before it gave it back: the click itself refuses the text.
        QTest::addColumn<bool>("menueleiste");
        QTest::newRow("melden ab 12345") << "SKVon" << "melden ab" << "12345" << false;
        QTest::newRow("melden bis 1000W") << "SKBis" << "melden bis" << "1000W" << false;
        QTest::newRow("Zyklus alle zwei Wochen") << "SKZyklus" << "Zyklus" << "alle zwei Wochen" << false;
        QTest::newRow("melden bis 1000W, Menüleiste") << "SKBis" << "melden bis" << "1000W" << true;
    }
    void listenklickMitEchterBox()
    {
        QFETCH(QString, feld);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, menueleiste);
        const QString erster = rec(QStringLiteral("20270101"), QStringLiteral("a"));
        const QString zweiter = QStringLiteral("202701023T  2W  -         1J  Alle   b");
        Editor e({erster, zweiter});
        QComboBox *k = e.kombi(feld);
        const QString code = k->currentText();
        Dialog::clearShown();
        {
            TestBoxen boxen({Dialog::OK});
            QTest::mouseClick(k->lineEdit(), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), k);
            QTest::keyClick(k->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : text) {
                QTest::keyClick(k->lineEdit(), c.toLatin1());
                QCoreApplication::processEvents();
            }
            QCOMPARE(k->currentText(), text);
            if (menueleiste)
                e.feld<QMenuBar>(QStringLiteral("MenuBar"))->setFocus(Qt::MenuBarFocusReason);
            // A hand's click, as the window system delivers it: press, a
            // move of a few pixels with the button held, release.
            QWindow *fenster = e.w->windowHandle();
            const QPoint zeile = e.liste()->viewport()->mapTo(
                e.w.get(), e.liste()->visualRect(e.liste()->model()->index(1, 0)).center());
            QTest::mousePress(fenster, Qt::LeftButton, {}, zeile);
            QTest::mouseMove(fenster, zeile + QPoint(3, 1));
            QTest::mouseRelease(fenster, Qt::LeftButton, {}, zeile + QPoint(3, 1));
            QCoreApplication::processEvents();
            QCOMPARE(boxen.offeneAntworten(), 0);
            QCOMPARE(boxen.beantwortet().size(), 1);
            QVERIFY(boxen.beantwortet()[0].startsWith(QStringLiteral("»") + text
                                                      + QStringLiteral("« ist keine gültige Angabe für »") + name));
        }
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(e.model().CurrentIndex, 0);
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(e.model().ListeTermine, (QStringList{erster, zweiter}));
        QCOMPARE(k->currentText(), text);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("a"));
        // The focus is the field's when the window is active again, as the
        // window manager makes it after the box.
        QCOMPARE(e.w->focusWidget(), k);
        QApplication::setActiveWindow(e.w.get());
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(e.model().CurrentIndex, 0);
        QCOMPARE(k->currentText(), text);
        // The text is still a change "&Beenden" asks about; "Nein" keeps it.
        Dialog::queueAnswer(Dialog::No);
        e.befehl(QStringLiteral("PulBeenden"));
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(Dialog::shown().size(), 2);
        QCOMPARE(Dialog::shown()[1].title, QStringLiteral("Beenden"));
        QVERIFY(Editor::ende().isEmpty());
        QCOMPARE(k->currentText(), text);
        QVERIFY(code != text);
    }

    // "&Beenden" ends without saving: a step code its field refuses counts
    // as an unsaved change, so it asks first; "Nein" keeps the window with
    // the text, "Ja" ends and the file stays as it was.
    void beendenMitAbgelehntemCode_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(Dialog::No);
        QTest::newRow("Ja") << int(Dialog::Yes);
    }
    void beendenMitAbgelehntemCode()
    {
        QFETCH(int, antwort);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        e.tippen(k, QStringLiteral("irgendwann"));
        const QByteArray datei = lesen(DateiTermine);
        Dialog::clearShown();
        Dialog::queueAnswer(antwort);
        e.befehl(QStringLiteral("PulBeenden"));
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Beenden"));
        QCOMPARE(lesen(DateiTermine), datei);
        QCOMPARE(Editor::ende().isEmpty(), antwort == Dialog::No);
        if (antwort == Dialog::No)
            QCOMPARE(k->currentText(), QStringLiteral("irgendwann"));
    }

    // A save that fails at the end and is not repeated keeps the program:
    // the window with its bar and the edit stay, and no program-error box
    // comes before the save box.
    void beendenNachAbgebrochenemSpeichern()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        QVERIFY(QFile::remove(DateiTermine));
        QVERIFY(QDir().mkpath(DateiTermine + QStringLiteral("/innen")));
        Dialog::queueAnswer(Dialog::Cancel); // the retry question
        // A build that shows another box first ends, not asks on and on.
        Dialog::queueAnswer(Dialog::Cancel);
        e.feld<QAction>(QStringLiteral("btnEnde"))->trigger();
        QCOMPARE(Dialog::pendingAnswers(), 1);
        Dialog::clearScript();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(boxen(QStringLiteral("Soll das Speichern jetzt wiederholt werden?")).size(), 1);
        QCOMPARE(boxen(QStringLiteral("an ihrer Stelle steht ein Ordner")).size(), 1);
        QVERIFY(Editor::ende().isEmpty());
        QVERIFY(e.feld<QToolBar>(QStringLiteral("Coolbar"))->isVisible());
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("neu"));
    }

    // The data folder's restart saves nothing: an unsaved list is saved
    // first, and a save that fails again asks before the changes go.
    void vorNeustartSichern_data()
    {
        QTest::addColumn<bool>("speicherbar");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("neustart");
        QTest::newRow("gespeichert") << true << 0 << true;
        QTest::newRow("nicht gespeichert, Nein") << false << int(Dialog::No) << false;
        QTest::newRow("nicht gespeichert, Ja") << false << int(Dialog::Yes) << true;
    }
    void vorNeustartSichern()
    {
        QFETCH(bool, speicherbar);
        QFETCH(int, antwort);
        QFETCH(bool, neustart);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        if (!speicherbar) {
            QVERIFY(QFile::remove(DateiTermine));
            QVERIFY(QDir().mkpath(DateiTermine + QStringLiteral("/innen")));
            Dialog::queueAnswer(antwort);
        }
        Dialog::clearShown();
        QCOMPARE(e.w->vorNeustartSichern(), neustart);
        // One box, naming why the save failed; no program-error box first.
        QCOMPARE(Dialog::shown().size(), speicherbar ? 0 : 1);
        QCOMPARE(boxen(QStringLiteral("Trotzdem neu starten?")).size(), speicherbar ? 0 : 1);
        QCOMPARE(boxen(QStringLiteral("an ihrer Stelle steht ein Ordner")).size(), speicherbar ? 0 : 1);
        if (speicherbar)
            QVERIFY(lesen(DateiTermine).contains("neu"));
        QCOMPARE(Dialog::pendingAnswers(), 0);
    }

    // The output program: the executable "Delvor" of the program folder by its
    // full path with "/n", no search path; a missing one is named in a box.
    void ausgabeStarten()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestAufzeichnung aufzeichnung;
        e.befehl(QStringLiteral("PulGoDelvor"));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Das Ausgabeprogramm wurde nicht gefunden:\r\n") + ordnerPrg + QStringLiteral("/Delvor"));
        const QString programm = testProgramm(ordnerPrg, QStringLiteral("Delvor"));
        e.tippen(e.meldung(), QStringLiteral("gespeichert"));
        e.feld<QAction>(QStringLiteral("btnDelvorAus"))->trigger();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, programm);
        QCOMPARE(Prozess::aufgezeichnet()[0].argumente, QStringList{QStringLiteral("/n")});
        QVERIFY(QString::fromLatin1(lesen(DateiTermine)).contains(QStringLiteral("gespeichert")));
        QVERIFY(Editor::ende().isEmpty());
    }

    // A save before the output that fails says why in the save box, without
    // the program-error box; Abbrechen starts the output over the file as it
    // stands.
    void ausgabeNachGescheitertemSpeichern()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestAufzeichnung aufzeichnung;
        testProgramm(ordnerPrg, QStringLiteral("Delvor"));
        e.tippen(e.meldung(), QStringLiteral("neu"));
        QVERIFY(QFile::remove(DateiTermine));
        QVERIFY(QDir().mkpath(DateiTermine + QStringLiteral("/innen")));
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::Cancel);
        e.befehl(QStringLiteral("PulGoDelvor"));
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Daten speichern"));
        QCOMPARE(boxen(QStringLiteral("an ihrer Stelle steht ein Ordner")).size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(e.model().Unsaved, qint16(1));
    }

    // The output program started from an editor over another data folder, or
    // read-only, works there, in that mode; the window place stays its own.
    void ausgabeImSelbenOrdner()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestAufzeichnung aufzeichnung;
        testProgramm(ordnerPrg, QStringLiteral("Delvor"));
        Kommandozeile::setText(Kommandozeile::fromArguments(
            {QStringLiteral("/OrdnerDat=/srv/andere Daten"), QStringLiteral("/GeheZu:x"), QStringLiteral("-ReadOnly"),
             QStringLiteral("fenster=10,20,640,480")}));
        e.befehl(QStringLiteral("PulGoDelvor"));
        Kommandozeile::setText(QString());
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].argumente,
                 (QStringList{QStringLiteral("/n"), QStringLiteral("/OrdnerDat=/srv/andere Daten"),
                              QStringLiteral("-ReadOnly")}));
    }
};

DELVOR_TEST_GUI_MAIN(GuiBefehle)
#include "gui_befehle.moc"
