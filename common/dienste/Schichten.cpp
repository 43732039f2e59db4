// Schichten – the hooks of the lower layers.
#include "Schichten.h"

#include "DateiSperre.h"
#include "Dateien.h"
#include "DatenUmzug.h"
#include "Fehler.h"
#include "FehlerBericht.h"
#include "Ini.h"
#include "Klang.h"
#include "Ordner.h"
#include "Protokoll.h"

void SchichtenVerbinden()
{
    FehlerAblageHookSetzen([](const QString &schluessel, const QString &wert) {
        IniWrite(QString(), QStringLiteral("Fehler"), schluessel, wert);
    });
    FehlerKlangHookSetzen([](const QString &klang) { SoundPlay(klang); });
    FehlerAngebotHookSetzen(FehlerAngebotAusfuehren);
    IniOrdnerHooksSetzen(OrdnerSicherstellen, [] { return ordnerSub; });
    IniMeldungHookSetzen(DebugLog);
    // A write that went on without its file's lock says why in the debug log.
    DateiRiegel::setMelder([](const QString &meldung) { DebugLog(meldung); });
    OrdnerKopierHookSetzen(DateiKopieren);
    OrdnerUmzugHookSetzen(DatenUmzug);
}
