// CalendarStore – the iCalendar file backend: the file kept line by line,
// its new items made with libical.
#include "CalendarStore.h"

#include "Kalendertext.h"
#include "Ordner.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QFileInfo>
#include <QList>
#include <QUuid>

#include <algorithm>

extern "C" {
#include <libical/ical.h>
}

namespace {

// A run of a calendar's content lines, unfolded, each ended by CR LF.
struct Teil
{
    QByteArray zeilen;
    bool ereignis = false; // an event of a calendar block: an item the store replaces
};

} // namespace

struct ICalDateiStore::Daten
{
    bool offen = false;
    QList<Teil> teile;  // the calendar as read, in its order
    qsizetype ende = 0; // the part that begins with the first block's END:VCALENDAR
    QByteArray neu;     // the items added since, in their order, before that end
};

namespace {

// The years a calendar date can have: an iCalendar file writes four digits,
// and libical (which calendar programs read it with) takes no time after the
// year 3000 for valid.
constexpr int kErstesJahr = 1;
constexpr int kLetztesJahr = 3000;

bool imBereich(const QDate &d) { return d.isValid() && d.year() >= kErstesJahr && d.year() <= kLetztesJahr; }

icaltimetype zeitpunkt(const QDate &d, const QTime &t)
{
    icaltimetype z = icaltime_null_time();
    z.year = d.year();
    z.month = d.month();
    z.day = d.day();
    z.hour = t.hour();
    z.minute = t.minute();
    z.second = t.second();
    z.is_date = 0;
    z.zone = nullptr; // floating: the user's clock time
    return z;
}

icaltimetype tag(const QDate &d)
{
    icaltimetype z = icaltime_null_date();
    z.year = d.year();
    z.month = d.month();
    z.day = d.day();
    return z;
}

// The library's text with its folds taken out again: it folds the content
// lines itself, also inside a UTF-8 character and between the CR and LF
// that end a line. Each fold it makes is CR LF and one blank, and a content
// line holds no other CR LF, so taking those three octets out is exact.
QByteArray entfaltet(QByteArray text) { return text.replace("\r\n ", ""); }

// The content lines folded: at most 75 octets a line, a continuation line
// begins with one blank, a fold never splits a UTF-8 character; each line is
// ended by CR LF.
QByteArray gefaltet(const QByteArray &text)
{
    constexpr qsizetype kZeile = 75;
    QByteArray aus;
    aus.reserve(text.size() + text.size() / 32);
    qsizetype anfang = 0;
    while (anfang < text.size()) {
        qsizetype ende = text.indexOf("\r\n", anfang);
        if (ende < 0)
            ende = text.size();
        qsizetype platz = kZeile;
        while (ende - anfang > platz) {
            qsizetype bruch = anfang + platz;
            while (bruch > anfang && (uchar(text.at(bruch)) & 0xC0) == 0x80)
                --bruch; // not before a continuation octet
            if (bruch == anfang)
                bruch = anfang + platz; // no character start: not UTF-8, cut anyway
            aus.append(text.constData() + anfang, bruch - anfang).append("\r\n ");
            anfang = bruch;
            platz = kZeile - 1;
        }
        aus.append(text.constData() + anfang, ende - anfang).append("\r\n");
        anfang = ende + 2;
    }
    return aus;
}

// The text of a calendar without items.
QByteArray leererKalender()
{
    icalcomponent *k = icalcomponent_new_vcalendar();
    icalcomponent_add_property(k, icalproperty_new_version("2.0"));
    icalcomponent_add_property(k, icalproperty_new_prodid("-//Zuvrigs-Zovaderov//Delvor//DE"));
    const QByteArray text = entfaltet(QByteArray(icalcomponent_as_ical_string(k)));
    icalcomponent_free(k);
    return text;
}

// The line without the white space (as trimmed() counts it) at its end.
QByteArray ohneEndBlanks(const QByteArray &z)
{
    qsizetype n = z.size();
    while (n > 0 && QByteArrayView(" \t\n\v\f\r").contains(z.at(n - 1)))
        --n;
    return z.left(n);
}

// The text of a calendar file cut into parts: each event of a calendar block
// (VEVENT right inside VCALENDAR) one part, the lines between them the others,
// every line unfolded and otherwise as it stands, so that to-dos, journal
// entries, time zones, components and properties of others and further
// calendar blocks come back unchanged. *ende is the part that begins with the
// first block's END:VCALENDAR. False when the text is no run of calendar
// blocks: a line outside them, a component without its end or an end
// without its begin.
bool zerlegen(QByteArray text, QList<Teil> *teile, qsizetype *ende)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3); // a UTF-8 byte order mark
    QList<QByteArray> zeilen;
    for (QByteArray z : text.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        // A line that begins with a blank or tab continues the one before it,
        // whatever that one holds: the first piece of a folded line may be
        // nothing but form feeds. Empty lines are left out, and so is a line
        // of white space alone once it is unfolded.
        if (!zeilen.isEmpty() && (z.startsWith(' ') || z.startsWith('\t')))
            zeilen.last().append(z.constData() + 1, z.size() - 1);
        else if (!z.isEmpty())
            zeilen.append(z);
    }
    zeilen.removeIf([](const QByteArray &z) { return z.trimmed().isEmpty(); });
    teile->clear();
    *ende = -1;
    Teil teil;
    const auto abschliessen = [&] {
        if (!teil.zeilen.isEmpty())
            teile->append(teil);
        teil = {};
    };
    QList<QByteArray> offen; // the components begun and not yet ended
    for (const QByteArray &z : zeilen) {
        // A calendar program reads a component's BEGIN or END only at the
        // start of its line: " BEGIN:VCALENDAR" begins none.
        const QByteArray wort = ohneEndBlanks(z).toUpper();
        if (wort.startsWith("BEGIN:")) {
            const QByteArray name = wort.mid(6);
            if (offen.isEmpty() && name != "VCALENDAR")
                return false;
            if (offen.size() == 1 && name == "VEVENT") {
                abschliessen();
                teil.ereignis = true;
            }
            offen.append(name);
        } else if (wort.startsWith("END:")) {
            if (offen.isEmpty() || offen.last() != wort.mid(4))
                return false;
            offen.removeLast();
            if (offen.isEmpty() && *ende < 0) {
                abschliessen();
                *ende = teile->size();
            }
        } else if (offen.isEmpty()) {
            return false;
        }
        teil.zeilen += z + "\r\n";
        if (teil.ereignis && offen.size() == 1)
            abschliessen();
    }
    abschliessen();
    return offen.isEmpty() && *ende >= 0;
}

} // namespace

