// Fehler – a run-time failure as the programs pass it on: number, description
// and source. Routines that let a failure reach their caller throw it; the
// caller's trap (skip, or hand to the central error handler) catches it.
#pragma once

#include <QString>

struct Fehler
{
    int nummer = 0;        // the runtime's error number (5, 13, 53, 75, 76 …)
    QString beschreibung;  // German description
    QString quelle;        // where it happened (procedure or file)
};

// Standard numbers of the runtime used by the library.
namespace FehlerNr {
constexpr int UngueltigerAufruf = 5;
constexpr int Ueberlauf = 6;
constexpr int DivisionDurchNull = 11;
constexpr int TypenUnvertraeglich = 13;
constexpr int DateiNichtGefunden = 53;
constexpr int ZugriffVerweigert = 70;
constexpr int PfadDateiZugriff = 75;
constexpr int PfadNichtGefunden = 76;
} // namespace FehlerNr

// Throws a Fehler with that number, description and source.
[[noreturn]] void FehlerAusloesen(int nummer, const QString &beschreibung, const QString &quelle = QString());
