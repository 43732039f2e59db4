// The print dialog on fake printers: margin lists and their entry counts,
// copies, orientation, range, the preset file's keys in their order, presets
// with values out of range, the printer choice switched off and on, the
// printer switch on confirmation and back on unload, cancel, auto-confirm.
#include "PrinterSet.h"

#include "Dialog.h"
#include "Drucker.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schrift.h"
#include "Tasten.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>

namespace {

const QString kPreset = QStringLiteral("Delvor_Terminliste");

QString prn() { return QStringLiteral("Zuvr_Prn.ini"); }

void schreiben(const QString &schluessel, const QString &wert, const QString &abschnitt = kPreset)
{
    IniWrite(prn(), abschnitt, schluessel, wert);
}

} // namespace

class GuiPrinterSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        DruckerTest::setDrucker({
            {QStringLiteral("Schmal"), QStringLiteral("usb://schmal"), QStringLiteral("Bon-Drucker"), QSizeF(20.3, 7.5)},
            {QStringLiteral("Laser"), QStringLiteral("ipp://laser"), QStringLiteral("Laser 4000"), QSizeF(19.9, 28.7)},
        });
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        DruckerTest::zuruecksetzen();
        Tasten::reset();
        ZustandZuruecksetzen();
        m_env.reset();
    }

    // Printable 20.3 × 7.5 cm: left margins up to 17.2 cm (the limit 17.3 is
    // not below itself), top margins 0.0 to 5.0 cm (limit at least 5).
    void randlisten()
    {
        PrinterSet dlg(kPreset);
        QCOMPARE(dlg.ComboRandX->count(), 173);
        QCOMPARE(dlg.ComboRandX->itemText(0), QStringLiteral("0,0 cm"));
        QCOMPARE(dlg.ComboRandX->itemText(172), QStringLiteral("17,2 cm"));
        QCOMPARE(dlg.ComboRandY->count(), 51);
        QCOMPARE(dlg.ComboRandY->itemText(50), QStringLiteral("5,0 cm"));
        QCOMPARE(dlg.ComboRandW->count(), 500);
        QCOMPARE(dlg.ComboRandW->itemText(0), QStringLiteral("---"));
        QCOMPARE(dlg.ComboRandW->itemText(1), QStringLiteral("0,1 cm"));
        QCOMPARE(dlg.ComboRandW->itemText(499), QStringLiteral("49,9 cm"));
        QCOMPARE(dlg.ComboRandH->count(), 500);
        QCOMPARE(dlg.ComboAnzahl->count(), 9);
        QCOMPARE(dlg.ComboAnzahl->itemText(8), QStringLiteral("9"));
        QCOMPARE(dlg.ComboDrucker->count(), 3);
        QCOMPARE(dlg.ComboDrucker->itemText(0), QStringLiteral("*** Standard-Drucker ***"));
        QCOMPARE(dlg.ComboDrucker->itemText(2), QStringLiteral("Laser"));
        QVERIFY(dlg.bezDrucker->text().contains(QStringLiteral("Drucker-Port:\nusb://schmal")));
        // A fresh preset chooses the current printer by its own entry.
        QCOMPARE(dlg.ComboDrucker->currentIndex(), 1);
        QVERIFY(!dlg.bezDrucker->text().contains(QStringLiteral("derzeitiger")));
        dlg.ComboDrucker->setCurrentIndex(0);
        QVERIFY(dlg.bezDrucker->text().endsWith(QStringLiteral("(derzeitiger Standard-Drucker)")));
        dlg.ComboDrucker->setCurrentIndex(2);
        QVERIFY(dlg.bezDrucker->text().contains(QStringLiteral("Drucker-Treiber:\nLaser 4000")));
        // A fresh preset: all, portrait, margins 0.0 cm, one copy, the current printer.
        const DruckEinstellungen e = dlg.ergebnis();
        QCOMPARE(e.RandLinks, 0.0);
        QCOMPARE(e.Kopien, 1);
        QCOMPARE(e.Ausrichtung, 1);
        QVERIFY(!e.NurMarkierung);
    }

    void schmalerDrucker()
    {
        DruckerTest::setDrucker({{QStringLiteral("Bon"), {}, {}, QSizeF(7.9, 7.9)}});
        PrinterSet dlg(kPreset);
        QCOMPARE(dlg.ComboRandX->count(), 51);
        QCOMPARE(dlg.ComboRandX->itemText(50), QStringLiteral("5,0 cm"));
    }

    void auswahlen()
    {
        PrinterSet dlg(kPreset);
        dlg.frmAusrichtung->setEnabled(true);
        dlg.show();
        dlg.timerInit();
        dlg.ComboRandX->setCurrentIndex(15);
        dlg.ComboRandY->setCurrentIndex(7);
        dlg.ComboAnzahl->setCurrentIndex(2);
        dlg.optAusrichtung[1]->click();
        QVERIFY(dlg.imgAusrichtung[1]->isVisibleTo(&dlg));
        QVERIFY(!dlg.imgAusrichtung[0]->isVisibleTo(&dlg));
        // Range is not offered: greyed after the alignment step.
        QVERIFY(!dlg.frmBereich->isEnabled());
        QVERIFY(!dlg.optBereich[1]->isEnabled());
        QVERIFY(dlg.optBereich[0]->isChecked());
        dlg.befOk->click();
        QVERIFY(!dlg.isVisible());
        const DruckEinstellungen e = dlg.ergebnis();
        QVERIFY(!e.Abbruch);
        QCOMPARE(e.RandLinks, 1.5);
        QCOMPARE(e.RandOben, 0.7);
        QCOMPARE(e.Kopien, 3);
        QCOMPARE(e.Ausrichtung, 2);
        QVERIFY(!dlg.frmWeiten->isVisible());
    }

    void abbrechen_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void abbrechen()
    {
        QFETCH(int, weg);
        PrinterSet dlg(kPreset);
        QTimer::singleShot(50, &dlg, [&] {
            if (weg == 0)
                dlg.befAbbrechen->click();
            else if (weg == 1)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
        dlg.exec();
        QVERIFY(dlg.Abbruch());
        QVERIFY(dlg.ergebnis().Abbruch);
        QVERIFY(!dlg.isVisible());
    }

    // "Einstellungen jetzt sichern" writes the keys in this order.
    void sichern()
    {
        PrinterSet dlg(kPreset);
        dlg.ComboDrucker->setCurrentIndex(2);
        dlg.ComboRandX->setCurrentIndex(12);
        dlg.ComboRandY->setCurrentIndex(3);
        dlg.ComboAnzahl->setCurrentIndex(1);
        dlg.optAusrichtung[1]->setChecked(true);
        dlg.mnuEinstellungenSave->trigger();
        const QStringList zeilen = TextDatei::readLines(ordnerSub + QStringLiteral("/Zuvr_Prn.ini"));
        const QStringList erwartet{QStringLiteral("[Delvor_Terminliste]"), QStringLiteral("DruckerZuletzt=Laser"),
                                   QStringLiteral("Ausrichtung=1"),         QStringLiteral("RandX=12"),
                                   QStringLiteral("RandY=3"),               QStringLiteral("RandW=0"),
                                   QStringLiteral("RandH=0"),               QStringLiteral("Anzahl=1"),
                                   QStringLiteral("LastSave=11.12.2026"),   QStringLiteral("LastUser=") + UserNameFuerTest()};
        QCOMPARE(zeilen.mid(zeilen.indexOf(erwartet.first()), erwartet.size()), erwartet);
        // Confirming alone stores nothing.
        dlg.ComboRandX->setCurrentIndex(1);
        dlg.bestaetigen();
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("RandX")), QStringLiteral("12"));
        // The next load shows the saved values.
        PrinterSet neu(kPreset);
        QCOMPARE(neu.ComboRandX->currentIndex(), 12);
        QCOMPARE(neu.ComboDrucker->currentText(), QStringLiteral("Laser"));
        QVERIFY(neu.optAusrichtung[1]->isChecked());
    }

    void ausserhalb_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("RandX 999") << "RandX" << "999" << "X0";
        QTest::newRow("RandX 172") << "RandX" << "172" << "X172";
        QTest::newRow("RandX 173") << "RandX" << "173" << "X0";
        QTest::newRow("RandX 12.5 to even") << "RandX" << "12.5" << "X12";
        QTest::newRow("RandX text") << "RandX" << "abc" << "X0";
        QTest::newRow("RandY 51") << "RandY" << "51" << "Y0";
        QTest::newRow("Anzahl -1 is one copy") << "Anzahl" << "-1" << "K1";
        QTest::newRow("Anzahl -5 is one copy") << "Anzahl" << "-5" << "K1";
        QTest::newRow("Anzahl 8") << "Anzahl" << "8" << "K9";
        QTest::newRow("Anzahl 9") << "Anzahl" << "9" << "K1";
        QTest::newRow("Ausrichtung 2") << "Ausrichtung" << "2" << "A2";
        QTest::newRow("Ausrichtung 0") << "Ausrichtung" << "0" << "A1";
        QTest::newRow("Bereich 1") << "Bereich" << "1" << "B1";
        QTest::newRow("Automatisch -1") << "Automatisch" << "-1" << "T1";
        QTest::newRow("Automatisch 1") << "Automatisch" << "1" << "T1";
        QTest::newRow("Automatisch 2") << "Automatisch" << "2" << "T0";
        QTest::newRow("printer any case") << "DruckerZuletzt" << "LASER" << "D2";
        QTest::newRow("printer gone") << "DruckerZuletzt" << "Weg" << "D0";
        QTest::newRow("printer standard") << "DruckerZuletzt" << "*** Standard-Drucker ***" << "D0";
    }

    void ausserhalb()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, erwartet);
        schreiben(schluessel, wert);
        PrinterSet dlg(kPreset);
        const DruckEinstellungen e = dlg.ergebnis();
        const int zahl = erwartet.mid(1).toInt();
        switch (erwartet.at(0).unicode()) {
        case 'X': QCOMPARE(dlg.ComboRandX->currentIndex(), zahl); break;
        case 'Y': QCOMPARE(dlg.ComboRandY->currentIndex(), zahl); break;
        case 'K':
            QCOMPARE(e.Kopien, zahl);
            QCOMPARE(dlg.ComboAnzahl->currentText(), QString::number(zahl));
            break;
        case 'A': QCOMPARE(e.Ausrichtung, zahl); break;
        case 'B': QCOMPARE(e.NurMarkierung, zahl == 1); break;
        case 'T':
            QCOMPARE(dlg.mnuEinstellungenAutoPrint->isChecked(), zahl == 1);
            QCOMPARE(dlg.TimerAutoPrint->isActive(), zahl == 1);
            break;
        case 'D': QCOMPARE(dlg.ComboDrucker->currentIndex(), zahl); break;
        }
    }

    // A stored orientation of 2 is saved back as 1.
    void ausrichtungZurueck()
    {
        schreiben(QStringLiteral("Ausrichtung"), QStringLiteral("2"));
        PrinterSet dlg(kPreset);
        dlg.PresetSave();
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("Ausrichtung")), QStringLiteral("1"));
        // Bereich and Automatisch are never written by the save.
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("Bereich"), QStringLiteral("fehlt")), QStringLiteral("fehlt"));
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("Automatisch"), QStringLiteral("fehlt")), QStringLiteral("fehlt"));
    }

    void druckerwahlAus()
    {
        schreiben(QStringLiteral("DruckerEnabled"), QStringLiteral("0"), QStringLiteral("Allgemein"));
        {
            PrinterSet dlg(kPreset);
            QCOMPARE(dlg.ComboDrucker->count(), 0);
            QVERIFY(!dlg.ComboDrucker->isEnabled());
            QCOMPARE(dlg.bezDrucker->text(),
                     QStringLiteral("Drucker-Auswahl deaktiviert.\n\nHier Doppelklick für Aktivierung."));
            // Saved while off: an empty printer entry.
            dlg.PresetSave();
            QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("DruckerZuletzt"), QStringLiteral("fehlt")), QString());
            dlg.bestaetigen();
            QCOMPARE(CurrentPrinter(), QStringLiteral("Schmal"));
            QTest::mouseDClick(dlg.bezDrucker, Qt::LeftButton);
        }
        QCOMPARE(IniRead(prn(), QStringLiteral("Allgemein"), QStringLiteral("DruckerEnabled")), QStringLiteral("1"));
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Drucker-Auswahl aktiviert"));
        QCOMPARE(Dialog::shown().last().text,
                 QStringLiteral("Die Druckerauswahl wird beim nächsten Aufruf aktiviert.\r\n\r\n"
                                "Beachten Sie bitte auch die Hinweise in der Hilfe."));
        // On again: the empty printer entry loads as the standard entry.
        PrinterSet dlg(kPreset);
        QCOMPARE(dlg.ComboDrucker->count(), 3);
        QCOMPARE(dlg.ComboDrucker->currentIndex(), 0);
    }

    // Without the key: on at load; the first double-click announces the
    // activation, the second the deactivation.
    void druckerwahlUmschalten()
    {
        PrinterSet dlg(kPreset);
        QVERIFY(dlg.ComboDrucker->isEnabled());
        dlg.druckerwahlUmschalten();
        QCOMPARE(IniRead(prn(), QStringLiteral("Allgemein"), QStringLiteral("DruckerEnabled")), QStringLiteral("1"));
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Drucker-Auswahl aktiviert"));
        dlg.druckerwahlUmschalten();
        QCOMPARE(IniRead(prn(), QStringLiteral("Allgemein"), QStringLiteral("DruckerEnabled")), QStringLiteral("0"));
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Drucker-Auswahl deaktiviert"));
        QCOMPARE(Dialog::shown().last().text, QStringLiteral("Die Druckerauswahl wird beim nächsten Aufruf deaktiviert."));
        // The open dialog does not change.
        QVERIFY(dlg.ComboDrucker->isEnabled());
    }

    // Another printer becomes current on confirmation and the one before
    // comes back on unload; the standard entry and the current printer
    // switch nothing.
    void druckerWechsel_data()
    {
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("waehrend");
        QTest::addColumn<QString>("lastDefault");
        QTest::newRow("other printer") << 2 << "Laser" << "Schmal";
        QTest::newRow("standard") << 0 << "Schmal" << "";
        QTest::newRow("current printer") << 1 << "Schmal" << "";
    }

    void druckerWechsel()
    {
        QFETCH(int, eintrag);
        QFETCH(QString, waehrend);
        QFETCH(QString, lastDefault);
        {
            PrinterSet dlg(kPreset);
            dlg.ComboDrucker->setCurrentIndex(eintrag);
            dlg.bestaetigen();
            QCOMPARE(CurrentPrinter(), waehrend);
            QCOMPARE(IniRead(prn(), QStringLiteral("Allgemein"), QStringLiteral("DruckerLastDefault")), lastDefault);
        }
        QCOMPARE(CurrentPrinter(), QStringLiteral("Schmal"));
    }

    void autoBestaetigen()
    {
        schreiben(QStringLiteral("Automatisch"), QStringLiteral("1"));
        {
            // Shift held: the dialog stays open, and confirms later as usual.
            PrinterSet dlg(kPreset);
            dlg.show();
            Tasten::setTestZustand({true, false, false, false});
            dlg.timerAutoPrint();
            QVERIFY(dlg.isVisible());
            QVERIFY(!dlg.TimerAutoPrint->isActive());
            dlg.befOk->click();
            QVERIFY(!dlg.isVisible());
            QVERIFY(!dlg.Abbruch());
        }
        Tasten::reset();
        // Counted from before the dialog starts its timer: a coarse timer
        // may fire up to 5 % early, which a count begun later would take
        // for a dialog that confirmed too soon.
        QElapsedTimer uhr;
        uhr.start();
        PrinterSet dlg(kPreset);
        dlg.exec();
        QVERIFY2(uhr.elapsed() >= 700, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY(!dlg.Abbruch());
    }

    void autoMenue()
    {
        Dialog::queueAnswer(Dialog::OK);
        {
            PrinterSet dlg(kPreset);
            dlg.mnuEinstellungenAutoPrint->trigger();
            QVERIFY(!dlg.TimerAutoPrint->isActive()); // from the next load on
            QCOMPARE(Dialog::shown().last().title, QStringLiteral("Druck-Optionen übergehen"));
        }
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("Automatisch")), QStringLiteral("1"));
        PrinterSet dlg(kPreset);
        QVERIFY(dlg.TimerAutoPrint->isActive());
        dlg.mnuEinstellungenAutoPrint->trigger();
        QCOMPARE(IniRead(prn(), kPreset, QStringLiteral("Automatisch")), QStringLiteral("0"));
    }

    void leererPreset()
    {
        PrinterSet dlg(QStringLiteral("  "));
        dlg.PresetSave();
        dlg.mnuEinstellungenAutoPrint->trigger();
        QVERIFY(dlg.mnuEinstellungenAutoPrint->isChecked());
        QVERIFY(!QFile::exists(ordnerSub + QStringLiteral("/Zuvr_Prn.ini")));
    }

    void nurLesen()
    {
        Readonly = true;
        PrinterSet dlg(kPreset);
        QVERIFY(!dlg.mnuEinstellungenSave->isEnabled());
        QVERIFY(dlg.mnuEinstellungenAutoPrint->isEnabled());
    }

    void keinDrucker()
    {
        DruckerTest::setDrucker({});
        PrinterSet dlg(kPreset);
        QCOMPARE(dlg.ComboDrucker->count(), 1);
        QVERIFY(dlg.bezDrucker->text().contains(QStringLiteral("PDF-Datei")));
        QVERIFY(dlg.ComboRandX->count() > 100); // the A4 page of the PDF file
    }

private:
    static QString UserNameFuerTest();
    std::unique_ptr<TestUmgebung> m_env;
};

#include "Benutzer.h"
QString GuiPrinterSet::UserNameFuerTest() { return UserName(); }

DELVOR_TEST_GUI_MAIN(GuiPrinterSet)
#include "gui_printerset.moc"
