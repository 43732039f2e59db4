// TextBox – helpers on the controls of a window: insert at the caret, select
// the quoted text around the caret, enable or disable a window's controls.
// A text box is a QLineEdit, QPlainTextEdit or QTextEdit; other widgets are
// left alone.
#pragma once

#include <QString>

class QWidget;

// Replaces the box's selection (or inserts at its caret) with text, puts the
// caret behind it and gives the box the focus when it can take it.
void InsertAtCaret(QWidget *box, const QString &text);

class QPlainTextEdit;

// The length of a box's text as stored, each line break counting two (CR LF).
int GespeicherteLaenge(const QString &text);

// Takes back what lies beyond max characters as stored (a line break counts
// two) just before the caret, where it was typed or pasted. vorher is the
// stored length before the edit: a text that was already longer (loaded, not
// typed) may keep that length and shrink, and only what the edit added is
// taken back. True when it took something back.
bool LaengeBegrenzen(QPlainTextEdit *box, int max, int vorher);

// Selects the text between the double quotes around the caret when both
// quotes stand on the caret's line; otherwise the selection stays.
void SelectQuotedAtCaret(QWidget *box);

// Selects the run of non-blank characters around the caret (or around the
// selection), so an e-mail or web address is taken whole; an empty run
// leaves the selection as it is.
void SelectBlankDelimitedAtCaret(QWidget *box);

// Enables or disables every control of window (none given: the active
// window), except those whose property "Tag" holds "NoDisable" in any case.
void EnableControls(bool enable, QWidget *window = nullptr);
