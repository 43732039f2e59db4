// PrinterSet – the one print dialog of the programs: printer, left and top
// margin, copies and, where the caller offers them, orientation and range,
// with the choices stored per printout as a named preset in Zuvr_Prn.ini.
//
// The dialog prints nothing. Constructing it is its load (lists filled, the
// preset loaded); destroying it is its unload, which makes the printer
// recorded in DruckerLastDefault current again. A printout uses it so:
//
//     PrinterSet dlg(QStringLiteral("Delvor_Terminliste"), this);
//     dlg.setWindowTitle(QStringLiteral("Drucken - ") + programTitle + QStringLiteral(", ") + windowTitle());
//     dlg.frmAusrichtung->setEnabled(true);          // only where offered
//     dlg.zeigen();
//     const DruckEinstellungen e = dlg.ergebnis();
//     if (e.Abbruch) return;
//     auto printer = DruckerFuerAusdruck(QStringLiteral("Terminliste"), dlg.windowTitle()); // the chosen printer
//     if (!printer) return;                            // refused, and the box said why
//     e.anwenden(*printer);                            // cm, margins (orientation when offered)
//     for (int k = 0; k < e.Kopien; ++k) { …print…; printer->endDoc(); }
//     // dlg goes out of scope after the printing: the printer before it comes back.
//
// Preset keys (section = preset name): DruckerZuletzt, Ausrichtung, RandX,
// RandY, RandW, RandH, Anzahl, LastSave, LastUser (written by "Einstellungen
// jetzt sichern", in this order); Bereich (read only); Automatisch (the
// "Diesen Dialog künftig übergehen" menu). Section Allgemein: DruckerEnabled,
// DruckerLastDefault.
#pragma once

#include <QDialog>
#include <QString>

class Drucker;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QTimer;
class QWidget;

// The choices a printout reads from the dialog.
struct DruckEinstellungen
{
    bool Abbruch = false;
    double RandLinks = 0;   // cm
    double RandOben = 0;    // cm
    int Kopien = 1;         // always 1 or more
    int Ausrichtung = 1;    // 1 portrait, 2 landscape
    bool NurMarkierung = false;

    // Sets the printer's scale to centimetres and moves its origin by the
    // margins (ScaleLeft = −left, ScaleTop = −top); with mitAusrichtung also
    // the orientation. Call before the first print of a document.
    void anwenden(Drucker &printer, bool mitAusrichtung = false) const;
};

class PrinterSet : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kStandardDrucker = "*** Standard-Drucker ***";

    // Load with the preset of that name (blank: no preset is read or written).
    explicit PrinterSet(const QString &presetName, QWidget *parent = nullptr);
    // Unload: re-selects DruckerLastDefault.
    ~PrinterSet() override;

    QString presetName() const { return m_presetName; }
    // Shows the dialog modally; closed by the program's end it counts as
    // cancelled (Abbruch).
    void zeigen();
    // Cancelled, by the user or by the program's end.
    bool Abbruch() const;
    DruckEinstellungen ergebnis() const;

    void PresetLoad();
    void PresetSave();

    // Handlers, public so a test can run them without waiting.
    void timerInit();       // aligns the controls with their frames
    void timerAutoPrint();  // confirms unless Shift is held
    void bestaetigen();     // befOk
    void abbrechen();       // befAbbrechen, Escape, close box
    void druckerwahlUmschalten(); // double-click on bezDrucker

    // Controls, named as the callers and tests find them.
    QComboBox *ComboDrucker = nullptr;
    QLabel *bezDrucker = nullptr;
    QComboBox *ComboRandX = nullptr;
    QComboBox *ComboRandY = nullptr;
    QComboBox *ComboRandW = nullptr;
    QComboBox *ComboRandH = nullptr;
    QComboBox *ComboAnzahl = nullptr;
    QLabel *ImageAnzahl = nullptr;
    QRadioButton *optAusrichtung[2] = {nullptr, nullptr};
    QLabel *imgAusrichtung[2] = {nullptr, nullptr};
    QRadioButton *optBereich[2] = {nullptr, nullptr};
    QGroupBox *frmRaender = nullptr;   // objectName "frmRänder"
    QWidget *frmWeiten = nullptr;
    QGroupBox *frmAnzahl = nullptr;
    QGroupBox *frmAusrichtung = nullptr;
    QGroupBox *frmBereich = nullptr;
    QPushButton *befOk = nullptr;
    QPushButton *befAbbrechen = nullptr;
    QAction *mnuEinstellungenSave = nullptr;
    QAction *mnuEinstellungenAutoPrint = nullptr;
    QTimer *TimerInit = nullptr;
    QTimer *TimerAutoPrint = nullptr;

protected:
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void aufbauen();
    void listenFuellen();
    void druckerInfo();
    void autoPrintUmschalten();
    void jetztSichern();

    QString m_presetName;
    bool m_abbruch = false;
    bool m_druckerwahl = true;
    QLabel *m_labelRandX = nullptr;
    QLabel *m_labelRandY = nullptr;
};
