// Codeeingabe – the typing in the editor's step-code fields (report-from,
// report-until, cycle) against the record it is typed for.
//
// Typing stores on every key, so a text on its way to one the field refuses
// ("1000W") passes through codes the record takes ("1000"); at the key that
// leaves the refused text, the column goes back to what the field had before
// that typing. A text a field refuses belongs to the record it was typed for:
// while the fields show that record (stored, saved, moved in the list or on
// by its cycle) it stays; once they show another (a delete, a selection, a
// load, an undo, an appointment added) it is gone. A field is named by its
// column of TerminFelder.
#pragma once

#include "Termin.h"

#include <QString>

class TerminListe;

namespace Eingabe {

class Codeeingabe
{
public:
    using Spalte = QString TerminFelder::*;

    explicit Codeeingabe(TerminListe &liste);

    // The field of the column gets the focus: what it and its record hold
    // now is what a text it refuses takes the column back to.
    void merken(Spalte spalte);
    // A key typed into the field, before it is stored: the first key of a
    // typing (after a code was taken as it stood, in another field, or
    // after the record changed otherwise) remembers as merken does.
    void taste(Spalte spalte);
    // The key's text was stored: the record as this typing left it.
    void angenommen();
    // The key left a text the field refuses: what this typing stored of it
    // goes back, the column and, when the record is then as it was before
    // the typing, Unsaved. The field keeps its text. True when the record
    // changed.
    bool zuruecknehmen(Spalte spalte);
    // The one place that says the fields' codes are taken as they stand (a
    // choice from a field's list, a command that reads the fields, a picked
    // report day): the next key begins a new typing.
    void genommen();

    // The fields are about to show the current record: true when it is the
    // one they showed (so a text a field refuses stays), false when it is
    // another (the typing belongs to the one before, and goes).
    bool zeigen();

    // What the fields show while a Solange lives. Derselbe: the record they
    // showed, whatever changes in it or where it goes in the list (the
    // fields stored, the list saved). Anderer: another record, also one
    // equal to the one before at its place (a delete).
    enum class Zeigt { Derselbe, Anderer };
    class Solange
    {
    public:
        Solange(Codeeingabe &c, Zeigt z) : m_zaehler(z == Zeigt::Derselbe ? c.m_derselbe : c.m_anderer)
        {
            ++m_zaehler;
        }
        ~Solange() { --m_zaehler; }
        Solange(const Solange &) = delete;
        Solange &operator=(const Solange &) = delete;

    private:
        int &m_zaehler;
    };

private:
    bool gilt(Spalte spalte) const;
    QString aktuell() const;

    TerminListe &m_liste;
    // The typing: its column, the record's index, the column's value, the
    // record and Unsaved before it, and the record as it left it.
    struct Vorher
    {
        Spalte spalte = nullptr;
        int index = -1;
        QString wert;
        QString record;
        qint16 unsaved = 0;
        QString zuletzt;
    } m_vorher;
    // The record the fields show: its index and text.
    int m_gezeigtIndex = -1;
    QString m_gezeigt;
    int m_derselbe = 0;
    int m_anderer = 0;
};

} // namespace Eingabe
