// Austauschladen – the load of an exchange file's records into the editor's
// appointment list: one record a step of its own timer, each shown as it
// arrives, with a pause after it so that the user sees it come; a stop keeps
// what it took. Without widgets: the list's own callbacks show each record,
// and the load's callbacks tell the window when it runs and what its status
// panel says.
#pragma once

#include "Terminaustausch.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;
class TerminListe;

namespace Eingabe {

class Austauschladen : public QObject
{
public:
    // What the load asks of its window. Every callback may stay empty.
    struct Rueckrufe
    {
        // The load began (true) or is over (false): the window's input and
        // the commands that change the list are locked or free again. Over,
        // it comes before the last record is shown once more.
        std::function<void(bool laeuft)> laeuft;
        // A text for the status panel: the count while the load runs
        // (fortschritt()), how it ended afterwards.
        std::function<void(const QString &)> status;
    };

    // How a stop ends a running load.
    enum class Halt {
        // As its end: the status panel, ExchangeFile and the sound; a stop
        // that left records untaken also goes to the debug log, an end in the
        // pause after the last record names its cut lines in a box.
        Melden,
        // The same, and a box names the count of a stop, since the window goes.
        MitBox,
        // The session ends, where nobody may be asked: as Melden, never with
        // a box; the cut lines go to the status panel and the debug log.
        OhneFrage,
        // Nothing of the load runs any more, nothing is told (the program ends).
        Still,
    };

    // The pause after each record the user watches, in milliseconds.
    static constexpr int kPauseMs = 500;

    // Appends to liste, which must outlive the load, with pauseMs after each
    // record so that the user sees each one arrive; 0 takes every record in
    // one step, at once (tests and measurements).
    explicit Austauschladen(TerminListe &liste, int pauseMs = kPauseMs, QObject *parent = nullptr);

    Rueckrufe rueckrufe;

    // True from starten() until the load is over.
    bool laeuft() const { return m_laeuft; }
    // While it runs: "Termin(e) laden... n von N", n the records taken.
    const QString &fortschritt() const { return m_fortschritt; }

    // Begins the load of the records read from the file at pfad: the first
    // one at once, each further one after the pause that follows the one
    // before; after the pause that follows the last one, the end. Every
    // record is appended as the file has it (Terminaustausch::geladen), made
    // current and shown without storing the fields back; a full list takes
    // no more (its box, then the end). Nothing while a load runs.
    void starten(const QString &pfad, Terminaustausch::Inhalt inhalt);
    // Stops a running load now: it takes no further record and keeps those
    // it took; told as wie says. Stopped in the pause after its last record,
    // the load has ended as it would have without the stop. Returns the text
    // the status panel got; empty when no load ran, and with Halt::Still.
    QString anhalten(Halt wie = Halt::Melden);
    // One step of the load's timer: the next record (every one left when the
    // pause is 0) appended and shown; after the pause that follows the last
    // one, the end. A failure here ends the load at once, silently; the
    // records taken stay.
    void schritt();

private:
    // The end of a load that ran; angehalten when a stop came before the
    // pause after the last record. Returns the status panel's text.
    QString beenden(bool angehalten, Halt wie);
    void zuruecksetzen();

    TerminListe &m_liste;
    const int m_pauseMs;
    QTimer *m_takt = nullptr; // single shot: the pause after a record
    bool m_laeuft = false;
    QString m_pfad;
    QStringList m_records;
    int m_abgerissen = 0; // lines cut short, reported at the end
    int m_genommen = 0;
    QString m_fortschritt;
};

} // namespace Eingabe
