// Info – the about box: product name, version, copyright and contact, a list
// of system facts; a button that switches the debug log on and opens it, a
// double-click for the usage statistics, and the "@" key that sets the size
// of the program's main window.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Info : public QDialog
{
    Q_OBJECT
public:
    // hauptfenster: the window the "@" key resizes (none: the key asks
    // nothing). Every way of leaving the box only hides it.
    explicit Info(QWidget *hauptfenster = nullptr);

    // Appends lines ("name", TAB, "value") to the system list; the box then
    // opens wide and high enough for all of them, within the screen.
    void zeilenAnhaengen(const QStringList &zeilen);

    // The handlers, for the keys and tests.
    void groesseFestlegen();   // the "@" key
    void befDebug_Click();
    void befLizenz_Click();
    void copyrightHinweisDoppelklick();
    void sysInfoDoppelklick(int zeile);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Sizes the box to its rows (at least its designed size, at most the
    // screen), lays out its parts over that size and centres it.
    void einpassen();

    QWidget *m_hauptfenster;
    QListWidget *m_sysInfo = nullptr;
    QPushButton *m_befDebug = nullptr;
    QPushButton *m_befAbbrechen = nullptr;
};

// The size an answer to "@" gives the main window, in twips: width × 15 and
// height × 15.25 when the answer holds an "x" after its first character and
// both numbers (the width at its start, the height in the four characters
// after the "x") are above 100; otherwise an invalid size.
QSize InfoFormat(const QString &antwort);

// Shows the about box modally over the main window and unloads it
// afterwards; extra lines are appended to its system list.
void InfoBoxZeigen(QWidget *hauptfenster, const QStringList &zusatzZeilen = {});
