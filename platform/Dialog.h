// Dialog – the one service for message boxes, input boxes, file, font and
// colour dialogs.
//
// Logic code calls these functions without knowing widgets. A window program
// installs the widget backend (DialogQt). Tests queue answers in advance and
// read back what was shown. With no backend and no queued answer a box is
// written to standard error and answered with its default button, so nothing
// ever waits unattended.
#pragma once

#include <QMetaType>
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
    MsgBoxHelpButton = 16384, // a "Hilfe" button opening the current help topic
    // The button whose answer keeps the user's data at the program's end (see amEndeAntwort).
    AmEndeButton1 = 0x1000000, AmEndeButton2 = 0x2000000, AmEndeButton3 = 0x3000000,
};

// Answers of a message box.
enum Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answer a box gives when it is taken by default (default button).
int defaultAnswer(int style);

// At the program's end nobody answers (see amEnde): no box is shown, and each
// gets the answer that keeps the user's data. A message box gets the answer of
// its AmEndeButton, where its caller names one: a box whose Cancel or No
// would give up the user's data (stop a save, leave the end's steps) names
// the button that keeps it. Else it gets ohneWahl(style), which does nothing
// nobody asked for (no delete, no overwrite, no start). Every other box
// counts as cancelled: an input or password box false (the value unchanged),
// a file or folder dialog "", a font or colour dialog false.
int amEndeAntwort(int style);
// The answer of a box closed without a choice: Cancel, No or Abort, OK where
// it has only that.
int ohneWahl(int style);

// A font as the font dialog shows and returns it.
struct Schriftwahl {
    QString name;
    double groesse = 10; // points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    qint32 farbe = 0; // text colour, red + 256 × green + 65536 × blue
    bool operator==(const Schriftwahl &) const = default;
};

// One box as it was asked for.
struct Shown {
    QString kind; // "MsgBox", "InputBox", "Kennwort", "OpenFile", "SaveFile", "Folder", "Font", "Colour"
    QString title;
    QString text;
    int style = 0;
    int hilfe = 0; // the help topic of a box with a help button (HilfeThema), else 0
    QString filter; // a file dialog's filter as handed to the backend
};

// A file filter of the old form "Name|*.a;*.b|Name 2|*.c" in Qt's form
// "Name (*.a *.b);;Name 2 (*.c)"; "*.*" becomes "*", and a group with "*.exe"
// also gets "*" (programs have no ending here). A filter without "|" is
// returned as it is. openFile and saveFile convert with it.
QString dateiFilter(const QString &filter);

// The program's own caption ("Delvor Eingabe"): the title of a box given
// none. Set once by the program frame.
void setProgrammTitel(const QString &titel);
QString programmTitel();
// The title of the program's own boxes: programmTitel(), before the frame
// has set one the program file's name.
QString boxTitel();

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
    // Both return false when cancelled; the default is a cancel.
    virtual bool font(const QString &title, Schriftwahl *wahl, int minGroesse, int maxGroesse);
    virtual bool colour(const QString &title, qint32 *farbe);
    // A masked input; false when cancelled. The default is a cancel.
    virtual bool kennwort(const QString &prompt, const QString &title, QString *value);
};

void setBackend(Backend *backend); // not owned; nullptr: the unattended default

// Whether the program's end runs: while an OhneAnzeige lives (the end's save)
// or once the query says so (the program frame installs the end's state).
void setEndeAbfrage(std::function<bool()> endeLaeuft);
bool amEnde();

// What a box nobody sees would have asked, on standard error, as an
// unattended box writes it: "MsgBox [Titel] Text".
void nichtGezeigtMelden(const QString &art, const QString &titel, const QString &text);

// The save of a program's end that asks nobody: while an object lives no box
// shows a window or runs an event loop of its own, and each gets the answer
// the end gives it (amEndeAntwort). Its end puts the backend back.
class OhneAnzeige
{
public:
    OhneAnzeige();
    ~OhneAnzeige();
    OhneAnzeige(const OhneAnzeige &) = delete;
    OhneAnzeige &operator=(const OhneAnzeige &) = delete;

    // What the message boxes answered so meanwhile would have said (nobody
    // saw it), each as its title, ": " and its text; in their order.
    const QStringList &meldungen() const { return m_meldungen; }

private:
    friend int msgBox(const QString &, int, const QString &);
    Backend *m_vorher;
    OhneAnzeige *m_aeussere; // the one this lives within; its boxes are told there too
    QStringList m_meldungen;
};

// The help topic of the boxes shown while the object lives (nested topics
// restore the outer one); 0 outside any. A message box with MsgBoxHelpButton,
// and every input, password, file and folder box, then carries a "Hilfe"
// button and takes F1: both open the topic and leave the box open.
class HilfeThema
{
public:
    explicit HilfeThema(int thema);
    ~HilfeThema();
    HilfeThema(const HilfeThema &) = delete;
    HilfeThema &operator=(const HilfeThema &) = delete;

private:
    int m_vorher;
};
int hilfeThema();

// Opens a help topic for a box's help button; the programs install the
// opening of their help file. Without one the button does nothing.
void setHilfeOeffner(std::function<void(int thema)> oeffner);
void hilfeOeffnen(int thema);

// Message box; the text is shown as given (callers prepare it).
int msgBox(const QString &text, int style = OKOnly, const QString &title = QString());

// Input box; false when cancelled. *value holds the default on entry.
bool inputBox(const QString &prompt, const QString &title, QString *value);

// Input box with a masked field for a password; false when cancelled. The
// answer is never recorded or logged; unattended it is a cancel.
bool kennwortBox(const QString &prompt, const QString &title, QString *value);

QString openFile(const QString &title, const QString &folder = QString(), const QString &filter = QString());
// A save dialog never asks itself whether an existing file is to be
// replaced; a caller that replaces asks its own question.
QString saveFile(const QString &title, const QString &path = QString(), const QString &filter = QString());
QString folder(const QString &title, const QString &start = QString());

// Font dialog with the effects underline, strikethrough and text colour, sizes
// from minGroesse to maxGroesse points. *wahl holds the start values on entry
// and the choice after true; false when cancelled (*wahl unchanged).
bool font(const QString &title, Schriftwahl *wahl, int minGroesse = 4, int maxGroesse = 25);

// Colour dialog, opened fully. *farbe holds the preselected colour on entry and
// the choice after true; false when cancelled (*farbe unchanged).
bool colour(const QString &title, qint32 *farbe);

// Test script: answers are taken in order, one per dialog of any kind. A
// message box takes an int; an input box or a file dialog takes a text (a null
// QString for Cancel); a colour dialog takes an int (the colour) or a null
// text; a font dialog takes a queued font or a null text.
void queueAnswer(int answer);
void queueText(const QString &text);
void queueFont(const Schriftwahl &wahl);
int pendingAnswers();
void clearScript();

// Everything shown since the last clear, oldest first.
QList<Shown> shown();
void clearShown();

} // namespace Dialog

Q_DECLARE_METATYPE(Dialog::Schriftwahl)
