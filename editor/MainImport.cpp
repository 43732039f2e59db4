// MainImport – new appointments from the clipboard (an auction page, a
// TV-guide entry, lines that begin with a date) and the hand-over of the
// current appointment to the diary program.
//
// The rules are the exchange library's; these commands read the clipboard,
// show a refusal and create the appointment through the new-appointment
// command. A full list is checked first, so a refused import never touches
// the fields of the current appointment.
#include "Main.h"

#include "Dialog.h"
#include "Geschwister.h"
#include "Ini.h"
#include "Ordner.h"
#include "Terminbefehle.h"
#include "Uhr.h"
#include "Zahlformat.h"
#include "Zwischenablage.h"
#include "Zwischenablageimport.h"

namespace Eingabe {

namespace {

void ablehnen(const Zwischenablageimport::Ablehnung &a)
{
    Dialog::HilfeThema thema(a.hilfe);
    Dialog::msgBox(a.text, a.stil, a.titel);
}

QString datumText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

} // namespace

bool Main::importVorbereiten()
{
    if (!Terminbefehle::listeVoll(m_liste))
        return true;
    Terminbefehle::vollMelden();
    return false;
}

void Main::importUebernehmen(const QDate &datum, const QString &meldung)
{
    NeuTerminText = datumText(datum) + QStringLiteral(" eBay Auktion");
    // A refused hand-over appended nothing: the current appointment stays.
    if (!PulEingeben_Click())
        return;
    m_liste.felder.von = QStringLiteral("-");
    m_liste.felder.bis = QStringLiteral("-");
    m_liste.felder.meldung = meldung;
    felderAnzeigen();
    speichern(1);
}

void Main::mnuImpEbayAuktion_Click()
{
    using namespace Zwischenablageimport;
    const QString ini = ordnerDat + QStringLiteral("/") + kAuktionIni;
    const QString termin = QStringLiteral("Termin");
    const Ergebnis e = auktion(Zwischenablage::text(),
                               Val(IniRead(ini, termin, QStringLiteral("Ende-Min"), QStringLiteral("0"))),
                               IniRead(ini, termin, QStringLiteral("Meldung"), kAuktionVorlage));
    if (!e.ok()) {
        ablehnen(*e.ablehnung);
        return;
    }
    IniAdd(ini, QStringLiteral("Allgemein"), QStringLiteral("CountRuns"), 1);
    IniReadDefault(ini, termin, QStringLiteral("Ende-Min"), QStringLiteral("0"));
    IniReadDefault(ini, termin, QStringLiteral("Meldung"), kAuktionVorlage);
    if (importVorbereiten())
        importUebernehmen(e.datum, e.meldung);
    const QString info = QStringLiteral("Info");
    const QString platzhalter = QStringLiteral("Platzhalter für Meldung ");
    IniWrite(ini, info, platzhalter + QStringLiteral("{eEnde}"), QStringLiteral("Ende der Auktion"));
    IniWrite(ini, info, platzhalter + QStringLiteral("{eLink}"), QStringLiteral("Link auf die Auktion"));
    IniWrite(ini, info, platzhalter + QStringLiteral("{eArtikel}"), QStringLiteral("Artikelbeschreibung"));
    IniWrite(ini, info, platzhalter + QStringLiteral("{ePorto}"),
             QStringLiteral("Preis für Porto und Verpackung (wenn angegeben)"));
}

void Main::mnuImpTVgenial_Click()
{
    const Zwischenablageimport::Ergebnis e = Zwischenablageimport::tv(Zwischenablage::text(), Uhr::today());
    if (!e.ok()) {
        ablehnen(*e.ablehnung);
        return;
    }
    if (importVorbereiten())
        importUebernehmen(e.datum, e.meldung);
}

void Main::mnuTerminZA_Click()
{
    // An empty text is still a text: the last line taken with its line break leaves one.
    const bool hatText = Zwischenablage::hatText();
    const QString text = Zwischenablage::text();
    QString rest;
    const Zwischenablageimport::Ergebnis e
        = Zwischenablageimport::datumszeile(hatText ? std::optional<QString>(text) : std::nullopt, &rest);
    if (hatText && rest != text) {
        Zwischenablage::leeren();
        Zwischenablage::setText(rest);
    }
    if (!e.ok()) {
        ablehnen(*e.ablehnung);
        return;
    }
    if (!importVorbereiten())
        return;
    NeuTerminText = datumText(e.datum) + u' ' + e.meldung;
    PulEingeben_Click();
}

void Main::mnuExportOstrunek_Click()
{
    felderLesen();
    OstrunekUebergabe(m_liste.felder.datum, m_liste.felder.meldung);
}

} // namespace Eingabe
