// Window places on real widgets with a fake screen of 1024 × 768 pixels at
// 144 dpi (10 twips to the pixel): restore, the switch, the stored keys on
// close, nothing stored while minimised, maximised and fixed windows, the
// first opening centred at the size it shows with, a window manager that
// places the inner corner, and no stored title bar off the screen.
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "TestUmgebung.h"

#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString wert(const QString &key) { return IniRead(QString(), QString(), key); }

void schreiben(const QString &name, const QStringList &werte)
{
    for (int i = 0; i < 5; ++i)
        IniWrite(QString(), QString(), Fensterplatz::schluessel(name, i), werte[i]);
}

// A window manager's frame: sides of 6 pixels, a title bar and bottom of 34
// together, there only once the window is shown (offscreen there is none).
const QSize kRahmen(12, 34);
void rahmenAnsetzen()
{
    FensterplatzQt::setRahmen([](const QWidget *w) { return w->isVisible() ? kRahmen : QSize(0, 0); });
}

// A window manager that frames a shown window only when told (gerahmt).
bool &gerahmt()
{
    static bool g = false;
    return g;
}
void spaeterRahmenAnsetzen()
{
    gerahmt() = false;
    FensterplatzQt::setRahmen([](const QWidget *w) { return w->isVisible() && gerahmt() ? kRahmen : QSize(0, 0); });
}

// The frame's outer rectangle on the fake screen (pos() is the frame's corner).
QRect aussen(const QWidget *w) { return QRect(w->pos(), w->size() + kRahmen); }

// How long a place may take: its last try comes 1.5 s after the show. A
// failing row fails once it is over, not after a test macro's longer wait.
constexpr int kGrenzeMs = 2500;

} // namespace

// Compares once the value is there, at the latest once the place's last try
// is over.
#define PLATZ_COMPARE(ist, soll)                                                                                   \
    do {                                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (ist) == (soll); }, kGrenzeMs));                           \
        QCOMPARE(ist, soll);                                                                                       \
    } while (false)

namespace {

} // namespace

