// The step-code fields of the editor (report-from, report-until, cycle)
// driven key by key: a text a field refuses belongs to the appointment it was
// typed for, and what typing stored of it goes back to what the field had
// before that typing.
#include "EditorTest.h"

#include <QTemporaryDir>

class GuiSchrittcodes : public QObject
{
    Q_OBJECT

    // Types into the field key by key, the events of each key handled.
    static void tasten(QComboBox *k, const QString &text)
    {
        if (!k->hasFocus()) {
            k->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        QTest::keyClick(k->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            QTest::keyClick(k->lineEdit(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    void init() { Dialog::clearShown(); }

    // A text the cycle field refuses ("1000W") typed for A, then another
    // appointment shown (or A as it was before its change): the fields show
    // that record, the text goes with A, and Ctrl+S saves at once, no cycle
    // of A's typing stored anywhere.
    void abgelehnterCodeGehtMitSeinemTermin_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("meldung"); // the message shown afterwards
        QTest::addColumn<QString>("zyklus");  // the cycle shown afterwards
        QTest::newRow("gelöscht") << "Löschen" << "b" << "-";
        // The one that follows holds the same line: it is another all the same.
        QTest::newRow("gelöscht, seine Kopie folgt") << "Löschen, Kopie" << "a" << "1J";
        QTest::newRow("rückgängig") << "Rückgängig" << "a" << "1J";
        QTest::newRow("Listentaste") << "Listentaste" << "b" << "-";
        QTest::newRow("Schnellsuche") << "Schnellsuche" << "b" << "-";
        QTest::newRow("Austauschdatei geladen") << "Austausch" << "c" << "2W";
        QTest::newRow("angefügt") << "Anfügen" << "c" << "2W";
    }
    void abgelehnterCodeGehtMitSeinemTermin()
    {
        QFETCH(QString, weg);
        QFETCH(QString, meldung);
        QFETCH(QString, zyklus);
        const QString a = QStringLiteral("20270101-   -   -         1J  Alle   a");
        const QString b = QStringLiteral("20270102-   -   -         -   Alle   b");
        const QString c = QStringLiteral("20270103-   -   -         2W  Alle   c");
        Editor e({a, b});
        IniWrite(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("0"));
        QTemporaryDir ordner;
        const QString austausch = ordner.filePath(QStringLiteral("c.dx$"));
        TestUmgebung::writeFile(austausch, {c});
        if (weg == u"Rückgängig") {
            // A change of A that undo takes back.
            e.tippen(e.meldung(), QStringLiteral("a neu"));
        } else if (weg == u"Löschen, Kopie") {
            // A copy of A, which the save puts right after it.
            IniWrite(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("0"));
            e.befehl(QStringLiteral("PulKopieren"));
            e.befehl(QStringLiteral("PulSpeichern"));
            QCOMPARE(e.model().ListeTermine, (QStringList{a, a, b}));
            e.waehlen(0);
        }
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        tasten(k, QStringLiteral("1000W"));
        QCOMPARE(k->currentText(), QStringLiteral("1000W"));
        QCOMPARE(QApplication::focusWidget(), k);
        if (weg.startsWith(u"Löschen")) {
            QTest::keyClick(k->lineEdit(), Qt::Key_Y, Qt::ControlModifier);
        } else if (weg == u"Rückgängig") {
            QTest::keyClick(k->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
        } else if (weg == u"Listentaste") {
            QTest::keyClick(e.liste(), Qt::Key_Down);
        } else if (weg == u"Schnellsuche") {
            e.feld<QLineEdit>(QStringLiteral("txtSuche"))->setText(QStringLiteral("b"));
        } else if (weg == u"Austausch") {
            Dialog::queueText(austausch);
            e.w->mnuTaustauschLoad_Click();
        } else {
            QVERIFY(e.w->TerminAnfuegen(QStringLiteral("03.01.2027"), QStringLiteral("-"), QStringLiteral("-"),
                                        QString(), QString(), QStringLiteral("2W"), QStringLiteral("c")));
        }
        QCOMPARE(e.meldung()->toPlainText(), meldung);
        QCOMPARE(k->currentText(), zyklus);
        QCOMPARE(TRZyklus(e.model().ListeTermine.value(e.model().CurrentIndex)).trimmed(), zyklus);
        // Nothing is refused any more: Ctrl+S saves at once.
        Dialog::clearShown();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(e.model().Unsaved, qint16(0));
        const QByteArray datei = lesen(DateiTermine);
        QVERIFY(!datei.contains("1000"));
        if (!weg.startsWith(u"Löschen"))
            QVERIFY(datei.contains((b + QStringLiteral("\r\n")).toLatin1()));
    }

    // The record changed otherwise while the cycle field kept the focus (its
    // caption double-clicked): a text it refuses typed after that takes the
    // column back to what the field had just before the typing, not at the
    // focus, and Unsaved stays set.
    void vorherNachAndererAenderung()
    {
        Editor e({QStringLiteral("20270101-   -   -         1J  Alle   a")});
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        k->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::mouseDClick(e.feld<QLabel>(QStringLiteral("BezZyklus")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), k);
        QCOMPARE(k->currentText(), QStringLiteral("-"));
        const QString geaendert = QStringLiteral("20270101-   -   -         -   Alle   a");
        QCOMPARE(e.model().ListeTermine, QStringList{geaendert});
        QCOMPARE(e.model().Unsaved, qint16(1));
        tasten(k, QStringLiteral("1000W"));
        QCOMPARE(k->currentText(), QStringLiteral("1000W"));
        QCOMPARE(e.model().ListeTermine, QStringList{geaendert});
        QCOMPARE(e.model().Unsaved, qint16(1));
    }

    // A double click into the list while the cycle field holds a text it
    // refuses: refused as a click is, the appointment stays selected and
    // shown, the field keeps its text and the focus.
    void listenDoppelklick()
    {
        const QString a = QStringLiteral("20270101-   -   -         1J  Alle   a");
        const QString b = QStringLiteral("20270102-   -   -         -   Alle   b");
        Editor e({a, b});
        QComboBox *k = e.kombi(QStringLiteral("SKZyklus"));
        tasten(k, QStringLiteral("1000W"));
        const QPoint zeile = e.liste()->visualRect(e.liste()->model()->index(1, 0)).center();
        QTest::mouseDClick(e.liste()->viewport(), Qt::LeftButton, {}, zeile);
        QCoreApplication::processEvents();
        QVERIFY(!Dialog::shown().isEmpty());
        QCOMPARE(e.liste()->currentIndex().row(), 0);
        QCOMPARE(e.model().CurrentIndex, 0);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("a"));
        QCOMPARE(k->currentText(), QStringLiteral("1000W"));
        QCOMPARE(e.w->focusWidget(), k);
        QCOMPARE(e.model().ListeTermine, (QStringList{a, b}));
    }
};

DELVOR_TEST_GUI_MAIN(GuiSchrittcodes)
#include "gui_schrittcodes.moc"
