// Termin – the appointment record: one text line with fixed columns, built
// from the editing fields, read back into them, and its display line.
//
// Columns (counted from 1): 1-8 TRDatum "yyyymmdd", 9-12 TRMeldenAb, 13-16
// TRMeldenBis, 17-26 TRFilter, 27-30 TRZyklus, 31-37 TRMeldenAn, 38-end
// TRMeldung (line breaks stored as "°°"). Columns beyond a short line read
// as empty.
#pragma once

#include <QDate>
#include <QString>

using TerminRecord = QString;

namespace TerminSpalte {
struct Spalte
{
    int start; // 0-based
    int breite; // -1: to the end of the line
};
constexpr Spalte Datum{0, 8};
constexpr Spalte MeldenAb{8, 4};
constexpr Spalte MeldenBis{12, 4};
constexpr Spalte Filter{16, 10};
constexpr Spalte Zyklus{26, 4};
constexpr Spalte MeldenAn{30, 7};
constexpr Spalte Meldung{37, -1};
} // namespace TerminSpalte

// The stand-in for one line break inside TRMeldung: two degree signs.
inline const QString kZeilenumbruchImTermin = QStringLiteral("\u00B0\u00B0");

// The raw columns of a record, blanks included.
QString TRDatum(const TerminRecord &r);
QString TRMeldenAb(const TerminRecord &r);
QString TRMeldenBis(const TerminRecord &r);
QString TRFilter(const TerminRecord &r);
QString TRZyklus(const TerminRecord &r);
QString TRMeldenAn(const TerminRecord &r);
QString TRMeldung(const TerminRecord &r);

// The values of the editing fields of one appointment.
struct TerminFelder
{
    QString datum;    // STDatum, "dd.mm.yyyy"
    QString von;      // SKVon, report-from code
    QString bis;      // SKBis, report-until code
    QString filter;   // SKFilter, the text after "'" is a comment
    QString zyklus;   // SKZyklus
    QString adresse;  // SKAdresse
    QString meldung;  // STMeldung, several lines

    bool operator==(const TerminFelder &) const = default;
};

// Builds the record from the fields: the date key (a date text in another
// form is read as a date first; the key always fills 8 columns); the codes
// trimmed and upper case, each cut or padded to 4, "" or "0T" (also as the
// cut leaves it) as "-"; the filter before the first "'", trimmed, "" as
// "-", to 10; the addressee trimmed, lower case with a capital first
// letter, "" as "Alle", to 7; the message with every line break (CR LF,
// lone CR or LF) as "°°", trailing "°°" pairs and trailing blanks removed
// until neither ends it, "" as "?". The stored form is a fixed point: the
// fields of a record built here (FelderAusTermin) build that record again.
TerminRecord TerminAusFeldern(const TerminFelder &felder);

// A step code as a record's code column stores it (before the column's
// width of four): trimmed, upper case, "" or "0T" as "-", a line break as a
// blank. The settings store the report codes of a new record the same way.
QString SchrittCodeSpalte(const QString &code);

// The fields of a record: "°°" back to CR LF, the date as "dd.mm.yyyy", every
// other column without trailing blanks.
TerminFelder FelderAusTermin(const TerminRecord &r);

// Whether getippt, the text of one field (feld) of the fields f, differs
// from that field's text in f only by what storing cuts away: it stores the
// record f stores, and without the blanks around it (the message: blanks and
// line breaks at its end; the filter: its comment from "'" on too) it reads
// as f's text does without them, or is nothing, which the record holds as
// its default. A case, a column's width or a character the data file cannot
// hold is more.
bool NurAbgeschnittenes(const TerminFelder &f, QString TerminFelder::*feld, const QString &getippt);

// "dd.mm.yyyy Wt: message" with the weekday "So" … "Sa"; "??" in its place
// when the date key is no date. Line breaks stay as "°°".
QString DisplayLine(const TerminRecord &r);

// The one neutraliser for text from outside (clipboard, imports, other
// programs' lists, exchange files, text a placeholder reads from a file): an
// "@" that could start a command gets "???" before it. An "@" right after a
// letter or digit (a mail address) cannot act and stays as it is, and so does
// one that already has "???" before it; text without an "@" that could act
// comes back unchanged, so any number of passes give the result of the first.
QString AtEntschaerfen(const QString &text);

// A message of an old data file: "???" before an "@" at its start only, the
// one place where the old program read a command.
QString AtAmAnfangEntschaerfen(const QString &meldung);

// The key of the placeholder record: 31 December of the year after the start.
QString DummyRecordKeyFuer(const QDate &startTag);
