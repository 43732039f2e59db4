// Window places as arithmetic: the stored keys, the switch "fenster=", the
// size, place and state limits, and the stored number texts.
#include "Fensterplatz.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "TestUmgebung.h"

#include <QTest>

using Fensterplatz::Art;
using Fensterplatz::Bildschirm;
using Fensterplatz::Werte;

Q_DECLARE_METATYPE(Werte)

namespace {

// 1280 × 1024 pixels at 96 dpi.
const Bildschirm kSchirm{19200, 15360, 15, 15};
const Werte kEntwurf{4500, 6000, 0, 0, 0}; // height, width, left, top, state

} // namespace

class TestFensterplatz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void berechnen_data()
    {
        QTest::addColumn<QStringList>("gespeichert"); // height, width, left, top, state; "-" missing
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("fest");
        QTest::addColumn<bool>("knoepfe");
        QTest::addColumn<Werte>("erwartet");
        const QStringList nichts{"-", "-", "-", "-", "-"};
        QTest::newRow("first run: designed size, centred") << nichts << "" << false << true << Werte{4500, 6000, 6600, 5430, 0};
        QTest::newRow("stored values") << QStringList{" 6450", " 9000", " 300", " 450", " 0"} << "" << false << true
                                       << Werte{6450, 9000, 300, 450, 0};
        QTest::newRow("too wide: screen width at 0") << QStringList{" 6450", " 50000", " 3000", " 450", " 0"} << ""
                                                     << false << true << Werte{6450, 19200, 0, 450, 0};
        QTest::newRow("too small: 2000") << QStringList{" 100", " 1999", " 0", " 0", " 0"} << "" << false << true
                                         << Werte{2000, 2000, 0, 0, 0};
        QTest::newRow("bottom into the task bar room") << QStringList{" 6000", " 6000", " 0", " 10000", " 0"} << ""
                                                       << false << true << Werte{6000, 6000, 0, 8909, 0};
        QTest::newRow("taller than the room: top edge") << QStringList{" 15360", " 6000", " 0", " 500", " 0"} << ""
                                                        << false << true << Werte{15360, 6000, 0, 0, 0};
        QTest::newRow("negative place") << QStringList{" 6000", " 6000", "-300", "-15", " 0"} << "" << false << true
                                        << Werte{6000, 6000, 0, 0, 0};
        QTest::newRow("no number reads 0") << QStringList{"hoch", " 6000", "x", " 10", " 0"} << "" << false << true
                                           << Werte{2000, 6000, 0, 10, 0};
        QTest::newRow("switch 800,600 centred") << nichts << "fenster=800,600,-1,-1" << false << true
                                                << Werte{9000, 12000, 3600, 3180, 0};
        QTest::newRow("switch as the joined line quotes it") << nichts << "/n \"fenster=800,600,-1,-1\"" << false
                                                             << true << Werte{9000, 12000, 3600, 3180, 0};
        QTest::newRow("switch in capitals, place") << nichts << "FENSTER=400,300,10,20 /n" << false << true
                                                   << Werte{4500, 6000, 150, 300, 0};
        QTest::newRow("switch -50,-50: half screen at 0,0") << nichts << "fenster=-50,-50" << false << true
                                                            << Werte{7680, 9600, 0, 0, 0};
        QTest::newRow("switch while stored maximised") << QStringList{" 6000", " 6000", " 0", " 0", " 2"}
                                                       << "fenster=800,600" << false << true
                                                       << Werte{9000, 12000, 0, 0, 2};
        QTest::newRow("minimised without the button") << QStringList{" 6000", " 7000", " 900", " 800", " 1"} << ""
                                                      << false << false << Werte{6000, 7000, 900, 800, 0};
        QTest::newRow("maximised without the button") << QStringList{" 6000", " 7000", " 900", " 800", " 2"} << ""
                                                      << false << false << Werte{6000, 7000, 900, 800, 0};
        QTest::newRow("fixed border: designed size, stored place")
            << QStringList{" 9999", " 9999", " 900", " 800", " 0"} << "" << true << true
            << Werte{4500, 6000, 900, 800, 0};
    }

    void berechnen()
    {
        QFETCH(QStringList, gespeichert);
        QFETCH(QString, zeile);
        QFETCH(bool, fest);
        QFETCH(bool, knoepfe);
        QFETCH(Werte, erwartet);
        QString texte[5];
        for (int i = 0; i < 5; ++i)
            texte[i] = gespeichert[i] == QLatin1String("-") ? QString() : gespeichert[i];
        const Werte w = Fensterplatz::berechnen(texte, zeile, kEntwurf, Art{!fest, knoepfe, knoepfe}, kSchirm);
        QCOMPARE(w.hoehe, erwartet.hoehe);
        QCOMPARE(w.breite, erwartet.breite);
        QCOMPARE(w.links, erwartet.links);
        QCOMPARE(w.oben, erwartet.oben);
        QCOMPARE(w.zustand, erwartet.zustand);
    }

    // The keys through the settings store, the switch from the command line.
    void ladenUndSpeichern()
    {
        TestUmgebung env;
        // Written through the settings store, which trims the number texts.
        Fensterplatz::speichern(Fensterplatz::kEditor, Werte{6450, 9000, 0, 300, 2});
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("DelvorEinForm_Höhe")),
                 QStringLiteral("6450"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_Weite")), QStringLiteral("9000"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_Links")), QStringLiteral("0"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_Oben")), QStringLiteral("300"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_State")), QStringLiteral("2"));
        QCOMPARE(Fensterplatz::laden(Fensterplatz::kEditor, kEntwurf, Art{}, kSchirm), (Werte{6450, 9000, 0, 300, 2}));
        // Minimised: nothing written.
        Fensterplatz::speichern(Fensterplatz::kEditor, Werte{100, 100, 100, 100, 1});
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_State")), QStringLiteral("2"));
        // An empty key reads 0, not the default.
        IniWrite(QString(), QString(), QStringLiteral("dvMemoForm_Links"), QString());
        Kommandozeile::setText(QStringLiteral("/n"));
        QCOMPARE(Fensterplatz::laden(Fensterplatz::kMemo, kEntwurf, Art{}, kSchirm).links, 0.0);
        Kommandozeile::setText(QStringLiteral("fenster=800,600,-1,-1"));
        QCOMPARE(Fensterplatz::laden(Fensterplatz::kLogbuch, kEntwurf, Art{}, kSchirm),
                 (Werte{9000, 12000, 3600, 3180, 0}));
    }

    void zahlText()
    {
        QCOMPARE(Fensterplatz::zahlText(6450), QStringLiteral(" 6450"));
        QCOMPARE(Fensterplatz::zahlText(-120), QStringLiteral("-120"));
        QCOMPARE(Fensterplatz::zahlText(12.5), QStringLiteral(" 12.5"));
        QCOMPARE(Fensterplatz::zahlText(0), QStringLiteral(" 0"));
    }

    void namen()
    {
        const QStringList namen{Fensterplatz::kEditor, Fensterplatz::kAltes, Fensterplatz::kFreizeit,
                                Fensterplatz::kMonatsblatt, Fensterplatz::kZoom, Fensterplatz::kAusgabe,
                                Fensterplatz::kLogbuch, Fensterplatz::kMemo};
        QCOMPARE(namen, (QStringList{"DelvorEin", "Altes", "Freizeit", "Delvor", "Zoom", "DelvorAus", "Logbuch",
                                     "dvMemo"}));
        QCOMPARE(Fensterplatz::schluessel(QStringLiteral("Zoom"), 4), QStringLiteral("ZoomForm_State"));
    }
};

DELVOR_TEST_MAIN(TestFensterplatz)
#include "test_fensterplatz.moc"
