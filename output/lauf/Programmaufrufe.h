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

// "/GeheZu:" and the word the editor searches for: of the selection cut to
// 15 characters or filled with blanks to 15, what the editor reads from the
// command line " /GeheZu:" and those 15 characters, that is the first word
// (a blank, "/", ",", ";", "|", a tab or a line break ends it; double quotes
// group). A selection beginning with such a character gives "/GeheZu:" alone.
QString GeheZuArgument(const QString &auswahl);

// The editor; with a selection one argument "/GeheZu:…" (GeheZuArgument);
// then Kommandozeile::ordnerSchalter.
Programmaufruf EditorAufruf(const QString &auswahl);
// The editor for its settings: "/Einstellungen", then Kommandozeile::ordnerSchalter.
Programmaufruf EinstellungenAufruf();
// The editor for the favourite printout: "/autoprint", then Kommandozeile::ordnerSchalter.
Programmaufruf AutoPrintAufruf();
// A fresh copy of the output program: "/n", "/i" and the switches this copy
// keeps (Kommandozeile::bleibendeSchalter of its command line; "/p" prints
// the first output of one run only).
Programmaufruf NeustartAufruf();
// The online program with Kommandozeile::ordnerSchalter, minimised without the focus.
Programmaufruf OnlineAufruf();

// Starts it detached; false when it could not be started.
bool Starten(const Programmaufruf &aufruf);

} // namespace Ausgabe
