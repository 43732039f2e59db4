// CalendarStore – the iCalendar file backend, written with libical.
#include "CalendarStore.h"

#include "Ordner.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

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

icaltimetype zeitpunkt(const QDateTime &t)
{
    icaltimetype z = icaltime_null_time();
    z.year = t.date().year();
    z.month = t.date().month();
    z.day = t.date().day();
    z.hour = t.time().hour();
    z.minute = t.time().minute();
    z.second = t.time().second();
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
    icalcomponent *e = icalcomponent_new_vevent();
    const QByteArray uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@delvor";
    icalcomponent_add_property(e, icalproperty_new_uid(uid.constData()));
    const QDateTime jetzt = Uhr::now().toUTC();
    icaltimetype stempel = zeitpunkt(jetzt);
    stempel.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stempel));
    // Line breaks are LF inside iCalendar texts; the library escapes them.
    auto text = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(); };
    icalcomponent_add_property(e, icalproperty_new_summary(text(eintrag.subject).constData()));
    icalcomponent_add_property(e, icalproperty_new_description(text(eintrag.body).constData()));
    if (eintrag.allDay) {
        icalcomponent_add_property(e, icalproperty_new_dtstart(tag(eintrag.start.date())));
        icalcomponent_add_property(e, icalproperty_new_dtend(tag(eintrag.start.date().addDays(1))));
    } else {
        icalcomponent_add_property(e, icalproperty_new_dtstart(zeitpunkt(eintrag.start)));
        icalcomponent_add_property(e, icalproperty_new_dtend(zeitpunkt(eintrag.end)));
    }
    icalcomponent_add_component(m_daten->kalender, e);
    return true;
}

QByteArray ICalDateiStore::text() const
{
    if (!m_daten->kalender)
        return {};
    // The library's own text: escaping and folding of long lines by RFC 5545.
    return QByteArray(icalcomponent_as_ical_string(m_daten->kalender));
}

bool ICalDateiStore::commit(QString *meldung)
{
    if (!m_daten->kalender) {
        *meldung = QStringLiteral("Der Kalender ist nicht geöffnet.");
        return false;
    }
    return TextDatei::writeBytes(m_pfad, text(), meldung);
}

QString KalenderDateiVorgabe() { return ordnerDat + QStringLiteral("/Delvor.ics"); }
