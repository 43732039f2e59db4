// Z_String – the small text functions the programs share. Positions count from
// 1 where a caller sees them; "blank" means the blank character only.
#pragma once

#include <QList>
#include <QString>

#include <utility>

// Plain text of an HTML page: unless alreadyPlain, line breaks removed, "<br>"
// as CR LF and tags dropped; then every ">" removed, the entities nbsp, gt,
// auml, ouml, uuml, szlig, amp, quot decoded (case ignored, so capital umlaut
// entities give small letters) and runs of blanks shortened twice.
QString HtmlToText(const QString &text, bool alreadyPlain = false);

// Occurrences of sought in text, case ignored, overlapping ones too; 0 for an
// empty text or an empty sought text.
int CountOccurrences(const QString &text, const QString &sought);

// Leading and trailing CR and LF removed; runs of three line breaks inside
// shortened to two, so at most one empty line remains between lines.
QString TrimBlankLines(const QString &text);

// The whole file in the system's code page; "" when it does not exist.
QString ReadFileText(const QString &path);

// Leading (trailing) characters of the set removed; an empty set removes none.
QString TrimLeadingChars(const QString &text, const QString &set);
QString TrimTrailingChars(const QString &text, const QString &set);

// The first opening text (case ignored) and everything up to the first closing
// text from there on removed; unchanged when either is missing.
QString RemoveBetween(const QString &text, const QString &opening, const QString &closing);

// The text behind the first start marker (case ignored) up to the end marker
// (empty: CR LF) searched from the second character behind the start marker
// on, or up to the end; "" when text or start marker is empty or missing.
QString TextBetween(const QString &text, const QString &startMarker, const QString &endMarker = QString());

// The leading characters that belong to the set, at most maxLength (0 or less:
// no limit).
QString LeadingRun(const QString &text, const QString &set, int maxLength);

// The first n characters of the text, a character outside the BMP (two
// UTF-16 halves) counting as one and never split.
QString LeftChars(const QString &text, qsizetype n);

// The characters before the first delimiter (case ignored; empty set: blank
// .,-:!?()[]_ CR LF TAB); the whole text when none is in it.
QString FirstWord(const QString &text, const QString &delimiters = QString());

// A number written the German way or with a point: 1.234,56 → 1234.56,
// 1.5 → 1.5, "12 kg" → 12; 0 for an empty text or anything that is no number.
double ParseNumber(const QString &text);

// Only the characters of the set, in their order. Presets: "#abc" letters with
// umlauts and ß and digits, "#abc-" the same with "_-()", "#0" the digits.
QString KeepChars(const QString &text, const QString &set);

// Blanks, CR and LF removed at both ends, and up to ten blanks on either side
// of each line break.
QString TrimLineSpaces(const QString &text);

// Trailing CR and LF removed, and the leading ones unless keepStart.
QString TrimCrLf(const QString &text, bool keepStart = false);

// Blanks (only the blank, as the runtime's Trim) removed at both ends, or at
// the right end only.
QString TrimBlanks(const QString &text);
QString TrimBlanksRight(const QString &text);

// The runtime's text of a truth value: "Wahr"/"Falsch" under German regional
// settings, "True"/"False" otherwise.
QString WahrheitsText(bool wert);

// Fills a template in one pass from left to right: at each position the first
// placeholder of the list that stands there (compared without regard to case)
// is replaced by its value. An inserted value is never searched again, so a
// value that holds a placeholder stays as it is.
QString VorlageFuellen(const QString &vorlage, const QList<std::pair<QString, QString>> &platzhalter);