ICalDateiStore::ICalDateiStore(QString pfad) : m_pfad(std::move(pfad)), m_daten(std::make_unique<Daten>()) {}

ICalDateiStore::~ICalDateiStore() = default;

bool ICalDateiStore::open(QString *meldung)
{
    *m_daten = Daten{};
    // Read whole or not at all: a calendar read short would be written back short.
    QByteArray inhalt;
    if (QFileInfo::exists(m_pfad) && !TextDatei::readBytes(m_pfad, &inhalt)) {
        *meldung = QStringLiteral("Der Kalender »") + m_pfad + QStringLiteral("« kann nicht gelesen werden.");
        return false;
    }
    if (inhalt.trimmed().isEmpty())
        inhalt = leererKalender();
    if (!zerlegen(inhalt, &m_daten->teile, &m_daten->ende)) {
        m_daten->teile.clear();
        *meldung = QStringLiteral("Die Datei »") + m_pfad + QStringLiteral("« ist kein iCalendar-Kalender.");
        return false;
    }
    m_daten->offen = true;
    return true;
}

bool ICalDateiStore::removeAll(QString *meldung)
{
    if (!m_daten->offen) {
        *meldung = QStringLiteral("Der Kalender ist nicht geöffnet.");
        return false;
    }
    QList<Teil> rest;
    qsizetype ende = m_daten->ende;
    for (qsizetype i = 0; i < m_daten->teile.size(); ++i) {
        if (!m_daten->teile[i].ereignis)
            rest.append(m_daten->teile[i]);
        else if (i < m_daten->ende)
            --ende;
    }
    m_daten->teile = rest;
    m_daten->ende = ende;
    m_daten->neu.clear();
    return true;
}

