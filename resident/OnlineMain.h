// OnlineMain – the main window of Delvor_Online: today's outstanding
// appointments, popped up at their time by the timer Zeit.
#pragma once

#include "Hauptfenster.h"
#include "OnlinePruefung.h"

#include <QDate>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QTabWidget;

namespace Online {

// Runs the "@" command of a popped-up message (the text from its "@" on):
// by default the output program's MeldungOeffnen; tests install a recorder,
// and an empty one puts the default back.
using MeldungsOeffner = std::function<void(const QString &meldung)>;
void setMeldungOeffnen(MeldungsOeffner oeffner);

class Main : public Resident::Hauptfenster
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);

    // Load of the window: regional check, read-only under a trial clock
    // (DELVOR_NOW), data paths, settings, tab 1, the window kept on the
    // screen, Zeit enabled (first tick after 666 ms).
    void laden();

    // The Timer event of Zeit: status panels, the change signal OLneu, the
    // lists rebuilt for a new day, due entries popped, the tip.
    void zeitTick();

    void OnlineTermineLesen();
    void OnlineAusstandErmitteln();
    void TermineAusstandAnzeigen();
    void OnlineSettingsLoad();
    void OnlineSettingsSave();

    // The menu handlers.
    void mnuEnde();
    void mnuListeClear();
    void mnuReset();
    void mnuPrgDelvorin();

    const QStringList &ListeTermine() const { return m_listeTermine; }
    const QStringList &ListeAusstand() const { return m_listeAusstand; }
    QString bezDatum() const { return m_bezDatum; }
    QString LetzterTipp() const { return m_letzterTipp; }
    Einstellungen einstellungen() const;

protected:
    bool symbolImSystembereich() const override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void aufbauen();
    void menuesAufbauen();
    void auftauchen(const QString &text, bool verpasst);
    // Pops the entries of liste (built for tag) whose window has begun or
    // passed, takes them out of it and keeps them as shown on tag; with
    // tagVorbei (the list's day is over) every entry, as overdue.
    void faelligeAuftauchen(QStringList &liste, const QDate &tag, bool tagVorbei);
    void doppelklick(QPlainTextEdit *box);
    void warnTextSetzen(int i);
    QLabel *panel(const QString &key, const QString &tip);

    QTabWidget *m_tab = nullptr;
    QPlainTextEdit *m_txtAktuell = nullptr;
    QPlainTextEdit *m_txtAusstand = nullptr;
    QScrollBar *m_laufWarn[2] = {nullptr, nullptr};
    QLabel *m_bezWarn[2] = {nullptr, nullptr};
    QCheckBox *m_strgNoBereich = nullptr;
    QCheckBox *m_strgPrgExec = nullptr;
    QCheckBox *m_strgIcon2Tray = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_datum = nullptr;
    QLabel *m_zeitPanel = nullptr;

    QStringList m_listeTermine;
    QStringList m_listeAusstand;
    QString m_bezDatum;
    QDate m_listenTag; // the day the outstanding list was built for
    Gezeigt m_gezeigt;  // the entries popped today, which no reread pops again
    QString m_letzterTipp;
    // The stand of the data file at the last reading tells a new save, also
    // under a trial, where the change signal stays "1" in the settings, and
    // when a lock kept the signal out; F5 asks for a reread itself.
    QString m_gelesenerStand;
    bool m_neuAngefordert = false;
    // The change signal was taken up, its reset to "0" refused.
    bool m_signalOffen = false;
};

} // namespace Online
