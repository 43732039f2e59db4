// Reservierung – read-only mode, data reservation and single instance.
#include "Reservierung.h"

#include "Benutzer.h"
#include "Datumlesen.h"
#include "Dialog.h"
#include "Einzelinstanz.h"
#include "Fehler.h"
#include "Ini.h"
#include "Klang.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "Schreibweise.h"
#include "Statistik.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "ZahlText.h"
#include "Zahlformat.h"
#include "Zufall.h"
#include "Zustand.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <cmath>
#include <functional>

namespace {

const QString kProdukt = QStringLiteral("Zuvrigs-Delvor");
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kAbschnitt = QStringLiteral("UserJetzt_");
constexpr int kHilfeThema = 3004; // the help topic of the reservation boxes
constexpr const char *kZeitFormat = "dd.MM.yyyy HH:mm:ss";
// A reservation older (or further in the future) than this is stale.
constexpr double kStundenGueltig = 5;

// The watched reservation; "watching" is its own flag, since the editor's
// reservation name is empty.
struct Beobachtung
{
    bool aktiv = false;
    QString name;
};

Beobachtung &beobachtung()
{
    static Beobachtung b;
    return b;
}

QString boxTitel() { return kProdukt + QStringLiteral(" Datei-Reservierung"); }

QString produktMitName(const QString &name)
{
    return name.isEmpty() ? kProdukt : kProdukt + QStringLiteral(" (") + name + u')';
}

// NetWatch.ini is read fresh on every call; the values it holds are advisory
// and never decide access to a file: a user who ignores them can still write.
QString netWatchLesen(const QString &section, const QString &key, const QString &vorgabe)
{
    QString wert = vorgabe;
    Ueberspringen([&] { wert = IniRead(NetWatchDatei(), section, key, vorgabe); });
    return wert;
}

bool schalterAn(const QString &key) { return Val(netWatchLesen(kAllgemein, key, QStringLiteral("0"))) != 0; }

// Whole minutes between the two moments as the calendar counts them (the
// minute boundaries crossed), with sign.
qint64 kalenderMinuten(const QDateTime &von, const QDateTime &bis)
{
    auto minute = [](QDateTime t) {
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        return t;
    };
    return minute(von).secsTo(minute(bis)) / 60;
}

// Says that another copy runs where this one cannot bring it to the front,
// with its place as far as it recorded it, and what the user can do: go to
// another display or host, end a copy that takes no message, or go to the
// window of a copy that could not be asked (it works, but nothing listens
// for it).
void laeuftBereitsMelden(Einzelinstanz::Ergebnis ergebnis)
{
    const Einzelinstanz::Ort dort = Einzelinstanz::inhaber();
    const QString programm = Dialog::boxTitel();
    QString lage;
    QString rat;
    switch (ergebnis) {
    case Einzelinstanz::Ergebnis::AndereAnderswo:
        lage = QStringLiteral(", aber nicht auf diesem Bildschirm");
        rat = QStringLiteral("Wechseln Sie bitte dorthin, oder beenden Sie das Programm dort, bevor Sie es hier "
                             "starten.");
        break;
    case Einzelinstanz::Ergebnis::AndereReagiertNicht:
        lage = QStringLiteral(", reagiert aber nicht");
        rat = QStringLiteral("Beenden Sie es bitte, bevor Sie es neu starten.");
        break;
    case Einzelinstanz::Ergebnis::AndereUnerreichbar:
    default:
        lage = QStringLiteral(", lässt sich aber von hier aus nicht nach vorn holen");
        rat = QStringLiteral("Wechseln Sie bitte selbst zu seinem Fenster.");
        break;
    }
    QString text = programm + QStringLiteral(" läuft bereits unter Ihrem Benutzerkonto") + lage;
    QString ort;
    const auto zeile = [&ort](const QString &name, const QString &wert) {
        if (!wert.isEmpty())
            ort += u'~' + name + QStringLiteral(": ") + wert;
    };
    zeile(QStringLiteral("Rechner"), dort.rechner);
    zeile(QStringLiteral("Anzeige"), dort.anzeige);
    zeile(QStringLiteral("Sitzung"), dort.sitzung);
    zeile(QStringLiteral("Prozess-Nr."), dort.pid > 0 ? QString::number(dort.pid) : QString());
    text += ort.isEmpty() ? QStringLiteral(".") : QStringLiteral(":~") + ort;
    text += QStringLiteral("~~") + rat;
    Dialog::msgBox(PrepareMsgText(text), Dialog::OKOnly | Dialog::Exclamation,
                   kProdukt + QStringLiteral(" läuft bereits"));
}

} // namespace

QString NetWatchDatei() { return ordnerDat + QStringLiteral("/NetWatch.ini"); }

