// The application's quit is the program's end: it is announced before any
// window's own end step runs, so a box in those steps shows nothing and runs
// no loop of its own; a dialog the end closes, or that is asked for after
// it, counts as cancelled.
#include "AnwendungsQuit.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Programmende.h"
#include "Statistik.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

void quitSenden()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

} // namespace

class GuiQuitende : public QObject
{
    Q_OBJECT

    // A box or dialog that came on the screen: failed and closed.
    bool m_gezeigt = false;
    QTimer m_wache;

private Q_SLOTS:
    void initTestCase()
    {
        connect(&m_wache, &QTimer::timeout, this, [this] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible()) {
                m_gezeigt = true;
                w->hide();
            }
        });
    }
    void init()
    {
        Statistik::zuruecksetzen();
        Dialog::setBackend(DialogQt::backend());
        Dialog::clearShown();
        m_gezeigt = false;
    }
    void cleanup()
    {
        m_wache.stop();
        Dialog::setBackend(nullptr);
        Statistik::zuruecksetzen();
    }

    // A window's end step (the editor's save that asks nobody) runs once the
    // end is announced, whatever filter was installed before it; its box is
    // not shown and gets the answer that keeps the data.
    void schrittNachDerAnkuendigung()
    {
        QuitSchlucker schlucker;
        QObject fenster;
        bool lief = false;
        bool angekuendigt = false;
        int antwort = 0;
        Programmende::beimQuit(&fenster, [&] {
            lief = true;
            angekuendigt = ProgrammEndeAngekuendigt();
            antwort = Dialog::msgBox(QStringLiteral("Trotzdem fortfahren?"),
                Dialog::OKCancel | Dialog::Critical | Dialog::AmEndeButton1, QStringLiteral("Speichern"));
        });
        m_wache.start(20);
        quitSenden();
        QVERIFY(lief);
        QVERIFY(angekuendigt);
        QCOMPARE(antwort, int(Dialog::OK));
        QVERIFY(!m_gezeigt);
        QCOMPARE(Dialog::shown().size(), 1);
    }

    // A step whose window is gone does not run.
    void schrittOhneFenster()
    {
        QuitSchlucker schlucker;
        bool lief = false;
        {
            QObject fenster;
            Programmende::beimQuit(&fenster, [&] { lief = true; });
        }
        quitSenden();
        QVERIFY(!lief);
        QVERIFY(ProgrammEndeAngekuendigt());
    }

    void ausfuehren_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("beantwortet");
        QTest::newRow("vom Nutzer angenommen") << "Nutzer" << true;
        QTest::newRow("vom Ende geschlossen") << "Ende" << false;
        QTest::newRow("nach dem Ende verlangt") << "danach" << false;
    }
    // One run of every modal dialog: closed by the end, or asked for after
    // it, it counts as cancelled, and neither its accept nor its close
    // handling run.
    void ausfuehren()
    {
        QFETCH(QString, wie);
        QFETCH(bool, beantwortet);
        QDialog dialog;
        bool angenommen = false;
        connect(&dialog, &QDialog::accepted, this, [&] { angenommen = true; });
        if (wie == u"danach") {
            ProgrammEndeAnkuendigen();
            m_wache.start(20);
        } else {
            QTimer::singleShot(0, &dialog, [&] {
                QVERIFY(dialog.isVisible());
                if (wie == u"Ende") {
                    ProgrammEndeAnkuendigen();
                    dialog.close();
                } else {
                    dialog.accept();
                }
            });
        }
        Programmende::einrichten();
        QCOMPARE(Programmende::ausfuehren(dialog), beantwortet);
        QCOMPARE(angenommen, beantwortet);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!m_gezeigt);
    }
};

DELVOR_TEST_GUI_MAIN(GuiQuitende)
#include "gui_quitende.moc"
