// AusgabeLauf – the output run without a window.
#include "AusgabeLauf.h"

#include "Benutzer.h"
#include "Datendatei.h"
#include "DatumText.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Filter.h"
#include "Formel.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "Klang.h"
#include "MeldungOeffnen.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Programmaufrufe.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Schreibweise.h"
#include "Schritt.h"
#include "Termin.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "Zyklus.h"

#include <QRegularExpression>

#include <cerrno>

namespace Ausgabe {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDelvor = QStringLiteral("Delvor");
const QString kFehlerText = QStringLiteral("Es ist ein Fehler bei der Terminausgabe aufgetreten.");

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), kDelvor, schluessel, vorgabe);
}

// Trailing blanks removed (the record's columns keep leading ones).
QString ohneEndBlanks(const QString &text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == u' ')
        --e;
    return text.left(e);
}

// The stored step of a column as DatumPlusSchritt reads it: report-from
// negated, trailing blanks removed.
QString abCode(QStringView spalte)
{
    return u'-' + ohneEndBlanks(spalte.toString());
}

QString bisCode(QStringView spalte)
{
    return ohneEndBlanks(spalte.toString());
}

QStringView spaltenText(const QString &zeile, TerminSpalte::Spalte spalte)
{
    return QStringView(zeile).mid(spalte.start, spalte.breite);
}

// True when the step column holds "-" and blanks only.
bool ohneSchritt(const QString &zeile, TerminSpalte::Spalte spalte)
{
    return QStringView(zeile).mid(spalte.start, spalte.breite).trimmed() == u"-";
}

// "Terminausgabe ... #<n> <first 23 characters of the trimmed text>".
void zaehlZeile(qint32 anzahl, const QString &text)
{
    if (!DebugLogAktiv())
        return;
    DebugLog(PhasenText(u'#' + QString::number(anzahl) + u' ' + text.trimmed().left(23)));
}

