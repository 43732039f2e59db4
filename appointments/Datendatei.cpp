// Datendatei – load and save of the appointment data file.
#include "Datendatei.h"

#include "Codepage.h"
#include "Dateien.h"
#include "Datumlesen.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Halde.h"
#include "Ini.h"
#include "Klang.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Schreibweise.h"
#include "Schritt.h"
#include "Sortierung.h"
#include "Statistik.h"
#include "TerminListe.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Weitergabe.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "Zustand.h"
#include "Zyklus.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLadeFehler = QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.");
const QString kSpeicherFehler = QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.");

enum class Ausgang { Gut, Weiter, Verlassen };

// One step of a procedure with an error trap.
template<class F>
Ausgang schritt(const TerminListe &liste, const QString &text, F &&f)
{
    if (IsIDE()) {
        f();
        return Ausgang::Gut;
    }
    Fehler fehler;
    try {
        f();
        return Ausgang::Gut;
    } catch (...) {
        fehler = FehlerAus(std::current_exception());
    }
    return liste.fehlerMelden(fehler, text) ? Ausgang::Weiter : Ausgang::Verlassen;
}

QString dosTitel(double v)
{
    Trennzeichen punkt;
    punkt.dezimal = u'.';
    punkt.gruppe = u',';
    return QStringLiteral("Delvor ") + Zahlformat(v / 100, QStringLiteral("0.00"), punkt);
}

// Days between two date texts as a step code: "nT", from 1000 days "nM".
QString abstandCode(const QString &tagText, const QDate &datum)
{
    const std::optional<QDate> tag = DatumLesen(tagText);
    const qint64 tage = tag ? std::llabs(tag->daysTo(datum)) : 0;
    if (tage > 999)
        return QString::number(static_cast<qint64>(std::floor(tage / 30.5))) + u'M';
    return QString::number(tage) + u'T';
}

} // namespace

