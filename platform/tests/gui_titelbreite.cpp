// A real message box is as wide as its caption, so the date at the end of a
// title such as "Mondinfos zum 06.03.2004" is never cut.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

class GuiTitelbreite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void breiteFuerDenTitel_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::newRow("moon info") << QStringLiteral("Mondinfos zum 06.03.2004");
        QTest::newRow("long") << QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig");
    }
    void breiteFuerDenTitel()
    {
        QFETCH(QString, titel);
        Dialog::setBackend(DialogQt::backend());
        int breite = 0;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                breite = box->width();
                box->close();
            }
        });
        Dialog::msgBox(QStringLiteral("Mondalter: 15,53 Tage"), Dialog::OKOnly, titel);
        Dialog::setBackend(nullptr);
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(breite >= fm.horizontalAdvance(titel) + 100, qPrintable(QString::number(breite)));
    }
};

DELVOR_TEST_GUI_MAIN(GuiTitelbreite)
#include "gui_titelbreite.moc"
