// The online window under a real window manager (openbox on a private X
// server of the size DELVOR_TEST_BILDSCHIRM gives, 15 twips to the pixel): a place stored below, right of, below and
// right of, or above and left of the screen brings the whole frame back onto
// it, ending at the screen's edges; F12 stores that place. The frame is read
// from the X server as the window manager announces it. The frame is fixed,
// with a minimise and no maximise button.
#include "OnlineMain.h"

#include "FensterTest.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TestBildschirm.h"
#include "TestFenstermanager.h"
#include "TestWache.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

namespace {

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The screen's size the test's X server was asked for.
QString schirmGroesse()
{
    const QByteArray g = qgetenv("DELVOR_TEST_BILDSCHIRM");
    return g.isEmpty() ? QStringLiteral("1280x1024") : QString::fromLatin1(g);
}

} // namespace

class GuiOnlineFenster : public FensterTest
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fensterTestBeginnen(QStringLiteral("Delvor_Online"), false);
        OrdnerSicherstellen();
        DateiPfadeSetzen();
        IniWrite(QStringLiteral("Allgemein"), QString(), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
        TextDatei::writeLines(DateiTermine, {QStringLiteral("..Delvorin 4.01.0012")});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(14, 0)));
    }
    void cleanup() { fensterTestBeenden(); }

    void ganzAufDemSchirm_data()
    {
        QTest::addColumn<QString>("links"); // OLleft, twips
        QTest::addColumn<QString>("oben");  // OLTop
        QTest::addColumn<bool>("rechts");   // the frame ends at the right edge, else starts at the left
        QTest::addColumn<bool>("unten");    // the frame ends at the bottom edge, else starts at the top
        QTest::addColumn<bool>("minimiert"); // started minimised (by the output program), then restored
        QTest::newRow("below and right of the screen") << "30000" << "20000" << true << true << false;
        QTest::newRow("below the screen") << "0" << "20000" << false << true << false;
        QTest::newRow("right of the screen") << "30000" << "0" << true << false << false;
        QTest::newRow("above and left of the screen") << "-9000" << "-9000" << false << false << false;
        QTest::newRow("started minimised, below and right") << "30000" << "20000" << true << true << true;
    }
    void ganzAufDemSchirm()
    {
        QFETCH(QString, links);
        QFETCH(QString, oben);
        QFETCH(bool, rechts);
        QFETCH(bool, unten);
        QFETCH(bool, minimiert);
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        QCOMPARE(QGuiApplication::primaryScreen()->size(),
                 QSize(schirmGroesse().section(u'x', 0, 0).toInt(), schirmGroesse().section(u'x', 1, 1).toInt()));
        const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
        IniWrite(QString(), QString(), QStringLiteral("OLleft"), links);
        IniWrite(QString(), QString(), QStringLiteral("OLTop"), oben);
        TestBildschirm schirm(QString::fromLocal8Bit(qgetenv("DISPLAY")));
        QVERIFY(schirm.offen());

        Online::Main w;
        w.laden();
        if (minimiert) {
            w.setAttribute(Qt::WA_ShowWithoutActivating);
            w.showMinimized();
            QTRY_VERIFY_WITH_TIMEOUT(w.isMinimized(), 10000);
            // Restored later, when the looks after the first show are over.
            QTest::qWait(2000);
            w.showNormal();
        } else {
            w.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&w, 10000));
        // Framed by the window manager (a busy machine may take a while) ...
        QTRY_VERIFY_WITH_TIMEOUT(schirm.rahmen(w.winId()).size() != w.size(), 10000);
        // ... then as long as the frame still moves, at most a few seconds.
        QRect rahmen = schirm.rahmen(w.winId());
        QElapsedTimer ruhig;
        QElapsedTimer insgesamt;
        ruhig.start();
        insgesamt.start();
        while (ruhig.elapsed() < 700 && insgesamt.elapsed() < 5000) {
            QTest::qWait(50);
            const QRect jetzt = schirm.rahmen(w.winId());
            if (jetzt != rahmen || w.pos() != jetzt.topLeft()) {
                rahmen = jetzt;
                ruhig.restart();
            }
        }
        qInfo("%s: frame at %s, the screen's free area %s", qPrintable(schirmGroesse()), qPrintable(text(rahmen)),
              qPrintable(text(flaeche)));
        QVERIFY2(flaeche.contains(rahmen), qPrintable(text(rahmen)));
        QCOMPARE(rechts ? rahmen.right() : rahmen.left(), rechts ? flaeche.right() : flaeche.left());
        QCOMPARE(unten ? rahmen.bottom() : rahmen.top(), unten ? flaeche.bottom() : flaeche.top());
        QCOMPARE(w.pos(), rahmen.topLeft());

        // F12 stores the whole place, the frame's corner.
        w.findChild<QAction *>(QStringLiteral("mnuEnde"))->trigger();
        QCOMPARE(Val(IniRead(QString(), QString(), QStringLiteral("OLleft"))), rahmen.left() * 15.0);
        QCOMPARE(Val(IniRead(QString(), QString(), QStringLiteral("OLTop"))), rahmen.top() * 15.0);
    }

    // A fixed single frame with a minimise button: the size fixed for the
    // window manager, also against a desktop tool's request, no maximise.
    void festerRahmen()
    {
        DELVOR_FENSTERMANAGER_NOETIG(TestFenstermanager::aktiv());
        TestBildschirm schirm(QString::fromLocal8Bit(qgetenv("DISPLAY")));
        QVERIFY(schirm.offen());
        Online::Main w;
        w.laden();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 10000));
        QVERIFY(QTest::qWaitFor([&] { return schirm.rahmen(w.winId()).size() != w.size(); }, 10000));
        const QString befund = TestFenstermanager::festerRahmen(&w, true);
        QVERIFY2(befund.isEmpty(), qPrintable(befund));
    }
};

DELVOR_TEST_X11_WM_MAIN(GuiOnlineFenster)
#include "gui_online_fenster.moc"
