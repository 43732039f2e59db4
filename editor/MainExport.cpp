// MainExport – the exchange file and the exports of the editor's main window:
// save and load appointments through an exchange file, the vCalendar file, the
// phone-book editor's calendar file and the organiser's CSV list.
//
// The formats are built by the exchange library; these commands ask for the
// files, write them through the checked writes of TextDatei and report a
// failed write in a box, never as success. A date field that holds no date
// refuses the export before anything is written.
#include "Main.h"

#include "Austauschladen.h"
#include "Behandelt.h"
#include "Benutzer.h"
#include "CalendarStore.h"
#include "Codepage.h"
#include "Dateien.h"
#include "Datumlesen.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "KalenderExport.h"
#include "Klang.h"
#include "Ordner.h"
#include "OrganizerCsv.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Sanduhr.h"
#include "TelefonKalender.h"
#include "Terminaustausch.h"
#include "Terminbefehle.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Uhr.h"
#include "VCalendar.h"
#include "Verweise.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <memory>
#include <utility>

namespace Eingabe {

namespace {

const QString kBereit = QStringLiteral("Bereit");
const QString kAustauschTitel = QStringLiteral("Fehler beim Terminaustausch");
const QString kVCalTitel = QStringLiteral("vCal exportieren");
const QString kTbeTitel = QStringLiteral("Nokia 7110/6x10 TBE exportieren");
const QString kTbeAlleTitel = QStringLiteral("Nokia 7110/6x10 TBE exportieren, alle Termine");
const QString kS25Titel = QStringLiteral("S25-Explorer-V1.0-Liste exportieren");
const QString kExportdatei = QStringLiteral("Geben Sie bitte eine Exportdatei an.");

// A write that failed: its message in an error box.
void schreibfehler(const QString &meldung, const QString &titel)
{
    Dialog::msgBox(meldung, Dialog::OKOnly | Dialog::Critical, titel);
}

// The date of the date field, or a box saying that nothing is exported.
std::optional<QDate> exportDatum(const QString &datumText, const QString &titel)
{
    const std::optional<QDate> datum = DatumLesen(datumText);
    if (!datum)
        Dialog::msgBox(QStringLiteral("»") + datumText
                           + QStringLiteral("« ist kein gültiges Datum. Der Termin wird nicht exportiert."),
                       Dialog::OKOnly | Dialog::Exclamation, titel);
    return datum;
}

QString zeitstempel() { return Uhr::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); }

// True when a file stands at exactly the path the user gave for an export.
// FileExists finds its file without regard to case and counts a name with
// "*" or "?" as missing, so it would take another file for this one, or this
// one for a new file. A folder in its place counts as none: the write then
// names it.
bool exportdateiDa(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() && !info.isDir();
}

// The start prompt of an export, with the time since the last export when
// Last holds one.
QString exportPrompt(const QString &prompt, const QString &letzter)
{
    const std::optional<QDateTime> wann = DatumZeitLesen(letzter);
    if (!wann)
        return prompt;
    return prompt + QStringLiteral("~~Letzter Export vor ")
           + DurationText(double(wann->secsTo(Uhr::now())), 2) + u'.';
}

// An input box with the help topic of its export; false on Cancel or an empty answer.
bool exportdateiFragen(const QString &prompt, const QString &titel, int hilfe, QString *antwort)
{
    Dialog::HilfeThema thema(hilfe);
    return Dialog::inputBox(PrepareMsgText(prompt), titel, antwort) && !antwort->isEmpty();
}

// Starts the program a follow-up setting names, unasked, without waiting and
// without arguments. The settings file lies in the data folder, which others
// may share: only exactly the executable file an absolute path names is
// started (Prozess::ausfuehrbareDatei); a value without one is refused with a
// box, a path that names no file is skipped, and a file that is not
// executable or does not start is named in a box.
void programmAusEinstellungStarten(const QString &wert, const QString &titel)
{
    const QString pfad = TrimBlanks(wert);
    if (pfad.isEmpty())
        return;
    const auto melden = [&](const QString &grund) {
        Dialog::msgBox(QStringLiteral("Das Programm »") + pfad + QStringLiteral("« ") + grund, Dialog::Exclamation,
                       titel);
    };
    if (!pfad.startsWith(u'/')) {
        melden(QStringLiteral("wird nicht gestartet, weil es nicht mit vollständigem Pfad angegeben ist."));
        return;
    }
    if (!QFileInfo(pfad).isFile())
        return;
    const QString programm = Prozess::ausfuehrbareDatei(pfad);
    if (programm.isEmpty())
        melden(QStringLiteral("wird nicht gestartet, weil es keine ausführbare Datei ist."));
    else if (!Prozess::startDetached(programm, {}) && !Prozess::endeGekommen())
        melden(QStringLiteral("konnte nicht gestartet werden."));
}

} // namespace

