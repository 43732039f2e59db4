// Schichten – the hooks of the lower layers.
#include "Schichten.h"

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
    OrdnerKopierHookSetzen(DateiKopieren);
    OrdnerUmzugHookSetzen(DatenUmzug);
}
