// Windows under a real window manager (openbox on a private X server, 96 dpi,
// 15 twips to the pixel; 1280 × 1024 unless DELVOR_TEST_BILDSCHIRM names
// another size): the date picker as the editor opens it (its info line shown)
// and the scheduler open with their frames centred and whole on the screen;
// a place stored below the screen brings the frame back whole, its bottom 451
// twips above the screen's bottom edge; and closing stores the frame's place.
// The dialogs that do not store their place, opened from the editor's menus,
// stand with their frames centred on the screen or over the main window's
// frame, as each one's rule says, brought whole onto the screen. The frame is
// read from the X server as the window manager announces it.
// The fixed dialogs, the date picker, the message boxes and the scheduler
// have fixed frames (no maximise; a minimise only on the scheduler), also
// where a desktop's tool asks for another size, and the list printout keeps
// a fixed frame at the size its preview gives it. A window placed while the
// window system still holds another size for it ends at the size it was
// placed at.
#include "../../output/Telewahl.h"
#include "../../resident/tests/FakeTray.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "EditorTest.h"
#include "Fensterplatz.h"
#include "FensterplatzQt.h"
#include "InfoFenster.h"
#include "MemoMain.h"
#include "Ordner.h"
#include "Monatsblatt.h"
#include "TestBildschirm.h"
#include "TestFenstermanager.h"
#include "Titel.h"
#include "Zahlformat.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>

namespace {

QRect schirmFlaeche() { return QGuiApplication::primaryScreen()->geometry(); }

// Whether the frame stands where the window place puts it: framed, whole on
// the screen and centred across; down the screen centred too, or, for a
// place stored below the screen, its bottom 451 twips above the screen's.
bool amPlatz(const QRect &rahmen, const QSize &innen, bool unten)
{
    const QRect schirm = schirmFlaeche();
    if (rahmen.size() == innen || !schirm.contains(rahmen) || std::abs(rahmen.center().x() - schirm.center().x()) > 1)
        return false;
    if (!unten)
        return std::abs(rahmen.center().y() - schirm.center().y()) <= 1;
    return rahmen.top() == int(std::lround((schirm.height() * 15.0 - 451 - rahmen.height() * 15.0) / 15.0));
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

double gespeichert(const QString &platz, int feld)
{
    return Val(IniRead(QString(), QString(), Fensterplatz::schluessel(platz, feld)));
}

// The window's frame once the window manager has framed it: at once when the
// frame is at its place and the window knows it stands there; else once the
// frame has stood still for 300 ms (and the window knows where, or 2 s have
// passed) and nothing can move it any more: at once where the placing
// cannot correct it (korrigierbar false: it sees no frame), else once the
// placing is done or its last try (1.5 s after the show) is over. Waits at
// most 10 s for the frame.
QRect gesetzterRahmen(TestBildschirm &schirm, QWidget *w, const std::function<bool(const QRect &)> &amPlatz,
                      bool korrigierbar = true)
{
    QElapsedTimer gezeigt;
    gezeigt.start();
    QElapsedTimer ruhig;
    ruhig.start();
    QRect zuletzt;
    const bool rahmenlos = w->windowFlags().testFlag(Qt::FramelessWindowHint);
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const QRect r = schirm.rahmen(w->winId());
            if (r.isEmpty() || (!rahmenlos && r.size() == w->size()))
                return false;
            const bool bekannt = w->pos() == r.topLeft();
            if (bekannt && amPlatz(r))
                return true;
            if (r != zuletzt) {
                zuletzt = r;
                ruhig.restart();
            }
            return ruhig.elapsed() >= (bekannt ? 300 : 2000)
                   && (!korrigierbar || !FensterplatzQt::platzOffen(w) || gezeigt.elapsed() > 1700);
        },
        10000));
    return schirm.rahmen(w->winId());
}

// A move after the window was placed, as the window manager or the user makes it.
enum class Zug { WieGezeigt, InnereEcke, Anderswo };

// Sees a placed window's moves away from its place: the one the test asks
// for, as the window learns it (at once, or once the window manager has
// carried it out).
class ZugZeuge : public QObject
{
public:
    ZugZeuge(QWidget *fenster, QPoint platz)
        : m_fenster(fenster), m_platz(platz)
    {
        fenster->installEventFilter(this);
    }
    ~ZugZeuge() override { m_fenster->removeEventFilter(this); }

