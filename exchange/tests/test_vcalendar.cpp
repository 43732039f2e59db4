// The vCalendar file of one appointment: the time rule of the message, the
// proposed file name, the twelve lines byte for byte, and every file read
// back by libical's vCalendar parser with floating local times.
#include "VCalendar.h"

#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

extern "C" {
#include <libical/ical.h>
#include <libical/icalvcal.h>
#include <libical/vcc.h>
}

namespace {

struct Gelesen
{
    QString start, ende, summary, description;
    bool utc = true;
};

// The event of the bytes as libical's vCalendar parser reads it.
Gelesen einlesen(const QByteArray &bytes)
{
    Gelesen g;
    VObject *vcal = Parse_MIME(bytes.constData(), static_cast<unsigned long>(bytes.size()));
    if (!vcal)
        return g;
    icalcomponent *cal = icalvcal_convert(vcal);
    cleanVObject(vcal);
    if (!cal)
        return g;
    icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT);
    if (ev) {
        const icaltimetype s = icalcomponent_get_dtstart(ev);
        const icaltimetype e = icalcomponent_get_dtend(ev);
        g.start = QString::fromLatin1(icaltime_as_ical_string(s));
        g.ende = QString::fromLatin1(icaltime_as_ical_string(e));
        g.utc = icaltime_is_utc(s) || icaltime_is_utc(e);
        g.summary = QString::fromLatin1(icalcomponent_get_summary(ev));
        g.description = QString::fromLatin1(icalcomponent_get_description(ev));
    }
    icalcomponent_free(cal);
    return g;
}

} // namespace

class TestVCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2049, 3, 1), QTime(9, 0)));
    }
    void cleanup() { m_env.reset(); }

    void zeitregel_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("text");
        QTest::newRow("zahnarzt") << "10:30 Zahnarzt" << "103000" << "103059" << "Zahnarzt";
        QTest::newRow("von-bis") << "10:30-11:15 Besprechung" << "103000" << "111500" << "Besprechung";
        QTest::newRow("strich mit blanks") << "10:30 - 11:15 Besprechung" << "103000" << "103059"
                                           << "- 11:15 Besprechung";
        QTest::newRow("drei ziffern") << "9:30 Arzt" << "000000" << "000000" << "9:30 Arzt";
        QTest::newRow("komma") << "10,30 Uhr Treffen" << "103000" << "103059" << ",30 Uhr Treffen";
        QTest::newRow("2500 euro") << "2500 Euro überweisen" << "000000" << "000000" << "2500 Euro überweisen";
        QTest::newRow("zeilen") << "Treffen\r\nim Büro" << "000000" << "000000" << "Treffen im Büro";
        // Only clock times count: hours 00-23, minutes 00-59.
        QTest::newRow("24:70") << "24:70 Nacht" << "000000" << "000000" << "24:70 Nacht";
        QTest::newRow("10:75") << "10:75 Spät" << "000000" << "000000" << "10:75 Spät";
        QTest::newRow("23:59") << "23:59 Spät" << "235900" << "235959" << "Spät";
        QTest::newRow("ende ungültig") << "10:30-11:75 Runde" << "103000" << "103059" << "-11:75 Runde";
    }
    void zeitregel()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, start);
        QFETCH(QString, ende);
        QFETCH(QString, text);
        const QDate tag(2049, 3, 17);
        const std::optional<QByteArray> bytes = VCalendar::inhalt(tag, meldung);
        QVERIFY(bytes);
        const QByteArray erwartet = "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20490317T" + start.toLatin1()
                                    + "\r\nDTEND:20490317T" + ende.toLatin1()
                                    + "\r\nCATEGORIES:MEETING\r\nDESCRIPTION:" + text.toLatin1()
                                    + "\r\nSUMMARY:" + text.toLatin1()
                                    + "\r\nPRIORITY:3\r\nCLASS:PRIVATE\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QCOMPARE(*bytes, erwartet);

        const Gelesen g = einlesen(*bytes);
        QCOMPARE(g.start, QStringLiteral("20490317T") + start);
        QCOMPARE(g.ende, QStringLiteral("20490317T") + ende);
        QVERIFY(!g.utc);
        QCOMPARE(g.summary, text);
        QCOMPARE(g.description, text);
    }

    // Nothing to write: the text is empty after the times.
    void leererText_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::newRow("zeit allein") << "10:30";
        QTest::newRow("von-bis allein") << "10:30-11:00";
        QTest::newRow("blanks") << "   ";
    }
    void leererText()
    {
        QFETCH(QString, meldung);
        QVERIFY(!VCalendar::inhalt(QDate(2049, 3, 17), meldung));
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("name");
        QTest::newRow("zeilen") << "Treffen\r\nim Büro" << "2049-03-17 Treffen im Büro.vcs";
        QTest::newRow("formel roh") << "10:30 Geburtstag {diffja2:01.01.2000}"
                                    << "2049-03-17 1030 Geburtstag diffja201012000.vcs";
        QTest::newRow("80 zeichen") << QString(100, u'x') << QStringLiteral("2049-03-17 ") + QString(69, u'x') + ".vcs";
    }
    void dateiname()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, name);
        QCOMPARE(VCalendar::dateiname(QDate(2049, 3, 17), meldung), name);
    }

    // A formula is worked out for the appointment's own day, not for today.
    void formelFuerDenTermin()
    {
        const std::optional<QByteArray> bytes =
            VCalendar::inhalt(QDate(2049, 3, 17), QStringLiteral("10:30 Geburtstag {diffja2:01.01.2000}"));
        QVERIFY(bytes);
        QVERIFY(bytes->contains("\r\nSUMMARY:Geburtstag 49\r\n"));
        QCOMPARE(einlesen(*bytes).summary, QStringLiteral("Geburtstag 49"));
    }

    // Umlauts go out in Windows-1252.
    void codepage()
    {
        const std::optional<QByteArray> bytes = VCalendar::inhalt(QDate(2049, 3, 17), QStringLiteral("Büro"));
        QVERIFY(bytes);
        QVERIFY(bytes->contains("SUMMARY:B\xFCro\r\n"));
    }

    // Control characters go out as blanks: nothing after a NUL is lost, no
    // raw control character reaches the file, the twelve lines stay twelve.
    void steuerzeichen()
    {
        const QString meldung = QStringLiteral("10:30\tVor") + QChar(0) + QStringLiteral("Nach\x01\x1b\x7f")
                                + QChar(0x81) + QStringLiteral("\rEnde\nZeile");
        const std::optional<QByteArray> bytes = VCalendar::inhalt(QDate(2049, 3, 17), meldung);
        QVERIFY(bytes);
        QCOMPARE(bytes->count("\r\n"), 12);
        for (char c : *bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\r' || c == '\n', QByteArray::number(uchar(c)).constData());
        QVERIFY(bytes->contains("\r\nDTSTART:20490317T103000\r\n"));
        QVERIFY(bytes->contains("\r\nSUMMARY:Vor Nach     Ende Zeile\r\n"));
        QCOMPARE(einlesen(*bytes).summary, QStringLiteral("Vor Nach     Ende Zeile"));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestVCalendar)
#include "test_vcalendar.moc"
