// The moon: position, rise and set (also against an independent ephemeris for
// a whole year), age and phase, and the texts of the moon display.
#include "Astronomie.h"
#include "Fehler.h"
#include "Ini.h"
#include "Mond.h"
#include "Ordner.h"
#include "Kalender.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QTest>

#include <cmath>
#include <optional>

namespace {

QDateTime dt(int y, int m, int d, int h = 0, int n = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n), Qt::UTC);
}

QString suchen(const QDate &d, double zone, double laenge, double breite, int art)
{
    qint16 j = static_cast<qint16>(d.year());
    qint16 m = static_cast<qint16>(d.month());
    qint16 t = static_cast<qint16>(d.day());
    return Mond::AufUntergangSuchen(j, m, t, zone, laenge, breite, static_cast<qint16>(art));
}

// A moment whose cycle fraction is anteil, counted after the reference new moon.
QDateTime beiAnteil(double anteil)
{
    const qint64 minuten = static_cast<qint64>(std::ceil(anteil * Mond::SynodischerMonat * 1440.0));
    return Mond::ReferenzNeumond().addSecs(minuten * 60);
}

// One day of the reference file: rise and set in UT, empty when none.
struct Referenztag
{
    QDate datum;
    std::optional<QDateTime> auf;
    std::optional<QDateTime> unter;
};

QList<Referenztag> referenz()
{
    QFile f(qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/moon-frankfurt-2027.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Referenztag> tage;
    const auto zeit = [](const QString &s) -> std::optional<QDateTime> {
        if (s.trimmed().isEmpty())
            return std::nullopt;
        QDateTime z = QDateTime::fromString(s.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        z.setTimeSpec(Qt::UTC);
        return z;
    };
    while (!f.atEnd()) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#') || zeile.startsWith(QStringLiteral("date")))
            continue;
        const QStringList teile = zeile.split(u',');
        if (teile.size() < 3)
            continue;
        tage.append({QDate::fromString(teile[0], QStringLiteral("yyyy-MM-dd")), zeit(teile[1]), zeit(teile[2])});
    }
    return tage;
}

// Our event of the local (CET/CEST) day in UT, or none.
std::optional<QDateTime> unsere(const QDate &d, bool aufgang)
{
    const double zone = IsSommerzeit(d) ? 2 : 1;
    const double anteil = aufgang ? Mond::MondAufgang(d, zone, 8.7, 50.1) : Mond::MondUntergang(d, zone, 8.7, 50.1);
    if (anteil < 0)
        return std::nullopt;
    const qint64 sekunden = std::llround(anteil * 86400.0 - zone * 3600.0);
    return QDateTime(d, QTime(0, 0), Qt::UTC).addSecs(sekunden);
}

// Minutes of a UT moment from the nearest local midnight.
double abstandMitternacht(const QDateTime &ut)
{
    const double zone = IsSommerzeit(ut.date()) ? 2 : 1;
    const QTime lokal = ut.addSecs(static_cast<qint64>(zone * 3600)).time();
    const double minuten = lokal.hour() * 60 + lokal.minute() + lokal.second() / 60.0;
    return std::min(minuten, 1440 - minuten);
}

} // namespace

