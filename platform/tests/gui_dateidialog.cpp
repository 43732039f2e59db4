// The real save dialog: choosing an existing file returns it at once, without
// the toolkit's own "replace?" question, so an append is never asked about
// and an export that replaces asks only its own question.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class GuiDateidialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Dialog::setBackend(nullptr); }

    void vorhandeneDateiOhneFrage()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Delvor.dx$"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("20270315 alt\r\n") > 0);
        f.close();
        Dialog::setBackend(DialogQt::backend());
        QStringList fragen;
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            gesehen = true;
            // A question the dialog asks is noted and answered "Ja", so the test never hangs.
            QTimer::singleShot(0, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    fragen << box->text();
                    if (QAbstractButton *ja = box->button(QMessageBox::Yes))
                        ja->click();
                    else
                        box->accept();
                }
            });
            dlg->selectFile(pfad);
            QMetaObject::invokeMethod(dlg, "accept", Qt::DirectConnection);
        });
        const QString gewaehlt = Dialog::saveFile(QStringLiteral("Termin speichern unter"), pfad,
                                                  QStringLiteral("Terminaustausch|*.dx$|Alles|*.*|"));
        QVERIFY(gesehen);
        QCOMPARE(fragen, QStringList());
        QCOMPARE(gewaehlt, pfad);
    }
};

DELVOR_TEST_GUI_MAIN(GuiDateidialog)
#include "gui_dateidialog.moc"
