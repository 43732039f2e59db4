// TerminListe – the editor's appointment list without widgets: the records,
// their display lines, the current record, the unsaved flag, the undo
// snapshot and the editing fields, with the routines that move values between
// fields and records. Views (the editor's list, the output program, the
// online program) read it and learn of changes through the callbacks.
#pragma once

#include "Fehler.h"
#include "Termin.h"

#include <QString>
#include <QStringList>

#include <functional>

class TerminListe
{
public:
    // What the list asks of its window. Every callback may stay empty.
    struct Rueckrufe
    {
        std::function<void(const QString &)> status;  // text of the status panel "Status"
        std::function<void(bool)> sanduhr;            // hourglass pointer on / normal again
        std::function<void()> anzeigen;               // date captions and status panels (Unsaved "*")
        std::function<void()> listeGeaendert;         // ListeAnzeige or its selection changed
        // The central error handler: 5 goes on, anything else leaves.
        std::function<int(const Fehler &, const QString &)> fehler;
        std::function<void()> beenden;                // end the program at once, nothing saved
    };

    // How a record is shown. Speichern: as the window shows it, the message
    // field set, whose change handler stores the fields, so a line without a
    // message column is written in full (any other record stays as it is
    // spelled, FieldsToRecord). NurZeigen: for the selections of
    // the load, the save and the window's start, which leave every record
    // as it stands (the bare placeholder is written in full all the same),
    // so only an edit or the user's own selection changes a line of the file.
    enum class Zeigen { Speichern, NurZeigen };

    TerminListe();

    Rueckrufe rueckrufe;

    QStringList ListeTermine;   // one TerminRecord per line, written to the file unchanged
    QStringList ListeAnzeige;   // one DisplayLine per record, same index
    int CurrentIndex = -1;      // current record; -1 before the first load
    qint16 Unsaved = 0;         // 1 after an editing change, 0 after load and save
    bool FillingFields = false; // StoreFields does nothing while set
    QString UndoRecord;         // the current record as it was when selected
    QString UndoDisplayLine;
    QString DummyRecordKey;     // placeholder record of an empty list
    int ListIndex = -1;         // selected line of ListeAnzeige; -1 none
    // Set when the data file stood there but could not be read: a save then
    // must not replace it with what the list holds.
    bool DateiUngelesen = false;

    TerminFelder felder;        // the editing fields STDatum … STMeldung

    // Builds the record from the fields and stores it at CurrentIndex; sets
    // Unsaved when the record changed. Fields that read as the record's own
    // (FelderAusTermin) leave it as it is spelled; a line without a message
    // column is built all the same. Characters the data file cannot hold
    // are left out of the record, and the user is told once.
    void FieldsToRecord();
    // TerminTest, then the fields from the record at CurrentIndex. A message
    // field is set, which runs its change handler (StoreFields(0)); a record
    // whose key is no date is not stored back, so it keeps its text, and
    // with NurZeigen neither is any but the bare placeholder.
    void ShowCurrent(Zeigen art = Zeigen::Speichern);
    // Fields into the current record; with refresh 1 the record shown again.
    void StoreFields(int refresh);
    // ListeAnzeige anew from ListeTermine; selects CurrentIndex, or the first
    // line when it is beyond the end; -1 selects nothing.
    void RebuildDisplayList();
    // The placeholder into an empty list, CurrentIndex clamped, both lists
    // checked for equal length. False when the user chose to end the program.
    bool TerminTest();

    // Selects a line of ListeAnzeige as the user or a routine does, which runs
    // the list's click handler.
    void auswaehlen(int index, Zeigen art = Zeigen::Speichern);
    // Click handler: the selection becomes current, the undo snapshot is
    // taken, the record is shown.
    void ListeAnzeige_Click(Zeigen art = Zeigen::Speichern);
    // Change handler of the message field.
    void STMeldung_Change();

    // The status panel, the hourglass and the error handler through the callbacks.
    void status(const QString &text) const;
    void sanduhr(bool an) const;
    // Hands a failure of a step to the error handler; true when the procedure
    // goes on. Without a handler a box asks (Yes/No go on, Cancel leaves).
    bool fehlerMelden(const Fehler &fehler, const QString &schrittText) const;
    // Ends the program through the callback and remembers it.
    void beenden();
    bool beendet() const { return m_beendet; }

    // Tells the user once per list that characters were left out of the data.
    void zeichenWeggelassen(const QString &zeichen);

private:
    bool m_beendet = false;
    bool m_zeichenGemeldet = false;
};
