// SpezialDruck – the special settings report on paper.
#include "SpezialDruck.h"

#include "Dialog.h"
#include "Drucker.h"
#include "Fehler.h"
#include "Statistik.h"
#include "Uhr.h"

bool EinstellungSpezialDrucken(const QString &bericht)
{
    if (VerTextDotted.isEmpty())
        VersionInit();
    try {
        std::unique_ptr<Drucker> drucker =
            DruckerFuerAusdruck(QStringLiteral("Einstellung Spezial"), QStringLiteral("Einstellungen spezial"));
        if (!drucker)
            return false;
        drucker->setFontSize(13);
        drucker->print(QStringLiteral("Einstellung Spezial Zuvrigs-Delvor Version ") + VerTextDotted);
        drucker->print(QString());
        drucker->print(QStringLiteral("Datum ") + Uhr::now().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        drucker->print(QString());
        drucker->print(QString());
        drucker->print(bericht);
        drucker->endDoc();
        return true;
    } catch (...) {
        const Fehler f = FehlerAus(std::current_exception());
        Dialog::msgBox(QStringLiteral("Der Ausdruck ist fehlgeschlagen: ") + f.beschreibung, Dialog::Critical,
                       QStringLiteral("Einstellungen spezial"));
        return false;
    }
}
