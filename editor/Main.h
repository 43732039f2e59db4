// Main – the editor's main window: the appointment list above the input frame
// with one field per column of the current record, the tool bar with the
// quick search, the menus, the status bar; the start, the command-line
// switches and the ways to quit; the commands and aids on the current
// appointment, and the look settings.
//
// Every command is a QAction whose objectName is the menu entry's name
// ("PulSpeichern", "mnuDruckenBlatt"); the tool bar buttons are actions named
// by their keys ("btnEnde"). Entries whose dialogs the program does not have
// yet are present and disabled.
#pragma once

#include "Austauschladen.h"
#include "Codeeingabe.h"
#include "Fensterlayout.h"
#include "Meldecode.h"
#include "Speicherstand.h"
#include "TastenQt.h"
#include "TerminListe.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <memory>

class CalendarStore;
enum class DruckErgebnis;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSessionManager;
class QTimer;
class QToolBar;
class TerminModell;

namespace Eingabe {

class Setup;
class Suchen;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    // ladePauseMs: the exchange load's pause after each record
    // (Austauschladen).
    explicit Main(QWidget *parent = nullptr, int ladePauseMs = Austauschladen::kPauseMs);
    ~Main() override;

    TerminListe &liste() { return m_liste; }

    // The most characters of a message, a line break counting two.
    static constexpr int kMeldungMax = 1024;

    // The start: folders, regional check, single instance, debug log header,
    // data paths, write check and reservation, start counters, read-only look,
    // look settings, the choices of the combo boxes, the data file, the first
    // selection; then the switch timer. A failing step is skipped. False when
    // the program is to end.
    bool Form_Load();

    // At every paint: the clock, and once per run the tips rule.
    void Form_Paint();
    // The command-line switches, 501 ms after the start, once.
    void TimerAutoMakros_Timer();

    // The printout "/autoprint" asks for: the calendar sheet (true) or the
    // list (false), by Lieblingsausdruck. The printouts install it; without
    // one the switch prints nothing and says so in the debug log.
    std::function<void(bool kalenderblatt)> autoprint;

    // The date picker; without one the report-date labels are disabled and a
    // double-click on the date does nothing.
    void setDatumswahl(Datumswahl wahl);

    // Commands.
    // True when the appointment was appended (see Terminbefehle).
    bool PulEingeben_Click();
    bool TerminAnfuegen(const QString &datum, const QString &von, const QString &bis, const QString &adresse,
                        const QString &filter, const QString &zyklus, const QString &meldung);
    void PulKopieren_Click();
    void PulAusschneiden_Click();
    void mnuUndo_Click();
    // Saves; after a failure asks, naming its reason, whether to try again.
    // True when saved; false in read-only mode.
    bool PulSpeichern_Click();
    // Quit without saving the appointments (settings, help, reservation, end
    // bookkeeping, then the program ends); it asks nothing. The menu entry
    // "&Beenden" asks first when the list has unsaved changes.
    void PulBeenden_Click();
    // Save (unless read-only), then quit; a running exchange load stops
    // first, its count in a box. False when the save failed, the user
    // cancelled its retry and the list has unsaved changes: the window
    // stays, with them.
    bool PulBeendenUndSpeichern_Click();
    // Saves once and starts the output program "Delvor" of the program folder
    // with "/n", without waiting.
    void PulGoDelvor_Click();

    // Tool bar, menus, current appointment.
    void Coolbar_ButtonClick(const QString &key);
    void ListeAnzeige_Click(TerminListe::Zeigen art = TerminListe::Zeigen::Speichern);
    void PulTermin_Click();
    void PulSetup_Click();
    void mnuTageZaehlen_Click();
    void mnuWeiteres_Click();
    void PulInfo_Click();

    // Quick search, preview and message aids.
    void mnuSuchenQuick_Click();
    void mnuTerminVorschauen_Click();
    // The preview text of a message for today and for its own date.
    static QString VorschauText(const QString &meldung, const QString &datumText, const QDate &heute);
    void mnuWizardGeb_Click();
    // Birthdays from Belmarix, the snippets, the expired appointments.
    void mnuImpGeb_Click();
    void PulNotizEinfg_Click();
    void PulAbgelaufeneZeigen_Click();
    void mnuWizardUrlaub_Click();
    void mnuFormelAssistent_Click();
    void mnuEinfDateiname_Click();
    void PulPrgStartEinfg_Click();
    void Bezeichnung_DblClick(const QString &name);

