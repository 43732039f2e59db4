// The exchange file and the exports of the editor's main window, driven
// through its menu entries with scripted boxes: what is written byte for byte,
// what is asked and shown, and a full disk during each export.
#include "EditorTest.h"
#include "Frist.h"
#include "KeineDatei.h"

#include "Benutzer.h"
#include "DialogQt.h"
#include "Prozess.h"
#include "Tastenzustand.h"
#include "TextDatei.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <ctime>

namespace {

void ohneWarten(float) {}

// Every write step fails as on a full disk while the object lives.
class VolleFestplatte
{
public:
    VolleFestplatte()
    {
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
            return s == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
        });
    }
    ~VolleFestplatte() { TextDatei::setStoerung({}); }
};

// A record; bis keeps a past appointment from being archived at the load.
QString rec2(const QString &key, const QString &adresse, const QString &meldung, const QString &zyklus = "-",
             const QString &bis = "-")
{
    return key + QStringLiteral("-   ") + bis.leftJustified(4) + QStringLiteral("-         ") + zyklus.leftJustified(4)
           + adresse.leftJustified(7) + meldung;
}

void schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Loads a file of five records (A to E) at datei into an editor made with a
// pause the test ends itself, and ends the pause after the first: two
// records taken, the load running.
void fuenfLaden(const Editor &e, const QString &datei)
{
    TestUmgebung::writeFile(datei, {rec("20260401", "A"), rec("20260402", "B"), rec("20260403", "C"),
                                    rec("20260404", "D"), rec("20260405", "E")});
    Dialog::queueText(datei);
    e.befehl(QStringLiteral("mnuTaustauschLoad"));
    QCOMPARE(e.model().ListeTermine.size(), 2);
    e.feld<QTimer>(QStringLiteral("LadenTakt"))->start(0);
    QTRY_COMPARE(e.model().ListeTermine.size(), 3);
    QVERIFY(e.w->austauschLaeuft());
}

bool fehlerboxGezeigt()
{
    for (const Dialog::Shown &s : Dialog::shown())
        if (s.kind == u"MsgBox" && (s.style & Dialog::Critical) && s.text.contains(QStringLiteral("Datenträger ist voll")))
            return true;
    return false;
}

} // namespace

class GuiExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        WaitSecondsErsetzen(&ohneWarten);
        Prozess::aufzeichnen(true);
        Prozess::aufzeichnungLoeschen();
    }
    void cleanup()
    {
        WaitSecondsErsetzen(nullptr);
        Prozess::aufzeichnen(false);
        Prozess::setAntwort(true);
        TextDatei::setStoerung({});
        Dialog::clearScript();
        Dialog::clearShown();
    }

    // ------------------------------------------------------------ exchange file

    void austauschSpeichernUndLaden()
    {
        Editor e({rec("20260317", "Zahnarzt"), rec("20260320", "Friseur")});
        e.waehlen(1);
        const QString datei = e.env.root() + QStringLiteral("/Mein.dx$");
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschSave"));
        QCOMPARE(Dialog::shown().last().kind, QStringLiteral("SaveFile"));
        QCOMPARE(Dialog::shown().last().text, QStringLiteral("Delvor.dx$"));
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschSave"));
        const QByteArray zeile = Codepage::encode(rec("20260320", "Friseur") + QStringLiteral("\r\n"));
        QCOMPARE(lesen(datei), zeile + zeile);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), datei);

        // A file with a header, empty and text lines and one record: the record
        // alone is appended and becomes the current one.
        const QString fremd = e.env.root() + QStringLiteral("/Fremd.dx$");
        // An "@" of a message written elsewhere that could act gets "???"
        // before it; a mail address stays.
        TestUmgebung::writeFile(fremd, {TerminDateiKopf(), "", "Hallo", "42 Stück", "1abc",
                                        rec("20260401", "15:00 @/usr/bin/xmessage Neu°°an a@b.de")});
        Dialog::clearShown();
        Dialog::queueText(fremd);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(Dialog::shown().first().text, datei); // the last file is offered
        QCOMPARE(e.model().ListeTermine.size(), 3);
        QCOMPARE(e.model().ListeTermine.last(), rec("20260401", "15:00 ???@/usr/bin/xmessage Neu°°an a@b.de"));
        QCOMPARE(e.model().CurrentIndex, 2);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("15:00 ???@/usr/bin/xmessage Neu\nan a@b.de"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), fremd);
    }

    // A load that appended records marks the list unsaved, as every other
    // change of it does, and the status panel says how many it took; a file
    // without records changes nothing.
    void austauschUngespeichert_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<qint16>("unsaved");
        QTest::addColumn<QString>("status");
        QTest::newRow("zwei") << QStringList{rec("20260401", "A"), "Text", rec("20260402", "B")} << qint16(1)
                              << "Termin(e) laden: 2 Termine übernommen";
        QTest::newRow("einer") << QStringList{rec("20260401", "A")} << qint16(1)
                               << "Termin(e) laden: 1 Termin übernommen";
        QTest::newRow("keiner") << QStringList{TerminDateiKopf(), "Text"} << qint16(0)
                                << "Termin(e) laden: keine Termine übernommen";
    }
    void austauschUngespeichert()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(qint16, unsaved);
        QFETCH(QString, status);
        Editor e({rec("20260317", "Zahnarzt")});
        QCOMPARE(e.model().Unsaved, qint16(0));
        const QString datei = e.env.root() + QStringLiteral("/Fremd.dx$");
        TestUmgebung::writeFile(datei, zeilen);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCoreApplication::processEvents();
        QCOMPARE(e.model().Unsaved, unsaved);
        QCOMPARE(e.panel(QStringLiteral("Unsaved")).trimmed(), unsaved ? QStringLiteral("*") : QString());
        QCOMPARE(e.panel(QStringLiteral("Status")), status);
    }

    // A loaded appointment saved to an exchange file and loaded again, three
    // times over: the file holds it byte for byte as loaded, the "@" that
    // could act has "???" once, the mail address is as it was.
    void austauschDreiRunden()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString fremd = e.env.root() + QStringLiteral("/Fremd.dx$");
        TestUmgebung::writeFile(fremd, {rec("20260401", "15:00 @/x an max@beispiel.de")});
        Dialog::queueText(fremd);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        const QString geladen = rec("20260401", "15:00 ???@/x an max@beispiel.de");
        QCOMPARE(e.model().ListeTermine.last(), geladen);
        for (int runde = 1; runde <= 3; ++runde) {
            const QString datei = e.env.root() + QStringLiteral("/Runde%1.dx$").arg(runde);
            Dialog::queueText(datei);
            e.befehl(QStringLiteral("mnuTaustauschSave"));
            QCOMPARE(lesen(datei), Codepage::encode(geladen + QStringLiteral("\r\n")));
            Dialog::queueText(datei);
            e.befehl(QStringLiteral("mnuTaustauschLoad"));
            QCOMPARE(e.model().ListeTermine.size(), 2 + runde);
            QCOMPARE(e.model().ListeTermine.last(), geladen);
        }
    }

    // The file's last line has no line end (another program or an editor
    // wrote it): the saved appointment stands on a line of its own and the
    // load finds both records.
    void austauschOhneZeilenende()
    {
        Editor e({rec("20260317", "Zahnarzt"), rec("20260320", "Friseur")});
        e.waehlen(1);
        const QString datei = e.env.root() + QStringLiteral("/Fremd.dx$");
        const QByteArray alt = Codepage::encode(rec("20260101", "Neujahr"));
        schreiben(datei, alt);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschSave"));
        QCOMPARE(lesen(datei), alt + "\r\n" + Codepage::encode(rec("20260320", "Friseur") + QStringLiteral("\r\n")));
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(e.model().ListeTermine.mid(2), (QStringList{rec("20260101", "Neujahr"), rec("20260320", "Friseur")}));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Friseur"));
    }

    // A message of any length comes back whole: saved, loaded, saved and
    // loaded again it is the same record, and no line is skipped. A foreign
    // message of 1,024 characters grows by the "???" of its "@" once.
    void austauschLangeMeldung_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("geladen");
        const QString lang = QString(1500, u'm') + QStringLiteral("°°") + QString(1498, u'n');
        QTest::newRow("3000 Zeichen") << lang << lang;
        const QString at = QStringLiteral("@/x ") + QString(1020, u'a');
        QTest::newRow("1024 Zeichen und ???") << at << QStringLiteral("???") + at;
    }
    void austauschLangeMeldung()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, geladen);
        Editor e({rec("20260317", "Zahnarzt")});
        const QString fremd = e.env.root() + QStringLiteral("/Fremd.dx$");
        TestUmgebung::writeFile(fremd, {rec("20260401", meldung)});
        Dialog::queueText(fremd);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(e.model().ListeTermine.last(), rec("20260401", geladen));
        const QString datei = e.env.root() + QStringLiteral("/Lang.dx$");
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschSave"));
        QCOMPARE(lesen(datei), Codepage::encode(rec("20260401", geladen) + QStringLiteral("\r\n")));
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(e.model().ListeTermine.size(), 3);
        QCOMPARE(e.model().ListeTermine.last(), rec("20260401", geladen));
        QCOMPARE(e.meldung()->toPlainText(), QString(geladen).replace(QStringLiteral("°°"), QStringLiteral("\n")));
        QCOMPARE(boxen(QStringLiteral("übersprungen")).size(), 0);
    }

    // Lines cut within their fixed columns, one of them the file's last,
    // after which a save put its line end and its own record: the load skips
    // both and says so, takes every other record whole and leaves the file
    // as it is.
    void austauschAbgerissen()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/Abgerissen.dx$");
        const QString lang = rec("20260402", QString(3000, u'm'));
        schreiben(datei, Codepage::encode(rec("20260401", "A") + QStringLiteral("\r\n") + rec("20260401", "B").left(30)
                                          + QStringLiteral("\r\n") + lang + QStringLiteral("\r\n")
                                          + rec("20260403", "Kurz").left(20)));
        e.waehlen(0);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschSave"));
        const QByteArray vorher = lesen(datei);
        Dialog::clearShown();
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(e.model().ListeTermine.mid(1), (QStringList{rec("20260401", "A"), lang, rec("20260317", "Zahnarzt")}));
        QCOMPARE(e.model().ListeAnzeige.size(), 4);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("übersprungen"));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].text, QStringLiteral("2 Zeilen waren unvollständig und wurden übersprungen."));
        QCOMPARE(b[0].title, QStringLiteral("Fehler beim Terminaustausch"));
        QCOMPARE(lesen(datei), vorher);
    }

    // A file made by hand whose last record has no line end loads whole, a
    // long one too; the editor's own line of an empty list, a date alone, is
    // an appointment like the others, never an incomplete line.
    void austauschVonHand_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records");
        const QString lang = rec("20260402", QString(1500, u'm') + QStringLiteral("°°") + QString(1498, u'n'));
        const QByteArray a = Codepage::encode(rec("20260401", "A"));
        QTest::newRow("kurz") << a + "\r\n" + Codepage::encode(rec("20260403", "Von Hand"))
                              << QStringList{rec("20260401", "A"), rec("20260403", "Von Hand")};
        QTest::newRow("lang") << Codepage::encode(lang) << QStringList{lang};
        QTest::newRow("Datum allein") << a + "\r\n20271231\r\n" << QStringList{rec("20260401", "A"), rec("20271231", "?")};
        QTest::newRow("Datum allein, ohne Zeilenende") << QByteArray("20271231") << QStringList{rec("20271231", "?")};
    }
    void austauschVonHand()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/Hand.dx$");
        schreiben(datei, bytes);
        Dialog::clearShown();
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(e.model().ListeTermine.mid(1), records);
        QCOMPARE(boxen(QStringLiteral("unvollständig")).size(), 0);
        QCOMPARE(lesen(datei), bytes);
    }

    // Each record is shown as it arrives, one a step of the load's timer with
    // the pause after it: its line selected in the list, its fields filled,
    // the status panel counting. After the pause that follows the last record
    // the load ends.
    void austauschZeigtJedenTermin()
    {
        Editor e({rec("20260317", "Zahnarzt")}, Ladepause{5});
        const QString datei = e.env.root() + QStringLiteral("/Drei.dx$");
        TestUmgebung::writeFile(datei, {rec("20260401", "A"), "Text", rec("20260402", "B"), rec("20260403", "C")});
        QStringList gesehen;
        const auto sehen = [&] {
            const QListView *l = e.liste();
            gesehen << QStringLiteral("%1/%2 %3 %4")
                           .arg(l->currentIndex().row())
                           .arg(l->model()->rowCount())
                           .arg(e.meldung()->toPlainText(), e.panel(QStringLiteral("Status")));
        };
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        // The first record at once, then the pause.
        sehen();
        auto *takt = e.feld<QTimer>(QStringLiteral("LadenTakt"));
        QVERIFY(takt);
        QVERIFY(takt->isActive());
        QCOMPARE(takt->interval(), 5);
        // Connected after the window's own step, so it sees what each step showed.
        connect(takt, &QTimer::timeout, takt, sehen);
        QTRY_VERIFY_WITH_TIMEOUT(!e.w->austauschLaeuft(), 10000);
        QCOMPARE(gesehen, (QStringList{"1/2 A Termin(e) laden... 1 von 3", "2/3 B Termin(e) laden... 2 von 3",
                                       "3/4 C Termin(e) laden... 3 von 3",
                                       "3/4 C Termin(e) laden: 3 Termine übernommen"}));
    }

    void austauschAngehalten_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QList<int>>("antworten"); // after the file's name
        QTest::addColumn<bool>("endet");
        QTest::addColumn<int>("imDatei"); // records the data file holds after it
        QTest::addColumn<bool>("box");
        QTest::newRow("Schließfeld") << "close" << QList<int>{} << true << 3 << true;
        QTest::newRow("F12") << "F12" << QList<int>{} << true << 3 << true;
        QTest::newRow("Knopf Ende") << "btnEnde" << QList<int>{} << true << 3 << true;
        QTest::newRow("Beenden, Nein") << "PulBeenden" << QList<int>{Dialog::OK, Dialog::No} << false << 1 << true;
        QTest::newRow("Beenden, Ja") << "PulBeenden" << QList<int>{Dialog::OK, Dialog::Yes} << true << 1 << true;
        QTest::newRow("Escape") << "Escape" << QList<int>{} << false << 1 << false;
        QTest::newRow("Abbrechen") << "LadenAbbrechen" << QList<int>{} << false << 1 << false;
        QTest::newRow("Abmelden") << "abmelden" << QList<int>{} << false << 3 << false;
        QTest::newRow("Abmelden, mit Frage") << "abmelden mit Frage" << QList<int>{} << false << 3 << false;
    }
    // A close during a load, in the pause after its second record, stops the
    // load at once: the records taken so far stay, a box names how many of
    // how many, and no further record comes; then the close runs as every
    // close does (the save, the quit question). Escape and "Abbrechen" stop
    // it the same way, the status naming the count; a logout stops it before
    // its save, the status naming the count after it. Nothing closes by
    // itself afterwards.
    void austauschAngehalten()
    {
        QFETCH(QString, weg);
        QFETCH(QList<int>, antworten);
        QFETCH(bool, endet);
        QFETCH(int, imDatei);
        QFETCH(bool, box);
        Editor e({rec("20260317", "Zahnarzt")}, Ladepause{3600 * 1000});
        const QString datei = e.env.root() + QStringLiteral("/Fuenf.dx$");
        fuenfLaden(e, datei);
        if (QTest::currentTestFailed())
            return;
        for (int a : antworten)
            Dialog::queueAnswer(a);
        auto *takt = e.feld<QTimer>(QStringLiteral("LadenTakt"));
        if (weg == u"close")
            e.w->close();
        else if (weg == u"Escape")
            QTest::keyClick(e.liste(), Qt::Key_Escape);
        else if (weg == u"F12")
            QTest::keyClick(e.liste(), Qt::Key_F12);
        else if (weg == u"LadenAbbrechen")
            e.feld<QPushButton>(weg)->click();
        else if (weg == u"btnEnde")
            e.w->Coolbar_ButtonClick(weg);
        else if (weg.startsWith(u"abmelden"))
            e.w->Sitzungsende({[weg] { return weg.endsWith(u"Frage"); }, {}, {}});
        else
            e.befehl(weg);
        // Over at once, and it takes no further record.
        QVERIFY(!e.w->austauschLaeuft());
        QVERIFY(!takt->isActive());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(e.model().ListeTermine.mid(1), (QStringList{rec("20260401", "A"), rec("20260402", "B")}));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("angehalten"));
        QCOMPARE(b.size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(b[0].text, QStringLiteral("Das Laden der Termine aus »") + datei
                                    + QStringLiteral("« wurde angehalten: 2 von 5 Terminen übernommen."));
            QCOMPARE(b[0].title, QStringLiteral("Termin(e) laden"));
        }
        QCOMPARE(Editor::ende(), endet ? QList<int>{0} : QList<int>{});
        QCOMPARE(TextDatei::readLines(DateiTermine).size(), 1 + imDatei);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), datei);
        if (!endet) {
            QVERIFY(e.w->isVisible());
            QCOMPARE(e.panel(QStringLiteral("Status")),
                     QStringLiteral("Termin(e) laden angehalten: 2 von 5 Terminen übernommen"));
            QVERIFY(!e.feld<QPushButton>(QStringLiteral("LadenAbbrechen"))->isVisible());
            QVERIFY(e.feld<QAction>(QStringLiteral("mnuTaustauschLoad"))->isEnabled());
            // Nothing closes by itself later.
            QTest::qWait(50);
            QCoreApplication::processEvents();
            QCOMPARE(Editor::ende(), QList<int>{});
            QVERIFY(e.w->isVisible());
        }
    }

    // The session ends in the pause after the load's last record, the file
    // holding a line cut short: a logout, with or without questions, and the
    // application's quit. Nobody may be asked about the load's end, so no
    // box comes; the status panel and the debug log name the records taken
    // and the cut line, and the records are saved.
    void austauschSitzungsendeLetztePause_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Abmelden ohne Frage") << "ohne Frage";
        QTest::newRow("Abmelden mit Frage") << "mit Frage";
        QTest::newRow("Anwendungsende") << "Anwendungsende";
    }
    void austauschSitzungsendeLetztePause()
    {
        QFETCH(QString, weg);
        // Installed before the window's own filter, so it sees the quit last.
        QuitSchlucker schlucker;
        Editor e({rec("20260317", "Zahnarzt")}, Ladepause{3600 * 1000});
        debugAn();
        const QStringList records{rec("20260401", "A"), rec("20260402", "B"), rec("20260403", "C")};
        const QString datei = e.env.root() + QStringLiteral("/Abgerissen.dx$");
        schreiben(datei, Codepage::encode(records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                                          + rec("20260404", "D").left(30) + QStringLiteral("\r\n")));
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        auto *takt = e.feld<QTimer>(QStringLiteral("LadenTakt"));
        for (int n = 3; n <= 4; ++n) {
            takt->start(0);
            QTRY_COMPARE(e.model().ListeTermine.size(), n);
        }
        // The pause after the last record.
        QVERIFY(e.w->austauschLaeuft());
        QVERIFY(takt->isActive());
        Dialog::clearShown();
        if (weg == u"Anwendungsende") {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            QVERIFY(schlucker.gesehen);
        } else {
            e.w->Sitzungsende({[weg] { return weg == u"mit Frage"; }, {}, {}});
        }
        QVERIFY(!e.w->austauschLaeuft());
        QCOMPARE(Dialog::shown().size(), 0);
        const QString ende = QStringLiteral("Termin(e) laden: 3 Termine übernommen. 1 Zeile war unvollständig und "
                                            "wurde übersprungen.");
        QCOMPARE(e.panel(QStringLiteral("Status")), ende);
        QVERIFY2(debugLog().contains(ende), qPrintable(debugLog()));
        QCOMPARE(TextDatei::readLines(DateiTermine).mid(1), QStringList{rec("20260317", "Zahnarzt")} + records);
        QCOMPARE(Editor::ende(), weg == u"Anwendungsende" ? QList<int>{0} : QList<int>{});
    }

    // While a load shows its records the list selects no other line, by
    // whatever way it comes: the mouse and the keys on the list (a click
    // would highlight another line, or none, while the fields show the
    // record taken last), and what reaches the selection past them (an input
    // method's text searches the list; a selection set on the list's model).
    // The record taken last stays current, shown and alone selected, no box
    // comes, and the load goes on.
    void austauschListeGesperrt_data()
    {
        QTest::addColumn<QString>("tun");
        QTest::newRow("Klick") << "Klick";
        QTest::newRow("Doppelklick") << "Doppelklick";
        QTest::newRow("Pfeil hoch") << "Pfeil hoch";
        QTest::newRow("Strg+Klick") << "Strg+Klick";
        QTest::newRow("Eingabemethode") << "Eingabemethode";
        QTest::newRow("Auswahlmodell") << "Auswahlmodell";
    }
    void austauschListeGesperrt()
    {
        QFETCH(QString, tun);
        Editor e({rec("20260317", "Zahnarzt")}, Ladepause{3600 * 1000});
        fuenfLaden(e, e.env.root() + QStringLiteral("/Fuenf.dx$"));
        if (QTest::currentTestFailed())
            return;
        QListView *l = e.liste();
        QCOMPARE(l->currentIndex().row(), 2);
        Dialog::clearShown();
        const QModelIndex erste = l->model()->index(0, 0);
        QCOMPARE(erste.data().toString().left(2), QStringLiteral("17"));
        const QPoint punkt = l->visualRect(erste).center();
        if (tun == u"Klick") {
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punkt);
        } else if (tun == u"Pfeil hoch") {
            QTest::keyClick(l, Qt::Key_Up);
        } else if (tun == u"Doppelklick") {
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punkt);
        } else if (tun == u"Strg+Klick") {
            const QPoint gezeigt = l->visualRect(l->currentIndex()).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, gezeigt);
        } else if (tun == u"Eingabemethode") {
            QInputMethodEvent text;
            text.setCommitString(QStringLiteral("17"));
            QCoreApplication::sendEvent(l, &text);
        } else {
            l->selectionModel()->setCurrentIndex(erste, QItemSelectionModel::ClearAndSelect);
        }
        QCoreApplication::processEvents();
        QVERIFY(e.w->austauschLaeuft());
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(l->currentIndex().row(), 2);
        QVERIFY(l->selectionModel()->isRowSelected(2, {}));
        QCOMPARE(l->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(e.model().CurrentIndex, 2);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("B"));
        QCOMPARE(e.model().ListeTermine.mid(1), (QStringList{rec("20260401", "A"), rec("20260402", "B")}));
    }

    // What a user does while a load of many records runs, between two of its
    // records: typing into each field, a click on another appointment in the
    // list, the keys of save, new and delete, the delete command and button
    // take nothing, and the load goes on; every record it took is as the
    // file has it, after the load and after a save. The status panel counts
    // the records for the whole load, whatever has the focus. A close and a
    // logout stop the load; what it took is saved as the file has it.
    void austauschNebenher_data()
    {
        QTest::addColumn<QString>("tun");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("haelt"); // the action stops the load
        for (const char *feld : {"STDatum", "SKVon", "SKBis", "SKAdresse", "SKFilter", "SKZyklus", "STMeldung"})
            QTest::newRow(feld) << "tippen" << feld << false;
        QTest::newRow("Klick in die Liste") << "Liste" << "" << false;
        QTest::newRow("Strg+S") << "Taste" << "Ctrl+S" << false;
        QTest::newRow("Strg+N") << "Taste" << "Ctrl+N" << false;
        QTest::newRow("Strg+Y") << "Taste" << "Ctrl+Y" << false;
        QTest::newRow("Termin löschen") << "Befehl" << "PulAusschneiden" << false;
        QTest::newRow("Knopf löschen") << "Befehl" << "btnTerminDel" << false;
        QTest::newRow("Schließen") << "Schließen" << "" << true;
        QTest::newRow("Abmelden") << "Abmelden" << "" << true;
    }
    void austauschNebenher()
    {
        QFETCH(QString, tun);
        QFETCH(QString, ziel);
        QFETCH(bool, haelt);
        const QString vorhanden = rec("20260317", "Zahnarzt");
        Editor e({vorhanden}, Ladepause{15});
        const int gesamt = 30;
        QStringList records;
        // Every other record with codes in lower case, as the editor never
        // writes them: it stays so.
        for (int i = 1; i <= gesamt; ++i)
            records << QDate(2026, 4, 1).addDays(i).toString(QStringLiteral("yyyyMMdd"))
                           + (i % 2 ? QStringLiteral("1t  2t  ") : QStringLiteral("1T  2T  "))
                           + QStringLiteral("Mo        1J  Anna   12:%1 Austauschtermin Nr. %2 – Prüfung")
                                 .arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(i, 3, 10, QLatin1Char('0'));
        const QString datei = e.env.root() + QStringLiteral("/Dreissig.dx$");
        TestUmgebung::writeFile(datei, records);
        const QByteArray gespeichert = lesen(DateiTermine);
        const auto zaehlt = [&] {
            return QStringLiteral("Termin(e) laden... %1 von %2").arg(e.model().ListeTermine.size() - 1).arg(gesamt);
        };
        // No key stands in a field: they show the record taken last.
        const auto zeigtLetzten = [&] {
            const TerminFelder f = FelderAusTermin(e.model().ListeTermine.last());
            QCOMPARE(e.datum()->text(), f.datum);
            QCOMPARE(e.kombi(QStringLiteral("SKVon"))->currentText(), f.von);
            QCOMPARE(e.kombi(QStringLiteral("SKBis"))->currentText(), f.bis);
            QCOMPARE(e.kombi(QStringLiteral("SKAdresse"))->currentText(), f.adresse);
            QCOMPARE(e.kombi(QStringLiteral("SKFilter"))->currentText(), f.filter);
            QCOMPARE(e.kombi(QStringLiteral("SKZyklus"))->currentText(), f.zyklus);
            QCOMPARE(e.meldung()->toPlainText(), f.meldung);
        };
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QVERIFY(e.w->austauschLaeuft());
        QElapsedTimer uhr;
        uhr.start();
        bool getan = false;
        while (e.w->austauschLaeuft()) {
            QVERIFY2(uhr.elapsed() < 30000, "Das Laden endet nicht.");
            QCOMPARE(e.panel(QStringLiteral("Status")), zaehlt());
            // The record taken last is the one shown.
            QCOMPARE(e.liste()->currentIndex().row(), e.model().ListeTermine.size() - 1);
            QCOMPARE(e.model().CurrentIndex, e.model().ListeTermine.size() - 1);
            if (getan || e.model().ListeTermine.size() < 6) {
                QTest::qWait(2);
                continue;
            }
            getan = true;
            if (tun == u"tippen") {
                QWidget *feld = e.feld<QWidget>(ziel);
                if (auto *k = qobject_cast<QComboBox *>(feld))
                    feld = k->lineEdit();
                else if (auto *m = qobject_cast<QPlainTextEdit *>(feld))
                    feld = m->viewport();
                QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(4, 4));
                QWidget *fokus = QApplication::focusWidget();
                QVERIFY(fokus);
                QTest::keyClick(fokus, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(fokus, QStringLiteral("XYZ123"));
                zeigtLetzten();
                if (QTest::currentTestFailed())
                    return;
                // And the field is left.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else if (tun == u"Liste") {
                // The list still scrolls.
                e.liste()->scrollToTop();
                const QRect erste = e.liste()->visualRect(e.liste()->model()->index(0, 0));
                QVERIFY(e.liste()->viewport()->rect().contains(erste.center()));
                QTest::mouseClick(e.liste()->viewport(), Qt::LeftButton, {}, erste.center());
            } else if (tun == u"Taste") {
                const QKeySequence taste = QKeySequence::fromString(ziel);
                QWidget *fokus = QApplication::focusWidget();
                QVERIFY(fokus);
                QTest::keyClick(fokus, taste[0].key(), taste[0].keyboardModifiers());
            } else if (tun == u"Befehl") {
                e.befehl(ziel);
            } else if (tun == u"Schließen") {
                e.w->close();
            } else {
                e.w->Sitzungsende({[] { return false; }, {}, {}});
            }
            QCOMPARE(e.w->austauschLaeuft(), !haelt);
            if (!haelt) {
                // Nothing changed, nothing saved: the load goes on, shown and counted.
                QCOMPARE(e.panel(QStringLiteral("Status")), zaehlt());
                QCOMPARE(e.liste()->currentIndex().row(), e.model().ListeTermine.size() - 1);
                QCOMPARE(lesen(DateiTermine), gespeichert);
                zeigtLetzten();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(getan);
        const int genommen = int(e.model().ListeTermine.size()) - 1;
        QCOMPARE(e.model().ListeTermine, QStringList{vorhanden} + records.mid(0, genommen));
        if (haelt) {
            QVERIFY(genommen < gesamt);
        } else {
            QCOMPARE(genommen, gesamt);
            QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Termin(e) laden: 30 Termine übernommen"));
            // Editable again, the last record shown.
            QVERIFY(!e.datum()->isReadOnly());
            QVERIFY(!e.meldung()->isReadOnly());
            QVERIFY(e.kombi(QStringLiteral("SKZyklus"))->isEnabled());
            QCOMPARE(e.liste()->currentIndex().row(), gesamt);
            QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("12:30 Austauschtermin Nr. 030 – Prüfung"));
            QCOMPARE(e.kombi(QStringLiteral("SKZyklus"))->currentText(), QStringLiteral("1J"));
            e.befehl(QStringLiteral("PulSpeichern"));
        }
        QCOMPARE(Editor::ende(), tun == u"Schließen" ? QList<int>{0} : QList<int>{});
        // The data file holds every record as the file had it.
        QCOMPARE(TextDatei::readLines(DateiTermine).mid(1), QStringList{vorhanden} + records.mid(0, genommen));
    }

    // Without its pauses the load of 8,000 records takes a small part of what
    // one pass over the whole list per record took (seconds of CPU time).
    void austauschLaufzeit()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/Viele.dx$");
        QStringList zeilen;
        for (int i = 0; i < 8000; ++i)
            zeilen << rec(QDate(2026, 4, 1).addDays(i % 300).toString(QStringLiteral("yyyyMMdd")),
                          QStringLiteral("Termin Nummer %1").arg(i));
        TestUmgebung::writeFile(datei, zeilen);
        Dialog::queueText(datei);
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        const double ms = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
        QCOMPARE(e.model().ListeTermine.size(), 8001);
        QCOMPARE(e.liste()->model()->rowCount(), 8001);
        QCOMPARE(e.liste()->currentIndex().row(), 8000);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Termin Nummer 7999"));
        QVERIFY2(ms < 1500, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

    void austauschFehlt()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString weg = e.env.root() + QStringLiteral("/weg.dx$");
        Dialog::queueText(weg);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Kann die Datei »") + weg + QStringLiteral("« nicht finden!"));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].title, QStringLiteral("Fehler beim Terminaustausch"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), QString());
    }

    // What stands in the chosen file's place and is no file (a FIFO, one
    // that another program holds open, a folder, ...) is named with its
    // reason at once; nothing is loaded, nothing waits.
    void austauschKeineDatei_data() { KeineDatei::zeilen(); }
    void austauschKeineDatei()
    {
        QFETCH(int, art);
        Editor e({rec("20260317", "Zahnarzt")});
        const QString pfad = e.env.root() + QStringLiteral("/Fremd.dx$");
        KeineDatei da;
        if (!da.anlegen(pfad, KeineDatei::Art(art)))
            QSKIP("Nur root legt ein Gerät an");
        Dialog::queueText(pfad);
        binnen(5000, "Das Laden wartet auf die Datei.", [&] {
            e.befehl(QStringLiteral("mnuTaustauschLoad"));
            return QByteArray();
        });
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Die Datei '") + pfad);
        QCOMPARE(b.size(), 1);
        QVERIFY2(b[0].text.contains(QStringLiteral("an ihrer Stelle steht")), qPrintable(b[0].text));
        QCOMPARE(b[0].title, QStringLiteral("Fehler beim Terminaustausch"));
        QCOMPARE(e.model().ListeTermine.size(), 1);
    }

    // A full list takes one more record, then the new-appointment refusal stops the load.
    void austauschGrenze()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        TerminListe &l = e.model();
        while (l.ListeTermine.size() < 32000)
            l.ListeTermine.append(rec("20260318", "Füller"));
        l.RebuildDisplayList();
        const QString datei = e.env.root() + QStringLiteral("/Drei.dx$");
        TestUmgebung::writeFile(datei, {rec("20260401", "A"), rec("20260402", "B"), rec("20260403", "C")});
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuTaustauschLoad"));
        QCOMPARE(l.ListeTermine.size(), 32001);
        QCOMPARE(l.ListeTermine.last(), rec("20260401", "A"));
        QCOMPARE(boxen(QStringLiteral("Die maximale Anzahl der möglichen Termine ist leider erreicht")).size(), 1);
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Termin(e) laden: 1 von 3 Terminen übernommen"));
    }

    void austauschVolleFestplatte()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/Voll.dx$");
        TestUmgebung::writeFile(datei, {rec("20260101", "Alt")});
        const QByteArray vorher = lesen(datei);
        Dialog::queueText(datei);
        {
            VolleFestplatte voll;
            e.befehl(QStringLiteral("mnuTaustauschSave"));
        }
        QVERIFY(fehlerboxGezeigt());
        QCOMPARE(lesen(datei), vorher);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), QString());
    }

    // ------------------------------------------------------------ vCalendar

    void vcal()
    {
        Editor e({rec("20260317", "10:30 Geburtstag {diffja2:01.01.2000}")});
        const QString datei = e.env.root() + QStringLiteral("/a.vcs");
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExpVcal"));
        const Dialog::Shown dlg = Dialog::shown().first();
        QCOMPARE(dlg.kind, QStringLiteral("SaveFile"));
        QCOMPARE(dlg.title, QStringLiteral("vCal exportieren"));
        QCOMPARE(dlg.text, ordnerTmp + QStringLiteral("/2026-03-17 1030 Geburtstag diffja201012000.vcs"));
        QCOMPARE(lesen(datei), QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"
                                          "DTSTART:20260317T103000\r\nDTEND:20260317T103059\r\n"
                                          "CATEGORIES:MEETING\r\nDESCRIPTION:Geburtstag 26\r\nSUMMARY:Geburtstag 26\r\n"
                                          "PRIORITY:3\r\nCLASS:PRIVATE\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].art, QStringLiteral("oeffnen"));
        QCOMPARE(QUrl(Prozess::aufgezeichnet()[0].programm).toLocalFile(), datei);
    }

    // The desktop cannot open the written file: a box names it.
    void vcalNichtGeoeffnet()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/a.vcs");
        Prozess::setAntwort(false);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExpVcal"));
        QVERIFY(lesen(datei).contains("SUMMARY:Zahnarzt\r\n"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("»") + datei + QStringLiteral("« ließ sich nicht öffnen."));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].text, QStringLiteral("»") + datei
                                + QStringLiteral("« ließ sich nicht öffnen.\r\n\r\nAuf diesem Rechner ist kein Programm "
                                                 "eingerichtet, das diese Datei oder Adresse öffnet."));
        QCOMPARE(b[0].title, QStringLiteral("vCal exportieren"));
        QCOMPARE(b[0].style & Dialog::Exclamation, int(Dialog::Exclamation));
    }

    // "10:30" alone writes nothing: the file stays as it was, nothing is opened.
    void vcalNurZeit()
    {
        Editor e({rec("20260317", "10:30")});
        const QString datei = e.env.root() + QStringLiteral("/a.vcs");
        TestUmgebung::writeFile(datei, {"alt"});
        Dialog::queueText(datei);
        Dialog::queueAnswer(Dialog::OK);
        e.befehl(QStringLiteral("mnuExpVcal"));
        QCOMPARE(boxen(QStringLiteral("Soll die Datei »") + datei + QStringLiteral("« überschrieben werden?")).size(), 1);
        QCOMPARE(lesen(datei), QByteArray("alt\r\n"));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    // The written file is not handed to the desktop's opener when it could
    // start a program (the message's text is in it): a box says so.
    void vcalStartendeDatei_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ausfuehrbar");
        QTest::newRow("ausführbar") << "a.vcs" << true;
        QTest::newRow("desktop") << "a.desktop" << false;
    }
    void vcalStartendeDatei()
    {
        QFETCH(QString, name);
        QFETCH(bool, ausfuehrbar);
        Editor e({rec("20260317", "Zahnarzt; rm -rf ~")});
        const QString datei = e.env.root() + u'/' + name;
        TestUmgebung::writeFile(datei, {"alt"});
        if (ausfuehrbar)
            QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Dialog::queueText(datei);
        Dialog::queueAnswer(Dialog::OK);
        e.befehl(QStringLiteral("mnuExpVcal"));
        QVERIFY(lesen(datei).contains("SUMMARY:Zahnarzt; rm -rf ~\r\n"));
        QCOMPARE(boxen(QStringLiteral("Die Datei »") + datei
                       + QStringLiteral("« wird nicht geöffnet, weil sie ein Programm starten könnte."))
                     .size(),
                 1);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    void vcalVolleFestplatte()
    {
        Editor e({rec("20260317", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/a.vcs");
        TestUmgebung::writeFile(datei, {"alt"});
        Dialog::queueText(datei);
        Dialog::queueAnswer(Dialog::OK);
        {
            VolleFestplatte voll;
            e.befehl(QStringLiteral("mnuExpVcal"));
        }
        QVERIFY(fehlerboxGezeigt());
        QCOMPARE(lesen(datei), QByteArray("alt\r\n"));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    // A date field that holds no date exports nothing.
    void ungueltigesDatum_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("vcal") << "mnuExpVcal";
        QTest::newRow("tbe") << "mnuExportN6210TBE";
        QTest::newRow("s25") << "mnuExportS25Explor";
    }
    void ungueltigesDatum()
    {
        QFETCH(QString, befehl);
        Editor e({rec("20260317", "Zahnarzt")});
        e.datum()->setText(QStringLiteral("31.02.2026"));
        e.befehl(befehl);
        QCOMPARE(boxen(QStringLiteral("»31.02.2026« ist kein gültiges Datum")).size(), 1);
        QCOMPARE(Dialog::shown().size(), 1); // nothing asked, nothing written
    }

    // ------------------------------------------------------------ phone-book editor

    void tbeEinzeln()
    {
        Editor e({rec2("20260317", "Alle", "10:30 Zahnarzt", "1T"), rec2("20260320", "Alle", "Friseur", "1J")});
        const QString datei = e.env.root() + QStringLiteral("/k.caf");
        e.waehlen(0);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExportN6210TBE"));
        const Dialog::Shown box = Dialog::shown().first();
        QCOMPARE(box.kind, QStringLiteral("InputBox"));
        QCOMPARE(box.title, QStringLiteral("Nokia 7110/6x10 TBE exportieren"));
        QCOMPARE(box.text, QStringLiteral("Geben Sie bitte eine Exportdatei an."));
        e.waehlen(1);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExportN6210TBE"));
        QCOMPARE(lesen(datei), QByteArray("[TBE7110-Calendar2]\r\n"
                                          "1;1;\"Zahnarzt\";\"\";03;17;2026;10;30;30;24;1;\r\n"
                                          "2;4;\"Friseur\";\"\";03;20;2026;6;0;0;0;1;03;20;2026;0;0;SILENT\r\n"));
        const QString ini = ordnerDat + QStringLiteral("/Export_Nokia-TBE.ini");
        QCOMPARE(IniRead(ini, QStringLiteral("Allgemein"), QStringLiteral("File")), datei);
        QCOMPARE(IniRead(ini, QStringLiteral("Allgemein"), QStringLiteral("Last")), QStringLiteral("01.03.2026 09:00:00"));
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // Filters, the days window, the closing message and the program started after.
    void tbeAlle()
    {
        Editor e({rec2("20260301", "Alle", "heute"), rec2("20260215", "Anna", "14 zurück", "-", "4W"),
                  rec2("20260214", "Alle", "15 zurück", "-", "4W"), rec2("20260608", "Alle", "99 voraus"),
                  rec2("20260609", "Alle", "100 voraus"), rec2("20260302", "Bert", "fremd"),
                  rec2("20260303", "Alle", "Das ist privat")});
        const QString ini = ordnerDat + QStringLiteral("/Export_Nokia-TBE.ini");
        TestUmgebung::writeFile(ini, {"[Meldungen ignorieren mit]", "privat"});
        IniWrite(ini, QStringLiteral("User"), QStringLiteral("Abschnitt_") + UserName(), QStringLiteral("Anna"));
        IniWrite(ini, QStringLiteral("Anna"), QStringLiteral("MeldenAn"), QStringLiteral("Alle;Anna"));
        const QString programm = e.env.root() + QStringLiteral("/nachher.sh");
        TestUmgebung::writeFile(programm, {"#!/bin/sh"});
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        IniWrite(ini, QStringLiteral("Export"), QStringLiteral("Exe"), QStringLiteral(" ") + programm + QStringLiteral(" "));
        const QString datei = e.env.root() + QStringLiteral("/alle.caf");
        TestUmgebung::writeFile(datei, {"[TBE7110-Calendar2]", "9;4;\"alt\""});
        e.waehlen(3);
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExportN6210TBEAlle"));
        QCOMPARE(lesen(datei), QByteArray("[TBE7110-Calendar2]\r\n"
                                          "1;4;\"14 zurück\";\"\";02;15;2026;6;0;0;0;1;02;15;2026;0;0;SILENT\r\n"
                                          "2;4;\"heute\";\"\";03;01;2026;6;0;0;0;1;03;01;2026;0;0;SILENT\r\n"
                                          "3;4;\"99 voraus\";\"\";06;08;2026;6;0;0;0;1;06;08;2026;0;0;SILENT\r\n")
                                   .replace("zur\xC3\xBC", "zur\xFC"));
        const QList<Dialog::Shown> b = boxen(QStringLiteral("3 Termine nach »") + datei + QStringLiteral("« exportiert."));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0].title, QStringLiteral("Nokia 7110/6x10 TBE exportieren, alle Termine"));
        QCOMPARE(b[0].style & Dialog::Information, int(Dialog::Information));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, programm);
        QVERIFY(Prozess::aufgezeichnet()[0].argumente.isEmpty());
        QCOMPARE(e.model().CurrentIndex, 3);
        QCOMPARE(IniRead(ini, QStringLiteral("Anna"), QStringLiteral("File")), datei);

        // The next prompt tells the time since this export; with an argument
        // behind it the program is no file and is not started.
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 45)));
        IniWrite(ini, QStringLiteral("Export"), QStringLiteral("Exe"), programm + QStringLiteral(" -x"));
        Prozess::aufzeichnungLoeschen();
        Dialog::clearShown();
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExportN6210TBEAlle"));
        QCOMPARE(Dialog::shown().first().text,
                 QStringLiteral("Geben Sie bitte eine Exportdatei an.\r\n\r\nLetzter Export vor 45 Sekunden."));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    // The real input box of the export of all appointments shows its
    // caption whole.
    void tbeAlleTitelGanz()
    {
        Editor e({rec2("20260301", "Alle", "heute")});
        Dialog::setBackend(DialogQt::backend());
        QString titel;
        int breite = 0;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                titel = box->windowTitle();
                breite = box->width();
                box->reject();
            }
        });
        e.befehl(QStringLiteral("mnuExportN6210TBEAlle"));
        Dialog::setBackend(nullptr);
        QCOMPARE(titel, QStringLiteral("Nokia 7110/6x10 TBE exportieren, alle Termine"));
        QVERIFY2(breite >= DialogQt::titelBreite(titel), qPrintable(QString::number(breite)));
    }

    // A program file that is there but cannot start (no execute permission,
    // or the start fails) is named in a box after the closing message.
    void tbeAlleProgrammStartetNicht_data()
    {
        QTest::addColumn<bool>("ausfuehrbar");
        QTest::addColumn<QString>("grund");
        QTest::newRow("nicht ausführbar") << false << "wird nicht gestartet, weil es keine ausführbare Datei ist.";
        QTest::newRow("start scheitert") << true << "konnte nicht gestartet werden.";
    }
    void tbeAlleProgrammStartetNicht()
    {
        QFETCH(bool, ausfuehrbar);
        QFETCH(QString, grund);
        Editor e({rec2("20260301", "Alle", "heute")});
        const QString programm = e.env.root() + QStringLiteral("/nachher.sh");
        TestUmgebung::writeFile(programm, {"#!/bin/sh"});
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner
                                            | (ausfuehrbar ? QFile::ExeOwner : QFile::Permissions()));
        Prozess::setAntwort(false);
        IniWrite(ordnerDat + QStringLiteral("/Export_Nokia-TBE.ini"), QStringLiteral("Export"), QStringLiteral("Exe"),
                 programm);
        Dialog::queueText(e.env.root() + QStringLiteral("/alle.caf"));
        e.befehl(QStringLiteral("mnuExportN6210TBEAlle"));
        Prozess::setAntwort(true);
        QCOMPARE(Dialog::shown().size(), 3);
        QCOMPARE(Dialog::shown()[2].text, QStringLiteral("Das Programm »") + programm + QStringLiteral("« ") + grund);
        QCOMPARE(Dialog::shown()[2].title, QStringLiteral("Nokia 7110/6x10 TBE exportieren, alle Termine"));
        QCOMPARE(Prozess::aufgezeichnet().size(), ausfuehrbar ? 1 : 0);
    }

    // No appointment passes: the old file goes, the count is 0.
    void tbeAlleKeiner()
    {
        Editor e({rec2("20260301", "Bert", "fremd")});
        const QString datei = e.env.root() + QStringLiteral("/alle.caf");
        TestUmgebung::writeFile(datei, {"[TBE7110-Calendar2]"});
        Dialog::queueText(datei);
        e.befehl(QStringLiteral("mnuExportN6210TBEAlle"));
        QVERIFY(!QFile::exists(datei));
        QCOMPARE(boxen(QStringLiteral("0 Termine nach »")).size(), 1);
    }

    void tbeVolleFestplatte_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("einzeln") << "mnuExportN6210TBE";
        QTest::newRow("alle") << "mnuExportN6210TBEAlle";
    }
    void tbeVolleFestplatte()
    {
        QFETCH(QString, befehl);
        Editor e({rec2("20260301", "Alle", "heute")});
        const QString datei = e.env.root() + QStringLiteral("/k.caf");
        TestUmgebung::writeFile(datei, {"[TBE7110-Calendar2]", "1;4;\"alt\""});
        const QByteArray vorher = lesen(datei);
        Dialog::queueText(datei);
        {
            VolleFestplatte voll;
            e.befehl(befehl);
        }
        QVERIFY(fehlerboxGezeigt());
        QCOMPARE(boxen(QStringLiteral("exportiert.")).size(), 0);
        QCOMPARE(lesen(datei), vorher);
        QCOMPARE(IniRead(ordnerDat + QStringLiteral("/Export_Nokia-TBE.ini"), QStringLiteral("Allgemein"),
                         QStringLiteral("File")),
                 QString());
    }

    // ------------------------------------------------------------ organiser

    void organizer()
    {
        Editor e({rec2("20260517", "Alle", "09:30 Zahnarzt", "1J")});
        const QString datei = e.env.root() + QStringLiteral("/o.csv");
        Dialog::queueText(datei);
        Dialog::queueText(QStringLiteral("09:30 Zahnarzt"));
        e.befehl(QStringLiteral("mnuExportS25Explor"));
        QCOMPARE(Dialog::shown()[1].text, QStringLiteral("Geben Sie bitte die Meldung für den Termin ein. Maximal 16 Zeichen."));
        Dialog::queueText(datei);
        Dialog::queueText(QStringLiteral("Brot, Milch"));
        e.befehl(QStringLiteral("mnuExportS25Explor"));
        QCOMPARE(lesen(datei), QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n17.05.26,09:30,1,2,Zahnarzt,3\r\n"
                                          "17.05.26,12:00,1,2,Brot  Milch,3\r\n"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("S25ExplorFile")), datei);

        // Cancel in the text box: a new file keeps its header only.
        const QString neu = e.env.root() + QStringLiteral("/n.csv");
        Dialog::queueText(neu);
        Dialog::queueText(QString());
        e.befehl(QStringLiteral("mnuExportS25Explor"));
        QCOMPARE(lesen(neu), QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n"));
    }

    // The calendar file and the organiser list are written by other programs
    // too: a last line without its line end keeps the appended record apart.
    void exportOhneZeilenende_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QByteArray>("neu");
        QTest::newRow("tbe") << "mnuExportN6210TBE" << QByteArray("[TBE7110-Calendar2]\r\n9;4;\"alt\"")
                             << QByteArray("10;4;\"Zahnarzt\";\"\";05;17;2026;6;0;0;0;1;05;17;2026;0;0;SILENT\r\n");
        QTest::newRow("s25") << "mnuExportS25Explor"
                             << QByteArray("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n17.05.26,09:30,1,2,alt,3")
                             << QByteArray("17.05.26,12:00,1,2,Zahnarzt,3\r\n");
    }
    void exportOhneZeilenende()
    {
        QFETCH(QString, befehl);
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, neu);
        Editor e({rec2("20260517", "Alle", "Zahnarzt", "1J")});
        const QString datei = e.env.root() + QStringLiteral("/fremd.txt");
        schreiben(datei, vorher);
        Dialog::queueText(datei);
        Dialog::queueText(QStringLiteral("Zahnarzt")); // the organiser's text
        e.befehl(befehl);
        QCOMPARE(lesen(datei), vorher + "\r\n" + neu);
    }

    // The file is the one the path names, byte for byte: a "?" in its name
    // and a file whose name differs in case only do not make the export take
    // a present file for a new one (a second header, numbers from 1 again) or
    // a new one for a present one (no header, a read error).
    void exportdateiGenau_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("erwartet");
        const QByteArray tbe("[TBE7110-Calendar2]\r\n"
                             "1;4;\"Zahnarzt\";\"\";05;17;2026;6;0;0;0;1;05;17;2026;0;0;SILENT\r\n"
                             "2;4;\"Zahnarzt\";\"\";05;17;2026;6;0;0;0;1;05;17;2026;0;0;SILENT\r\n");
        const QByteArray s25("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE\r\n17.05.26,12:00,1,2,Zahnarzt,3\r\n"
                             "17.05.26,12:00,1,2,Zahnarzt,3\r\n");
        QTest::newRow("tbe fragezeichen") << "mnuExportN6210TBE" << "was?.caf" << tbe;
        QTest::newRow("tbe gross") << "mnuExportN6210TBE" << "K.caf" << tbe;
        QTest::newRow("s25 fragezeichen") << "mnuExportS25Explor" << "was?.csv" << s25;
        QTest::newRow("s25 gross") << "mnuExportS25Explor" << "K.csv" << s25;
    }
    void exportdateiGenau()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, name);
        QFETCH(QByteArray, erwartet);
        Editor e({rec2("20260517", "Alle", "Zahnarzt", "1J")});
        const QString datei = e.env.root() + u'/' + name;
        const QString anders = e.env.root() + u'/' + name.toLower();
        if (anders != datei)
            TestUmgebung::writeFile(anders, {"alt"});
        for (int i = 0; i < 2; ++i) {
            Dialog::queueText(datei);
            if (befehl == u"mnuExportS25Explor")
                Dialog::queueText(QStringLiteral("Zahnarzt"));
            e.befehl(befehl);
        }
        QCOMPARE(boxen(QStringLiteral("nicht gelesen werden")).size(), 0);
        QCOMPARE(lesen(datei), erwartet);
        if (anders != datei)
            QCOMPARE(lesen(anders), QByteArray("alt\r\n"));
    }

    void organizerVolleFestplatte()
    {
        Editor e({rec2("20260517", "Alle", "Zahnarzt")});
        const QString datei = e.env.root() + QStringLiteral("/o.csv");
        TestUmgebung::writeFile(datei, {"DATE,TIME,ALARM,CATEGORY,TEXT,RRULE", "alt"});
        const QByteArray vorher = lesen(datei);
        Dialog::queueText(datei);
        Dialog::queueText(QStringLiteral("Zahnarzt"));
        {
            VolleFestplatte voll;
            e.befehl(QStringLiteral("mnuExportS25Explor"));
        }
        QVERIFY(fehlerboxGezeigt());
        QCOMPARE(lesen(datei), vorher);
    }
};

DELVOR_TEST_GUI_MAIN(GuiExport)
#include "gui_export.moc"
