// The moon picture and the sun dial drawn on images: the dark part of each
// phase, the day, twilight and night rays, the words, a dial all day or all
// night where the sun neither rises nor sets. The pictures of a summer and a
// winter day are written as PNG files into DELVOR_BILDER (a temporary folder
// when unset) for a look by eye.
#include "Farben.h"
#include "Farbwert.h"
#include "Ini.h"
#include "Mond.h"
#include "Ordner.h"
#include "Sonne.h"
#include "SonneMondBild.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>

using namespace SonneMond;

namespace {

const QColor Grund = StandardHintergrund();
const QColor Tag(0, 255, 255);
const QColor Nacht(0, 0, 128);

// The colour of the dial's ray at a time of day, at a share of the half width
// (0.6 lies between the words and the hour ticks of a dial of 105 pixels).
QColor strahl(const SonnenBild &b, double stunde, double anteil = 0.6)
{
    const double cx = b.bild.width() / 2.0;
    const double r = cx * anteil;
    const double theta = (12 - stunde) * M_PI / 12;
    return b.bild.pixelColor(int(std::lround(cx + r * std::sin(theta))), int(std::lround(cx + r * std::cos(theta))));
}

// Share of the moon disk's pixels that show the background; seite −1 only the
// left half, +1 only the right half, 0 the whole disk.
double dunklerAnteil(const QImage &bild, int seite = 0)
{
    const double cx = bild.width() / 1.9;
    const double cy = bild.height() / 2.0;
    const double r = bild.width() * 0.40;
    int scheibe = 0;
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const double dx = x + 0.5 - cx;
            if (std::hypot(dx, y + 0.5 - cy) >= r || (seite < 0 && dx > -1) || (seite > 0 && dx < 1))
                continue;
            ++scheibe;
            if (bild.pixelColor(x, y) == Grund)
                ++dunkel;
        }
    return double(dunkel) / scheibe;
}

QString bilderOrdner()
{
    static QTemporaryDir tmp;
    const QString ordner = qEnvironmentVariable("DELVOR_BILDER");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        return ordner;
    }
    return tmp.path();
}

SonnenBild dial(const QDate &tag, double breite, double sonneSize = 100, const QString &jetztFarbe = QString(),
                double laenge = -1)
{
    Sonne::Einstellungen e;
    e.zeitFormat = QStringLiteral("HH:M0");
    e.nordBreite = breite;
    if (laenge >= 0)
        e.ostLaenge = laenge;
    const Sonne::Anzeige a = Sonne::SonneAnzeigeBerechnen(tag, e);
    float auf = a.rechnung.aufgang;
    float unter = a.rechnung.untergang;
    SonnenBild b = SonnenBildNeu(sonneSize, Grund);
    SonnenGrafikWerte w;
    w.sonneSize = sonneSize;
    w.sunNowCol = jetztFarbe;
    w.jetzt = QTime(9, 0);
    SonneGrafik(auf, unter, a.rechnung.lage, b, w);
    return b;
}

} // namespace

