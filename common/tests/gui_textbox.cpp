// Insert at the caret, select the quoted text, enable a window's controls.
#include "TestUmgebung.h"
#include "TextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

class GuiTextBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void insertAtCaretLineEdit()
    {
        QLineEdit box(QStringLiteral("Heute ist Tag"));
        box.setSelection(6, 3); // "ist"
        InsertAtCaret(&box, QStringLiteral("war"));
        QCOMPARE(box.text(), QStringLiteral("Heute war Tag"));
        QCOMPARE(box.cursorPosition(), 9);
        box.setCursorPosition(0);
        InsertAtCaret(&box, QStringLiteral(">"));
        QCOMPARE(box.text(), QStringLiteral(">Heute war Tag"));
        QCOMPARE(box.cursorPosition(), 1);
    }

    void insertAtCaretPlainText()
    {
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("eins\nzwei"));
        QTextCursor c = box.textCursor();
        c.setPosition(5);
        c.setPosition(9, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
        InsertAtCaret(&box, QStringLiteral("[Alter]"));
        QCOMPARE(box.toPlainText(), QStringLiteral("eins\n[Alter]"));
        QCOMPARE(box.textCursor().position(), 12);
        QVERIFY(!box.textCursor().hasSelection());
    }

    // What is too much for 7 goes from just before the caret ("|"), a line
    // break counting two; a character of two halves goes whole, never one
    // half. A text that was longer before the edit may keep that length.
    void laengeBegrenzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<QString>("rest");
        QTest::newRow("Zeichen") << "abcdefg|xy" << 7 << "abcde|xy";
        QTest::newRow("Zeilenumbruch") << "abcde\n|xy" << 7 << "abcde|xy";
        QTest::newRow("zwei Hälften") << QStringLiteral("abcd\U0001F600|xy") << 7 << "abcd|xy";
        QTest::newRow("zwei Hälften vor dem Rest") << QStringLiteral("abcd\U0001F600f|xy") << 7 << "abcd|xy";
        QTest::newRow("länger geladen") << "abcdefgh|ij" << 9 << "abcdefg|ij";
        QTest::newRow("länger geladen, ersetzt") << "abcdefgh|ij" << 10 << "abcdefgh|ij";
    }
    void laengeBegrenzen()
    {
        QFETCH(QString, text);
        QFETCH(int, vorher);
        QFETCH(QString, rest);
        QPlainTextEdit box;
        const int caret = int(text.indexOf(u'|'));
        box.setPlainText(text.remove(caret, 1));
        QTextCursor c = box.textCursor();
        c.setPosition(caret);
        box.setTextCursor(c);
        const bool genommen = rest.size() - 1 < text.size();
        QCOMPARE(LaengeBegrenzen(&box, 7, vorher), genommen);
        const int bleibt = int(rest.indexOf(u'|'));
        QCOMPARE(box.toPlainText(), rest.remove(bleibt, 1));
        QCOMPARE(box.textCursor().position(), bleibt);
    }

    void selectQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        QTest::newRow("inside") << "sag \"Guten Tag\" jetzt" << 8 << "Guten Tag";
        QTest::newRow("caret before closing quote") << "x \"ab\" y" << 4 << "ab";
        QTest::newRow("quotes on two lines") << "\"eins\nzwei\"" << 3 << "";
        QTest::newRow("no quotes") << "ohne" << 2 << "";
    }
    void selectQuoted()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        QPlainTextEdit box;
        box.setPlainText(text);
        QTextCursor c = box.textCursor();
        c.setPosition(caret);
        box.setTextCursor(c);
        SelectQuotedAtCaret(&box);
        QCOMPARE(box.textCursor().selectedText(), selected);

        QLineEdit line(QString(text).replace(u'\n', u' '));
        line.setCursorPosition(caret);
        SelectQuotedAtCaret(&line);
        if (!text.contains(u'\n'))
            QCOMPARE(line.selectedText(), selected);
    }

    void enableControls()
    {
        QWidget window;
        auto *a = new QPushButton(&window);
        auto *b = new QLineEdit(&window);
        auto *keep = new QPushButton(&window);
        keep->setProperty("Tag", QStringLiteral("x;nodisable"));
        EnableControls(false, &window);
        QVERIFY(!a->isEnabled());
        QVERIFY(!b->isEnabled());
        QVERIFY(keep->isEnabled());
        EnableControls(true, &window);
        QVERIFY(a->isEnabled() && b->isEnabled());
        EnableControls(false); // no active window: nothing happens
    }
};

DELVOR_TEST_GUI_MAIN(GuiTextBox)
#include "gui_textbox.moc"
