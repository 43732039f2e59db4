// The calendar export's rules (which appointments go by the identifier, the
// item of one appointment) and the iCalendar file store: every item read back
// by libical and valid by its restriction checks, floating local times, dates
// for all-day items, and the old file whole after a failure.
#include "CalendarStore.h"
#include "KalenderExport.h"

#include "Ordner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"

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
        QCOMPARE(e.start, QDateTime(tag, QTime::fromString(start, QStringLiteral("HH:mm"))));
        QCOMPARE(e.end, QDateTime(tag, QTime::fromString(ende, QStringLiteral("HH:mm"))));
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

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestKalenderExport)
#include "test_kalenderexport.moc"
