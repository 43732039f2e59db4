// DatenOrdner – the overview of where the programs find their files: the
// settings file, the program folder and the data folder, each with its path,
// a write test and its files; the move of the data-folder pointer with a
// restart; the report to the clipboard or the printer. The listing, the write
// tests and the report text are functions, tested without the window.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace Eingabe {

// The files of the data folder the overview lists.
inline const QString kDatenMuster = QStringLiteral("Delvor.vrd;Delvor.txt;Delvor.old;Formeln.txt;*.daz;*.dci;e*.ini");

// The names of the files (no folders, no hidden files) in the folder that
// match one of the ";"-separated patterns ("*" and "?"; "*.*" every file),
// without regard to case, sorted by name without regard to case. Empty when
// the folder cannot be read.
QStringList OrdnerDateien(const QString &ordner, const QString &muster);

// The write test of a file: the seconds since midnight written to key
// Schreibtest of section Allgemein and read back. The key stays. True when
// the same value came back; otherwise *grund (when given) says why the write
// was refused ("" when it was not).
bool SchreibtestDatei(const QString &datei, QString *grund = nullptr);

// The write test of a folder: the same in a new file "$<n>.txt" of the
// folder, which is removed afterwards together with everything its write left
// beside it, whether the write passed or not. True when it passed.
bool SchreibtestOrdner(const QString &ordner);

// What one frame of the overview shows.
struct OrdnerRahmen
{
    QString titel;       // frame caption
    QString info;        // bezInfo
    QString pfad;        // bezDo
    QString fehler;      // bezError, "" when the write test passed
    QStringList dateien; // lstDo
    bool mitListe = true; // the list is shown (not for the settings file)
};

// The report: the heading, the frames in the order program folder, data
// folder, settings file (indexes 1, 2, 0), the origin of the data folder and
// the diagnostic report; "~" line marks, before PrepareMsgText.
QString OrdnerBericht(const QString &kopf, const std::array<OrdnerRahmen, 3> &rahmen, const QString &herkunft,
                      const QString &diagnose);

// The lines the overview appends to the debug log: after an empty line, per
// frame 0, 1, 2 its caption, info, path, the files each followed by "|" (when
// there are any) and an empty line.
QStringList OrdnerProtokoll(const std::array<OrdnerRahmen, 3> &rahmen);

class DatenOrdner : public QDialog
{
    Q_OBJECT
public:
    // Loads: caption, centred on the screen, the error texts empty, the
    // overview timer started.
    explicit DatenOrdner(QWidget *parent = nullptr);

    // The overview as the frames show it now.
    std::array<OrdnerRahmen, 3> rahmen() const;
    // The report text, prepared (real line breaks).
    QString berichtText() const;

    // Handlers, public so tests can run them directly.
    void TimerReadData_Timer();
    void befDo_Click(int index);
    void Info_DblClick(int index);
    void befDatenOrdnerVerlegen_Click();
    void mnuBericht_Click(int index);
    void mnuHilfe_Click();

    // The system's folder picker, opening in the home folder; "" when cancelled.
    QString BrowseForFolder(QWidget *owner = nullptr, const QString &title = QString());

    // Asked before the pointer moves and the program restarts (no restart
    // saves): false leaves pointer and program as they are. Unset: true.
    std::function<bool()> vorNeustart;

    QLabel *Label1 = nullptr;
    QGroupBox *Frame1[3] = {};
    QLabel *bezInfo[3] = {};
    QLabel *bezDo[3] = {};
    QLabel *bezError[3] = {};
    QPushButton *befDo[3] = {};
    QListWidget *lstDo[3] = {};
    QPushButton *befOk = nullptr;
    QPushButton *befDatenOrdnerVerlegen = nullptr;
    QTimer *TimerReadData = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Eingabe
