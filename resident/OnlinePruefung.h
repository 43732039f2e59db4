// OnlinePruefung – the logic of Delvor_Online without a window: reading the
// data file, the cycle advance in memory, the outstanding list of the day,
// the due check of a tick, the tip and the settings of the window.
//
// Every function takes the day and the time of day as arguments; none reads
// the clock.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

namespace Online {

// The settings of the window (section Delvor of Zuvrig.ini).
struct Einstellungen
{
    int vor = 300;           // OL0, laufWarn(0): minutes before, 1 to 300
    int nach = 300;          // OL1, laufWarn(1): minutes after, 0 to 300
    bool noBereich = false;  // OLnoBereich, strgNoBereich
    bool prgExec = false;    // OLnoPrgExec, strgPrgExec
    bool icon2Tray = true;   // Icon2Tray, strgIcon2Tray
};

// Reads OL0, OL1, OLnoBereich, OLnoPrgExec and Icon2Tray. A minute value
// outside its range (a text that is no number counts 0) is clamped into it
// and the keys after it are read all the same; a check box is ticked only
// when its value is exactly 1.
Einstellungen EinstellungenLesen();
// Writes the five keys (minutes as numbers, check boxes "0" or "1").
void EinstellungenSchreiben(const Einstellungen &e);

// The time at the start of a message text as four digits, or "----": the
// digits among its first five characters, padded right with blanks to four,
// must read as a number; padded with "0" to four digits it must lie from
// "0000" to below "2400". "14:30 Zahnarzt" gives "1430", "14 Uhr" "1400",
// "8.15 Uhr" "----".
QString MeldungsUhrzeit(const QString &text);

// The one reading of the time of a message, for the list and the check alike:
// the time MeldungsUhrzeit gives; invalid when it gives "----" or when the
// minutes exceed 59 ("12:75").
QTime TerminUhrzeit(const QString &text);

// What reading the data file gave.
enum class Lesen {
    Gelesen,       // the records after the header are in the list
    NichtsGelesen, // a header of version 1.00 to 3.99 other than the old ones: no record
    AlteVersion,   // header of version 1.00 to 3.61: the program is to end
};

// Reads the data file: the header's version is the leading number of its
// four characters from column 12, times 100; 100 to 361 gives AlteVersion,
// 400 and more or below 1 every further line whose date key is a date as a
// record (any other line goes to the debug log and stays in the file),
// anything else no record. Throws Fehler 53 when the file cannot be read.
Lesen TermineLesen(const QString &datei, QStringList *liste);

// Advances the records in memory for today: a record whose report-until date
// lies before today moves on by its cycle (any non-empty cycle other than "-")
// until that date is today or later, its "{ZyklusZähler:n}" rising by one;
// a cycle that does not move the date on leaves the record as it is. A record
// without cycle leaves the list and goes to the archive of expired
// appointments (once, however often the file is read; all of them in one
// write, under the archive's lock like the editor's). Throws Fehler 13
// at a record whose date key is no date; the records before it are done.
void ZyklenFortschreiben(QStringList &liste, const QDate &heute);

// The entries popped on one day: the day and the entry ("hh:mm", tab, the
// message as stored), so that a reread of the data file shows none of them
// again, while an entry the user changed is another entry. Kept for one day:
// a later day starts empty, an earlier one is not kept.
class Gezeigt
{
public:
    void merken(const QDate &tag, const QString &eintrag);
    bool enthaelt(const QDate &tag, const QString &eintrag) const;

private:
    QDate m_tag;
    QSet<QString> m_eintraege;
};

// Fills the outstanding list (cleared first, kept sorted as text) for the
// day: the records reported on the day (with noBereich only those dated on
// it) whose message is not empty, holds no "-------", does not begin with
// "@" and begins with a valid time (TerminUhrzeit) not before jetzt (to the
// minute) and that gezeigt does not hold for the day. Each entry is "hh:mm",
// a tab and the trimmed message (unexpanded). Throws Fehler 13 at a record
// whose date key is no date; the entries before it stay in the list.
void AusstandErmitteln(const QStringList &liste, const QDate &tag, const QTime &jetzt, bool noBereich,
                       QStringList *ausstand, const Gezeigt &gezeigt = {});

// The outstanding tab's text: each entry's message with the extra text
// zusatz (OnlineZT) appended, "°°" and then "~" made line breaks (CR LF),
// expanded for the day, followed by CR LF.
QString AusstandText(const QStringList &ausstand, const QString &zusatz, const QDate &tag);

// The time and the message of an outstanding entry ("hh:mm", tab, message).
QTime EintragZeit(const QString &eintrag);
QString EintragText(const QString &eintrag);

// The state of an entry at a tick, from its time, the minutes before and
// after and the time of day (to the minute). The window is clamped to the
// day (00:00 to 23:59), so a window reaching over midnight still matches.
enum class Faellig {
    Nein,     // its window has not begun
    Jetzt,    // inside its window
    Verpasst, // its window has passed without a tick in it (the computer slept)
};
Faellig FaelligkeitVon(const QTime &zeit, const QTime &jetzt, int vor, int nach);

// The mark in front of a popped entry whose window had passed.
inline const QString kUeberfaellig = QStringLiteral("Überfällig: ");

// The message of a due entry as it is shown: expanded for the day, "°°" made
// CR LF ("~" stays).
QString MeldungsText(const QString &text, const QDate &tag);

// Where the "@" command of a message begins: its first "@" that starts a
// word, at the start or after a blank or line break ("15:00 @Liste.txt",
// "18:25 @ https://…"); -1 when none. An "@" inside a word, as in a mail
// address, starts nothing.
qsizetype BefehlsAnfang(const QString &text);

// Status panel text and tip of a tick.
struct Tipp
{
    QString status;
    QString tipp;
};
// "Heute keine Termine mehr" for both when the list is empty; otherwise from
// its first entry: "In <duration> nächster Termin" and "In <duration>:
// <message>", the duration from jetzt to the entry's time in short units. With
// prgExec a message with an "@" command (BefehlsAnfang) that has further lines
// after it shows those lines.
Tipp TippVon(const QStringList &ausstand, const QTime &jetzt, const QDate &tag, bool prgExec);

// A tip as the window caption shows it: its line breaks each one blank.
QString TitelZeile(const QString &tipp);

inline const QString kKeineTermine = QStringLiteral("Heute keine Termine mehr");

} // namespace Online
