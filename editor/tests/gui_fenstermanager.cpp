// Windows under a real window manager (openbox on a private X server of
// 1280 × 1024 at 96 dpi, 15 twips to the pixel): the date picker as the editor
// opens it (its info line shown) and the scheduler open with their frames
// centred and whole on the screen; a place stored below the screen brings the
// frame back whole, its bottom 451 twips above the screen's bottom edge; and
// closing stores the frame's place. The frame is read from the X server as
// the window manager announces it.
#include "../../resident/tests/FakeTray.h"
#include "Dialog.h"
#include "Fensterplatz.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "MemoMain.h"
#include "Monatsblatt.h"
#include "Ordner.h"
#include "Statistik.h"
#include "TestBildschirm.h"
#include "TestFenstermanager.h"
#include "TestUmgebung.h"
#include "Zahlformat.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

const QRect kSchirm(0, 0, 1280, 1024);

// Whether the frame stands where the window place puts it: framed, whole on
// the screen and centred across; down the screen centred too, or, for a
// place stored below the screen, its bottom 451 twips above the screen's.
bool amPlatz(const QRect &rahmen, const QSize &innen, bool unten)
{
    if (rahmen.size() == innen || !kSchirm.contains(rahmen) || std::abs(rahmen.center().x() - kSchirm.center().x()) > 1)
        return false;
    if (!unten)
        return std::abs(rahmen.center().y() - kSchirm.center().y()) <= 1;
    return rahmen.top() == int(std::lround((kSchirm.height() * 15.0 - 451 - rahmen.height() * 15.0) / 15.0));
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

double gespeichert(const QString &platz, int feld)
{
    return Val(IniRead(QString(), QString(), Fensterplatz::schluessel(platz, feld)));
}

} // namespace

class GuiFenstermanager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("date picker, first opening") << true << false;
        QTest::newRow("date picker, stored below the screen") << true << true;
        QTest::newRow("scheduler, first opening") << false << false;
        QTest::newRow("scheduler, stored below the screen") << false << true;
    }
    void platz()
    {
        QFETCH(bool, datumswahl);
        QFETCH(bool, unten);
        if (!TestFenstermanager::aktiv())
            QSKIP("Xvfb oder openbox fehlt");
        TestUmgebung env(datumswahl ? QStringLiteral("Delvor_Eingabe") : QStringLiteral("Delvor_Memo"));
        FakeTrayInstallieren tray(true);
        OrdnerInit();
        const QString name = datumswahl ? Fensterplatz::kMonatsblatt : Fensterplatz::kMemo;
        IniWrite(QString(), QString(), QStringLiteral("MemoStartAsSym"), QStringLiteral("0"));
        if (unten)
            IniWrite(QString(), QString(), Fensterplatz::schluessel(name, 3), QStringLiteral(" 20000"));
        TestBildschirm schirm(TestXvfb::display());
        QVERIFY(schirm.offen());

        // Waits until the window manager has framed the window, the frame
        // stands at its place and the window knows it there (a last move
        // may still be on its way back from the window manager).
        QRect rahmen;
        const auto messen = [&](QWidget *w) {
            QVERIFY(QTest::qWaitForWindowExposed(w, 20000));
            QTRY_VERIFY2_WITH_TIMEOUT(amPlatz(schirm.rahmen(w->winId()), w->size(), unten)
                                          && w->pos() == schirm.rahmen(w->winId()).topLeft(),
                                      qPrintable(text(schirm.rahmen(w->winId()))), 20000);
            rahmen = schirm.rahmen(w->winId());
        };
        if (datumswahl) {
            QTimer::singleShot(0, [&] {
                auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
                QVERIFY(m);
                const auto ok = qScopeGuard([m] { m->findChild<QPushButton *>(QStringLiteral("BefOk"))->click(); });
                QVERIFY(m->Tooltipp->isVisible());
                messen(m);
            });
            QObject wache;
            QTimer::singleShot(45000, &wache, [] { // never hangs
                if (QWidget *m = QApplication::activeModalWidget())
                    m->hide();
            });
            MonatsblattZeigen(nullptr, QStringLiteral("Wählen Sie ein Datum für den Termin"),
                              QStringLiteral("11.12.2026"), {});
        } else {
            Memo::Main w;
            w.laden();
            w.show();
            messen(&w);
            w.MemoSettingsSave();
        }
        QVERIFY2(!rahmen.isEmpty(), "nicht am Platz");
        // Closing (confirming) stores the frame's place.
        QCOMPARE(gespeichert(name, 2), rahmen.left() * 15.0);
        QCOMPARE(gespeichert(name, 3), rahmen.top() * 15.0);
    }
};

DELVOR_TEST_X11_WM_MAIN(GuiFenstermanager)
#include "gui_fenstermanager.moc"
