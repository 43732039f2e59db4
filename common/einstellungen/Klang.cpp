// Klang – sounds and help.
#include "Klang.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Pfad.h"
#include "SpezialOrdner.h"
#include "Texte.h"
#include "Z_Alles.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool abspielenMitWavSpieler(const QString &datei)
{
    const QString spieler = Klang::wavSpieler();
    if (spieler.isEmpty())
        return false;
    return QProcess::startDetached(spieler, Klang::spielerArgumente(spieler, datei));
}

struct Seams {
    std::function<void(Klang::Piep)> piep;
    std::function<bool(const QString &)> abspieler = abspielenMitWavSpieler;
    std::function<bool(const QUrl &)> oeffner;
};

Seams &seams()
{
    static Seams s;
    return s;
}

struct Systemklang {
    const char *name;
    Klang::Piep piep;
};

// Compared exactly and in this order.
constexpr Systemklang kSystemklaenge[] = {
    {"#RingOut", Klang::Piep::Warnung},
    {"#RingIn", Klang::Piep::Frage},
    {"#SystemExclamation", Klang::Piep::Warnung},
    {"#SystemQuestion", Klang::Piep::Frage},
    {"#SystemHand", Klang::Piep::Fehler},
    {"#SystemAsterisk", Klang::Piep::Info},
};

// One step of SoundPlay: "path not found" is ignored, any other failure is
// reported. False when the routine is to return.
template <class F>
bool tonSchritt(F &&schritt)
{
    if (IsIDE()) {
        schritt();
        return true;
    }
    try {
        schritt();
        return true;
    } catch (...) {
        const Fehler f = FehlerAus(std::current_exception());
        if (f.nummer == FehlerNr::PfadNichtGefunden)
            return true;
        return ErrorHandler(f, QStringLiteral("Fehler bei Tonausgabe")) == FehlerAntwort::Weiter;
    }
}

} // namespace

namespace Klang {

void setPiepQuelle(std::function<void(Piep)> quelle) { seams().piep = std::move(quelle); }

void setAbspieler(std::function<bool(const QString &)> abspieler)
{
    seams().abspieler = abspieler ? std::move(abspieler) : abspielenMitWavSpieler;
}

void setOeffner(std::function<bool(const QUrl &)> oeffner) { seams().oeffner = std::move(oeffner); }

void zuruecksetzen() { seams() = Seams{}; }

QStringList spielerArgumente(const QString &spieler, const QString &datei)
{
    QStringList argumente;
    if (QFileInfo(spieler).fileName() == QLatin1String("aplay"))
        argumente << QStringLiteral("-q");
    // A name is never read as an option: "--" ends the options, and the
    // absolute path never begins with "-".
    argumente << QStringLiteral("--") << QFileInfo(datei).absoluteFilePath();
    return argumente;
}

QString wavSpieler()
{
    for (const char *name : {"pw-play", "paplay", "aplay"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return {};
}

} // namespace Klang

void SoundPlay(const QString &sound)
{
    QString name = sound;
    if (name.startsWith(u'#')) {
        bool systemklang = false;
        if (!tonSchritt([&] {
                for (const Systemklang &k : kSystemklaenge) {
                    if (name == QLatin1String(k.name)) {
                        if (seams().piep)
                            seams().piep(k.piep);
                        systemklang = true;
                        name.clear();
                    }
                }
            }))
            return;
        if (systemklang)
            return;
        if (!tonSchritt([&] {
                name = IniRead(QStringLiteral("Win.ini"), QStringLiteral("Sounds"), name.mid(1), QStringLiteral(""));
                const qsizetype komma = name.indexOf(u',');
                if (komma >= 0)
                    name.truncate(komma);
            }))
            return;
    }
    tonSchritt([&] {
        if (FileExists(name))
            seams().abspieler(Pfad::findNoCase(name));
    });
}

QString HelpFile() { return SpezialOrdner::programFolder() + QStringLiteral("/Delvor.html"); }

void HelpShow(const QString &helpFile, qint32 id)
{
    const QString endung = helpFile.right(4).toLower();
    if (endung != QLatin1String(".chm") && endung != QLatin1String(".htm") && endung != QLatin1String("html")
        && endung != QLatin1String(".hlp"))
        return;
    if (id < 0)
        return; // -1 closes the help: a page in the browser stays the user's
    QString datei = Pfad::normal(helpFile);
    if (endung == QLatin1String(".chm") || endung == QLatin1String(".hlp"))
        datei = datei.left(datei.size() - 4) + QStringLiteral(".html");
    if (!FileExists(datei)) {
        Dialog::msgBox(QStringLiteral("Kann die Hilfe »") + datei + QStringLiteral("« nicht finden."),
                       Dialog::Exclamation, Dialog::boxTitel());
        return;
    }
    QUrl adresse = QUrl::fromLocalFile(QFileInfo(Pfad::findNoCase(datei)).absoluteFilePath());
    if (id > 0)
        adresse.setFragment(QStringLiteral("k") + QString::number(id));
    if (seams().oeffner && !seams().oeffner(adresse))
        Dialog::msgBox(PrepareMsgText(NichtGeoeffnetText(datei)), Dialog::Exclamation, Dialog::boxTitel());
}

void ShowTerms() { HelpShow(HelpFile(), 6001); }
