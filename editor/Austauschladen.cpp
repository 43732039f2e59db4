// Austauschladen – the load of an exchange file's records, one a step of its
// timer.
#include "Austauschladen.h"

#include "Behandelt.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Klang.h"
#include "Protokoll.h"
#include "TerminListe.h"
#include "Terminbefehle.h"

#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace Eingabe {

namespace {

const QString kTitel = QStringLiteral("Termin(e) laden");

// How many records of a file a load took: "3 Termine übernommen", "1 von 3
// Terminen übernommen" when it stopped early.
QString uebernommenText(int uebernommen, int gesamt)
{
    if (uebernommen < gesamt)
        return QString::number(uebernommen) + QStringLiteral(" von ") + QString::number(gesamt)
               + (gesamt == 1 ? QStringLiteral(" Termin übernommen") : QStringLiteral(" Terminen übernommen"));
    if (uebernommen == 0)
        return QStringLiteral("keine Termine übernommen");
    return QString::number(uebernommen)
           + (uebernommen == 1 ? QStringLiteral(" Termin übernommen") : QStringLiteral(" Termine übernommen"));
}

// The status panel's count while a load runs: "Termin(e) laden... n von N".
QString fortschrittText(int genommen, int gesamt)
{
    return kTitel + QStringLiteral("... ") + QString::number(genommen) + QStringLiteral(" von ")
           + QString::number(gesamt);
}

QString abgerissenText(int abgerissen)
{
    return abgerissen == 1 ? QStringLiteral("1 Zeile war unvollständig und wurde übersprungen.")
                           : QString::number(abgerissen)
                                 + QStringLiteral(" Zeilen waren unvollständig und wurden übersprungen.");
}

} // namespace

Austauschladen::Austauschladen(TerminListe &liste, int pauseMs, QObject *parent)
    : QObject(parent), m_liste(liste), m_pauseMs(pauseMs), m_takt(new QTimer(this))
{
    m_takt->setObjectName(QStringLiteral("LadenTakt"));
    m_takt->setSingleShot(true);
    connect(m_takt, &QTimer::timeout, this, [this] { behandelt([this] { schritt(); }); });
}

void Austauschladen::starten(const QString &pfad, Terminaustausch::Inhalt inhalt)
{
    if (m_laeuft)
        return;
    m_laeuft = true;
    m_pfad = pfad;
    m_records = std::move(inhalt.records);
    m_abgerissen = inhalt.abgerissen;
    m_genommen = 0;
    m_fortschritt = fortschrittText(0, int(m_records.size()));
    if (rueckrufe.laeuft)
        rueckrufe.laeuft(true);
    if (rueckrufe.status)
        rueckrufe.status(m_fortschritt);
    schritt();
}

void Austauschladen::schritt()
{
    if (!m_laeuft)
        return;
    // Left through a failure, the load is over; the records it took stay.
    auto beiFehler = qScopeGuard([this] { anhalten(Halt::Still); });
    const int gesamt = int(m_records.size());
    if (m_genommen >= gesamt) {
        // The pause after the last record is over.
        beiFehler.dismiss();
        beenden(false, Halt::Melden);
        return;
    }
    const int vorher = m_genommen;
    bool voll = false;
    do {
        if (Terminbefehle::listeVoll(m_liste)) {
            voll = true;
            break;
        }
        // The record's display line joins the others, which stay as they are.
        const QString record = Terminaustausch::geladen(m_records.at(m_genommen));
        m_liste.ListeTermine.append(record);
        m_liste.ListeAnzeige.append(DisplayLine(record));
        m_liste.Unsaved = 1;
        ++m_genommen;
    } while (m_pauseMs <= 0 && m_genommen < gesamt);
    if (m_genommen > vorher) {
        // Shown as a selection shows a record, the fields filled without
        // storing them back: it stays as the file has it. The status panel
        // counts the records.
        m_fortschritt = fortschrittText(m_genommen, gesamt);
        m_liste.CurrentIndex = int(m_liste.ListeTermine.size()) - 1;
        m_liste.auswaehlen(m_liste.CurrentIndex, TerminListe::Zeigen::NurZeigen);
        if (rueckrufe.status)
            rueckrufe.status(m_fortschritt);
    }
    beiFehler.dismiss();
    if (voll) {
        Terminbefehle::vollMelden();
        // A stop while the box stood has ended the load already.
        if (m_laeuft)
            beenden(false, Halt::Melden);
        return;
    }
    if (m_pauseMs <= 0)
        beenden(false, Halt::Melden);
    else
        m_takt->start(m_pauseMs);
}

QString Austauschladen::anhalten(Halt wie)
{
    if (!m_laeuft)
        return {};
    if (wie != Halt::Still)
        return beenden(true, wie);
    zuruecksetzen();
    if (rueckrufe.laeuft)
        rueckrufe.laeuft(false);
    return {};
}

void Austauschladen::zuruecksetzen()
{
    m_takt->stop();
    m_laeuft = false;
    m_pfad.clear();
    m_records.clear();
    m_abgerissen = 0;
    m_genommen = 0;
    m_fortschritt.clear();
}

QString Austauschladen::beenden(bool angehalten, Halt wie)
{
    const QString pfad = m_pfad;
    const int gesamt = int(m_records.size());
    const int genommen = m_genommen;
    const int abgerissen = m_abgerissen;
    zuruecksetzen();
    if (rueckrufe.laeuft)
        rueckrufe.laeuft(false);
    // The last record taken is selected and shown once more, as it stands;
    // after a file without records the one current before.
    m_liste.auswaehlen(m_liste.CurrentIndex, TerminListe::Zeigen::NurZeigen);
    angehalten = angehalten && genommen < gesamt;
    const QString ergebnis = uebernommenText(genommen, gesamt);
    // Lines the load did not reach were neither taken nor skipped.
    const QString uebersprungen = abgerissen > 0 && !angehalten ? abgerissenText(abgerissen) : QString();
    const bool ohneFrage = wie == Halt::OhneFrage;
    QString text = kTitel + (angehalten ? QStringLiteral(" angehalten: ") : QStringLiteral(": ")) + ergebnis;
    // Where nobody may be asked, the panel and the log name what a box would.
    if (ohneFrage && !uebersprungen.isEmpty())
        text += QStringLiteral(". ") + uebersprungen;
    if (rueckrufe.status)
        rueckrufe.status(text);
    if (angehalten || ohneFrage)
        Ueberspringen([&] { DebugLog(text); });
    if (!uebersprungen.isEmpty() && !ohneFrage)
        Dialog::msgBox(uebersprungen, Dialog::OKOnly | Dialog::Exclamation,
                       QStringLiteral("Fehler beim Terminaustausch"));
    IniWrite(QString(), QString(), QStringLiteral("ExchangeFile"), pfad);
    SoundPlay(QStringLiteral("#SystemExclamation"));
    // The window goes: the count is told in a box.
    if (wie == Halt::MitBox && angehalten)
        Dialog::msgBox(QStringLiteral("Das Laden der Termine aus »") + pfad + QStringLiteral("« wurde angehalten: ")
                           + ergebnis + u'.',
                       Dialog::OKOnly | Dialog::Information, kTitel);
    return text;
}

} // namespace Eingabe
