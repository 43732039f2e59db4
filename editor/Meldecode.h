// Meldecode – the report-from and report-until codes picked in the date
// picker: a distance in days as the shortest step code of at most three
// digits, and the check that the picked day lies on the right side of the
// appointment; the check of a typed step code and the box that refuses it.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// n days (sign ignored) as "nT"; while the number is above 999, the next unit:
// weeks (n / 7), months (n / 30.4375), years (n / 365.25), each rounded with
// halves to even; "999J" beyond.
QString MeldeCodeAusTagen(qint64 tage);

// The code for a picked report day: for the report-until code (bis) the day
// must lie on or after the appointment, for the report-from code on or
// before it; nothing when it lies on the wrong side.
std::optional<QString> MeldeCodeGewaehlt(const QDate &termin, const QDate &gewaehlt, bool bis);

// A typed step code (report-from, report-until, cycle) that the record's
// four-character column holds as typed and the step-code reader reads whole
// (SchrittCodeLesbar; abgezogen for report-from), or the code the field
// holds already (bisher, any case and outer blanks): a value left as it
// stands, loaded as it was written, is no input. What it takes is stored as
// ever: trimmed, upper case, nothing or "0T" as "-".
bool SchrittCodeEingabeGueltig(const QString &text, bool abgezogen, const QString &bisher);

// The text of the box that refuses a typed code: the code, the field's name
// (its caption) and a few valid codes.
QString SchrittCodeAbgelehnt(const QString &feld, const QString &text);

// The date picker as the editor calls it: caption and start date (invalid: the
// picker starts at today) in, the picked date out; nothing when no picker is
// there.
using Datumswahl = std::function<std::optional<QDate>(const QString &caption, const QDate &start)>;
