// Main – the output program's main window: the output text of the day with
// the moon and sun display above it, the status bar with its phase, date and
// time panels, the tool bar and the menus for printing, saving, another day
// and the launches of the other programs.
#pragma once

#include "AusgabeLauf.h"

#include "SonneMondBild.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class Titel;

namespace Ausgabe {

class Telewahl;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    // The start-up: folders, one copy (unless "/i"), the write-access check
    // and a fresh debug log, data paths, start bookkeeping, the once-a-day
    // gate and its stamp, end time, sun size; the title screen is closed,
    // then the look settings, the clock, and the timer Zeit is switched on.
    // False when the program is to end (another copy, the gate).
    bool Form_Load();

    // Stores the window place; nothing in read-only mode.
    void AnsichtSpeichern();

    // Warns when the present moment as the system writes it is no date.
    void DatumPruefen();

    // The output run as the first tick of Zeit runs it, with its end mark.
    void Zeit_Timer();
    void ZeitUhr_Timer();
    void ZeitBringOnTop_Timer();
    // Double-click on the text: the quoted text or word under the caret is
    // opened as a link; anything else starts the editor at it.
    void Text_DblClick();

    // Commands.
    void PulEnde_Click();
    void PulDrucken_Click();
    void PulSpeichern_Click();
    void PulInfo_Click();
    void mnuAusDatum_Click(int index);
    void mnuPrgDelvorin_Click();
    void mnuEinstellungen_Click();
    void mnuDelvorRestart_Click();
    void mnuPrgDelvorOl_Click();
    void mnuAusgabeHeuteNichtMehr_Click();
    // The sun table of the present year in its window; its entry (Ctrl+T) is
    // hidden, so only code calls it.
    void mnuSunTable_Click();
    // Double click on the dial: hidden until the next drawing.
    void BildSonne_DblClick();
    // The dial command: the digits of the marked output text into the dialling dialog.
    void mnuTeleWaehlen_Click();

    // Moon and sun display for a day.
    void MondAnzeigen(const QDateTime &datum);
    void SonneAnzeigen(const QDateTime &datum);

    AusgabeLauf &lauf() { return m_lauf; }
    QDateTime Ausgabedatum;
    QString SpeicherName;
    QDateTime EndeZeit;
    QString Befehlszeile;

    // Called instead of ending the process where the program ends at once
    // (tests); default: ProgramEnd.
    std::function<void()> sofortEnde;
    // Test seam: the modal show of the dialling dialog; default Programmende::ausfuehren.
    std::function<void(Telewahl &dialog)> telewahlZeigen;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void menues();
    QAction *aktion(const QString &name, const QString &text, const QKeySequence &taste,
                    void (Main::*handler)());
    QLabel *panel(const QString &key, const QString &tip);
    void status(const QString &text);
    // The status text without drawing it now (phases drawn with the next repaint).
    void statusSetzen(const QString &text);
    void AnsichtLaden();
    void beendenSofort();
    // The text box holds its lines with LF; files and printouts get CR LF.
    void zeigen(const QString &text);
    QString textMitCrLf(bool nurAuswahl) const;
    QString auswahl() const;

    AusgabeLauf m_lauf;
    bool m_laufFertig = false;
    bool m_beendet = false;
    QString m_mondInfo;
    QString m_mondZeitText; // the moon time text with its line breaks

    QPlainTextEdit *m_text = nullptr;
    QLabel *m_bildMond = nullptr;
    QLabel *m_bezMond = nullptr;
    QLabel *m_bildSonne = nullptr;
    QLabel *m_bezSonne = nullptr;
    QToolBar *m_coolbar = nullptr;
    QTimer *m_zeit = nullptr;
    QTimer *m_zeitUhr = nullptr;
    QTimer *m_zeitBringOnTop = nullptr;
    SonneMond::SonnenBild m_sonnenBild;
};

// The program's start: the title screen, whose first tick creates the main
// window into fenster, runs its load (which closes the title screen) and
// shows it in the start-up state (Titel::Zeit_Timer). A load that ends the
// program (another copy, the gate)
// closes the title screen and calls ende (default: the event loop ends with 0).
Titel *MainStarten(std::unique_ptr<Main> &fenster, std::function<void()> ende = {});

} // namespace Ausgabe
