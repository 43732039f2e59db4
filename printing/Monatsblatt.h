// Monatsblatt – the modal date picker: a month calendar, step buttons and
// keys, the appointments of the chosen day and a status bar with date, week,
// distance from today and holiday. Days with appointments are bold.
//
// Callers use MonatsblattZeigen. The picker has no cancel: every way of
// closing it (OK, Enter, Escape, the close box, a double-click when switched
// on) returns the date shown. A caller's field takes that day only when the
// user moved to it (MonatsblattErgebnis::gewaehlt); left as it opened, the
// field stays exactly as it was.
#pragma once

#include <QDate>
#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QAbstractSpinBox;
class QAction;
class QPushButton;
class QTimer;
class QStatusBar;

// What the picker hands back. Abbruch is always false (there is no cancel);
// it is there so that callers read every dialog result the same way.
struct MonatsblattErgebnis
{
    bool Abbruch = false;
    QDate Datum;   // always valid, a day the calendar shows
    QString Text;  // the same as "dd.mm.yyyy"
    // The user moved to that day: a step key or button, a click on a day
    // (the one shown too), the calendar's own keys or its year. False when
    // the picker was left as it opened, or the program's end closed it:
    // Datum is then the start date as the picker took it (today for no
    // date, a year outside 1500–2200 at the nearest end).
    bool Bewegt = false;

    // The day the user moved to; nothing for a picker left as it opened,
    // whose day is no pick.
    std::optional<QDate> gewaehlt() const { return Bewegt ? std::optional<QDate>(Datum) : std::nullopt; }
};

// Shows the picker modally over parent with the question as its caption
// (e.g. "Termin melden bis?"), starting at startDatum ("dd.mm.yyyy"; a text
// that is no date, and an invalid date, mean today; a year below 1500 starts
// at 01.01.1500, one above 2200 at 31.12.2200). listeTermine are the records
// of the appointment list (ListeTermine); they give the bold days and the
// info text.
MonatsblattErgebnis MonatsblattZeigen(QWidget *parent, const QString &frage, const QString &startDatum,
                                      const QStringList &listeTermine);
MonatsblattErgebnis MonatsblattZeigen(QWidget *parent, const QString &frage, const QDate &startDatum,
                                      const QStringList &listeTermine);

class Monatsblatt;
// What MonatsblattZeigen does to the loaded picker before its modal show:
// the question as its caption, the info line shown, the start date in Datum.
void MonatsblattVorbereiten(Monatsblatt &blatt, const QString &frage, const QString &startDatum);

class Monatsblatt : public QDialog
{
    Q_OBJECT

public:
    // The range of the month calendar: every day Datum can name.
    static QDate kalenderMin() { return QDate(1500, 1, 1); }
    static QDate kalenderMax() { return QDate(2200, 12, 31); }

    // Load: colour, double-click option, window place "Delvor"; starts
    // TimerInit. Tooltipp stays hidden until the caller shows it.
    explicit Monatsblatt(const QStringList &listeTermine, QWidget *parent = nullptr);

    // The hidden label Datum: the date text handed in and out.
    QString Datum() const { return m_datum; }
    void setDatum(const QString &text);

    // Brings the dialog up to date with the text of Datum: no date becomes
    // today, years outside 1500–2200 go to the nearest end; the info text,
    // the four status panels. Every failing step is skipped.
    void AnzeigeAuffrischen();

    // The start-up step (TimerInit, once; at the latest when the dialog is
    // shown, before its first paint): the calendar takes Datum's date.
    void timerInit();

    // One key as the form sees it first (also what the step buttons send).
    // True when the key was consumed (Enter, Escape: they confirm).
    bool taste(const QString &zeichen);

    // Confirm: stores the window place, normalises Datum, hides the dialog.
    void bestaetigen();

    // True once the user moved the date (see MonatsblattErgebnis::Bewegt).
    bool bewegt() const { return m_bewegt; }

    // The days the calendar shows now (always 42) and the ones shown bold.
    QList<QDate> gezeigteTage() const;
    bool istFett(const QDate &tag) const;

    // Test seam for the colour chooser of "&Farbe...": gets the colour value
    // shown, returns the chosen one or -1 when cancelled.
    using FarbWahl = std::function<qint64(qint64 farbe)>;
    static void setFarbWahl(FarbWahl wahl);

    QLabel *Tooltipp = nullptr;

    // Makes the window at its final size before it is first shown.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;
    void showEvent(QShowEvent *ev) override;
    void reject() override;
    void accept() override;

private:
    void aufbauen();
    void farbeAnwenden(qint64 farbe);
    void fettAuffrischen();
    void kalenderSetzen(const QDate &tag);
    void vomKalender();
    void jahrUebernehmen();
    void farbeWaehlen();
    void doppelklickUmschalten();
    void infoZeigen();

    QStringList m_termine;
    QString m_datum;
    QCalendarWidget *m_monthView = nullptr;
    QAbstractSpinBox *m_jahresEditor = nullptr; // the calendar's year editor
    QPushButton *m_befOk = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QAction *m_mnuDoppelklick = nullptr;
    QTimer *m_timerInit = nullptr;
    bool m_gestartet = false; // the start-up step has run
    bool m_bewegt = false;    // the user moved the date
    QSet<QDate> m_fett;
    qint64 m_farbe = 0;
};
