// Schrift – fonts between controls and the printer as one text, and the choice
// of the program's current printer.
//
// Font text: six fields, each followed by ";": name; size (whole number, halves
// to the even neighbour, with a leading blank); bold; italic; underline ("-1"
// true, "0" false); text colour (red + 256 × green + 65536 × blue).
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class Druckflaeche;
class QPrinter;
class QWidget;

// The control's font and text colour as a font text.
QString FontToString(const QWidget *control);
// The same for a font and a colour value.
QString FontToString(const QFont &font, qint32 farbe);

// Applies the fields the part words select ("schr", "print": font fields 1–5;
// "farb": the colour; "alle" or an empty part: both; searched in the lower-cased
// part text) to the control. Empty fields and values the control does not take
// (size 0, a word for a truth value, a colour that is no number) leave that
// property as it was. Never throws.
void FontFromString(QWidget *control, const QString &fontText, const QString &part);

// Gives the printer the control's font (name, size, underline, strikeout,
// italic, bold) and text colour.
void FontToPrinter(const QWidget *control, Druckflaeche &printer);

// Makes the installed printer of that device name (any case; of equal names the
// last) the program's current printer; an unknown name changes nothing. The
// system's default printer stays.
void SelectPrinter(const QString &deviceName);

// The program's current printer: at first the system's default printer; "" when
// no printer is installed.
QString CurrentPrinter();

// Points the printer at the current printer; with none installed it becomes a
// PDF printer writing to its output file (when it has none, Delvor_Ausdruck.pdf
// in the user's documents folder).
void DruckerEinrichten(QPrinter &printer);

namespace Schrift {
// Test seam: the installed printers to use (first entry the default), and back
// to the system's printers. Both forget the current printer.
void setDruckerListe(const QStringList &namen);
void druckerListeZuruecksetzen();
} // namespace Schrift
