// DruckFenster – what the print windows share: their settings, the date
// field, the settings menu, the blue frame captions and their place over the
// main window.
#pragma once

#include <QDate>
#include <QString>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Draws the frame's caption in dark blue; the controls inside keep their
// text colour. Call after the frame is filled.
void RahmenTitelBlau(QGroupBox *rahmen);

namespace DruckFenster {

// Name, title and the fixed-size dialog frame of a print window.
void einrichten(QDialog *fenster, const QString &name, const QString &titel);

// A setting of the program section; vorgabe where it is missing.
QString einstellung(const char *schluessel, const QString &vorgabe);

// A stored value the control cannot take: throws Fehler 380 "Unzulässiger
// Eigenschaftswert" naming the key, the value as stored and what the control
// takes ("Unzulässiger Eigenschaftswert: DruckenMaxSeiten=150 (zulässig 1 bis
// 99)"), the control as its source, for the load's trap to report.
[[noreturn]] void unzulaessig(const char *schluessel, const QString &wert, const QString &zulaessig,
                              const QString &control);

// The setting as a whole number (its leading number rounded, halves to the
// even neighbour; no number is 0) when it lies within min … max; else
// unzulaessig.
int ganzzahlIn(const char *schluessel, const QString &vorgabe, int min, int max, const QString &control);

// The date a field shows; an invalid date where the text is none.
QDate datumAus(const QString &text);

// A sunken, centred label that shows a date and is clicked to pick one.
QLabel *datumsFeld(QWidget *eltern, const QString &name);

// The menu "&Einstellungen" with "Jetzt &sichern" (Ctrl+S) above spalte;
// returns the action for the caller to connect.
QAction *sichernMenue(QDialog *fenster, QVBoxLayout *spalte, const QString &menueName, const QString &aktionName);

// Takes the icon of the parent's window, where there is a parent.
void symbolVomHauptfenster(QWidget *fenster);

// Sizes the window to its contents, holds it at that size (its frame is
// fixed: only the window's own code changes its size, and calls this again),
// and centres its frame over its parent's window (on the screen without
// one), kept whole on the screen it stands on most
// (FensterplatzQt::Regel::Hauptfenster).
void zentrieren(QWidget *fenster);

} // namespace DruckFenster