class GuiFensterplatz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1024, 768), 144, 144, {}});
        rahmenAnsetzen();
    }
    void cleanup()
    {
        FensterplatzQt::setAnzeige(std::nullopt);
        FensterplatzQt::setRahmen(nullptr);
    }

    void bildschirm()
    {
        QMainWindow w;
        const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(&w);
        QCOMPARE(b.breite, 10240.0);
        QCOMPARE(b.hoehe, 7680.0);
        QCOMPARE(b.twipsProPixelX, 10.0);
        // The real screen when nothing is injected: pixels × 1440 / logical dpi.
        FensterplatzQt::setAnzeige(std::nullopt);
        const Fensterplatz::Bildschirm echt = FensterplatzQt::bildschirm(&w);
        QScreen *s = QGuiApplication::primaryScreen();
        QCOMPARE(echt.breite, s->geometry().width() * 1440.0 / s->logicalDotsPerInchX());
    }

    void ersterStartUndSchliessen()
    {
        TestUmgebung env(QStringLiteral("Delvor"));
        QMainWindow w;
        w.resize(400, 300);
        Fenster_PosLoad(&w, Fensterplatz::kAusgabe);
        QCOMPARE(w.size(), QSize(400, 300));
        QCOMPARE(w.pos(), QPoint(312, 234)); // centred
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(50, 60);
        w.resize(500, 400);
        PLATZ_COMPARE(w.pos(), QPoint(50, 60));
        PLATZ_COMPARE(w.size(), QSize(500, 400));
        Fenster_PosSave(&w, Fensterplatz::kAusgabe);
        const QSize rahmen = kRahmen;
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Höhe")), QString::number((400 + rahmen.height()) * 10));
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Weite")), QString::number((500 + rahmen.width()) * 10));
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Links")), QStringLiteral("500"));
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Oben")), QStringLiteral("600"));
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_State")), QStringLiteral("0"));

        // The next start takes the stored place.
        QMainWindow neu;
        neu.resize(100, 100);
        Fenster_PosLoad(&neu, Fensterplatz::kAusgabe);
        QCOMPARE(neu.pos(), QPoint(50, 60));
        neu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&neu));
        PLATZ_COMPARE(neu.size(), QSize(500, 400));
    }

    // Five starts in a row with an unchanged close: the keys stay as they
    // were, the window does not grow by its frame.
    void fuenfStarts()
    {
        TestUmgebung env(QStringLiteral("Delvor_Eingabe"));
        const QStringList gespeichert{" 4000", " 6000", " 1000", " 2000", " 0"};
        schreiben(Fensterplatz::kEditor, gespeichert);
        for (int start = 1; start <= 5; ++start) {
            QMainWindow w;
            w.resize(300, 200);
            Fenster_PosLoad(&w, Fensterplatz::kEditor);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            PLATZ_COMPARE(w.size(), QSize(600, 400) - kRahmen);
            Fenster_PosSave(&w, Fensterplatz::kEditor);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(IniRead(QString(), QString(), Fensterplatz::schluessel(Fensterplatz::kEditor, i)).trimmed(),
                         gespeichert[i].trimmed());
        }
        // A window restored while shown takes its frame off at once.
        QMainWindow offen;
        offen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&offen));
        Fenster_PosLoad(&offen, Fensterplatz::kEditor);
        QCOMPARE(offen.size(), QSize(600, 400) - kRahmen);
    }

    void minimiertUndMaximiert()
    {
        TestUmgebung env(QStringLiteral("Delvor_Memo"));
        schreiben(Fensterplatz::kMemo, {"3000", "4000", "100", "200", "0"});
        QMainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(w.isMinimized());
        Fenster_PosSave(&w, Fensterplatz::kMemo);
        QCOMPARE(wert(QStringLiteral("dvMemoForm_Weite")), QStringLiteral("4000"));
        QCOMPARE(wert(QStringLiteral("dvMemoForm_State")), QStringLiteral("0"));
        w.setWindowState(Qt::WindowMaximized);
        QVERIFY(w.isMaximized());
        Fenster_PosSave(&w, Fensterplatz::kMemo);
        QCOMPARE(wert(QStringLiteral("dvMemoForm_State")), QStringLiteral("2"));

        // Stored maximised: the window opens maximised, even with the switch.
        Kommandozeile::setText(QStringLiteral("fenster=800,600"));
        QMainWindow neu;
        Fenster_PosLoad(&neu, Fensterplatz::kMemo);
        QVERIFY(neu.windowState().testFlag(Qt::WindowMaximized));
    }

    // A window minimised before the window manager framed it (a program
    // started as an icon) keeps its watch: when it first stands normal its
    // frame goes to the place, at the window place's outer size.
    void minimiertVorDemRahmen()
    {
        TestUmgebung env(QStringLiteral("Delvor"));
        spaeterRahmenAnsetzen();
        QMainWindow w;
        w.resize(400, 300);
        Fenster_PosLoad(&w, Fensterplatz::kAusgabe);
        const QPoint platz = w.pos();
        QCOMPARE(platz, QPoint(312, 234));
        w.showMinimized();
        QVERIFY(w.isMinimized());
        // Framed while minimised, and moved by the window manager meanwhile.
        gerahmt() = true;
        w.move(platz + QPoint(40, 30));
        QTest::qWait(50);
        QVERIFY(w.isMinimized());
        // Restored; the window manager puts the inner corner at the place.
        w.showNormal();
        w.move(platz - QPoint(kRahmen.width() / 2, kRahmen.height() - kRahmen.width() / 2));
        PLATZ_COMPARE(w.pos(), platz);
        QCOMPARE(aussen(&w).size(), QSize(400, 300));
    }

    void schalter()
    {
        TestUmgebung env(QStringLiteral("Delvor_Eingabe"));
        schreiben(Fensterplatz::kEditor, {"3000", "4000", "100", "200", "0"});
        Kommandozeile::setText(Kommandozeile::fromArguments({QStringLiteral("fenster=800,600,-1,-1")}));
        QMainWindow w;
        Fenster_PosLoad(&w, Fensterplatz::kEditor);
        QCOMPARE(w.size(), QSize(800, 600));
        QCOMPARE(w.pos(), QPoint(112, 84));
        Kommandozeile::setText(QStringLiteral("fenster=-50,-50"));
        Fenster_PosLoad(&w, Fensterplatz::kEditor);
        QCOMPARE(w.size(), QSize(512, 384));
        QCOMPARE(w.pos(), QPoint(0, 0));
    }

    // The first opening with no stored place: the window is centred at the
    // size it shows with, and its show resizes nothing (under X11 a window
    // resized as it is first shown is placed by its inner corner).
    void ersteOeffnungZentriert_data()
    {
        QTest::addColumn<QSize>("entwurf");    // the size given before the load (empty: none)
        QTest::addColumn<QSize>("mindestens"); // the layout's least size
        QTest::addColumn<QSize>("geladen");    // the size it opens with
        QTest::newRow("designed size") << QSize(400, 300) << QSize(100, 50) << QSize(400, 300);
        QTest::newRow("layout wider than designed") << QSize(300, 200) << QSize(500, 100) << QSize(500, 200);
        // Its size hint, as a show without a load would give it.
        QTest::newRow("never sized") << QSize() << QSize(260, 230) << QSize(260, 230);
    }
    void ersteOeffnungZentriert()
    {
        QFETCH(QSize, entwurf);
        QFETCH(QSize, mindestens);
        QFETCH(QSize, geladen);
        TestUmgebung env(QStringLiteral("Delvor"));
        spaeterRahmenAnsetzen();
        QDialog d;
        auto *l = new QVBoxLayout(&d);
        l->setContentsMargins(0, 0, 0, 0);
        auto *inhalt = new QWidget(&d);
        inhalt->setMinimumSize(mindestens);
        l->addWidget(inhalt);
        if (entwurf.isValid())
            d.resize(entwurf);
        Fenster_PosLoad(&d, Fensterplatz::kLogbuch);
        QCOMPARE(d.size(), geladen);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.size(), geladen); // the show resized nothing
        // Framed: the frame's share comes off the inner size as far as the least size allows.
        gerahmt() = true;
        PLATZ_COMPARE(aussen(&d).size(), geladen.expandedTo(mindestens + kRahmen));
        const QRect schirm(0, 0, 1024, 768);
        QVERIFY(schirm.contains(aussen(&d)));
        const QPoint abstand = aussen(&d).center() - schirm.center();
        QVERIFY2(std::abs(abstand.x()) <= kRahmen.width() / 2 && std::abs(abstand.y()) <= kRahmen.height() / 2,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
    }

    // A window manager that puts the inner corner at the place given for the
    // frame's: once framed, the frame goes to that place, the title bar on
    // the screen also at its top edge.
    void innenEckeAmPlatz_data()
    {
        QTest::addColumn<QSize>("entwurf");
        QTest::addColumn<QPoint>("platz");
        QTest::newRow("centred") << QSize(400, 300) << QPoint(312, 234);
        QTest::newRow("as tall as the screen") << QSize(400, 768) << QPoint(312, 0);
    }
    void innenEckeAmPlatz()
    {
        QFETCH(QSize, entwurf);
        QFETCH(QPoint, platz);
        TestUmgebung env(QStringLiteral("Delvor"));
        spaeterRahmenAnsetzen();
        QMainWindow w;
        w.resize(entwurf);
        Fenster_PosLoad(&w, Fensterplatz::kAusgabe);
        QCOMPARE(w.pos(), platz);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window manager frames it around an inner corner at the place.
        gerahmt() = true;
        w.move(platz - QPoint(kRahmen.width() / 2, kRahmen.height() - kRahmen.width() / 2));
        PLATZ_COMPARE(w.pos(), platz);
        QCOMPARE(aussen(&w).size(), entwurf);
        Fenster_PosSave(&w, Fensterplatz::kAusgabe);
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Oben")).toInt(), platz.y() * 10);
    }

    // Closing stores a place whose title bar is on a screen; a place on the
    // screen is stored as it is.
    void speichernTitelleisteAufBildschirm_data()
    {
        QTest::addColumn<QPoint>("ort");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("oben");
        QTest::newRow("on the screen") << QPoint(50, 60) << "500" << "600";
        QTest::newRow("title bar above") << QPoint(100, -30) << "1000" << "0";
        QTest::newRow("far left") << QPoint(-2000, 100) << "0" << "1000";
        QTest::newRow("below the screen") << QPoint(100, 900) << "1000" << "4340";
    }
    void speichernTitelleisteAufBildschirm()
    {
        QFETCH(QPoint, ort);
        QFETCH(QString, links);
        QFETCH(QString, oben);
        TestUmgebung env(QStringLiteral("Delvor"));
        QMainWindow w;
        w.resize(400, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(ort);
        PLATZ_COMPARE(w.pos(), ort);
        Fenster_PosSave(&w, Fensterplatz::kAusgabe);
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Links")), links);
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Oben")), oben);
        QCOMPARE(wert(QStringLiteral("DelvorAusForm_Weite")), QString::number((400 + kRahmen.width()) * 10));
    }

    // Garbage places and screens that changed: the restored title bar lies
    // in a free area of a screen (not under a panel, not on a screen that is
    // gone) with enough of its width to be taken and moved.
    void titelleisteAufBildschirm_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QList<QRect>>("flaechen");
        const QList<QRect> leisteOben{QRect(0, 32, 1024, 736)};
        QTest::newRow("far negative, panel at the top") << "-999999" << "-999999" << leisteOben;
        QTest::newRow("far positive, panel at the top") << "999999" << "999999" << leisteOben;
        QTest::newRow("far negative, one screen") << "-999999" << "-999999" << QList<QRect>{};
        QTest::newRow("on a right screen that is gone") << "15000" << "3000" << QList<QRect>{};
        QTest::newRow("left screen gone, right one left")
            << "500" << "500" << QList<QRect>{QRect(1024, 0, 1024, 768)};
        QTest::newRow("far negative, screen below a gone one")
            << "-999999" << "-999999" << QList<QRect>{QRect(0, 1080, 1024, 700), QRect(1024, 1080, 800, 600)};
        QTest::newRow("dock on the left, panel at the bottom")
            << "0" << "6000" << QList<QRect>{QRect(64, 0, 960, 700)};
    }
    void titelleisteAufBildschirm()
    {
        QFETCH(QString, links);
        QFETCH(QString, oben);
        QFETCH(QList<QRect>, flaechen);
        TestUmgebung env(QStringLiteral("Delvor"));
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1024, 768), 144, 144, flaechen});
        schreiben(Fensterplatz::kAusgabe, {"3000", "4000", links, oben, "0"});
        QMainWindow w;
        Fenster_PosLoad(&w, Fensterplatz::kAusgabe);
        QCOMPARE(w.size(), QSize(400, 300));
        const QList<QRect> frei = flaechen.isEmpty() ? QList<QRect>{QRect(0, 0, 1024, 768)} : flaechen;
        const QRect titel(w.pos(), QSize(w.width(), Fensterplatz::kTitelHoehe));
        bool auf = false;
        for (const QRect &f : frei) {
            const QRect teil = f & titel;
            auf = auf || (teil.height() == titel.height() && teil.width() >= Fensterplatz::kTitelSichtbar);
        }
        QVERIFY2(auf, qPrintable(QStringLiteral("%1,%2").arg(w.pos().x()).arg(w.pos().y())));
    }

    // The whole window onto the area it overlaps most: right and bottom
    // edges first, then left and top win for a window larger than the area.
    void ganzAufBildschirm_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QList<QRect>>("flaechen");
        QTest::addColumn<QPoint>("ort");
        const QList<QRect> eine{QRect(0, 0, 1024, 768)};
        const QList<QRect> zwei{QRect(0, 0, 1024, 768), QRect(1024, 100, 800, 600)};
        QTest::newRow("inside stays") << QRect(10, 20, 400, 300) << eine << QPoint(10, 20);
        QTest::newRow("past right and bottom") << QRect(900, 700, 400, 300) << eine << QPoint(624, 468);
        QTest::newRow("far above and left") << QRect(-999999, -999999, 400, 300) << eine << QPoint(0, 0);
        QTest::newRow("larger than the area") << QRect(50, 50, 2000, 1000) << eine << QPoint(0, 0);
        QTest::newRow("mostly on the second") << QRect(1500, 50, 400, 300) << zwei << QPoint(1424, 100);
        QTest::newRow("nearest to the second") << QRect(5000, 5000, 400, 300) << zwei << QPoint(1424, 400);
        QTest::newRow("no area") << QRect(-50, -60, 400, 300) << QList<QRect>{} << QPoint(-50, -60);
    }
    void ganzAufBildschirm()
    {
        QFETCH(QRect, fenster);
        QFETCH(QList<QRect>, flaechen);
        QFETCH(QPoint, ort);
        QCOMPARE(Fensterplatz::ganzAufBildschirm(fenster, flaechen), ort);
    }

    void dialogFest()
    {
        TestUmgebung env(QStringLiteral("Delvor_Eingabe"));
        schreiben(Fensterplatz::kFreizeit, {"6000", "6000", "300", "400", "1"});
        QDialog d;
        d.setFixedSize(200, 150);
        Fenster_PosLoad(&d, Fensterplatz::kFreizeit);
        QCOMPARE(d.size(), QSize(200, 150)); // designed size kept
        QCOMPARE(d.pos(), QPoint(30, 40));    // place restored
        QVERIFY(!d.isMinimized());            // a dialog has no minimise button
        // A window with both buttons switched off explicitly.
        QMainWindow w(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        const Fensterplatz::Art a = FensterplatzQt::art(&w);
        QVERIFY(!a.minimieren && !a.maximieren && a.groesseVeraenderbar);
    }
};

DELVOR_TEST_GUI_MAIN(GuiFensterplatz)
#include "gui_fensterplatz.moc"
