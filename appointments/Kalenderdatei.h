// Kalenderdatei – calendar files (*.dci) in the data folder: the holiday text
// of a day from Feiertag.dci and the information text of a day from any
// calendar file. Names are found in the data folder without regard to case.
#pragma once

#include <QDate>
#include <QString>

// The full path of a calendar file in the data folder, the spelling on disk
// when a file of that name exists in any letter case.
QString DciPfad(const QString &dateiName);

// The holiday text of the day: [Zyklisch] "dd.mm", replaced by a non-empty
// [Einmalig] "dd.mm.yyyy"; one "~" at the end dropped, the others made line
// breaks. Empty when the day has no entry or the file is missing.
QString FeiertagName(const QDate &datum);
// The same for a date text; throws Fehler 13 when it is no date.
QString FeiertagName(const QString &datum);

// The information text of the day from one calendar file: every line whose
// start matches one of the day's eleven date keys (after [Allgemein]
// OffsetTage), with TextVor, the "=>" heading, the rest and TextNach, joined
// by line breaks; [Variablen] references resolved (a pass that would make
// the text longer than 65,536 characters ends them); wrapped in Info1/Info2, or
// Info0 when nothing matched; "_" and tabs shown as blanks. Empty when the
// file is missing. An empty name means "Astro.dci". The date text may carry a
// time of day; throws Fehler 13 when it is no date.
QString DciText(const QString &dateiName, const QString &datumText);
// The same; an empty *dateiName is set to "Astro.dci".
QString DciText(QString *dateiName, const QString &datumText);
