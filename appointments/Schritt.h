// Schritt – date keys "yyyymmdd", date texts "dd.mm.yyyy", step codes
// (OffsetCode: 3T, 2W, 1M, 1Q, 1J, "-"), the reporting window of an
// appointment and the paths of the data files.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

// Characters 7-10, 4-5 and 1-2 of the first ten characters: "24.12.2007" gives
// "20071224". No check: another form gives a key wrong in the same places.
QString DatumZuSchluessel(const QString &datum);
// The same, and the caller's text is cut to its first ten characters.
QString DatumZuSchluessel(QString *datum);

// Characters 7-8, ".", 5-6, ".", 1-4 of the first eight characters: a record
// line beginning "20071224" gives "24.12.2007". No check.
QString SchluesselZuDatum(const QString &schluessel);
// The same, and the caller's text is cut to its first eight characters.
QString SchluesselZuDatum(QString *schluessel);

// The date plus the period of the step code, as "dd.mm.yyyy". Count: the
// leading number of the whole code (blanks skipped, one sign, a fraction after
// "."; none gives 0). Unit: the last non-blank character, any case: j/y years,
// q quarters, m months, w weeks, t/d days, a digit or nothing days, anything
// else (also "-") no period. Month steps clamp the day to the target month's
// last day. A fractional count is turned into days (years * 365.2425, months
// * 30.436875) and rounded half to even, as DateJump does.
// Throws Fehler 13 when the date text is no date, Fehler 6 when the result
// leaves the years 100 to 9999.
QString DatumPlusSchritt(const QString &code, const QString &datum);
QDate DatumPlusSchritt(const QString &code, const QDate &datum);
// The same; afterwards *datum holds the date as "dd.mm.yyyy" and *code the
// unit character read (lower case, empty for a digit or an empty code).
QString DatumPlusSchritt(QString *code, QString *datum);

// True when DatumPlusSchritt reads the whole code (outer blanks aside): "-"
// (none), nothing (no days), a unit letter alone (count 0), or a count as
// Val reads it to its end followed by at most one unit letter of the table
// above ("3T", "2w", "14", "1.5M", "-2W"). Not read: a last character outside
// the table ("irgendwann", "5h", "--") or a count with a rest ("01:25",
// "1,5M"). abgezogen: a report-from code, which the reader gets with "-" in
// front, so a sign of its own ("-3T") is not read either.
bool SchrittCodeLesbar(const QString &code, bool abgezogen = false);

// A typed step code its field takes: one the reader reads whole
// (SchrittCodeLesbar; abgezogen for a report-from code) and, for a field a
// record's four-character column holds (vierZeichen), of at most four
// characters, since a longer one would be cut to another code ("1000W" to
// 1000 days); or the code the field holds already (bisher, any case and
// outer blanks): a value left as it stands, loaded as it was written, is no
// input.
bool SchrittCodeEingabeGueltig(const QString &text, bool abgezogen, const QString &bisher, bool vierZeichen = true);

// The text of the box that refuses a typed code: the code, the field's name
// (its caption) and a few valid codes, in at most four characters where
// vierZeichen.
QString SchrittCodeAbgelehnt(const QString &feld, const QString &text, bool vierZeichen = true);

// How many steps DatumPlusSchritt has taken in this process, in any of its
// forms: a test counts them to see that a piece of work takes a few steps,
// not one per cycle it passes.
qint64 DatumSchritte();

// A step code read once, to be applied to many dates with exactly the result
// of DatumPlusSchritt. Every code is read as DatumPlusSchritt reads it (count
// of the whole text, unit of its last non-blank character, a fractional count
// as whole days) into one step of date arithmetic, so a step costs the same
// whatever the code ("1M", "0.6T", "1E3J"). Fremd: a count too large for any
// date; each use goes through DatumPlusSchritt and fails as it does.
struct SchrittCode
{
    enum Art { Fremd, Keine, Tage, Monate, Jahre };
    Art art = Fremd;
    qint64 anzahl = 0; // days (weeks as 7), months (quarters as 3) or years
    QString text;      // the code as given
};
SchrittCode SchrittCodeLesen(const QString &code);
// Throws what DatumPlusSchritt throws for the code's text.
QDate DatumPlusSchritt(const SchrittCode &code, const QDate &datum);