    QString LastSearchText;
    int RepeatSearch = 0;

    // The text search (loaded at its first use, kept until the end) and its
    // repetition; the free-date search, whose hand-over becomes a new
    // appointment.
    void PulSuchen_Click();
    void PulSuchenWdhg_Click();
    void mnuFreizeit_Click();
    Suchen *suchenFenster() const { return m_suchen; }

    // The data folder overview (after a save), the message in the large
    // editor, special characters inserted at the message's caret.
    void mnuDatenOrdner_Click();
    // Before the data folder's restart: true when the list is saved (a
    // second try included), else the user's Yes to losing the changes.
    bool vorNeustartSichern();
    void bezZoomMeldung_Click();
    void PulSonderzeichenEinfg_Click();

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
    DruckErgebnis LieblingsausdruckDrucken();
    // How long a status text of befristeterStatus holds, in seconds.
    static constexpr int kBefristetSek = 30;
    // Names the PDF file of the printout just made in the status panel, for
    // kBefristetSek; a print command that made none takes back an earlier
    // one still shown.
    void ausdruckMelden();

    // What the desktop's session manager allows at a logout: to ask the user
    // (fragenErlaubt; fragenBeendet once the asking is done) and to cancel
    // the logout.
    struct Sitzung
    {
        std::function<bool()> fragenErlaubt;
        std::function<void()> fragenBeendet;
        std::function<void()> abmeldenAbbrechen;
    };
    // The desktop asks to save before the session ends: a running exchange
    // load stops without a box (its count stays in the status panel after
    // the save), a date typed but not yet left is taken, the list is saved.
    // Where the user may be asked, a failed save asks as closing does, and a
    // window the user keeps cancels the logout. Where nobody may be asked,
    // the fields are taken by the rule of eingabeNehmen, and the records the
    // data file lacks go to an exchange file (Abmeldung) and the next start
    // says so. Nothing else: the desktop may still cancel the logout, and the
    // editor then works on as before, its data reserved. The end comes with
    // the close that follows, or when the application quits (the session's
    // end, a signal): the window then closes without asking anybody, saving
    // as above.
    void Sitzungsende(const Sitzung &sitzung);
    // The process ends by exit() while the run goes on, without the window's
    // end: Qt's X11 platform ends it so when its connection broke (the X
    // server is gone, with the display). What the fields hold is taken as at
    // every end where nobody may be asked (eingabeNehmen) and the list is
    // saved; what the data file then lacks is kept (Abmeldung); the data
    // reservation is released. No window, field, pointer or box is written,
    // painted or shown. It never comes amid an end's save, which lets no
    // event run (ohneFrageSpeichern). Nothing when the run has ended, in
    // read-only mode, or before the load.
    void nachAnzeigeEnde();

    // Exchange file and exports of the current appointment. vCal_Exportieren
    // writes the vCalendar file of the fields; false when there is nothing to
    // write or the write failed (said in a box).
    void mnuTaustauschSave_Click();
    // Appends the records of a chosen exchange file through the load below,
    // one a step of its timer, each shown as it arrives. Meanwhile the fields
    // and the list take no input and the commands that change the list are
    // disabled (eingabeMoeglich, befehleBeimLaden); Escape and "Abbrechen"
    // stop it, and so does every quit, which then runs on.
    void mnuTaustauschLoad_Click();
    // True while an exchange load runs.
    bool austauschLaeuft() const;
    void mnuExpVcal_Click();
    bool vCal_Exportieren(const QString &pfad);
    void mnuExportN6210TBE_Click();
    void mnuExportN6210TBEAlle_Click();
    void mnuExportS25Explor_Click();
    void mnuExportOutlookKalender_Click();
    // The calendar the calendar export rewrites, made for its file's path;
    // the iCalendar file unless a test sets another.
    std::function<std::unique_ptr<CalendarStore>(const QString &pfad)> kalenderSpeicher;

