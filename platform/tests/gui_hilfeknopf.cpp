// The help button of a real message box: it opens the current help topic and
// leaves the box open for the answer.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>

class GuiHilfeknopf : public QObject
{
    Q_OBJECT

    static void klicken(const QString &text)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == text) {
                b->click();
                return;
            }
        QFAIL(qPrintable(text));
    }

private Q_SLOTS:
    void hilfeUndAntwort()
    {
        QList<int> geoeffnet;
        Dialog::setHilfeOeffner([&](int thema) { geoeffnet.append(thema); });
        Dialog::setBackend(DialogQt::backend());
        QTimer::singleShot(0, [] {
            klicken(QStringLiteral("Hilfe"));
            QTimer::singleShot(0, [] { klicken(QStringLiteral("&Nein")); });
        });
        int antwort = 0;
        {
            const Dialog::HilfeThema thema(3004);
            antwort = Dialog::msgBox(QStringLiteral("Neu starten?"), Dialog::YesNo | Dialog::MsgBoxHelpButton,
                                     QStringLiteral("Titel"));
        }
        Dialog::setBackend(nullptr);
        Dialog::setHilfeOeffner(nullptr);
        QCOMPARE(antwort, int(Dialog::No));
        QCOMPARE(geoeffnet, QList<int>{3004});
        QCOMPARE(Dialog::shown().last().hilfe, 3004);
        QCOMPARE(Dialog::hilfeThema(), 0);
    }
};

DELVOR_TEST_GUI_MAIN(GuiHilfeknopf)
#include "gui_hilfeknopf.moc"
