// PlatzhalterSchritte – the steps of the placeholder expansion and the helpers
// they share; used by the expansion engine only.
#pragma once

#include <QString>

#include <initializer_list>

namespace PlatzhalterSchritte {

// A fixed placeholder and the routine giving its value. The value is worked
// out only when the text holds the placeholder, at that moment (so a clock
// value is read anew for every placeholder).
struct Fest {
    const char16_t *name;
    QString (*wert)();
};

// Replaces every placeholder of the list in its order.
void festeErsetzen(QString &text, std::initializer_list<Fest> liste);

// A number rounded to whole (halves away from zero) with at least that many
// digits: the number patterns "0", "00", "0000".
QString zahlMuster(double wert, int stellen);

// The argument of the first "{name" family token (name given with its "{"):
// the text between the name and the next "}", in its own case. False when the
// name does not occur or no "}" follows it.
bool familienArgument(const QString &text, const QString &name, QString &argument);

// Step 1: the character placeholders.
void schrittZeichen(QString &t);

// Date and time (PlatzhalterDatum.cpp).
void schrittTageszaehler(QString &t);  // {K07} {K10}
void schrittDatum(QString &t);         // {datum} {datum0}
void schrittWoche(QString &t);         // {kw} {versionakt0}
void schrittWochenzaehler(QString &t); // {kwj} … {kw5}
void schrittQuartal(QString &t);       // {q} {qr} …
void schrittUhrzeit(QString &t);       // {hh} … {SysTime}
void schrittJahr(QString &t);          // {jahr1} … {jjjj+1}
void schrittDatumsformen(QString &t);  // {jj-mm-tt} … {jetzt}
void schrittMonat(QString &t);         // {minute} … {mmm}
void schrittTagUndZeit(QString &t);    // {s} … {ww}
void schrittWerktage(QString &t);      // {wt+N}
void schrittWochentagVon(QString &t);  // {wochentagDATUM}
void schrittAlter(QString &t);         // {alter:DATUM}
void schrittAlterTage(QString &t);     // {alterd:DATUM}

// Random, counters, settings, files, folders (PlatzhalterDiverse.cpp).
void schrittLaufwerk(QString &t);      // {laufwerk}
void schrittOrdner(QString &t);        // {label} {pfad} {ordner_…}
void schrittProgramm(QString &t);      // {PrgTitel} {PrgName}
void schrittZufallszahl(QString &t);   // {zufall1} … {zufall8}
void schrittKennungen(QString &t);     // {username} {guid} {id} {zuvrig.ini}
void schrittZufallswahl(QString &t);   // {zufall$a,b,c}
void schrittZaehler(QString &t);       // {CounterN}
void schrittIndex(QString &t);         // {index:name,low,high}
void schrittIniLesen(QString &t);      // {iniread,file,section,key,default}
void schrittVariable(QString &t);      // {variable:name}
void schrittSchlicht(QString &t);      // {a7b:text}
void schrittGross(QString &t);         // {aig:text}
void schrittZufallsdatei(QString &t);  // {$mask}
void schrittDateiliste(QString &t);    // {&mask}

} // namespace PlatzhalterSchritte
