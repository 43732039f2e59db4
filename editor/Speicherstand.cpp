// Speicherstand – the appointments as the data file holds them.
#include "Speicherstand.h"

#include "Datendatei.h"
#include "Schritt.h"
#include "Fehler.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Uhr.h"

namespace Eingabe {

Speicherstand::Speicherstand(const TerminListe &liste)
    : m_liste(liste)
{
}

QStringList Speicherstand::vergleich(const QStringList &termine) const
{
    QStringList ohne;
    ohne.reserve(termine.size());
    for (const QString &r : termine)
        if (!r.isEmpty() && !IstPlatzhalter(m_liste, r))
            ohne.append(r);
    ohne.sort();
    return ohne;
}

void Speicherstand::merken()
{
    m_termine = vergleich(m_liste.ListeTermine);
    m_datei = TextDatei::stand(DateiTermine);
    // A file ablegen() kept held what the data file lacked before this.
    m_abgelegt.clear();
}

QStringList Speicherstand::gespeichert() const
{
    if (TextDatei::stand(DateiTermine) != m_datei) {
        QStringList termine;
        if (DateiTermineLesen(&termine))
            return vergleich(termine);
    }
    return m_termine;
}

bool Speicherstand::ungespeichert() const
{
    return m_liste.Unsaved || vergleich(m_liste.ListeTermine) != gespeichert();
}

void Speicherstand::ablegen(const QString &grund, const Abmeldung::Anlass &anlass)
{
    const QStringList liste = vergleich(m_liste.ListeTermine);
    if (liste == m_abgelegt)
        return;
    QString datei;
    Ueberspringen([&] {
        datei = Abmeldung::sichern(Abmeldung::unterschied(liste, gespeichert()), grund, Uhr::now(), anlass);
    });
    if (!datei.isEmpty())
        m_abgelegt = liste;
}

} // namespace Eingabe
