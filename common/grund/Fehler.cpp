// Fehler – error texts, the central error handler, the version age and the
// reporting trap.
#include "Fehler.h"

#include "Dialog.h"
#include "Regional.h"
#include "SpezialOrdner.h"
#include "Texte.h"
#include "Uhr.h"

#include <new>
#include <stdexcept>

namespace {

struct FehlerZeile {
    int nummer;
    const char *text;
};

// The runtime's standard texts, one row per number.
constexpr FehlerZeile kFehlerTexte[] = {
    {3, "Return ohne GoSub"},
    {5, "Unzulässiger Prozeduraufruf oder ungültiges Argument"},
    {6, "Überlauf"},
    {7, "Nicht genügend Speicher"},
    {9, "Index außerhalb des gültigen Bereichs"},
    {10, "Datenfeld ist unveränderlich oder momentan gesperrt"},
    {11, "Division durch Null"},
    {13, "Typen unverträglich"},
    {14, "Nicht genügend Zeichenfolgenspeicher"},
    {17, "Angeforderte Operation nicht durchführbar"},
    {18, "Unterbrechung durch Benutzer"},
    {20, "Fortsetzen ohne Fehler"},
    {28, "Nicht genügend Stapelspeicher"},
    {35, "Sub, Function oder Property nicht definiert"},
    {47, "Zu viele Clients für DLL-Anwendung"},
    {48, "Fehler beim Laden einer DLL"},
    {49, "Falsche DLL-Aufrufkonvention"},
    {51, "Interner Fehler"},
    {52, "Dateiname oder -nummer falsch"},
    {53, "Datei nicht gefunden"},
    {54, "Dateimodus falsch"},
    {55, "Datei bereits geöffnet"},
    {57, "Geräte-E/A-Fehler"},
    {58, "Datei existiert bereits"},
    {59, "Falsche Datensatzlänge"},
    {61, "Datenträger voll"},
    {62, "Einlesen hinter Dateiende"},
    {63, "Falsche Datensatznummer"},
    {64, "Dateiname falsch"},
    {67, "Zu viele Dateien"},
    {68, "Gerät nicht verfügbar"},
    {70, "Zugriff verweigert"},
    {71, "Datenträger nicht bereit"},
    {74, "Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"},
    {75, "Fehler beim Zugriff auf Pfad/Datei"},
    {76, "Pfad nicht gefunden"},
    {91, "Objektvariable oder With-Blockvariable nicht festgelegt"},
    {92, "For-Schleife nicht initialisiert"},
    {93, "Ungültige Musterzeichenfolge"},
    {94, "Unzulässige Verwendung von Null"},
    {380, "Unzulässiger Eigenschaftswert"},
    {381, "Ungültiger Index für Eigenschaftenfeld"},
    {424, "Objekt erforderlich"},
    {429, "Objekterstellung durch ActiveX-Komponente nicht möglich"},
    {438, "Objekt unterstützt diese Eigenschaft oder Methode nicht"},
    {440, "Automatisierungsfehler"},
    {482, "Druckerfehler"},
};

struct TippZeile {
    int nummer;
    const char *tipp;
};

constexpr TippZeile kTipps[] = {
    {482, "Tipp: Ist der Drucker angeschaltet?"},
    {52, "Tipp: Ist der Dateiname in Ordnung?"},
    {53, "Tipp: Ist der Dateiname in Ordnung?"},
    {64, "Tipp: Ist der Dateiname in Ordnung?"},
    {75, "Tipp: Ist der Dateiname in Ordnung?"},
    {76, "Tipp: Ist der Dateiname in Ordnung?"},
    {70, "Tipp: Ist der Schreibschutz entfernt?"},
    {71, "Tipp: Ist eine Diskette eingelegt?"},
    {380, "Tipp: Evtl. andere Schriftart wählen."},
};

FehlerZeigerHook &zeigerHook()
{
    static FehlerZeigerHook h = nullptr;
    return h;
}

FehlerAblageHook g_ablage = nullptr;
FehlerKlangHook g_klang = nullptr;
FehlerAngebotHook g_angebot = nullptr;

void ablegen(const QString &schluessel, const QString &wert)
{
    if (g_ablage)
        g_ablage(schluessel, wert);
}

QString tippFuer(int nummer)
{
    for (const TippZeile &z : kTipps) {
        if (z.nummer == nummer)
            return QString::fromUtf8(z.tipp);
    }
    return {};
}

} // namespace

void FehlerAusloesen(int nummer, const QString &beschreibung, const QString &quelle)
{
    throw Fehler{nummer, beschreibung, quelle};
}

QString FehlerText(int nummer)
{
    for (const FehlerZeile &z : kFehlerTexte) {
        if (z.nummer == nummer)
            return QString::fromUtf8(z.text);
    }
    return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
}

Fehler FehlerAus(std::exception_ptr ausnahme)
{
    const QString quelle = SpezialOrdner::programName();
    auto mitText = [&](int nummer, const char *was) {
        const QString text = QString::fromLocal8Bit(was).trimmed();
        return Fehler{nummer, text.isEmpty() ? FehlerText(nummer) : FehlerText(nummer) + QStringLiteral(": ") + text,
                      quelle};
    };
    try {
        if (ausnahme)
            std::rethrow_exception(ausnahme);
    } catch (const Fehler &f) {
        return f;
    } catch (const std::bad_alloc &) {
        return Fehler{FehlerNr::NichtGenugSpeicher, FehlerText(FehlerNr::NichtGenugSpeicher), quelle};
    } catch (const std::out_of_range &e) {
        return mitText(FehlerNr::IndexAusserhalb, e.what());
    } catch (const std::overflow_error &e) {
        return mitText(FehlerNr::Ueberlauf, e.what());
    } catch (const std::exception &e) {
        return mitText(FehlerNr::UngueltigerAufruf, e.what());
    } catch (...) {
        return Fehler{FehlerNr::InternerFehler, FehlerText(FehlerNr::InternerFehler), quelle};
    }
    return Fehler{};
}

