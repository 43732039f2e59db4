// AusgabeTor – once-a-day gate, start stamp, another day, yes/no settings.
#include "AusgabeTor.h"

#include "Benutzer.h"
#include "DatumText.h"
#include "Datumlesen.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kommandozeile.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

namespace Ausgabe {

namespace {
const QString kDelvor = QStringLiteral("Delvor");
}

bool AusgabeHeuteErlaubt(const TorWerte &werte)
{
    const QString heute = werte.heute.toString(QStringLiteral("dd.MM.yyyy"));
    if (werte.ausgabeHeuteNichtMehr == heute)
        return false;
    if (Val(werte.ausgabeNurEinmal) == 0)
        return true;
    if (Kommandozeile::hatSchalter(werte.befehlszeile, QStringLiteral("/n")))
        return true;
    return werte.letzteAusgabe.left(10) != heute;
}

TorWerte TorWerteLesen(const QString &befehlszeile)
{
    TorWerte w;
    w.ausgabeHeuteNichtMehr = IniRead(QString(), kDelvor, QStringLiteral("AusgabeHeuteNichtMehr"), QString());
    w.ausgabeNurEinmal = IniRead(QString(), kDelvor, QStringLiteral("AusgabeNurEinmal"), QStringLiteral("1"));
    w.letzteAusgabe = IniRead(QString(), kDelvor, QStringLiteral("letzte_Ausgabe"), QStringLiteral("xxx"));
    w.befehlszeile = befehlszeile.trimmed().toLower();
    w.heute = Uhr::today();
    return w;
}

QString DatumPruefenText(const QString &systemText)
{
    if (DatumZeitLesen(systemText.trimmed()))
        return QString();
    return QStringLiteral("Als aktuelles Datum / Uhrzeit wird~ ") + systemText
           + QStringLiteral("~vom System gemeldet.~~Das ist aber laut Windows kein gültiges Format und unter Umständen "
                            "wird die Software nicht fehlerfrei arbeiten.~~Überprüfen Sie bitte Ihre Einstellungen in "
                            "der~Systemsteuerung / Ländereinstellungen / Datum und Zeit.~Ein typischer Fehler ist z. B. "
                            "eine deutsche Ländereinstellung mit zusätzlicher am/pm Ausgabe.");
}

QString AusgabeStempel(const QDateTime &zeitpunkt)
{
    return zeitpunkt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString AndererTagText(const QString &msgHeader1, const QDate &tag, const QString &benutzer)
{
    const QString text = msgHeader1.trimmed() + u'~' + DateFormatDE(QStringLiteral("dddd, d. mmmm yyyy"), tag)
                         + QStringLiteral(", ") + QString::number(KalenderWoche(tag)) + QStringLiteral(". Woche~")
                         + QString(80, u'_') + QStringLiteral("~~Nur astronomische Anzeigen, keine Meldungen!~");
    return ReplaceNoCase(PrepareMsgText(text), QStringLiteral("{User}"), benutzer);
}

QString AndererTagText(const QDate &tag)
{
    return AndererTagText(IniRead(QString(), kDelvor, QStringLiteral("MsgHeader1"),
                                  QStringLiteral("Meldungen für {User}.")),
                          tag, UserName());
}

QVariant TextAlsWahr(const QVariant &wert, const QVariant &wennWahr, const QVariant &wennFalsch)
{
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? wennWahr : wennFalsch;
    if (wert.typeId() == QMetaType::Int || wert.typeId() == QMetaType::Double || wert.typeId() == QMetaType::LongLong) {
        const double z = wert.toDouble();
        return (z == 1 || z == -1) ? wennWahr : wennFalsch;
    }
    static const QStringList kWahr = {QStringLiteral("ja"), QStringLiteral("yes"), QStringLiteral("wahr"),
                                      QStringLiteral("true"), QStringLiteral("1"), QStringLiteral("-1")};
    return kWahr.contains(wert.toString().trimmed().toLower()) ? wennWahr : wennFalsch;
}

} // namespace Ausgabe
