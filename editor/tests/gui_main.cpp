// The editor's main window driven through its widgets: typing into the
// fields, the date check, picked report days, new, copy, delete, undo, the
// limit of the list, the look settings at close.
#include "EditorTest.h"
#include "BoxBeobachter.h"
#include "Abmeldung.h"
#include "Datumlesen.h"
#include "Meldungsfeld.h"
#include "Reservierung.h"
#include "TestTooltip.h"
#include "TextDatei.h"

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <cerrno>

#include <sys/stat.h>

namespace {

// The holder of the data folder's reservation; "" when it is free.
QString reserviert()
{
    return IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User"));
}

// A session end where nobody may be asked: the application quits (the
// session's end; the schlucker keeps the test's loop from ending with it),
// else the desktop's logout, with the window inactive meanwhile, may not
// ask. True when it ended as such an end does.
bool ohneFrageEnden(Editor &e, bool anwendung, const QuitSchlucker &schlucker)
{
    if (anwendung) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        return schlucker.gesehen && Editor::ende() == QList<int>{0};
    }
    QApplication::setActiveWindow(nullptr);
    e.w->Sitzungsende({[] { return false; }, {}, {}});
    return true;
}

} // namespace

class GuiMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Readonly = false; }

    void start()
    {
        Editor e({rec(QStringLiteral("20270102"), QStringLiteral("b")), rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QVERIFY(e.ok);
        QCOMPARE(e.liste()->model()->rowCount(), 2);
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("01.01.2027 Fr: a"));
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(e.datum()->text(), QStringLiteral("01.01.2027"));
        QCOMPARE(e.panel(QStringLiteral("Position")), QStringLiteral(" Termin 1 von 2 "));
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        QCOMPARE(e.panel(QStringLiteral("BezIn")), QStringLiteral("in 10,1 Monaten\n53. Woche"));
        QCOMPARE(e.panel(QStringLiteral("Bezeichnung(0)")), QStringLiteral("Am Freitag"));
        QCOMPARE(e.kombi(QStringLiteral("SKAdresse"))->count(), 2);
        // Without a date picker the report-date labels take no click.
        QVERIFY(!e.feld<QLabel>(QStringLiteral("SBBis"))->isEnabled());
        e.waehlen(1);
        QCOMPARE(e.panel(QStringLiteral("Position")), QStringLiteral(" Termin 2 von 2 "));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("b"));
    }

    // Every field typed, then saved: the exact record line in the file.
    void tippenUndSpeichern()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("alt"))});
        e.tippen(e.datum(), QStringLiteral("24.12.26"));
        e.weiter();
        QCOMPARE(e.datum()->text(), QStringLiteral("24.12.2026"));
        QCOMPARE(QApplication::focusWidget(), e.kombi(QStringLiteral("SKVon")));
        e.tippen(e.kombi(QStringLiteral("SKVon")), QStringLiteral("3t"));
        e.tippen(e.kombi(QStringLiteral("SKBis")), QString());
        e.tippen(e.kombi(QStringLiteral("SKFilter")), QStringLiteral("Mo 'Montag"));
        // The filter's comment can be typed, and stays while the record is shown.
        QCOMPARE(e.kombi(QStringLiteral("SKFilter"))->currentText(), QStringLiteral("Mo 'Montag"));
        e.tippen(e.kombi(QStringLiteral("SKZyklus")), QStringLiteral("1j"));
        e.tippen(e.kombi(QStringLiteral("SKAdresse")), QStringLiteral("ANNA"));
        e.tippen(e.meldung(), QStringLiteral("Geschenke"));
        QCOMPARE(e.kombi(QStringLiteral("SKAdresse"))->currentText(), QStringLiteral("Anna"));
        QCOMPARE(e.kombi(QStringLiteral("SKFilter"))->currentText(), QStringLiteral("Mo 'Montag"));
        QTest::keyClick(e.meldung(), Qt::Key_Return);
        QTest::keyClicks(e.meldung(), QStringLiteral("kaufen"));
        const QString record = QStringLiteral("202612243T  -   Mo        1J  Anna   Geschenke°°kaufen");
        QCOMPARE(e.model().ListeTermine.value(0), record);
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("24.12.2026 Do: Geschenke°°kaufen"));
        QCOMPARE(e.panel(QStringLiteral("Unsaved")), QStringLiteral(" * "));
        QVERIFY(e.w->PulSpeichern_Click());
        QCOMPARE(lesen(DateiTermine),
                 Codepage::encode(TerminDateiKopf()) + "\r\n" + Codepage::encode(record) + "\r\n");
        QVERIFY(lesen(DateiTermine).contains("Geschenke\xB0\xB0kaufen\r\n"));
    }

    // A save while a field is typed in shows the record it stored: the field
    // keeps its text where that differs from the record only by what storing
    // cuts away (blanks, line breaks at the message's end, a filter's
    // comment) or is nothing the record holds a default for; any other
    // stored form it shows at once. Either way the caret keeps its place, at
    // the end where that is gone.
    void speichernBeimTippen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt"); // "\n": Return
        QTest::addColumn<int>("links");       // keys Left before the save
        QTest::addColumn<QString>("danach");
        QTest::addColumn<int>("schreibmarke");
        QTest::newRow("Meldung, Blank am Ende") << "STMeldung" << "Einkauf " << 0 << "Einkauf " << 8;
        QTest::newRow("Meldung, Blank und Umbruch am Ende") << "STMeldung" << "abc \n" << 1 << "abc \n" << 4;
        QTest::newRow("Meldung, Zeichen, das die Datei nicht hält")
            << "STMeldung" << QStringLiteral("a\u2713b c") << 0 << "ab c" << 4;
        QTest::newRow("Meldung leer") << "STMeldung" << "" << 0 << "" << 0;
        QTest::newRow("melden ab, Blanks um den Code") << "SKVon" << " 3T " << 1 << " 3T " << 3;
        QTest::newRow("melden ab, klein") << "SKVon" << "3t" << 2 << "3T" << 0;
        QTest::newRow("melden ab leer") << "SKVon" << "" << 0 << "" << 0;
        QTest::newRow("Zyklus, klein") << "SKZyklus" << "1m" << 1 << "1M" << 1;
        QTest::newRow("Filter mit Kommentar") << "SKFilter" << "Mo 'Montag" << 0 << "Mo 'Montag" << 10;
        QTest::newRow("Adresse in Großbuchstaben") << "SKAdresse" << "ANNA" << 0 << "Anna" << 4;
    }
    void speichernBeimTippen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(int, links);
        QFETCH(QString, danach);
        QFETCH(int, schreibmarke);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("alt"))});
        QPlainTextEdit *m = feld == u"STMeldung" ? e.meldung() : nullptr;
        QWidget *ziel = m ? static_cast<QWidget *>(m) : e.kombi(feld)->lineEdit();
        e.tippen(ziel, QString());
        for (const QChar c : getippt) {
            if (c == u'\n')
                QTest::keyClick(ziel, Qt::Key_Return);
            else if (c.unicode() < 128)
                QTest::keyClick(ziel, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        for (int i = 0; i < links; ++i)
            QTest::keyClick(ziel, Qt::Key_Left);
        QTest::keyClick(ziel, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(e.model().Unsaved, qint16(0));
        QCOMPARE(QApplication::focusWidget(), m ? ziel : e.kombi(feld));
        QCOMPARE(m ? m->toPlainText() : e.kombi(feld)->currentText(), danach);
        QCOMPARE(m ? m->textCursor().position() : e.kombi(feld)->lineEdit()->cursorPosition(), schreibmarke);
    }

    // The message shown in its stored form by a save keeps its view: the
    // line at its top stays there.
    void speichernBehaeltSicht()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("alt"))});
        QPlainTextEdit *m = e.meldung();
        QStringList zeilen;
        for (int i = 1; i <= 60; ++i)
            zeilen << QStringLiteral("Zeile %1").arg(i);
        m->setFocus(Qt::TabFocusReason);
        m->selectAll();
        // Pasted: a character the data file cannot hold, left out by the save.
        m->insertPlainText(u'\u2713' + zeilen.join(u'\n'));
        m->verticalScrollBar()->setValue(30);
        m->setTextCursor(m->cursorForPosition(QPoint(20, 5)));
        const int pos = m->textCursor().position();
        QCOMPARE(m->verticalScrollBar()->value(), 30);
        QTest::keyClick(m, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m->toPlainText(), zeilen.join(u'\n'));
        // After the same characters: the one left out before it is gone.
        QCOMPARE(m->textCursor().position(), pos - 1);
        QCOMPARE(m->verticalScrollBar()->value(), 30);
    }

    // A field typed empty keeps its text only while its record is shown:
    // another record chosen in the list shows its own stored form, also
    // where that is the default the emptied field's record now holds.
    void leerNurFuerDenTermin_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("melden an") << "SKAdresse" << "Alle";
        QTest::newRow("Meldung") << "STMeldung" << "?";
    }
    void leerNurFuerDenTermin()
    {
        QFETCH(QString, feld);
        QFETCH(QString, gezeigt);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a")), rec(QStringLiteral("20270102"), QStringLiteral("?"))});
        QPlainTextEdit *m = feld == u"STMeldung" ? e.meldung() : nullptr;
        const auto text = [&] { return m ? m->toPlainText() : e.kombi(feld)->currentText(); };
        if (m)
            e.tippen(m, QString());
        else
            e.tippen(e.kombi(feld), QString());
        Editor::weiter();
        QCOMPARE(text(), QString());
        e.waehlen(1);
        QCOMPARE(e.model().CurrentIndex, 1);
        QCOMPARE(text(), gezeigt);
    }

    void hilfeTexte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("STDatum") << "STDatum" << "Wann ist der Termin? Doppelklick aktiviert das Kalenderblatt.";
        QTest::newRow("SKVon") << "SKVon" << "Wie früh soll die Meldung ausgegeben werden?";
        QTest::newRow("SKBis") << "SKBis" << "Wie lange soll die Meldung ausgegeben werden?";
        QTest::newRow("SKAdresse") << "SKAdresse" << "Auf welchen Stationen soll der Termin ausgegeben werden?";
        QTest::newRow("SKFilter") << "SKFilter" << "Legen Sie einen Termin-Ausgabe-Filter fest.";
        QTest::newRow("SKZyklus") << "SKZyklus" << "Soll der Termin nach Ablauf zyklisch wiederholt werden?";
        QTest::newRow("STMeldung") << "STMeldung" << "Wie lautet die Meldung?";
    }
    void hilfeTexte()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        // The widest panels beside it, the window at its design width: the
        // help is shown whole.
        e.feld<QLabel>(QStringLiteral("Datum"))->setText(QStringLiteral(" Donnerstag, 30. September 2027, 39. Woche "));
        e.feld<QLabel>(QStringLiteral("Position"))->setText(QStringLiteral(" Termin 32000 von 32000 "));
        e.liste()->setFocus(Qt::TabFocusReason);
        e.feld<QWidget>(name)->setFocus(Qt::TabFocusReason);
        QCOMPARE(e.panel(QStringLiteral("Status")), text);
        QApplication::processEvents();
        QVERIFY(!e.feld<Meldungsfeld>(QStringLiteral("Status"))->gekuerzt());
        e.liste()->setFocus(Qt::TabFocusReason);
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // A text longer than the message panel beside the widest date: a path
    // drops whole folders from its middle and keeps the words before it and
    // its file's name; a text with a "/" that is no path and a long sentence
    // lose whole words at their end. The date gives up its week, never its
    // day, and is never left blank.
    void statusKuerzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pfad");
        QTest::newRow("Pfad") << QStringLiteral("Ausdruck gespeichert als /home/benutzer/Dokumente/Termine/Archiv/"
                                                "Jahrgang 2027/Ablage/Termin 2027-03-15 (2).pdf")
                              << true;
        QTest::newRow("Schrägstrich ohne Pfad")
            << QStringLiteral("Termine in den Kalender exportieren, mit allen Erinnerungen und Wiederholungen / 57% "
                              "erledigt, bitte warten Sie, bis alle Termine übertragen sind")
            << false;
        QTest::newRow("langer Satz") << QStringLiteral("Die Termine werden gerade in die Kalenderdatei geschrieben, "
                                                       "und das dauert bei sehr vielen Terminen eine ganze Weile, "
                                                       "bitte haben Sie noch etwas Geduld")
                                     << false;
    }
    void statusKuerzen()
    {
        QFETCH(QString, text);
        QFETCH(bool, pfad);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.feld<QTimer>(QStringLiteral("Zeit"))->stop();
        QApplication::processEvents();
        auto *datum = e.feld<Meldungsfeld>(QStringLiteral("Datum"));
        datum->setText(QStringLiteral(" Donnerstag, 30. September 2027, 39. Woche "));
        auto *status = e.feld<Meldungsfeld>(QStringLiteral("Status"));
        status->setText(text);
        status->raumGeben();
        QApplication::processEvents();
        QVERIFY(status->gekuerzt());
        const QString gezeigt = status->angezeigterText();
        QVERIFY2(gezeigt.contains(QStringLiteral("…")), qPrintable(gezeigt));
        QVERIFY2(status->fontMetrics().horizontalAdvance(gezeigt) <= status->contentsRect().width(), qPrintable(gezeigt));
        if (pfad) {
            const QString name = text.mid(text.lastIndexOf(u'/'));
            QVERIFY2(gezeigt.startsWith(QStringLiteral("Ausdruck gespeichert als /")), qPrintable(gezeigt));
            QVERIFY2(gezeigt.contains(QStringLiteral("/…/")), qPrintable(gezeigt));
            QVERIFY2(gezeigt.endsWith(name), qPrintable(gezeigt));
        } else {
            // Cut after a whole word: what stands before the "…" begins the text
            // and is followed there by a blank or a sign between words.
            QVERIFY2(gezeigt.endsWith(QStringLiteral("…")), qPrintable(gezeigt));
            const QString vorne = gezeigt.chopped(1);
            QVERIFY2(text.startsWith(vorne) && QStringLiteral(" ,;:/-").contains(text.at(vorne.size())),
                     qPrintable(gezeigt));
        }
        QCOMPARE(datum->angezeigterText(), QStringLiteral(" Donnerstag, 30. September…"));
    }

    void datumPruefen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("box");
        QTest::newRow("kurz") << "1.2.27" << "-" << "01.02.2027" << QString();
        QTest::newRow("zweistellig") << "24.12.26" << "-" << "24.12.2026" << QString();
        QTest::newRow("ungültig") << "31.02.2026" << "-" << "01.03.2026"
                                  << "»31.02.2026« ist kein gültiges Datum. Setze Datum auf heute!";
        QTest::newRow("gestern") << "28.02.2026" << "-" << "28.02.2026"
                                 << "Der Meldebereich des Termins liegt in der Vergangenheit.";
        QTest::newRow("gestern zyklisch") << "28.02.2026" << "1J" << "28.02.2026" << QString();
    }
    void datumPruefen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, zyklus);
        QFETCH(QString, datum);
        QFETCH(QString, box);
        Editor e({QStringLiteral("20270101-   -   -         ") + zyklus.leftJustified(4) + QStringLiteral("Alle   a")});
        Dialog::clearShown();
        e.tippen(e.datum(), eingabe);
        QTest::keyClick(e.datum(), Qt::Key_Return);
        QCOMPARE(e.datum()->text(), datum);
        QCOMPARE(e.model().ListeTermine.value(0).left(8), DatumZuSchluessel(datum));
        QCOMPARE(Dialog::shown().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY(Dialog::shown().first().text.contains(box));
    }

    // A typed date reaches the list only checked: a change of another field
    // while the date is still being typed checks it first, and while the
    // warning is open the list line keeps the date it had.
    void ungueltigesDatumNichtInDerListe()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        BoxBeobachter box;
        QStringList zeilen;
        box.beimZeigen = [&] { zeilen << e.liste()->model()->index(0, 0).data().toString(); };
        Dialog::clearShown();
        e.tippen(e.datum(), QStringLiteral("31.02.2026"));
        // The caption of "melden an" sets the addressee; the date field keeps the focus.
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("BezAdresse")), Qt::LeftButton);
        e.weiter();
        Dialog::setBackend(nullptr);
        QCOMPARE(zeilen, QStringList{QStringLiteral("01.01.2027 Fr: a")});
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("»31.02.2026« ist kein gültiges Datum.")));
        QCOMPARE(e.model().ListeTermine.value(0).left(8), QStringLiteral("20260301"));
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("01.03.2026 So: a"));
    }

    // A typed step code that the reader cannot read whole, or that its four
    // characters cannot hold, is refused when the field is left: a box names
    // the field and valid codes, the field keeps the focus and the text, and
    // the record is as before (also what typing stored on the way). What the
    // reader takes is stored as ever.
    void schrittCode_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert"); // the column; empty: refused
        QTest::newRow("Zyklus 1j") << "SKZyklus" << "1j" << "1J";
        QTest::newRow("Zyklus 14 Tage ohne Einheit") << "SKZyklus" << "14" << "14";
        QTest::newRow("Zyklus -") << "SKZyklus" << "-" << "-";
        QTest::newRow("ab 3t") << "SKVon" << "3t" << "3T";
        QTest::newRow("ab Einheit allein") << "SKVon" << "w" << "W";
        QTest::newRow("bis mit Blanks") << "SKBis" << " 5 t " << "5 T";
        QTest::newRow("bis Bruch mit Punkt") << "SKBis" << "1.5m" << "1.5M";
        QTest::newRow("bis 0T") << "SKBis" << "0t" << "-";
        QTest::newRow("bis leer") << "SKBis" << "" << "-";
        QTest::newRow("bis mit Vorzeichen") << "SKBis" << "-2W" << "-2W";
        QTest::newRow("Zyklus irgendwann") << "SKZyklus" << "irgendwann" << "";
        QTest::newRow("Zyklus alle zwei Wochen") << "SKZyklus" << "alle zwei Wochen" << "";
        QTest::newRow("Zyklus Stunden") << "SKZyklus" << "5h" << "";
        QTest::newRow("Zyklus --") << "SKZyklus" << "--" << "";
        QTest::newRow("Zyklus zu lang") << "SKZyklus" << "1000W" << "";
        QTest::newRow("ab Uhrzeit") << "SKVon" << "01:25" << "";
        QTest::newRow("ab mit Vorzeichen") << "SKVon" << "-3T" << "";
        QTest::newRow("bis Komma") << "SKBis" << "1,5M" << "";
    }
    void schrittCode()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        const QString alt = rec(QStringLiteral("20270101"), QStringLiteral("a"));
        Editor e({alt});
        Dialog::clearShown();
        QComboBox *k = e.kombi(feld);
        const int spalte = feld == u"SKVon" ? 8 : (feld == u"SKBis" ? 12 : 26);
        e.tippen(k, eingabe);
        e.weiter();
        if (!gespeichert.isEmpty()) {
            QVERIFY(Dialog::shown().isEmpty());
            QVERIFY(QApplication::focusWidget() != k);
            QCOMPARE(e.model().ListeTermine.value(0).mid(spalte, 4), gespeichert.leftJustified(4));
            return;
        }
        const QString name = feld == u"SKVon" ? QStringLiteral("melden ab")
                                              : (feld == u"SKBis" ? QStringLiteral("melden bis") : QStringLiteral("Zyklus"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().text,
                 QStringLiteral("»") + eingabe + QStringLiteral("« ist keine gültige Angabe für »") + name
                     + QStringLiteral("«.\r\n\r\nErlaubt sind »-« (nichts) oder eine Anzahl mit Einheit in höchstens "
                                      "vier Zeichen, zum Beispiel »3T« (Tage), »2W« (Wochen), »1M« (Monate), »1Q« "
                                      "(Quartale) oder »1J« (Jahre)."));
        QCOMPARE(Dialog::shown().first().style, int(Dialog::OKOnly | Dialog::Exclamation));
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(k->currentText(), eingabe);
        QCOMPARE(k->lineEdit()->selectedText(), eingabe);
        QCOMPARE(e.model().ListeTermine, QStringList{alt});
        QCOMPARE(e.model().Unsaved, qint16(0));
        QCOMPARE(e.panel(QStringLiteral("Unsaved")), QString());
        // Enter refuses it the same way; a code the reader takes then goes in.
        QTest::keyClick(k->lineEdit(), Qt::Key_Return);
        QCOMPARE(Dialog::shown().size(), 2);
        QCOMPARE(QApplication::focusWidget(), k);
        e.tippen(k, QStringLiteral("2w"));
        e.weiter();
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY(QApplication::focusWidget() != k);
        QCOMPARE(e.model().ListeTermine.value(0).mid(spalte, 4), QStringLiteral("2W  "));
    }

    // The menu bar opened with Alt takes the focus for a while and gives it
    // back: the field is not left, so a refused code says nothing then (the
    // menu's commands that need the fields refuse it themselves).
    void schrittCodeMenueleiste()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        e.tippen(k, QStringLiteral("irgendwann"));
        Dialog::clearShown();
        e.feld<QMenuBar>(QStringLiteral("MenuBar"))->setFocus(Qt::MenuBarFocusReason);
        k->setFocus(Qt::MenuBarFocusReason);
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(k->currentText(), QStringLiteral("irgendwann"));
        e.weiter();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), k);
    }

    // A code loaded as the file had it is no input: passing through its
    // field says nothing and changes nothing.
    void schrittCodeGeladen()
    {
        const QString alt = QStringLiteral("20270101-   -   -         IRGEAlle   a");
        Editor e({alt});
        Dialog::clearShown();
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        k->setFocus(Qt::TabFocusReason);
        e.weiter();
        QVERIFY(Dialog::shown().isEmpty());
        QVERIFY(QApplication::focusWidget() != k);
        QCOMPARE(e.model().ListeTermine, QStringList{alt});
    }

    // A text its field refuses gives no report day: the label under "melden
    // ab" or "melden bis" stays empty and its caption names no weekday, while
    // the text is typed, after the box and at the clock's tick; a code shows
    // its day again. A code the record holds as it was loaded is no input:
    // its day is the one the output reads from it.
    void meldetagOhneCode_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("ab 1,5M") << "SKVon" << "SBVon" << "Bezeichnung(1)" << "1,5M";
        QTest::newRow("ab 2Wmit Kollegen") << "SKVon" << "SBVon" << "Bezeichnung(1)" << "2Wmit Kollegen";
        QTest::newRow("bis 1,5M") << "SKBis" << "SBBis" << "Bezeichnung(2)" << "1,5M";
        QTest::newRow("bis 01:25") << "SKBis" << "SBBis" << "Bezeichnung(2)" << "01:25";
    }
    void meldetagOhneCode()
    {
        QFETCH(QString, feld);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const bool ab = feld == u"SKVon";
        const QString leer = ab ? QStringLiteral("melden ab") : QStringLiteral("melden bis");
        QComboBox *k = e.kombi(feld);
        e.tippen(k, text);
        QCOMPARE(e.panel(label), QString());
        QCOMPARE(e.panel(caption), leer);
        e.weiter();
        QCOMPARE(Dialog::shown().size(), 1);
        e.w->Zeit_Timer();
        QCOMPARE(e.panel(label), QString());
        QCOMPARE(e.panel(caption), leer);
        e.tippen(k, QStringLiteral("3t"));
        QCOMPARE(e.panel(label), ab ? QStringLiteral("29.12.2026") : QStringLiteral("04.01.2027"));
        QCOMPARE(e.panel(caption), leer + (ab ? QStringLiteral(" Di") : QStringLiteral(" Mo")));
    }

    void meldetagGeladen()
    {
        Editor e({QStringLiteral("20270101-   1,5M-         -   Alle   a")});
        QCOMPARE(e.panel(QStringLiteral("SBBis")), QStringLiteral("01.02.2027"));
        QCOMPARE(e.panel(QStringLiteral("Bezeichnung(2)")), QStringLiteral("melden bis Mo"));
    }

    void meldedatum_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("tage");
        QTest::addColumn<QString>("code");
        QTest::newRow("5") << "SBBis" << qint64(5) << "5T";
        QTest::newRow("999") << "SBBis" << qint64(999) << "999T";
        QTest::newRow("1000") << "SBBis" << qint64(1000) << "143W";
        QTest::newRow("7000") << "SBBis" << qint64(7000) << "230M";
        QTest::newRow("30440") << "SBBis" << qint64(30440) << "83J";
        QTest::newRow("400000") << "SBBis" << qint64(400000) << "999J";
        QTest::newRow("am Tag") << "SBBis" << qint64(0) << "-";
        QTest::newRow("ab 3 davor") << "SBVon" << qint64(-3) << "3T";
    }
    void meldedatum()
    {
        QFETCH(QString, label);
        QFETCH(qint64, tage);
        QFETCH(QString, code);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QString caption;
        e.w->setDatumswahl([&](const QString &c, const QDate &) -> std::optional<Tagwahl> {
            caption = c;
            return Tagwahl(QDate(2027, 1, 1).addDays(tage), true);
        });
        QTest::mouseClick(e.feld<QLabel>(label), Qt::LeftButton);
        const bool bis = label == u"SBBis";
        QCOMPARE(caption, bis ? QStringLiteral("Termin melden bis?") : QStringLiteral("Termin melden ab?"));
        QComboBox *feld = e.kombi(bis ? QStringLiteral("SKBis") : QStringLiteral("SKVon"));
        QCOMPARE(feld->currentText(), code);
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(bis ? TRMeldenBis(e.model().ListeTermine[0]) : TRMeldenAb(e.model().ListeTermine[0]),
                 code.leftJustified(4));
    }

    void meldedatumFalscheSeite()
    {
        Editor e({QStringLiteral("20270101-   1M  -         -   Alle   a")});
        QDate start;
        e.w->setDatumswahl([&](const QString &, const QDate &s) -> std::optional<Tagwahl> {
            start = s;
            return Tagwahl(s, true);
        });
        QCOMPARE(e.panel(QStringLiteral("SBBis")), QStringLiteral("01.02.2027"));
        // A month taken back through the picker becomes days.
        QTest::mouseClick(e.feld<QLabel>(QStringLiteral("SBBis")), Qt::LeftButton);
        QCOMPARE(start, QDate(2027, 2, 1));
        QCOMPARE(e.kombi(QStringLiteral("SKBis"))->currentText(), QStringLiteral("31T"));
        // A report-from day after the appointment is refused.
        e.w->setDatumswahl([](const QString &, const QDate &) -> std::optional<Tagwahl> {
            return Tagwahl(QDate(2027, 1, 2), true);
        });
        Dialog::clearShown();
        QTest::mouseClick(e.feld<QLabel>(QStringLiteral("SBVon")), Qt::LeftButton);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().text, QStringLiteral("Bitte wählen Sie einen Tag, der vor dem Termin liegt."));
        QCOMPARE(Dialog::shown().first().title, QStringLiteral("Termin melden ab"));
        QCOMPARE(e.kombi(QStringLiteral("SKVon"))->currentText(), QStringLiteral("-"));
    }

    void datumDoppelklick()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.w->setDatumswahl([](const QString &c, const QDate &s) -> std::optional<Tagwahl> {
            const bool frage = c == u"Wählen Sie ein Datum für den Termin" && s == QDate(2027, 1, 1);
            return Tagwahl(frage ? QDate(2027, 5, 6) : s, true);
        });
        QTest::mouseDClick(e.datum(), Qt::LeftButton);
        QCOMPARE(e.datum()->text(), QStringLiteral("06.05.2027"));
        QCOMPARE(e.model().ListeTermine[0].left(8), QStringLiteral("20270506"));
        QCOMPARE(QApplication::focusWidget(), e.meldung());
    }

    // The picker's text leaves the status panel when the picker closes, also
    // when the main window is not active yet as the focus moves (a real
    // modal picker takes the activation with it).
    void datumWahlStatus_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<QString>("status");
        QTest::newRow("gewählt") << true << "Wie lautet die Meldung?";
        QTest::newRow("abgebrochen") << false << "Wann ist der Termin? Doppelklick aktiviert das Kalenderblatt.";
    }
    void datumWahlStatus()
    {
        QFETCH(bool, gewaehlt);
        QFETCH(QString, status);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QString waehrend;
        e.w->setDatumswahl([&](const QString &, const QDate &) -> std::optional<Tagwahl> {
            waehrend = e.panel(QStringLiteral("Status"));
            QDialog wahl;
            wahl.show();
            QApplication::setActiveWindow(&wahl);
            QApplication::processEvents();
            wahl.hide();
            QApplication::setActiveWindow(nullptr);
            return gewaehlt ? std::optional<Tagwahl>(Tagwahl(QDate(2027, 5, 6), true)) : std::nullopt;
        });
        QTest::mouseDClick(e.datum(), Qt::LeftButton);
        QCOMPARE(waehrend, QStringLiteral("Wählen Sie ein Datum für den Termin"));
        QCOMPARE(e.panel(QStringLiteral("Status")), status);
    }

    void strgT()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QString());
        QTest::keyClick(e.meldung(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(TRMeldung(e.model().ListeTermine[0]), QStringLiteral("°°") + QString(80, u'-'));
    }

    // At most 1024 characters, a line break counting two; what is pasted
    // beyond is dropped.
    void meldungHoechstens1024()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QString());
        e.meldung()->insertPlainText(QStringLiteral("x\n") + QString(1100, u'y'));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("x\n") + QString(1021, u'y'));
        QCOMPARE(TRMeldung(e.model().ListeTermine[0]), QStringLiteral("x°°") + QString(1021, u'y'));
    }

    // A longer message of a loaded record loses nothing of its own when it is
    // edited: it may shrink, and what is typed into it is refused.
    void langeGeladeneMeldungBleibt()
    {
        QString lang = QStringLiteral("Wort");
        for (int i = 0; i < 150; ++i)
            lang += QStringLiteral(" Wort%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(lang.size(), 1204);
        Editor e({rec(QStringLiteral("20270101"), lang)});
        e.meldung()->setFocus();
        QTextCursor c = e.meldung()->textCursor();
        c.setPosition(1100);
        e.meldung()->setTextCursor(c);
        QTest::keyClick(e.meldung(), Qt::Key_X);
        QCOMPARE(TRMeldung(e.model().ListeTermine[0]), lang);
        QTest::keyClick(e.meldung(), Qt::Key_Backspace);
        QTest::keyClick(e.meldung(), Qt::Key_X);
        QCOMPARE(TRMeldung(e.model().ListeTermine[0]), QString(lang).remove(1099, 1));
    }

    void neuOhneVorgaben()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        int kalender = 0;
        e.w->setDatumswahl([&](const QString &, const QDate &s) -> std::optional<Tagwahl> {
            ++kalender;
            return Tagwahl(s, true);
        });
        e.befehl(QStringLiteral("PulEingeben"));
        QCOMPARE(e.model().ListeTermine, QStringList({rec(QStringLiteral("20270101"), QStringLiteral("a")),
                                                       QStringLiteral("202603011T  -   -         -   Alle   ?")}));
        QCOMPARE(e.model().Unsaved, qint16(1));
        QCOMPARE(e.liste()->currentIndex().row(), 1);
        QCOMPARE(kalender, 1);
        QCOMPARE(e.panel(QStringLiteral("Position")), QStringLiteral(" Termin 2 von 2 "));
    }

    void neuAusText()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        int kalender = 0;
        e.w->setDatumswahl([&](const QString &, const QDate &s) -> std::optional<Tagwahl> {
            ++kalender;
            return Tagwahl(s, true);
        });
        e.w->NeuTerminText = QStringLiteral("24.12.2026 Weihnachten");
        e.w->PulEingeben_Click();
        QCOMPARE(e.model().ListeTermine.value(1), QStringLiteral("202612241T  -   -         -   Alle   Weihnachten"));
        QCOMPARE(e.model().ListeTermine.value(0), rec(QStringLiteral("20270101"), QStringLiteral("a")));
        QCOMPARE(QApplication::focusWidget(), e.meldung());
        QCOMPARE(e.meldung()->textCursor().selectedText(), QStringLiteral("Weihnachten"));
        QVERIFY(e.w->NeuTerminText.isEmpty());
        QCOMPARE(kalender, 0);
    }

    // A hand-over whose first ten characters are no date appends nothing: a
    // record without a date key could never be saved.
    void neuAusTextOhneDatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("kurzes Datum") << "3.3.26 ?";
        QTest::newRow("kein Tag") << "31.02.2026 Termin";
        QTest::newRow("Text") << "Weihnachten";
    }
    void neuAusTextOhneDatum()
    {
        QFETCH(QString, text);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        Dialog::clearShown();
        e.w->NeuTerminText = text;
        e.w->PulEingeben_Click();
        QCOMPARE(e.model().ListeTermine, QStringList{rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QCOMPARE(boxen(QStringLiteral("»") + text
                       + QStringLiteral("« beginnt nicht mit einem gültigen Datum. Es wird kein Termin angelegt."))
                     .size(),
                 1);
        QVERIFY(e.w->NeuTerminText.isEmpty());
        QCOMPARE(e.datum()->text(), QStringLiteral("01.01.2027"));
        QCOMPARE(e.model().Unsaved, qint16(0));
    }

    void kopieren()
    {
        const QString a = rec(QStringLiteral("20270101"), QStringLiteral("a"));
        Editor e({a, rec(QStringLiteral("20270102"), QStringLiteral("b"))});
        IniWrite(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        e.befehl(QStringLiteral("PulKopieren"));
        QCOMPARE(e.model().ListeTermine.size(), 3);
        QCOMPARE(e.model().ListeTermine[2], a);
        QCOMPARE(e.model().Unsaved, qint16(0));
        QCOMPARE(e.liste()->currentIndex().row(), 2);
        QCOMPARE(QApplication::focusWidget(), e.datum());
    }

    void loeschen_data()
    {
        QTest::addColumn<QString>("bestaetigen");
        QTest::addColumn<bool>("frage");
        QTest::newRow("fragt") << QString() << true;
        QTest::newRow("2 fragt") << "2" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("abc") << "abc" << false;
    }
    void loeschen()
    {
        QFETCH(QString, bestaetigen);
        QFETCH(bool, frage);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a")), rec(QStringLiteral("20270102"), QStringLiteral("b")),
                  rec(QStringLiteral("20270103"), QStringLiteral("c"))});
        if (!bestaetigen.isNull())
            IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), bestaetigen);
        e.waehlen(2);
        Dialog::clearShown();
        if (frage) {
            // No keeps everything.
            Dialog::queueAnswer(Dialog::No);
            e.befehl(QStringLiteral("PulAusschneiden"));
            QCOMPARE(e.model().ListeTermine.size(), 3);
            Dialog::queueAnswer(Dialog::Yes);
        }
        e.befehl(QStringLiteral("PulAusschneiden"));
        QCOMPARE(e.model().ListeTermine.size(), 2);
        QCOMPARE(e.model().CurrentIndex, 1);
        QCOMPARE(e.liste()->currentIndex().row(), 1);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("b"));
        QCOMPARE(e.model().Unsaved, qint16(0));
        QCOMPARE(Dialog::shown().size(), frage ? 2 : 0);
        if (frage) {
            QCOMPARE(Dialog::shown().first().title, QStringLiteral("Termin löschen?"));
            QCOMPARE(Dialog::shown().first().text,
                     QStringLiteral("Sind Sie sicher, dass der Termin\r\n\r\n»c«\r\n\r\ngelöscht werden soll?"));
        }
    }

    // The question sets the message off by one empty line before and after
    // it; the message's own lines follow each other without one.
    void loeschenFrageZeilen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("Zahnarzt°°Unterlagen mitnehmen"))});
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::No);
        e.befehl(QStringLiteral("PulAusschneiden"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().text, QStringLiteral("Sind Sie sicher, dass der Termin\r\n\r\n»Zahnarzt\r\n"
                                                              "Unterlagen mitnehmen«\r\n\r\ngelöscht werden soll?"));
    }

    void loeschenErsteUndWeiter()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a")), rec(QStringLiteral("20270102"), QStringLiteral("b"))});
        IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        e.befehl(QStringLiteral("PulAusschneiden"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("b"));
        e.tippen(e.meldung(), QStringLiteral("neu"));
        QCOMPARE(e.model().ListeTermine, QStringList{rec(QStringLiteral("20270102"), QStringLiteral("neu"))});
        // The last one deleted leaves the placeholder, now unsaved.
        e.model().Unsaved = 0;
        e.befehl(QStringLiteral("PulAusschneiden"));
        QCOMPARE(e.model().ListeTermine, QStringList{QStringLiteral("20271231-   -   -         -   Alle   ?")});
        QCOMPARE(e.model().Unsaved, qint16(1));
    }

    void loeschenArchiv()
    {
        Editor e({QStringLiteral("20261224-   -   -         -   Alle   Geschenke°°kaufen")});
        IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        IniWrite(QString(), QString(), QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("1"));
        e.befehl(QStringLiteral("PulAusschneiden"));
        QCOMPARE(lesen(DateiAlteTermine), QByteArray("24.12.2026 Geschenke\xB0\xB0kaufen\r\n"));
    }

    void undoZweimal()
    {
        const QString a = rec(QStringLiteral("20270101"), QStringLiteral("a"));
        Editor e({a});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        const QString neu = rec(QStringLiteral("20270101"), QStringLiteral("neu"));
        QCOMPARE(e.model().ListeTermine[0], neu);
        QVERIFY(e.feld<QAction>(QStringLiteral("mnuUndo")));
        // Ctrl+Z in the message box is the window's undo, not the box's own.
        QTest::keyClick(e.meldung(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.model().ListeTermine[0], a);
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("01.01.2027 Fr: a"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("a"));
        e.befehl(QStringLiteral("mnuUndo"));
        QCOMPARE(e.model().ListeTermine[0], neu);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("neu"));
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("01.01.2027 Fr: neu"));
    }

    // No field undoes or redoes by itself, neither by key nor by its context
    // menu: Ctrl+Z is the record's undo alone. The field typed in and saved,
    // so the record's undo has nothing to undo; for a redo the field's own
    // undo slot, which no key or entry reaches, gave it something to redo.
    // The field and the record stay as they were.
    void feldUndoUnerreichbar_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("menue"); // the entry of the context menu, else the key
        const char *const felder[][2] = {{"STDatum", "02.01.2027"}, {"SKVon", "3T"},     {"SKBis", "2T"},
                                         {"SKAdresse", "Anna"},     {"SKFilter", "Mo"}, {"SKZyklus", "1W"},
                                         {"STMeldung", "neu"}};
        for (const auto &f : felder)
            for (const bool redo : {false, true})
                for (const bool menue : {false, true})
                    QTest::addRow("%s, %s %s", f[0], menue ? "Menü" : "Taste", redo ? "Wiederholen" : "Rückgängig")
                        << QString::fromLatin1(f[0]) << QString::fromLatin1(f[1]) << redo << menue;
    }
    void feldUndoUnerreichbar()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(bool, redo);
        QFETCH(bool, menue);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        auto *w = e.feld<QWidget>(feld);
        auto *kombi = qobject_cast<QComboBox *>(w);
        QLineEdit *zeile = kombi ? kombi->lineEdit() : qobject_cast<QLineEdit *>(w);
        const auto text = [&] { return zeile ? zeile->text() : e.meldung()->toPlainText(); };
        if (kombi)
            e.tippen(kombi, getippt);
        else
            e.tippen(w, getippt);
        e.befehl(QStringLiteral("PulSpeichern"));
        QCOMPARE(text(), getippt);
        QVERIFY(!e.feld<QAction>(QStringLiteral("mnuUndo"))->isEnabled());
        if (redo && zeile)
            zeile->undo();
        else if (redo)
            e.meldung()->undo();
        const QString vorher = text();
        const QStringList records = e.model().ListeTermine;
        QCOMPARE(QApplication::focusWidget(), w);
        if (!menue) {
            // Ctrl+Z or Ctrl+Shift+Z to the field with the focus, as a typed key goes.
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | (redo ? Qt::ShiftModifier : Qt::NoModifier));
        } else {
            // A right click into the edit; a click takes an enabled entry only.
            QWidget *ziel = zeile ? static_cast<QWidget *>(zeile) : e.meldung()->viewport();
            const QPoint ort = ziel->rect().center();
            QContextMenuEvent klick(QContextMenuEvent::Mouse, ort, ziel->mapToGlobal(ort));
            QApplication::sendEvent(ziel, &klick);
            QPointer<QMenu> popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(popup);
            // The entry as Qt labels it, its key after a tab where shown.
            const QString beschriftung = QCoreApplication::translate(zeile ? "QLineEdit" : "QWidgetTextControl",
                                                                     redo ? "&Redo" : "&Undo");
            QAction *eintrag = nullptr;
            for (QAction *a : popup->actions())
                if (a->text().section(u'\t', 0, 0) == beschriftung)
                    eintrag = a;
            if (eintrag && eintrag->isEnabled())
                eintrag->trigger();
            popup->close();
            QVERIFY2(eintrag, qPrintable(beschriftung));
        }
        QCOMPARE(text(), vorher);
        QCOMPARE(e.model().ListeTermine, records);
    }

    void grenze()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        IniWrite(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        TerminListe &l = e.model();
        while (l.ListeTermine.size() < 32000) {
            l.ListeTermine.append(l.ListeTermine.first());
            l.ListeAnzeige.append(l.ListeAnzeige.first());
        }
        l.rueckrufe.listeGeaendert();
        Dialog::clearShown();
        e.befehl(QStringLiteral("PulEingeben"));
        QCOMPARE(l.ListeTermine.size(), 32001);
        QCOMPARE(e.liste()->model()->rowCount(), 32001);
        QCOMPARE(Dialog::shown().size(), 0);
        e.befehl(QStringLiteral("PulEingeben"));
        e.befehl(QStringLiteral("PulKopieren"));
        QCOMPARE(l.ListeTermine.size(), 32001);
        QCOMPARE(boxen(QStringLiteral("Die maximale Anzahl der möglichen Termine ist leider erreicht.")).size(), 2);
        QVERIFY(!e.w->TerminAnfuegen(QString(), QString(), QString(), QString(), QString(), QString(), QString()));
        QCOMPARE(Dialog::shown().size(), 2);
    }

    void anfuegen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QVERIFY(e.w->TerminAnfuegen(QStringLiteral("kein Datum"), QString(), QString(), QString(), QString(), QString(),
                                    QString()));
        QCOMPARE(e.model().ListeTermine.value(1), QStringLiteral("202603011T  -   -         -   Alle   ?"));
        QCOMPARE(e.model().ListeTermine.value(0), rec(QStringLiteral("20270101"), QStringLiteral("a")));
    }

    void einstellungenBeimSchliessen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const QString ini = IniFileName(QString());
        IniWrite(QString(), QString(), QStringLiteral("SchriftGröße"), QStringLiteral("9.75"));
        IniWrite(QString(), QString(), QStringLiteral("SchriftHintergrundFarbe"), QStringLiteral("65535"));
        e.w->UseSettings();
        QCOMPARE(e.liste()->font().pointSizeF(), 9.75);
        QCOMPARE(e.meldung()->font().pointSizeF(), 9.75);
        QCOMPARE(e.datum()->palette().color(QPalette::Base), QColor(255, 255, 0));
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SchriftGröße"), QString()), QStringLiteral("9.75"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SchriftHintergrundFarbe"), QString()),
                 QStringLiteral("65535"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DefAdress"), QString()), QStringLiteral("Alle|Anna|"));
        QVERIFY(!IniRead(QString(), QString(), QStringLiteral("SchriftName"), QString()).isEmpty());
        QVERIFY(QFile::exists(ini));
    }

    // Closing without a change does not rewrite the data file with the same
    // bytes, but tells the online program to read it again; the addressees
    // go back in alphabetical order, each followed by a bar, and the next
    // start reads the same ones.
    void schliessenOhneAenderung_data()
    {
        QTest::addColumn<QString>("adressen");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("ending in a bar") << "Alle|Anna|" << "Alle|Anna|";
        QTest::newRow("no bar at the end") << "Alle|Root" << "Alle|Root|";
        QTest::newRow("not sorted") << "Root|Alle" << "Alle|Root|";
        QTest::newRow("a bar inside quotes") << "Zoe|\"B|C\"|Alle" << "Alle|\"B|C\"|Zoe|";
    }
    void schliessenOhneAenderung()
    {
        QFETCH(QString, adressen);
        QFETCH(QString, gespeichert);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a")), rec(QStringLiteral("20270102"), QStringLiteral("b"))},
                 false, adressen);
        QVERIFY(e.ok);
        const QByteArray daten = lesen(DateiTermine);
        struct stat vorher {};
        QCOMPARE(::stat(QFile::encodeName(DateiTermine).constData(), &vorher), 0);
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        struct stat nachher {};
        QCOMPARE(::stat(QFile::encodeName(DateiTermine).constData(), &nachher), 0);
        QCOMPARE(nachher.st_ino, vorher.st_ino);
        QCOMPARE(lesen(DateiTermine), daten);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DefAdress")), gespeichert);
        QStringList gelesen;
        const QComboBox *adresse = e.kombi(QStringLiteral("SKAdresse"));
        for (int i = 0; i < adresse->count(); ++i)
            gelesen.append(adresse->itemText(i));
        e.w.reset();
        Main wieder;
        QVERIFY(wieder.Form_Load());
        const QComboBox *neu = wieder.findChild<QComboBox *>(QStringLiteral("SKAdresse"));
        QStringList nochmal;
        for (int i = 0; i < neu->count(); ++i)
            nochmal.append(neu->itemText(i));
        QCOMPARE(nochmal, gelesen);
    }

    // A line the file holds in no built form (fields out of their columns,
    // the addressee in small letters) is shown at the start as it stands:
    // closing without a change leaves the data file as it was.
    void startLaesstZeileStehen()
    {
        const QString schief = QStringLiteral("20270101 1 M1Q      -         -   alle   verschoben");
        Editor e({schief, rec(QStringLiteral("20270102"), QStringLiteral("b"))});
        QVERIFY(e.ok);
        QCOMPARE(e.model().ListeTermine.value(0), schief);
        QCOMPARE(e.meldung()->toPlainText(), TRMeldung(schief));
        const QByteArray daten = lesen(DateiTermine);
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(lesen(DateiTermine), daten);
    }

    // A status text longer than its panel stays inside the panel and shows
    // whole in the panel's tooltip; a short one keeps the panel's own tip.
    void langerStatus()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        // The longest date beside it, the window at its smallest width.
        e.feld<QLabel>(QStringLiteral("Datum"))->setText(QStringLiteral(" Donnerstag, 30. September 2027, 39. Woche "));
        e.w->resize(e.w->minimumSize().width(), e.w->height());
        auto *status = e.feld<QLabel>(QStringLiteral("Status"));
        const QString lang = QStringLiteral("Termine exportieren... 284 Termine exportiert nach ")
                             + QString(8, u'x').replace(QStringLiteral("x"), QStringLiteral("/Zuvrigs-Delvor"))
                             + QStringLiteral("/Zuvrigs-Delvor-Export.caf");
        e.model().status(lang);
        QApplication::processEvents();
        QCOMPARE(status->text(), lang);
        const QRect position = e.feld<QLabel>(QStringLiteral("Position"))->geometry();
        QVERIFY(status->geometry().right() < position.left());
        QVERIFY(status->fontMetrics().horizontalAdvance(lang) > status->contentsRect().width());
        QCOMPARE(TestTooltip(status), lang);
        e.model().status(QStringLiteral("Bereit"));
        QCOMPARE(TestTooltip(status), QStringLiteral("Allgemeiner Hinweis"));
        QToolTip::hideText();
    }

    void schriftGroesse30()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        IniWrite(QString(), QString(), QStringLiteral("SchriftGröße"), QStringLiteral("30"));
        e.w->UseSettings();
        QCOMPARE(e.liste()->font().pointSizeF(), 12.75);
    }

    void nurLesen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))}, true);
        e.w->setDatumswahl([](const QString &, const QDate &) -> std::optional<Tagwahl> {
            return Tagwahl(QDate(2027, 2, 1), true);
        });
        const QByteArray daten = lesen(DateiTermine);
        QVERIFY(e.w->windowTitle().endsWith(QStringLiteral(" - nur Leserechte")));
        // The date field hands the focus on to the list; the message box is locked.
        e.datum()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), e.liste());
        QVERIFY(e.meldung()->isReadOnly());
        // Every field shows that it takes no input, and keys sent to it
        // change nothing.
        QVERIFY(e.datum()->isReadOnly());
        for (QWidget *text : std::initializer_list<QWidget *>{e.datum(), e.meldung()})
            QCOMPARE(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
        const QColor grau = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        for (const char *name : {"SKVon", "SKBis", "SKAdresse", "SKFilter", "SKZyklus"}) {
            QVERIFY2(!e.kombi(QString::fromLatin1(name))->isEnabled(), name);
            QCOMPARE(e.kombi(QString::fromLatin1(name))->palette().color(QPalette::Disabled, QPalette::Text), grau);
        }
        for (const char *name : {"SBVon", "SBBis"})
            QVERIFY2(!e.feld<QLabel>(QString::fromLatin1(name))->isEnabled(), name);
        QTest::keyClicks(e.datum(), QStringLiteral("5"));
        QTest::keyClicks(e.kombi(QStringLiteral("SKZyklus"))->lineEdit(), QStringLiteral("1J"));
        QTest::keyClicks(e.meldung(), QStringLiteral("x"));
        QTest::mouseClick(e.feld<QLabel>(QStringLiteral("SBBis")), Qt::LeftButton);
        QCOMPARE(e.datum()->text(), QStringLiteral("01.01.2027"));
        QCOMPARE(e.kombi(QStringLiteral("SKZyklus"))->currentText(), QStringLiteral("-"));
        QCOMPARE(e.kombi(QStringLiteral("SKBis"))->currentText(), QStringLiteral("-"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("a"));
        QCOMPARE(e.model().ListeTermine, QStringList{rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QCOMPARE(e.model().Unsaved, qint16(0));
        e.w->close();
        // Neither the look settings nor the data are written.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SchriftName"), QStringLiteral("-")), QStringLiteral("-"));
        QCOMPARE(lesen(DateiTermine), daten);
    }

    void beendenFragt_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<int>("antwort"); // 0: the box's default
        QTest::addColumn<bool>("frage");
        QTest::addColumn<bool>("endet");
        QTest::newRow("getippt, Vorgabe") << "getippt" << 0 << true << false;
        QTest::newRow("getippt, Nein") << "getippt" << int(Dialog::No) << true << false;
        QTest::newRow("getippt, Ja") << "getippt" << int(Dialog::Yes) << true << true;
        QTest::newRow("Datum getippt, nicht verlassen") << "datum" << 0 << true << false;
        QTest::newRow("angehängt wie aus einer Austauschdatei") << "angehaengt" << 0 << true << false;
        QTest::newRow("gelöscht") << "geloescht" << 0 << true << false;
        QTest::newRow("keine") << "keine" << 0 << false << true;
        QTest::newRow("nur sortiert") << "sortiert" << 0 << false << true;
        QTest::newRow("gespeichert") << "gespeichert" << 0 << false << true;
        QTest::newRow("gespeichert und wieder getippt") << "nachSpeichern" << 0 << true << false;
        QTest::newRow("nur Leserechte") << "leserechte" << 0 << false << true;
    }
    // "&Beenden" quits without saving; with unsaved changes it asks first,
    // and its default answer keeps the window with the changes.
    void beendenFragt()
    {
        QFETCH(QString, aenderung);
        QFETCH(int, antwort);
        QFETCH(bool, frage);
        QFETCH(bool, endet);
        const QString b = rec(QStringLiteral("20270101"), QStringLiteral("b"));
        const QString a = rec(QStringLiteral("20270102"), QStringLiteral("a"));
        Editor e({b, a}, aenderung == u"leserechte");
        QVERIFY(e.ok);
        if (aenderung == u"getippt") {
            e.tippen(e.meldung(), QStringLiteral("neu"));
        } else if (aenderung == u"datum") {
            e.tippen(e.datum(), QStringLiteral("3.1.27"));
        } else if (aenderung == u"angehaengt") {
            const QString r = rec(QStringLiteral("20270105"), QStringLiteral("aus der Austauschdatei"));
            e.model().ListeTermine.append(r);
            e.model().ListeAnzeige.append(DisplayLine(r));
            e.model().auswaehlen(2);
        } else if (aenderung == u"geloescht") {
            IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
            e.befehl(QStringLiteral("PulAusschneiden"));
        } else if (aenderung == u"sortiert") {
            e.befehl(QStringLiteral("PulOrdneMeldung"));
        } else if (aenderung == u"gespeichert" || aenderung == u"nachSpeichern") {
            e.tippen(e.meldung(), QStringLiteral("neu"));
            QVERIFY(e.w->PulSpeichern_Click());
            if (aenderung == u"nachSpeichern")
                e.tippen(e.meldung(), QStringLiteral("noch neuer"));
        }
        QCOMPARE(Editor::ende(), QList<int>{});
        const QByteArray daten = lesen(DateiTermine);
        const QStringList liste = e.model().ListeTermine;
        Dialog::clearShown();
        if (antwort)
            Dialog::queueAnswer(antwort);
        e.befehl(QStringLiteral("PulBeenden"));
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), frage ? 1 : 0);
        if (frage) {
            QCOMPARE(boxen[0].title, QStringLiteral("Beenden"));
            QCOMPARE(boxen[0].text, QStringLiteral("Die Änderungen an den Terminen sind nicht gespeichert – möchten Sie "
                                                   "das Programm wirklich ohne Speichern beenden?"));
            QCOMPARE(boxen[0].style, int(Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2));
        }
        QCOMPARE(Editor::ende(), endet ? QList<int>{0} : QList<int>{});
        // Nothing is saved either way; a window that stays keeps the changes.
        QCOMPARE(lesen(DateiTermine), daten);
        if (!endet) {
            QVERIFY(e.w->isVisible());
            // The date typed is checked and stored as at every quit.
            if (aenderung == u"datum")
                QCOMPARE(e.model().ListeTermine.value(0), rec(QStringLiteral("20270103"), QStringLiteral("b")));
            else
                QCOMPARE(e.model().ListeTermine, liste);
        }
    }

    void schliessenScheitert_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Schließfeld, Abbrechen") << "close" << int(Dialog::Cancel);
        QTest::newRow("F12, Abbrechen") << "PulBeendenUndSpeichern" << int(Dialog::Cancel);
        QTest::newRow("Knopf Ende, Abbrechen") << "btnEnde" << int(Dialog::Cancel);
        QTest::newRow("Schließfeld, Wiederholen") << "close" << int(Dialog::OK);
    }
    // A save that fails at closing says why in the plain save box, without
    // the program-error box; Abbrechen keeps the window open with the edits,
    // and a later close saves them.
    void schliessenScheitert()
    {
        QFETCH(QString, weg);
        QFETCH(int, antwort);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        const QByteArray alt = lesen(DateiTermine);
        const QString datei = DateiTermine;
        // A repeat gets through; a build that asks on and on stops failing.
        int fehlschlaege = antwort == Dialog::OK ? 1 : 3;
        TextDatei::setStoerung([&fehlschlaege, datei](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Oeffnen && pfad == datei && fehlschlaege-- > 0 ? EROFS : 0;
        });
        Dialog::clearShown();
        Dialog::queueAnswer(antwort);
        if (weg == u"close")
            e.w->close();
        else
            e.feld<QAction>(weg)->trigger();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Daten speichern"));
        QCOMPARE(boxen[0].style, int(Dialog::OKCancel | Dialog::Critical));
        QCOMPARE(boxen[0].text, QStringLiteral("Die Daten sind nicht gespeichert!\r\n\r\nDie Termine konnten nicht in die "
                                               "Datei '")
                                    + datei
                                    + QStringLiteral("' geschrieben werden: der Datenträger ist schreibgeschützt. Die "
                                                     "bisherige Datei ist unverändert, die Termine sind nicht "
                                                     "gespeichert.\r\n\r\nSoll das Speichern jetzt wiederholt werden?"));
        if (antwort == Dialog::OK) {
            TextDatei::setStoerung({});
            QCOMPARE(Editor::ende(), QList<int>{0});
            QVERIFY(lesen(DateiTermine).contains("Alle   neu\r\n"));
            return;
        }
        QCOMPARE(Editor::ende(), QList<int>{});
        QVERIFY(e.w->isVisible());
        QVERIFY(e.feld<QToolBar>(QStringLiteral("Coolbar"))->isVisible());
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("neu"));
        QCOMPARE(e.model().ListeTermine, QStringList{rec(QStringLiteral("20270101"), QStringLiteral("neu"))});
        QCOMPARE(e.model().Unsaved, qint16(1));
        QCOMPARE(lesen(DateiTermine), alt);
        // Room made: the next close saves the edit and ends.
        TextDatei::setStoerung({});
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        QVERIFY(lesen(DateiTermine).contains("Alle   neu\r\n"));
    }

    void abmeldenMitFrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("Abbrechen") << int(Dialog::Cancel) << true;
        QTest::newRow("Wiederholen") << int(Dialog::OK) << false;
    }
    // A logout that may ask: a failed save asks as at closing; Abbrechen
    // keeps the window with the edit and cancels the logout, and a later
    // close saves; a repeat that saves lets the logout go on.
    void abmeldenMitFrage()
    {
        QFETCH(int, antwort);
        QFETCH(bool, bleibt);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        const QByteArray alt = lesen(DateiTermine);
        const QString datei = DateiTermine;
        int fehlschlaege = bleibt ? 3 : 1;
        TextDatei::setStoerung([&fehlschlaege, datei](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Umbenennen && pfad == datei && fehlschlaege-- > 0 ? EACCES : 0;
        });
        Dialog::clearShown();
        Dialog::queueAnswer(antwort);
        int gefragt = 0, beendet = 0, abgebrochen = 0;
        e.w->Sitzungsende({[&] { return ++gefragt > 0; }, [&] { ++beendet; }, [&] { ++abgebrochen; }});
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Daten speichern"));
        QVERIFY(Dialog::shown()[0].text.startsWith(QStringLiteral("Die Daten sind nicht gespeichert!")));
        QCOMPARE(gefragt, 1);
        QCOMPARE(beendet, 1);
        QCOMPARE(abgebrochen, bleibt ? 1 : 0);
        QCOMPARE(Editor::ende(), QList<int>{});
        QCOMPARE(IniRead(QString(), QString(), Abmeldung::kNotiz), QString());
        if (!bleibt) {
            QVERIFY(lesen(DateiTermine).contains("Alle   neu\r\n"));
            return;
        }
        QCOMPARE(lesen(DateiTermine), alt);
        QCOMPARE(e.model().ListeTermine, QStringList{rec(QStringLiteral("20270101"), QStringLiteral("neu"))});
        TextDatei::setStoerung({});
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        QVERIFY(lesen(DateiTermine).contains("Alle   neu\r\n"));
    }

    void abmeldenOhneFrage_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("ordnerNimmtNichts"); // the data folder takes no new file
        QTest::addColumn<QStringList>("abgelegt");
        QTest::addColumn<QString>("hinweis");
        const QString neu = rec(QStringLiteral("20270105"), QStringLiteral("neu"));
        const QString holen = QStringLiteral("Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie sie "
                                             "in die Liste.");
        QTest::newRow("neu, neben der Termin-Datei") << "neu" << false << QStringList{neu} << holen;
        QTest::newRow("neu, im Einstellungsordner") << "neu" << true << QStringList{neu} << holen;
        QTest::newRow("geändert") << "geaendert" << false
                                  << QStringList{rec(QStringLiteral("20270101"), QStringLiteral("a anders"))}
                                  << holen + QStringLiteral(" Geänderte und gelöschte Termine stehen dort noch in ihrer "
                                                            "alten Fassung.");
        QTest::newRow("gelöscht") << "geloescht" << false << QStringList{}
                                  << "Gelöschte Termine stehen noch in der Liste.";
    }
    // A logout that may not ask: a failed save shows no box; the records the
    // data file lacks go to an exchange file beside it (in the settings
    // folder when the data folder takes none), and the next start names the
    // file in a box, once; the exchange load takes them back.
    void abmeldenOhneFrage()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, ordnerNimmtNichts);
        QFETCH(QStringList, abgelegt);
        QFETCH(QString, hinweis);
        const QString a = rec(QStringLiteral("20270101"), QStringLiteral("a"));
        const QString b = rec(QStringLiteral("20270102"), QStringLiteral("b"));
        Editor e({a, b});
        IniWrite(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
        IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        if (aenderung == u"neu") {
            e.model().ListeTermine.append(abgelegt[0]);
            e.model().ListeAnzeige.append(DisplayLine(abgelegt[0]));
            e.model().auswaehlen(2);
        } else if (aenderung == u"geaendert") {
            e.tippen(e.meldung(), QStringLiteral("a anders"));
        } else {
            e.waehlen(1);
            e.befehl(QStringLiteral("PulAusschneiden"));
        }
        const QByteArray alt = lesen(DateiTermine);
        const QString datenOrdner = QFileInfo(DateiTermine).absolutePath();
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &pfad) {
            const bool imDatenOrdner = QFileInfo(pfad).absolutePath() == datenOrdner;
            return s == TextDatei::Schritt::Oeffnen && imDatenOrdner
                           && (ordnerNimmtNichts || pfad == DateiTermine)
                       ? EACCES
                       : 0;
        });
        Dialog::clearShown();
        e.w->Sitzungsende({[] { return false; }, {}, {}});
        TextDatei::setStoerung({});
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(lesen(DateiTermine), alt);
        const QStringList dateien =
            QDir(ordnerNimmtNichts ? ordnerSub : datenOrdner).entryList({QStringLiteral("*.dx$")}, QDir::Files);
        QCOMPARE(dateien.size(), abgelegt.isEmpty() ? 0 : 1);
        const QString austausch =
            abgelegt.isEmpty() ? QString() : (ordnerNimmtNichts ? ordnerSub : datenOrdner) + u'/' + dateien[0];
        if (!abgelegt.isEmpty()) {
            QCOMPARE(dateien[0], QStringLiteral("Delvor nicht gespeichert 2026-03-01 09.00.00.dx$"));
            QCOMPARE(lesen(austausch), Codepage::encode(abgelegt.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        }

        // The next start says it, once.
        e.w.reset();
        {
            Main wieder(nullptr, 0);
            QVERIFY(wieder.Form_Load());
            const QList<Dialog::Shown> b = boxen(QStringLiteral("Beim Abmelden"));
            QCOMPARE(b.size(), 1);
            QCOMPARE(b[0].title, QStringLiteral("Daten speichern"));
            QCOMPARE(b[0].style, int(Dialog::OKOnly | Dialog::Exclamation));
            QString text = QStringLiteral("Beim Abmelden am 01.03.2026 um 09:00 Uhr konnten die Termine nicht "
                                          "gespeichert werden.\r\n\r\n");
            if (!abgelegt.isEmpty())
                text += QStringLiteral("Die Termine, die noch nicht in der Termin-Datei standen, liegen in der "
                                       "Austauschdatei »")
                        + austausch + QStringLiteral("«. ");
            text += hinweis + QStringLiteral("\r\n\r\nDie Termine konnten nicht in die Datei '") + DateiTermine
                    + QStringLiteral("' geschrieben werden: es fehlt die Berechtigung, im Ordner '") + datenOrdner
                    + QStringLiteral("' neue Dateien anzulegen. Die bisherige Datei ist unverändert, die Termine sind "
                                     "nicht gespeichert.");
            QCOMPARE(b[0].text, text);
            if (!abgelegt.isEmpty()) {
                // The exchange load takes them back.
                Dialog::queueText(austausch);
                wieder.findChild<QAction *>(QStringLiteral("mnuTaustauschLoad"))->trigger();
                QCOMPARE(wieder.liste().ListeTermine.mid(wieder.liste().ListeTermine.size() - abgelegt.size()),
                         abgelegt);
            }
        }
        Dialog::clearShown();
        Main dritte;
        QVERIFY(dritte.Form_Load());
        QCOMPARE(boxen(QStringLiteral("Beim Abmelden")).size(), 0);
    }

    // A logout whose save succeeded and that the desktop then cancelled: the
    // editor works on as before, its data reserved and its run not ended; a
    // second logout saves again, and the close that follows saves the edit
    // made since and ends the run.
    void abmeldungAbgebrochen_data()
    {
        QTest::addColumn<bool>("fragen");
        QTest::newRow("mit Frage") << true;
        QTest::newRow("ohne Frage") << false;
    }
    void abmeldungAbgebrochen()
    {
        QFETCH(bool, fragen);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const Main::Sitzung sitzung{[fragen] { return fragen; }, {}, {}};
        const QString inhaber = reserviert();
        QVERIFY(!inhaber.isEmpty());
        Dialog::clearShown();
        e.tippen(e.meldung(), QStringLiteral("vor dem Abmelden"));
        e.w->Sitzungsende(sitzung);
        QVERIFY(lesen(DateiTermine).contains("Alle   vor dem Abmelden\r\n"));
        // Cancelled: nothing of the end has run.
        QCOMPARE(reserviert(), inhaber);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Ver")), QString());
        QCOMPARE(Editor::ende(), QList<int>{});
        QVERIFY(e.w->isVisible());

        e.tippen(e.meldung(), QStringLiteral("nach dem Abbruch"));
        e.w->Sitzungsende(sitzung);
        QVERIFY(lesen(DateiTermine).contains("Alle   nach dem Abbruch\r\n"));
        QCOMPARE(reserviert(), inhaber);

        e.tippen(e.meldung(), QStringLiteral("zuletzt"));
        e.w->close();
        QVERIFY(lesen(DateiTermine).contains("Alle   zuletzt\r\n"));
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(reserviert(), QString());
        QVERIFY(!IniRead(QString(), QString(), QStringLiteral("Ver")).isEmpty());
        QCOMPARE(Dialog::shown().size(), 0);
    }

    // A date typed key by key and not yet left, at a save where nobody may
    // be asked (a logout that may not ask, the application's quit): taken
    // without a box only where the save keeps it as typed; a date the check
    // would warn about (a report range in the past), one the save would
    // archive or move on by its cycle (a year still being typed, "202"), and
    // a text that is no date are not taken. The record keeps the date it had,
    // nothing reaches the archive, the field keeps the text for the check
    // that leaving it makes, and "&Beenden" still asks.
    void abmeldenDatumOhneFrage_data()
    {
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("genommen");
        QTest::addColumn<bool>("anwendung"); // the application quits; else a logout that may not ask
        const struct
        {
            const char *name, *zyklus, *getippt;
            bool genommen;
        } faelle[] = {
            {"ein Datum", "-", "05.01.27", true},
            {"Meldebereich vorbei", "-", "01.02.26", false},
            {"kein Datum", "-", "31.02.27", false},
            {"Jahr halb getippt", "-", "24.12.202", false},
            {"wöchentlich, ein Datum", "1W", "05.01.27", true},
            {"wöchentlich, Jahr halb getippt", "1W", "15.01.202", false},
            {"wöchentlich, vorbei", "1W", "01.02.26", false},
        };
        for (const auto &f : faelle)
            for (const bool anwendung : {false, true})
                QTest::newRow(qPrintable(QString::fromUtf8(f.name)
                                         + (anwendung ? QStringLiteral(", Anwendungsende") : QString())))
                    << f.zyklus << f.getippt << f.genommen << anwendung;
    }
    void abmeldenDatumOhneFrage()
    {
        QFETCH(QString, zyklus);
        QFETCH(QString, getippt);
        QFETCH(bool, genommen);
        QFETCH(bool, anwendung);
        QuitSchlucker schlucker;
        const QString vorher = QStringLiteral("20270101-   -   -         ") + zyklus.leftJustified(4)
                               + QStringLiteral("Alle   a");
        Editor e({vorher});
        QLineEdit *d = e.datum();
        d->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : getippt) {
            QTest::keyClick(d, c.toLatin1());
            QCoreApplication::processEvents();
        }
        QCOMPARE(d->text(), getippt);
        QVERIFY(d->hasFocus());
        Dialog::clearShown();
        QVERIFY(ohneFrageEnden(e, anwendung, schlucker));
        QCOMPARE(Dialog::shown().size(), 0);
        const QString datum = genommen ? Schritt::datumText(*DatumLesen(getippt)) : QString();
        const QString record =
            genommen ? QString(vorher).replace(0, 8, datum.right(4) + datum.mid(3, 2) + datum.left(2)) : vorher;
        QCOMPARE(e.model().ListeTermine, QStringList{record});
        QCOMPARE(lesen(DateiTermine),
                 Codepage::encode(TerminDateiKopf() + QStringLiteral("\r\n") + record + QStringLiteral("\r\n")));
        QVERIFY(!QFile::exists(DateiAlteTermine));
        QCOMPARE(d->text(), genommen ? datum : getippt);
        // A text not taken is checked when the field is left, as ever.
        QCOMPARE(d->isModified(), !genommen);
        if (anwendung || genommen)
            return;
        // The logout cancelled: "&Beenden" checks the text and asks, its
        // default "Nein" keeping the window.
        QApplication::setActiveWindow(e.w.get());
        e.befehl(QStringLiteral("PulBeenden"));
        QVERIFY(!Dialog::shown().isEmpty());
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Beenden"));
        QVERIFY(Editor::ende().isEmpty());
    }

    // A step code typed key by key passes through codes the field takes
    // ("1000" of "1000W", "1" of "1,5M", "1234" of "12345") on its way to a
    // text it refuses. A save where nobody may be asked (a logout that may
    // not ask, the application's quit) stores the code the field had when
    // it was last accepted, never such a prefix, and shows no box; the field
    // keeps the text typed, which leaving it still refuses.
    void abmeldenCodeOhneFrage_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("pause");    // a pause after the first key
        QTest::addColumn<bool>("anwendung"); // the application quits; else a logout that may not ask
        // The focus came with the window's activation, which the field's
        // focus handling lets pass (as a menu's return).
        QTest::addColumn<bool>("mitFenster");
        const struct
        {
            const char *feld;
            const char *getippt;
        } felder[] = {{"SKZyklus", "1000W"}, {"SKVon", "1,5M"}, {"SKBis", "12345"}};
        for (const auto &f : felder) {
            const QString name = QString::fromLatin1(f.feld) + u' ' + QString::fromUtf8(f.getippt);
            for (const bool pause : {false, true})
                for (const bool anwendung : {false, true})
                    QTest::newRow(qPrintable(name + (pause ? QStringLiteral(", Pause") : QString())
                                             + (anwendung ? QStringLiteral(", Anwendungsende") : QString())))
                        << f.feld << f.getippt << pause << anwendung << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", Fokus mit dem Fenster")))
                << f.feld << f.getippt << false << false << true;
        }
    }
    void abmeldenCodeOhneFrage()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(bool, pause);
        QFETCH(bool, anwendung);
        QFETCH(bool, mitFenster);
        QuitSchlucker schlucker;
        const QString vorher = QStringLiteral("202701013T  -   -         1J  Alle   ");
        Editor e({vorher + u'a'});
        // A change the save must write, so the file shows what it took.
        e.tippen(e.meldung(), QStringLiteral("neu"));
        QComboBox *k = e.kombi(feld);
        k->setFocus(mitFenster ? Qt::ActiveWindowFocusReason : Qt::TabFocusReason);
        QTest::keyClick(k->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        for (qsizetype i = 0; i < getippt.size(); ++i) {
            QTest::keyClick(k->lineEdit(), getippt[i].toLatin1());
            QCoreApplication::processEvents();
            if (i == 0 && pause)
                QTest::qWait(100);
        }
        QCOMPARE(k->currentText(), getippt);
        Dialog::clearShown();
        QVERIFY(ohneFrageEnden(e, anwendung, schlucker));
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(lesen(DateiTermine),
                 Codepage::encode(TerminDateiKopf() + QStringLiteral("\r\n") + vorher + QStringLiteral("neu\r\n")));
        QCOMPARE(e.model().ListeTermine, QStringList{vorher + QStringLiteral("neu")});
        QCOMPARE(k->currentText(), getippt);
        if (anwendung)
            return;
        // The logout cancelled: the text is still refused when the field is left.
        QApplication::setActiveWindow(e.w.get());
        QCOMPARE(QApplication::focusWidget(), k);
        Dialog::queueAnswer(Dialog::OK);
        e.weiter();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(k->currentText(), getippt);
        QCOMPARE(e.model().ListeTermine, QStringList{vorher + QStringLiteral("neu")});
    }

    // A code the field took without being left (saved with Ctrl+S, chosen
    // from its list, picked as a report day) is the one a text refused
    // after it gives way to: a save where nobody may be asked keeps it.
    void abmeldenCodeNachAnnahme_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("code");
        QTest::newRow("Strg+S") << "Strg+S" << "2W";
        QTest::newRow("aus der Liste") << "Liste" << "2W";
        QTest::newRow("Meldetag gewählt") << "Meldetag" << "14T";
    }
    void abmeldenCodeNachAnnahme()
    {
        QFETCH(QString, weg);
        QFETCH(QString, code);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.w->setDatumswahl([](const QString &, const QDate &) -> std::optional<Tagwahl> {
            return Tagwahl(QDate(2027, 1, 15), true);
        });
        QComboBox *k = e.kombi(QStringLiteral("SKBis"));
        // The code typed first, then taken as it stands.
        e.tippen(k, code);
        if (weg == u"Strg+S") {
            QTest::keyClick(k->lineEdit(), Qt::Key_S, Qt::ControlModifier);
        } else if (weg == u"Liste") {
            const int i = k->findText(code);
            QVERIFY(i >= 0);
            k->setCurrentIndex(i);
            Q_EMIT k->activated(i);
        } else {
            QTest::mouseClick(e.feld<QLabel>(QStringLiteral("SBBis")), Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(k->currentText(), code);
        QTest::keyClick(k->lineEdit(), Qt::Key_End);
        QTest::keyClick(k->lineEdit(), 'x');
        QCOMPARE(k->currentText(), code + u'x');
        Dialog::clearShown();
        e.w->Sitzungsende({[] { return false; }, {}, {}});
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(TRMeldenBis(e.model().ListeTermine.value(0)), code.leftJustified(4));
        QVERIFY(lesen(DateiTermine).contains(("20270101-   " + code.leftJustified(4)).toLatin1()));
    }

    // The application quits (the desktop's session ends): the window closes
    // without asking anybody, also where the save fails; what the data file
    // lacks is then kept in one exchange file, also after a logout that kept
    // it already; the run ends, its reservation released.
    void anwendungEndet_data()
    {
        QTest::addColumn<bool>("speichernGeht");
        QTest::addColumn<bool>("vorherAbgemeldet");
        QTest::addColumn<QString>("zyklus"); // typed into the cycle field
        QTest::newRow("gespeichert") << true << false << "";
        QTest::newRow("nicht gespeichert") << false << false << "";
        QTest::newRow("nicht gespeichert, nach der Abmeldung") << false << true << "";
        // A text the field refuses asks nothing now: it is not taken.
        QTest::newRow("gespeichert, Zyklus abgelehnt") << true << false << "alle zwei Wochen";
    }
    void anwendungEndet()
    {
        QFETCH(bool, speichernGeht);
        QFETCH(bool, vorherAbgemeldet);
        QFETCH(QString, zyklus);
        // Installed before the window's own filter, so it sees the quit
        // last: it keeps the test's event loop from ending.
        QuitSchlucker schlucker;
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.tippen(e.meldung(), QStringLiteral("neu"));
        if (!zyklus.isEmpty())
            e.tippen(e.kombi(QStringLiteral("SKZyklus")), zyklus);
        const QByteArray alt = lesen(DateiTermine);
        const QString datei = DateiTermine;
        if (!speichernGeht)
            TextDatei::setStoerung([datei](TextDatei::Schritt s, const QString &pfad) {
                return s == TextDatei::Schritt::Oeffnen && pfad == datei ? EACCES : 0;
            });
        Dialog::clearShown();
        if (vorherAbgemeldet)
            e.w->Sitzungsende({[] { return false; }, {}, {}});
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        TextDatei::setStoerung({});
        QVERIFY(schlucker.gesehen);
        QCOMPARE(Dialog::shown().size(), 0);
        QCOMPARE(Editor::ende(), QList<int>{0});
        QVERIFY(!e.w->isVisible());
        QCOMPARE(reserviert(), QString());
        const QStringList behalten =
            QDir(QFileInfo(datei).absolutePath()).entryList({QStringLiteral("*.dx$")}, QDir::Files);
        if (speichernGeht) {
            QVERIFY(lesen(datei).contains("Alle   neu\r\n"));
            QCOMPARE(behalten.size(), 0);
        } else {
            QCOMPARE(lesen(datei), alt);
            QCOMPARE(behalten.size(), 1);
            QCOMPARE(lesen(QFileInfo(datei).absolutePath() + u'/' + behalten[0]),
                     Codepage::encode(rec(QStringLiteral("20270101"), QStringLiteral("neu")) + QStringLiteral("\r\n")));
        }
    }

    // A data folder without appointments: the placeholder the empty list
    // shows is not saved, neither when the window closes untouched nor beside
    // a new appointment.
    void leereListe_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::newRow("unberührt") << false;
        QTest::newRow("ein neuer Termin") << true;
    }
    void leereListe()
    {
        QFETCH(bool, neu);
        Editor e({});
        QVERIFY(e.ok);
        QCOMPARE(e.liste()->model()->index(0, 0).data().toString(), QStringLiteral("31.12.2027 Fr: ?"));
        QByteArray erwartet = Codepage::encode(TerminDateiKopf()) + "\r\n";
        if (neu) {
            IniWrite(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
            e.befehl(QStringLiteral("PulEingeben"));
            e.tippen(e.meldung(), QStringLiteral("Zahnarzt"));
            erwartet += "202603011T  -   -         -   Alle   Zahnarzt\r\n";
        }
        e.w->close();
        QCOMPARE(Editor::ende(), QList<int>{0});
        QCOMPARE(lesen(DateiTermine), erwartet);
    }

    void layout()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        IniWrite(QString(), QString(), QStringLiteral("TxtEingabeGr"), QStringLiteral("40"));
        e.w->resize(1000, 900);
        QCoreApplication::processEvents();
        const LayoutMasse m = e.w->layoutMasse();
        QCOMPARE(m.rahmenHoehe, 3000);
        const auto *rahmen = e.feld<QFrame>(QStringLiteral("Rahmen"));
        QVERIFY(qAbs(rahmen->height() - 3000 * e.w->logicalDpiY() / 1440) <= 1);
        QVERIFY(e.liste()->height() > rahmen->height());
        QVERIFY(rahmen->geometry().top() > e.liste()->geometry().bottom());
    }
};

DELVOR_TEST_GUI_MAIN(GuiMain)
#include "gui_main.moc"
