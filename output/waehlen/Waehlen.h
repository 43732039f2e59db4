// Waehlen – the dialling dialog's rules without a window: the capitalised name
// of the dialling aid, the number filters, the checks of a dial request, the
// call-log line, the choice of the method, the port of a port text, the
// escaping of numbers for key strings and the substitution of the aid's
// command line into a program and its arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Waehlen {

inline const QString kFilterVorgabe = QStringLiteral("0123456789,ABCDEFabcdef#*$^");
inline const QString kWahlFehler
    = QStringLiteral("Es ist ein Fehler beim Wählen per Modem aufgetreten. Überprüfen Sie bitte die Einstellungen.");

// Each word's first character in upper case, the others in lower case; a
// text under two characters wholly in upper case.
QString WorteGross(const QString &text);

// The aid's name in its port-box entry: the program of the command line,
// split as a start splits it, without folder and extension, capitalised
// ("/opt/tools/phone-dialer /n={Nummer}" gives "Phone-Dialer").
QString HilfeName(const QString &befehlszeile);

// The characters of text not in set, in order (exact comparison).
QString ZeichenEntfernen(const QString &text, const QString &set);

// Braces removed, then each of "+^%~()" wrapped in braces so that a key
// string types it literally: "01234^5" gives "01234{^}5".
QString SendKeysMaskieren(const QString &text);

// The characters of text that occur in filter, compared exactly, in order;
// the filter is taken literally.
QString ZweiteFilterung(const QString &text, const QString &filter);

// The number box's text in upper case, cut at its first ";", kept to the
// characters of the filter (the presets of KeepChars apply).
QString NummerFiltern(const QString &nummerText, const QString &filter);

// The command box's text before its first ";", trimmed of blanks.
QString Befehl(const QString &befehlText);

enum class Methode { Windows, TipKom, Extern, Modem };

// The method a port text (trimmed) names; letters compared exactly.
Methode MethodeFuer(const QString &portText);

// The command box is enabled unless the port text begins with
// "Externe Telfonwählhilfe" or "TipKom 195" (case ignored).
bool BefehlAktiv(const QString &portText);

// The checks of a dial request in their order. warnung is the warning to show
// ("" when the request passes); the other fields are then what the method gets.
struct Anfrage {
    QString warnung;
    QString port;    // trimmed port text
    QString befehl;  // Befehl(command box)
    QString filter;  // the filter as read (only once the port and command passed)
    QString nummer;  // filtered number
};
// filter is read only when the port and the command have passed.
Anfrage Pruefen(const QString &nummerText, const QString &portText, const QString &befehlText,
                const std::function<QString()> &filter);

// The text of one call-log line: "Nr: " + number as typed + " / Adapter: " + port text as typed.
QString AnruflogText(const QString &nummerText, const QString &portText);

// The port number of a port text: the value of its last character, 0 when
// that is no digit ("COM12" gives 2).
int PortNummer(const QString &portText);

// The device of port n: the setting "COM<n>Gerät" of section Delvor when it
// is set, else /dev/ttyS<n-1>; "" for a port number below 1.
QString PortGeraet(int nummer);

// The aid's command line with environment values and "{Nummer}" (any case)
// substituted, split into program and arguments (double quotes group). A
// value never becomes shell text and never splits into further arguments.
struct Aufruf {
    QString programm;
    QStringList argumente;
};
Aufruf AufrufAus(const QString &befehlszeile, const QString &nummer);

// The leading number of a setting ("500" 500, "1,5" 1, "abc" 0).
double ZahlWert(const QString &text);

} // namespace Waehlen
