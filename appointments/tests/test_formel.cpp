// The message formula language: the vocabulary for a fixed reference day, the
// grammar of the scaled distance, working days across holidays, the
// abbreviation list, broken and unknown formulas and calculations.
#include "Formel.h"

#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QDir>
#include <QTest>

class TestFormel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        // Today is not the reference day: placeholders show 1.12.2026.
        Uhr::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {"[Zyklisch]", "01.01=Neujahr", "[Einmalig]", "06.04.2007=Karfreitag",
                                 "09.04.2007=Ostermontag"});
        m_vorher = QDir::currentPath();
        QDir::setCurrent(m_env->root());
        TestUmgebung::writeFile(m_env->root() + QStringLiteral("/kuerzel.LST"),
                                {"geb\tGeburtstag von {t}.{m}.", "GEB\tzweite Zeile", "tmj\t{t}.{m}.{j}",
                                 "leer\t", "kette\t{geb} in {diffta:}", "gebx Ohne Tab"});
    }
    void cleanup()
    {
        QDir::setCurrent(m_vorher);
        m_env.reset();
    }

    // Reference day Thursday 15.03.2007 unless the row names another.
    void vokabular_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("referenz");
        QTest::addColumn<QString>("termin");
        QTest::addColumn<QString>("erwartet");
        const struct { const char *text, *referenz, *termin, *erwartet; } faelle[] = {
            {"{TEST}", "15.03.2007", "20.03.2007", "ok"},
            {"{mt}", "15.03.2007", "20.03.2007", "3,46875"},
            {"{t}.{m}.{j} direkt", "15.03.2007", "20.03.2007", "1.12.6 direkt"},
            // The scaled distance and its grammar.
            {"seit {diff:01.03.2007}", "15.03.2007", "", "seit 14 Tagen"},
            {"noch {diff:29.03.2007}", "15.03.2007", "", "noch 14 Tage"},
            {"{diff:16.03.2007}", "15.03.2007", "", "1 Tag"},
            {"erst seit {diff:16.03.2007}", "15.03.2007", "", "erst seit 1 Tag"},
            {"{diff:15.03.2007}", "15.03.2007", "", "0 Tage"},
            {"Geburt vor {diff:08.03.2007}", "15.03.2007", "", "Geburt vor 7 Tagen"},
            {"vor {diff:08.03.2007}", "15.03.2007", "", "vor 7 Tage"},
            {"Abflug in {diff:17.03.2007}", "15.03.2007", "", "Abflug in 2 Tagen"},
            {"in {diff:17.03.2007}", "15.03.2007", "", "in 2 Tage"},
            {"Er wird {diff:04.04.2007} alt", "15.03.2007", "", "Er wird 20 Tage alt"},
            {"Urlaub seit {diff:01.02.2007}", "15.03.2007", "", "Urlaub seit 6,0 Wochen"},
            {"{diff:01.02.2007}", "15.03.2007", "", "6,0 Woche"},
            {"Umzug vor {DIFF:01.09.2006}", "15.03.2007", "", "Umzug vor 6,4 Monaten"},
            {"{diff:15.03.2005} her", "15.03.2007", "", "2,0 Jahre her"},
            {"{diff: 1.3.2007 }", "15.03.2007", "", "14 Tage"},
            {"{diff:}", "15.03.2007", "20.03.2007", "5 Tage"},
            {"{diff:xyz}", "15.03.2007", "20.03.2007", "5 Tage"},
            // Working days, without and across holidays.
            {"{diffwt:19.03.2007}", "15.03.2007", "", "3 Werktagen"},
            {"{diffat:19.03.2007}", "15.03.2007", "", "2 Arbeitstagen"},
            {"{diffat2:19.03.2007}", "15.03.2007", "", "2"},
            {"{diffwt:15.03.2007}", "15.03.2007", "", "0 Werktagen"},
            {"{diffat:15.03.2007}", "15.03.2007", "", "0 Arbeitstagen"},
            {"{diffwt:10.04.2007}", "05.04.2007", "", "2 Werktagen"},
            {"{diffat:10.04.2007}", "05.04.2007", "", "1 Arbeitstag"},
            {"{diffwt:05.04.2007}", "10.04.2007", "", "2 Werktagen"},
            {"{diffwt:01.01.1990}", "15.03.2007", "", "3999 Werktagen"},
            // Days and years.
            {"{diffta:}", "15.03.2007", "20.03.2007", "5 Tage"},
            {"{diffta2:20.03.2007}", "15.03.2007", "", "5"},
            {"{diffta:14.03.2007}", "15.03.2007", "", "1 Tag"},
            {"{diffja:01.12.1960}", "15.03.2007", "", "47 Jahre"},
            {"{diffja:31.12.2006}", "15.03.2007", "", "1 Jahr"},
            {"{diffja2:01.12.1960}", "15.03.2007", "", "47"},
            {"{DifMja:01.12.1960}", "15.03.2007", "20.03.2000", "40 Jahre"},
            {"{difmja2:01.12.1960}", "15.03.2007", "20.03.2000", "40"},
            // Cycle counter.
            {"{zykluszähler:12}. Treffen", "15.03.2007", "", "12. Treffen"},
            {"{Zykluszähler:2.5}", "15.03.2007", "", "2.5"},
            {"{ZYKLUSZÄHLER:123456}", "15.03.2007", "", "1234"},
            {"{zykluszähler:abc}", "15.03.2007", "", "0"},
            // Broken formula date: the error text stays and blocks the rest.
            {"{diff:} und {test}", "15.03.2007", "kein Datum", "{formeldatum: kein datum ist fehlerhaft} und {test}"},
            // An unknown formula stops every later one.
            {"{Foo} {diffta2:20.03.2007}", "15.03.2007", "", "{foo} {diffta2:20.03.2007}"},
            {"{} {test}", "15.03.2007", "", "{} {test}"},
            {"a } b {test}", "15.03.2007", "", "a } b {test}"},
            {"Pfad %HOME% bleibt", "15.03.2007", "", "Pfad %HOME% bleibt"},
            // Abbreviations.
            {"{GEB}", "15.03.2007", "", "Geburtstag von 15.3."},
            {"{tmj}", "15.03.2007", "", "15.3.2007"},
            {"x{leer}y", "15.03.2007", "", "xy"},
            {"{kette}", "15.03.2007", "20.03.2007", "Geburtstag von 15.3. in 5 Tage"},
            {"{gebx}", "15.03.2007", "", "{gebx}"},
            // Calculations after the formulas.
            {"[1+1]", "15.03.2007", "", "2,00"},
            {"noch [{diffta2:29.03.2007}/7;0] Wochen   ", "15.03.2007", "", "noch 2 Wochen"},
            // Reference day that is no date.
            {"{test}", "32.03.2007", "", "32.03.2007 ist kein gültiges Datum!"},
        };
        for (const auto &f : faelle)
            QTest::addRow("%s @ %s", f.text, f.referenz)
                << QString::fromUtf8(f.text) << QString::fromUtf8(f.referenz) << QString::fromUtf8(f.termin)
                << QString::fromUtf8(f.erwartet);
    }
    void vokabular()
    {
        QFETCH(QString, text);
        QFETCH(QString, referenz);
        QFETCH(QString, termin);
        QFETCH(QString, erwartet);
        QCOMPARE(FormelnAuswerten(text, referenz, termin), erwartet);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void referenzAlsDatum()
    {
        QCOMPARE(FormelnAuswerten(QStringLiteral("{t}{diffta:}"), QDate(2007, 3, 15), QDate(2007, 3, 20)),
                 QStringLiteral("{t}5 Tage").replace(QStringLiteral("{t}"), QStringLiteral("1")));
        QCOMPARE(FormelnAuswerten(QStringLiteral("{test}"), QDate(), QString()),
                 QStringLiteral(" ist kein gültiges Datum!"));
    }

    void ohneKuerzelDatei()
    {
        QFile::remove(m_env->root() + QStringLiteral("/kuerzel.LST"));
        QCOMPARE(FormelnAuswerten(QStringLiteral("{geb}"), QStringLiteral("15.03.2007"), QString()),
                 QStringLiteral("{geb}"));
    }

    void berechnungenAbgeschaltet()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Berechnungen"), QStringLiteral("0"));
        QCOMPARE(FormelnAuswerten(QStringLiteral("[1+1] {test}"), QStringLiteral("15.03.2007"), QString()),
                 QStringLiteral("[1+1] ok"));
    }

    // A years formula counted from an appointment date that is no date goes
    // to the error handler once; Cancel empties the result.
    void fehlerGehtAnDenFehlerdienst_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Cancel") << int(Dialog::Cancel) << QString();
        QTest::newRow("No") << int(Dialog::No) << QStringLiteral("{difmja:01.12.1960} {test}");
    }
    void fehlerGehtAnDenFehlerdienst()
    {
        QFETCH(int, antwort);
        QFETCH(QString, erwartet);
        Dialog::queueAnswer(antwort);
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DifMja:01.12.1960} {test}"), QStringLiteral("15.03.2007"),
                                  QStringLiteral("kaputt")),
                 erwartet);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("beim Auswerten der Formeln")));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    QString m_vorher;
};

DELVOR_TEST_MAIN(TestFormel)
#include "test_formel.moc"
