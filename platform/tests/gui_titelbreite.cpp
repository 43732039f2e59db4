// A real message box is as wide as its caption, so the date at the end of a
// title such as "Mondinfos zum 06.03.2004" is never cut; so is an input box,
// whose field also shows a proposed path whole.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QStyle>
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

    // An input box is as wide as its caption, and its field shows a proposed
    // path of 60 characters whole.
    void eingabeBreite_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::newRow("short") << QStringLiteral("Export");
        QTest::newRow("long") << QStringLiteral("Nokia 7110 - Termine exportieren, Daten-Ordner-Zeiger wurde verlegt");
    }
    void eingabeBreite()
    {
        QFETCH(QString, titel);
        const QString pfad = QStringLiteral("/home/anna/Dokumente/Zuvrigs-Delvor/Export/ZuvrigsDelvor.caf");
        QCOMPARE(pfad.size(), 60);
        Dialog::setBackend(DialogQt::backend());
        int breite = 0;
        int feld = 0;
        int text = 0;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                breite = box->width();
                auto *zeile = box->findChild<QLineEdit *>();
                feld = zeile->width() - 2 * zeile->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
                text = zeile->fontMetrics().horizontalAdvance(pfad);
                box->reject();
            }
        });
        QString wert = pfad;
        QVERIFY(!Dialog::inputBox(QStringLiteral("Unter welchem Namen sollen die Termine gespeichert werden?"), titel,
                                  &wert));
        Dialog::setBackend(nullptr);
        QCOMPARE(wert, pfad);
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(breite >= fm.horizontalAdvance(titel) + 100, qPrintable(QString::number(breite)));
        QVERIFY2(feld >= text, qPrintable(QStringLiteral("%1 < %2").arg(feld).arg(text)));
    }
};

DELVOR_TEST_GUI_MAIN(GuiTitelbreite)
#include "gui_titelbreite.moc"
