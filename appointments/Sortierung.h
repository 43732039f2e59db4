// Sortierung – the two orders of the appointment list: by date (date key,
// then message, by character codes) and by message (case-blind, in the order
// of the user's locale). Equal keys keep their order.
#pragma once

#include <QList>
#include <QStringList>

class TerminListe;

// Sort by date; keeps the current record current (found again by columns 9 to
// 293, so a moved date does not matter; the first record when none matches).
// An empty list gets the placeholder record. Unsaved stays as it is.
void PulOrdneDatum_Click(TerminListe &liste);
// The records alone in that order, the display list left to the caller:
// returns the index the current record has then (found as above, 0 when
// none matches). An empty list gets the placeholder record.
int DatumOrdnen(TerminListe &liste);

// Sort by message; the current record found again by its whole text.
void PulOrdneMeldung_Click(TerminListe &liste);

// The orders alone: the indexes of the records in sorted order.
QList<qsizetype> DatumReihenfolge(const QStringList &records);
QList<qsizetype> MeldungReihenfolge(const QStringList &records);
