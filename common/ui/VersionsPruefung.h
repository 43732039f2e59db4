// VersionsPruefung – the editor's dialog "im Internet / Updates": fetches the
// version file from the update server, shows the installed and the available
// version with a tip and the list of changes, and offers the information
// page, the download of the newest version and the home page.
//
// Everything is fetched over https (AdresseErlaubt). A download is kept only
// when its size and SHA-256 are the ones the version file names; it is never
// run: the dialog offers to show the folder that holds it.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QToolButton;
class QTimer;

class VersionsPruefung : public QDialog
{
    Q_OBJECT
public:
    explicit VersionsPruefung(QWidget *hauptfenster = nullptr);

    // The check, once, 333 ms after the window opened ("TimerInit"). A local
    // copy of the hints that cannot be written ends it with the reason and
    // no download offered.
    void TimerInit_Timer();
    // The three buttons: 0 information page, 1 download, 2 home page.
    void befOk_Click(int index);

    // The local copy of the version file (empty where no temporary folder is
    // known: then nothing is kept, and no download offered) and the path of
    // the download.
    static QString lokaleKopie();
    static QString setupDatei();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void info1(const QString &zeile);
    void info2(const QString &zeile);
    void laden();
    // Opens a page the version file names, https only; else says why not.
    void seiteOeffnen(const QString &adresse);

    QPlainTextEdit *m_txtInfo1 = nullptr;
    QPlainTextEdit *m_txtInfo2 = nullptr;
    QToolButton *m_befOk[3] = {};
    QTimer *m_timerInit = nullptr;
    QString m_bezFile;
};

// Unloads nothing (each call builds the dialog anew), shows it modally over
// the main window and unloads it afterwards.
void VersionsPruefungZeigen(QWidget *hauptfenster);
