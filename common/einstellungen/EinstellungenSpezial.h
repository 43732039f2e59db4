// EinstellungenSpezial – the one-line input for settings that no dialog
// offers: any key of any INI file of the system ("Datei;Abschnitt;Schlüssel;
// Wert"), the debug log on or off ("+debug", "-debug"), a write test of the
// settings file ("schreibtest"), and write permission for the owner on our
// own files ("-r").
#pragma once

#include <QString>

#include <functional>

// Prints the report of a written key (the editor installs the printer).
using SpezialDruck = std::function<void(const QString &bericht)>;

// Explains the input in a box, asks for one line and carries it out (see the
// file comment; words compared trimmed and without regard to case). True
// when a key was written through the general form; false for a command word,
// an empty answer, Cancel or a form without key. After a written key the box
// offers a printout of the report; Yes hands it to drucken.
bool EinstellungenSpezial(const SpezialDruck &drucken = {});

// Gives the owner write permission on every file below folder (recursively,
// symbolic links left alone) whose name matches mask (wildcards, any case;
// "*.*" every file, and then the folders too). Returns how many could not
// be changed. No shell, no outside program.
int SchreibrechtGeben(const QString &ordner, const QString &maske);