void Main::exportbefehleVerbinden()
{
    const struct
    {
        const char *name;
        void (Main::*handler)();
    } befehle[] = {
        {"mnuTaustauschSave", &Main::mnuTaustauschSave_Click},
        {"mnuTaustauschLoad", &Main::mnuTaustauschLoad_Click},
        {"mnuExpVcal", &Main::mnuExpVcal_Click},
        {"mnuExportN6210TBE", &Main::mnuExportN6210TBE_Click},
        {"mnuExportN6210TBEAlle", &Main::mnuExportN6210TBEAlle_Click},
        {"mnuExportS25Explor", &Main::mnuExportS25Explor_Click},
        {"mnuExportOutlookKalender", &Main::mnuExportOutlookKalender_Click},
        {"mnuImpEbayAuktion", &Main::mnuImpEbayAuktion_Click},
        {"mnuImpTVgenial", &Main::mnuImpTVgenial_Click},
        {"mnuTerminZA", &Main::mnuTerminZA_Click},
        {"mnuExportOstrunek", &Main::mnuExportOstrunek_Click},
    };
    if (!kalenderSpeicher)
        kalenderSpeicher = [](const QString &pfad) { return std::make_unique<ICalDateiStore>(pfad); };
    for (const auto &b : befehle) {
        QAction *a = aktion(QString::fromLatin1(b.name));
        if (!a)
            continue;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, name = a->objectName(), h = b.handler] {
            behandelt([this, &name, h] {
                if (befehlErlaubt(name))
                    (this->*h)();
            });
        });
    }
}

// ---------------------------------------------------------------- exchange file

void Main::mnuTaustauschSave_Click()
{
    const QString vorher = IniRead(QString(), QString(), QStringLiteral("ExchangeFile"), QStringLiteral("Delvor.dx$"));
    const QString pfad = Dialog::saveFile(QStringLiteral("Termin speichern unter"), vorher,
                                          QStringLiteral("Terminaustausch (*.dx$);;Alles (*.*)"));
    if (pfad.isEmpty())
        return;
    if (m_liste.CurrentIndex < 0 || m_liste.CurrentIndex >= m_liste.ListeTermine.size())
        return;
    const TerminRecord record = m_liste.ListeTermine.at(m_liste.CurrentIndex);
    if (!Terminaustausch::istRecord(record)) {
        exportDatum(FelderAusTermin(record).datum, kAustauschTitel);
        return;
    }
    QString meldung;
    bool angehaengt = false;
    {
        Sanduhr sanduhr;
        angehaengt = Terminaustausch::anhaengen(pfad, record, &meldung);
    }
    if (!angehaengt) {
        schreibfehler(meldung, kAustauschTitel);
        return;
    }
    IniWrite(QString(), QString(), QStringLiteral("ExchangeFile"), pfad);
    SoundPlay(QStringLiteral("#SystemExclamation"));
}

void Main::mnuTaustauschLoad_Click()
{
    if (m_laden->laeuft())
        return;
    const QString vorher = IniRead(QString(), QString(), QStringLiteral("ExchangeFile"), QStringLiteral("Delvor.dx$"));
    const QString pfad = Dialog::openFile(QStringLiteral("Wähle gespeicherte Termine"), vorher,
                                          QStringLiteral("Terminaustausch (*.dx$);;Delvor-Daten (*.vrd);;Alles (*.*)"));
    if (pfad.isEmpty())
        return;
    // What stands there and is no file to read (a folder, a FIFO) is named
    // with its reason, not as missing.
    int fehler = 0;
    if (!FileExists(pfad, &fehler) && fehler == ENOENT) {
        Dialog::msgBox(QStringLiteral("Kann die Datei »") + pfad + QStringLiteral("« nicht finden!"),
                       Dialog::OKOnly | Dialog::Exclamation, kAustauschTitel);
        return;
    }
    QByteArray bytes;
    if (fehler != 0 || !TextDatei::readBytes(pfad, &bytes, &fehler)) {
        Dialog::msgBox(TextDatei::leseMeldung(pfad, fehler), Dialog::OKOnly | Dialog::Critical, kAustauschTitel);
        return;
    }
    // Every record comes whole, however long its message; a line cut short
    // within its fixed columns is skipped and reported.
    Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(bytes);
    // A date typed and not yet checked goes into its record before the load
    // takes the fields over.
    datumUebernehmen();
    m_laden->starten(pfad, std::move(inhalt));
}