namespace {

// The bytes of a file: mapped with its pages brought in at once (one call
// instead of a fault per few pages), read into memory where it cannot be
// mapped.
class Abbild
{
public:
    explicit Abbild(const QString &pfad)
    {
        const int fd = TextDatei::oeffnen(pfad, O_RDONLY, &m_fehler);
        if (fd < 0)
            return;
        struct stat st{};
        const qint64 groesse = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
        if (groesse > 0) {
            void *a = mmap(nullptr, size_t(groesse), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (a != MAP_FAILED) {
                ::close(fd);
                m_karte = a;
                m_daten = static_cast<const char *>(a);
                m_groesse = qsizetype(groesse);
                return;
            }
        }
        ::close(fd);
        TextDatei::readBytes(pfad, &m_kopie, &m_fehler);
        m_daten = m_kopie.constData();
        m_groesse = m_kopie.size();
    }
    ~Abbild()
    {
        if (m_karte)
            munmap(m_karte, size_t(m_groesse));
    }
    Abbild(const Abbild &) = delete;
    Abbild &operator=(const Abbild &) = delete;

    bool gelesen() const { return m_fehler == 0; }
    // Why it could not be read (TextDatei::oeffnen); 0 when it was.
    int fehler() const { return m_fehler; }
    const char *daten() const { return m_daten; }
    qsizetype groesse() const { return m_groesse; }

private:
    QByteArray m_kopie;
    void *m_karte = nullptr;
    const char *m_daten = nullptr;
    qsizetype m_groesse = 0;
    int m_fehler = 0;
};

// Calls zeile(start, ende) for each line of d, split at CR LF, LF or CR; a
// last line without its end counts. LF is found with memchr and kept while
// lone CRs end lines before it, so a file of CR line ends is read once.
template<class F>
void zeilenTeilen(const char *d, qsizetype n, F &&zeile)
{
    qsizetype start = 0;
    qsizetype naechstesLf = -1;
    while (start < n) {
        if (naechstesLf < start) {
            const char *lf = static_cast<const char *>(memchr(d + start, '\n', size_t(n - start)));
            naechstesLf = lf ? lf - d : n;
        }
        const qsizetype ende = naechstesLf;
        if (const char *cr = static_cast<const char *>(memchr(d + start, '\r', size_t(ende - start)))) {
            const qsizetype i = cr - d;
            zeile(start, i);
            start = i + 1 < n && d[i + 1] == '\n' ? i + 2 : i + 1;
            continue;
        }
        zeile(start, ende);
        start = ende + 1;
    }
}

} // namespace

bool TerminZeilenLesen(const QString &pfad, QStringList *zeilen, int *fehler)
{
    const Abbild datei(pfad);
    if (fehler)
        *fehler = datei.fehler();
    if (!datei.gelesen())
        return false;
    const char *d = datei.daten();
    // Room for the lines at once: the list is not copied while it grows.
    qsizetype enden = 0;
    const char *ende = d + datei.groesse();
    for (const char *p = d; p < ende && (p = static_cast<const char *>(memchr(p, '\n', size_t(ende - p)))); ++p)
        ++enden;
    zeilen->reserve(zeilen->size() + enden + 1);
    zeilenTeilen(d, datei.groesse(), [&](qsizetype start, qsizetype bis) {
        zeilen->append(Codepage::decode(QByteArrayView(d + start, bis - start)));
    });
    return true;
}

bool TagesZeilenLesen(const QString &pfad, const QDate &heute, QStringList *zeilen, qsizetype *termine)
{
    const Abbild datei(pfad);
    if (!datei.gelesen())
        return false;
    const char *d = datei.daten();
    MeldeVorschau vorschau(heute);
    char16_t kopf[30];
    qsizetype zeile = 0;
    zeilenTeilen(d, datei.groesse(), [&](qsizetype start, qsizetype ende) {
        const char *z = d + start;
        const qsizetype laenge = ende - start;
        if (zeile++ > 0 && laenge >= 30) {
            bool schlicht = true;
            for (int k = 0; k < 30; ++k) {
                const auto c = static_cast<unsigned char>(z[k]);
                schlicht &= c < 0x80;
                kopf[k] = c;
            }
            if (schlicht && !vorschau.vielleicht(QStringView(kopf, 30))) {
                // A counter without "}" is the one thing the update reports
                // of a line it moves on.
                const char *klammer = laenge > 37 ? static_cast<const char *>(memrchr(z + 37, '{', size_t(laenge - 37))) : nullptr;
                if (!klammer || memchr(klammer, '}', size_t(z + laenge - klammer)))
                    return;
            }
        }
        zeilen->append(Codepage::decode(QByteArrayView(z, laenge)));
    });
    if (termine)
        *termine = qMax<qsizetype>(0, zeile - 1);
    return true;
}

namespace {

// The record in the code page; false when a character cannot be held.
bool kodieren(const QString &r, QByteArray *ziel)
{
    bool latin1 = true;
    for (const QChar c : r) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            latin1 = false;
            break;
        }
    }
    if (latin1) {
        ziel->append(r.toLatin1());
        return true;
    }
    bool ganz = true;
    const QByteArray bytes = Codepage::encode(r, &ganz);
    if (ganz)
        ziel->append(bytes);
    return ganz;
}

[[noreturn]] void speichernFehlgeschlagen(const QString &grund, const QString &pfad)
{
    FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                    QStringLiteral("Die Termine konnten nicht in die Datei '") + pfad
                        + QStringLiteral("' geschrieben werden: ") + grund
                        + QStringLiteral(". Die bisherige Datei ist unverändert, die Termine sind nicht gespeichert."),
                    QStringLiteral("TermineSpeichern"));
}

// The archive did not take the expired appointments: they stay in the list
// unchanged, and the step that ran the update has failed.
[[noreturn]] void archivFehlgeschlagen(const QString &grund, const QString &quelle)
{
    FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                    QStringLiteral("Die abgelaufenen Termine konnten nicht archiviert werden. ") + grund
                        + QStringLiteral(" Sie bleiben unverändert in der Terminliste und werden beim nächsten "
                                         "Speichern archiviert."),
                    quelle);
}