    // New appointments from the clipboard and the hand-over to the diary.
    void mnuImpEbayAuktion_Click();
    void mnuImpTVgenial_Click();
    void mnuTerminZA_Click();
    void mnuExportOstrunek_Click();

    // A new appointment's date and message for the next PulEingeben_Click.
    QString NeuTerminText;

    // The program's help file: the program folder and "Delvor.chm".
    QString hilfeDatei() const { return m_hilfeDatei; }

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
    // A date typed into the date field and not yet checked is checked and
    // stored as leaving the field does, so a save or the end keeps it.
    void datumUebernehmen();
    // What the fields hold and the list has not taken yet, taken by the one
    // rule of every end where nobody may be asked (a signal, a logout, the
    // end of the display): a date typed into the date field is taken where
    // the save keeps it as typed (a complete date, neither archived nor
    // moved on by its cycle); any other text is not, and the record keeps
    // its date; a step code the record cannot take is not taken. It only
    // reads the fields: nothing is written into a field, painted or shown,
    // so it serves where the display is gone. True when the date field
    // holds a text it did not take.
    bool eingabeNehmen();
    // The date picker on the date field; befehl: opened by the command that
    // made a new or copied appointment.
    void datumWaehlen(bool befehl = false);
    void meldedatumWaehlen(bool bis);
    // The report days take a click only with a date picker and outside
    // read-only mode; sets both labels by that one rule.
    void meldetageFreigeben();
    // A step-code field (report-from, report-until, cycle) whose text the
    // user changed to one the record cannot take: nothing of it is stored.
    bool codeAbgelehnt(const QComboBox *feld) const;
    // The box naming the field and a few valid codes; the field keeps the focus.
    void codeAbweisen(QComboBox *feld);
    // The first step-code field whose text its record cannot take; null
    // when every one holds a code.
    QComboBox *abgelehnterCode() const;
    // True when every step-code field holds a code its record takes; else
    // the first that does not refuses it as leaving the field does, false.
    bool codesPruefen();
    // A press into the list while a step-code field holds a text its
    // record cannot take is refused as the commands refuse it: no other
    // appointment is selected, the field keeps its text and the focus.
    // True when the event is taken.
    bool listenklickAbweisen(const QEvent *event);
    // Whether the command of a menu entry or tool bar key (its name) may
    // run: one that reads the fields, replaces what they show, saves or ends
    // the program runs only after codesPruefen(); any other runs.
    bool befehlErlaubt(const QString &name);
    void meldungGeaendert();
    void status(const QString &text);
    // A status text that holds for a while: the clock puts "Bereit" back
    // kBefristetSek after it, unless another text came meanwhile. An empty
    // text takes back the last one when it is still shown.
    void befristeterStatus(const QString &text);
    QWidget *feldVon(QObject *o) const;
    void fensterBefehle();
    QAction *befehl(const QString &name, const QString &text, const QKeySequence &taste = {},
                    std::function<void()> handler = {});
    QAction *aktion(const QString &name) const;
    void menuesAufbauen();
    void werkzeugleisteAufbauen();
    void nurLesenAnzeigen();
    // Saves the list without the program-error box; true when the file holds
    // it. *grund gets the reasons of a failure (also in the debug log).
    bool speichernMitGrund(QString *grund = nullptr);
    // "&Beenden": with unsaved changes only after the user's Yes.
    void beendenNachFrage();
    // The end of the run, once whatever ends it: settings, help windows, the
    // data reservation, the end bookkeeping, the debug log's last line (not
    // under "/autoprint", which ends at once). Ends can follow each other: a
    // close during the wait of "/Einstellungen" ends the run, and the
    // switch's own end comes after it.
    void endeSchritte();
    // A save where nobody may be asked (a logout that allows no questions,
    // the application's quit, a signal): what the fields hold is taken
    // (eingabeNehmen); what the data file then lacks goes to an exchange
    // file (Abmeldung), naming the end, unless the list is as it was when
    // that was last done. It shows no box and lets no event run, so the end
    // of the display, which comes by an event, never meets it half-way.
    // Nothing in read-only mode.
    void ohneFrageSpeichern();
    // The save of every end that asks nobody (anlass: what ends the run):
    // boxes are answered unattended, and what they said goes into the note
    // of the next start (Abmeldung::hinweisen); what the data file lacks
    // after a failure is kept (Abmeldung). True when the file holds the list.
    bool unbeaufsichtigtSpeichern(const Abmeldung::Anlass &anlass);
    // The addressees in the order of the sorted addressee box.
    static void adressenSortieren(QStringList &adressen);
    void undoAuffrischen();
    void sitzungsEnde(QSessionManager &manager);
    // While a load runs the status bar offers "Abbrechen", Escape stops it
    // too, and the fields, the list and the commands of befehleBeimLaden
    // take nothing.
    void ladenAnzeigen(bool laeuft);
    // The one rule for the commands while an exchange load runs: those that
    // change the list, its records, the data file or the selection are
    // disabled (the load itself among them), and afterwards enabled again
    // as they were.
    void befehleBeimLaden(bool laeuft);
    // Whether the fields and the list take the user's input: not in
    // read-only mode, not while an exchange load shows its records.
    bool eingabeMoeglich() const;
    // Shows the fields as eingabeMoeglich says: texts read-only, boxes and
    // report days disabled, in the colours of a field that takes no input.
    void eingabeFreigeben();
    // The fields' colours and the message's font from the list's (the look
    // settings), by whether each takes input.
    void felderFarben();
    void suchfarbe(bool gefunden);
    void druckknopfTipp();
    void druckbefehleVerbinden();
    // The calendar sheet's or the list's print window, modal; afterwards the
    // day's stamp by what it came to (AusdruckVermerken).
    DruckErgebnis druckfensterZeigen(bool kalenderblatt);
    void exportbefehleVerbinden();
    bool importVorbereiten(); // false when the list is full (and said so)
    void importUebernehmen(const QDate &datum, const QString &meldung);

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
    QString m_befristet;        // the text befristeterStatus showed last, "" when gone
    QDateTime m_befristetSeit;  // and when
    QAction *m_undo = nullptr;
    QToolBar *m_coolbar = nullptr;
    QLineEdit *m_txtSuche = nullptr;
    // Keys typed into the quick search; the release of each searches.
    TastenQt::Tastendruecke m_suchTasten{true};
    QTimer *m_timerAutoMakros = nullptr;
    QMenu *m_pulTermin = nullptr;
    Setup *m_setup = nullptr;
    Suchen *m_suchen = nullptr;
    QString m_hilfeDatei;
    bool m_tippsErledigt = false;
    bool m_malenVorgemerkt = false;
    QStringList m_suchQuelle; // the display lines the quick search last read
    QStringList m_suchZeilen; // the same in lower case

    bool m_fuellen = false;     // the window writes the fields; their handlers keep still
    int m_meldungLaenge = 0;    // the message's stored length after its last change
    bool m_abgleich = false;    // the window sets the list's selection
    bool m_datumPruefung = false;
    bool m_codeAbweisung = false; // a refused code takes the focus back; the fields' focus handlers keep still
    // The typing in the step-code fields against the record it is for.
    Codeeingabe m_codes{m_liste};
    // The appointments as the data file holds them.
    Speicherstand m_stand{m_liste};
    bool m_beenden = false;     // the program ends; closing asks nothing
    bool m_geladen = false;     // the start has loaded the window
    bool m_endeErledigt = false; // endeSchritte() has run
    bool m_anwendungEndet = false; // the application quits: the close asks nobody
    // The exchange load; while it runs the status panel shows its count,
    // whatever else would speak there.
    Austauschladen *m_laden = nullptr;
    QPushButton *m_ladenAbbrechen = nullptr; // "Abbrechen" (Esc) in the status bar while a load runs
    QList<QAction *> m_ladenGesperrt;        // the commands the load disabled, to enable again
    int m_letzteZeile = -2;
    int m_letzteAnzahl = -1;
};

} // namespace Eingabe
