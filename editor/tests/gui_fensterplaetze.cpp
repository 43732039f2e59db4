// Every window that keeps its place between runs, built and opened as its
// program opens it (its rows, children and info line), on a screen of
// 1280 × 1024 at 96 dpi (15 twips to the pixel) and under a window manager
// that frames it a moment after it is shown. With no stored place it opens at
// its designed size, the show resizes nothing the window had not grown to and
// places it for the size it shows with, the frame is centred to the pixel and
// whole on the screen, and closing stores that place; a stored title bar
// above the screen comes back to the top edge; a place stored below the
// screen brings the frame back whole, its bottom 451 twips above the screen's
// bottom edge. A window manager that frames a window without moving it has
// its frame found by a later try.
#include "../Main.h"
#include "../../output/Main.h"
#include "../../resident/tests/FakeTray.h"
#include "Altes.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "FensterplatzQt.h"
#include "Freizeit.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Logbuch.h"
#include "MemoMain.h"
#include "Monatsblatt.h"
#include "Ordner.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zahlformat.h"
#include "ZoomText.h"

#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QSize kRahmen(2, 25);
const QRect kSchirm(0, 0, 1280, 1024);

// Whether the window manager has framed the shown windows yet.
bool &gerahmt()
{
    static bool g = false;
    return g;
}

// The window manager frames the shown window: from now on it has its frame,
// and it is moved as the frame goes round it.
void einrahmen(QWidget *w)
{
    gerahmt() = true;
    QMoveEvent bewegt(w->pos(), w->pos());
    QCoreApplication::sendEvent(w, &bewegt);
    QCoreApplication::processEvents();
}

// A window as its program opens it: made and loaded, not yet shown; and
// closed the way that stores its place. The designed size in twips; -1 where
// the window's content sets it (a fixed window, the width of the four days).
struct Fensterart
{
    QString programm;
    QString platz;
    QSize entwurf;
    std::function<std::unique_ptr<QWidget>()> oeffnen;
    std::function<void(QWidget *)> schliessen;
};

void knopf(QWidget *w, const char *name) { w->findChild<QPushButton *>(QString::fromLatin1(name))->click(); }

const QMap<QString, Fensterart> &fensterarten()
{
    static const QMap<QString, Fensterart> arten{
        {QStringLiteral("editor"),
         {QStringLiteral("Delvor_Eingabe"), Fensterplatz::kEditor, QSize(11880, 8340),
          [] {
              TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
              auto w = std::make_unique<Eingabe::Main>();
              w->Form_Load();
              return std::unique_ptr<QWidget>(std::move(w));
          },
          [](QWidget *w) { static_cast<Eingabe::Main *>(w)->SaveSettings(); }}},
        {QStringLiteral("expired appointments"),
         {QStringLiteral("Delvor_Eingabe"), Fensterplatz::kAltes, QSize(9465, 6420),
          [] { return std::unique_ptr<QWidget>(std::make_unique<Eingabe::Altes>(QFont())); },
          [](QWidget *w) { w->close(); }}},
        {QStringLiteral("free-date search"),
         {QStringLiteral("Delvor_Eingabe"), Fensterplatz::kFreizeit, QSize(-1, 6600),
          [] { return std::unique_ptr<QWidget>(std::make_unique<Eingabe::Freizeit>(QStringList(), QFont(), Datumswahl())); },
          [](QWidget *w) { w->close(); }}},
        {QStringLiteral("date picker"),
         {QStringLiteral("Delvor_Eingabe"), Fensterplatz::kMonatsblatt, QSize(-1, -1),
          [] {
              auto w = std::make_unique<Monatsblatt>(QStringList());
              MonatsblattVorbereiten(*w, QStringLiteral("Wählen Sie ein Datum für den Termin"),
                                     QStringLiteral("11.12.2026"));
              return std::unique_ptr<QWidget>(std::move(w));
          },
          [](QWidget *w) { knopf(w, "BefOk"); }}},
        {QStringLiteral("text zoom"),
         {QStringLiteral("Delvor_Eingabe"), Fensterplatz::kZoom, QSize(7200, 4800),
          [] { return std::unique_ptr<QWidget>(std::make_unique<Eingabe::ZoomText>()); },
          [](QWidget *w) { knopf(w, "befOk"); }}},
        {QStringLiteral("output"),
         {QStringLiteral("Delvor"), Fensterplatz::kAusgabe, QSize(11880, 8340),
          [] {
              TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
              auto w = std::make_unique<Ausgabe::Main>();
              w->sofortEnde = [] {};
              w->Form_Load();
              return std::unique_ptr<QWidget>(std::move(w));
          },
          [](QWidget *w) { static_cast<Ausgabe::Main *>(w)->AnsichtSpeichern(); }}},
        {QStringLiteral("log book"),
         {QStringLiteral("Delvor"), Fensterplatz::kLogbuch, QSize(9375, 6600),
          [] { return std::unique_ptr<QWidget>(std::make_unique<Ausgabe::Logbuch>()); },
          [](QWidget *w) { w->close(); }}},
        {QStringLiteral("scheduler"),
         {QStringLiteral("Delvor_Memo"), Fensterplatz::kMemo, QSize(-1, -1),
          [] {
              auto w = std::make_unique<Memo::Main>();
              w->laden();
              return std::unique_ptr<QWidget>(std::move(w));
          },
          [](QWidget *w) { static_cast<Memo::Main *>(w)->MemoSettingsSave(); }}},
    };
    return arten;
}

