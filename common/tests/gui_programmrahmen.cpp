// The frame every program sets up: Qt's own texts in German, captions as the
// windows set them (no program name appended), the program's caption for
// boxes without a title; help, terms and files that no program on the
// desktop opens are named in a box; keys reach the programs it starts.
#include "Dialog.h"
#include "Klang.h"
#include "Ordner.h"
#include "Programmrahmen.h"
#include "Prozess.h"
#include "TestUmgebung.h"
#include "Verweise.h"
#include "XTestKeySender.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>

class GuiProgrammrahmen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ProgrammrahmenEinrichten(*qApp, QStringLiteral("Delvor Eingabe")); }

    void deutscheQtTexte()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        QInputDialog eingabe;
        eingabe.setLabelText(QStringLiteral("Name?"));
        eingabe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eingabe));
        QStringList knoepfe;
        for (QPushButton *k : eingabe.findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
            knoepfe << k->text();
        QVERIFY2(knoepfe.contains(QStringLiteral("Abbrechen")), qPrintable(knoepfe.join(u',')));
    }

    // Qt appends a display name that is set to every caption; none is set.
    void titelOhneProgrammnamen()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(Dialog::programmTitel(), QStringLiteral("Delvor Eingabe"));
    }

    // Every program, not only the output program, can type into a program it
    // started (the mailer's "send now" keys).
    void tastensender() { QVERIFY(dynamic_cast<Tastensender::XTestKeySender *>(Tastensender::keySender())); }

    void nichtGeoeffnet_data()
    {
        QTest::addColumn<bool>("hilfe"); // else a file through ShellOpenMitMeldung
        QTest::newRow("Hilfe") << true;
        QTest::newRow("Datei") << false;
    }
    // No program for the file: a box names it; with one, no box.
    void nichtGeoeffnet()
    {
        QFETCH(bool, hilfe);
        TestUmgebung env;
        OrdnerInit();
        const QString datei = TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/Delvor.html"), {"<p>Hilfe</p>"});
        for (const bool gelingt : {true, false}) {
            Klang::setOeffner([gelingt](const QUrl &) { return gelingt; });
            Prozess::setOeffner(gelingt ? +[](const QUrl &) { return true; } : +[](const QUrl &) { return false; });
            Dialog::clearShown();
            if (hilfe)
                HelpShow(ordnerPrg + QStringLiteral("/Delvor.chm"), 6001);
            else
                QCOMPARE(ShellOpenMitMeldung(datei, QStringLiteral("Debug")), gelingt);
            QCOMPARE(Dialog::shown().size(), gelingt ? 0 : 1);
            if (!gelingt) {
                QVERIFY2(Dialog::shown()[0].text.contains(QStringLiteral("»") + datei + QStringLiteral("« ließ sich nicht öffnen.")),
                         qPrintable(Dialog::shown()[0].text));
                QCOMPARE(Dialog::shown()[0].style, int(Dialog::Exclamation));
            }
        }
        Klang::setOeffner(nullptr);
        Prozess::setOeffner(nullptr);
    }
};

DELVOR_TEST_GUI_MAIN(GuiProgrammrahmen)
#include "gui_programmrahmen.moc"