// The date of a record's key "yyyymmdd"; nothing when the key is no date
// (an empty, text-only or badly dated line).
std::optional<QDate> datumAusSchluessel(const QString &zeile)
{
    if (const std::optional<QDate> d = SchluesselAlsDatum(zeile))
        return d;
    if (zeile.size() < 8)
        return std::nullopt;
    int teile[3] = {0, 0, 0};
    const int laengen[3] = {4, 2, 2};
    int pos = 0;
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < laengen[t]; ++i, ++pos) {
            const char16_t c = zeile.at(pos).unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            teile[t] = teile[t] * 10 + (c - u'0');
        }
    const QDate d(teile[0], teile[1], teile[2]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QString PhasenText(const QString &phase)
{
    return QStringLiteral("Terminausgabe ... ") + phase;
}

QString WochentagKurz(const QDate &datum)
{
    static const char *const kTage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return QString::fromLatin1(kTage[datum.dayOfWeek() % 7]);
}

QString MeldungsZeile(const QString &markierung, const QDate &datum, const QString &text, const QString &anhang)
{
    return ReplaceNoCase(markierung, QStringLiteral("_"), QStringLiteral(" ")) + Schritt::datumText(datum)
           + QStringLiteral(" (") + WochentagKurz(datum) + QStringLiteral("): ") + text + anhang;
}

qsizetype MeldungsTextSpalte(const QString &zeile)
{
    static const QRegularExpression kopf(QStringLiteral("^.{0,9}?\\d\\d\\.\\d\\d\\.\\d{4} \\(\\w\\w\\): "));
    if (const QRegularExpressionMatch m = kopf.match(zeile); m.hasMatch())
        return m.capturedLength();
    qsizetype i = 0;
    while (i < zeile.size() && zeile.at(i) == u' ')
        ++i;
    return i < zeile.size() ? i : 0;
}

QString MitEndeZeile(const QString &text)
{
    return text + kCrLf + QStringLiteral("*** Ende ***") + kCrLf;
}

void AusgabeLauf::phase(const QString &text) const
{
    if (rueckrufe.phase)
        rueckrufe.phase(text);
    DebugLog(text);
}

LaufEnde AusgabeLauf::TerminAusgabe()
{
    if (rueckrufe.sanduhr)
        rueckrufe.sanduhr(true);
    // The default pointer comes back however the run ends.
    struct Zeiger
    {
        const Rueckrufe &r;
        ~Zeiger()
        {
            if (r.sanduhr)
                r.sanduhr(false);
        }
    } zeiger{rueckrufe};
    if (rueckrufe.text)
        rueckrufe.text(QStringLiteral("Bitte einen Moment Geduld ....."));

    phase(PhasenText(QStringLiteral("Mond")));
    phase(PhasenText(QStringLiteral("Sonne")));

    // From here on a failing step goes to the error handler; its answer 5
    // goes on with the next step, any other leaves the run.
    Versuch v(kFehlerText);
    const auto verlassen = [] { return LaufEnde::Verlassen; };

    phase(PhasenText(QStringLiteral("Init")));
    if (!v([&] {
            for (QString &t : Ausgabeteile)
                t.clear();
            Ausgabeteile[6] = mondText;
            Ausgabeteile[7] = sonneText;
            anhang = einstellung(QStringLiteral("TerminAddTxt"), QString());
            if (!anhang.isEmpty())
                anhang = VarioErsetzen(anhang);
        }))
        return verlassen();

    phase(PhasenText(QStringLiteral("Meldungen für")));
    if (!v([&] { kopfzeile(); }))
        return verlassen();
    if (!v([&] { m_benutzer = UserName().toLower().left(7).trimmed(); }))
        return verlassen();
    phase(PhasenText(QStringLiteral("Kopfzeile")));
    if (!v([&] { datumszeile(); }))
        return verlassen();

    LaufEnde ende = LaufEnde::Fertig;
    bool weiter = true;
    if (!v([&] { weiter = ladenOderEnde(&ende); }))
        return verlassen();
    if (!weiter)
        return ende;

    phase(PhasenText(QStringLiteral("Update")));
    // The cycle update skips its failures silently, in memory only.
    if (rueckrufe.sanduhr)
        rueckrufe.sanduhr(true);
    DebugLog(QStringLiteral("TermineUpdateInt: Start"));
    Ueberspringen([&] { TermineUpdateZyk(ListeTermine, 0); });
    DebugLog(QStringLiteral("TermineUpdateInt: End"));
    if (rueckrufe.sanduhr)
        rueckrufe.sanduhr(false);

    phase(PhasenText(QStringLiteral("Std-Ausgaben-Liste erstellen")));
    {
        m_nurEigene.reset();
        m_markHeute.reset();
        m_markSonst.reset();
        const QDate heute = Uhr::today();
        const QDateTime jetzt = Uhr::now();
        SchrittCodes abCodes(abCode), bisCodes(bisCode);
        const QStringList &liste = ListeTermine;
        for (qsizetype i = 0; i < liste.size(); ++i) {
            // The lines lie apart in memory: the one a few ahead is fetched meanwhile.
            if (i + 8 < liste.size())
                __builtin_prefetch(liste.at(i + 8).constData());
            if (!v([&] { meldungsZeileBauen(liste.at(i), heute, jetzt, abCodes, bisCodes); }))
                return verlassen();
        }
    }

    phase(PhasenText(QStringLiteral("DCI-Ausgaben-Liste erstellen")));
    if (!v([&] { kalenderzeilen(); }))
        return verlassen();
    if (!v([&] {
            if (rueckrufe.tagebuch)
                Ausgabeteile[6] += rueckrufe.tagebuch();
        }))
        return verlassen();

    phase(PhasenText(QStringLiteral("keine Meldungen?")));
    if (AnzahlMeldungen < 1)
        Ausgabeteile[2] = QStringLiteral("Für heute liegen keine Meldungen vor.") + kCrLf;

    phase(PhasenText(QStringLiteral("$13 $10")));
    umbrueche();

    phase(PhasenText(QStringLiteral("Anzeige")));
    Text = anzeigeText();
    if (rueckrufe.text)
        rueckrufe.text(Text);

    phase(PhasenText(QStringLiteral("Keine Termine?")));
    bool ausBeiNix = false;
    if (!v([&] { ausBeiNix = Val(einstellung(QStringLiteral("DelvorAusBeiNix"), QStringLiteral("1"))) != 0; }))
        return verlassen();
    if (AnzahlMeldungen < 1 && ausBeiNix)
        return LaufEnde::KeineMeldungen;

    phase(PhasenText(QStringLiteral("Externe Termine")));
    double exportWert = -1;
    if (!v([&] {
            if (rueckrufe.exportieren)
                exportWert = rueckrufe.exportieren();
        }))
        return verlassen();
    if (exportWert == 0)
        return LaufEnde::Export;

    // From here on failures are skipped without a message.
    phase(PhasenText(QStringLiteral("Soundausgabe")));
    Ueberspringen([&] {
        if (!signaturGespielt) {
            signaturGespielt = true;
            if (einstellung(QStringLiteral("Sound"), QStringLiteral("0")) == QLatin1String("1"))
                SoundPlay(einstellung(QStringLiteral("SoundFile"), QString()));
        }
    });
    Ueberspringen([&] {
        const QString dasWars = PhasenText(QStringLiteral("Das wars"));
        if (rueckrufe.phase)
            rueckrufe.phase(dasWars);
        DebugLog(PhasenText(Zahlformat(AnzahlMeldungen, QStringLiteral("#,##0")) + QStringLiteral(" Meldungen")));
        DebugLog(dasWars);
    });
    return LaufEnde::Fertig;
}

void AusgabeLauf::kopfzeile()
{
    const QString h = einstellung(QStringLiteral("MsgHeader1"), QStringLiteral("Meldungen für {User}.")).trimmed();
    if (h.isEmpty())
        Ausgabeteile[0].clear();
    else
        Ausgabeteile[0] = ReplaceNoCase(PrepareMsgText(h + u'~'), QStringLiteral("{User}"), UserName());
}

void AusgabeLauf::datumszeile()
{
    const QDate heute = Uhr::today();
    Ausgabeteile[0] += DateFormatDE(QStringLiteral("dddd, d. mmmm yyyy"), heute) + QStringLiteral(", ")
                       + QString::number(KalenderWoche(heute)) + QStringLiteral(". Woche") + kCrLf;
}

bool AusgabeLauf::ladenOderEnde(LaufEnde *ende)
{
    phase(PhasenText(QStringLiteral("Datei->ListeTermine")));
    ListeTermine.clear();

    phase(PhasenText(QStringLiteral("Termine vorhanden?")));
    int fehler = 0;
    if (!FileExists(DateiTermine, &fehler)) {
        SoundPlay(QStringLiteral("#SystemHand"));
        // A file that stands and cannot be read (a folder, FIFO, socket or
        // device in its place among them) is named with its reason.
        const QString was = fehler != ENOENT
                                ? QStringLiteral("« kann nicht gelesen werden: ") + TextDatei::fehlerGrund(fehler)
                                      + QStringLiteral(".\n\n")
                                : QStringLiteral("« kann nicht gefunden werden.\n\n"
                                                 "Ist das Arbeitsverzeichnis richtig eingestellt?\n\n");
        Dialog::msgBox(QStringLiteral("Die Termindatei »") + DateiTermine + was
                           + QStringLiteral("Beende jetzt die Terminausgabe."),
                       Dialog::OKOnly | Dialog::Critical, QStringLiteral("Delvor, keine Termine gefunden"));
        *ende = LaufEnde::KeineDatei;
        return false;
    }

    phase(PhasenText(QStringLiteral("Termine laden")));
    // Only the lines that may be due today are decoded and kept.
    QStringList zeilen;
    if (!TagesZeilenLesen(DateiTermine, Uhr::today(), &zeilen))
        FehlerAusloesen(FehlerNr::DateiNichtGefunden, FehlerText(FehlerNr::DateiNichtGefunden), DateiTermine);
    version = zeilen.isEmpty() ? 0 : KopfVersion(zeilen.first());
    if (version < 4) {
        if (rueckrufe.sanduhr)
            rueckrufe.sanduhr(false);
        SoundPlay(QStringLiteral("#SystemHand"));
        const int antwort = Dialog::msgBox(
            QStringLiteral("Oh, die Termine stammen aus einer alten DOS-Version. Bitte zuerst das Programm "
                           "»Delvor_Eingabe« ausführen ... oder soll das Programm gleich gestartet werden?"),
            Dialog::YesNo | Dialog::Exclamation,
            QStringLiteral("Delvor ") + Zahlformat(version / 100, QStringLiteral("0.00")));
        if (antwort == Dialog::Yes) {
            const Programmaufruf a = EditorAufruf(QString());
            Prozess::startDetached(a.programm, a.argumente, a.ordner);
        }
        *ende = LaufEnde::AlteVersion;
        return false;
    }
    zeilen.removeFirst();
    // A line that is no appointment (empty, text only, no date) takes no part
    // in the run; the file keeps it.
    const auto ohneDatum = [](const QString &zeile) {
        if (datumAusSchluessel(zeile))
            return false;
        DebugLog(PhasenText(QStringLiteral("Zeile ohne Datum übersprungen: ")) + zeile.left(60));
        return true;
    };
    zeilen.removeIf(ohneDatum);
    ListeTermine = std::move(zeilen);
    return true;
}

bool AusgabeLauf::meldungsZeileBauen(const QString &zeile, const QDate &heute, const QDateTime &jetzt,
                                     SchrittCodes &abCodes, SchrittCodes &bisCodes)
{
    const QDate d = *datumAusSchluessel(zeile);
    // The step "-" (none) leaves the date as it is; most records have it.
    const QDate ab = ohneSchritt(zeile, TerminSpalte::MeldenAb)
                         ? d
                         : DatumPlusSchritt(abCodes.code(spaltenText(zeile, TerminSpalte::MeldenAb)), d);
    if (ab > heute)
        return false;
    const QDate bis = ohneSchritt(zeile, TerminSpalte::MeldenBis)
                          ? d
                          : DatumPlusSchritt(bisCodes.code(spaltenText(zeile, TerminSpalte::MeldenBis)), d);
    if (bis < heute)
        return false;

    const QString datumText = Schritt::datumText(d);
    const QString adresse = ohneEndBlanks(TRMeldenAn(zeile));
    const QString adresseKlein = adresse.toLower();
    if (!m_nurEigene)
        m_nurEigene = Val(einstellung(QStringLiteral("UseMeldenAn4Out"), QStringLiteral("1"))) != 0;
    const bool fuerAndere = adresseKlein != QLatin1String("alle") && adresseKlein != m_benutzer;
    if (fuerAndere && *m_nurEigene)
        return false;

    const QString filter = ohneEndBlanks(TRFilter(zeile));
    if (FilterAuswerten(filter, jetzt, d, ab, bis) == 0)
        return false;

    QString text = FormelnAuswerten(ohneEndBlanks(TRMeldung(zeile)), heute, datumText);
    // The addressee in braces comes after the expansion, which would take it
    // for a formula and give it in lower case (or expand a name like "Kw").
    if (fuerAndere)
        text += QStringLiteral(" {") + ProperCase(adresse) + u'}';
    if (text.startsWith(u'@')) {
        if (rueckrufe.meldungOeffnen)
            rueckrufe.meldungOeffnen(text);
        else
            MeldungOeffnen(text);
        return false;
    }

    // Both marks are read at the first line, each written back when missing.
    if (!m_markHeute) {
        m_markHeute = IniReadDefault(QString(), kDelvor, QStringLiteral("TxtHeute1"), QStringLiteral("*"));
        m_markSonst = IniReadDefault(QString(), kDelvor, QStringLiteral("TxtHeute0"), QStringLiteral("_"));
    }
    const QString &mark = d == heute ? *m_markHeute : *m_markSonst;
    const QString meldung = MeldungsZeile(mark, d, text, anhang);
    const int teil = d < heute ? 1 : (d == heute ? 2 : 3);
    Ausgabeteile[size_t(teil)] += meldung + kCrLf;
    ++AnzahlMeldungen;
    zaehlZeile(AnzahlMeldungen, meldung);
    return true;
}

void AusgabeLauf::kalenderzeilen()
{
    const QString liste = einstellung(QStringLiteral("DCIout"), QStringLiteral("Feiertag.dci*astro.dci"));
    QStringList namen;
    const int n = ParamSplit(liste, QStringLiteral("*"));
    for (int i = 1; i <= n; ++i)
        namen.append(ParamList[size_t(i)]);
    const QDate heute = Uhr::today();
    const QString jetztText = Uhr::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    for (const QString &name : std::as_const(namen)) {
        phase(PhasenText(QStringLiteral("DCI-Ausgaben / ") + name));
        QString t = DciText(name, jetztText);
        if (t.isEmpty())
            continue;
        t = FormelnAuswerten(t, heute, Schritt::datumText(heute));
        Ausgabeteile[5] += kCrLf + t + kCrLf;
        ++AnzahlMeldungen;
        zaehlZeile(AnzahlMeldungen, t);
    }
}

void AusgabeLauf::umbrueche()
{
    const QString ersatz = kCrLf + QString(18, u' ');
    for (QString &t : Ausgabeteile)
        t.replace(kZeilenumbruchImTermin, ersatz);
}

QString AusgabeLauf::anzeigeText() const
{
    return Ausgabeteile[0] + QString(80, u'_') + kCrLf + kCrLf + Ausgabeteile[1] + Ausgabeteile[2] + Ausgabeteile[3]
           + Ausgabeteile[5];
}

} // namespace Ausgabe
