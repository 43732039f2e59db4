// ListJobs – the small jobs the windows share on their lists: fill from a
// file or a separated text, join, copy, remove doubles or matching entries,
// select matching entries, keep a combo box of recent entries, and print a
// list.
//
// Each job works on the entries as a QStringList; the overloads for a list box
// (QListWidget) or a combo box (QComboBox) read the entries, run the job and
// put the result back. Patterns are matched by PasstZuMuster on lower-cased
// texts, with "*" added at both ends (a pattern matches an entry containing
// it anywhere).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Drucker;
class QComboBox;
class QListWidget;

// Appends every line of the text file (Windows-1252) when it exists; a
// missing file changes nothing. Always returns 0. The busy pointer shows.
int ListLoadFile(QStringList *liste, const QString &pfad);
int ListLoadFile(QListWidget *liste, const QString &pfad);
int ListLoadFile(QComboBox *liste, const QString &pfad);

// Every entry followed by the separator (empty: ";"): a, b gives "a;b;".
QString ListJoin(const QStringList &liste, const QString &trenner);
QString ListJoin(const QListWidget *liste, const QString &trenner);
QString ListJoin(const QComboBox *liste, const QString &trenner);

// Empties the list and adds every non-empty part of the text between
// separators (one character; empty: ";").
void ListSplit(QStringList *liste, const QString &text, const QString &trenner);
void ListSplit(QListWidget *liste, const QString &text, const QString &trenner);
void ListSplit(QComboBox *liste, const QString &text, const QString &trenner);

// Removes every entry equal (exactly) to an earlier one.
void ListRemoveDuplicates(QStringList *liste);
void ListRemoveDuplicates(QListWidget *liste);
void ListRemoveDuplicates(QComboBox *liste);

// Removes the first of two neighbours equal without regard to case, until
// none are left: a run shrinks to its last entry.
void ListRemoveAdjacentDuplicates(QStringList *liste);
void ListRemoveAdjacentDuplicates(QListWidget *liste);
void ListRemoveAdjacentDuplicates(QComboBox *liste);

// The pattern as the list jobs use it: trimmed, lower-cased, "*" at both ends.
QString ListMuster(const QString &muster);

// Removes the entries that match the pattern; a blank pattern changes nothing.
void ListRemoveMatching(QStringList *liste, const QString &muster);
void ListRemoveMatching(QListWidget *liste, const QString &muster);
void ListRemoveMatching(QComboBox *liste, const QString &muster);

// Selects every entry that matches (a blank pattern matches all); with
// loeschen the others are unselected, else they keep their selection. Returns
// how many matched. *auswahl has one flag per entry (missing ones count false).
int ListSelectMatching(const QStringList &liste, QList<bool> *auswahl, const QString &muster, bool loeschen);
int ListSelectMatching(QListWidget *liste, const QString &muster, bool loeschen);

// Empties the target and adds every entry of the source in order.
void ListCopy(const QStringList &quelle, QStringList *ziel);
void ListCopy(const QListWidget *quelle, QListWidget *ziel);
void ListCopy(const QComboBox *quelle, QComboBox *ziel);

// The combo box as a list of n recent entries, its edit text first: the text,
// then the old entries 0 … n−2 (missing ones as empty entries), without those
// equal to the text ignoring case; the edit text selected whole.
void ComboRecentUpdate(QStringList *eintraege, const QString &text, int n);
void ComboRecentUpdate(QComboBox *combo, int n);

// Prints the entries one a line from x = left on as many pages as needed, a
// bold header on each page 0.5 cm below the top ("&[Seite]", "&[Datum]",
// "&[Zeit]" replaced, any case), then the page footer and the end of the
// document. Font name "" means "Arial", a size of 4 or less 10. A failing
// step is left out and the printing goes on; each failure is written to the
// debug log, and after the end of the document one report goes to
// ErrorHandler. True when every step ran.
bool ListPrint(Drucker &printer, const QStringList &liste, const QString &kopf, const QString &fontName,
               double fontSize, double left);

// Counts the days from first to last (both included, either order) of one
// kind: 0 every day, 10 Monday to Friday, 11 Monday to Friday without
// holidays (FeiertagName not empty), 20 Saturday and Sunday, 21 Saturday,
// Sunday or a holiday, any other kind none. -1 when an end is no date. The
// busy pointer shows meanwhile.
double CountDaysByKind(const QString &first, const QString &last, int kind);
double CountDaysByKind(const QDate &first, const QDate &last, int kind);