// The list as file bytes. Characters the code page cannot hold are left out
// of the records (not turned into "?"), and the user is told. The placeholder
// an empty list shows is no appointment: its line is written only when the
// file already holds it (an appointment of that form saved before), never
// because the list put it there.
QByteArray dateiInhalt(TerminListe &liste)
{
    QByteArray inhalt;
    qsizetype groesse = 16;
    for (const QString &r : std::as_const(liste.ListeTermine))
        groesse += r.size() + 2;
    inhalt.reserve(groesse);
    inhalt.append(Codepage::encode(TerminDateiKopf()));
    inhalt.append("\r\n");
    QString fremd;
    std::optional<QStringList> imDatei;
    for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i) {
        const QString &r = liste.ListeTermine.at(i);
        if (IstPlatzhalter(liste, r)) {
            if (!imDatei)
                DateiTermineLesen(&imDatei.emplace());
            if (!imDatei->contains(r))
                continue;
        }
        if (!kodieren(r, &inhalt)) {
            fremd += Codepage::unencodable(r);
            const QString haltbar = Codepage::keepEncodable(r);
            liste.ListeTermine[i] = haltbar;
            if (i < liste.ListeAnzeige.size())
                liste.ListeAnzeige[i] = DisplayLine(haltbar);
            inhalt.append(Codepage::encode(haltbar));
        }
        inhalt.append("\r\n");
    }
    if (!fremd.isEmpty())
        liste.zeichenWeggelassen(Codepage::unencodable(fremd));
    return inhalt;
}

// True when the file at pfad holds exactly these bytes.
bool gleicherInhalt(const QString &pfad, const QByteArray &inhalt)
{
    if (QFileInfo(pfad).size() != inhalt.size())
        return false;
    QByteArray bytes;
    return TextDatei::readBytes(pfad, &bytes) && bytes == inhalt;
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    if (pfad.isEmpty())
        FehlerAusloesen(52, QStringLiteral("Kein Pfad der Termin-Datei"),
                        QStringLiteral("TermineSpeichern"));
    TextDatei::Schreiber datei(pfad);
    if (!datei.open() || !datei.write(inhalt.constData(), inhalt.size()) || !datei.commit())
        speichernFehlgeschlagen(datei.grund(), pfad);
}

} // namespace

bool DateiTermineLesen(QStringList *termine)
{
    QStringList zeilen;
    if (!TerminZeilenLesen(DateiTermine, &zeilen) || zeilen.isEmpty())
        return false;
    zeilen.removeFirst();
    termine->append(std::move(zeilen));
    return true;
}

bool IstPlatzhalter(const TerminListe &liste, const QString &record)
{
    const QString &schluessel = liste.DummyRecordKey;
    return record.startsWith(schluessel)
           && (record.size() == schluessel.size() || record == TerminAusFeldern(FelderAusTermin(schluessel)));
}

QString TerminDateiKopf()
{
    return QStringLiteral("..Delvorin ") + VersionInit();
}

double KopfVersion(const QString &kopf)
{
    const double v = Val(kopf.mid(11, 99));
    return std::isfinite(v) ? v : 0;
}

bool AlteZeileUmwandeln(const QString &zeile, TerminFelder *felder, QString *meldungRoh)
{
    const QString datumText = zeile.mid(0, 10);
    QString meldung = DosUmlauts(zeile.mid(69, 60));
    if (meldungRoh)
        *meldungRoh = meldung;
    const std::optional<QDate> datum = DatumLesen(datumText);
    if (!datum)
        return false;
    QString ab = zeile.mid(11, 10);
    if (!IstDatum(ab))
        ab = datumText;
    QString bis = zeile.mid(22, 10);
    if (!IstDatum(bis))
        bis = datumText;

    QString filter = zeile.mid(45, 8);
    if (filter.startsWith(u'%'))
        filter = filter.mid(1, 1) + QStringLiteral("0%");
    qsizetype p = filter.indexOf(u',');
    if (p >= 0) {
        filter[p] = u';';
    } else if ((p = filter.indexOf(u';')) >= 0) {
        filter[p] = u',';
    }

    meldung = AtAmAnfangEntschaerfen(meldung);
    if (meldung.startsWith(u'#'))
        meldung.prepend(QStringLiteral("???"));
    static const char *const codes[] = {"..XX", "..XY", "..TA", "..WO", "..MO", "..JA"};
    for (const char *code : codes) {
        const qsizetype q = meldung.indexOf(QLatin1String(code), 0, Qt::CaseInsensitive);
        if (q >= 0) {
            meldung = meldung.left(q) + QStringLiteral("{Diff:") + meldung.mid(q + 5, 10) + u'}' + meldung.mid(q + 15);
            break;
        }
    }

    felder->datum = Schritt::datumText(*datum);
    felder->von = abstandCode(ab, *datum);
    felder->bis = abstandCode(bis, *datum);
    felder->filter = filter;
    felder->zyklus = zeile.mid(32, 2);
    felder->adresse = zeile.mid(53, 5);
    felder->meldung = meldung;
    return true;
}

