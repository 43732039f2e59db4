// Speicherstand – the appointments as the data file holds them after the
// editor's load or its last save: what tells unsaved changes (also without
// Unsaved: an exchange file loaded, a record deleted), and what a save where
// nobody may be asked keeps for the next start when it fails.
#pragma once

#include "Abmeldung.h"

#include <QString>
#include <QStringList>

class TerminListe;

namespace Eingabe {

class Speicherstand
{
public:
    explicit Speicherstand(const TerminListe &liste);

    // After the load or a save: the data file holds the list.
    void merken();
    // True when the list differs from what the data file holds (or Unsaved
    // is set). A save by another command since (the output program's start
    // saves too) counts as the file holds it then.
    bool ungespeichert() const;
    // A save where nobody may be asked failed (grund: why) at an end
    // (anlass: what ended the program): the records the data file lacks go
    // to an exchange file (Abmeldung), once for one state of the list, so a
    // logout and the quit after it keep them in one file.
    void ablegen(const QString &grund, const Abmeldung::Anlass &anlass);

private:
    // The records as compared: sorted, without the placeholder.
    QStringList vergleich(const QStringList &termine) const;
    QStringList gespeichert() const;

    const TerminListe &m_liste;
    QStringList m_termine; // what merken() took, as compared
    QString m_datei;       // and how the data file looked then
    QStringList m_abgelegt; // the list whose records ablegen() last kept
};

} // namespace Eingabe
