// DruckenBlatt – the dialog "Kalenderblatt drucken": first month, number of
// months, addressee, extra line, past days, adjacent months, black and white,
// font sizes; its print run prints one document per sheet and copy.
#pragma once

#include "Druckbefehle.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;

class DruckenBlatt : public QDialog
{
    Q_OBJECT

public:
    // listeTermine: records of the appointment list; listenSchrift: font of the
    // editor's display list; adressen: the entries of the editor's addressee
    // box. Loading reads the settings; a stored value a control cannot take
    // is reported through the error handler and the control keeps its state.
    DruckenBlatt(const QStringList &listeTermine, const QFont &listenSchrift, const QStringList &adressen,
                 QWidget *parent = nullptr);

    // Handlers, public so tests run them directly.
    DruckErgebnis BefOk_Click(); // the print run
    void BefSwitch_Click(int index); // 0 a month back, 1 on
    void TDruckenAb_DblClick();
    void mnuEinstellungenSichern_Click();

    // What the runs since the load came to (Abgebrochen while none printed
    // or failed); the caller writes the day's stamp from it.
    DruckErgebnis ergebnis() const { return m_ergebnis; }

    int MonFntSz1 = 9;
    int MonFntSz2 = 7;
    bool AutoPrintDone = false;

    QGroupBox *Rahmen2 = nullptr;
    QGroupBox *Rahmen1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *TDruckenAb = nullptr;
    QToolButton *BefSwitch[2] = {nullptr, nullptr};
    QLabel *BezAnzMon = nullptr;
    QScrollBar *LaufAnzMon = nullptr;
    QCheckBox *strgPrnGrenzMon = nullptr;
    QCheckBox *strgPrnGrenzMonColOff = nullptr;
    QCheckBox *strgPrnSW = nullptr;
    QComboBox *kombiOldDate = nullptr;
    QComboBox *kombiFontSize[2] = {nullptr, nullptr};
    QComboBox *kombiAdresse = nullptr;
    QCheckBox *strgNoData = nullptr;
    QComboBox *kombiMonBltNochRestTg = nullptr;
    QPushButton *BefOk = nullptr;
    QPushButton *BefAbbruch = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QAction *mnuEinstellungenSichern = nullptr;

    // Before the first showing: sized to its filled controls and centred
    // over the main window again.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void aufbauen();
    void laden(const QStringList &adressen);

    QStringList m_termine;
    QFont m_schrift;
    DruckErgebnis m_ergebnis = DruckErgebnis::Abgebrochen;
};