namespace {

// The update step on the records alone: the cycle advance with archiving,
// then the sort by date, after which CurrentIndex is where the sort found
// the current record. The display lines are the caller's to rebuild, once.
// Throws what the advance throws, the records then as they were.
QStringList fortschreibenUndOrdnen(TerminListe &liste, QString *archivFehler)
{
    DebugLog(QStringLiteral("TermineUpdateInt: Start"));
    const QStringList ausgelassen =
        TermineUpdateZyk(liste.ListeTermine, -1, [&liste](const QString &t) { liste.status(t); }, archivFehler);
    liste.status(QStringLiteral("Termine nach Datum ordnen"));
    liste.CurrentIndex = DatumOrdnen(liste);
    liste.status(QStringLiteral("Bereit"));
    DebugLog(QStringLiteral("TermineUpdateInt: End"));
    return ausgelassen;
}

// The display lines anew from the records, nothing selected meanwhile.
void anzeigeNeu(TerminListe &liste)
{
    const int aktuell = liste.CurrentIndex;
    liste.CurrentIndex = -1;
    liste.RebuildDisplayList();
    liste.CurrentIndex = aktuell;
}

} // namespace

QStringList TermineUpdateInt(TerminListe &liste, QString *archivFehler)
{
    liste.sanduhr(true);
    QStringList ausgelassen;
    try {
        ausgelassen = fortschreibenUndOrdnen(liste, archivFehler);
    } catch (...) {
        // The records are as they were and may be what a load has read
        // without display lines yet: these follow the records.
        anzeigeNeu(liste);
        liste.sanduhr(false);
        throw;
    }
    // Once, after the update and the sort; the current record is shown as
    // it stands.
    anzeigeNeu(liste);
    liste.auswaehlen(liste.CurrentIndex, TerminListe::Zeigen::NurZeigen);
    liste.TerminTest();
    liste.sanduhr(false);
    return ausgelassen;
}

