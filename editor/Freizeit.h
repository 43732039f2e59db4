// Freizeit – the free-date search: four days side by side, each with the
// appointments that fall on it, stepped by days and weeks; the first day
// handed back for a new appointment. The headings and day lists are
// functions of the appointment list, so they are tested without the window.
#pragma once

#include "Meldecode.h"

#include <QDate>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Eingabe {

// The line of a day without appointments.
inline const QString kKeineTermine = QStringLiteral("*** keine Termine gefunden ***");

// The appointment lines of the day ("dd.mm.yyyy", a blank, the trimmed
// message), in list order: modus 0 by reporting window, 1 by date.
QStringList FreizeitZeilen(const QStringList &listeTermine, const QDate &tag, int modus);

// The heading of the day with anzahl lines: weekday, ", d. mmmm yyyy",
// " · " week ". Woche", " · " holiday, " · " "Keine Termine" / "1 Termin" /
// "n Termine"; an empty holiday leaves one separator.
QString FreizeitKopf(const QDate &tag, int anzahl);

// The printed lines of the four days from erster on: each day's heading, its
// lines (or the empty-day line) and a blank line between days.
QStringList FreizeitDruckzeilen(const QStringList &listeTermine, const QDate &erster, int modus);

class Freizeit : public QDialog
{
    Q_OBJECT
public:
    // Loads with today as the first day and builds the four days. listenSchrift:
    // the font of the main window's list (the day lists take it at size 9).
    Freizeit(const QStringList &listeTermine, const QFont &listenSchrift, Datumswahl datumswahl,
             QWidget *parent = nullptr);

    // The hand-over for the main window: "dd.mm.yyyy ?" after the take-over,
    // else empty.
    QString BezUebergabe;

    // The mode: 0 reporting window, 1 date.
    int modus() const;

    // Handlers, public so tests can run them directly.
    void befSuchen_Click();
    void befDatum_Click(int index);
    void listTag_DblClick(int tag, int zeile);
    void mnuTerminNeu_Click();
    void mnuPrnListe_Click();
    void mnuZurueck_Click();

    QLineEdit *txtDatum = nullptr;
    QPushButton *befDatum[6] = {};
    QRadioButton *optBereich[2] = {};
    QPushButton *befSuchen = nullptr;
    QLabel *bezTag[4] = {};
    QListWidget *listTag[4] = {};
    QAction *mnuTerminNeu = nullptr;
    QAction *mnuPrnListe = nullptr;
    QAction *mnuZurueck = nullptr;

    // Esc, the close box and "&Zurück": the window place is stored, nothing
    // handed over.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen(const QFont &listenSchrift);
    // Rebuilds the four days from the date in txtDatum, which then holds it as
    // "dd.mm.yyyy"; false (and the warning sound, nothing changed) when it is
    // no date.
    bool neuAufbauen();

    QStringList m_listeTermine;
    Datumswahl m_datumswahl;
    QFont m_listenSchrift;
};

} // namespace Eingabe
