// Drucken – the window "Termin-Liste drucken": first day, last day by period
// code or picked, page limit, days without appointments and note lines, a
// preview, and the print run one document per page.
#pragma once

#include "Druckbefehle.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QAction;

class Drucken : public QDialog
{
    Q_OBJECT

public:
    // listeTermine: the records of the appointment list; listenSchrift and
    // listenFarbe: the font and text colour of the editor's display list (the
    // print font; the preview takes both). Loading reads the settings.
    Drucken(const QStringList &listeTermine, const QFont &listenSchrift, const QColor &listenFarbe = QColor(Qt::black),
            QWidget *parent = nullptr);

    // Handlers, public so tests run them without clicks and waits.
    void UpdateLastDay();                       // also the timer Zeit
    void BuildPrintList();
    void BefVorschau_Click();
    DruckErgebnis BefOk_Click();
    void TDruckenAb_Click();
    void BDruckenBis_Click();
    void mnuSetupSave_Click();

    // What the runs since the load came to (Abgebrochen while none printed
    // or failed); the caller writes the day's stamp from it.
    DruckErgebnis ergebnis() const { return m_ergebnis; }

    // True when the period code is one the step-code reader reads whole (or
    // the one loaded, left as it stands). Else a box names it and the field
    // "Drucken bis zum" (with the focus, its text selected), and false: the
    // print run, the preview and the settings save wait for a code, and
    // leaving the field with Tab refuses it too. The last day stays empty
    // while the field holds such a text.
    bool codePruefen();

    // The built print lines (the hidden list Liste).
    QStringList Liste;

    QGroupBox *Rahmen2 = nullptr;
    QGroupBox *Rahmen1 = nullptr;
    QLabel *TDruckenAb = nullptr;
    QLabel *BDruckenBis = nullptr;
    QComboBox *KDruckenBis = nullptr;
    QLabel *BezDruckenMaxSeiten = nullptr;
    QScrollBar *TDruckenMaxSeiten = nullptr;
    QCheckBox *ODruckenAlleTage = nullptr;
    QScrollBar *TDruckenLeerzeilen = nullptr;
    QLabel *BezDruckenLeerzeilen = nullptr;
    QPushButton *BefOk = nullptr;
    QPushButton *BefVorschau = nullptr;
    QPushButton *BefAbbruch = nullptr;
    QPlainTextEdit *Text = nullptr;
    QTimer *Zeit = nullptr;
    QAction *mnuSetupSave = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;

private:
    void aufbauen();
    void laden();
    void listeLeeren(bool vorschauLeeren);
    void anzeigeLeeren();

    bool codeAbgelehnt() const;

    QStringList m_termine;
    QString m_codeGeladen; // the period code as the settings held it
    QFont m_schrift;
    QColor m_farbe;
    DruckErgebnis m_ergebnis = DruckErgebnis::Abgebrochen;
};
