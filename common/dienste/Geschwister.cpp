// Geschwister – finding and starting the family programs, the programs menu
// and the diary hand-over.
#include "Geschwister.h"

#include "Datumlesen.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "Tastenzustand.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Z_Alles.h"

#include <QFileInfo>

#include <optional>

namespace {

struct Familienprogramm {
    const char *abschnitt; // its section of Zuvrig.ini
    const char *datei;     // its program file
    const char *name;      // its name in messages
};

constexpr Familienprogramm kFamilie[] = {
    {"belmarix", "Belmarix.exe", "Belmarix"},
    {"fennikt", "Fennikt.exe", "Fennikt"},
    {"Delvor", "Delvor_Eingabe.exe", "Delvor"},
    {"ostrunek", "Ostrunek.exe", "Ostrunek"},
};
constexpr qint16 kOstrunek = 3;

// This planner's programs, in the program folder.
constexpr const char *kEigeneProgramme[] = {"Delvor_Eingabe", "Delvor", "Delvor_Online", "Delvor_Memo"};

const Familienprogramm *zeile(qint16 n)
{
    return n >= 0 && n < qint16(std::size(kFamilie)) ? &kFamilie[n] : nullptr;
}

void nichtInstalliert(const QString &titel, const QString &text)
{
    Dialog::msgBox(PrepareMsgText(text), Dialog::Exclamation, titel);
}

QString installierenHinweis(const QString &wer)
{
    return QStringLiteral("~~Sie können die aktuelle Version kostenlos aus dem Internet unter der URL ")
           + HerstellerWebHost() + QStringLiteral(" laden.~~Starten Sie ") + wer
           + QStringLiteral(" bitte nach der Installation einmal manuell, damit Delvor es auf Ihrem System finden kann.");
}

void uebergeben(const std::optional<QDate> &datum, const QString &text)
{
    QString pfad;
    {
        Sanduhr sanduhr;
        pfad = ZuvrigProgrammPfad(kOstrunek);
    }
    if (!FileExists(pfad)) {
        nichtInstalliert(QStringLiteral("Zuvrigs-Ostrunek nicht installiert."),
                         QStringLiteral("Das Zuvrigs-Ostrunek ist auf diesem System nicht installiert.")
                             + installierenHinweis(QStringLiteral("das Programm")));
        return;
    }
    Sanduhr sanduhr;
    QStringList argumente{QStringLiteral("/Ostrunek=") + IniRead(QString(), QString(), QStringLiteral("OsApp"),
                                                                 QStringLiteral("Txt"))};
    if (datum && datum->isValid())
        argumente << QStringLiteral("/Datum=") + datum->toString(QStringLiteral("dd.MM.yyyy"));
    const QString datei = OstrunekUebergabeDatei();
    // The diary would append an older text still lying there: nothing starts.
    if (!TextDatei::writeAll(datei, text + QStringLiteral("\r\n"))) {
        DebugLog(QStringLiteral("Ostrunek: Übergabedatei nicht geschrieben: ") + datei);
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Übergabedatei ´") + datei
                                      + QStringLiteral("´ konnte nicht geschrieben werden.~Es wurde nichts an "
                                                       "Zuvrigs-Ostrunek übergeben.")),
                       Dialog::Exclamation, QStringLiteral("Zuvrigs-Ostrunek"));
        return;
    }
    argumente << QStringLiteral("/AppendFile=") + datei;
    Ueberspringen([&] {
        if (!Prozess::startDetached(pfad, argumente))
            DebugLog(QStringLiteral("Ostrunek: nicht gestartet: ") + Prozess::befehlsText(pfad, argumente));
    });
    WaitSeconds(2.0f);
}

} // namespace

QString ZuvrigProgrammPfad(qint16 n)
{
    const Familienprogramm *p = zeile(n);
    const QString reihe = p ? QLatin1String(p->abschnitt) + u';' + QLatin1String(p->datei) : QString();
    DebugLog(QStringLiteral("Prg.Extern.#1 Exe=") + reihe);
    QString ergebnis;
    if (p) {
        const QString ordner = GetProgramFolder(QLatin1String(p->abschnitt), QStringLiteral("Prg"));
        DebugLog(QStringLiteral("Prg.Extern.#2 Ini=") + ordner);
        if (!ordner.isEmpty()) {
            const QString pfad = Prozess::ausfuehrbar(ordner + u'/' + QLatin1String(p->datei));
            if (FileExists(pfad))
                ergebnis = pfad;
        }
    }
    DebugLog(QStringLiteral("Prg.Extern.#3 Run=") + ergebnis);
    return ergebnis;
}

QString FamilienProgrammDatei(const QString &exeName)
{
    if (!exeName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return {};
    for (const char *programm : kEigeneProgramme) {
        const QString datei = QLatin1String(programm) + QStringLiteral(".exe");
        if (exeName.compare(datei, Qt::CaseInsensitive) == 0)
            return Prozess::ausfuehrbareDatei(Prozess::ausfuehrbar(ordnerPrg + u'/' + datei));
    }
    for (qint16 n = 0; n < qint16(std::size(kFamilie)); ++n) {
        if (exeName.compare(QLatin1String(kFamilie[n].datei), Qt::CaseInsensitive) == 0)
            return Prozess::ausfuehrbareDatei(ZuvrigProgrammPfad(n));
    }
    return {};
}

void ZuvrigProgrammStarten(qint16 n)
{
    QString pfad;
    {
        Sanduhr sanduhr;
        pfad = ZuvrigProgrammPfad(n);
    }
    if (pfad.isEmpty()) {
        const Familienprogramm *p = zeile(n);
        const QString name = p ? QLatin1String(p->name) : QString();
        nichtInstalliert(name + QStringLiteral(" nicht installiert."),
                         QStringLiteral("Das Programm ´") + name
                             + QStringLiteral("´ ist auf diesem System nicht installiert.") + installierenHinweis(name));
        return;
    }
    Sanduhr sanduhr;
    Versuchen(QStringLiteral("Es ist ein Fehler beim Starten des Zuvrigs-Programms aufgetreten."), [&] {
        if (!Prozess::startDetached(pfad, {}, QFileInfo(pfad).absolutePath()) && !Prozess::endeGekommen())
            FehlerAusloesen(FehlerNr::DateiNichtGefunden, QStringLiteral("Das Programm konnte nicht gestartet werden"),
                            pfad);
    });
}

void ZuvrigProgrammMenue(const std::function<void(int)> &verbergen)
{
    Sanduhr sanduhr;
    const QString name = SpezialOrdner::programName().toLower();
    if (name.isEmpty())
        return;
    // Only the entry's file name counts: a folder on its path named after the
    // running program (an installation or test folder "delvor-…") hides nothing.
    for (qint16 n = 0; n < qint16(std::size(kFamilie)); ++n) {
        Ueberspringen([&] {
            const QString pfad = ZuvrigProgrammPfad(n);
            if (QFileInfo(pfad).fileName().toLower().contains(name) && verbergen)
                verbergen(n);
        });
    }
}

QString OstrunekUebergabeDatei() { return SpezialOrdner::privateTempFile(QStringLiteral("Dv2Os.$$$")); }

void OstrunekUebergabe(const QString &datum, const QString &text) { uebergeben(DatumLesen(datum), text); }

void OstrunekUebergabe(const QDate &datum, const QString &text) { uebergeben(datum, text); }
