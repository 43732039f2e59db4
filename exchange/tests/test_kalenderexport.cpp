// The calendar export's rules (which appointments go by the identifier, the
// item of one appointment) and the iCalendar file store: every item read back
// by libical and valid by its restriction checks, floating local times (also
// where summer time skips an hour), dates for all-day items, the years a file
// can hold, folded lines, control characters, what other programs put into
// the file kept, and the old file whole after a failure.
#include "CalendarStore.h"
#include "KalenderExport.h"

#include "Ordner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

extern "C" {
#include <libical/ical.h>
}

namespace {

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Gelesen
{
    QString summary, description, start, end;
    bool startDatum = false, floating = false;
};

// The events of an iCalendar text as libical reads them; *gueltig tells
// whether the calendar passes libical's restriction checks.
QList<Gelesen> einlesen(const QByteArray &text, bool *gueltig)
{
    QList<Gelesen> liste;
    icalcomponent *k = icalparser_parse_string(text.constData());
    if (!k)
        return liste;
    *gueltig = icalrestriction_check(k) != 0;
    for (icalcomponent *e = icalcomponent_get_first_component(k, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(k, ICAL_VEVENT_COMPONENT)) {
        Gelesen g;
        g.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        g.description = QString::fromUtf8(icalcomponent_get_description(e));
        const icaltimetype s = icalcomponent_get_dtstart(e);
        const icaltimetype t = icalcomponent_get_dtend(e);
        g.start = QString::fromLatin1(icaltime_as_ical_string(s));
        g.end = QString::fromLatin1(icaltime_as_ical_string(t));
        g.startDatum = s.is_date;
        g.floating = !icaltime_is_utc(s) && !icaltime_is_utc(t) && !s.zone && !t.zone;
        liste << g;
    }
    icalcomponent_free(k);
    return liste;
}

// What the calendar blocks of a text hold as libical reads them: for each
// block, numbered from 1, its properties and then its components, each with
// its summary and description or its time zone.
QStringList bestand(const QByteArray &text)
{
    QStringList liste;
    icalcomponent *wurzel = icalparser_parse_string(text.constData());
    if (!wurzel)
        return liste;
    QList<icalcomponent *> bloecke;
    if (icalcomponent_isa(wurzel) == ICAL_VCALENDAR_COMPONENT)
        bloecke << wurzel;
    for (icalcomponent *k = icalcomponent_get_first_component(wurzel, ICAL_VCALENDAR_COMPONENT); k;
         k = icalcomponent_get_next_component(wurzel, ICAL_VCALENDAR_COMPONENT))
        bloecke << k;
    for (qsizetype b = 0; b < bloecke.size(); ++b) {
        const QString nr = QString::number(b + 1) + u' ';
        for (icalproperty *p = icalcomponent_get_first_property(bloecke[b], ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(bloecke[b], ICAL_ANY_PROPERTY))
            liste << nr + QString::fromUtf8(icalproperty_get_property_name(p)) + u' '
                         + QString::fromUtf8(icalproperty_get_value_as_string(p));
        for (icalcomponent *c = icalcomponent_get_first_component(bloecke[b], ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(bloecke[b], ICAL_ANY_COMPONENT)) {
            QString was;
            icalproperty *erste = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY);
            if (icalproperty *tz = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY))
                was = QString::fromUtf8(icalproperty_get_tzid(tz));
            else if (icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY))
                was = QString::fromUtf8(icalcomponent_get_summary(c)) + QStringLiteral(" | ")
                      + QString::fromUtf8(icalcomponent_get_description(c));
            else if (erste)
                was = QString::fromUtf8(icalproperty_get_property_name(erste)) + u' '
                      + QString::fromUtf8(icalproperty_get_value_as_string(erste));
            liste << nr + QString::fromLatin1(icalcomponent_kind_to_string(icalcomponent_isa(c))) + u' ' + was;
        }
    }
    icalcomponent_free(wurzel);
    return liste;
}

// The calendar file that the store writes with these items; empty when a step failed.
QByteArray schreiben(const QList<KalenderEintrag> &eintraege)
{
    const QString pfad = KalenderDateiVorgabe();
    ICalDateiStore s(pfad);
    QString meldung;
    if (!s.open(&meldung) || !s.removeAll(&meldung))
        return {};
    for (const KalenderEintrag &e : eintraege) {
        if (!s.add(e, &meldung))
            return {};
    }
    return s.commit(&meldung) ? lesen(pfad) : QByteArray();
}

// The faults of an iCalendar text's lines: a line over 75 octets, a bare CR
// or LF, a line not ended by CR LF, a fold inside a UTF-8 character.
QStringList zeilenfehler(const QByteArray &text)
{
    QStringList fehler;
    if (!text.endsWith("\r\n"))
        fehler << QStringLiteral("kein CR LF am Ende");
    const QList<QByteArray> zeilen = text.chopped(text.endsWith("\r\n") ? 2 : 0).split('\r');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QByteArray z = zeilen[i];
        if (i > 0 && !z.startsWith('\n'))
            fehler << QStringLiteral("CR ohne LF vor Zeile ") + QString::number(i + 1);
        if (i > 0)
            z.remove(0, 1);
        if (z.contains('\n'))
            fehler << QStringLiteral("LF ohne CR in Zeile ") + QString::number(i + 1);
        if (z.size() > 75)
            fehler << QStringLiteral("Zeile ") + QString::number(i + 1) + QStringLiteral(" hat ")
                          + QString::number(z.size()) + QStringLiteral(" Oktette");
        if (QString::fromUtf8(z).toUtf8() != z)
            fehler << QStringLiteral("Zeile ") + QString::number(i + 1) + QStringLiteral(" trennt ein Zeichen");
    }
    return fehler;
}

} // namespace

class TestKalenderExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2049, 3, 1), QTime(9, 0)));
    }
    void cleanup()
    {
        TextDatei::setStoerung({});
        m_env.reset();
    }

    void eintrag_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<bool>("ganztags");
        QTest::newRow("zeit") << "10:30 Zahnarzt" << "Zahnarzt" << "10:30" << "10:31" << false;
        QTest::newRow("von-bis") << "10:30-11:15 Besprechung" << "Besprechung" << "10:30" << "11:15" << false;
        QTest::newRow("hhmm") << "1030 Treffen" << "Treffen" << "10:30" << "10:31" << false;
        QTest::newRow("strich mit blanks") << "10:30 - 11:15 Runde" << " 11:15 Runde" << "10:30" << "10:31" << false;
        QTest::newRow("ende davor") << "10:30-09:00 Rückwärts" << "Rückwärts" << "10:30" << "10:31" << false;
        QTest::newRow("fünf ziffern") << "12345 Los" << "12345 Los" << "00:00" << "00:00" << true;
        QTest::newRow("24.12") << "24.12 Heiligabend" << "24.12 Heiligabend" << "00:00" << "00:00" << true;
        QTest::newRow("ohne zeit") << "Kein Termin\r\nzweite Zeile" << "Kein Termin\r\nzweite Zeile" << "00:00"
                                   << "00:00" << true;
        QTest::newRow("formel") << "{diffja2:01.01.2000} Jahre" << "49 Jahre" << "00:00" << "00:00" << true;
        // One minute after 23:59 is midnight of the next day.
        QTest::newRow("23:59") << "23:59 Spät" << "Spät" << "23:59" << "+00:00" << false;
    }
    void eintrag()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, subject);
        QFETCH(QString, start);
        QFETCH(QString, ende);
        QFETCH(bool, ganztags);
        const QDate tag(2049, 3, 17);
        const KalenderEintrag e = KalenderExport::eintrag(tag, meldung);
        QCOMPARE(e.subject, subject);
        QCOMPARE(e.body, subject);
        QCOMPARE(e.start, (Ortszeit{tag, QTime::fromString(start, QStringLiteral("HH:mm"))}));
        const QDate endeTag = ende.startsWith(u'+') ? tag.addDays(1) : tag;
        QCOMPARE(e.end, (Ortszeit{endeTag, QTime::fromString(ende.right(5), QStringLiteral("HH:mm"))}));
        QCOMPARE(e.allDay, ganztags);
    }

    void kennung_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("geht");
        QTest::newRow("* alle") << "*" << "Anna" << true;
        QTest::newRow("** alle") << "**" << "Bert" << true;
        QTest::newRow("! alle") << "!" << "Bert" << true;
        QTest::newRow("name") << "anna" << "ANNA" << true;
        QTest::newRow("name, alle") << "Anna" << "Alle" << true;
        QTest::newRow("name, alle in namen") << "Anna" << "Kalle" << true;
        QTest::newRow("name, fremder") << "Anna" << "Bert" << false;
        QTest::newRow("!name") << "!Anna" << "Anna" << true;
        QTest::newRow("!name, alle") << "!Anna" << "Alle" << false;
        QTest::newRow("max") << "max" << "Maxi" << true;
        QTest::newRow("!max") << "!max" << "Alle" << false;
        QTest::newRow("!max trifft") << "!max" << "Max" << true;
        QTest::newRow("muster") << "m?x" << "Mix" << true;
    }
    void kennung()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, adresse);
        QFETCH(bool, geht);
        QCOMPARE(KalenderExport::passt(adresse, KalenderExport::kennung(eingabe)), geht);
    }

    void prozent()
    {
        QCOMPARE(KalenderExport::prozent(0, 1), 100);
        QCOMPARE(KalenderExport::prozent(0, 3), 0);
        QCOMPARE(KalenderExport::prozent(1, 3), 50);
        QCOMPARE(KalenderExport::prozent(2, 3), 100);
    }

    // Every item back from the file, valid, timed ones floating, all-day ones
    // dates with the next day as end; the old items are gone.
    void dateiStore()
    {
        const QString pfad = KalenderDateiVorgabe();
        QCOMPARE(pfad, ordnerDat + QStringLiteral("/Delvor.ics"));
        for (int lauf = 0; lauf < 2; ++lauf) {
            ICalDateiStore s(pfad);
            QString meldung;
            QVERIFY(s.open(&meldung));
            QVERIFY(s.removeAll(&meldung));
            const QDate tag(2049, 3, 17);
            QVERIFY(s.add(KalenderExport::eintrag(tag, QStringLiteral("10:30-11:15 Besprechung; mit, Komma")), &meldung));
            QVERIFY(s.add(KalenderExport::eintrag(tag, QStringLiteral("Urlaub\r\nSonne ") + QString(100, u'ä')), &meldung));
            QVERIFY(s.commit(&meldung));
        }
        const QByteArray text = lesen(pfad);
        QVERIFY(text.contains("\r\n"));
        bool gueltig = false;
        const QList<Gelesen> g = einlesen(text, &gueltig);
        QVERIFY(gueltig);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].summary, QStringLiteral("Besprechung; mit, Komma"));
        QCOMPARE(g[0].start, QStringLiteral("20490317T103000"));
        QCOMPARE(g[0].end, QStringLiteral("20490317T111500"));
        QVERIFY(g[0].floating);
        QVERIFY(!g[0].startDatum);
        QCOMPARE(g[1].summary, QStringLiteral("Urlaub\nSonne ") + QString(100, u'ä'));
        QCOMPARE(g[1].description, g[1].summary);
        QCOMPARE(g[1].start, QStringLiteral("20490317"));
        QCOMPARE(g[1].end, QStringLiteral("20490318"));
        QVERIFY(g[1].startDatum);
    }

    // A failed commit leaves the former calendar byte for byte; a file that is
    // no calendar is never overwritten.
    void fehlschlag()
    {
        const QString pfad = KalenderDateiVorgabe();
        {
            ICalDateiStore s(pfad);
            QString meldung;
            QVERIFY(s.open(&meldung));
            QVERIFY(s.add(KalenderExport::eintrag(QDate(2049, 3, 17), QStringLiteral("Alt")), &meldung));
            QVERIFY(s.commit(&meldung));
        }
        const QByteArray vorher = lesen(pfad);
        ICalDateiStore s(pfad);
        QString meldung;
        QVERIFY(s.open(&meldung));
        QVERIFY(s.removeAll(&meldung));
        QVERIFY(s.add(KalenderExport::eintrag(QDate(2049, 3, 18), QStringLiteral("Neu")), &meldung));
        TextDatei::setStoerung([](TextDatei::Schritt schritt, const QString &) {
            return schritt == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
        });
        QVERIFY(!s.commit(&meldung));
        QVERIFY(meldung.contains(QStringLiteral("Datenträger ist voll")));
        QCOMPARE(lesen(pfad), vorher);

        TextDatei::setStoerung({});
        TestUmgebung::writeFile(pfad, {"kein Kalender"});
        ICalDateiStore fremd(pfad);
        QVERIFY(!fremd.open(&meldung));
        QCOMPARE(lesen(pfad), QByteArray("kein Kalender\r\n"));
    }

    // A file of two calendar blocks, each with another program's event and
    // its to-do or journal entry: rewritten, the events make room for ours
    // (the command replaces every item) and everything else of both blocks
    // comes back as it was, read by libical.
    void fremdeTeile()
    {
        const QString pfad = KalenderDateiVorgabe();
        TestUmgebung::writeFile(
            pfad, {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Andere//Kalender//DE", "X-WR-CALNAME:Familie",
                   "BEGIN:VTIMEZONE", "TZID:Europe/Berlin", "BEGIN:STANDARD", "DTSTART:19701025T030000",
                   "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "END:STANDARD", "END:VTIMEZONE",
                   "BEGIN:VEVENT", "UID:fremd-1", "DTSTAMP:20260101T000000Z",
                   "DTSTART;TZID=Europe/Berlin:20260101T100000", "SUMMARY:Fremdes Ereignis", "BEGIN:VALARM",
                   "ACTION:DISPLAY", "TRIGGER:-PT15M", "DESCRIPTION:Erinnerung", "END:VALARM", "END:VEVENT",
                   "BEGIN:VTODO", "UID:aufgabe-1", "DTSTAMP:20260101T000000Z", "SUMMARY:Fenster putzen",
                   "DESCRIPTION:Eine Beschreibung\\, so lang\\, dass ihre Zeile gefaltet werden m",
                   " uss\\, auch hier", "END:VTODO",
                   "BEGIN:X-ANDERE-NOTIZ", "X-INHALT:bleibt", "END:X-ANDERE-NOTIZ", "END:VCALENDAR",
                   "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Dritte//Journal//DE",
                   "BEGIN:VJOURNAL", "UID:journal-1", "DTSTAMP:20260101T000000Z", "SUMMARY:Tagebuch",
                   "END:VJOURNAL", "BEGIN:VEVENT", "UID:fremd-2", "DTSTAMP:20260101T000000Z",
                   "DTSTART:20260102T100000", "SUMMARY:Zweites fremdes Ereignis", "END:VEVENT",
                   "BEGIN:VTODO", "UID:aufgabe-2", "DTSTAMP:20260101T000000Z", "SUMMARY:Zweite Aufgabe",
                   "END:VTODO", "END:VCALENDAR"});
        ICalDateiStore s(pfad);
        QString meldung;
        QVERIFY2(s.open(&meldung), qPrintable(meldung));
        QVERIFY(s.removeAll(&meldung));
        QVERIFY(s.add(KalenderExport::eintrag(QDate(2049, 3, 17), QStringLiteral("10:30 Unser Termin")), &meldung));
        QVERIFY(s.commit(&meldung));
        const QByteArray text = lesen(pfad);
        QCOMPARE(zeilenfehler(text), QStringList());
        QCOMPARE(bestand(text),
                 (QStringList{"1 VERSION 2.0", "1 PRODID -//Andere//Kalender//DE", "1 X-WR-CALNAME Familie",
                              "1 VTIMEZONE Europe/Berlin",
                              "1 VTODO Fenster putzen | Eine Beschreibung, so lang, dass ihre Zeile gefaltet werden "
                              "muss, auch hier",
                              "1 X X-INHALT bleibt", "1 VEVENT Unser Termin | Unser Termin", "2 VERSION 2.0", "2 PRODID -//Dritte//Journal//DE",
                              "2 VJOURNAL Tagebuch | ", "2 VTODO Zweite Aufgabe | "}));
        QVERIFY(text.contains("BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\n"
                              "TZOFFSETTO:+0100\r\nEND:STANDARD\r\n"));
    }

    // A file that is no run of calendar blocks is refused and stays as it was.
    void keineKalenderbloecke_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("Zeile danach") << QStringList{"BEGIN:VCALENDAR", "VERSION:2.0", "END:VCALENDAR", "Nachtrag"};
        QTest::newRow("ohne Ende") << QStringList{"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VTODO", "SUMMARY:x",
                                                  "END:VTODO"};
        QTest::newRow("Ende ohne Anfang") << QStringList{"BEGIN:VCALENDAR", "END:VTODO", "END:VCALENDAR"};
        QTest::newRow("Ereignis allein") << QStringList{"BEGIN:VEVENT", "UID:x", "SUMMARY:x", "END:VEVENT"};
        // Calendar programs read no calendar in these: the first line does
        // not begin with BEGIN.
        const QStringList rest{"VERSION:2.0", "BEGIN:VEVENT", "UID:x", "SUMMARY:x", "END:VEVENT", "END:VCALENDAR"};
        QTest::newRow("Blank davor") << QStringList{" BEGIN:VCALENDAR"} + rest;
        QTest::newRow("Tab davor") << QStringList{"\tBEGIN:VCALENDAR"} + rest;
        QTest::newRow("Seitenvorschub davor") << QStringList{"\fBEGIN:VCALENDAR"} + rest;
        QTest::newRow("Leerzeile, dann Blank davor") << QStringList{"", " BEGIN:VCALENDAR"} + rest;
    }
    void keineKalenderbloecke()
    {
        QFETCH(QStringList, zeilen);
        const QString pfad = TestUmgebung::writeFile(KalenderDateiVorgabe(), zeilen);
        const QByteArray vorher = lesen(pfad);
        ICalDateiStore s(pfad);
        QString meldung;
        QVERIFY(!s.open(&meldung));
        QCOMPARE(meldung, QStringLiteral("Die Datei »") + pfad + QStringLiteral("« ist kein iCalendar-Kalender."));
        QVERIFY(!s.commit(&meldung));
        QCOMPARE(lesen(pfad), vorher);
    }

    // A line of another program that begins with 75 or more form feeds or
    // vertical tabs: every export folds it so that it reads back as it was,
    // and the lines around it stay as they were, export after export.
    void fremdeZeileGefaltet_data()
    {
        QTest::addColumn<QByteArray>("anfang");
        QTest::addColumn<bool>("nachKomponente");
        QTest::newRow("74 Seitenvorschübe") << QByteArray(74, '\f') << false;
        QTest::newRow("75 Seitenvorschübe") << QByteArray(75, '\f') << false;
        QTest::newRow("80 Seitenvorschübe") << QByteArray(80, '\f') << false;
        QTest::newRow("75 vertikale Tabs") << QByteArray(75, '\v') << false;
        QTest::newRow("200 gemischt") << QByteArray("\f\v").repeated(100) << false;
        QTest::newRow("75 nach einer Komponente") << QByteArray(75, '\f') << true;
        QTest::newRow("150 nach einer Komponente") << QByteArray(150, '\v') << true;
    }
    void fremdeZeileGefaltet()
    {
        QFETCH(QByteArray, anfang);
        QFETCH(bool, nachKomponente);
        const QByteArray fremd = anfang + "X-NOTIZ:bleibt";
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Andere//Kalender//DE\r\n";
        if (nachKomponente)
            text += "BEGIN:VTODO\r\nUID:aufgabe-1\r\nSUMMARY:Fenster putzen\r\nEND:VTODO\r\n";
        text += fremd + "\r\nEND:VCALENDAR\r\n";
        const QString pfad = KalenderDateiVorgabe();
        TestUmgebung::writeBytes(pfad, text);
        for (int lauf = 1; lauf <= 3; ++lauf) {
            ICalDateiStore s(pfad);
            QString meldung;
            QVERIFY2(s.open(&meldung), qPrintable(QStringLiteral("Lauf %1: ").arg(lauf) + meldung));
            QVERIFY(s.removeAll(&meldung));
            QVERIFY(s.add(KalenderExport::eintrag(QDate(2049, 3, 17), QStringLiteral("Unser Termin")), &meldung));
            QVERIFY(s.commit(&meldung));
            const QByteArray datei = lesen(pfad);
            QCOMPARE(zeilenfehler(datei), QStringList());
            const QList<QByteArray> zeilen = QByteArray(datei).replace("\r\n ", "").split('\n');
            QVERIFY(zeilen.contains(fremd + '\r'));
            QVERIFY(zeilen.contains("PRODID:-//Andere//Kalender//DE\r"));
            QCOMPARE(zeilen.contains("END:VTODO\r"), nachKomponente);
        }
    }

    // A calendar that cannot be read to its end is refused with a message and
    // left as it is; nothing is written. The file here is the process's own
    // memory behind a link: it opens, and its first read fails, also for root.
    void unlesbar()
    {
        if (!QFileInfo::exists(QStringLiteral("/proc/self/mem")))
            QSKIP("no /proc/self/mem");
        const QString pfad = KalenderDateiVorgabe();
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), pfad));
        const auto ordner = [] {
            return QDir(ordnerDat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        };
        const QStringList vorher = ordner();
        ICalDateiStore s(pfad);
        QString meldung;
        QVERIFY(!s.open(&meldung));
        QCOMPARE(meldung, QStringLiteral("Der Kalender »") + pfad + QStringLiteral("« kann nicht gelesen werden."));
        QVERIFY(!s.commit(&meldung));
        QCOMPARE(QFileInfo(pfad).symLinkTarget(), QStringLiteral("/proc/self/mem"));
        QCOMPARE(ordner(), vorher);
    }

    // Floating clock times are written as they stand: the hour the clock
    // skips when summer time begins, the hour it runs twice when it ends,
    // and the last minute of a year.
    void ortszeit_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ende");
        QTest::newRow("2025 Sommerzeit") << QDate(2025, 3, 30) << "02:30 Termin" << "20250330T023000"
                                         << "20250330T023100";
        QTest::newRow("2026 Sommerzeit") << QDate(2026, 3, 29) << "02:30 Termin" << "20260329T023000"
                                         << "20260329T023100";
        QTest::newRow("2027 Sommerzeit") << QDate(2027, 3, 28) << "02:30 Termin" << "20270328T023000"
                                         << "20270328T023100";
        QTest::newRow("Lücke von-bis") << QDate(2025, 3, 30) << "02:00-02:59 Nacht" << "20250330T020000"
                                       << "20250330T025900";
        QTest::newRow("in die Lücke") << QDate(2025, 3, 30) << "01:30-02:30 Nacht" << "20250330T013000"
                                      << "20250330T023000";
        QTest::newRow("Winterzeit") << QDate(2025, 10, 26) << "02:30 Termin" << "20251026T023000"
                                    << "20251026T023100";
        QTest::newRow("23:59") << QDate(2049, 12, 31) << "23:59 Silvester" << "20491231T235900" << "20500101T000000";
    }
    void ortszeit()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, meldung);
        QFETCH(QString, start);
        QFETCH(QString, ende);
        const QByteArray text = schreiben({KalenderExport::eintrag(tag, meldung)});
        QVERIFY(text.contains(("\r\nDTSTART:" + start + "\r\n").toLatin1()));
        bool gueltig = false;
        const QList<Gelesen> g = einlesen(text, &gueltig);
        QVERIFY(gueltig);
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].start, start);
        QCOMPARE(g[0].end, ende);
        QVERIFY(g[0].floating);
    }

    // The dates a calendar can hold are those of the years 1 to 3000; an
    // item outside is refused with a message and nothing of it written.
    void jahre_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("start");
        QTest::newRow("1") << QDate(1, 1, 1) << "10:30 Anfang" << "00010101T103000";
        QTest::newRow("3000 ganztags") << QDate(3000, 12, 31) << "Ende" << "30001231";
        QTest::newRow("3000 23:59") << QDate(3000, 12, 31) << "23:59 Ende" << "30001231T235900";
        QTest::newRow("3001") << QDate(3001, 1, 1) << "10:30 Danach" << "";
        QTest::newRow("6049") << QDate(6049, 3, 17) << "10:30 Fern" << "";
        QTest::newRow("10000") << QDate(10000, 1, 1) << "10:30 Danach" << "";
        QTest::newRow("vor 1") << QDate(-1, 12, 31) << "Davor" << "";
    }
    void jahre()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, meldung);
        QFETCH(QString, start);
        const QString pfad = KalenderDateiVorgabe();
        ICalDateiStore s(pfad);
        QString text;
        QVERIFY(s.open(&text));
        QVERIFY(s.add(KalenderExport::eintrag(QDate(2049, 3, 17), QStringLiteral("Davor")), &text));
        QCOMPARE(s.add(KalenderExport::eintrag(tag, meldung), &text), !start.isEmpty());
        if (start.isEmpty())
            QCOMPARE(text, QStringLiteral("Der Termin am ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
                               + QStringLiteral(" liegt nicht in den Jahren 1 bis 3000 und kann nicht in den "
                                                "Kalender geschrieben werden."));
        QVERIFY(s.commit(&text));
        bool gueltig = false;
        const QList<Gelesen> g = einlesen(lesen(pfad), &gueltig);
        QVERIFY(gueltig);
        QCOMPARE(g.size(), start.isEmpty() ? 1 : 2);
        if (!start.isEmpty()) {
            QCOMPARE(g[1].start, start);
            QCOMPARE(g[1].summary, KalenderExport::eintrag(tag, meldung).subject);
        }
    }

    // Lines are folded to at most 75 octets between characters, every line
    // ends with CR LF: texts of 60 to 80 "x" ending in a character of two,
    // three or four UTF-8 octets, in a short and a longer property.
    void faltung_data()
    {
        QTest::addColumn<QString>("text");
        const QStringList zeichen = {QStringLiteral("ü"), QStringLiteral("€"), QStringLiteral("\U0001F600")};
        for (const QString &z : zeichen) {
            for (int n = 60; n <= 80; ++n)
                QTest::addRow("%d Oktette, %d x", int(z.toUtf8().size()), n) << QString(n, u'x') + z;
        }
    }
    void faltung()
    {
        QFETCH(QString, text);
        KalenderEintrag e;
        e.start = {QDate(2049, 3, 17), QTime(0, 0)};
        e.subject = text;
        e.body = text;
        const QByteArray datei = schreiben({e});
        QVERIFY(!datei.isEmpty());
        QCOMPARE(zeilenfehler(datei), QStringList());
        bool gueltig = false;
        const QList<Gelesen> g = einlesen(datei, &gueltig);
        QVERIFY(gueltig);
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].summary, text);
        QCOMPARE(g[0].description, text);
    }

    // Control characters go out as blanks: nothing after a NUL is lost, no
    // raw control character reaches the file; line breaks stay line breaks.
    void steuerzeichen()
    {
        const QString roh = QStringLiteral("Vor") + QChar(0) + QStringLiteral("Nach\tTab\x01\x1b\x7f") + QChar(0x85)
                            + QStringLiteral("\rEnde\r\nZeile");
        const QByteArray datei = schreiben({KalenderExport::eintrag(QDate(2049, 3, 17), roh)});
        QCOMPARE(zeilenfehler(datei), QStringList());
        for (char c : datei)
            QVERIFY2(uchar(c) >= 0x20 || c == '\r' || c == '\n', QByteArray::number(uchar(c)).constData());
        bool gueltig = false;
        const QList<Gelesen> g = einlesen(datei, &gueltig);
        QCOMPARE(g.size(), 1);
        const QString erwartet = QStringLiteral("Vor Nach Tab     Ende\nZeile");
        QCOMPARE(g[0].summary, erwartet);
        QCOMPARE(g[0].description, erwartet);
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestKalenderExport)
#include "test_kalenderexport.moc"
