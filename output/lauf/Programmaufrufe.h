// Programmaufrufe – the programs the output program starts: each as the
// program's full path in the program folder, its arguments as a list and the
// program folder as its working folder. Nothing goes through a shell and the
// output program's own current folder never changes.
#pragma once

#include <QString>
#include <QStringList>

namespace Ausgabe {

struct Programmaufruf
{
    QString programm;       // full path
    QStringList argumente;  // one entry per argument
    QString ordner;         // working folder of the new process
    bool minimiert = false; // the program starts minimised, without the focus
};

// "/GeheZu:" and exactly 15 characters: the selection cut to 15 or filled
// with blanks to 15.
QString GeheZuArgument(const QString &auswahl);

// The switches another of our programs gets from this copy: its data folder
// and read-only mode (BleibendeSchalter without "fenster=").
QStringList OrdnerSchalter();

// The editor; with a selection one argument "/GeheZu:…" (GeheZuArgument);
// then OrdnerSchalter.
Programmaufruf EditorAufruf(const QString &auswahl);
// The editor for its settings: "/Einstellungen", then OrdnerSchalter.
Programmaufruf EinstellungenAufruf();
// The editor for the favourite printout: "/autoprint", then OrdnerSchalter.
Programmaufruf AutoPrintAufruf();
// The switches of a command line that a fresh copy keeps, in their order:
// the data folder ("/OrdnerDat="), the read-only mode ("/readonly") and the
// window place ("fenster="). "/p" prints the first output of one run only.
QStringList BleibendeSchalter(const QString &befehlszeile);
// A fresh copy of the output program: "/n", "/i" and the switches this copy
// keeps (BleibendeSchalter of its command line).
Programmaufruf NeustartAufruf();
// The online program with OrdnerSchalter, minimised without the focus.
Programmaufruf OnlineAufruf();

// Starts it detached; false when it could not be started.
bool Starten(const Programmaufruf &aufruf);

} // namespace Ausgabe
