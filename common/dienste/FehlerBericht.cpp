// FehlerBericht – the update offer and the mailed report of the error box.
#include "FehlerBericht.h"

#include "Dialog.h"
#include "Hersteller.h"
#include "Mailer.h"
#include "Texte.h"
#include "Verweise.h"
#include "Zwischenablage.h"

namespace {

DiagnoseBericht g_diagnose = nullptr;
bool g_imAngebot = false; // an offer is being carried out

// Every step of an offer is skipped on failure.
template <class F>
void schritt(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace

void FehlerBerichtDiagnoseSetzen(DiagnoseBericht bericht) { g_diagnose = bericht; }

QString FehlerBerichtText(const QString &berichtKopf)
{
    QString diagnose;
    schritt([&] {
        if (g_diagnose)
            diagnose = g_diagnose();
    });
    return berichtKopf + diagnose + QStringLiteral("\r\n-");
}

void FehlerAngebotAusfuehren(bool update, const QString &berichtKopf)
{
    // A failure inside an offer gets its own box; its Yes offers nothing
    // again, so boxes cannot pile up one inside the other.
    if (g_imAngebot)
        return;
    g_imAngebot = true;
    struct Ende {
        ~Ende() { g_imAngebot = false; }
    } ende;
    // Where nothing opens, a box says so instead of a Yes that does nothing.
    if (update) {
        bool offen = false;
        schritt([&] { offen = WebOpen(QStringLiteral("Download")); });
        if (!offen)
            schritt([] {
                Dialog::msgBox(PrepareMsgText(NichtGeoeffnetText(WebSeite(QStringLiteral("Download")))),
                               Dialog::Exclamation);
            });
        return;
    }
    bool inAblage = false;
    schritt([] { Zwischenablage::leeren(); });
    schritt([&] {
        Zwischenablage::setText(FehlerBerichtText(berichtKopf));
        inAblage = true;
    });
    bool offen = false;
    schritt([&] {
        offen = Mailer(HerstellerSupportMail(), QStringLiteral("Vertrieb - Probleme (Diagnose-Bericht)"),
                       QStringLiteral("Fügen Sie hier bitte den Fehler-Bericht aus der Zwischenablage per Strg-V ein."));
    });
    if (!offen)
        schritt([&] {
            const QString an = HerstellerSupportMail();
            Dialog::msgBox(QStringLiteral("Das Mail-Programm ließ sich nicht öffnen; der Fehler-Bericht wurde nicht "
                                          "versendet.\r\n\r\n")
                               + (inAblage ? QStringLiteral("Er steht in der Zwischenablage: Bitte fügen Sie ihn per "
                                                            "Strg-V in eine eMail an ")
                                                 + an + QStringLiteral(" ein.")
                                           : QStringLiteral("Bitte schreiben Sie an ") + an + u'.'),
                           Dialog::Exclamation);
        });
}
