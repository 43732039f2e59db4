// CalendarStore – the iCalendar file backend, written with libical.
#include "CalendarStore.h"

#include "Kalendertext.h"
#include "Ordner.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

extern "C" {
#include <libical/ical.h>
}

struct ICalDateiStore::Daten
{
    icalcomponent *kalender = nullptr;
    ~Daten()
    {
        if (kalender)
            icalcomponent_free(kalender);
    }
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

icalcomponent *leererKalender()
{
    icalcomponent *k = icalcomponent_new_vcalendar();
    icalcomponent_add_property(k, icalproperty_new_version("2.0"));
    icalcomponent_add_property(k, icalproperty_new_prodid("-//Zuvrigs-Zovaderov//Delvor//DE"));
    return k;
}

} // namespace

ICalDateiStore::ICalDateiStore(QString pfad) : m_pfad(std::move(pfad)), m_daten(std::make_unique<Daten>()) {}

ICalDateiStore::~ICalDateiStore() = default;

bool ICalDateiStore::open(QString *meldung)
{
    if (m_daten->kalender) {
        icalcomponent_free(m_daten->kalender);
        m_daten->kalender = nullptr;
    }
    if (!QFileInfo::exists(m_pfad)) {
        m_daten->kalender = leererKalender();
        return true;
    }
    QFile f(m_pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        *meldung = QStringLiteral("Der Kalender »") + m_pfad + QStringLiteral("« kann nicht gelesen werden.");
        return false;
    }
    const QByteArray inhalt = f.readAll();
    icalcomponent *k = inhalt.trimmed().isEmpty() ? leererKalender() : icalparser_parse_string(inhalt.constData());
    if (k && icalcomponent_isa(k) != ICAL_VCALENDAR_COMPONENT) {
        icalcomponent_free(k);
        k = nullptr;
    }
    if (!k) {
        *meldung = QStringLiteral("Die Datei »") + m_pfad + QStringLiteral("« ist kein iCalendar-Kalender.");
        return false;
    }
    m_daten->kalender = k;
    return true;
}

bool ICalDateiStore::removeAll(QString *meldung)
{
    if (!m_daten->kalender) {
        *meldung = QStringLiteral("Der Kalender ist nicht geöffnet.");
        return false;
    }
    icalcomponent *k = m_daten->kalender;
    for (icalcomponent *e = icalcomponent_get_first_component(k, ICAL_VEVENT_COMPONENT); e;) {
        icalcomponent *naechster = icalcomponent_get_next_component(k, ICAL_VEVENT_COMPONENT);
        icalcomponent_remove_component(k, e);
        icalcomponent_free(e);
        e = naechster;
    }
    return true;
}

bool ICalDateiStore::add(const KalenderEintrag &eintrag, QString *meldung)
{
    if (!m_daten->kalender) {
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
    icalcomponent_add_component(m_daten->kalender, e);
    return true;
}

QByteArray ICalDateiStore::text() const
{
    if (!m_daten->kalender)
        return {};
    // The library escapes the texts; the folding is ours.
    return gefaltet(entfaltet(QByteArray(icalcomponent_as_ical_string(m_daten->kalender))));
}

bool ICalDateiStore::commit(QString *meldung)
{
    if (!m_daten->kalender) {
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
