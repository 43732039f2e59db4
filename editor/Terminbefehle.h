// Terminbefehle – new, append, copy, delete and undo on the editor's
// appointment list. They work on the list model and its editing fields; the
// window gives the focus moves and the date picker through Fenster. Nothing
// reaches the data file before the next save.
#pragma once

#include <QString>

#include <functional>

class TerminListe;

namespace Terminbefehle {

// The commands refuse to add a record while the list holds more than this.
constexpr int kHoechstzahl = 32000;

// What the commands ask of the window. Every callback may stay empty.
struct Fenster
{
    std::function<void()> datumFokus;          // the focus into STDatum
    std::function<void()> meldungMarkieren;    // STMeldung's whole text selected
    std::function<void()> meldungFokus;        // the focus into STMeldung, whole text selected
    std::function<void()> datumWaehlen;        // the date picker, as a double-click on STDatum
};

// True when the list takes no further record.
bool listeVoll(const TerminListe &liste);

// The box that refuses a new appointment because the list is full.
void vollMelden();

// A new appointment with the defaults of the settings, or from neuTerminText
// ("dd.mm.yyyy", one separator, the message), which is used and cleared. A
// full list is refused with a message; so is a text whose first ten
// characters are no date (it is cleared, nothing is appended). True when the
// appointment was appended.
bool PulEingeben_Click(TerminListe &liste, QString &neuTerminText, const Fenster &fenster);

// Appends an appointment from given texts, empty ones taking defaults, a date
// that is none taking today. False, without a message, when the list is full.
bool TerminAnfuegen(TerminListe &liste, const QString &datum, const QString &von, const QString &bis,
                    const QString &adresse, const QString &filter, const QString &zyklus, const QString &meldung);

// Appends a copy of the current appointment and makes it current.
void PulKopieren_Click(TerminListe &liste, const Fenster &fenster);

// Deletes the current appointment after the question (BestätigeLöschen) and
// archives it first when SpeicherAlleGelöschten asks for it. A record the
// archive cannot take stays in the list, and the user is told.
void PulAusschneiden_Click(TerminListe &liste);

// Swaps the current record with the snapshot taken at its selection; a second
// call brings the change back. Unsaved stays as it is.
void mnuUndo_Click(TerminListe &liste);

// True when undo would change the current record.
bool undoMoeglich(const TerminListe &liste);

} // namespace Terminbefehle