double gespeichert(const QString &platz, int feld)
{
    return Val(IniRead(QString(), QString(), Fensterplatz::schluessel(platz, feld)));
}

} // namespace

class GuiFensterplaetze : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{kSchirm.size(), 96, 96, {}});
        gerahmt() = false;
        FensterplatzQt::setRahmen([](const QWidget *w) { return gerahmt() && w->isVisible() ? kRahmen : QSize(0, 0); });
        Statistik::setProzessEnde([](int) {});
        Uhr::setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        Kommandozeile::setText(QString());
        Dialog::clearScript();
    }
    void cleanup()
    {
        FensterplatzQt::setAnzeige(std::nullopt);
        FensterplatzQt::setRahmen(nullptr);
        Statistik::zuruecksetzen();
        Uhr::reset();
    }

    void ersteOeffnung_data() { fensterZeilen(); }
    void ersteOeffnung()
    {
        QFETCH(QString, fenster);
        const Fensterart &art = fensterarten()[fenster];
        Heim heim(art.programm);
        for (int i = 0; i < 5; ++i)
            QVERIFY(IniRead(QString(), QString(), Fensterplatz::schluessel(art.platz, i)).isEmpty());

        const std::unique_ptr<QWidget> w = art.oeffnen();
        QVERIFY(!w->isVisible());
        const QSize geladen = w->size();
        // The designed size is the outer size it opens with.
        if (art.entwurf.width() > 0)
            QCOMPARE(geladen.width(), art.entwurf.width() / 15);
        if (art.entwurf.height() > 0)
            QCOMPARE(geladen.height(), art.entwurf.height() / 15);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The show resized nothing but what the caller's changes grew, and
        // placed it for that size: centred while it has no frame yet.
        QCOMPARE(w->size(), geladen.expandedTo(w->minimumSize()));
        const auto abstand = [&](QSize rahmen) { return QRect(w->pos(), w->size() + rahmen).center() - kSchirm.center(); };
        QVERIFY2(std::abs(abstand({}).x()) <= 1 && std::abs(abstand({}).y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand({}).x()).arg(abstand({}).y())));
        einrahmen(w.get());
        QCOMPARE(w->size() + kRahmen, geladen.expandedTo(w->minimumSize() + kRahmen));
        // The frame centred to the pixel, a fixed one too.
        QVERIFY2(std::abs(abstand(kRahmen).x()) <= 1 && std::abs(abstand(kRahmen).y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand(kRahmen).x()).arg(abstand(kRahmen).y())));
        const QRect aussen(w->pos(), w->size() + kRahmen);
        QVERIFY(kSchirm.contains(aussen));

        art.schliessen(w.get());
        QCOMPARE(gespeichert(art.platz, 2), aussen.left() * 15.0);
        QCOMPARE(gespeichert(art.platz, 3), aussen.top() * 15.0);
        QCOMPARE(gespeichert(art.platz, 4), 0.0);
    }

    // A window manager that frames the shown window without moving it: a
    // later try finds the frame and centres it.
    void ohneBewegung()
    {
        const Fensterart &art = fensterarten()[QStringLiteral("scheduler")];
        Heim heim(art.programm);
        const std::unique_ptr<QWidget> w = art.oeffnen();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        gerahmt() = true;
        const auto abstand = [&] { return QRect(w->pos(), w->size() + kRahmen).center() - kSchirm.center(); };
        const auto mittig = [&] { return std::abs(abstand().x()) <= 1 && std::abs(abstand().y()) <= 1; };
        // Its last try comes 1.5 s after the show.
        static_cast<void>(QTest::qWaitFor(mittig, 2500));
        QVERIFY2(mittig(), qPrintable(QStringLiteral("%1,%2").arg(abstand().x()).arg(abstand().y())));
    }

    // A stored place off the screen, left at 1500 twips. With the title bar
    // above the screen (as the first opening of the log book stored it),
    // under a window manager that frames the window around an inner corner at
    // the place given, the frame comes to the top edge; far below the screen,
    // it comes back whole, its bottom edge 451 twips above the screen's.
    // Closing stores that place.
    void gespeicherterPlatz_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<bool>("unten");
        for (auto it = fensterarten().cbegin(); it != fensterarten().cend(); ++it) {
            QTest::newRow(qPrintable(it.key() + QStringLiteral(", title bar above"))) << it.key() << false;
            QTest::newRow(qPrintable(it.key() + QStringLiteral(", below the screen"))) << it.key() << true;
        }
    }
    void gespeicherterPlatz()
    {
        QFETCH(QString, fenster);
        QFETCH(bool, unten);
        const Fensterart &art = fensterarten()[fenster];
        Heim heim(art.programm);
        IniWrite(QString(), QString(), Fensterplatz::schluessel(art.platz, 2), QStringLiteral(" 1500"));
        IniWrite(QString(), QString(), Fensterplatz::schluessel(art.platz, 3),
                 unten ? QStringLiteral(" 20000") : QStringLiteral("-300"));
        const std::unique_ptr<QWidget> w = art.oeffnen();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!unten)
            QCOMPARE(w->pos(), QPoint(100, 0));
        if (!unten) {
            gerahmt() = true;
            w->move(QPoint(100, 0) - QPoint(kRahmen.width() / 2, kRahmen.height() - kRahmen.width() / 2));
            QCoreApplication::processEvents();
        } else {
            einrahmen(w.get());
        }
        const auto oben = [&] {
            return unten ? int(std::lround((kSchirm.height() * 15.0 - 451 - (w->height() + kRahmen.height()) * 15.0) / 15.0))
                         : 0;
        };
        QCOMPARE(w->pos(), QPoint(100, oben()));
        QVERIFY(kSchirm.contains(QRect(w->pos(), w->size() + kRahmen)));
        art.schliessen(w.get());
        QCOMPARE(gespeichert(art.platz, 2), 1500.0);
        QCOMPARE(gespeichert(art.platz, 3), oben() * 15.0);
    }

private:
    static void fensterZeilen()
    {
        QTest::addColumn<QString>("fenster");
        for (auto it = fensterarten().cbegin(); it != fensterarten().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }

    // The home of the window's program: the folders, a user, a notification area.
    struct Heim
    {
        explicit Heim(const QString &programm)
            : env(programm), tray(true)
        {
            OrdnerInit();
            DateiPfadeSetzen();
            IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
            IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("DCIout"), QString());
            IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("MemoStartAsSym"), QStringLiteral("0"));
        }
        TestUmgebung env;
        FakeTrayInstallieren tray;
    };
};

DELVOR_TEST_GUI_MAIN(GuiFensterplaetze)
#include "gui_fensterplaetze.moc"
