// Befehlsarten – the rules of the main window's commands.
#include "Befehlsarten.h"

namespace Eingabe {

namespace {

constexpr unsigned Felder = BrauchtFelder;
constexpr unsigned Laden = GesperrtBeimLaden;

// BrauchtFelder: the commands that read the editing fields, replace what
// they show (another appointment, a new one), save or end with a save. Those
// left out (undo, delete, the message aids, the preview, the settings) leave
// the field's text as it is or throw it away on purpose; a tool bar key that
// triggers its menu entry is checked there.
// GesperrtBeimLaden: the commands that change the list, its records or the
// data file (a save, the output program's start, which saves), the settings
// or the data folder, or select another appointment. The rest only read,
// print or stop the load.
constexpr Befehlsart kBefehlsarten[] = {
    // Save, end, the output program.
    {"PulSpeichern", Felder | Laden}, {"btnSave", Felder | Laden},
    {"PulBeendenUndSpeichern", Felder}, {"btnEnde", Felder},
    {"PulGoDelvor", Felder | Laden}, {"btnDelvorAus", Felder | Laden},
    // New, copy, delete, undo.
    {"PulEingeben", Felder | Laden}, {"btnTerminAdd", Felder | Laden},
    {"PulKopieren", Felder | Laden}, {"btnTerminCpy", Felder | Laden},
    {"PulAusschneiden", Laden}, {"btnTerminDel", Laden}, {"mnuUndo", Laden},
    // The message aids.
    {"mnuFormelAssistent", Laden}, {"mnuWizardGeb", Laden}, {"mnuWizardUrlaub", Laden},
    {"PulNotizEinfg", Laden}, {"btnNote", Laden}, {"PulSonderzeichenEinfg", Laden},
    {"mnuEinfDateiname", Laden}, {"PulPrgStartEinfg", Laden},
    // Printouts.
    {"mnuDruckenBlatt", Felder}, {"PulDruckenListe", Felder}, {"mnuDruckenListeKomplett", Felder},
    {"mnuDruckenEinen", Felder},
    // Exports (those of every appointment store the fields first), imports,
    // the exchange file.
    {"mnuExportOstrunek", Felder}, {"mnuExportS25Explor", Felder}, {"mnuExportN6210TBE", Felder},
    {"mnuExpVcal", Felder}, {"mnuExportN6210TBEAlle", Felder | Laden},
    {"mnuExportOutlookKalender", Felder | Laden},
    {"mnuTaustauschSave", Felder}, {"mnuTaustauschLoad", Felder | Laden},
    {"mnuTerminZA", Felder | Laden}, {"mnuImpGeb", Felder | Laden}, {"mnuImpEbayAuktion", Felder | Laden},
    {"mnuImpTVgenial", Felder | Laden},
    // Searches; the free-date search and the expired appointments hand over
    // a new appointment.
    {"mnuSuchenQuick", Felder | Laden}, {"PulSuchen", Felder | Laden}, {"PulSuchenWdhg", Felder | Laden},
    {"btnSearch", Laden}, {"mnuFreizeit", Felder | Laden}, {"btnFreeTime", Laden},
    {"PulAbgelaufeneZeigen", Felder | Laden},
    // The order of the list.
    {"PulOrdneDatum", Felder | Laden}, {"PulOrdneMeldung", Felder | Laden},
    {"btnSortChrono", Felder | Laden}, {"btnSortABC", Felder | Laden},
    // Settings, data folder, the program's web page.
    {"PulSetup", Laden}, {"mnuDatenOrdner", Felder | Laden}, {"mnuHlpWeb", Felder | Laden},
};

} // namespace

std::span<const Befehlsart> befehlsarten() { return kBefehlsarten; }

unsigned befehlsregeln(const QString &name)
{
    for (const Befehlsart &b : kBefehlsarten)
        if (name == QLatin1String(b.name))
            return b.regeln;
    return 0;
}

} // namespace Eingabe
