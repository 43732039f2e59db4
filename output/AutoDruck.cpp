#include "AutoDruck.h"

#include "DatumText.h"
#include "Datumlesen.h"
#include "Ini.h"
#include "Programmaufrufe.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "Tastenzustand.h"
#include "Zahlformat.h"

#include "Prozess.h"
#include "Uhr.h"
#include "Weitergabe.h"

#include <QCoreApplication>

QString AutoDruckTagesText(const QDate &tag)
{
    // Qt counts Monday = 1 … Sunday = 7; the name table Sunday = 1.
    return tag.toString(QStringLiteral("dd")) + u' ' + DateName(tag.dayOfWeek() % 7 + 1, QStringLiteral("wt"));
}

bool AutoDruckTagPasst(const QString &liste, const QDate &tag)
{
    const QString tagesText = AutoDruckTagesText(tag);
    bool gefunden = false;
    for (QString eintrag : liste.split(u',')) {
        eintrag = eintrag.trimmed();
        const double zahl = Val(eintrag);
        if (zahl > 0)
            eintrag = Zahlformat(zahl, QStringLiteral("00"));
        if (!eintrag.isEmpty() && tagesText.contains(eintrag, Qt::CaseInsensitive))
            gefunden = true;
    }
    return gefunden;
}

bool AutoDruckPruefen(const std::function<void(const QString &)> &status)
{
    Sanduhr sanduhr;
    const QDate heute = Uhr::today();
    const QString abschnitt = QStringLiteral("Delvor");
    if (!AutoDruckTagPasst(IniRead(QString(), abschnitt, QStringLiteral("TerminAutoPrint2"), QStringLiteral("-")), heute))
        return false;

    const QString heuteText = heute.toString(QStringLiteral("dd.MM.yyyy"));
    QString zuletzt = IniRead(QString(), abschnitt, QStringLiteral("AutoPrintZuletzt"), QStringLiteral("01.01.1970"));
    if (!IstDatum(zuletzt))
        zuletzt = heuteText;
    if (zuletzt == heuteText)
        return false;

    if (status)
        status(QStringLiteral("Auto-Print läuft..."));
    // Stamped before the start: a failed start counts as done for today.
    if (!Probelauf())
        IniWeitergeben(IniWeitergaben::AutoPrintZuletzt, heuteText);
    QCoreApplication::processEvents();
    const Ausgabe::Programmaufruf editor = Ausgabe::AutoPrintAufruf();
    if (!Ausgabe::Starten(editor))
        DebugLog(QStringLiteral("Auto-Print: ") + Prozess::befehlsText(editor.programm, editor.argumente)
                 + QStringLiteral(" konnte nicht gestartet werden"));
    WaitSeconds(4);
    return true;
}
