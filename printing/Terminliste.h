// Terminliste – the day-by-day appointment list of a range of days as print
// lines, and its printing one document per page.
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class Drucker;
class Versuch;

// "dd.mm.yyyy (Wd) ": the 16 characters in front of each line of a day.
QString TerminlistePraefix(const QDate &tag);

// Whether the record is listed on the day: dated on it, with a message that
// is not empty, does not begin with "#" or "@" and is no separator line
// (characters 2–11 dashes).
bool TerminlisteNimmt(const QString &record, const QDate &tag);

// The print lines of the days von to bis (von alone when bis lies before it),
// at most 99 characters each: per day the prefix with each line of every
// listed message (expanded for the day, "°°" splitting it), with alleTage the
// pair blank line/rule per note line, or the prefix alone for a day without
// entries, and a blank line of 99 blanks after each day with entries. The
// date of a day's further lines is blanked. Stops after the day that takes
// the list beyond 32000 entries.
QStringList TerminlisteBauen(const QStringList &listeTermine, const QDate &von, const QDate &bis, bool alleTage,
                             int notizZeilen);

// Labels of the two scroll bars: "oder max. 3 Seiten", "1 Leerzeile für
// Notizen pro Tag".
QString TerminlisteSeitenText(int n);
QString TerminlisteLeerzeilenText(int n);

// The page header "Termine vom <von> bis <bis>, Seite <n>".
QString TerminlisteKopf(const QString &von, const QString &bis, int seite);

// Prints the lines from (x, y) cm on, a header in the font at the top of each
// page followed by two empty lines, pages ending 1.7 cm above the bottom with
// the footer, each page a document of its own; at most maxSeiten pages.
// fortschritt is called with the page number before each line. Every step
// runs through the trap v; false when it says leave (a document may then be
// open: the caller throws it away). *seiten counts the pages ended.
bool TerminlisteDrucken(Drucker &printer, const QStringList &zeilen, const QString &von, const QString &bis,
                        int maxSeiten, double x, double y, const QFont &font, Versuch &v,
                        const std::function<void(int seite)> &fortschritt = {}, int *seiten = nullptr);
