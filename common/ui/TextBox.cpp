// TextBox – text-box and control helpers.
#include "TextBox.h"

#include "Sanduhr.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace {

// Text, caret (start of the selection) and selection length of a box.
struct Lage {
    QString text;
    int caret = 0;
    int laenge = 0;
};

bool lesen(QWidget *box, Lage *lage)
{
    if (auto *le = qobject_cast<QLineEdit *>(box)) {
        lage->text = le->text();
        lage->caret = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        lage->laenge = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
        return true;
    }
    QTextCursor c;
    if (auto *pe = qobject_cast<QPlainTextEdit *>(box)) {
        lage->text = pe->toPlainText();
        c = pe->textCursor();
    } else if (auto *te = qobject_cast<QTextEdit *>(box)) {
        lage->text = te->toPlainText();
        c = te->textCursor();
    } else {
        return false;
    }
    lage->caret = c.selectionStart();
    lage->laenge = c.selectionEnd() - c.selectionStart();
    return true;
}

void waehlen(QWidget *box, int start, int laenge)
{
    if (auto *le = qobject_cast<QLineEdit *>(box)) {
        le->setSelection(start, laenge);
        return;
    }
    auto setzen = [&](QTextCursor c) {
        c.setPosition(start);
        c.setPosition(start + laenge, QTextCursor::KeepAnchor);
        return c;
    };
    if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        pe->setTextCursor(setzen(pe->textCursor()));
    else if (auto *te = qobject_cast<QTextEdit *>(box))
        te->setTextCursor(setzen(te->textCursor()));
}

bool zeilenende(QChar c) { return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator; }

} // namespace

int GespeicherteLaenge(const QString &text) { return int(text.size() + text.count(u'\n')); }

bool LaengeBegrenzen(QPlainTextEdit *box, int max, int vorher)
{
    const int zuViel = GespeicherteLaenge(box->toPlainText()) - std::max(max, vorher);
    if (zuViel <= 0)
        return false;
    QTextCursor c = box->textCursor();
    c.clearSelection();
    int anfang = c.position();
    int weg = 0;
    while (weg < zuViel && anfang > 0) {
        const QChar z = box->document()->characterAt(anfang - 1);
        weg += z == QChar::ParagraphSeparator || z == u'\n' ? 2 : 1;
        --anfang;
    }
    // A character of two halves goes whole.
    if (anfang > 0 && box->document()->characterAt(anfang).isLowSurrogate()
        && box->document()->characterAt(anfang - 1).isHighSurrogate())
        --anfang;
    // One edit, so a handler of the change that calls this again finds the
    // text within the limit and takes nothing more.
    c.setPosition(anfang, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    box->setTextCursor(c);
    return true;
}

void InsertAtCaret(QWidget *box, const QString &text)
{
    Lage lage;
    if (!box || !lesen(box, &lage))
        return;
    if (auto *le = qobject_cast<QLineEdit *>(box)) {
        le->setSelection(lage.caret, lage.laenge);
        le->insert(text); // replaces the selection, keeps undo
        le->setCursorPosition(lage.caret + int(text.size()));
    } else {
        QTextCursor c = qobject_cast<QPlainTextEdit *>(box) ? static_cast<QPlainTextEdit *>(box)->textCursor()
                                                             : static_cast<QTextEdit *>(box)->textCursor();
        c.setPosition(lage.caret);
        c.setPosition(lage.caret + lage.laenge, QTextCursor::KeepAnchor);
        c.insertText(text);
        c.setPosition(lage.caret + int(text.size()));
        if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
            pe->setTextCursor(c);
        else
            static_cast<QTextEdit *>(box)->setTextCursor(c);
    }
    if (box->isEnabled() && box->focusPolicy() != Qt::NoFocus)
        box->setFocus();
}

void SelectQuotedAtCaret(QWidget *box)
{
    Lage lage;
    if (!box || !lesen(box, &lage))
        return;
    const QString &t = lage.text;
    const qsizetype k = lage.caret;
    // Backward from the character right of the caret, forward from the one after it.
    qsizetype s = -1;
    for (qsizetype i = std::min(k, t.size() - 1); i >= 0; --i) {
        if (t[i] == u'"') {
            s = i;
            break;
        }
        if (zeilenende(t[i]))
            break;
    }
    qsizetype e = -1;
    for (qsizetype i = k + 1; i < t.size(); ++i) {
        if (t[i] == u'"') {
            e = i;
            break;
        }
        if (zeilenende(t[i]))
            break;
    }
    if (s < 0 || e < 0)
        return;
    waehlen(box, int(s + 1), int(e - s - 1));
}

void SelectBlankDelimitedAtCaret(QWidget *box)
{
    Lage lage;
    if (!box || !lesen(box, &lage))
        return;
    const QString &t = lage.text;
    qsizetype s = std::min<qsizetype>(lage.caret, t.size());
    qsizetype e = std::min<qsizetype>(lage.caret + lage.laenge, t.size());
    while (s > 0 && !t[s - 1].isSpace())
        --s;
    while (e < t.size() && !t[e].isSpace())
        ++e;
    if (e > s)
        waehlen(box, int(s), int(e - s));
}

void EnableControls(bool enable, QWidget *window)
{
    Sanduhr sanduhr;
    QWidget *w = window ? window : QApplication::activeWindow();
    if (!w)
        return;
    const QList<QWidget *> controls = w->findChildren<QWidget *>();
    for (QWidget *c : controls) {
        if (c->property("Tag").toString().contains(QLatin1String("NoDisable"), Qt::CaseInsensitive))
            continue;
        c->setEnabled(enable);
    }
}
