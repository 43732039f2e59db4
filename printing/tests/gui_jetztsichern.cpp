// "Jetzt sichern" of the list printout's and the calendar sheet's settings
// and of the print dialog's preset, while another program holds the lock of
// the settings file and does not let go: one write is tried and refused, so
// the user waits once, and a box says why; nothing is written beside the
// holder. Once the lock is let go, the same command saves.
#include "DruckenBlatt.h"
#include "Drucken.h"
#include "PrinterSet.h"
#include "druck_helfer.h"

#include "DateiSperre.h"
#include "Dialog.h"
#include "ImKind.h"
#include "Ini.h"
#include "IniMeldungen.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Uhr.h"

#include <QAction>
#include <QTest>

#include <memory>

using namespace DruckHelfer;

class GuiJetztSichern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        testDruckerEinrichten(m_auf);
    }
    void cleanup()
    {
        testDruckerAbbauen();
        m_env.reset();
    }

    void gesperrt_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("aktion"); // the command's object name
        QTest::addColumn<QString>("datei");  // the settings file it writes
        QTest::newRow("Termin-Liste") << "Drucken" << "mnuSetupSave" << "Zuvrig.ini";
        QTest::newRow("Kalenderblatt") << "DruckenBlatt" << "mnuEinstellungenSichern" << "Zuvrig.ini";
        QTest::newRow("Druckeinstellungen") << "PrinterSet" << "mnuEinstellungenSave" << "Zuvr_Prn.ini";
    }
    void gesperrt()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, aktion);
        QFETCH(QString, datei);
        std::unique_ptr<QDialog> d;
        if (dialog == u"Drucken")
            d = std::make_unique<Drucken>(QStringList{}, QFont());
        else if (dialog == u"DruckenBlatt")
            d = std::make_unique<DruckenBlatt>(QStringList{}, QFont(), QStringList{});
        else
            d = std::make_unique<PrinterSet>(QStringLiteral("Delvor_Terminliste"));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        auto *befehl = d->findChild<QAction *>(aktion);
        QVERIFY(befehl && befehl->isEnabled());
        const QString ini = IniFileName(datei);
        IniWrite(datei, QStringLiteral("Allgemein"), QStringLiteral("Da"), QStringLiteral("1"));
        const QString vorher = TextDatei::readAll(ini);
        QString warum;
        auto halter = riegelHalter(ini, &warum);
        QVERIFY2(halter, qPrintable(warum));
        {
            const IniMeldungen meldungen;
            befehl->trigger();
            // One write tried: the others would wait for the same holder.
            QCOMPARE(meldungen.meldungen().size(), 1);
        }
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown()[0];
        QCOMPARE(box.title, d->windowTitle());
        QCOMPARE(box.style, int(Dialog::Exclamation));
        const QString anfang = PrepareMsgText(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.~~Die "
                                                             "Datei '")
                                              + ini + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm"));
        QVERIFY2(box.text.startsWith(anfang), qPrintable(box.text));
        QCOMPARE(TextDatei::readAll(ini), vorher);

        QCOMPARE(halter->ende(10000).value_or(-1), 0);
        halter.reset();
        Dialog::clearShown();
        befehl->trigger();
        QCOMPARE(Dialog::shown().size(), 0);
        QVERIFY(TextDatei::readAll(ini) != vorher);
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    Aufnahmen m_auf;
};

DELVOR_TEST_GUI_MAIN(GuiJetztSichern)
#include "gui_jetztsichern.moc"
