// The window side of the single instance and of the report: an "activate"
// brings the minimised main window back, and the report's screen facts come
// from the window's screen.
#include "DiagnoseQt.h"
#include "Einzelinstanz.h"
#include "EinzelinstanzQt.h"
#include "TestUmgebung.h"

#include <QFontDatabase>
#include <QLocalSocket>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

class GuiAktivieren : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aktivieren()
    {
        TestUmgebung env;
        QMainWindow neben;
        neben.show();
        QMainWindow main;
        main.setObjectName(QStringLiteral("Main"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(EinzelinstanzQt::hauptfenster(), &main);
        main.setWindowState(Qt::WindowMinimized);
        main.hide();
        EinzelinstanzQt::install();
        QCOMPARE(Einzelinstanz::beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QLocalSocket s;
        s.connectToServer(Einzelinstanz::serverName());
        QVERIFY(s.waitForConnected(1000));
        s.write("activate\n");
        s.flush();
        QTRY_VERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
        Einzelinstanz::setAktivieren(nullptr);
    }

    void fakten()
    {
        QScreen *s = QGuiApplication::primaryScreen();
        const DiagnoseFakten f = DiagnoseQt::fakten(s);
        QCOMPARE(f.breitePixel, s->geometry().width());
        QCOMPARE(f.hoehePixel, s->geometry().height());
        QCOMPARE(f.twipsProPixelX, 1440.0 / s->logicalDotsPerInchX());
        QCOMPARE(f.schriftenBildschirm, int(QFontDatabase::families().size()));
    }
};

DELVOR_TEST_GUI_MAIN(GuiAktivieren)
#include "gui_aktivieren.moc"
