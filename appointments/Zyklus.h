// Zyklus – the advance of cyclic appointments past their reporting window,
// the removal of expired one-time appointments and the archive of expired
// appointments (Delvor.old and the calendar file Abgelaufenes.dci).
#pragma once

#include "Schritt.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// Brings the record lines up to date for today (Uhr): a cyclic appointment
// (cycle ending in j, q, m, w or t) whose window has passed moves on by whole
// cycles to the first occurrence whose window has not, its
// "{ZyklusZähler:n}" rising by one; an expired appointment without such a
// cycle leaves the list. Only archivFlag -1 archives: the removed appointment,
// and with SpeicherZyk not 0 the stored occurrence of an advanced one (once).
// A line whose archive entry cannot be written stays as it is (a one-time
// appointment in the list, a cycle where it stood), so nothing is lost;
// *archivFehler (optional) then gets the reason in German. status
// (optional) gets the per-line texts when the debug level is 1 or more. A
// line that cannot be read or moved on (a date key that is no date, a step
// past the calendar's end, a cycle whose count does not move the date on:
// "0M", "M", "0.1T") stays as it is, archives nothing and goes to the debug
// log; the other lines are updated all the same. Returns those lines as
// they stand.
// Anything else that ends the update (any exception, also from status)
// leaves the list and the archive files as they were: the new lines and the
// archive entries are worked out first, the archive is written, and only
// then the list changes, in a pass that cannot fail.
// Cost: each line once, whatever its cycle or the number of cycles passed
// (every step code is date arithmetic); all archive entries of one update
// go to the archive files in one write, and the expired lines leave in one
// pass after it.
QStringList TermineUpdateZyk(QStringList &liste, int archivFlag,
                             const std::function<void(const QString &)> &status = {},
                             QString *archivFehler = nullptr);

// Moves datum, whose window (the report-until code bis) has ended before
// heute, on by whole cycles to the first occurrence whose window has not, as
// single steps of DatumPlusSchritt would; in one jump whatever the cycle's
// code and the number of cycles passed. False, datum unchanged,
// when the cycle does not move the date on. Throws what single steps would.
bool ZyklusVorruecken(const QString &zyklus, const QString &bis, QDate *datum, const QDate &heute);

// Archives one text for a date (any text that reads as a date): appends it to
// the date's entry in section Einmalig of Abgelaufenes.dci ("~" between texts)
// and a line "dd.mm.yyyy text" to Delvor.old, both under one lock so that two
// programs never interleave; line breaks in the entry are stored as "**".
// Nothing is written when the entry already holds the text or in read-only
// mode. Returns true when the text is
// archived (now or before) or nothing was to be written; false when the
// archive could not be written (then neither file has changed). An entry
// holds the text when one of its "~"-separated items is the text, without
// regard to case and blanks at either end: a text inside a longer item is
// archived. Never throws.
bool AbgelaufenesSpeichern(const QString &datum, const QString &text);

// One text to archive for a date.
struct ArchivEintrag
{
    QString datum;
    QString text;
};
// The entries archived in their order exactly as one call each would archive
// them, with one lock, one read and one atomic write of each archive file.
// Per entry: true when archived (now or before) or in read-only mode; false
// when its date does not read or the archive could not be written (then
// neither file has changed). *grund (optional) gets the first failure's
// reason in German, as "Die Datei '…' konnte nicht geschrieben werden: der
// Datenträger ist voll."
QList<bool> AbgelaufenesSpeichern(const QList<ArchivEintrag> &eintraege, QString *grund = nullptr);

// The lock file every writer of the two archive files holds while it writes,
// and how long a writer waits for it.
QString ArchivSperrDatei();
constexpr int kArchivSperrWarteMs = 10000;

// The record line with its first "{ZyklusZähler:n}" at column 38 or later
// raised to n + 1, every occurrence of the old token written anew; a line
// without one, or whose token has no "}", comes back unchanged.
QString ZyklusZaehlerErhoehen(const QString &zeile);

// A look ahead at the update without archive (archivFlag 0 or 1) from the
// first 30 columns of a record (its date and step columns): whether the
// record, after TermineUpdateZyk for heute, may be reported on heute. False
// only when it is certainly not: it leaves the list, or the window of its
// date after the update does not hold heute. Anything unusual (a key that is
// no date, a step code that is not plain, blanks before a code, a step that
// fails) answers true, so the general path decides. Reused for many records:
// each distinct column is read once.
class MeldeVorschau
{
public:
    explicit MeldeVorschau(const QDate &heute);
    bool vielleicht(QStringView kopf);

private:
    QDate m_heute;
    SchrittCodes m_ab, m_bis, m_zyklus;
};
