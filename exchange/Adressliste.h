// Adressliste – the address lists of the sibling address program Belmarix as
// this program reads them (never writes them): one file "<name>.dat" per list
// in Belmarix's data folder, one address a line in Windows-1252, fields
// separated by TAB and trimmed; and what the editor makes of them: birthday
// entries and appointments, and the lines of the phone list.
//
// Fields read: 1 surname, 2 first name, 7 and 12 phone numbers, 20 birthday.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace Adressliste {

// Fields the birthday import reads (0 to 20) and the phone list (0 to 14).
constexpr int kFelderGeburtstag = 21;
constexpr int kFelderTelefon = 15;

// The data folder of Belmarix from the shared settings; "" when none is stored.
QString Ordner();

// The names of the address lists in the folder: every file whose name ends in
// ".dat" in any letter case, without that extension, sorted without regard to
// case. Empty for an empty, missing or unreadable folder. Never throws.
QStringList Namen(const QString &ordner);

// The file of the list name in the folder: an existing "<name>.dat" found
// without regard to case, else the folder, "/", name and ".dat".
QString Pfad(const QString &ordner, const QString &name);

// The first `anzahl` fields of a line: the text between TABs, blanks trimmed;
// missing fields are empty, further fields ignored.
QStringList Felder(const QString &zeile, int anzahl);

// The fields of every line of the file. *ok is false when the file cannot be
// read; the result is then empty.
QList<QStringList> Lesen(const QString &pfad, int anzahl, bool *ok = nullptr);

// ---- birthdays

// The birthday entry of an address: "dd.mm.yyyy Name" for a complete date,
// "dd.mm.???? Name" for a day without year ("17.05.", "17.05", "17.05.????",
// "29.02." included); the name is first name and surname trimmed. Nothing when
// field 20 holds no birthday.
std::optional<QString> GeburtstagsEintrag(const QStringList &felder);

// The entries of an address list file in file order, entries of the same
// text once. Empty when the file cannot be read.
QStringList GeburtstagsEintraege(const QString &pfad);

// The appointment made from an entry.
struct GeburtstagsTermin
{
    QString datum;   // "dd.mm.yyyy"
    QString meldung;
};
// A complete date keeps its year of birth and carries "{DiffJa:date}" for the
// age; a day without year is dated in `jahr`, 29.02. on 28.02. in a year
// without leap day. The name, written by another program, passes
// AtEntschaerfen.
GeburtstagsTermin TerminAusEintrag(const QString &eintrag, int jahr);

// For each entry, true when a display line of the appointment list already
// holds it: its date part and its name as the import writes it (passed
// through AtEntschaerfen), letter case ignored. A day without
// year matches any year, and 29.02. also matches 28.02. (where the import
// puts it in a year without leap day). Wildcard characters of the name stand
// for themselves. The lines are indexed by the dates they hold once, so the
// time grows with entries plus lines, not with their product.
QList<bool> SchonImKalender(const QStringList &eintraege, const QStringList &anzeigeZeilen);

// The text of the box after an import of `anzahl` birthdays (1 or more).
QString ImportMeldung(int anzahl);

// ---- phone list

// "Surname, First - phone" (no comma without a first name); the phone text is
// field 7 " oder " field 12, or the one present. "" when neither is. The line
// goes into a message as it is and so passes AtEntschaerfen.
QString TelefonZeile(const QStringList &felder);

// The phone lines of an address list file in file order. Empty when the file
// cannot be read.
QStringList TelefonZeilen(const QString &pfad);

} // namespace Adressliste
