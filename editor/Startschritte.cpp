// Startschritte – the program frame's steps of the editor's start and end.
#include "Startschritte.h"

#include "DatenSichern.h"
#include "FensterplatzQt.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Protokoll.h"
#include "Reservierung.h"
#include "TextDatei.h"
#include "Tips.h"
#include "Titel.h"
#include "Updatepruefung.h"
#include "VersionsPruefung.h"

#include <QApplication>

namespace Startschritte {

bool EinzigeInstanz() { return InstanceWatch(); }
void SchreibzugriffPruefen() { CheckWriteAccess(); }

bool DatenReservieren()
{
    QString name;
    return NetWatch(1, name);
}

void DatenFreigeben()
{
    QString name;
    NetWatch(0, name);
}

void FreigabeWache() { UnlockWatch(); }

void AlteTempDateienEntfernen()
{
    for (const QString &ordner : {ordnerDat, ordnerSub}) {
        for (const QString &pfad : TextDatei::alteTempDateienEntfernen(ordner))
            DebugLog(QStringLiteral("Übrig gebliebene temporäre Datei entfernt: ") + pfad);
    }
}

void FensterplatzLaden(QWidget *fenster, const QString &name) { Fenster_PosLoad(fenster, name); }
void FensterplatzSpeichern(QWidget *fenster, const QString &name) { Fenster_PosSave(fenster, name); }

void TitelSchliessen() { ::TitelSchliessen(); }

bool vorhanden(Dienst) { return true; }

void TippsZeigen(QWidget *parent) { ::TippsZeigen(parent); }

void TippsSchliessen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tips = qobject_cast<Tips *>(w); tips && tips->isVisible())
            tips->reject();
}

void DatensicherungZeigen(QWidget *) { DatenSichern(QString(), QString(), [](const QString &t) { return VarioErsetzen(t); }); }

bool AktualisierungZeigen(QWidget *parent)
{
    VersionsPruefungZeigen(parent);
    return EndAfterUpdate;
}

} // namespace Startschritte