namespace {

// Names, once a load, the lines the update could not move on: they stay in
// the list and the file as they are.
void unveraendertMelden(const QStringList &zeilen)
{
    QString text = zeilen.size() == 1
                       ? QStringLiteral("Eine Zeile der Termindatei lässt sich nicht fortschreiben und bleibt, wie sie ist:")
                       : QString::number(zeilen.size())
                             + QStringLiteral(" Zeilen der Termindatei lassen sich nicht fortschreiben und bleiben, wie sie sind:");
    constexpr qsizetype kGezeigt = 5;
    for (qsizetype i = 0; i < qMin(zeilen.size(), kGezeigt); ++i)
        text += QStringLiteral("\r\n»") + zeilen.at(i).left(60) + QStringLiteral("«");
    if (zeilen.size() > kGezeigt)
        text += QStringLiteral("\r\n…");
    Dialog::msgBox(text, Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Termine laden"));
}

// A line equal to the one before it leaves the sorted list, as it would at
// the next load of the saved file.
void gleicheNachbarnEntfernen(QStringList &l)
{
    const auto ende = std::unique(l.begin(), l.end());
    if (ende != l.end())
        l.erase(ende, l.end());
}

} // namespace

bool TermineLaden(TerminListe &liste)
{
    liste.sanduhr(true);
    liste.status(QStringLiteral("Termine laden..."));

    // Lines, display lines and the sorted copy take about six times the file.
    HaldeVorbereiten(6 * QFileInfo(DateiTermine).size());
    QStringList zeilen;
    int lesefehler = 0;
    bool ungelesen = false;
    Ausgang a = schritt(liste, kLadeFehler, [&] {
        if (!TerminZeilenLesen(DateiTermine, &zeilen, &lesefehler)) {
            ungelesen = liste.DateiUngelesen = QFileInfo::exists(DateiTermine);
            if (!ungelesen)
                FehlerAusloesen(FehlerNr::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden: ") + DateiTermine,
                                QStringLiteral("TermineLaden"));
        }
    });
    if (a == Ausgang::Verlassen) {
        liste.sanduhr(false);
        return true;
    }
    if (ungelesen) {
        // A file that stands and cannot be read (no permission, a folder,
        // FIFO, socket or device in its place) is no fault of the program:
        // it is named with its reason, and the load goes on to the empty
        // list, which a save never writes over that file.
        liste.sanduhr(false);
        SoundPlay(QStringLiteral("#SystemExclamation"));
        Dialog::msgBox(QStringLiteral("Die Termin-Datei '") + DateiTermine
                           + QStringLiteral("' lässt sich nicht lesen: ") + TextDatei::fehlerGrund(lesefehler) + u'.',
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Termine laden"));
        liste.sanduhr(true);
    }

    const double v = zeilen.isEmpty() ? 0 : KopfVersion(zeilen.first());
    // A file of an older version is kept as it was before anything of it is
    // converted or replaced, so no line of it is ever lost; a file left alone
    // gets no copy.
    const auto alteFassungSichern = [] {
        const QFileInfo alt(DateiTermine);
        const QString kopie = alt.absolutePath() + u'/' + alt.completeBaseName() + QStringLiteral("-vor-Umwandlung.")
                              + alt.suffix();
        if (QFileInfo::exists(kopie))
            return;
        try {
            DateiKopieren(DateiTermine, kopie);
        } catch (const Fehler &f) {
            DebugLog(QStringLiteral("TermineLaden: ") + f.beschreibung);
        }
    };
    if (v >= 1 && v <= 3.48) {
        liste.sanduhr(false);
        const int antwort = Dialog::msgBox(
            PrepareMsgText(QStringLiteral("Oh, die Termine stammen aus einer ziemlich alten DOS-Version. Soll eine "
                                          "neue (leere) Terminliste erstellt werden?")),
            Dialog::YesNo | Dialog::Exclamation, dosTitel(v));
        if (antwort != Dialog::Yes) {
            liste.beenden();
            return false;
        }
        alteFassungSichern();
        liste.sanduhr(true);
    } else if (v >= 3.49 && v <= 3.99) {
        alteFassungSichern();
        liste.FillingFields = true;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QString &zeile = zeilen.at(i);
            TerminFelder felder;
            QString meldung;
            if (!AlteZeileUmwandeln(zeile, &felder, &meldung)) {
                SoundPlay(QStringLiteral("#SystemExclamation"));
                Dialog::msgBox(PrepareMsgText(QStringLiteral("Der Termin »") + zeile.mid(0, 10) + u' ' + meldung
                                              + QStringLiteral("« enthält ein ungültiges Datum und wird nicht übernommen!")),
                               Dialog::OKOnly | Dialog::Exclamation, dosTitel(v));
                continue;
            }
            liste.ListeTermine.append(TerminAusFeldern(felder));
        }
        liste.FillingFields = false;
    } else {
        // The lines stay where they were read and close up in place: held
        // once, the update changes them there instead of copying each. The
        // header goes; an empty line holds nothing and is dropped wherever it
        // stands (the sort would bring it first, where the next load drops
        // it); so is a line equal to the one taken before it.
        qsizetype ziel = 0;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            QString &zeile = zeilen[i];
            if (zeile.isEmpty() || (ziel > 0 && zeile == zeilen.at(ziel - 1)))
                continue;
            if (ziel != i)
                zeilen[ziel] = std::move(zeile);
            ++ziel;
        }
        zeilen.resize(ziel);
        if (liste.ListeTermine.isEmpty())
            liste.ListeTermine = std::move(zeilen);
        else
            liste.ListeTermine.append(std::move(zeilen));
    }

    // An empty list gets its placeholder before the update, as the window's
    // list would.
    if (liste.ListeTermine.isEmpty()) {
        liste.CurrentIndex = -1;
        liste.RebuildDisplayList();
        if (!liste.TerminTest())
            return false;
    }
    liste.CurrentIndex = 0;
    QStringList ausgelassen;
    QString archivFehler;
    a = schritt(liste, kLadeFehler, [&] { ausgelassen = fortschreibenUndOrdnen(liste, &archivFehler); });
    if (liste.beendet())
        return false;
    if (!ausgelassen.isEmpty())
        unveraendertMelden(ausgelassen);
    if (a == Ausgang::Gut && !archivFehler.isEmpty()) {
        a = schritt(liste, kLadeFehler, [&] { archivFehlgeschlagen(archivFehler, QStringLiteral("TermineLaden")); });
        if (liste.beendet())
            return false;
    }
    // The update and the sort may bring equal lines together.
    if (a != Ausgang::Verlassen)
        gleicheNachbarnEntfernen(liste.ListeTermine);
    // The display lines, once, from the records as the load leaves them.
    anzeigeNeu(liste);
    if (a == Ausgang::Verlassen) {
        liste.sanduhr(false);
        return true;
    }

