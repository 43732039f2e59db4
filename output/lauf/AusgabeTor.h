// AusgabeTor – the once-a-day gate of the output program, its start stamp,
// the text of another day and the yes/no reading of settings.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Ausgabe {

// What the gate looks at.
struct TorWerte
{
    QString ausgabeHeuteNichtMehr;            // AusgabeHeuteNichtMehr, default ""
    QString ausgabeNurEinmal = QStringLiteral("1"); // AusgabeNurEinmal
    QString letzteAusgabe = QStringLiteral("xxx");  // letzte_Ausgabe
    QString befehlszeile;                     // the command line
    QDate heute;
};

// The gate, rows in order, the first that applies decides: today switched
// off (AusgabeHeuteNichtMehr is today, "dd.mm.yyyy") ends, whatever else;
// AusgabeNurEinmal 0 goes on; the switch "/n" (a whole token, any case) goes
// on; letzte_Ausgabe beginning with today ends; otherwise go on. True: go on.
bool AusgabeHeuteErlaubt(const TorWerte &werte);

// The values from section Delvor of Zuvrig.ini and the program clock.
TorWerte TorWerteLesen(const QString &befehlszeile);

// The check of the present date at start: empty when the present moment as
// the system writes it (systemText) reads back as a date and time; otherwise
// the text of the warning ("~" for line breaks, not yet prepared).
QString DatumPruefenText(const QString &systemText);
inline const QString kDatumPruefenTitel = QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig");

// The start stamp written to letzte_Ausgabe: "dd.mm.yyyy hh:mm:ss".
QString AusgabeStempel(const QDateTime &zeitpunkt);

// The text shown for another day: the trimmed header, the date line of the
// day, a rule of 80 "_", an empty line and "Nur astronomische Anzeigen,
// keine Meldungen!", prepared as a message text (CR LF line breaks), every
// "{User}" (any case) replaced by the user name.
QString AndererTagText(const QString &msgHeader1, const QDate &tag, const QString &benutzer);
// The same with MsgHeader1 of the settings and UserName.
QString AndererTagText(const QDate &tag);

// The first result when the value is the Boolean true, the number -1 or 1,
// or its text trimmed and in lower case is "ja", "yes", "wahr", "true", "1"
// or "-1"; otherwise the second.
QVariant TextAlsWahr(const QVariant &wert, const QVariant &wennWahr = true, const QVariant &wennFalsch = false);

} // namespace Ausgabe
