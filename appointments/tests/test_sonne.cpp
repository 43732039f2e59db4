// Sun times: the packed coordinates, the formula with its intermediate
// values, the output window's sun text, the sun table and the calendar
// sheet's sun line, also where the sun neither rises nor sets.
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Sonne.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QTest>

#include <cmath>

namespace {

void setze(const QString &schluessel, const QString &wert, const QString &abschnitt = QString())
{
    IniWrite(QString(), abschnitt, schluessel, wert);
}

// A test home with the settings lines given, the debug log switched on.
void einrichten(TestUmgebung &env, QStringList delvor = {}, const QString &ut = QString())
{
    QStringList zeilen{QStringLiteral("[Allgemein]"), QStringLiteral("DebugMode=1")};
    if (!ut.isNull())
        zeilen << QStringLiteral("UT=") + ut;
    zeilen << QStringLiteral("[Delvor]") << delvor;
    TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), zeilen);
    OrdnerInit();
}

bool nahe(double a, double b, double toleranz)
{
    return std::fabs(a - b) <= toleranz;
}

Sonne::Einstellungen vorgaben(const QString &format = QStringLiteral("HH:M0"))
{
    Sonne::Einstellungen e;
    e.zeitFormat = format;
    return e;
}

} // namespace

class TestSonne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gepackt_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<double>("grad");
        QTest::newRow("53.48") << 53.48 << 53.8;
        QTest::newRow("10.25") << 10.25 << 10.416667;
        QTest::newRow("53.4812") << 53.4812 << 53.80333;
        QTest::newRow("48.0830") << 48.0830 << 48.141667;
        QTest::newRow("11.34") << 11.34 << 11.566667;
        QTest::newRow("0") << 0.0 << 0.0;
    }
    void gepackt()
    {
        QFETCH(double, wert);
        QFETCH(double, grad);
        QVERIFY2(nahe(Sonne::GradAusGepackt(wert), grad, 5e-6), qPrintable(QString::number(Sonne::GradAusGepackt(wert), 'f', 8)));
    }

    void zwischenwerte()
    {
        // 21 June 2024 at the default place in summer time.
        const Sonne::Rechnung r = Sonne::SonnenZeiten(QDate(2024, 6, 21), 53.8, Sonne::GradAusGepackt(10.25), 30, 0);
        QVERIFY(nahe(r.l, 19.58333, 5e-6));
        QVERIFY(nahe(r.n, 179.15045, 5e-6));
        QVERIFY(nahe(r.delta, -23.49742, 5e-6));
        QVERIFY(nahe(r.e, -0.02450, 5e-6));
        QVERIFY(nahe(r.x, -0.5940, 5e-5));
        QVERIFY(nahe(r.h, 126.44298, 5e-6));
        QVERIFY(nahe(r.aufgang, 4.82052, 5e-6));
        QVERIFY(nahe(r.untergang, 21.83959, 5e-6));
        QVERIFY(nahe(r.kulmination, 13.33006, 5e-6));
        QCOMPARE(r.lage, Sonne::Lage::Normal);
        // The year plays no part.
        const Sonne::Rechnung r2 = Sonne::SonnenZeiten(QDate(2031, 6, 21), 53.8, Sonne::GradAusGepackt(10.25), 30, 0);
        QCOMPARE(r2.aufgang, r.aufgang);
        QCOMPARE(r2.untergang, r.untergang);
        // 1 January: the angle of the date is 10.
        QVERIFY(nahe(Sonne::SonnenZeiten(QDate(2024, 1, 1), 53.8, 10.4, 15, 0).n, 10, 1e-12));
    }

    void zone()
    {
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 6, 21), true).name, QStringLiteral("MESZ"));
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 6, 21), true).meridian, 30.0);
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 1, 1), true).name, QStringLiteral("MEZ"));
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 1, 1), true).meridian, 15.0);
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 6, 21), false).name, QString());
        QCOMPARE(Sonne::ZoneDesTages(QDate(2024, 6, 21), false).meridian, 15.0);
    }

    void sonnenText_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<bool>("sommerzeit");
        QTest::addColumn<double>("ut");
        QTest::addColumn<QString>("text");
        QTest::newRow("defaults") << QDate(2024, 6, 21) << true << 1.0
                                  << "04:50 Sonnenaufgang\r\n21:50 Sonnenuntergang\r\n13:20 Kulmination (MESZ)";
        QTest::newRow("MESZ 0: one hour earlier") << QDate(2024, 6, 21) << false << 1.0
                                                  << "03:50 Sonnenaufgang\r\n20:50 Sonnenuntergang\r\n12:20 Kulmination";
        // Regression: a zone ahead of UT got the sun an hour early.
        QTest::newRow("UT 2: one hour later") << QDate(2024, 6, 21) << true << 2.0
                                              << "05:50 Sonnenaufgang\r\n22:50 Sonnenuntergang\r\n14:20 Kulmination (MESZ)";
        QTest::newRow("UT 0: one hour earlier") << QDate(2024, 6, 21) << true << 0.0
                                                << "03:50 Sonnenaufgang\r\n20:50 Sonnenuntergang\r\n12:20 Kulmination (MESZ)";
        QTest::newRow("winter") << QDate(2024, 1, 1) << true << 1.0
                                << "08:40 Sonnenaufgang\r\n16:00 Sonnenuntergang\r\n12:20 Kulmination (MEZ)";
    }
    void sonnenText()
    {
        QFETCH(QDate, datum);
        QFETCH(bool, sommerzeit);
        QFETCH(double, ut);
        QFETCH(QString, text);
        TestUmgebung env;
        OrdnerInit();
        Sonne::Einstellungen e = vorgaben();
        e.sommerzeit = sommerzeit;
        e.ut = ut;
        const Sonne::Anzeige a = Sonne::SonneAnzeigeBerechnen(datum, e);
        QCOMPARE(a.text, text);
        QCOMPARE(a.tipp, QStringLiteral("Tages- und Nachtstunden für den ") + datum.toString(QStringLiteral("dd.MM.yyyy")));
    }

    void anzeigeAusDenEinstellungen()
    {
        TestUmgebung env;
        einrichten(env);
        QStringList fortschritt;
        const auto a = Sonne::SonneAnzeigen(QDate(2024, 6, 21), [&](const QString &t) { fortschritt << t; });
        QVERIFY(a);
        QCOMPARE(a->text, QStringLiteral("04:50 Sonnenaufgang\r\n21:50 Sonnenuntergang\r\n13:20 Kulmination (MESZ)"));
        QCOMPARE(fortschritt, QStringList({QStringLiteral("Terminausgabe ... Sonne / Init"),
                                           QStringLiteral("Terminausgabe ... Sonne / Berechnung"),
                                           QStringLiteral("Terminausgabe ... Sonne / Grafik")}));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SunTimeForm"), QStringLiteral("?")), QStringLiteral("HH:M0"));
        const QString log = TextDatei::readLines(DebugFile).join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("Terminausgabe ... Sonne / Date:21.06.2024.")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Terminausgabe ... Sonne / B:53,80 L:10,42 Zone:0,00 X:04:50 Sonnenaufgang~")),
                 qPrintable(log));

        setze(QStringLiteral("Sonnenzeit"), QStringLiteral("0"));
        fortschritt.clear();
        QVERIFY(!Sonne::SonneAnzeigen(QDate(2024, 6, 21), [&](const QString &t) { fortschritt << t; }));
        QVERIFY(fortschritt.isEmpty());
    }

    void tabelle()
    {
        const QString text = QStringLiteral("04:50 Sonnenaufgang\r\n21:50 Sonnenuntergang\r\n13:20 Kulmination (MESZ)");
        QCOMPARE(Sonne::SonnenTabellenZeile(QDate(2024, 6, 21), text),
                 QStringLiteral("21.06.2024\t04:50  21:50  13:20  (MESZ)"));
        TestUmgebung env;
        OrdnerInit();
        const QStringList jahr = Sonne::SonnenTabelle(2024, vorgaben());
        QCOMPARE(jahr.size(), 366);
        QCOMPARE(jahr.first(), QStringLiteral("01.01.2024\t08:40  16:00  12:20  (MEZ)"));
        QCOMPARE(jahr[172], QStringLiteral("21.06.2024\t04:50  21:50  13:20  (MESZ)"));
        QVERIFY(jahr.last().startsWith(QStringLiteral("31.12.2024\t")));
    }

    void kalenderZeile_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QStringList>("delvor");
        QTest::addColumn<QString>("ut");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("summer") << QDate(2024, 6, 21) << QStringList() << QString() << "Sonne: 04:49-21:50 (MESZ)";
        QTest::newRow("winter") << QDate(2024, 12, 21) << QStringList() << QString() << "Sonne: 08:37-15:55 (MEZ)";
        QTest::newRow("MESZ 0") << QDate(2024, 6, 21) << QStringList{"MESZ=0"} << QString() << "Sonne: 03:49-20:50";
        // Regression: UT moved the times the wrong way; UT 2 is one hour later.
        QTest::newRow("UT 2") << QDate(2024, 6, 21) << QStringList() << "2" << "Sonne: 05:49-22:50 (MESZ)";
        QTest::newRow("UT 0") << QDate(2024, 6, 21) << QStringList() << "0" << "Sonne: 03:49-20:50 (MESZ)";
        QTest::newRow("Munich") << QDate(2024, 1, 1) << QStringList{"NordBreite=48.0830", "Ostlänge=11.34"} << QString()
                                << "Sonne: 08:06-16:28 (MEZ)";
        QTest::newRow("other year") << QDate(2031, 12, 21) << QStringList() << QString() << "Sonne: 08:37-15:55 (MEZ)";
        QTest::newRow("own format") << QDate(2024, 6, 21) << QStringList{"SunTimeForm2=HH:M0"} << QString()
                                    << "Sonne: 04:50-21:50 (MESZ)";
        QTest::newRow("80 N June") << QDate(2027, 6, 21) << QStringList{"NordBreite=80"} << QString()
                                   << "Sonne: --:-- - --:-- (MESZ)";
        QTest::newRow("80 N December") << QDate(2027, 12, 21) << QStringList{"NordBreite=80"} << QString()
                                       << "Sonne: --:-- - --:-- (MEZ)";
    }
    void kalenderZeile()
    {
        QFETCH(QDate, datum);
        QFETCH(QStringList, delvor);
        QFETCH(QString, ut);
        QFETCH(QString, zeile);
        TestUmgebung env;
        einrichten(env, delvor, ut);
        QCOMPARE(Sonne::SunTimesText(datum), zeile);
        QVERIFY(TextDatei::readLines(DebugFile).join(u'\n').contains(
            QStringLiteral("Terminausgabe ... Sonne / Date:") + datum.toString(QStringLiteral("dd.MM.yyyy."))));
    }

    void kalenderZeileAus_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("0") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("no number") << "aus";
    }
    void kalenderZeileAus()
    {
        QFETCH(QString, wert);
        TestUmgebung env;
        einrichten(env, {QStringLiteral("Sonnenzeit=") + wert});
        QCOMPARE(Sonne::SunTimesText(QDate(2024, 6, 21)), QString());
        QVERIFY(TextDatei::readLines(DebugFile).isEmpty());
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SunTimeForm2"), QStringLiteral("?")), QStringLiteral("?"));
    }

    void kalenderFormatWirdGeschrieben()
    {
        TestUmgebung env;
        einrichten(env);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SunTimeForm2"), QStringLiteral("?")), QStringLiteral("?"));
        Sonne::SunTimesText(QDate(2024, 6, 21));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SunTimeForm2"), QStringLiteral("?")), QStringLiteral("HH:MM"));
    }

    // No sunrise or sunset: "--:--" for both, never a division by zero.
    void polar_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<double>("breite");
        QTest::addColumn<int>("lage");
        QTest::addColumn<QString>("text");
        QTest::newRow("80 N June") << QDate(2027, 6, 21) << 80.0 << int(Sonne::Lage::Polartag)
                                   << "  --:--   Sonnenaufgang\r\n  --:--   Sonnenuntergang\r\n13:20 Kulmination (MESZ)";
        QTest::newRow("80 N December") << QDate(2027, 12, 21) << 80.0 << int(Sonne::Lage::Polarnacht)
                                       << "  --:--   Sonnenaufgang\r\n  --:--   Sonnenuntergang\r\n12:20 Kulmination (MEZ)";
        QTest::newRow("80 S June") << QDate(2027, 6, 21) << -80.0 << int(Sonne::Lage::Polarnacht)
                                   << "  --:--   Sonnenaufgang\r\n  --:--   Sonnenuntergang\r\n13:20 Kulmination (MESZ)";
        QTest::newRow("pole") << QDate(2027, 6, 21) << 90.0 << int(Sonne::Lage::Polartag)
                              << "  --:--   Sonnenaufgang\r\n  --:--   Sonnenuntergang\r\n13:20 Kulmination (MESZ)";
    }
    void polar()
    {
        QFETCH(QDate, datum);
        QFETCH(double, breite);
        QFETCH(int, lage);
        QFETCH(QString, text);
        TestUmgebung env;
        OrdnerInit();
        Sonne::Einstellungen e = vorgaben();
        e.nordBreite = breite;
        const Sonne::Anzeige a = Sonne::SonneAnzeigeBerechnen(datum, e);
        QCOMPARE(int(a.rechnung.lage), lage);
        QCOMPARE(a.text, text);
        QVERIFY(std::isfinite(a.rechnung.kulmination));
    }

    void ganzesJahrOhneAbsturz()
    {
        for (const double breite : {-89.0, -66.0, 0.0, 66.6, 70.0, 80.0, 89.99, 90.0}) {
            for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
                const Sonne::Rechnung r = Sonne::SonnenZeiten(d, breite, 10.25, 15, 0);
                QVERIFY(std::isfinite(r.aufgang) && std::isfinite(r.untergang) && std::isfinite(r.kulmination));
                if (r.lage == Sonne::Lage::Normal)
                    QVERIFY(r.aufgang <= r.untergang);
            }
        }
    }
};

DELVOR_TEST_MAIN(TestSonne)
#include "test_sonne.moc"
