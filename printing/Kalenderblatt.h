// Kalenderblatt – the monthly calendar sheet without its dialog: the day
// messages of a cell, the counter line, the grid of 6 × 7 days and the
// drawing of one sheet and its cells through the printer object.
//
// Positions are centimetres of the sheet: x = 0 and y = 0 lie at the left and
// top margin (the printer's ScaleLeft/ScaleTop are −margin).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Drucker;
class Versuch;
struct DruckEinstellungen;

// The messages of the appointments dated on the day "dd.mm.yyyy" for the
// addressee (its first 7 characters, any case, blanks trimmed; "alle" or ""
// means everyone; a record for "Alle" always counts), each "* " followed by
// the message expanded for that day, sorted without regard to case (equal
// lines kept), each line followed by CR LF; stored line breaks "°°" become
// CR LF after sorting. Separator lines (characters 2–11 dashes), messages
// beginning with "#" or "@" and timed commands ("12:30 @…") are left out.
// "" when none. Throws Fehler 13 when the day is no date.
QString DayMessagesText(const QStringList &listeTermine, const QString &adresse, const QString &tag);

// The counter line of a day cell for the entry of the extra-line list:
// 0 none, 1 days of the month ("10-21"), 2 days of the year ("1-364"),
// 3 working days of the month and 4 of the year (only on working days that
// are no holiday, else ""), 5 the sun times (SunTimesText). "" for any other.
QString KalenderblattZaehlerText(int art, const QDate &tag);

// The Monday on or before the 1st of the month: the first cell of the grid.
QDate KalenderblattErsterTag(const QDate &monat);

// The sheet's title: German month name, a blank, the four-digit year.
QString KalenderblattTitel(const QDate &monat);

// The week label of a row: ISO week of its Monday and ".Woche  ".
QString KalenderblattWochenText(const QDate &montag);

// The dash distance of a frame outside the month, from DotLineLength in
// section DruckerPositionierung: the stored number rounded to a whole one,
// 1000 for 0 or less or no number, at most 32767; written back as used.
int DotLineLengthLesen();

// What one sheet prints, read from the dialog.
struct KalenderblattOptionen
{
    QDate monat;                 // the 1st of the sheet's month
    QStringList listeTermine;    // records of the appointment list
    QString adresse = QStringLiteral("Alle");
    bool keineTermine = false;   // "Keine Termine drucken"
    bool grenzMonate = true;     // "Angrenzende Monate"
    bool grenzGrau = true;       // adjacent days in grey
    bool schwarzWeiss = false;
    int alteTage = 0;            // 0 normal, 1 struck through, 2 crossed
    int zaehler = 0;             // entry of the extra-line list
    int fontDatum = 9;           // MonFntSz1
    int fontText = 7;            // MonFntSz2
    QString listenSchrift = QStringLiteral("Arial");
    double listenGroesse = 10;
    QDate heute;                 // the day before which days are past
};

// Colours of the sheet (red + 256 × green + 65536 × blue).
constexpr qint32 kBlattRot = 255;
constexpr qint32 kBlattDunkelgrau = 96 + 256 * 96 + 65536 * 96;
constexpr qint32 kBlattNachbargrau = 112 + 256 * 112 + 65536 * 112;

// The measures of one sheet's grid, in cm.
struct KalenderblattGitter
{
    double wochenBreite = 0; // width of the week-label column = left of the grid
    double oben = 0;         // top of the grid
    double zellBreite = 0;
    double zellHoehe = 0;
};

// One piece of a day cell's text as laid out: the top-left corner of its
// text (cm, sheet coordinates) and what it shows. The pieces of one line
// share their y.
struct ZellenStueck
{
    double x = 0;
    double y = 0;
    QString text;
};

// A text laid out in a box of a day cell.
struct ZellenText
{
    QList<ZellenStueck> stuecke; // in order, line by line
    QString rest;                // what is not shown; "" when all of it is
    double x = 0;                // where the printer goes on after the text
    double y = 0;
};

// Lays out text word-wrapped in the printer's current font into the box
// (links, oben, rechts, unten) of a day cell without printing, measured with
// the widths the printer draws with. Words end after a break character as in
// PrintWrappedText; a CR ends its line. A word goes to the next line when x +
// its width and two blanks reach rechts (never leaving a line empty). Only a
// word wider than a whole line (rechts − links, its closing blank not
// counted) is broken inside: its pieces fill the lines up to rechts (on a
// line that holds text already, only a piece of three letters or more), and
// every piece keeps a letter or digit, so a closing ")" or "." stays with the
// last piece and an opening "(" with the first (a line too narrow for that
// takes what fits, at least one character). Letters and digits count per
// code point, and a word is cut only between the characters a reader sees: a
// letter outside the BMP or with its combining marks is never split. A
// piece that would reach past rechts only by its closing blank is laid out
// without it. No line is started whose top lies within 1.5 text heights of
// unten; rest then holds the text from there on, from inside a broken word
// when one was.
// marke (as "..."): a text that did not fit (more than blanks and line ends
// left over) ends in it. The last line shown gives up whole characters from
// its end (they go back to rest) until the mark fits behind them before
// rechts; with no line shown the mark stands alone at (links, oben).
ZellenText KalenderblattZellenText(const Drucker &printer, const QString &text, double links, double oben,
                                   double rechts, double unten, const QString &marke = QString());

// Draws one day cell (frame, date, counter, calendar-file lines, messages,
// past-day mark) at column (0 Monday … 6 Sunday) and row (0 … 5). Leaves the
// printer in the list font, black, not bold, not italic, at the text size.
void KalenderblattZelle(Drucker &printer, const KalenderblattOptionen &o, const KalenderblattGitter &g, int spalte,
                        int zeile, const QDate &tag);

// Prints one sheet as one document: page set-up by the print settings
// (orientation, margins), title, weekday heads, six rows of week label and
// seven cells, the footer, the end of the document. Every step runs through
// the trap v; false when the trap says leave (the document is then still
// open: the caller throws it away). zelleFertig is called after each cell.
bool KalenderblattDrucken(Drucker &printer, const KalenderblattOptionen &o, const DruckEinstellungen &e, Versuch &v,
                          const std::function<void()> &zelleFertig = {});
