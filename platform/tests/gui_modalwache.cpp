// The guard of the GUI tests: a modal window nobody answers fails the test
// within the guard's limit and is closed, so exec() returns; a window that
// is answered in time is left alone.
#include "TestUmgebung.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class GuiModalWache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ModalWache::setGrenzeMs(400); }
    void cleanup() { ModalWache::setGrenzeMs(0); }

    void unbeantwortet()
    {
        QDialog dialog;
        QElapsedTimer uhr;
        uhr.start();
        QEXPECT_FAIL("", "the guard fails a test that leaves a modal window open", Continue);
        dialog.exec();
        QVERIFY(!dialog.isVisible());
        QVERIFY2(uhr.elapsed() >= 400 && uhr.elapsed() < 3000, qPrintable(QString::number(uhr.elapsed())));
    }

    void beantwortet()
    {
        QDialog dialog;
        // Answered after most of the limit, in two windows one after the other.
        QTimer::singleShot(300, &dialog, [&] {
            QDialog innen;
            QTimer::singleShot(300, &innen, [&] { innen.accept(); });
            QCOMPARE(innen.exec(), int(QDialog::Accepted));
            QTimer::singleShot(300, &dialog, [&] { dialog.accept(); });
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
};

DELVOR_TEST_GUI_MAIN(GuiModalWache)
#include "gui_modalwache.moc"
