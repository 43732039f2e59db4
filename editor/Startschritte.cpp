// Startschritte – the program frame's steps of the editor's start and end.
#include "Startschritte.h"

#include "DatenSichern.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "EinzelinstanzQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Protokoll.h"
#include "Reservierung.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TerminListe.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Tips.h"
#include "Titel.h"
#include "Updatepruefung.h"
#include "VersionsPruefung.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <memory>

namespace Startschritte {

namespace {
const QString kEinstellungen = QStringLiteral("einstellungen");
// How often a request for the settings looks again whether the user's
// dialogs here have closed.
constexpr int kNachsehenMs = 250;

// A later start's request for the settings, until it is done.
struct EinstellungenAuftrag
{
    QPointer<QWidget> fenster;
    std::function<void()> erledigt;
    // The settings were open since the request came: their close ends it.
    bool gesehen = false;
};

bool einstellungenOffen(const QWidget &fenster)
{
    const auto *setup = fenster.findChild<QDialog *>(QStringLiteral("Setup"), Qt::FindDirectChildrenOnly);
    return setup && setup->isVisible();
}

void einstellungenNachsehen(const std::shared_ptr<EinstellungenAuftrag> &auftrag);

void spaeterNachsehen(const std::shared_ptr<EinstellungenAuftrag> &auftrag)
{
    QTimer::singleShot(kNachsehenMs, qApp, [auftrag] { einstellungenNachsehen(auftrag); });
}

void einstellungenNachsehen(const std::shared_ptr<EinstellungenAuftrag> &auftrag)
{
    QWidget *fenster = auftrag->fenster;
    if (!fenster || ProgrammEndeAngekuendigt()) {
        auftrag->erledigt();
        return;
    }
    if (einstellungenOffen(*fenster)) {
        auftrag->gesehen = true;
        spaeterNachsehen(auftrag);
        return;
    }
    if (auftrag->gesehen) {
        auftrag->erledigt();
        return;
    }
    auto *eintrag = fenster->findChild<QAction *>(QStringLiteral("PulSetup"));
    // Another dialog stays in front, and a load keeps the settings shut
    // until it has ended; read-only they stay shut.
    if (QApplication::activeModalWidget() || (eintrag && !eintrag->isEnabled() && !Readonly)) {
        spaeterNachsehen(auftrag);
        return;
    }
    if (eintrag && eintrag->isEnabled()) {
        eintrag->trigger();
    } else {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Einstellungen können hier nicht geöffnet werden: Die "
                                                     "Termin-Eingabe läuft nur mit Leserechten.~~Ändern lassen sie "
                                                     "sich in einer Termin-Eingabe mit Schreibrechten.")),
                       Dialog::OKOnly | Dialog::Information, QStringLiteral("Einstellungen"));
    }
    auftrag->erledigt();
}
} // namespace

bool EinzigeInstanz()
{
    return InstanceWatch(Kommandozeile::hatSchalter(kEinstellungen) ? kEinstellungen : QString());
}

void EinstellungenAnnehmen(QWidget *hauptfenster)
{
    const QPointer<QWidget> fenster(hauptfenster);
    EinzelinstanzQt::auftragAnnehmen(kEinstellungen, [fenster](std::function<void()> erledigt) {
        TippsSchliessen();
        einstellungenNachsehen(std::make_shared<EinstellungenAuftrag>(EinstellungenAuftrag{fenster, erledigt}));
    });
}

QStringList SchreibzugriffPruefen()
{
    const QStringList zeilen = CheckWriteAccessVorDemLog(DateiTermine);
    Ueberspringen([] { TitelDebugLogLoeschen(); });
    return zeilen;
}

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

bool TermineBeimStartLaden(TerminListe &liste)
{
    const QFileInfo datei(DateiTermine);
    // A folder that is gone (a drive not there) is a failure, told as one.
    if (datei.exists() || !datei.dir().exists())
        return TermineLaden(liste);
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Im Daten-Ordner »") + datei.absolutePath()
                                  + QStringLiteral("« liegt noch keine Termin-Datei »") + datei.fileName()
                                  + QStringLiteral("«.~~Die Terminliste ist leer")
                                  + (Readonly ? QStringLiteral(".") : QStringLiteral("; beim ersten Speichern wird "
                                                                                     "die Datei angelegt."))),
                   Dialog::OKOnly | Dialog::Information, QStringLiteral("Termine laden"));
    // The missing file was just told: its load goes on to the empty list.
    const auto fehler = liste.rueckrufe.fehler;
    const QScopedValueRollback<decltype(liste.rueckrufe.fehler)> zurueck(
        liste.rueckrufe.fehler, [fehler](const Fehler &f, const QString &schritt) {
            if (f.nummer == FehlerNr::DateiNichtGefunden)
                return 5;
            return fehler ? fehler(f, schritt) : ErrorHandler(f, schritt);
        });
    return TermineLaden(liste);
}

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