namespace {

const QString kSchreibtest = QStringLiteral("Schreibtest");

// The check; its two lines of the debug log go to zeile.
void schreibzugriffPruefen(const QString &datenDatei, const std::function<void(const QString &)> &zeile)
{
    zeile(QStringLiteral("Prüfe Schreib-/Leserechte"));
    Readonly = false;

    Ueberspringen([] {
        if (Kommandozeile::hatSchalter(QStringLiteral("readonly")))
            Readonly = true;
    });

    // A trial of another day must not advance, archive or save the real data.
    if (Probelauf())
        Readonly = true;

    // The file a save writes, not any other file of its folder.
    Ueberspringen([&datenDatei] {
        if (datenDatei.isEmpty())
            return;
        const QString datei = Pfad::findNoCase(datenDatei);
        // Read-only attribute (the owner has no write permission), or a file
        // that cannot be written or replaced for any other reason, or none
        // and a folder where none can be made: a save would fail.
        if ((FileExists(datei) && !(QFileInfo(datei).permissions() & QFileDevice::WriteOwner))
            || !DateiBeschreibbar(datei))
            Readonly = true;
    });

    Ueberspringen([] {
        const QString marker = ordnerPrg + QStringLiteral("/ReadOnly.txt");
        if (ordnerPrg.isEmpty() || !FileExists(marker))
            return;
        Readonly = true;
        QString text;
        for (const QString &zeile : TextDatei::readLines(Pfad::findNoCase(marker)))
            text += zeile + u'~';
        if (!text.isEmpty())
            Dialog::msgBox(PrepareMsgText(text), Dialog::OKOnly | Dialog::Information,
                           kProdukt + QStringLiteral(", nur Leserechte"));
    });

    // A trial writes no value into the settings (it is read-only already).
    Ueberspringen([&zeile] {
        if (Probelauf())
            return;
        const double sekunden = Uhr::time().msecsSinceStartOfDay() / 1000;
        const QString probe = Zahlformat(sekunden * Zufall::rnd() * 1000, QStringLiteral("0"));
        QString grund;
        const auto geschrieben = [&] {
            bool ok = false;
            IniWrite(QString(), kAllgemein, kSchreibtest, probe, &ok, &grund);
            return ok;
        };
        // A lock that another program keeps is no file that cannot be
        // written: the run keeps its write rights, and its settings writes
        // are refused with their reason while the lock lasts. A lock let go
        // since the refusal gets one more try.
        for (int versuch = 0; versuch < 2; ++versuch) {
            if (geschrieben())
                return;
            if (IniGesperrt(QString())) {
                zeile(QStringLiteral("Schreibtest nicht geschrieben: ") + grund);
                return;
            }
        }
        // A file without the key reads the probe back: its write is not
        // told from one that went through.
        if (IniRead(QString(), kAllgemein, kSchreibtest, probe) == probe)
            return;
        Readonly = true;
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Einstellungsdatei »") + IniFileName(QString())
                                      + QStringLiteral("« lässt sich nicht beschreiben.~~")
                                      + (grund.isEmpty() ? QString() : grund + QStringLiteral("~~"))
                                      + QStringLiteral("Das Programm läuft deshalb nur mit Leserechten.")),
                       Dialog::OKOnly | Dialog::Exclamation, kProdukt + QStringLiteral(", nur Leserechte"));
    });

    zeile(QStringLiteral("Nur Leserechte: ") + WahrheitsText(Readonly));
}

} // namespace

void CheckWriteAccess(const QString &datenDatei)
{
    schreibzugriffPruefen(datenDatei, [](const QString &text) { DebugLog(text); });
}

QStringList CheckWriteAccessVorDemLog(const QString &datenDatei)
{
    QStringList zeilen;
    // Nothing the check calls reaches the log either.
    const QScopedValueRollback<int> stumm(DebugLevel, -1);
    schreibzugriffPruefen(datenDatei, [&zeilen](const QString &text) { zeilen << text; });
    return zeilen;
}

QString ProbelaufHinweis()
{
    if (!Probelauf())
        return QString();
    return QStringLiteral("Probelauf mit dem ") + Uhr::today().toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(" – die Daten werden nur gelesen");
}

