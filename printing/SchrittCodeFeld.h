// SchrittCodeFeld – a combo box whose text is a step code (a report code or
// cycle of the editor, the period of the list printout): whether it takes
// the text typed, and the one way a text it cannot take is refused.
#pragma once

#include <QString>

#include <functional>

class QComboBox;

namespace SchrittCodeFeld {

// How a field takes its code: its name in the refusal box (its caption),
// whether the reader gets it with "-" in front (a report-from code), and
// whether a record's four characters hold it.
struct Art
{
    QString beschriftung;
    bool abgezogen = false;
    bool vierZeichen = true;
};

// True when the field's text is a code it takes (SchrittCodeEingabeGueltig;
// bisher: the code it holds already, which it takes as it stands).
bool nimmt(const QComboBox *feld, const Art &art, const QString &bisher);

// Refuses the field's text: the focus goes back into the field (fokus: how,
// null for a plain setFocus) before the box that names the text and the
// field, under titel (empty: the program's); then the focus is the field's
// again and its text, as typed, is selected.
void abweisen(QComboBox *feld, const Art &art, const QString &titel, const std::function<void()> &fokus = {});

// True when the field takes its text; else refused as abweisen does, false.
bool pruefen(QComboBox *feld, const Art &art, const QString &bisher, const QString &titel,
             const std::function<void()> &fokus = {});

} // namespace SchrittCodeFeld