bool Main::austauschLaeuft() const { return m_laden->laeuft(); }

void Main::ladenAnzeigen(bool laeuft)
{
    if (!m_ladenAbbrechen) {
        m_ladenAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), statusBar());
        m_ladenAbbrechen->setObjectName(QStringLiteral("LadenAbbrechen"));
        m_ladenAbbrechen->setToolTip(QStringLiteral("Das Laden der Termine anhalten (Esc)"));
        m_ladenAbbrechen->setFocusPolicy(Qt::NoFocus);
        m_ladenAbbrechen->hide();
        statusBar()->insertWidget(1, m_ladenAbbrechen);
        connect(m_ladenAbbrechen, &QPushButton::clicked, this, [this] { behandelt([this] { m_laden->anhalten(); }); });
        auto *esc = new QAction(this);
        esc->setObjectName(QStringLiteral("LadenAnhalten"));
        esc->setShortcut(QKeySequence(Qt::Key_Escape));
        addAction(esc);
        connect(esc, &QAction::triggered, this, [this] { behandelt([this] { m_laden->anhalten(); }); });
    }
    m_ladenAbbrechen->setVisible(laeuft);
    aktion(QStringLiteral("LadenAnhalten"))->setEnabled(laeuft);
    befehleBeimLaden(laeuft);
    eingabeFreigeben();
}

// ---------------------------------------------------------------- vCalendar

void Main::mnuExpVcal_Click()
{
    felderLesen();
    const TerminFelder f = m_liste.felder;
    const std::optional<QDate> datum = exportDatum(f.datum, kVCalTitel);
    if (!datum)
        return;
    QString pfad;
    {
        Dialog::HilfeThema thema(4007);
        pfad = Dialog::saveFile(kVCalTitel, ordnerTmp + u'/' + VCalendar::dateiname(*datum, f.meldung),
                                QStringLiteral("vCal (*.vcs);;Alle (*.*)"));
    }
    if (pfad.isEmpty())
        return;
    if (QFileInfo::exists(pfad)) {
        SoundPlay(QStringLiteral("#SystemQuestion"));
        if (Dialog::msgBox(QStringLiteral("Soll die Datei »") + pfad + QStringLiteral("« überschrieben werden?"),
                           Dialog::OKCancel | Dialog::Question, kVCalTitel)
            != Dialog::OK)
            return;
    }
    // The file holds the message's text: one that could start a program
    // (an executable file kept its mode, a desktop entry by its name) is not
    // handed to the opener. A file the desktop cannot open is named in a box.
    if (vCal_Exportieren(pfad) && !StartendeDateiAbgelehnt(pfad) && !Prozess::oeffnen(QUrl::fromLocalFile(pfad))
        && !Prozess::endeGekommen())
        Dialog::msgBox(PrepareMsgText(NichtGeoeffnetText(pfad)), Dialog::Exclamation, kVCalTitel);
    ChangeToProgramFolder();
}

