// Fehler – a run-time failure as the programs pass it on (number, description,
// source, line), the central error handler, the age of the running version and
// the trap every procedure runs its steps through.
//
// Routines that let a failure reach their caller throw a Fehler. A procedure
// runs its steps through a trap: the skipping form (Ueberspringen) swallows a
// failure and goes on; the reporting form (Versuch) hands it to ErrorHandler,
// whose answer 5 goes on with the next step and any other answer leaves the
// procedure. Under the development environment (IsIDE) nothing is trapped.
#pragma once

#include "Z_Alles.h"

#include <QDate>
#include <QString>

#include <exception>
#include <utility>

struct Fehler
{
    int nummer = 0;        // the runtime's error number (5, 13, 53, 75, 76 …)
    QString beschreibung;  // German description
    QString quelle;        // where it happened (procedure or file)
    int zeile = 0;         // line of the failed statement; 0 where none is known
};

// Standard numbers of the runtime used by the library.
namespace FehlerNr {
constexpr int UngueltigerAufruf = 5;
constexpr int Ueberlauf = 6;
constexpr int NichtGenugSpeicher = 7;
constexpr int IndexAusserhalb = 9;
constexpr int DivisionDurchNull = 11;
constexpr int TypenUnvertraeglich = 13;
constexpr int InternerFehler = 51;
constexpr int DateinameOderNummerFalsch = 52;
constexpr int DateiNichtGefunden = 53;
constexpr int UngueltigerDateiname = 64;
constexpr int ZugriffVerweigert = 70;
constexpr int DatentraegerNichtBereit = 71;
constexpr int PfadDateiZugriff = 75;
constexpr int PfadNichtGefunden = 76;
constexpr int UnzulaessigerEigenschaftswert = 380;
constexpr int ObjektErforderlich = 424;
constexpr int Druckerfehler = 482;
} // namespace FehlerNr

// Throws a Fehler with that number, description and source.
[[noreturn]] void FehlerAusloesen(int nummer, const QString &beschreibung, const QString &quelle = QString());

// The runtime's German standard text for an error number; "Anwendungs- oder
// objektdefinierter Fehler" for a number it does not know.
QString FehlerText(int nummer);

// A failure of any kind as a Fehler: a Fehler as it is, a standard exception
// with a runtime number (7 out of memory, 9 index, 6 overflow, 5 otherwise) and
// its message, anything else as 51 "Interner Fehler".
Fehler FehlerAus(std::exception_ptr ausnahme);

// Answer codes of ErrorHandler.
namespace FehlerAntwort {
constexpr int NichtsGemeldet = 0; // number 0: the procedure leaves
constexpr int Weiter = 5;         // Yes or No: go on with the next step
constexpr int Verlassen = 2;      // Cancel or the close box: leave at once
} // namespace FehlerAntwort

// Reports one failure: records it in section "Fehler" of Zuvrig.ini, plays the
// error sound and shows the error box (Yes, No, Cancel; No the default). Yes
// carries out the box's offer (FehlerAngebotAusfuehren) and goes on.
// Returns 0 at once for number 0 (nothing recorded, no sound, no box), 5 on Yes
// or No, 2 on Cancel or a closed box. Every failing step inside is skipped; it
// never throws.
int ErrorHandler(const Fehler &fehler, const QString &schrittText);
// The same for a bare number, with the standard text and the program as source.
int ErrorHandler(int nummer, const QString &schrittText);

// Age of the running version in years (a month counts 1/13 year), never below 0.
float VersionAge();
// The same for a version major.minor on a given day.
float VersionAge(int major, int minor, const QDate &heute);

// Hook the windows install: the default mouse pointer back.
using FehlerZeigerHook = void (*)();
void FehlerZeigerHookSetzen(FehlerZeigerHook hook);

// Hooks the layers above install at start (Schichten.h), so the handler needs
// nothing above this layer; without one that step is left out.
// Records one key of the report (section "Fehler" of Zuvrig.ini).
using FehlerAblageHook = void (*)(const QString &schluessel, const QString &wert);
void FehlerAblageHookSetzen(FehlerAblageHook hook);
// Plays a system sound by name.
using FehlerKlangHook = void (*)(const QString &klang);
void FehlerKlangHookSetzen(FehlerKlangHook hook);
// Carries out the box's offer on Yes (see FehlerBericht.h).
using FehlerAngebotHook = void (*)(bool update, const QString &berichtKopf);
void FehlerAngebotHookSetzen(FehlerAngebotHook hook);

// Skipping form of the trap: runs the step, swallows its failure. True when the
// step ran through. Under the development environment the failure passes.
template <class F>
bool Ueberspringen(F &&schritt)
{
    if (IsIDE()) {
        std::forward<F>(schritt)();
        return true;
    }
    try {
        std::forward<F>(schritt)();
        return true;
    } catch (...) {
        return false;
    }
}

// Reporting form of the trap for one procedure:
//
//     Versuch v(QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten."));
//     if (!v([&] { … })) return;
//     if (!v([&] { … })) return;
//
// A failing step goes to ErrorHandler with the step text; the call returns true
// when the procedure goes on (the step ran, or the answer was 5) and false when
// it leaves (any other answer). Once left, every further step is not run and
// gives false. Nothing escapes, so it may wrap whole event handlers.
class Versuch
{
public:
    explicit Versuch(QString schrittText = QString());

    template <class F>
    bool operator()(F &&schritt)
    {
        return (*this)(m_text, std::forward<F>(schritt));
    }

    // A step with a step text of its own.
    template <class F>
    bool operator()(const QString &schrittText, F &&schritt)
    {
        if (m_verlassen)
            return false;
        if (!m_scharf) {
            std::forward<F>(schritt)();
            return true;
        }
        try {
            std::forward<F>(schritt)();
            return true;
        } catch (...) {
            return melden(std::current_exception(), schrittText);
        }
    }

    // A step whose failure the procedure cannot go on after, reported as
    // above: true only when it ran through, whatever the answer to its box.
    template <class F>
    bool durchlaufen(F &&schritt)
    {
        bool gelaufen = false;
        (*this)([&] {
            std::forward<F>(schritt)();
            gelaufen = true;
        });
        return gelaufen;
    }

    bool verlassen() const { return m_verlassen; }
    // The answer of the last report; -1 while nothing was reported.
    int antwort() const { return m_antwort; }

private:
    bool melden(std::exception_ptr ausnahme, const QString &schrittText);

    QString m_text;
    bool m_scharf;
    bool m_verlassen = false;
    int m_antwort = -1;
};

// One step in the reporting form: true when the caller goes on.
template <class F>
bool Versuchen(const QString &schrittText, F &&schritt)
{
    Versuch v(schrittText);
    return v(std::forward<F>(schritt));
}
