// Dialog – the one service for message boxes, input boxes and file dialogs.
//
// Logic code calls these functions without knowing widgets. A window program
// installs the widget backend (DialogQt). Tests queue answers in advance and
// read back what was shown. With no backend and no queued answer a box is
// written to standard error and answered with its default button, so nothing
// ever waits unattended.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Dialog {

// Buttons, icons and flags of a message box, as the runtime numbers them.
enum Style : int {
    OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512,
    SystemModal = 4096,
};

// Answers of a message box.
enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answer a box gives when it is taken by default (default button).
int defaultAnswer(int style);

// One box as it was asked for.
struct Shown {
    QString kind; // "MsgBox", "InputBox", "OpenFile", "SaveFile", "Folder"
    QString title;
    QString text;
    int style = 0;
};

// A backend shows real dialogs. Each returns what the user chose.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual int msgBox(const QString &text, int style, const QString &title) = 0;
    // Returns false when cancelled.
    virtual bool inputBox(const QString &prompt, const QString &title, QString *value) = 0;
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &path, const QString &filter) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;
};

void setBackend(Backend *backend); // not owned; nullptr: the unattended default

// Message box; the text is shown as given (callers prepare it).
int msgBox(const QString &text, int style = OKOnly, const QString &title = QString());

// Input box; false when cancelled. *value holds the default on entry.
bool inputBox(const QString &prompt, const QString &title, QString *value);

QString openFile(const QString &title, const QString &folder = QString(), const QString &filter = QString());
QString saveFile(const QString &title, const QString &path = QString(), const QString &filter = QString());
QString folder(const QString &title, const QString &start = QString());

// Test script: answers are taken in order, one per dialog of any kind. A
// message box takes an int; an input box or a file dialog takes a text (a null
// QString for Cancel).
void queueAnswer(int answer);
void queueText(const QString &text);
int pendingAnswers();
void clearScript();

// Everything shown since the last clear, oldest first.
QList<Shown> shown();
void clearShown();

} // namespace Dialog
