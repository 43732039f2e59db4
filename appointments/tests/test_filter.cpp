// The appointment filter: every filter word with its edge cases, holidays,
// the share of days and the growing chance over the report window.
#include "Filter.h"

#include "Ini.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zufall.h"
#include "Z_String.h"

#include <QTest>

namespace {

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

int filter(const QString &text, const QDate &tag)
{
    return FilterAuswerten(text, QDateTime(tag, QTime(8, 0)), tag, tag, tag);
}

} // namespace

class TestFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2007, 3, 15), QTime(8, 0)));
        Zufall::seed(7);
        // Good Friday and Easter Monday 2007.
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {"[Zyklisch]", "01.01=Neujahr", "[Einmalig]", "06.04.2007=Karfreitag",
                                 "09.04.2007=Ostermontag"});
    }
    void cleanup() { m_env.reset(); }

    // Weekdays of March 2007: 12 Monday, 14 Wednesday, 15 Thursday, 16 Friday,
    // 17 Saturday, 18 Sunday; 15.03.2007 lies in week 11.
    void filterwoerter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("erwartet");
        const struct { const char *text; const char *tag; int erwartet; } faelle[] = {
            {"", "15.03.2007", 1}, {"-", "15.03.2007", 1}, {"-abc", "15.03.2007", 1}, {"  MO ", "12.03.2007", 1},
            {"Mo", "15.03.2007", 0}, {"Montag", "12.03.2007", 1}, {"Mon", "12.03.2007", 1},
            {"Mo,Mi,Fr", "12.03.2007", 1}, {"Mo,Mi,Fr", "14.03.2007", 1}, {"Mo,Mi,Fr", "16.03.2007", 0},
            {"Mo,Mi,Fr", "15.03.2007", 0},
            {"! Mo", "12.03.2007", 1}, {"! Mo", "15.03.2007", 1}, {"!Mo", "12.03.2007", 0}, {"!Mo", "15.03.2007", 1},
            {"Sa, So", "18.03.2007", 1}, {"Sa,So", "17.03.2007", 1}, {"Sa,So", "12.03.2007", 0},
            {"!Sa;!So", "16.03.2007", 1}, {"!Sa;!So", "17.03.2007", 0}, {"!Sa;!So", "18.03.2007", 0},
            {"at", "09.04.2007", 0}, {"at", "10.04.2007", 1}, {"at", "17.03.2007", 0}, {"AT", "06.04.2007", 0},
            {"wt", "17.03.2007", 1}, {"wt", "18.03.2007", 0}, {"wt", "09.04.2007", 0}, {"wt", "12.03.2007", 1},
            {"1-7", "07.03.2007", 1}, {"1-7", "08.03.2007", 0}, {"1-7", "01.03.2007", 1}, {"15", "15.03.2007", 1},
            {"15", "16.03.2007", 0}, {"25-3", "25.03.2007", 0}, {"25-3", "03.03.2007", 0}, {"10-", "10.03.2007", 0},
            {"32", "31.03.2007", 0}, {"31", "31.03.2007", 1}, {"31", "30.03.2007", 0}, {"2.5", "02.03.2007", 1},
            {"Jan", "15.01.2007", 1}, {"Jan", "15.03.2007", 0}, {"Mär", "15.03.2007", 1}, {"MÄRZ", "15.03.2007", 1},
            {"Mrz", "15.03.2007", 0}, {"!Dez", "15.03.2007", 1}, {"!Dez", "15.12.2007", 0},
            {"kw", "15.03.2007", 0}, {"KW11", "15.03.2007", 1}, {"kw 11", "15.03.2007", 1}, {"kw12", "15.03.2007", 0},
            {"Mo;Jan", "08.01.2007", 1}, {"Mo;Jan", "12.03.2007", 0}, {"Mo;Jan", "10.01.2007", 0},
            {"Mo,Jan", "12.03.2007", 1}, {"Mo,Jan", "10.01.2007", 1}, {"Mo,Jan", "15.03.2007", 0},
            {"Mo,Di;Jan", "08.01.2007", 1}, {"Mo,Di;Jan", "09.01.2007", 0}, {"Mo,Di;Jan", "12.03.2007", 0},
            {"Mo,-", "15.03.2007", 1}, {"xyz", "15.03.2007", 0}, {"!xyz", "15.03.2007", 1},
            {"0%", "15.03.2007", 0}, {"100%", "15.03.2007", 1}, {"10%,Mo", "12.03.2007", 1},
            // Day ranges with a bound beyond the int range match as a large
            // bound does; one below 1 matches no day.
            {"1-2147483647", "15.03.2007", 1}, {"1-2147483648", "15.03.2007", 1}, {"1-99999999999", "15.03.2007", 1},
            {"1-4294967296", "31.03.2007", 1}, {"1-1E300", "15.03.2007", 1}, {"1-1E999", "15.03.2007", 1},
            {"15-2147483648", "14.03.2007", 0}, {"15-2147483648", "15.03.2007", 1}, {"31-99999999999", "31.03.2007", 1},
            {"31-99999999999", "30.03.2007", 0}, {"1--2147483649", "01.03.2007", 0}, {"1--1E999", "15.03.2007", 0},
            {"!1-2147483648", "15.03.2007", 0}, {"1-2147483648;Mär", "15.03.2007", 1}, {"Jan,1-99999999999", "15.03.2007", 1},
        };
        for (const auto &f : faelle)
            QTest::addRow("%s on %s", f.text, f.tag) << QString::fromUtf8(f.text) << d(f.tag) << f.erwartet;
    }
    void filterwoerter()
    {
        QFETCH(QString, text);
        QFETCH(QDate, tag);
        QFETCH(int, erwartet);
        QCOMPARE(filter(text, tag), erwartet);
    }

    void tagAlsText()
    {
        QCOMPARE(FilterAuswerten(QStringLiteral("Mo"), QStringLiteral("12.03.2007 10:00"), QStringLiteral("12.03.2007"),
                                 QStringLiteral("10.03.2007"), QStringLiteral("14.03.2007")),
                 1);
        QCOMPARE(FilterAuswerten(QStringLiteral("-"), QStringLiteral("32.03.2007"), QString(), QString(), QString()), 0);
        QCOMPARE(FilterAuswerten(QStringLiteral("-"), QDateTime(), QDate(), QDate(), QDate()), 0);
    }

    // "10%,Mo" on days that are no Monday: about one in ten, and the same
    // seed and clock give the same days.
    void anteilDerTage()
    {
        auto lauf = [] {
            QList<int> ergebnisse;
            for (int i = 0; i < 2000; ++i)
                ergebnisse << filter(QStringLiteral("10%,Mo"), d("15.03.2007"));
            return ergebnisse;
        };
        Zufall::seed(42);
        const QList<int> erster = lauf();
        const int gezeigt = int(std::count(erster.begin(), erster.end(), 1));
        QVERIFY2(gezeigt > 120 && gezeigt < 280, qPrintable(QString::number(gezeigt)));
        Zufall::seed(42);
        QCOMPARE(lauf(), erster);
    }

    void wachsendeChance()
    {
        const QDate ab = d("01.03.2007"), bis = d("10.03.2007");
        auto zaehlen = [&](const QDate &tag) {
            int n = 0;
            for (int i = 0; i < 3000; ++i)
                n += FilterAuswerten(QStringLiteral("Dyn%"), QDateTime(tag, QTime(8, 0)), tag, ab, bis);
            return n;
        };
        QVERIFY(zaehlen(ab) < 20);          // 0.1 %
        QCOMPARE(zaehlen(bis), 3000);       // always on the last day
        const int mitte = zaehlen(d("06.03.2007")); // 5/9 of the window: 55.6 %
        QVERIFY2(mitte > 1450 && mitte < 1900, qPrintable(QString::number(mitte)));
        // A window of a single day always shows; "!dyn%" never does there.
        const QDate tag = d("15.03.2007");
        QCOMPARE(FilterAuswerten(QStringLiteral("dyn%"), QDateTime(tag, QTime(8, 0)), tag, tag, tag), 1);
        QCOMPARE(FilterAuswerten(QStringLiteral("!dyn%"), QDateTime(tag, QTime(8, 0)), tag, tag, tag), 0);
    }

    void wachsendeChanceImProtokoll()
    {
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        const QDate ab = d("01.03.2007"), bis = d("10.03.2007");
        FilterAuswerten(QStringLiteral("dyn%"), QDateTime(bis, QTime(8, 0)), bis, ab, bis);
        QVERIFY2(ReadFileText(DebugFile).contains(QStringLiteral(
                     "Debug.dyn%   01.03.2007-10.03.2007 | 100,000% erreicht | Ausgabe wenn Rnd(0...1)=>0,0000 | Ausgabe:1")),
                 qPrintable(ReadFileText(DebugFile)));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestFilter)
#include "test_filter.moc"
