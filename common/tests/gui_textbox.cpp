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

    // What is too much goes from just before the caret ("|"), a line break
    // counting two; a character of two halves goes whole, never one half.
    void laengeBegrenzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rest");
        QTest::newRow("Zeichen") << "abcdefg|xy" << "abcde|xy";
        QTest::newRow("Zeilenumbruch") << "abcde\n|xy" << "abcde|xy";
        QTest::newRow("zwei Hälften") << QStringLiteral("abcd\U0001F600|xy") << "abcd|xy";
        QTest::newRow("zwei Hälften vor dem Rest") << QStringLiteral("abcd\U0001F600f|xy") << "abcd|xy";
    }
    void laengeBegrenzen()
    {
        QFETCH(QString, text);
        QFETCH(QString, rest);
        QPlainTextEdit box;
        const int caret = int(text.indexOf(u'|'));
        box.setPlainText(text.remove(caret, 1));
        QTextCursor c = box.textCursor();
        c.setPosition(caret);
        box.setTextCursor(c);
        QVERIFY(LaengeBegrenzen(&box, 7));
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