void FehlerZeigerHookSetzen(FehlerZeigerHook hook) { zeigerHook() = hook; }
void FehlerAblageHookSetzen(FehlerAblageHook hook) { g_ablage = hook; }
void FehlerKlangHookSetzen(FehlerKlangHook hook) { g_klang = hook; }
void FehlerAngebotHookSetzen(FehlerAngebotHook hook) { g_angebot = hook; }

int ErrorHandler(int nummer, const QString &schrittText)
{
    return ErrorHandler(Fehler{nummer, FehlerText(nummer), SpezialOrdner::programName()}, schrittText);
}

int ErrorHandler(const Fehler &fehler, const QString &schrittText)
{
    if (fehler.nummer == 0)
        return FehlerAntwort::NichtsGemeldet;

    // Every step is skipped on failure; the handler itself never throws.
    auto schritt = [](auto &&f) {
        try {
            f();
        } catch (...) {
        }
    };

    schritt([] {
        if (zeigerHook())
            zeigerHook()();
    });

    QString programm;
    QString text = schrittText;
    QString fehlerText;
    QString tipp;
    schritt([&] { programm = SpezialOrdner::programName(); });
    schritt([&] {
        if (!text.isEmpty())
            text += QStringLiteral("~~");
    });
    schritt([&] {
        fehlerText = QStringLiteral("Fehler ´") + fehler.beschreibung + QStringLiteral(" #")
                     + QString::number(fehler.nummer) + QStringLiteral("´ in ´") + fehler.quelle
                     + QStringLiteral("´.~~");
    });
    schritt([&] {
        tipp = tippFuer(fehler.nummer);
        if (!tipp.isEmpty())
            tipp += QStringLiteral("~~");
    });

    schritt([&] { ablegen(QStringLiteral("Programm"), programm); });
    schritt([&] {
        const QDateTime jetzt = Uhr::now();
        ablegen(QStringLiteral("Wann"),
                Regional::datumKurz(jetzt.date()) + u' ' + jetzt.time().toString(QStringLiteral("HH:mm:ss")));
    });
    schritt([&] {
        ablegen(QStringLiteral("Nummer"),
                QString::number(fehler.nummer) + QStringLiteral(", ") + FehlerText(fehler.nummer));
    });
    schritt([&] { ablegen(QStringLiteral("Pos"), QString::number(fehler.zeile)); });
    schritt([&] { ablegen(QStringLiteral("Txt1"), text); });
    schritt([&] { ablegen(QStringLiteral("Txt2"), fehlerText); });

    schritt([] {
        if (g_klang)
            g_klang(QStringLiteral("#SystemHand"));
    });

    QString rumpf;
    QString berichtKopf;
    schritt([&] {
        rumpf = QStringLiteral("Es ist ein Fehler im Programm ") + programm + QStringLiteral(" aufgetreten.~~") + text
                + fehlerText + tipp;
        berichtKopf = PrepareMsgText(rumpf) + QStringLiteral("\r\n\r\n");
    });

    bool update = false;
    schritt([&] { update = VersionAge() > 2.0f / 12.0f; });
    const QString frage =
        update ? QStringLiteral("Evtl. ist der Fehler durch das Installieren der aktuellen Version behoben.~~"
                                "Möchten Sie jetzt die Internetseite mit Download-Möglichkeiten für Updates laden?")
               : QStringLiteral("Möchten Sie ein Fehlerprotokoll per eMail versenden?~"
                                "Evtl. ist es möglich, dass sich so das Problem beheben lässt.");

    int antwort = Dialog::Cancel;
    schritt([&] {
        antwort = Dialog::msgBox(PrepareMsgText(rumpf + QStringLiteral("~~") + frage),
                                 Dialog::YesNoCancel | Dialog::Critical | Dialog::DefaultButton2 | Dialog::SystemModal
                                     | Dialog::AmEndeButton2, // at the end the steps go on, with nothing sent
                                 QStringLiteral("Fehler im Programm ") + programm);
    });

    if (antwort == Dialog::Yes) {
        schritt([&] {
            if (g_angebot)
                g_angebot(update, berichtKopf);
        });
        return FehlerAntwort::Weiter;
    }
    if (antwort == Dialog::No)
        return FehlerAntwort::Weiter;
    return FehlerAntwort::Verlassen;
}

float VersionAge(int major, int minor, const QDate &heute)
{
    float v = float(major) + float(minor) / 13.0f;
    if (v < 2000.0f)
        v += 2000.0f;
    float n = float(heute.year()) + float(heute.month()) / 13.0f;
    if (n < 2000.0f)
        n += 2000.0f;
    const float alter = n - v;
    return alter < 0.0f ? 0.0f : alter;
}

float VersionAge() { return VersionAge(DELVOR_VERSION_MAJOR, DELVOR_VERSION_MINOR, Uhr::today()); }

Versuch::Versuch(QString schrittText)
    : m_text(std::move(schrittText))
    , m_scharf(!IsIDE())
{
}

bool Versuch::melden(std::exception_ptr ausnahme, const QString &schrittText)
{
    int antwort = FehlerAntwort::Verlassen;
    try {
        antwort = ErrorHandler(FehlerAus(ausnahme), schrittText);
    } catch (...) {
    }
    m_antwort = antwort;
    if (antwort == FehlerAntwort::Weiter)
        return true;
    m_verlassen = true;
    return false;
}
