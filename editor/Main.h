// Main – the editor's main window: the appointment list above the input frame
// with one field per column of the current record, the status bar, the
// commands new, copy, delete and undo, and the look settings.
#pragma once

#include "Fensterlayout.h"
#include "Meldecode.h"
#include "TerminListe.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTimer;
class TerminModell;

namespace Eingabe {

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    TerminListe &liste() { return m_liste; }

    // The part of the start this window needs: folders and data paths, look
    // settings, the choices of the combo boxes, the data file. False when the
    // program is to end.
    bool Form_Load();

    // The date picker; without one the report-date labels are disabled and a
    // double-click on the date does nothing.
    void setDatumswahl(Datumswahl wahl);

    // Commands.
    void PulEingeben_Click();
    bool TerminAnfuegen(const QString &datum, const QString &von, const QString &bis, const QString &adresse,
                        const QString &filter, const QString &zyklus, const QString &meldung);
    void PulKopieren_Click();
    void PulAusschneiden_Click();
    void mnuUndo_Click();
    // Saves; after a failure asks whether to try again. True when saved.
    bool PulSpeichern_Click();

    // Layout, look settings.
    void Form_Resize();
    void UseSettings();
    void SaveSettings();
    LayoutMasse layoutMasse() const { return m_masse; }

    // The clock: status panels and the date captions of the input frame.
    void Zeit_Timer();

    // Print commands of the menu "&Drucken". The tool bar's print button and
    // "/autoprint" run LieblingsausdruckDrucken: the calendar sheet or the
    // appointment list, as Lieblingsausdruck says.
    void mnuDruckenBlatt_Click();
    void PulDruckenListe_Click();
    void mnuDruckenListeKomplett_Click();
    void mnuDruckenEinen_Click();
    void LieblingsausdruckDrucken();

    // A new appointment's date and message for the next PulEingeben_Click.
    QString NeuTerminText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void aufbauen();
    QLabel *panel(const QString &key, const QString &text, const QString &tip);
    void kombilistenLaden();
    void rueckrufeSetzen();

    // Model and window in step.
    void listeAbgleichen();
    void auswahlGeaendert(int zeile);
    void felderAnzeigen();
    void felderLesen();
    void speichern(int refresh);

    // Field handlers.
    void fokusErhalten(QWidget *feld);
    void fokusVerloren(QWidget *feld);
    void datumPruefen();
    void datumWaehlen();
    void meldedatumWaehlen(bool bis);
    void meldungGeaendert();
    void status(const QString &text);
    QWidget *feldVon(QObject *o) const;
    void fensterBefehle();
    void druckbefehleVerbinden();

    TerminListe m_liste;
    TerminModell *m_modell = nullptr;
    Datumswahl m_datumswahl;
    LayoutMasse m_masse;

    QListView *m_listeAnzeige = nullptr;
    QFrame *m_rahmen = nullptr;
    QLineEdit *m_stDatum = nullptr;
    QComboBox *m_skVon = nullptr;
    QComboBox *m_skBis = nullptr;
    QComboBox *m_skAdresse = nullptr;
    QComboBox *m_skFilter = nullptr;
    QComboBox *m_skZyklus = nullptr;
    QPlainTextEdit *m_stMeldung = nullptr;
    QLabel *m_sbVon = nullptr;
    QLabel *m_sbBis = nullptr;
    QLabel *m_bezIn = nullptr;
    QLabel *m_bezeichnung[3] = {};
    QTimer *m_zeit = nullptr;
    QAction *m_undo = nullptr;

    bool m_fuellen = false;     // the window writes the fields; their handlers keep still
    bool m_abgleich = false;    // the window sets the list's selection
    bool m_datumPruefung = false;
    bool m_beenden = false;     // end without saving
    int m_letzteZeile = -2;
    int m_letzteAnzahl = -1;
};

} // namespace Eingabe