bool Main::vCal_Exportieren(const QString &pfad)
{
    felderLesen();
    const std::optional<QDate> datum = DatumLesen(m_liste.felder.datum);
    if (!datum)
        return false;
    const std::optional<QByteArray> bytes = VCalendar::inhalt(*datum, m_liste.felder.meldung);
    if (!bytes)
        return false;
    QString meldung;
    if (!TextDatei::writeBytes(pfad, *bytes, &meldung)) {
        schreibfehler(meldung, kVCalTitel);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- phone-book editor

namespace {

QString tbeIni() { return ordnerDat + QStringLiteral("/") + TelefonKalender::kIniName; }
QString tbeVorgabe() { return ordnerPrg + QStringLiteral("/") + TelefonKalender::kDateiName; }

// Appends the record of the fields to the calendar file, the header first
// when the file is new. False with *meldung when reading or writing failed;
// the file is then as it was.
bool TelefonKalenderExport(const QString &pfad, const TerminFelder &felder, const QDate &datum, QString *meldung)
{
    QStringList zeilen;
    const bool neu = !exportdateiDa(pfad);
    if (!neu) {
        bool ok = false;
        zeilen = TextDatei::readLines(pfad, &ok);
        if (!ok) {
            *meldung = QStringLiteral("Die Datei »") + pfad + QStringLiteral("« kann nicht gelesen werden.");
            return false;
        }
    }
    QStringList neueZeilen;
    if (neu)
        neueZeilen << TelefonKalender::kKopf;
    neueZeilen << TelefonKalender::satz(TelefonKalender::naechsteNummer(zeilen), felder, datum);
    return TextDatei::appendLines(pfad, neueZeilen, meldung, TextDatei::Dauer::Synchron);
}

} // namespace

void Main::mnuExportN6210TBE_Click()
{
    felderLesen();
    const TerminFelder f = m_liste.felder;
    const std::optional<QDate> datum = exportDatum(f.datum, kTbeTitel);
    if (!datum)
        return;
    const QString ini = tbeIni();
    const QString abschnitt = TelefonKalender::abschnitt(ini);
    status(kTbeTitel + QStringLiteral("..."));
    QString datei = IniRead(ini, abschnitt, QStringLiteral("File"), tbeVorgabe());
    if (!exportdateiFragen(kExportdatei, kTbeTitel, 4006, &datei)) {
        status(kBereit);
        return;
    }
    QString meldung;
    if (!TelefonKalenderExport(datei, f, *datum, &meldung)) {
        schreibfehler(meldung, kTbeTitel);
        status(kBereit);
        return;
    }
    IniWrite(ini, abschnitt, QStringLiteral("File"), datei);
    IniWrite(ini, abschnitt, QStringLiteral("Last"), zeitstempel());
    status(kBereit);
}

void Main::mnuExportN6210TBEAlle_Click()
{
    const QString ini = tbeIni();
    const QString abschnitt = TelefonKalender::abschnitt(ini);
    status(kTbeAlleTitel + QStringLiteral("..."));
    QString datei = IniRead(ini, abschnitt, QStringLiteral("File"), tbeVorgabe());
    const QString prompt = exportPrompt(kExportdatei, IniRead(ini, abschnitt, QStringLiteral("Last")));
    if (!exportdateiFragen(prompt, kTbeAlleTitel, 4006, &datei)) {
        status(kBereit);
        return;
    }
    const TelefonKalender::Filter filter = TelefonKalender::filterLesen(ini, abschnitt, UserName());

    // The records are read as stored (the fields' edits stored first), without
    // selecting each line, so the current appointment stays where it is. The
    // whole file is built first and then replaces the old one in one step, so
    // a failure leaves the former calendar file whole.
    speichern(0);
    QStringList zeilen{TelefonKalender::kKopf};
    int anzahl = 0;
    {
        Sanduhr sanduhr;
        const int n = int(m_liste.ListeTermine.size());
        const QDate heute = Uhr::today();
        int prozent = -1;
        for (int i = 0; i < n; ++i) {
            if (i % 200 == 0)
                QCoreApplication::processEvents();
            if (const int p = int(std::lround(100.0 * i / n)); p != prozent) {
                prozent = p;
                status(kTbeAlleTitel + QStringLiteral("...") + QString::number(p) + u'%');
            }
            const TerminFelder f = FelderAusTermin(m_liste.ListeTermine.at(i));
            if (!TelefonKalender::geht(f, filter, heute))
                continue;
            const std::optional<QDate> datum = DatumLesen(f.datum);
            zeilen << TelefonKalender::satz(anzahl + 1, f, *datum);
            ++anzahl;
        }
    }
    QString meldung;
    bool geschrieben = true;
    if (anzahl > 0) {
        geschrieben = TextDatei::writeLines(datei, zeilen, nullptr, &meldung);
    } else if (QFileInfo::exists(datei) && !QFile::remove(datei)) {
        geschrieben = false;
        meldung = QStringLiteral("Die Datei »") + datei + QStringLiteral("« kann nicht gelöscht werden.");
    }
    if (!geschrieben) {
        schreibfehler(meldung, kTbeAlleTitel);
        status(kBereit);
        return;
    }
    IniWrite(ini, abschnitt, QStringLiteral("File"), datei);
    IniWrite(ini, abschnitt, QStringLiteral("Last"), zeitstempel());
    QCoreApplication::processEvents();
    Dialog::msgBox(QString::number(anzahl) + QStringLiteral(" Termine nach »") + datei + QStringLiteral("« exportiert."),
                   Dialog::OKOnly | Dialog::Information, kTbeAlleTitel);
    programmAusEinstellungStarten(IniReadDefault(ini, QStringLiteral("Export"), QStringLiteral("Exe"), QString()),
                                  kTbeAlleTitel);
    status(kBereit);
}

// ---------------------------------------------------------------- organiser

void Main::mnuExportS25Explor_Click()
{
    felderLesen();
    const TerminFelder f = m_liste.felder;
    const std::optional<QDate> datum = exportDatum(f.datum, kS25Titel);
    if (!datum)
        return;
    status(kS25Titel + QStringLiteral("..."));
    QString datei = IniRead(QString(), QString(), QStringLiteral("S25ExplorFile"),
                            ordnerPrg + QStringLiteral("/") + OrganizerCsv::kDateiName);
    if (!exportdateiFragen(kExportdatei, kS25Titel, 4005, &datei)) {
        status(kBereit);
        return;
    }
    IniWrite(QString(), QString(), QStringLiteral("S25ExplorFile"), datei);
    QString meldung;
    if (!exportdateiDa(datei) && !TextDatei::appendLines(datei, {OrganizerCsv::kKopf}, &meldung, TextDatei::Dauer::Synchron)) {
        schreibfehler(meldung, kS25Titel);
        status(kBereit);
        return;
    }
    QString text = TrimBlanks(f.meldung);
    if (!exportdateiFragen(QStringLiteral("Geben Sie bitte die Meldung für den Termin ein. Maximal 16 Zeichen."),
                           kS25Titel, 4005, &text)) {
        status(kBereit);
        return;
    }
    if (!TextDatei::appendLines(datei, {OrganizerCsv::zeile(*datum, text, f.zyklus)}, &meldung,
                                TextDatei::Dauer::Synchron)) {
        schreibfehler(meldung, kS25Titel);
        status(kBereit);
        return;
    }
    status(kBereit);
}

// ---------------------------------------------------------------- calendar store

void Main::mnuExportOutlookKalender_Click()
{
    const QString titel = QStringLiteral("Outlook Kalender neu schreiben");
    Versuch v(QStringLiteral("Es ist ein Fehler beim ") + titel + QStringLiteral(" aufgetreten. ") + titel);
    // A failure of the store is handed to the error handler as a failed step.
    auto pruefen = [](bool ok, const QString &meldung) {
        if (!ok)
            FehlerAusloesen(FehlerNr::PfadDateiZugriff, meldung, QStringLiteral("CalendarStore"));
    };
    const QString ini = ordnerDat + QStringLiteral("/") + KalenderExport::kIniName;
    const QString abschnitt =
        IniReadDefault(ini, QStringLiteral("User"), QStringLiteral("Abschnitt_") + UserName(), QStringLiteral("Allgemein"));
    if (IniReadDefault(ini, abschnitt, QStringLiteral("Sicherheitsabfrage_ignorieren"), QStringLiteral("0")) != u"1") {
        Dialog::HilfeThema thema(4009);
        const int antwort = Dialog::msgBox(
            PrepareMsgText(QStringLiteral("Achtung!!!~~Diese Funktion überschreibt alle Einträge im Outlook-Kalender!~~"
                                          "Vorhanden Termine in Outlook~werden dabei komplett durch Ihre Eingaben des "
                                          "Zuvrigs-Delvors ersetzt.~Fertigen Sie bei Bedarf zuvor eine Datensicherung "
                                          "an.~~Möchten Sie fortfahren?")),
            Dialog::OKCancel | Dialog::Exclamation | Dialog::DefaultButton2 | Dialog::MsgBoxHelpButton, titel);
        if (antwort != Dialog::OK)
            return;
    }
    QString eingabe = IniRead(ini, abschnitt, QStringLiteral("Kennung"), QStringLiteral("*"));
    const QString prompt = exportPrompt(
        QStringLiteral("Bitte geben Sie eine Kennung ein. Es werden nur Termine exportiert, welche die Kennung im Feld "
                       "´melden an´ enthalten oder die an ´alle´ gemeldet werden.~~Eine Eingabe von ´*´ exportiert "
                       "alle Termine."),
        IniRead(ini, abschnitt, QStringLiteral("Last")));
    if (!exportdateiFragen(prompt, titel, 4009, &eingabe))
        return;
    IniWrite(ini, abschnitt, QStringLiteral("Kennung"), eingabe);
    const KalenderExport::Kennung kennung = KalenderExport::kennung(eingabe);
    const QString datei = IniReadDefault(ini, abschnitt, QStringLiteral("Kalenderdatei"), KalenderDateiVorgabe());
    speichern(0); // the fields' edits into the current record; the records are read as stored

    Sanduhr sanduhr;
    status(titel + QStringLiteral(" / Erstelle Verbindung zu Outlook..."));
    std::unique_ptr<CalendarStore> kalender = kalenderSpeicher(datei);
    status(titel + QStringLiteral(" / Initialisiere Outlook..."));
    QString meldung;
    // A calendar that cannot be opened or emptied takes no appointment: one
    // box, whatever its answer, and the file stays as it is.
    if (!v.durchlaufen([&] { pruefen(kalender->open(&meldung), meldung); }))
        return;
    status(titel + QStringLiteral(" / Vorhandene Termine löschen...100%"));
    if (!v.durchlaufen([&] { pruefen(kalender->removeAll(&meldung), meldung); }))
        return;
    QCoreApplication::processEvents();
    const int n = int(m_liste.ListeTermine.size());
    int anzahl = 0;
    int prozent = -1;
    for (int k = 0; k < n; ++k) {
        if (const int p = KalenderExport::prozent(k, n); p != prozent) {
            prozent = p;
            status(titel + QStringLiteral(" / ") + QString::number(p) + QStringLiteral("% erledigt"));
        }
        if (k % 200 == 0)
            QCoreApplication::processEvents();
        const TerminFelder f = FelderAusTermin(m_liste.ListeTermine.at(k));
        if (!KalenderExport::passt(f.adresse, kennung))
            continue;
        if (++anzahl > KalenderExport::kHoechstzahl) {
            Dialog::msgBox(QStringLiteral("Der Export ist auf max. ") + QString::number(KalenderExport::kHoechstzahl)
                               + QStringLiteral(" Termine begrenzt. Bitte reduzieren Sie die mit »") + kennung.text
                               + QStringLiteral("« gekennzeichneten Termine."),
                           Dialog::OKOnly | Dialog::Exclamation, titel);
            anzahl = KalenderExport::kHoechstzahl;
            break;
        }
        const bool weiter = v([&] {
            const std::optional<QDate> datum = DatumLesen(f.datum);
            if (!datum)
                FehlerAusloesen(FehlerNr::TypenUnvertraeglich,
                                QStringLiteral("»") + f.datum + QStringLiteral("« ist kein gültiges Datum."));
            pruefen(kalender->add(KalenderExport::eintrag(*datum, f.meldung), &meldung), meldung);
        });
        if (!weiter)
            return;
    }
    QCoreApplication::processEvents();
    // Only now the calendar file is replaced, in one step.
    if (!v([&] { pruefen(kalender->commit(&meldung), meldung); }))
        return;
    kalender.reset();
    for (int i = 0; i <= 9; ++i) {
        QCoreApplication::processEvents();
        const QString wert =
            i == 0 ? IniReadDefault(ini, abschnitt, QStringLiteral("Exe"), QString())
                   : IniRead(ini, abschnitt, QString::number(i) + QStringLiteral("Exe"));
        programmAusEinstellungStarten(wert, titel);
    }
    IniWrite(ini, abschnitt, QStringLiteral("Last"), zeitstempel());
    status(titel + QStringLiteral(" / ") + QString::number(anzahl) + QStringLiteral(" Termine exportiert..."));
}

} // namespace Eingabe
