// Befehlsarten – the rules a command of the editor's main window (a menu
// entry or tool bar key, named by its action's objectName) may have.
#pragma once

#include <QString>

#include <span>

namespace Eingabe {

enum Befehlsregel : unsigned {
    // It reads the fields, replaces what they show, saves or ends with a
    // save: it waits for a step-code field's text (Main::befehlErlaubt).
    BrauchtFelder = 1,
    // It changes the list, its records, the data file, the settings or the
    // data folder, or selects another appointment: disabled while an
    // exchange load runs (Main::befehleBeimLaden).
    GesperrtBeimLaden = 2,
};

struct Befehlsart
{
    const char *name;
    unsigned regeln; // Befehlsregel flags
};

// Every command with a rule, once; the others have none.
std::span<const Befehlsart> befehlsarten();
// The rules of the command name; 0 for one without.
unsigned befehlsregeln(const QString &name);

} // namespace Eingabe
