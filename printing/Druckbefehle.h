// Druckbefehle – the editor's print commands that are no window of their own:
// the single appointment, the complete list, the loaded print dialog they
// share, the favourite printout and the "/autoprint" switch.
#pragma once

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

class Drucker;
class PrinterSet;
class QWidget;
struct DruckEinstellungen;

// The program title in the print dialog's caption.
inline const QString kDruckProgrammTitel = QStringLiteral("Delvor_Eingabe");

// Unloads the loaded print dialog (its printer choice is undone), loads it
// anew with the preset and the caption, enables orientation when asked, starts
// its self-confirmation under autoPrint and shows it modally. It stays loaded
// until the next call or DruckdialogEntladen.
PrinterSet &DruckdialogZeigen(QWidget *parent, const QString &preset, const QString &caption,
                              bool mitAusrichtung = false, bool autoPrint = false);
void DruckdialogEntladen();

// True when the command line holds the switch "/autoprint" (any case) as a
// token of its own.
bool AutoPrintSchalter();

// True when the favourite printout (Lieblingsausdruck, default "1") is the
// calendar sheet, false for the appointment list.
bool LieblingsausdruckIstBlatt();

// What a print run of the appointment list or the calendar sheet came to:
// nothing printed by the user's choice (the print dialog cancelled, the
// window left without printing), a failure reported on the way (the printout
// not whole), or printed. A window's result over several runs is the
// greatest of its runs: one printout makes the day printed.
enum class DruckErgebnis { Abgebrochen, Fehlgeschlagen, Gedruckt };

// Writes AutoPrintZuletzt = yesterday: today's automatic printout is not done
// until a printout succeeds, so the output program may start it again.
void AutoPrintOffenSchreiben();
// The day's stamp AutoPrintZuletzt, which the output program reads, by the
// result of the calendar sheet or the list window: printed writes today; a
// failure leaves it as it is (under "/autoprint" open, so the next output run
// tries again); a cancel leaves it too, except under "/autoprint", where the
// user's cancel is the day's attempt the output program stamped before it
// started the editor, and that stamp (today) stands again. A window the
// program's end closed was cancelled by nobody: the day stays open.
void AusdruckVermerken(DruckErgebnis ergebnis);

// The fields of the editor's input frame for the single appointment.
struct EinTerminFelder
{
    QString datum;    // STDatum "dd.mm.yyyy"
    QString meldung;  // STMeldung, real line breaks
    QString von;      // SBVon
    QString bis;      // SBBis
    QString adresse;  // SKAdresse
    QString filter;   // SKFilter
    QString zyklus;   // SKZyklus
};

// The page text with "~" line marks: heading with weekday and week, the
// message expanded for heute and the appointment's date, the reporting window
// as two dates and as a duration, addressee, filter and cycle. Throws Fehler
// 13 when a date is no date.
QString EinTerminText(const EinTerminFelder &f, const QDate &heute);

// Prints one copy as one document: the prepared page text word-wrapped from
// the margins to the page limits in the list font, the footer.
void EinTerminDrucken(Drucker &printer, const EinTerminFelder &f, const DruckEinstellungen &e, const QFont &font);

// A list of lines printed through the print dialog: the preset and caption
// of the dialog, the printout's name, the lines, the page header, the font.
struct ZeilenDruck
{
    QString preset;
    QString caption;
    QString druckname;
    QStringList zeilen;
    QString kopf;
    QString schriftName;
    double schriftGroesse = 10;
    QString fehlerText; // the error handler's step text
    // Not empty: the title of the box that names the PDF file the printout
    // went to (a window whose status bar does not say it).
    QString pdfMeldenTitel;
};

// Shows the print dialog; unless cancelled prints each copy: a blank, back
// to the top, then the lines with ListPrint from the left margin. The dialog
// is unloaded afterwards. Failures go to the error handler.
void ZeilenDrucken(QWidget *parent, const ZeilenDruck &druck);

// The menu commands. Each goes through the print dialog first and prints
// nothing when it is cancelled. Failures go to the error handler.
void mnuDruckenEinen_Click(QWidget *parent, const EinTerminFelder &f, const QFont &listenSchrift);
void mnuDruckenListeKomplett_Click(QWidget *parent, const QStringList &anzeige, const QFont &listenSchrift,
                                   const QString &hauptTitel);