class TestSonneMondBild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
    }
    void cleanup() { m_env.reset(); }

    void vollmond()
    {
        const QImage bild = VollmondBild(MondBildGroesse, Grund);
        QCOMPARE(bild.size(), QSize(48, 48));
        QCOMPARE(bild.pixelColor(0, 0), Grund);
        QVERIFY(dunklerAnteil(bild) < 0.01);
    }

    void mondPhasen_data()
    {
        QTest::addColumn<int>("prozent");
        QTest::addColumn<double>("links");
        QTest::addColumn<double>("rechts");
        // Dark share of the left and the right half of the disk.
        QTest::newRow("new moon") << 0 << 1.0 << 1.0;
        QTest::newRow("first quarter") << 25 << 1.0 << 0.0;
        QTest::newRow("full moon") << 50 << 0.0 << 0.0;
        QTest::newRow("last quarter") << 75 << 0.0 << 1.0;
        QTest::newRow("waning new moon") << 100 << 1.0 << 1.0;
    }
    void mondPhasen()
    {
        QFETCH(int, prozent);
        QFETCH(double, links);
        QFETCH(double, rechts);
        const QImage bild = MondBild(prozent, Grund);
        const double l = dunklerAnteil(bild, -1);
        const double r = dunklerAnteil(bild, 1);
        QVERIFY2(std::fabs(l - links) < 0.1 && std::fabs(r - rechts) < 0.1,
                 qPrintable(QStringLiteral("%1 %2").arg(l).arg(r)));
    }

    void mondZunehmend()
    {
        // The dark share shrinks while the moon waxes and grows while it wanes.
        double vorher = 1.1;
        for (int p = 0; p <= 50; p += 5) {
            const double d = dunklerAnteil(MondBild(p, Grund));
            QVERIFY(d <= vorher);
            vorher = d;
        }
        QCOMPARE(vorher, 0.0);
        for (int p = 55; p <= 100; p += 5) {
            const double d = dunklerAnteil(MondBild(p, Grund));
            QVERIFY(d >= vorher);
            vorher = d;
        }
        QCOMPARE(vorher, 1.0);
        QVERIFY(dunklerAnteil(MondBild(12, Grund)) > 0.6);
        QVERIFY(dunklerAnteil(MondBild(40, Grund)) < 0.3);
    }

    void groesse_data()
    {
        QTest::addColumn<double>("sonneSize");
        QTest::addColumn<int>("seite");
        QTest::addColumn<bool>("aus");
        QTest::newRow("100") << 100.0 << 105 << false;
        QTest::newRow("90") << 90.0 << 95 << false;
        QTest::newRow("49 clamped, off") << 49.0 << 53 << true;
        QTest::newRow("400 clamped") << 400.0 << 315 << false;
    }
    void groesse()
    {
        QFETCH(double, sonneSize);
        QFETCH(int, seite);
        QFETCH(bool, aus);
        QCOMPARE(SonnenBildSeite(sonneSize), seite);
        QCOMPARE(SonnenBildAus(sonneSize), aus);
    }

    void werteLesen()
    {
        Uhr::setFixed(QDateTime(QDate(2027, 6, 21), QTime(14, 45), Qt::UTC));
        const SonnenGrafikWerte w = SonnenGrafikWerteLesen();
        QCOMPARE(w.sonneSize, 100.0);
        QCOMPARE(w.sunNowCol, QString());
        QCOMPARE(w.jetzt, QTime(14, 45));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("SonneSize"), QStringLiteral("?")), QStringLiteral("100"));
        IniWrite(QString(), QString(), QStringLiteral("SonneSize"), QStringLiteral("150%"));
        IniWrite(QString(), QString(), QStringLiteral("SunNowCol"), QStringLiteral("rot"));
        const SonnenGrafikWerte v = SonnenGrafikWerteLesen();
        QCOMPARE(v.sonneSize, 150.0);
        QCOMPARE(v.sunNowCol, QStringLiteral("rot"));
        Uhr::reset();
    }

    void sommertag()
    {
        // 21 June at the default place: rise 4.82, set 21.84.
        const SonnenBild b = dial(QDate(2024, 6, 21), 53.48);
        QVERIFY(b.sichtbar);
        QCOMPARE(strahl(b, 12), Tag);
        QCOMPARE(strahl(b, 6), Tag);
        QCOMPARE(strahl(b, 20), Tag);
        QCOMPARE(strahl(b, 0.5), Nacht);
        QCOMPARE(strahl(b, 23.5), Nacht);
        const QColor daemmerung = strahl(b, 4.3);
        QCOMPARE(daemmerung.red(), 0);
        QCOMPARE(daemmerung.blue(), 255);
        QVERIFY(daemmerung.green() > 60 && daemmerung.green() < 200);
        // The words are printed on a dial of 1500 twips and more.
        QCOMPARE(b.textFarbe, QColor(0, 0, 32));
    }

    void wintertag()
    {
        const SonnenBild b = dial(QDate(2024, 12, 21), 53.48);
        QCOMPARE(strahl(b, 12), Tag);
        QCOMPARE(strahl(b, 6), Nacht);
        QCOMPARE(strahl(b, 18), Nacht);
        QCOMPARE(strahl(b, 0), Nacht);
    }

    void ohneWorteUnter1500Twips()
    {
        const SonnenBild b = dial(QDate(2024, 6, 21), 53.48, 90);
        QCOMPARE(b.textFarbe, QColor(Qt::black));
        QCOMPARE(b.bild.width(), 95);
    }

    void ausGezeichnetAberVerborgen()
    {
        const SonnenBild b = dial(QDate(2024, 6, 21), 53.48, 40);
        QVERIFY(!b.sichtbar);
        QCOMPARE(strahl(b, 12, 0.2), Tag);
    }

    void jetztStrahl()
    {
        const SonnenBild b = dial(QDate(2024, 6, 21), 53.48, 100, QStringLiteral("rot"));
        // The ray of 9:00 is red a little inside the dial.
        const double cx = b.bild.width() / 2.0;
        const double theta = (12 - 9.0) * M_PI / 12;
        const QPoint p(int(std::lround(cx + cx * 0.4 * std::sin(theta))), int(std::lround(cx + cx * 0.4 * std::cos(theta))));
        const qint32 rot = ColourFromName(QStringLiteral("rot"));
        QVERIFY(rot != 0);
        QCOMPARE(b.bild.pixelColor(p), FarbeAusWert(rot));
    }

    void zeitenUeber24()
    {
        float auf = 24;
        float unter = 24.3f;
        SonnenBild b = SonnenBildNeu(100, Grund);
        SonneGrafik(auf, unter, Sonne::Lage::Normal, b, SonnenGrafikWerte());
        QCOMPARE(auf, 0.0f);
        QVERIFY(std::fabs(unter - 0.3f) < 1e-5);
    }

    // Latitude 80: a dial all day in June and all night in December.
    void polar_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("June") << QDate(2027, 6, 21) << Tag;
        QTest::newRow("December") << QDate(2027, 12, 21) << Nacht;
    }
    void polar()
    {
        QFETCH(QDate, tag);
        QFETCH(QColor, farbe);
        const SonnenBild b = dial(tag, 80);
        for (double h = 0; h < 24; h += 0.5)
            QCOMPARE(strahl(b, h), farbe);
    }

    // Tromsø (69° 39' N, 18° 58' E): on these days the sun sets after local
    // midnight, and the dial shows day from rise to set on the next turn.
    void sonnenuntergangNachMitternacht_data()
    {
        QTest::addColumn<QDate>("tag");
        for (const QDate &d : {QDate(2027, 5, 20), QDate(2027, 5, 21), QDate(2027, 7, 22), QDate(2027, 7, 23),
                               QDate(2027, 7, 24)})
            QTest::newRow(qPrintable(d.toString(Qt::ISODate))) << d;
    }
    void sonnenuntergangNachMitternacht()
    {
        QFETCH(QDate, tag);
        Sonne::Einstellungen e;
        e.nordBreite = 69.39;
        e.ostLaenge = 18.58;
        const Sonne::Anzeige a = Sonne::SonneAnzeigeBerechnen(tag, e);
        QCOMPARE(int(a.rechnung.lage), int(Sonne::Lage::Normal));
        QVERIFY2(a.rechnung.untergang >= 24, qPrintable(QString::number(a.rechnung.untergang)));
        const SonnenBild b = dial(tag, 69.39, 100, QString(), 18.58);
        for (double h : {3.0, 6.0, 12.0, 18.0, 23.5})
            QVERIFY2(strahl(b, h) == Tag, qPrintable(QString::number(h)));
    }

    void bilderSchreiben()
    {
        const QString ordner = bilderOrdner();
        const struct { const char *name; QDate tag; double breite; } tage[] = {
            {"sommer", QDate(2027, 6, 21), 53.48},
            {"winter", QDate(2027, 12, 21), 53.48},
            {"polartag", QDate(2027, 6, 21), 80},
            {"polarnacht", QDate(2027, 12, 21), 80},
        };
        for (const auto &t : tage) {
            const QString pfad = ordner + QStringLiteral("/sonne-%1.png").arg(QLatin1String(t.name));
            QVERIFY(dial(t.tag, t.breite, 100, QStringLiteral("rot")).bild.save(pfad));
            QVERIFY(QImage(pfad).size() == QSize(105, 105));
            const Mond::Phase phase = Mond::MondPhase(QDateTime(t.tag, QTime(12, 0), Qt::UTC));
            const QString mond = ordner + QStringLiteral("/mond-%1.png").arg(QLatin1String(t.name));
            QVERIFY(MondBild(phase.prozent, Grund).save(mond));
            QVERIFY(!QImage(mond).isNull());
        }
        // A large dial with the close rays.
        QVERIFY(dial(QDate(2027, 6, 21), 53.48, 300).bild.save(ordner + QStringLiteral("/sonne-gross.png")));
        for (int p : {0, 12, 25, 40, 50, 60, 75, 88, 100})
            QVERIFY(MondBild(p, Grund, 96).save(ordner + QStringLiteral("/mond-p%1.png").arg(p, 3, 10, QLatin1Char('0'))));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

int main(int argc, char *argv[])
{
    TestProzessVorbereiten();
    QGuiApplication app(argc, argv);
    TestSonneMondBild tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "test_sonnemondbild.moc"