    bool weg = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Where the frame now stands, as the window knows it.
        if (e->type() == QEvent::Move && m_fenster->pos() != m_platz)
            weg = true;
        return false;
    }

private:
    QWidget *m_fenster;
    QPoint m_platz;
};

// Whether the window knows its frame as the X server has it, place and size:
// no report of the window manager's is still on its way to it.
bool wieGemeldet(TestBildschirm &schirm, QWidget *w)
{
    const QRect r = schirm.rahmen(w->winId());
    return r.size() != w->size() && w->frameGeometry() == r && w->windowHandle()->geometry() == w->geometry();
}

// The frame of the framed window once moved there (at most 10 s each step):
// moved once its place is set for its frame (else its placing would take it
// back) and it knows where it stands (else the move carries a size it had),
// and returned once it knows it stands there.
QRect verschoben(TestBildschirm &schirm, QWidget *w, const QPoint &ort)
{
    static_cast<void>(QTest::qWaitFor(
        [&] { return (FensterplatzQt::platzGesetzt(w) || !FensterplatzQt::platzOffen(w)) && wieGemeldet(schirm, w); },
        10000));
    w->move(ort);
    static_cast<void>(QTest::qWaitFor(
        [&] { return schirm.rahmen(w->winId()).topLeft() == ort && w->pos() == ort && wieGemeldet(schirm, w); },
        10000));
    return schirm.rahmen(w->winId());
}

// Whether two places lie within 2 px of each other, across and down.
bool nahe(const QPoint &a, const QPoint &b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; }

// Where a frame of this size stands by its rule: centred in the reference
// rectangle, then moved whole onto the screen (right and bottom edge first,
// then left and top at least the screen's).
QPoint sollPlatz(const QRect &bezug, const QSize &rahmen)
{
    const QRect schirm = schirmFlaeche();
    int x = bezug.left() + (bezug.width() - rahmen.width()) / 2;
    int y = bezug.top() + (bezug.height() - rahmen.height()) / 2;
    x = std::max(std::min(x, schirm.right() + 1 - rahmen.width()), schirm.left());
    y = std::max(std::min(y, schirm.bottom() + 1 - rahmen.height()), schirm.top());
    return {x, y};
}

// A window the editor opens over its main window, as it opens it: a menu
// entry, or for a window no menu of the editor opens, the way its program
// opens it. Returns once the window is closed again.
struct Dialogart
{
    QString name;  // the window's object name
    bool aufHaupt; // centred over the main window, else on the screen
    std::function<void(Editor &)> oeffnen;
    QString knopf = {}; // a button clicked once it stands, which places it anew
};

std::function<void(Editor &)> menue(const char *befehl)
{
    return [befehl](Editor &e) { e.befehl(QString::fromLatin1(befehl)); };
}

const QMap<QString, Dialogart> &dialogarten()
{
    static const QMap<QString, Dialogart> arten{
        {QStringLiteral("formula wizard"), {QStringLiteral("FormelAssistent"), false, menue("mnuFormelAssistent")}},
        {QStringLiteral("day counter"), {QStringLiteral("TageZaehlen"), false, menue("mnuTageZaehlen")}},
        {QStringLiteral("settings"), {QStringLiteral("Setup"), false, menue("PulSetup")}},
        {QStringLiteral("about box"), {QStringLiteral("Info"), false, menue("PulInfo")}},
        {QStringLiteral("data folder"), {QStringLiteral("DatenOrdner"), false, menue("mnuDatenOrdner")}},
        {QStringLiteral("special characters"), {QStringLiteral("Sonderzeichen"), false, menue("PulSonderzeichenEinfg")}},
        {QStringLiteral("tips"), {QStringLiteral("Tips"), false, menue("mnuTips")}},
        {QStringLiteral("print dialog"), {QStringLiteral("PrinterSet"), false, menue("mnuDruckenEinen")}},
        {QStringLiteral("dialling"),
         {QStringLiteral("Telewahl"), false,
          [](Editor &e) {
              Ausgabe::Telewahl dialog(e.w.get());
              dialog.exec();
          }}},
        {QStringLiteral("title screen"),
         {QStringLiteral("Titel"), false,
          [](Editor &) {
              QPointer<Titel> titel = new Titel([] { return nullptr; });
              titel->findChild<QTimer *>(QStringLiteral("Zeit"))->stop();
              titel->show();
              QEventLoop schleife;
              QObject::connect(titel, &QObject::destroyed, &schleife, &QEventLoop::quit);
              // A title screen that is never closed holds the test for
              // seconds only: it is then left unmeasured.
              QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
              schleife.exec();
              delete titel;
          }}},
        {QStringLiteral("expired appointments, first opening"),
         {QStringLiteral("Altes"), false, menue("PulAbgelaufeneZeigen")}},
        {QStringLiteral("free-date search, first opening"), {QStringLiteral("Freizeit"), false, menue("mnuFreizeit")}},
        {QStringLiteral("list printout"), {QStringLiteral("Drucken"), true, menue("PulDruckenListe")}},
        {QStringLiteral("list printout, its preview shown"),
         {QStringLiteral("Drucken"), true, menue("PulDruckenListe"), QStringLiteral("BefVorschau")}},
        {QStringLiteral("calendar sheet"), {QStringLiteral("DruckenBlatt"), true, menue("mnuDruckenBlatt")}},
        {QStringLiteral("text search"), {QStringLiteral("Suchen"), true, menue("PulSuchen")}},
        {QStringLiteral("snippets"), {QStringLiteral("Notizen"), true, menue("PulNotizEinfg")}},
        {QStringLiteral("birthday import"), {QStringLiteral("ImpGeb"), true, menue("mnuImpGeb")}},
        {QStringLiteral("update check"), {QStringLiteral("VersionsPrüfung"), true, menue("mnuHlpWeb")}},
    };
    return arten;
}

