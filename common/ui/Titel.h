// Titel – the title screen of the editor and the output program: product
// name, copyright, the version being loaded and on some days a holiday
// picture. Its timer "Zeit" looks at the held keys (Ctrl: usage statistics,
// Ctrl+Alt: the folders, Ctrl+Shift: debug log on, and a fresh one once the
// run is known to be writable), starts the main window in the start-up state
// and goes away.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

class Titel : public QWidget
{
    Q_OBJECT
public:
    // Loads the program's main window and hands it over to be shown; nullptr
    // when its load ended the program. Its load is expected to call
    // TitelSchliessen().
    using Starter = std::function<QWidget *()>;

    explicit Titel(Starter starter);
    ~Titel() override;

    // One tick of "Zeit" (every 200 ms). The first tick with no key held
    // starts the main window and shows it in the start-up state, unless
    // NoWinStateSet is "1", which leaves it the state its load restored;
    // Ctrl or Ctrl+Alt held keep the counter at 0 so the start waits; from a
    // counter of 2 the screen closes itself.
    void Zeit_Timer();

    int zaehler() const { return m_zaehler; }
    // The state the program was started in (normal, minimised, maximised),
    // handed on to the main window: the title screen's own at its first
    // resize, or else the one the start handed over
    // (Prozess::fensterstilBeimStart).
    Qt::WindowStates startZustand() const { return m_startZustand; }
    // False when TitelAus keeps the screen out of sight.
    bool sollSichtbar() const { return m_sichtbar; }

    // The title screen that lives now; nullptr when none.
    static Titel *aktiv();

    // Stops the timer, hides the screen and deletes it later.
    void beenden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void laden();

    Starter m_starter;
    QTimer *m_zeit = nullptr;
    QLabel *m_bezInfoDo = nullptr;
    QLabel *m_bezAutor = nullptr;
    QLabel *m_bezInfoGross = nullptr;
    QLabel *m_emblem = nullptr;
    QLabel *m_feier[11] = {};
    QLabel *m_anzeige = nullptr;
    int m_zaehler = 0;
    Qt::WindowStates m_startZustand = Qt::WindowNoState;
    bool m_ersteGroesse = false;
    bool m_sichtbar = true;
};

// Creates the title screen (deleted when it closes) and shows it unless
// TitelAus keeps it hidden; its timer is running.
Titel *TitelStarten(Titel::Starter starter);

// For the main window's load: closes the title screen when one lives.
void TitelSchliessen();

// For the main window's load, once the write check has decided the mode and
// before the run's first line of the debug log: when Ctrl+Shift switched the
// log on at the title screen, a run that may write deletes the old log, so
// the log of this run starts empty; a read-only run leaves it as it is.
void TitelDebugLogLoeschen();
