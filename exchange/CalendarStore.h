// CalendarStore – the calendar that the calendar export rewrites with the
// planner's appointments: open it, remove every item, add items, commit.
//
// The file backend keeps an iCalendar file (RFC 5545) that desktop calendars
// subscribe to. Nothing reaches the file before commit, and commit replaces
// it in one step (written beside, then renamed), so a failure or an abort
// midway leaves the former calendar whole.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>

// A local clock time on a date, floating: no time zone, so a time that the
// clock skips when summer time begins (02:30 on its Sunday) stays as written.
struct Ortszeit
{
    QDate datum;
    QTime zeit = QTime(0, 0);

    // One minute later, on the next day after 23:59.
    Ortszeit plusMinute() const;
    friend bool operator==(const Ortszeit &, const Ortszeit &) = default;
    friend bool operator<(const Ortszeit &a, const Ortszeit &b)
    {
        return a.datum != b.datum ? a.datum < b.datum : a.zeit < b.zeit;
    }
};

// One calendar item. A timed item starts and ends at floating local clock
// times; an all-day item lies on the start's date.
struct KalenderEintrag
{
    QString subject;
    QString body;
    Ortszeit start;
    Ortszeit end;
    bool allDay = true;
};

class CalendarStore
{
public:
    virtual ~CalendarStore() = default;
    // Each returns false with a German *meldung when it failed.
    virtual bool open(QString *meldung) = 0;
    virtual bool removeAll(QString *meldung) = 0;
    virtual bool add(const KalenderEintrag &eintrag, QString *meldung) = 0;
    virtual bool commit(QString *meldung) = 0;
};

// The iCalendar file at pfad. open reads a present file (a file that cannot
// be read to its end, or is no run of calendar blocks as calendar programs
// read them, is refused, so it is never overwritten unread) or starts an
// empty calendar. The items are the VEVENTs of its calendar blocks:
// removeAll takes those of every block, add puts new ones into the first
// block, and everything else of the file (to-dos, journal entries, time
// zones, other components and properties, further blocks) is written back as
// it was read, only its lines folded anew. New items are VEVENTs with UID
// and DTSTAMP, timed ones with floating DTSTART/DTEND, all-day ones with
// DATE values and the next day as DTEND; an end after 31.12.3000 is left
// out. add refuses an item whose date lies outside the years 1 to 3000:
// four-digit years that libical, and so the calendar programs built on it,
// takes for valid.
// Control characters of subject and body are written as blanks, their line
// breaks kept.
class ICalDateiStore : public CalendarStore
{
public:
    explicit ICalDateiStore(QString pfad);
    ~ICalDateiStore() override;
    ICalDateiStore(const ICalDateiStore &) = delete;
    ICalDateiStore &operator=(const ICalDateiStore &) = delete;

    bool open(QString *meldung) override;
    bool removeAll(QString *meldung) override;
    bool add(const KalenderEintrag &eintrag, QString *meldung) override;
    bool commit(QString *meldung) override;

    // The calendar as it would be written now: UTF-8, every line ended by
    // CR LF and folded to at most 75 octets, only between characters.
    QByteArray text() const;

private:
    struct Daten;
    QString m_pfad;
    std::unique_ptr<Daten> m_daten;
};

// The default file of the store: the data folder and "Delvor.ics".
QString KalenderDateiVorgabe();