// The shown top-level window of that object name (and caption, where
// given); no name: the open modal window.
QWidget *fensterNamens(const QString &name, const QString &titel = QString())
{
    if (name.isEmpty())
        return QApplication::activeModalWidget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible() && (titel.isEmpty() || w->windowTitle() == titel))
            return w;
    return nullptr;
}

// Opens the window, calls messen once it is shown and framed (or mapped,
// when it has no frame; at most 10 s), then closes it as by its close box;
// returns once it is closed (or never opened).
void oeffnenUndMessen(TestBildschirm &schirm, Editor &e, const Dialogart &art, const QString &titel,
                      const std::function<void(QWidget *)> &messen)
{
    QObject kontext;
    QTimer suche(&kontext);
    suche.setInterval(20);
    QObject::connect(&suche, &QTimer::timeout, &kontext, [&] {
        QWidget *w = fensterNamens(art.name, titel);
        if (!w || !w->isVisible())
            return;
        suche.stop();
        const auto zu = qScopeGuard([w] {
            w->close();
            if (w->isVisible())
                w->hide();
        });
        const bool rahmenlos = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const QRect r = schirm.rahmen(w->winId());
                return !r.isEmpty() && (rahmenlos || r.size() != w->size());
            },
            10000));
        messen(w);
    });
    suche.start();
    art.oeffnen(e);
}

// The windows whose frame is fixed, as they are opened, whether theirs has
// a minimise button, and the caption that tells it from a window of the
// same name.
struct Festart
{
    Dialogart art;
    bool minimieren = false;
    QString titel = {};
};

const QMap<QString, Festart> &festeRahmen()
{
    static const QMap<QString, Festart> arten{
        {QStringLiteral("formula wizard"), {dialogarten()[QStringLiteral("formula wizard")]}},
        {QStringLiteral("day counter"), {dialogarten()[QStringLiteral("day counter")]}},
        {QStringLiteral("calendar sheet"), {dialogarten()[QStringLiteral("calendar sheet")]}},
        {QStringLiteral("list printout"), {dialogarten()[QStringLiteral("list printout")]}},
        {QStringLiteral("list printout, its preview shown"),
         {dialogarten()[QStringLiteral("list printout, its preview shown")]}},
        {QStringLiteral("date picker"),
         {{QStringLiteral("Monatsblatt"), false,
           [](Editor &e) {
               MonatsblattZeigen(e.w.get(), QStringLiteral("Wählen Sie ein Datum für den Termin"),
                                 QStringLiteral("11.12.2026"), {});
           }}}},
        {QStringLiteral("message box"),
         {{QString(), false,
           [](Editor &) {
               DialogQt::backend()->msgBox(QStringLiteral("Die Datei wurde gesichert."), Dialog::Information,
                                           QStringLiteral("Delvor Eingabe"));
           }}}},
        {QStringLiteral("question box"),
         {{QString(), false,
           [](Editor &) {
               DialogQt::backend()->msgBox(QStringLiteral("Änderungen speichern?"), Dialog::Question | 3,
                                           QStringLiteral("Delvor Eingabe"));
           }}}},
        {QStringLiteral("scheduler"),
         {{QStringLiteral("Main"), false,
           [](Editor &) {
               IniWrite(QString(), QString(), QStringLiteral("MemoStartAsSym"), QStringLiteral("0"));
               Memo::Main w;
               w.laden();
               w.show();
               static_cast<void>(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000));
           }},
          true, QStringLiteral("Delvor Memo")}},
    };
    return arten;
}

} // namespace