    // What the load shows stays as the file has it: the list of a first load
    // is the list of every later load of the file it saves.
    liste.CurrentIndex = 0;
    liste.ShowCurrent(TerminListe::Zeigen::NurZeigen);
    if (liste.beendet())
        return false;
    liste.auswaehlen(0, TerminListe::Zeigen::NurZeigen);
    liste.Unsaved = 0;
    if (liste.rueckrufe.anzeigen)
        liste.rueckrufe.anzeigen();
    liste.status(QStringLiteral("Bereit"));
    liste.sanduhr(false);
    return !liste.beendet();
}

bool TermineSpeichern(TerminListe &liste)
{
    if (Readonly)
        return false;
    liste.sanduhr(true);
    liste.status(QStringLiteral("Termine speichern..."));
    bool fehler = false;
    auto ende = [&liste]() {
        liste.sanduhr(false);
        return false;
    };

    QString archivFehler;
    Ausgang a = schritt(liste, kSpeicherFehler, [&] {
        if (liste.TerminTest())
            TermineUpdateInt(liste, &archivFehler);
    });
    if (a == Ausgang::Gut && !archivFehler.isEmpty())
        a = schritt(liste, kSpeicherFehler,
                    [&] { archivFehlgeschlagen(archivFehler, QStringLiteral("TermineSpeichern")); });
    if (liste.beendet())
        return ende();
    fehler |= a != Ausgang::Gut;
    if (a == Ausgang::Verlassen)
        return ende();

    // A data file that could not be read at load is never overwritten: the
    // list goes to a file of its own beside it, and the user is told where.
    QString ziel = DateiTermine;
    if (liste.DateiUngelesen && QFileInfo::exists(DateiTermine)) {
        const QFileInfo alt(DateiTermine);
        ziel = alt.absolutePath() + u'/' + alt.completeBaseName() + QStringLiteral("-gesichert-")
               + Uhr::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'.' + alt.suffix();
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Termin-Datei ´") + DateiTermine
                                      + QStringLiteral("´ konnte beim Start nicht gelesen werden und wird deshalb "
                                                       "nicht überschrieben.~Die Termine werden in ´")
                                      + ziel + QStringLiteral("´ gespeichert.")),
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Termine speichern"));
    }

    QByteArray inhalt;
    a = schritt(liste, kSpeicherFehler, [&] { inhalt = dateiInhalt(liste); });
    fehler |= a != Ausgang::Gut;
    if (a == Ausgang::Verlassen)
        return ende();

    // A file that already holds these bytes is left alone: no backup, no
    // write.
    bool geschrieben = false;
    const bool gleich = a == Ausgang::Gut && gleicherInhalt(ziel, inhalt);
    if (a == Ausgang::Gut && !gleich) {
        liste.status(QStringLiteral("Termine speichern...BAK"));
        File_Bak(DateiTermine, 1);

        liste.status(QStringLiteral("Termine speichern...Daten"));
        a = schritt(liste, kSpeicherFehler, [&] { schreiben(ziel, inhalt); });
        geschrieben = a == Ausgang::Gut;
        fehler |= !geschrieben;
        if (a == Ausgang::Verlassen)
            return ende();
    }

    if (!fehler)
        liste.Unsaved = 0;
    if (liste.rueckrufe.anzeigen)
        liste.rueckrufe.anzeigen();

    // Whenever the file holds the list, the online program reads it again,
    // also when no record changed.
    if (geschrieben || gleich) {
        liste.status(QStringLiteral("Termine speichern...DelvorOL"));
        // A signal the settings' lock refuses now follows once it is let go.
        IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1"));
    }
    liste.status(QStringLiteral("Bereit"));
    liste.sanduhr(false);
    return !fehler;
}
