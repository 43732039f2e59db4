// Codeeingabe – the typing in the step-code fields.
#include "Codeeingabe.h"

#include "TerminListe.h"

namespace Eingabe {

Codeeingabe::Codeeingabe(TerminListe &liste)
    : m_liste(liste)
{
}

QString Codeeingabe::aktuell() const { return m_liste.ListeTermine.value(m_liste.CurrentIndex); }

void Codeeingabe::merken(Spalte spalte)
{
    const QString record = aktuell();
    m_vorher = {spalte, m_liste.CurrentIndex, m_liste.felder.*spalte, record, m_liste.Unsaved, record};
}

bool Codeeingabe::gilt(Spalte spalte) const
{
    return m_vorher.spalte == spalte && m_vorher.index == m_liste.CurrentIndex && aktuell() == m_vorher.zuletzt;
}

void Codeeingabe::taste(Spalte spalte)
{
    if (!gilt(spalte))
        merken(spalte);
}

void Codeeingabe::angenommen()
{
    if (m_vorher.spalte)
        m_vorher.zuletzt = aktuell();
}

bool Codeeingabe::zuruecknehmen(Spalte spalte)
{
    TerminFelder &f = m_liste.felder;
    if (!gilt(spalte) || f.*spalte == m_vorher.wert)
        return false;
    const Solange derselbe(*this, Zeigt::Derselbe);
    f.*spalte = m_vorher.wert;
    m_liste.StoreFields(0);
    const QString record = aktuell();
    if (record == m_vorher.record)
        m_liste.Unsaved = m_vorher.unsaved;
    m_vorher.zuletzt = record;
    return true;
}

void Codeeingabe::genommen() { m_vorher = {}; }

bool Codeeingabe::zeigen()
{
    const QString record = aktuell();
    const bool derselbe =
        !m_anderer && (m_derselbe || (m_gezeigtIndex == m_liste.CurrentIndex && m_gezeigt == record));
    m_gezeigtIndex = m_liste.CurrentIndex;
    m_gezeigt = record;
    if (!derselbe)
        m_vorher = {};
    return derselbe;
}

} // namespace Eingabe
