// Terminbefehle – the commands that change the set of appointments.
#include "Terminbefehle.h"

#include "Dialog.h"
#include "Formel.h"
#include "Ini.h"
#include "Klang.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "Texte.h"
#include "Uhr.h"
#include "Zahlformat.h"
#include "Zyklus.h"

namespace Terminbefehle {

namespace {

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

void rufen(const std::function<void()> &f)
{
    if (f)
        f();
}

// The fields into the window while FillingFields keeps them from being stored.
void felderSetzen(TerminListe &liste, const TerminFelder &felder)
{
    liste.FillingFields = true;
    liste.felder = felder;
    if (liste.rueckrufe.anzeigen)
        liste.rueckrufe.anzeigen();
}

// A blank line at the end of both lists, made current and built from the
// fields, then selected (which shows it and takes the undo snapshot).
void anhaengen(TerminListe &liste)
{
    liste.ListeTermine.append(QString());
    liste.ListeAnzeige.append(QString());
    liste.CurrentIndex = int(liste.ListeTermine.size()) - 1;
    liste.FieldsToRecord();
    liste.auswaehlen(liste.CurrentIndex);
}

bool neuMitKalender() { return einstellung(QStringLiteral("Neu2MonBlatt"), QStringLiteral("1")) == u"1"; }

} // namespace

void vollMelden()
{
    Dialog::msgBox(QStringLiteral("Die maximale Anzahl der möglichen Termine ist leider erreicht. Versuchen Sie "
                                  "nicht mehr benötigte Termine zu löschen."),
                   Dialog::OKOnly | Dialog::Exclamation);
}

bool listeVoll(const TerminListe &liste) { return liste.ListeTermine.size() > kHoechstzahl; }

bool PulEingeben_Click(TerminListe &liste, QString &neuTerminText, const Fenster &fenster)
{
    if (listeVoll(liste)) {
        vollMelden();
        return false;
    }
    // A hand-over whose date is none would put a record without a date key
    // into the list, which no later save could write.
    QDateTime uebergeben;
    if (!neuTerminText.isEmpty() && !Schritt::textAlsDatum(neuTerminText.left(10), &uebergeben)) {
        Dialog::msgBox(QStringLiteral("»") + neuTerminText
                           + QStringLiteral("« beginnt nicht mit einem gültigen Datum. Es wird kein Termin angelegt."),
                       Dialog::OKOnly | Dialog::Exclamation);
        neuTerminText.clear();
        return false;
    }
    TerminFelder f;
    f.datum = Schritt::datumText(Uhr::today());
    f.von = einstellung(QStringLiteral("Tagefrüher"), QStringLiteral("1T"));
    f.bis = einstellung(QStringLiteral("Tagespäter"), QStringLiteral("-"));
    f.filter = einstellung(QStringLiteral("NewDefFil"), QStringLiteral("-"));
    f.zyklus = einstellung(QStringLiteral("NewDefZyk"), QStringLiteral("-"));
    f.adresse = einstellung(QStringLiteral("NewDefAdr"), QStringLiteral("Alle"));
    f.meldung = einstellung(QStringLiteral("NewDefMsg"), QStringLiteral("?"));
    if (!neuTerminText.isEmpty()) {
        f.datum = Schritt::datumText(uebergeben.date());
        f.meldung = neuTerminText.mid(11);
    }
    felderSetzen(liste, f);
    rufen(fenster.meldungMarkieren);
    liste.FillingFields = false;
    anhaengen(liste);
    rufen(fenster.datumFokus);
    if (neuTerminText.isEmpty()) {
        if (neuMitKalender())
            rufen(fenster.datumWaehlen);
        return true;
    }
    rufen(fenster.meldungFokus);
    neuTerminText.clear();
    return true;
}

bool TerminAnfuegen(TerminListe &liste, const QString &datum, const QString &von, const QString &bis,
                    const QString &adresse, const QString &filter, const QString &zyklus, const QString &meldung)
{
    if (listeVoll(liste))
        return false;
    QDateTime wert;
    TerminFelder f;
    f.datum = Schritt::datumText(Schritt::textAlsDatum(datum, &wert) ? wert.date() : Uhr::today());
    f.von = von.isEmpty() ? einstellung(QStringLiteral("Tagefrüher"), QStringLiteral("1T")) : von;
    f.bis = bis.isEmpty() ? einstellung(QStringLiteral("Tagespäter"), QStringLiteral("-")) : bis;
    f.adresse = adresse.isEmpty() ? QStringLiteral("Alle") : adresse;
    f.filter = filter.isEmpty() ? QStringLiteral("-") : filter;
    f.zyklus = zyklus.isEmpty() ? QStringLiteral("-") : zyklus;
    f.meldung = meldung.isEmpty() ? QStringLiteral("?") : meldung;
    felderSetzen(liste, f);
    liste.FillingFields = false;
    anhaengen(liste);
    return true;
}

void PulKopieren_Click(TerminListe &liste, const Fenster &fenster)
{
    if (listeVoll(liste)) {
        vollMelden();
        return;
    }
    if (!liste.TerminTest())
        return;
    const QString record = liste.ListeTermine.at(liste.CurrentIndex);
    liste.ListeTermine.append(record);
    liste.ListeAnzeige.append(DisplayLine(record));
    const int neu = int(liste.ListeTermine.size()) - 1;
    liste.CurrentIndex = neu;
    // ShowCurrent stores the fields, which takes the selected line as current
    // again; the copy is selected by its own index.
    liste.ShowCurrent();
    liste.auswaehlen(neu);
    rufen(fenster.datumFokus);
    if (neuMitKalender())
        rufen(fenster.datumWaehlen);
}

void PulAusschneiden_Click(TerminListe &liste)
{
    if (!liste.TerminTest())
        return;
    if (Val(einstellung(QStringLiteral("BestätigeLöschen"), QStringLiteral("1"))) != 0) {
        SoundPlay(QStringLiteral("#SystemQuestion"));
        const QString meldung = FormelnAuswerten(liste.felder.meldung, Uhr::today(), liste.felder.datum);
        const QString text = QStringLiteral("Sind Sie sicher, dass der Termin\r\n\r\n»") + meldung
                             + QStringLiteral("«\r\n\r\ngelöscht werden soll?");
        if (Dialog::msgBox(text, Dialog::YesNo | Dialog::Question, QStringLiteral("Termin löschen?")) != Dialog::Yes)
            return;
    }
    const int index = liste.CurrentIndex;
    const QString record = liste.ListeTermine.at(index);
    if (einstellung(QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("0")) != u"0"
        && !AbgelaufenesSpeichern(SchluesselZuDatum(record), TRMeldung(record))) {
        // Deleting what the archive did not take would lose it for good.
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Der Termin konnte nicht ins Archiv der gelöschten Termine "
                                                     "geschrieben werden und bleibt deshalb in der Liste.")),
                       Dialog::OKOnly | Dialog::Exclamation);
        return;
    }
    liste.ListeTermine.removeAt(index);
    if (index < liste.ListeAnzeige.size())
        liste.ListeAnzeige.removeAt(index);
    liste.CurrentIndex = liste.ListeTermine.isEmpty() ? 0 : std::min<int>(index, int(liste.ListeTermine.size()) - 1);
    if (liste.rueckrufe.listeGeaendert)
        liste.rueckrufe.listeGeaendert();
    if (!liste.TerminTest())
        return;
    liste.auswaehlen(liste.CurrentIndex);
}

void mnuUndo_Click(TerminListe &liste)
{
    const int i = liste.CurrentIndex;
    if (i < 0 || i >= liste.ListeTermine.size() || i >= liste.ListeAnzeige.size())
        return;
    const QString record = liste.ListeTermine.at(i);
    const QString zeile = liste.ListeAnzeige.at(i);
    liste.ListeAnzeige[i] = liste.UndoDisplayLine;
    liste.ListeTermine[i] = liste.UndoRecord;
    if (liste.rueckrufe.listeGeaendert)
        liste.rueckrufe.listeGeaendert();
    liste.ShowCurrent();
    liste.UndoRecord = record;
    liste.UndoDisplayLine = zeile;
}

bool undoMoeglich(const TerminListe &liste)
{
    const int i = liste.CurrentIndex;
    return i >= 0 && i < liste.ListeTermine.size() && liste.ListeTermine.at(i) != liste.UndoRecord;
}

} // namespace Terminbefehle