bool ICalDateiStore::add(const KalenderEintrag &eintrag, QString *meldung)
{
    if (!m_daten->offen) {
        *meldung = QStringLiteral("Der Kalender ist nicht geöffnet.");
        return false;
    }
    if (!imBereich(eintrag.start.datum)) {
        *meldung = QStringLiteral("Der Termin am ") + eintrag.start.datum.toString(QStringLiteral("dd.MM.yyyy"))
                   + QStringLiteral(" liegt nicht in den Jahren %1 bis %2 und kann nicht in den Kalender "
                                    "geschrieben werden.")
                         .arg(kErstesJahr)
                         .arg(kLetztesJahr);
        return false;
    }
    icalcomponent *e = icalcomponent_new_vevent();
    const QByteArray uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@delvor";
    icalcomponent_add_property(e, icalproperty_new_uid(uid.constData()));
    const QDateTime jetzt = Uhr::now().toUTC();
    icaltimetype stempel = zeitpunkt(jetzt.date(), jetzt.time());
    stempel.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stempel));
    // Line breaks are LF inside iCalendar texts; the library escapes them.
    auto text = [](const QString &t) { return Kalendertext::bereinigt(t, Kalendertext::Umbrueche::Behalten).toUtf8(); };
    icalcomponent_add_property(e, icalproperty_new_summary(text(eintrag.subject).constData()));
    icalcomponent_add_property(e, icalproperty_new_description(text(eintrag.body).constData()));
    // The end is exclusive for an all-day item and never before the start.
    const Ortszeit ende = eintrag.allDay ? Ortszeit{eintrag.start.datum.addDays(1), QTime(0, 0)}
                                         : std::max(eintrag.end, eintrag.start);
    auto wert = [&](const Ortszeit &z) { return eintrag.allDay ? tag(z.datum) : zeitpunkt(z.datum, z.zeit); };
    icalcomponent_add_property(e, icalproperty_new_dtstart(wert(eintrag.start)));
    // An end after the last year cannot be written; without one an all-day
    // item lasts its day and a timed one ends where it starts.
    if (imBereich(ende.datum))
        icalcomponent_add_property(e, icalproperty_new_dtend(wert(ende)));
    // The library escapes the texts; the folding is ours.
    QByteArray zeilen = entfaltet(QByteArray(icalcomponent_as_ical_string(e)));
    icalcomponent_free(e);
    if (!zeilen.endsWith("\r\n"))
        zeilen += "\r\n";
    m_daten->neu += zeilen;
    return true;
}

QByteArray ICalDateiStore::text() const
{
    if (!m_daten->offen)
        return {};
    QByteArray text;
    for (qsizetype i = 0; i < m_daten->teile.size(); ++i) {
        if (i == m_daten->ende)
            text += m_daten->neu;
        text += m_daten->teile[i].zeilen;
    }
    return gefaltet(text);
}

bool ICalDateiStore::commit(QString *meldung)
{
    if (!m_daten->offen) {
        *meldung = QStringLiteral("Der Kalender ist nicht geöffnet.");
        return false;
    }
    return TextDatei::writeBytes(m_pfad, text(), meldung);
}

Ortszeit Ortszeit::plusMinute() const
{
    const QTime t = zeit.addSecs(60);
    return {t < zeit ? datum.addDays(1) : datum, t};
}

QString KalenderDateiVorgabe() { return ordnerDat + QStringLiteral("/Delvor.ics"); }