class TestMond : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void position()
    {
        const Mond::Position p = Mond::MondPosition((53055 - 51544.5) / 36525);
        QCOMPARE(QString::number(p.ra, 'f', 4), QStringLiteral("21.9794"));
        QCOMPARE(QString::number(p.dec, 'f', 3), QStringLiteral("-17.558"));
        QVERIFY(p.ra >= 0 && p.ra < 24);
    }

    void sinH0Tabelle()
    {
        const auto t = Mond::SinH0Tabelle();
        QCOMPARE(t[0], 0.0);
        QVERIFY(std::fabs(t[1] - std::sin(0.15 * M_PI / 180)) < 1e-10);
        QVERIFY(std::fabs(t[2] - std::sin(-6 * M_PI / 180)) < 1e-9);
        QVERIFY(std::fabs(t[4] - std::sin(-18 * M_PI / 180)) < 1e-9);
        QCOMPARE(t[5], 0.0);
    }

    void suche_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("laenge");
        QTest::addColumn<double>("breite");
        QTest::addColumn<QString>("aufgang");
        QTest::addColumn<QString>("untergang");
        QTest::addColumn<double>("anteilAuf");
        QTest::addColumn<double>("anteilUnter");
        QTest::newRow("Hamburg 20.2.2004") << QDate(2004, 2, 20) << 1.0 << 10.25 << 53.48 << "0808" << "1736"
                                           << 0.338889 << 0.733333;
        QTest::newRow("78 N above all day") << QDate(2024, 6, 8) << 1.0 << 20.0 << 78.0 << "****" << "****" << -1.0
                                            << -1.0;
        QTest::newRow("78 N below all day") << QDate(2024, 6, 22) << 1.0 << 20.0 << 78.0 << "...." << "...." << -1.0
                                            << -1.0;
    }
    void suche()
    {
        QFETCH(QDate, datum);
        QFETCH(double, zone);
        QFETCH(double, laenge);
        QFETCH(double, breite);
        QFETCH(QString, aufgang);
        QFETCH(QString, untergang);
        QFETCH(double, anteilAuf);
        QFETCH(double, anteilUnter);
        QCOMPARE(suchen(datum, zone, laenge, breite, 1), aufgang);
        QCOMPARE(suchen(datum, zone, laenge, breite, -1), untergang);
        QVERIFY(std::fabs(Mond::MondAufgang(datum, zone, laenge, breite) - anteilAuf) < 5e-7);
        QVERIFY(std::fabs(Mond::MondUntergang(datum, zone, laenge, breite) - anteilUnter) < 5e-7);
    }

    void sucheOhneArt()
    {
        QCOMPARE(suchen(QDate(2004, 2, 20), 1, 10.25, 53.48, 0), QString());
        QCOMPARE(suchen(QDate(2024, 6, 8), 1, 20, 78, 0), QStringLiteral("****"));
    }

    void sucheArtAusserhalb()
    {
        try {
            suchen(QDate(2004, 2, 20), 1, 10.25, 53.48, 6);
            QFAIL("no error");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, 9);
        }
    }

    void aufgangOhneUntergang()
    {
        // The first day of 2027 at Hamburg on which the moon rises but does not set.
        QDate tag;
        for (QDate d(2027, 1, 1); d.year() == 2027 && !tag.isValid(); d = d.addDays(1)) {
            if (suchen(d, 1, 10.25, 53.48, -1) == QStringLiteral("----"))
                tag = d;
        }
        QVERIFY(tag.isValid());
        QCOMPARE(Mond::MondUntergang(tag, 1, 10.25, 53.48), -1.0);
        QVERIFY(Mond::MondAufgang(tag, 1, 10.25, 53.48) >= 0);
    }

    void sechzigMinutenSindDieNaechsteStunde()
    {
        // Find a rise whose minutes round up to 60 and read it back.
        for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
            const QString s = suchen(d, 1, 10.25, 53.48, 1);
            if (s.size() == 4 && s.endsWith(QStringLiteral("60"))) {
                const double stunde = s.left(2).toInt() + 1;
                QVERIFY(std::fabs(Mond::MondAufgang(d, 1, 10.25, 53.48) - stunde / 24) < 1e-12);
                return;
            }
        }
        QFAIL("no rise at a full 60 minutes in 2027");
    }

    void polarkeinAbsturz()
    {
        for (const double breite : {80.0, -80.0, 89.99, 90.0}) {
            for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(7)) {
                const double a = Mond::MondAufgang(d, 1, 10.25, breite);
                QVERIFY(a == -1 || (a >= 0 && a <= 25.0 / 24));
            }
        }
    }

    void referenzJahr2027()
    {
        const QList<Referenztag> tage = referenz();
        QCOMPARE(tage.size(), 365);
        int verglichen = 0;
        int abweichend = 0;
        int tagVerschoben = 0;
        double groesste = 0;
        QStringList meldungen;
        for (const Referenztag &r : tage) {
            for (const bool aufgang : {true, false}) {
                const std::optional<QDateTime> ref = aufgang ? r.auf : r.unter;
                const std::optional<QDateTime> wir = unsere(r.datum, aufgang);
                const QString was = r.datum.toString(Qt::ISODate) + (aufgang ? QStringLiteral(" Aufgang") : QStringLiteral(" Untergang"));
                if (ref && wir) {
                    ++verglichen;
                    const double minuten = std::fabs(ref->secsTo(*wir) / 60.0);
                    groesste = std::max(groesste, minuten);
                    if (minuten > 3) {
                        ++abweichend;
                        meldungen << QStringLiteral("%1: %2 Minuten").arg(was).arg(minuten, 0, 'f', 1);
                    }
                } else if (ref || wir) {
                    // Only one of both has the event on this day: allowed when
                    // it lies near midnight, where it belongs to the next or the
                    // previous day for the other.
                    ++tagVerschoben;
                    const QDateTime z = ref ? *ref : *wir;
                    if (abstandMitternacht(z) > 10)
                        meldungen << QStringLiteral("%1: nur %2, %3 min von Mitternacht")
                                         .arg(was, ref ? QStringLiteral("Referenz") : QStringLiteral("wir"))
                                         .arg(abstandMitternacht(z), 0, 'f', 1);
                }
            }
        }
        qInfo("%d Zeiten verglichen, %d mehr als 3 Minuten abweichend, größte Abweichung %.2f Minuten, "
              "%d Ereignisse nur auf einer Seite (nahe Mitternacht)",
              verglichen, abweichend, groesste, tagVerschoben);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join(u'\n')));
        QVERIFY(verglichen > 690);
    }

    void phase_data()
    {
        QTest::addColumn<QDateTime>("zeitpunkt");
        QTest::addColumn<int>("prozent");
        QTest::addColumn<QString>("text");
        QTest::newRow("reference new moon") << dt(2004, 2, 20, 10, 18) << 0 << "Mondalter: 0,00 Tage~Neumond, zunehmend~";
        QTest::newRow("full moon waning") << dt(2004, 3, 6, 22, 57) << 53 << "Mondalter: 15,53 Tage~Vollmond, abnehmend~";
        QTest::newRow("p 50 waxing") << dt(2024, 6, 21, 12, 0) << 50 << "Mondalter: 14,89 Tage~Vollmond, zunehmend~";
        QTest::newRow("before the reference") << dt(2004, 2, 19, 10, 18) << 3 << "Mondalter: 1,00 Tage~Neumond, zunehmend~";
        QTest::newRow("after the reference") << dt(2004, 2, 21, 10, 18) << 3 << "Mondalter: 1,00 Tage~Neumond, zunehmend~";
        QTest::newRow("seconds cut") << QDateTime(QDate(2004, 2, 21), QTime(10, 18, 59), Qt::UTC) << 3
                                     << "Mondalter: 1,00 Tage~Neumond, zunehmend~";
        QTest::newRow("0.995 rounds to 100") << beiAnteil(0.9951) << 100 << "Mondalter: 29,39 Tage~Neumond, abnehmend~";
    }
    void phase()
    {
        QFETCH(QDateTime, zeitpunkt);
        QFETCH(int, prozent);
        QFETCH(QString, text);
        const Mond::Phase p = Mond::MondPhase(zeitpunkt);
        QCOMPARE(p.prozent, prozent);
        QCOMPARE(Mond::MondAlterText(p), text);
    }

    void phasenNamen_data()
    {
        QTest::addColumn<int>("prozent");
        QTest::addColumn<QString>("name");
        const QString neu = QStringLiteral("Neumond, ");
        const QString voll = QStringLiteral("Vollmond, ");
        const QString halb = QStringLiteral("Halbmond, ");
        const struct { int p; QString name; } tabelle[] = {
            {0, neu}, {3, neu}, {4, {}}, {21, {}}, {22, halb}, {28, halb}, {29, {}}, {46, {}}, {47, voll},
            {50, voll}, {53, voll}, {54, {}}, {71, {}}, {72, halb}, {78, halb}, {79, {}}, {96, {}}, {97, neu},
            {100, neu},
        };
        for (const auto &z : tabelle)
            QTest::addRow("p %d", z.p) << z.p << z.name + (z.p > 50 ? QStringLiteral("ab") : QStringLiteral("zu"));
    }
    void phasenNamen()
    {
        QFETCH(int, prozent);
        QFETCH(QString, name);
        Mond::Phase p;
        p.prozent = prozent;
        QCOMPARE(Mond::MondAlterText(p), QStringLiteral("Mondalter: 0,00 Tage~") + name + QStringLiteral("nehmend~"));
    }

    void zeitText_data()
    {
        QTest::addColumn<float>("auf");
        QTest::addColumn<float>("unter");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << float(4 + 49 / 60.0 + 14 / 3600.0) << float(23 + 56 / 60.0)
                              << "04:50 Mondaufgang\r\n24:00 Monduntergang\r\n";
        QTest::newRow("no rise") << -24.0f << 17.6f << "  --:--   Mondaufgang\r\n17:40 Monduntergang\r\n";
        QTest::newRow("no set") << 8.0f << -24.0f << "08:00 Mondaufgang\r\n  --:--   Monduntergang\r\n";
    }
    void zeitText()
    {
        QFETCH(float, auf);
        QFETCH(float, unter);
        QFETCH(QString, text);
        QCOMPARE(Mond::MondZeitText(auf, unter, QStringLiteral("HH:M0")), text);
    }

    void einstellungen()
    {
        TestUmgebung env;
        OrdnerInit();
        const Mond::Einstellungen v = Mond::MondEinstellungenLesen();
        QVERIFY(v.an);
        QCOMPARE(v.zone, 1.0);
        QCOMPARE(v.breite, 53.48);
        QCOMPARE(v.laenge, 10.25);
        QVERIFY(v.sommerzeit);
        QCOMPARE(v.zeitFormat, QStringLiteral("HH:M0"));
        // The format is written back; the others are not.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("MoonTimeForm"), QStringLiteral("?")), QStringLiteral("HH:M0"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("NordBreite"), QStringLiteral("?")), QStringLiteral("?"));

        IniWrite(QString(), QString(), QStringLiteral("Mondphase"), QStringLiteral("0"));
        IniWrite(QString(), QString(), QStringLiteral("NordBreite"), QStringLiteral("48,5"));
        IniWrite(QString(), QString(), QStringLiteral("OstLänge"), QStringLiteral("Ost"));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("UT"), QStringLiteral("2"));
        IniWrite(QString(), QString(), QStringLiteral("MESZ"), QStringLiteral("0"));
        const Mond::Einstellungen e = Mond::MondEinstellungenLesen();
        QVERIFY(!e.an);
        QCOMPARE(e.breite, 48.0);
        QCOMPARE(e.laenge, 0.0);
        QCOMPARE(e.zone, 2.0);
        QVERIFY(!e.sommerzeit);
        IniWrite(QString(), QString(), QStringLiteral("Mondphase"), QString());
        QVERIFY(Mond::MondEinstellungenLesen().an);
    }

    // Regression: the moon's times ignored summer time while the sun's follow it.
    void sommerzeitVerschiebtUmEineStunde()
    {
        Mond::Einstellungen e;
        e.sommerzeit = true;
        const QDate sommer(2027, 7, 14);
        const QDate winter(2027, 1, 14);
        QCOMPARE(Mond::MondZone(sommer, e), 2.0);
        QCOMPARE(Mond::MondZone(winter, e), 1.0);
        e.sommerzeit = false;
        QCOMPARE(Mond::MondZone(sommer, e), 1.0);

        const double mit = Mond::MondAufgang(sommer, 2, 10.25, 53.48) * 24;
        const double ohne = Mond::MondAufgang(sommer, 1, 10.25, 53.48) * 24;
        QVERIFY(mit > 0 && ohne > 0);
        QVERIFY2(std::fabs(mit - ohne - 1) < 2.0 / 60, qPrintable(QStringLiteral("%1 %2").arg(mit).arg(ohne)));
    }

    void anzeige()
    {
        TestUmgebung env;
        OrdnerInit();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Astro_Mond-Infos.dci"),
                                {"[Allgemein]", "TextVor=", "TextNach=", "[Zyklisch]", "06.03=Frühlingsvollmond"});
        Mond::Einstellungen e;
        e.zeitFormat = QStringLiteral("HH:M0");
        const Mond::Anzeige a = Mond::MondAnzeigeBerechnen(dt(2004, 3, 6, 22, 57), e);
        QCOMPARE(a.phase.prozent, 53);
        // The example's texts at the default place (53.48 N, 10.25 E, zone 1),
        // exactly as the label and the info box get them.
        QCOMPARE(a.infoText, QStringLiteral("Mondalter: 15,53 Tage~Vollmond, abnehmend~\r\nFrühlingsvollmond"));
        QCOMPARE(a.zeitText, QStringLiteral("17:30 Mondaufgang\r\n07:20 Monduntergang\r\n"));
        QCOMPARE(Mond::MondInfoTitel(QDate(2004, 3, 6)), QStringLiteral("Mondinfos zum 06.03.2004"));

        // The Hamburg example, in winter time the plain zone.
        const Mond::Anzeige b = Mond::MondAnzeigeBerechnen(dt(2004, 2, 20, 10, 18), e);
        QCOMPARE(b.zeitText, QStringLiteral("08:10 Mondaufgang\r\n17:40 Monduntergang\r\n"));
    }
};

DELVOR_TEST_MAIN(TestMond)
#include "test_mond.moc"
