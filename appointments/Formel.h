// Formel – the formula language of message texts: "{diff:24.12.2007}",
// "{diffwt:…}", "{diffja:…}", "{zykluszähler:3}", "{mt}" and the user's
// abbreviations from Kuerzel.lst, worked out for a reference day.
//
// FormelnAuswerten is the one expansion every shown message goes through:
// placeholders first (VarioErsetzen), then the formulas, then the
// calculations in square brackets (BerechnungenAuswerten, unless the setting
// Berechnungen of section Delvor is 0).
#pragma once

#include <QDate>
#include <QString>

// The message text expanded for the reference day (the day the output is
// made for) and the appointment's own date ("dd.mm.yyyy"), which stands in
// for a formula date that is missing or no date.
//
// - A reference day that is no date gives its text followed by
//   " ist kein gültiges Datum!" instead of the message.
// - A text without "{" and "[" that does not begin with "@" comes back as it
//   is.
// - At most 255 passes; each works out the first "{…}" of the text, up to the
//   first "}" of the whole text. A formula nobody knows stays lower-cased and
//   keeps every later formula from being worked out.
// - A formula date that is no date when the appointment date is none either
//   becomes "{Formeldatum: <appointment date> ist fehlerhaft}".
// - Any other failure goes to the central error handler ("Es ist ein Fehler
//   beim Auswerten der Formeln aufgetreten."); after its answer Cancel the
//   result is the empty text.
QString FormelnAuswerten(const QString &text, const QString &referenz, const QString &termindatum);
QString FormelnAuswerten(const QString &text, const QDate &referenz, const QString &termindatum);
QString FormelnAuswerten(const QString &text, const QDate &referenz, const QDate &termindatum);

// The abbreviation of a key (lower case) from Kuerzel.lst in the current
// folder of the process, the file found without regard to case: the text
// after the TAB of the first line that begins with the key and a TAB, the
// key compared without regard to case. False when the file or the key is
// missing. Throws Fehler when the file cannot be read.
bool KuerzelSuchen(const QString &schluessel, QString *ersatz);