// QDate::addMonths and QDate::addYears (the day clamped to the target
// month's end, 29 February to the 28th) without the calendar machinery, for
// results in the years 100 to 9999; an invalid date for any other result.
QDate PlusMonate(const QDate &datum, qint64 monate);
// Year, month and day of a valid date, as QDate::getDate gives them.
void DatumTeile(const QDate &datum, int *jahr, int *monat, int *tag);
QDate PlusJahre(const QDate &datum, qint64 jahre);

// The step codes of one record column read once for many records: the
// column's raw text is the key, aufbereiten makes the code text from it.
class SchrittCodes
{
public:
    using Aufbereiten = QString (*)(QStringView spalte);
    explicit SchrittCodes(Aufbereiten aufbereiten) : m_aufbereiten(aufbereiten) {}
    SchrittCodes(const SchrittCodes &) = delete;
    SchrittCodes &operator=(const SchrittCodes &) = delete;
    const SchrittCode &code(QStringView spalte);

private:
    Aufbereiten m_aufbereiten;
    // Node storage: a code keeps its place while others are added, so the
    // quick table can point at it.
    std::unordered_map<quint64, SchrittCode> m_codes;
    struct Platz
    {
        quint64 schluessel = 0;
        const SchrittCode *code = nullptr;
    };
    std::array<Platz, 64> m_schnell{};
    SchrittCode m_einzeln;
};

// The date of a record's key "yyyymmdd" read directly: nothing when the first
// eight characters are not digits of a date in the years 100 to 9999.
std::optional<QDate> SchluesselAlsDatum(QStringView zeile);
// The key "yyyymmdd" of a date in the years 100 to 9999 written into the
// first eight characters of the line.
void SchluesselSetzen(QString &zeile, const QDate &datum);

// The reporting window of an appointment: from its date minus the report-from
// code to its date plus the report-until code (codes as stored, without sign).
struct Meldebereich
{
    QDate ab;
    QDate bis;
};
// Throws what DatumPlusSchritt throws.
Meldebereich MeldebereichVon(const QDate &datum, const QString &meldenAb, const QString &meldenBis);
// Reported on the day when ab <= tag <= bis.
bool WirdGemeldet(const Meldebereich &bereich, const QDate &tag);
// Expired on the day when bis < tag: a window ending today expires tomorrow.
bool IstAbgelaufen(const Meldebereich &bereich, const QDate &tag);

// Full paths in the data folder, empty until DateiPfadeSetzen has run.
extern QString DateiTermine;      // Delvor.vrd, the appointment data file
extern QString DateiAlteTermine;  // Delvor.old, text archive of expired appointments
extern QString DateiAbgelaufen;   // Abgelaufenes.dci, calendar-file archive
extern QString DateiTexte;        // Delvor.Txt, the editor's text snippets

// Sets the four paths from ordnerDat. Renames Delvor.dat of earlier versions
// to Delvor.vrd when only the old file is there. Never fails.
void DateiPfadeSetzen();

namespace Schritt {

// True when the text reads as a date the German way: d.m, d.m.yy, d.m.yyyy
// (also with "-" or "/"), yyyy-mm-dd, each optionally followed by a blank and
// hh:mm or hh:mm:ss. Day and month without a year mean the current year (from
// Uhr); two-digit years 00-29 are 20xx, 30-99 19xx. *wert gets the date-time.
bool textAlsDatum(const QString &text, QDateTime *wert = nullptr);

// The date as "dd.mm.yyyy", whatever the locale.
QString datumText(const QDate &datum);

} // namespace Schritt