class GuiFenstermanager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InfoFenster::install(); }
    void init()
    {
        Statistik::setProzessEnde([](int) {});
        Kommandozeile::setText(QString());
        Dialog::clearScript();
    }
    void cleanup() { Statistik::zuruecksetzen(); }

    void platz_data()
    {
        QTest::addColumn<bool>("datumswahl"); // else the scheduler
        QTest::addColumn<bool>("unten");      // a place stored below the screen
        QTest::addColumn<bool>("alsSymbol");  // the scheduler started as an icon, then restored
        QTest::newRow("date picker, first opening") << true << false << false;
        QTest::newRow("date picker, stored below the screen") << true << true << false;
        QTest::newRow("scheduler, first opening") << false << false << false;
        QTest::newRow("scheduler, stored below the screen") << false << true << false;
        QTest::newRow("scheduler, started as an icon") << false << false << true;
    }
    void platz()
    {
        QFETCH(bool, datumswahl);
        QFETCH(bool, unten);
        QFETCH(bool, alsSymbol);
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        TestUmgebung env(datumswahl ? QStringLiteral("Delvor_Eingabe") : QStringLiteral("Delvor_Memo"));
        // Started as an icon, the window stays on the task bar, minimised.
        FakeTrayInstallieren tray(!alsSymbol);
        OrdnerInit();
        const QString name = datumswahl ? Fensterplatz::kMonatsblatt : Fensterplatz::kMemo;
        IniWrite(QString(), QString(), QStringLiteral("MemoStartAsSym"), alsSymbol ? QStringLiteral("1") : QStringLiteral("0"));
        if (unten)
            IniWrite(QString(), QString(), Fensterplatz::schluessel(name, 3), QStringLiteral(" 20000"));
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());

        QRect rahmen;
        const auto messen = [&](QWidget *w) {
            QVERIFY(QTest::qWaitForWindowExposed(w, 10000));
            const QRect r = gesetzterRahmen(schirm, w, [&](const QRect &r) { return amPlatz(r, w->size(), unten); });
            QVERIFY2(amPlatz(r, w->size(), unten), qPrintable(text(r)));
            rahmen = r;
        };
        if (datumswahl) {
            QTimer::singleShot(0, [&] {
                auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
                QVERIFY(m);
                const auto ok = qScopeGuard([m] { m->findChild<QPushButton *>(QStringLiteral("BefOk"))->click(); });
                QVERIFY(m->Tooltipp->isVisible());
                messen(m);
            });
            MonatsblattZeigen(nullptr, QStringLiteral("Wählen Sie ein Datum für den Termin"),
                              QStringLiteral("11.12.2026"), {});
        } else {
            Memo::Main w;
            w.laden();
            w.show();
            if (alsSymbol) {
                // Minimised as the window manager frames it, and still so after
                // the place's last try (1.5 s after the show).
                QVERIFY(QTest::qWaitFor(
                    [&] { return TestFenstermanager::angaben(w.winId()).zustand == QLatin1String("Iconic"); }, 5000));
                QElapsedTimer uhr;
                uhr.start();
                while (uhr.elapsed() < 1700) {
                    QTest::qWait(50);
                    QCOMPARE(TestFenstermanager::angaben(w.winId()).zustand, QStringLiteral("Iconic"));
                }
                QVERIFY(w.isMinimized());
                w.showNormal();
            }
            messen(&w);
            w.MemoSettingsSave();
        }
        QVERIFY(!rahmen.isEmpty());
        // Closing (confirming) stores the frame's place.
        QCOMPARE(gespeichert(name, 2), rahmen.left() * 15.0);
        QCOMPARE(gespeichert(name, 3), rahmen.top() * 15.0);
    }

    // Each dialog opened from the editor whose main window stands at the top
    // left (one that stands over it also with the main window mostly off the
    // screen at the bottom right): the frame within 2 px of its place, whole
    // on the screen. Also where the window's own frame is hidden from the
    // placing, so that only its place as it is first shown counts, worked out
    // with the frame the main window has.
    void dialogPlatz_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<bool>("rechtsUnten"); // the main window mostly off the screen
        QTest::addColumn<bool>("korrektur");   // the place corrected once framed
        for (auto it = dialogarten().cbegin(); it != dialogarten().cend(); ++it) {
            QTest::newRow(qPrintable(it.key() + QStringLiteral(", main window top left"))) << it.key() << false << true;
            if (it->aufHaupt)
                QTest::newRow(qPrintable(it.key() + QStringLiteral(", main window bottom right")))
                    << it.key() << true << true;
            QTest::newRow(qPrintable(it.key() + QStringLiteral(", as first shown"))) << it.key() << false << false;
        }
    }
    void dialogPlatz()
    {
        QFETCH(QString, fenster);
        QFETCH(bool, rechtsUnten);
        QFETCH(bool, korrektur);
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        const Dialogart &art = dialogarten()[fenster];
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());
        Editor e({});
        // No update server is asked: plain http is refused.
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("UpdateServer"),
                 QStringLiteral("http://127.0.0.1:9/"));
        QWidget *haupt = e.w.get();
        const QRect schirmRechteck = schirmFlaeche();
        const QPoint hauptOrt = rechtsUnten ? schirmRechteck.bottomRight() - QPoint(299, 199) : QPoint(0, 0);
        const QRect hauptRahmen = verschoben(schirm, haupt, hauptOrt);
        QCOMPARE(hauptRahmen.topLeft(), hauptOrt);
        if (!korrektur)
            FensterplatzQt::setRahmen([name = art.name](const QWidget *w) {
                const QSize r = w->frameGeometry().size() - w->size();
                return w->objectName() == name || r.width() < 0 || r.height() < 0 ? QSize(0, 0) : r;
            });
        const auto seam = qScopeGuard([] { FensterplatzQt::setRahmen(nullptr); });
        const auto soll = [&](const QRect &r) { return sollPlatz(art.aufHaupt ? hauptRahmen : schirmRechteck, r.size()); };
        const auto amPlatz = [&](const QRect &r) {
            return nahe(r.topLeft(), soll(r)) && schirmRechteck.contains(r);
        };

        QRect rahmen;
        oeffnenUndMessen(schirm, e, art, QString(), [&](QWidget *w) {
            rahmen = gesetzterRahmen(schirm, w, amPlatz, korrektur);
            if (!art.knopf.isEmpty()) {
                const QSize vorher = rahmen.size();
                w->findChild<QPushButton *>(art.knopf)->click();
                QVERIFY(QTest::qWaitFor([&] { return schirm.rahmen(w->winId()).size() != vorher; }, 10000));
                rahmen = gesetzterRahmen(schirm, w, amPlatz, korrektur);
            }
        });
        QVERIFY2(!rahmen.isEmpty(), "nicht geöffnet");
        QVERIFY2(amPlatz(rahmen), qPrintable(QStringLiteral("Rahmen %1, erwartet bei %2,%3")
                                                   .arg(text(rahmen))
                                                   .arg(soll(rahmen).x())
                                                   .arg(soll(rahmen).y())));
    }

    // The window manager may carry out moves late, after the window was
    // placed and framed: the place it was given as first shown (worked out
    // with the main window's frame), or the last place taken for the inner
    // corner's, the frame then off by its border and title bar. Either is
    // undone; any other move (a drag) stays, and ends the watch. The watch's
    // time is held while the test moves the window, so no slowness of the
    // machine ends it before the move comes; each step waits for what it
    // waits for (the watch's placing, the frame where the window manager
    // put it, the watch's end), never for a time.
    void spaeterZug_data()
    {
        QTest::addColumn<Zug>("zug");
        QTest::newRow("to its place as first shown") << Zug::WieGezeigt;
        QTest::newRow("inner corner at the frame's place") << Zug::InnereEcke;
        QTest::newRow("elsewhere") << Zug::Anderswo;
    }
    void spaeterZug()
    {
        QFETCH(Zug, zug);
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());
        FensterplatzQt::nachwacheHalten(true);
        const auto loslassen = qScopeGuard([] { FensterplatzQt::nachwacheHalten(false); });
        Editor e({});
        // The main window framed, as the about box expects it at its show.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QSize r = e.w->frameGeometry().size() - e.w->size();
                return r.width() > 0 && r.height() > 0;
            },
            10000));
        const QSize hauptRand = e.w->frameGeometry().size() - e.w->size();
        // The about box stands centred on the screen.
        const auto amPlatz = [&](const QRect &r) { return nahe(r.topLeft(), sollPlatz(schirmFlaeche(), r.size())); };
        QRect gesetzt;
        QPoint ziel;
        QRect danach;
        bool gleichHoch = false;
        oeffnenUndMessen(schirm, e, dialogarten()[QStringLiteral("about box")], QString(), [&](QWidget *w) {
            // Placed for its frame as the window knows it, so the move is a
            // late one.
            QVERIFY2(QTest::qWaitFor([&] { return FensterplatzQt::platzGesetzt(w); }, 10000), "nicht gesetzt");
            gesetzt = gesetzterRahmen(schirm, w, amPlatz);
            QVERIFY2(amPlatz(gesetzt), qPrintable(text(gesetzt)));
            QVERIFY2(w->pos() == gesetzt.topLeft(), qPrintable(text(gesetzt)));
            // The move as the window learns it, so the undo is not taken
            // for the place it never left.
            ZugZeuge zeuge(w, gesetzt.topLeft());
            switch (zug) {
            case Zug::WieGezeigt:
                ziel = sollPlatz(schirmFlaeche(), w->size() + hauptRand);
                if (ziel == gesetzt.topLeft()) {
                    gleichHoch = true;
                    return;
                }
                w->move(ziel);
                break;
            case Zug::InnereEcke:
                w->windowHandle()->setPosition(gesetzt.topLeft());
                break;
            case Zug::Anderswo:
                ziel = gesetzt.topLeft() + QPoint(37, 23);
                w->move(ziel);
                break;
            }
            if (zug == Zug::Anderswo)
                QVERIFY2(QTest::qWaitFor(
                             [&] {
                                 return schirm.rahmen(w->winId()).topLeft() == ziel && w->pos() == ziel
                                        && !FensterplatzQt::platzOffen(w);
                             },
                             10000),
                         qPrintable(text(schirm.rahmen(w->winId()))));
            else
                QVERIFY2(QTest::qWaitFor(
                             [&] {
                                 return zeuge.weg && w->pos() == gesetzt.topLeft()
                                        && schirm.rahmen(w->winId()).topLeft() == gesetzt.topLeft();
                             },
                             10000),
                         qPrintable(QStringLiteral("weg %1, Rahmen %2")
                                        .arg(zeuge.weg)
                                        .arg(text(schirm.rahmen(w->winId())))));
            // Let go, the watch ends in its time, and the frame stays.
            FensterplatzQt::nachwacheHalten(false);
            QVERIFY(QTest::qWaitFor([&] { return !FensterplatzQt::platzOffen(w); }, 10000));
            danach = schirm.rahmen(w->winId());
        });
        if (gleichHoch)
            QSKIP("Haupt- und Dialograhmen gleich hoch");
        QVERIFY2(!danach.isEmpty(), "nicht geöffnet");
        QCOMPARE(danach.topLeft(), zug == Zug::Anderswo ? ziel : gesetzt.topLeft());
    }

    // A shown window placed while its window holds another size than the
    // widget knows (a report of the window manager's still on its way to the
    // widget; here the window asks for that size itself) ends at the size it
    // was placed at, its frame where the rule puts a frame of that size: the
    // move goes to the window manager with that size, not with the one the
    // window last held.
    void platzMitGroesse()
    {
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());
        QWidget w;
        w.resize(500, 350);
        w.show();
        QVERIFY(QTest::qWaitFor([&] { return wieGemeldet(schirm, &w); }, 10000));
        QCOMPARE(verschoben(schirm, &w, QPoint(0, 0)).topLeft(), QPoint(0, 0));
        const QSize innen = w.size();
        const QSize aussen = w.frameGeometry().size();
        w.windowHandle()->resize(innen - QSize(60, 40));
        FensterplatzQt::platzieren(&w, FensterplatzQt::Regel::Bildschirm);
        const auto amPlatz = [&](const QRect &r) {
            return r.size() == aussen && nahe(r.topLeft(), sollPlatz(schirmFlaeche(), aussen));
        };
        const bool gesetzt = QTest::qWaitFor(
            [&] { return amPlatz(schirm.rahmen(w.winId())) && wieGemeldet(schirm, &w); }, 5000);
        QVERIFY2(gesetzt, qPrintable(QStringLiteral("Rahmen %1, erwartet %2x%3 bei %4,%5")
                                         .arg(text(schirm.rahmen(w.winId())))
                                         .arg(aussen.width())
                                         .arg(aussen.height())
                                         .arg(sollPlatz(schirmFlaeche(), aussen).x())
                                         .arg(sollPlatz(schirmFlaeche(), aussen).y())));
    }

    // A fixed frame as the window manager is asked for it and allows it: the
    // size fixed (also against a desktop tool's request), no maximise, a
    // minimise only where the window has one. The list printout's preview
    // widens it by its own code, to a fixed frame again.
    void festerRahmen_data()
    {
        QTest::addColumn<QString>("fenster");
        for (auto it = festeRahmen().cbegin(); it != festeRahmen().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void festerRahmen()
    {
        QFETCH(QString, fenster);
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        const Festart &fest = festeRahmen()[fenster];
        FakeTrayInstallieren tray(false);
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());
        Editor e({});
        QString befund = QStringLiteral("nicht geöffnet");
        oeffnenUndMessen(schirm, e, fest.art, fest.titel, [&](QWidget *w) {
            if (!fest.art.knopf.isEmpty()) {
                // Sizes as laid out, not one from before the layout.
                if (!QTest::qWaitFor([w] { return TestFenstermanager::festAusgelegt(w); }, 10000)) {
                    befund = QStringLiteral("nicht fest ausgelegt: %1x%2").arg(w->width()).arg(w->height());
                    return;
                }
                const QSize vorher = w->size();
                w->findChild<QPushButton *>(fest.art.knopf)->click();
                if (!QTest::qWaitFor(
                        [&] {
                            return schirm.rahmen(w->winId()).width() > vorher.width()
                                   && TestFenstermanager::festAusgelegt(w);
                        },
                        10000)) {
                    befund = QStringLiteral("nicht verbreitert");
                    return;
                }
                if (w->size() != QSize(2 * vorher.width(), vorher.height())) {
                    befund = QStringLiteral("nicht auf die doppelte Breite: %1x%2").arg(w->width()).arg(w->height());
                    return;
                }
            }
            befund = TestFenstermanager::festerRahmen(w, fest.minimieren);
        });
        QVERIFY2(befund.isEmpty(), qPrintable(befund));
    }

    // "@" in the about box gives the main window a new size and centres its
    // frame on the screen.
    void hauptfensterNeueGroesse()
    {
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());
        Editor e({});
        QWidget *haupt = e.w.get();
        QCOMPARE(verschoben(schirm, haupt, QPoint(0, 0)).topLeft(), QPoint(0, 0));
        Dialog::queueText(QStringLiteral("640x480"));
        QObject kontext;
        QTimer suche(&kontext);
        suche.setInterval(20);
        connect(&suche, &QTimer::timeout, &kontext, [&] {
            QWidget *box = fensterNamens(QStringLiteral("Info"));
            if (!box)
                return;
            suche.stop();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_At);
            if (box->isVisible())
                box->hide();
        });
        suche.start();
        e.befehl(QStringLiteral("PulInfo"));
        // The window manager answers the resize in a configure event of its
        // own time, and one from before it may still be on its way and set
        // the old size meanwhile: the size counts once the window has the new
        // one and knows where and how large it stands on the server.
        static_cast<void>(
            QTest::qWaitFor([&] { return haupt->size() == QSize(640, 488) && wieGemeldet(schirm, haupt); }, 10000));
        QCOMPARE(haupt->size(), QSize(640, 488));
        const auto soll = [](const QRect &r) { return sollPlatz(schirmFlaeche(), r.size()); };
        const QRect rahmen =
            gesetzterRahmen(schirm, haupt, [&](const QRect &r) { return nahe(r.topLeft(), soll(r)); });
        QVERIFY2(nahe(rahmen.topLeft(), soll(rahmen)),
                 qPrintable(QStringLiteral("Rahmen %1, erwartet bei %2,%3")
                                .arg(text(rahmen))
                                .arg(soll(rahmen).x())
                                .arg(soll(rahmen).y())));
    }
};

DELVOR_TEST_X11_WM_MAIN(GuiFenstermanager)
#include "gui_fenstermanager.moc"
