// Zyklus – cyclic advance and archive of expired appointments.
#include "Zyklus.h"
#include "Z_String.h"

#include "Codepage.h"
#include "DateiSperre.h"
#include "Datumlesen.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Termin.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {


// The date of a record line; the common eight-digit key is read directly,
// anything else the way DatumPlusSchritt reads "dd.mm.yyyy" (throws Fehler 13).
QDate datumDerZeile(const QString &zeile)
{
    if (const std::optional<QDate> d = SchluesselAlsDatum(zeile))
        return *d;
    const QString text = DatumPlusSchritt(QStringLiteral("-"), SchluesselZuDatum(zeile));
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

bool istZyklisch(const QString &zyklus)
{
    if (zyklus.isEmpty())
        return false;
    switch (zyklus.back().unicode()) {
    case u'j': case u'J':
    case u'q': case u'Q':
    case u'm': case u'M':
    case u'w': case u'W':
    case u't': case u'T':
        return true;
    default:
        return false;
    }
}

const QString kZaehler = QStringLiteral("{ZyklusZähler:");

// Raises the first cycle counter at column 38 or later by one and writes every
// occurrence of its old token anew into *neu; false, *neu untouched, when the
// line has no counter or its token no "}" (it stays as it is).
bool zaehlerErhoehen(const QString &zeile, QString *neu)
{
    // zeile.indexOf(kZaehler, 37, Qt::CaseInsensitive), compared only at a "{".
    const QStringView z(zeile);
    qsizetype p = z.indexOf(u'{', 37);
    while (p >= 0 && !(p + kZaehler.size() <= z.size() && z.mid(p, kZaehler.size()).compare(kZaehler, Qt::CaseInsensitive) == 0))
        p = z.indexOf(u'{', p + 1);
    if (p < 0)
        return false;
    const qsizetype q = zeile.indexOf(u'}', p);
    if (q < 0) {
        DebugLog(QStringLiteral("TermineUpdateZyk: Zykluszähler ohne '}' bleibt: ") + zeile);
        return false;
    }
    qint64 n = 0;
    const QString ziffern = zeile.mid(p + kZaehler.size(), 4);
    for (const QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    ++n;
    const QString alt = zeile.mid(p, q - p + 1);
    *neu = ReplaceNoCase(zeile, alt, kZaehler + QString::number(n) + u'}');
    return true;
}

QString sperrDatei()
{
    QString alt = DateiAlteTermine;
    if (alt.isEmpty())
        alt = ordnerDat + QStringLiteral("/Delvor.old");
    return DateiSperre::fuer(alt);
}

} // namespace

QString ArchivSperrDatei()
{
    return sperrDatei();
}

namespace {

bool imBereich(const QDate &d)
{
    // 1 January 100 to 31 December 9999 as Julian days.
    static const qint64 erster = QDate(100, 1, 1).toJulianDay();
    static const qint64 letzter = QDate(9999, 12, 31).toJulianDay();
    const qint64 jd = d.toJulianDay();
    return d.isValid() && jd >= erster && jd <= letzter;
}

// The date after k further steps of a cycle from d, the way k single steps
// would give it, where that needs no stepping: day and week steps always;
// month steps when no month the cycle can reach is shorter than the day (so
// no step clamps); year steps unless the day is 29 February. An invalid date
// when the steps leave the years 100 to 9999 or the date needs stepping.
QDate sprung(const SchrittCode &zyklus, const QDate &d, qint64 k)
{
    switch (zyklus.art) {
    case SchrittCode::Tage:
        if (k > 4000000 / qMax<qint64>(1, zyklus.anzahl))
            return {};
        return d.addDays(k * zyklus.anzahl);
    case SchrittCode::Monate:
        if (k > 200000 / qMax<qint64>(1, zyklus.anzahl))
            return {};
        return PlusMonate(d, k * zyklus.anzahl);
    case SchrittCode::Jahre:
        if (k > 20000 / qMax<qint64>(1, zyklus.anzahl))
            return {};
        return PlusJahre(d, k * zyklus.anzahl);
    default:
        return {};
    }
}

// True when every later step of the cycle from d is plain arithmetic (see sprung).
bool springbar(const SchrittCode &zyklus, const QDate &d)
{
    switch (zyklus.art) {
    case SchrittCode::Tage:
        return true;
    case SchrittCode::Jahre:
        return !(d.month() == 2 && d.day() == 29);
    case SchrittCode::Monate: {
        int jahr = 0, monat = 0, tag = 0;
        DatumTeile(d, &jahr, &monat, &tag);
        if (tag <= 28)
            return true;
        static const int laenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const qint64 schritt = ((zyklus.anzahl % 12) + 12) % 12;
        for (qint64 j = 0, m = monat - 1; j < 12; ++j, m = (m + schritt) % 12)
            if (laenge[m] < tag)
                return false;
        return true;
    }
    default:
        return false;
    }
}

// Moves datum on by whole cycles to the first occurrence whose window (bis)
// does not end before heute, as single steps would: datum's window has
// ended before heute and the cycle's count is above 0. Throws what single
// steps would throw.
QDate vorruecken(const SchrittCode &zyklus, const SchrittCode &bis, QDate datum, const QDate &heute)
{
    // Single steps while a month's end may clamp the day.
    for (;;) {
        if (springbar(zyklus, datum))
            break;
        datum = DatumPlusSchritt(zyklus, datum);
        if (!(DatumPlusSchritt(bis, datum) < heute))
            return datum;
    }
    // The window's end grows with the date: the first k whose window reaches
    // heute, from an estimate corrected step by step.
    const auto reicht = [&](qint64 k) {
        const QDate d = sprung(zyklus, datum, k);
        if (!imBereich(d))
            return true; // beyond the range: the single step there throws
        QDate b = d;
        switch (bis.art) {
        case SchrittCode::Tage: b = d.addDays(bis.anzahl); break;
        case SchrittCode::Monate: b = PlusMonate(d, bis.anzahl); break;
        case SchrittCode::Jahre: b = PlusJahre(d, bis.anzahl); break;
        default: break;
        }
        return !imBereich(b) || !(b < heute);
    };
    const qint64 rueckstand = DatumPlusSchritt(bis, datum).daysTo(heute);
    double tageJeSchritt = double(zyklus.anzahl);
    if (zyklus.art == SchrittCode::Monate)
        tageJeSchritt *= 30.436875;
    else if (zyklus.art == SchrittCode::Jahre)
        tageJeSchritt *= 365.2425;
    qint64 k = qMax<qint64>(1, qint64(std::ceil(double(rueckstand) / tageJeSchritt)));
    while (k > 1 && reicht(k - 1))
        --k;
    while (!reicht(k))
        ++k;
    // The same date single steps reach, and their fault when it is out of range.
    const QDate ziel = sprung(zyklus, datum, k);
    if (!imBereich(ziel)) {
        QDate d = k > 1 ? sprung(zyklus, datum, k - 1) : datum;
        return DatumPlusSchritt(zyklus.text, d);
    }
    DatumPlusSchritt(bis, ziel);
    return ziel;
}

// The cycle's next occurrence after datum, moved on while its window ends
// before heute: the count is above 0.
QDate naechstesVorkommen(const SchrittCode &zyklus, const SchrittCode &bis, const QDate &datum, const QDate &heute)
{
    const QDate d = DatumPlusSchritt(zyklus, datum);
    return DatumPlusSchritt(bis, d) < heute ? vorruecken(zyklus, bis, d, heute) : d;
}

QStringView spalte(const QString &zeile, TerminSpalte::Spalte s)
{
    if (zeile.size() <= s.start)
        return {};
    return QStringView(zeile).mid(s.start, qMin<qsizetype>(s.breite, zeile.size() - s.start));
}

// Line breaks of any kind become "**": an archive entry is one line.
QString einzeilig(QString text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("**"));
    text.replace(u'\r', QLatin1String("**"));
    text.replace(u'\n', QLatin1String("**"));
    return text;
}

// The text trimmed and case-folded; plain ASCII folded without the Unicode
// tables.
QString gefaltet(QStringView text)
{
    text = text.trimmed();
    QString f(text.size(), Qt::Uninitialized);
    char16_t *z = reinterpret_cast<char16_t *>(f.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return text.toString().toCaseFolded();
        z[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return f;
}

// The "~"-separated items of an entry, each trimmed and folded.
QStringList posten(const QString &text)
{
    const QList<QStringView> teile = QStringView(text).split(u'~');
    QStringList gefaltete;
    gefaltete.reserve(teile.size());
    for (const QStringView t : teile)
        gefaltete.append(gefaltet(t));
    return gefaltete;
}

// True when the items of teil stand one after the other among those of alle:
// the entry joined by "~" holds the text joined so, each between two "~".
bool enthaelt(const QStringList &alle, const QStringList &teil)
{
    for (qsizetype i = 0; i + teil.size() <= alle.size(); ++i) {
        qsizetype k = 0;
        while (k < teil.size() && alle.at(i + k) == teil.at(k))
            ++k;
        if (k == teil.size())
            return true;
    }
    return false;
}

} // namespace

bool ZyklusVorruecken(const QString &zyklus, const QString &bis, QDate *datum, const QDate &heute)
{
    const SchrittCode code = SchrittCodeLesen(zyklus);
    const SchrittCode bisCode = SchrittCodeLesen(bis);
    if (code.anzahl <= 0) {
        // Never leaves the past; the step still throws what it would (a
        // Fremd code always does).
        DatumPlusSchritt(code, *datum);
        return false;
    }
    *datum = naechstesVorkommen(code, bisCode, *datum, heute);
    return true;
}

QString ZyklusZaehlerErhoehen(const QString &zeile)
{
    QString neu;
    return zaehlerErhoehen(zeile, &neu) ? neu : zeile;
}

namespace {

// The archive settings of one update.
struct ArchivVorgaben
{
    bool archivieren = false; // archive flag -1
    bool speicherZyk = false; // the stored occurrence of an advanced cycle too
    QString oldCycAdd;        // put after such an occurrence's text
};

ArchivVorgaben archivVorgabenLesen(int archivFlag)
{
    ArchivVorgaben v;
    v.archivieren = archivFlag == -1;
    if (v.archivieren) {
        v.speicherZyk = Val(IniRead(QString(), QString(), QStringLiteral("SpeicherZyk"), QStringLiteral("0"))) != 0;
        if (v.speicherZyk)
            v.oldCycAdd = IniReadDefault(QString(), QString(), QStringLiteral("OldCycAdd"), QString());
    }
    return v;
}

// One run of the update in two halves: planen works out, line by line, what
// becomes of each line and what goes to the archive, touching neither;
// uebernehmen writes the archive and then changes the list. Whatever ends
// the run before, the list and the archive stay as they were.
class Fortschreibung
{
public:
    Fortschreibung(const QStringList &liste, int archivFlag, const std::function<void(const QString &)> &status)
        : m_liste(liste), m_heute(Uhr::today()), m_vorgaben(archivVorgabenLesen(archivFlag)),
          m_status(status && DebugLevel >= 1 ? status : std::function<void(const QString &)>())
    {
    }

    // Every line worked out; a line that cannot be read or moved on (a
    // Fehler, a cycle that does not move on) is left as it is and named in
    // ausgelassen().
    void planen()
    {
        // Room for a change of every line at once: the list of changes is
        // never copied while it grows.
        m_aenderungen.reserve(m_liste.size());
        for (qsizetype i = 0; i < m_liste.size(); ++i) {
            try {
                zeilePlanen(i);
            } catch (const Fehler &f) {
                DebugLog(QStringLiteral("TermineUpdateZyk: bleibt unverändert (") + f.beschreibung
                         + QStringLiteral("): ") + m_liste.at(i));
                m_ausgelassen.append(m_liste.at(i));
            }
        }
        eintraegeSammeln();
    }

    // Writes the archive entries in one go, then changes the list in one
    // pass: a line whose archive entry was not written stays as it is. After
    // the archive is written nothing can fail: a moved line gets its new
    // date in place (planen made a new text for any line that could not take
    // it so). *archivFehler gets the reason when the archive could not be
    // written.
    void uebernehmen(QStringList &liste, QString *archivFehler)
    {
        if (m_aenderungen.isEmpty())
            return;
        QList<bool> geschrieben;
        QString grund;
        if (!m_archiv.isEmpty())
            geschrieben = AbgelaufenesSpeichern(m_archiv, &grund);
        const auto bleibt = [&](const Aenderung &a) { return a.eintrag >= 0 && !geschrieben.at(a.eintrag); };
        qsizetype ziel = 0, a = 0;
        for (qsizetype i = 0; i < liste.size(); ++i) {
            if (a < m_aenderungen.size() && m_aenderungen[a].zeile == i) {
                Aenderung &aenderung = m_aenderungen[a++];
                if (!bleibt(aenderung)) {
                    if (aenderung.weg)
                        continue;
                    if (aenderung.text >= 0)
                        liste[i] = std::move(m_texte[aenderung.text]);
                    else
                        SchluesselSetzen(liste[i], aenderung.datum);
                }
            }
            if (ziel != i)
                liste[ziel] = std::move(liste[i]);
            ++ziel;
        }
        liste.resize(ziel);

        for (const Aenderung &aenderung : std::as_const(m_aenderungen))
            if (bleibt(aenderung)) {
                // Not in the archive: the appointment stays until it can go there.
                DebugLog(QStringLiteral("TermineUpdateZyk: Archiv nicht schreibbar, Termin bleibt: ")
                         + m_archiv.at(aenderung.eintrag).datum + u' ' + m_archiv.at(aenderung.eintrag).text);
                if (archivFehler && archivFehler->isEmpty())
                    *archivFehler = grund;
            }
    }

    const QStringList &ausgelassen() const { return m_ausgelassen; }

private:
    // What becomes of one line, and its archive entry.
    struct Aenderung
    {
        qsizetype zeile = 0;
        QDate datum;            // the new date of a line that stays
        qint32 text = -1;       // its new text in m_texte; -1: the line itself with the new date
        qint32 eintrag = -1;    // its archive entry; -1 when it has none
        bool weg = false;       // the line leaves the list
    };

    // One line; throws a Fehler when it cannot be read or moved on.
    void zeilePlanen(qsizetype i)
    {
        // The lines lie apart in memory: the one a few ahead is fetched meanwhile.
        if (i + 8 < m_liste.size())
            __builtin_prefetch(m_liste.at(i + 8).constData());
        const QString &zeile = m_liste.at(i);
        if (m_status)
            m_status(QStringLiteral("TermineUpdateZyk: ") + QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0')) + zeile);
        const QDate datum = datumDerZeile(zeile);
        const SchrittCode &bis = m_bisCodes.code(spalte(zeile, TerminSpalte::MeldenBis));
        if (!(DatumPlusSchritt(bis, datum) < m_heute))
            return;
        const SchrittCode &zyklus = m_zyklusCodes.code(spalte(zeile, TerminSpalte::Zyklus));
        if (istZyklisch(zyklus.text))
            zyklusVorruecken(i, zyklus, bis, datum);
        else
            abgelaufen(i);
    }

    // A cyclic line whose window has passed moves on to its first occurrence
    // whose window has not, its counter raised once. One whose cycle count
    // is 0 or less never leaves the past: it stays as it is and is named in
    // ausgelassen().
    void zyklusVorruecken(qsizetype i, const SchrittCode &zyklus, const SchrittCode &bis, const QDate &datum)
    {
        const QString &zeile = m_liste.at(i);
        if (zyklus.anzahl <= 0) {
            // The step still throws what it would.
            DatumPlusSchritt(zyklus, datum);
            DebugLog(QStringLiteral("TermineUpdateZyk: Zyklus '%1' rückt nicht vor, Termin bleibt unverändert: %2")
                         .arg(zyklus.text, zeile));
            m_ausgelassen.append(zeile);
            return;
        }
        const QDate neuesDatum = naechstesVorkommen(zyklus, bis, datum, m_heute);
        Aenderung aenderung;
        aenderung.zeile = i;
        aenderung.datum = neuesDatum;
        // A line the list alone holds takes its new date in place; a raised
        // counter or a shared line needs a text of its own, made now.
        QString neu;
        if (zaehlerErhoehen(zeile, &neu) || !zeile.isDetached() || zeile.size() < 8) {
            if (neu.isNull())
                neu = zeile;
            SchluesselSetzen(neu, neuesDatum);
            aenderung.text = qint32(m_texte.size());
            m_texte.append(std::move(neu));
        }
        // The same date and text on every step passed: archived once.
        if (m_vorgaben.speicherZyk)
            aenderung.eintrag = m_eintraege++;
        m_aenderungen.append(aenderung);
    }

    // A line without a cycle whose window has passed leaves the list; with
    // archiving only once the archive has it.
    void abgelaufen(qsizetype i)
    {
        Aenderung aenderung;
        aenderung.zeile = i;
        aenderung.weg = true;
        if (m_vorgaben.archivieren)
            aenderung.eintrag = m_eintraege++;
        m_aenderungen.append(aenderung);
    }

    // The archive entries of the changes, in line order: the line's stored
    // date and its message, an advanced cycle's with OldCycAdd after it.
    void eintraegeSammeln()
    {
        m_archiv.reserve(m_eintraege);
        for (const Aenderung &aenderung : std::as_const(m_aenderungen)) {
            if (aenderung.eintrag < 0)
                continue;
            const QString &zeile = m_liste.at(aenderung.zeile);
            QString text = TRMeldung(zeile);
            if (!aenderung.weg)
                text += m_vorgaben.oldCycAdd;
            m_archiv.append({SchluesselZuDatum(zeile), std::move(text)});
        }
    }

    const QStringList &m_liste;
    const QDate m_heute;
    const ArchivVorgaben m_vorgaben;
    const std::function<void(const QString &)> m_status;
    // The codes as DatumPlusSchritt gets them: report-until without blanks on
    // the right, the cycle trimmed.
    SchrittCodes m_bisCodes{[](QStringView s) { return TrimBlanksRight(s.toString()); }};
    SchrittCodes m_zyklusCodes{[](QStringView s) { return s.toString().trimmed(); }};
    QList<Aenderung> m_aenderungen; // in line order
    QStringList m_texte;            // new texts of lines that cannot take their date in place
    qint32 m_eintraege = 0;
    QList<ArchivEintrag> m_archiv;
    QStringList m_ausgelassen;
};

} // namespace

QStringList TermineUpdateZyk(QStringList &liste, int archivFlag, const std::function<void(const QString &)> &status,
                             QString *archivFehler)
{
    DebugLog(QStringLiteral("TermineUpdateZyk: Start"));
    // Every allocation of the list before the archive changes: its lines are
    // then the list's own, so each can take a new date in place.
    liste.detach();
    Fortschreibung fortschreibung(liste, archivFlag, status);
    fortschreibung.planen();
    fortschreibung.uebernehmen(liste, archivFehler);
    DebugLog(QStringLiteral("TermineUpdateZyk: End"));
    return fortschreibung.ausgelassen();
}

QList<bool> AbgelaufenesSpeichern(const QList<ArchivEintrag> &eintraege, QString *grund)
{
    QList<bool> ergebnis(eintraege.size(), false);
    // The first reason for a failure goes to the log and to *grund.
    const auto scheitern = [&](const QString &text) {
        DebugLog(QStringLiteral("AbgelaufenesSpeichern: ") + text);
        if (grund && grund->isEmpty())
            *grund = text;
        return ergebnis;
    };
    if (eintraege.isEmpty())
        return ergebnis;
    if (Readonly) {
        ergebnis.fill(true);
        return ergebnis;
    }
    try {
        const QString dci = DateiAbgelaufen;
        const QString alt = DateiAlteTermine;
        if (dci.isEmpty() || alt.isEmpty())
            return scheitern(QStringLiteral("Der Pfad des Archivs ist nicht gesetzt."));
        // The keys "dd.mm.yyyy"; an entry whose date does not read stays out.
        QStringList schluessel;
        QList<qsizetype> posten_; // entry of each key
        for (qsizetype j = 0; j < eintraege.size(); ++j) {
            const QString &datum = eintraege[j].datum;
            // "dd.mm.yyyy" of a date is its own key; any other form is read as a date.
            if (datum.size() == 10 && datum[2] == u'.' && datum[5] == u'.') {
                const QString alsSchluessel = datum.mid(6, 4) + datum.mid(3, 2) + datum.left(2);
                if (SchluesselAlsDatum(alsSchluessel)) {
                    schluessel.append(datum);
                    posten_.append(j);
                    continue;
                }
            }
            const std::optional<QDate> d = DatumLesen(datum);
            if (!d) {
                scheitern(QStringLiteral("Das Datum '") + datum + QStringLiteral("' lässt sich nicht lesen."));
                continue;
            }
            schluessel.append(Schritt::datumText(*d));
            posten_.append(j);
        }
        if (schluessel.isEmpty())
            return ergebnis;

        const DateiSperre sperre(sperrDatei(), kArchivSperrWarteMs);
        if (!sperre.gehalten())
            return scheitern(QStringLiteral("Das Archiv '") + alt + QStringLiteral("' bleibt unverändert, denn ")
                             + sperre.grund() + u'.');

        const bool altDa = QFile::exists(alt);
        QByteArray altInhalt;
        if (altDa && !TextDatei::readBytes(alt, &altInhalt))
            return scheitern(QStringLiteral("Die Datei '") + alt + QStringLiteral("' konnte nicht gelesen werden."));

        QByteArray anhang;
        // The folded items of each key's entry as this call left it: an entry
        // that grows by many texts is not split and folded again for each.
        struct Stand {
            QString wert;
            QStringList posten;
            bool einzeilig; // wert holds no line break
        };
        QHash<QString, Stand> stand;
        QString meldung; // why a write failed
        const bool dciOk = Profil::writeEach(dci, QStringLiteral("Einmalig"), schluessel,
                                             [&](qsizetype n, const QString &eintrag) -> QString {
            const QString &text = eintraege[posten_[n]].text;
            const QString textEinzeilig = einzeilig(text);
            QStringList neu = posten(textEinzeilig);
            auto it = stand.find(schluessel[n]);
            if (!eintrag.isEmpty()) {
                if (it == stand.end() || it->wert != eintrag)
                    it = stand.insert(schluessel[n], {eintrag, posten(eintrag),
                                                      !eintrag.contains(u'\r') && !eintrag.contains(u'\n')});
                // Already there when whole items of the entry are this text.
                if (enthaelt(it->posten, neu))
                    return QString();
            }
            // The entry and the text, line breaks as "**": a value this call
            // wrote is not looked through again.
            QString wert;
            if (!eintrag.isEmpty()) {
                wert = it->einzeilig ? eintrag : einzeilig(eintrag);
                wert += u'~';
            }
            wert += textEinzeilig;
            wert = std::move(wert).trimmed();
            anhang += Codepage::encode(schluessel[n]);
            anhang += ' ';
            anhang += Codepage::encode(text);
            anhang += "\r\n";
            if (wert.isNull())
                wert = QStringLiteral("");
            // Items trimmed one by one: the whole value's trim changes none.
            if (eintrag.isEmpty()) {
                stand.insert(schluessel[n], {wert, std::move(neu), true});
            } else {
                it->wert = wert;
                it->posten.append(std::move(neu));
                it->einzeilig = true;
            }
            return wert;
        }, [&](const QStringList &zeilen) {
            // Delvor.old first; when the calendar file then fails, the old
            // text comes back, so a failure leaves both files as they were.
            // Another program may have left the last line without its end.
            const bool offen = TextDatei::letzteZeileOffen(altInhalt);
            if (!anhang.isEmpty()
                && !TextDatei::writeBytes(alt, altInhalt + (offen ? QByteArrayLiteral("\r\n") : QByteArray()) + anhang,
                                          &meldung)) {
                return false;
            }
            if (TextDatei::writeLines(dci, zeilen, nullptr, &meldung))
                return true;
            if (!anhang.isEmpty() && !(altDa ? TextDatei::writeBytes(alt, altInhalt) : QFile::remove(alt)))
                DebugLog(QStringLiteral("AbgelaufenesSpeichern: ") + alt + QStringLiteral(" nicht zurückgesetzt"));
            return false;
        });
        if (!dciOk)
            return scheitern(meldung.isEmpty() ? QStringLiteral("Die Datei '") + dci
                                                     + QStringLiteral("' konnte nicht geschrieben werden.")
                                               : meldung);
        for (qsizetype n = 0; n < schluessel.size(); ++n)
            ergebnis[posten_[n]] = true;
        return ergebnis;
    } catch (...) {
        return scheitern(QStringLiteral("Das Archiv konnte nicht geschrieben werden."));
    }
}

bool AbgelaufenesSpeichern(const QString &datum, const QString &text)
{
    return AbgelaufenesSpeichern(QList<ArchivEintrag>{{datum, text}}).value(0, false);
}

namespace {

// A step column the general paths all read alike: a code without blanks,
// then blanks only.
bool schlichteSpalte(QStringView s)
{
    qsizetype i = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'))
            break;
    }
    for (; i < s.size(); ++i)
        if (s[i] != u' ')
            return false;
    return true;
}

} // namespace

MeldeVorschau::MeldeVorschau(const QDate &heute)
    : m_heute(heute),
      m_ab([](QStringView s) { return u'-' + s.toString().trimmed(); }),
      m_bis([](QStringView s) { return TrimBlanksRight(s.toString()); }),
      m_zyklus([](QStringView s) { return s.toString().trimmed(); })
{
}

bool MeldeVorschau::vielleicht(QStringView kopf)
{
    if (kopf.size() < 30)
        return true;
    const QStringView abSpalte = kopf.mid(TerminSpalte::MeldenAb.start, TerminSpalte::MeldenAb.breite);
    const QStringView bisSpalte = kopf.mid(TerminSpalte::MeldenBis.start, TerminSpalte::MeldenBis.breite);
    const QStringView zyklusSpalte = kopf.mid(TerminSpalte::Zyklus.start, TerminSpalte::Zyklus.breite);
    if (!schlichteSpalte(abSpalte) || !schlichteSpalte(bisSpalte) || !schlichteSpalte(zyklusSpalte))
        return true;
    const std::optional<QDate> schluessel = SchluesselAlsDatum(kopf);
    if (!schluessel)
        return true;
    try {
        QDate datum = *schluessel;
        const SchrittCode &bis = m_bis.code(bisSpalte);
        if (bis.art == SchrittCode::Fremd)
            return true;
        if (DatumPlusSchritt(bis, datum) < m_heute) {
            // The update moves a cycle on and drops any other.
            const SchrittCode &zyklus = m_zyklus.code(zyklusSpalte);
            if (!istZyklisch(zyklus.text))
                return false;
            if (zyklus.art == SchrittCode::Fremd || zyklus.anzahl <= 0)
                return true;
            datum = naechstesVorkommen(zyklus, bis, datum, m_heute);
        }
        const SchrittCode &ab = m_ab.code(abSpalte);
        if (ab.art == SchrittCode::Fremd)
            return true;
        return DatumPlusSchritt(ab, datum) <= m_heute && m_heute <= DatumPlusSchritt(bis, datum);
    } catch (...) {
        return true;
    }
}