bool NetWatch(int mode, QString &name)
{
    if (Readonly)
        return true;
    bool weiter = true;
    Ueberspringen([&] {
        if (!name.isEmpty())
            name = CapitalizeWords(name);
        const QString abschnitt = kAbschnitt + name;
        if (schalterAn(QStringLiteral("NoNetWatch")))
            return;

        if (mode == 0) {
            IniWrite(NetWatchDatei(), abschnitt, QStringLiteral("User"), QString());
            return;
        }
        if (mode != 1)
            return;

        QString inhaber = netWatchLesen(abschnitt, QStringLiteral("User"), QString());
        const QDateTime jetzt = Uhr::now();
        const QDateTime seit = DatumZeitLesen(netWatchLesen(abschnitt, QStringLiteral("Seit"), QString()))
                                   .value_or(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
        if (std::abs(double(kalenderMinuten(seit, jetzt))) / 60 > kStundenGueltig)
            inhaber.clear(); // stale: a crash or a clock far off left it behind
        const QString ich = UserName();
        if (inhaber == ich)
            inhaber.clear();

        if (inhaber.isEmpty()) {
            IniWrite(NetWatchDatei(), abschnitt, QStringLiteral("User"), ich);
            IniWrite(NetWatchDatei(), abschnitt, QStringLiteral("Seit"), jetzt.toString(QLatin1String(kZeitFormat)));
            return;
        }

        Ueberspringen([] { SoundPlay(QStringLiteral("#SystemHand")); });
        const QString text = produktMitName(name) + QStringLiteral(" wird seit ")
                             + DurationText(double(seit.secsTo(jetzt)), 0) + QStringLiteral(" von ") + inhaber
                             + QStringLiteral(" genutzt.") + QStringLiteral("~~Wählen Sie bitte ...")
                             + QStringLiteral("~~OK, um das Programm schreibgeschützt zu öffnen.")
                             + QStringLiteral("~~Abbrechen, um das Programm nicht zu starten.~");
        const Dialog::HilfeThema hilfe(kHilfeThema);
        const int antwort = Dialog::msgBox(PrepareMsgText(text),
                                           Dialog::OKCancel | Dialog::Critical | Dialog::DefaultButton2
                                               | Dialog::MsgBoxHelpButton,
                                           boxTitel());
        if (antwort == Dialog::OK) {
            Readonly = true;
            beobachtung() = {true, name};
            return;
        }

        weiter = false;
        Ueberspringen([&] {
            if (!schalterAn(QStringLiteral("Benachrichtigen")))
                return;
            QString nachricht = ich + QStringLiteral(" möchte auch mal ") + kProdukt + QStringLiteral(" benutzen.");
            if (!Dialog::inputBox(QStringLiteral("Bitte geben Sie eine Nachricht für ") + inhaber
                                      + QStringLiteral(" ein."),
                                  boxTitel(), &nachricht))
                nachricht.clear();
            if (nachricht.isEmpty())
                return;
            const QString n = QStringLiteral("Nachricht");
            IniWrite(NetWatchDatei(), n, QStringLiteral("Text"), nachricht);
            IniWrite(NetWatchDatei(), n, QStringLiteral("User"), inhaber);
            IniWrite(NetWatchDatei(), n, QStringLiteral("Date"), Uhr::now().toString(QLatin1String(kZeitFormat)));
        });
    });
    if (!weiter) {
        // With the flag set, the end releases nothing.
        Readonly = true;
        ProgramEnd();
    }
    return weiter;
}

void UnlockWatch()
{
    if (!Readonly || !beobachtung().aktiv)
        return;
    Ueberspringen([] {
        if (schalterAn(QStringLiteral("NoUnlockWatch")))
            return;
        const QString name = beobachtung().name;
        if (!netWatchLesen(kAbschnitt + name, QStringLiteral("User"), QString()).isEmpty())
            return; // still held; the next tick looks again
        const QString text = produktMitName(name) + QStringLiteral(" wird nicht mehr von anderen Usern genutzt.")
                             + QStringLiteral("~~Möchten Sie das Programm neu starten um auch Schreibrechte zu "
                                              "erlangen?");
        // No second question while this one is open.
        beobachtung() = {};
        const Dialog::HilfeThema hilfe(kHilfeThema);
        if (Dialog::msgBox(PrepareMsgText(text),
                           Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2 | Dialog::MsgBoxHelpButton,
                           boxTitel())
            != Dialog::Yes)
            return;
        RestartProgram();
    });
}

bool InstanceWatch(const QString &auftrag)
{
    bool aus = false;
    Ueberspringen([&] {
        const QString wert = IniReadDefault(NetWatchDatei(), kAllgemein, QStringLiteral("NoInstanceWatch"),
                                            QStringLiteral("0"));
        aus = Val(wert) == 1;
    });
    if (aus)
        return true;
    const Einzelinstanz::Ergebnis ergebnis = Einzelinstanz::beanspruchen(true, auftrag);
    if (ergebnis == Einzelinstanz::Ergebnis::Erste)
        return true;
    // A copy out of reach: starting a second one would let the same user
    // edit the same data twice, so this one ends, and says why.
    if (ergebnis != Einzelinstanz::Ergebnis::AndereLaeuft)
        Ueberspringen([ergebnis] { laeuftBereitsMelden(ergebnis); });
    ProgramEnd();
    return false;
}

namespace Reservierung {
bool beobachtet() { return beobachtung().aktiv; }
void zuruecksetzen() { beobachtung() = {}; }
} // namespace Reservierung
