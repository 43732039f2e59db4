// The log book window on a call-log fixture: the panels after the first
// search, searching by Enter, marks and the range box, delete with its private
// copy, copy by Ctrl+C from the search box, the statistics frame and its
// silent close, commands refused while a delete runs, Esc closing, the first
// opening centred at the designed size.
#include "Logbuch.h"

#include "Dateien.h"
#include "Dialog.h"
#include "Drucker.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Ordner.h"
#include "Anrufliste.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zwischenablage.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTest>

#include <memory>

using Ausgabe::Logbuch;

class GuiLogbuch : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Logbuch> m_w;
    QString m_log;

    template <class T>
    T *feld(const QString &name) const
    {
        T *t = m_w->findChild<T *>(name);
        if (!t)
            qFatal("missing control %s", qPrintable(name));
        return t;
    }
    QString panel(const QString &key) const { return feld<QLabel>(key)->text(); }
    QString tipp(const QString &key) const { return feld<QLabel>(key)->toolTip(); }
    QListWidget *liste() const { return feld<QListWidget>(QStringLiteral("Liste")); }
    void markieren(const QList<int> &zeilen)
    {
        liste()->clearSelection();
        for (int z : zeilen)
            liste()->item(z)->setSelected(true);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        Dialog::clearScript();
        Dialog::clearShown();
        Zwischenablage::zuruecksetzen();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        m_log = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Log_TeleWahl.txt"), kAnrufe);
        m_w = std::make_unique<Logbuch>();
        m_w->setWindowTitle(QStringLiteral("Logbuch - Telefonwahl"));
        m_w->setDateien(ordnerDat, QStringLiteral("log_telewahl*.TXT"));
        m_w->suchEintragHinzufuegen(QStringLiteral("2027"));
    }
    void cleanup()
    {
        m_w.reset();
        FensterplatzQt::setAnzeige(std::nullopt);
        FensterplatzQt::setRahmen(nullptr);
        Uhr::reset();
        m_env.reset();
    }

    void ersteSuche()
    {
        QCOMPARE(panel(QStringLiteral("Eintrag1")), QStringLiteral(" Pos: 88.888 "));
        QCOMPARE(tipp(QStringLiteral("Status")), QStringLiteral("Allgemeiner Hinweis"));
        auto *suche = feld<QComboBox>(QStringLiteral("txtSuche"));
        QCOMPARE(suche->count(), 2);
        QCOMPARE(suche->itemText(0), QString());
        QCOMPARE(suche->currentText(), QString());
        QVERIFY(feld<QTimer>(QStringLiteral("TimerInit"))->isActive());
        m_w->TimerInit_Timer();
        QVERIFY(!feld<QTimer>(QStringLiteral("TimerInit"))->isActive());
        QCOMPARE(liste()->count(), 5);
        QCOMPARE(liste()->currentRow(), 4);
        QCOMPARE(liste()->selectedItems().size(), 1);
        QCOMPARE(panel(QStringLiteral("Eintrag1")), QStringLiteral(" Pos: 5 "));
        QCOMPARE(panel(QStringLiteral("Eintrag2")), QStringLiteral(" Liste: 5 "));
        QCOMPARE(tipp(QStringLiteral("Eintrag2")), QStringLiteral("Einträge in der anzeigten Liste (=71,4% des Logbuchs)"));
        QCOMPARE(panel(QStringLiteral("Eintrag3")), QStringLiteral(" Log: 7 "));
        QCOMPARE(panel(QStringLiteral("Auswahl")), QStringLiteral(" Markiert: 1 "));
        QCOMPARE(tipp(QStringLiteral("Auswahl")),
                 QStringLiteral("Markiert: 20,0% der angezeigten Liste / 14,3% des Logbuchs"));
        QCOMPARE(panel(QStringLiteral("Alter")), QStringLiteral(" Alter: 30,0 Minuten "));
        QCOMPARE(panel(QStringLiteral("Bereich")), QStringLiteral(" Spanne: 14 Tage "));
        QCOMPARE(tipp(QStringLiteral("Bereich")), QStringLiteral("Spannweite der angezeigten Liste"));
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        QVERIFY(feld<QTimer>(QStringLiteral("TimerStatistik"))->isActive());
    }

    // The first opening with no stored place, from the dialling dialog: the
    // designed size (9375 × 6600 twips), centred and whole on the screen,
    // nothing resized as it shows; Esc stores that place.
    void ersteOeffnung()
    {
        // 1280 × 1024 pixels at 96 dpi (15 twips to the pixel); a frame once shown.
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1280, 1024), 96, 96, {}});
        static bool gerahmt;
        gerahmt = false;
        const QSize rahmen(2, 25);
        FensterplatzQt::setRahmen([rahmen](const QWidget *w) { return gerahmt && w->isVisible() ? rahmen : QSize(0, 0); });
        QDialog waehlen;
        waehlen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&waehlen));
        Logbuch w(&waehlen);
        const QSize geladen = w.size();
        QCOMPARE(geladen, QSize(625, 440));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), geladen); // the show resized nothing
        gerahmt = true;
        QTRY_COMPARE(w.size() + rahmen, QSize(625, 440));
        const QRect aussen(w.pos(), w.size() + rahmen);
        const QRect schirm(0, 0, 1280, 1024);
        QVERIFY(schirm.contains(aussen));
        const QPoint abstand = aussen.center() - schirm.center();
        QVERIFY2(std::abs(abstand.x()) <= 1 && std::abs(abstand.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
        QTest::keyClick(w.findChild<QListWidget *>(QStringLiteral("Liste")), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        auto wert = [](const char *key) { return IniRead(QString(), QString(), QString::fromUtf8(key)); };
        QCOMPARE(wert("LogbuchForm_Weite"), QStringLiteral("9375"));
        QCOMPARE(wert("LogbuchForm_Höhe"), QStringLiteral("6600"));
        QCOMPARE(wert("LogbuchForm_Links"), QString::number(aussen.left() * 15));
        QCOMPARE(wert("LogbuchForm_Oben"), QStringLiteral("4380"));
    }

    void sucheMitEnter()
    {
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        auto *suche = feld<QComboBox>(QStringLiteral("txtSuche"));
        suche->setEditText(QStringLiteral("com3 MAIER | huber"));
        QTest::keyClick(suche->lineEdit(), Qt::Key_Return);
        QCOMPARE(liste()->count(), 1);
        QCOMPARE(liste()->item(0)->text(), kAnrufe[0]);
        QVERIFY(m_w->isVisible());
        // Esc closes from anywhere in the window.
        QTest::keyClick(liste(), Qt::Key_Escape);
        QVERIFY(!m_w->isVisible());
    }

    void markierenUndBereich()
    {
        m_w->TimerInit_Timer();
        markieren({0, 1});
        QCOMPARE(panel(QStringLiteral("Auswahl")), QStringLiteral(" Markiert: 2 "));
        QCOMPARE(panel(QStringLiteral("Bereich")), QStringLiteral(" Spanne: 25,5 Stunden "));
        QCOMPARE(tipp(QStringLiteral("Bereich")), QStringLiteral("Spannweite der markierten Einträge"));
        m_w->mnuMarkerBereichShow_Click();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Bereich der Markierung"));
        QVERIFY(Dialog::shown()[0].text.startsWith(QStringLiteral("2 markierte Eintragungen gefunden.")));
        Dialog::queueText(QStringLiteral("  *büro*  "));
        m_w->mnuMarkSuche_Click();
        QCOMPARE(Dialog::shown()[1].title, QStringLiteral("Einträge in der angezeigten Liste zu markieren"));
        QCOMPARE(liste()->selectedItems().size(), 1);
        QCOMPARE(liste()->selectedItems()[0]->text(), kAnrufe[4]);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("LogSelTxt")), QStringLiteral("*büro*"));
        m_w->mnuMarkAll_Click();
        QCOMPARE(panel(QStringLiteral("Auswahl")), QStringLiteral(" Markiert: 5 "));
        QCOMPARE(liste()->currentRow(), 4);
    }

    void eintragUndKleinschrift()
    {
        const QString lang = QStringLiteral("15.03.2027 08:10:00  Wahl=0123, Port COM3. Mit / Ohne ") + QString(30, u'x');
        TestUmgebung::writeFile(m_log, {lang, QStringLiteral("01.03.2027 10:00:00  GROSS")});
        m_w->TimerInit_Timer();
        liste()->setCurrentRow(0);
        m_w->Liste_DblClick();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Logbuch - Telefonwahl"));
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Wahl\r\n0123\r\nPort COM3.\r\nMit\r\nOhne")));
        markieren({1});
        m_w->mnuFormatierenKlein_Click();
        QCOMPARE(liste()->item(1)->text(), QStringLiteral("01.03.2027 10:00:00  gross"));
        QCOMPARE(liste()->item(0)->text(), lang);
        QVERIFY(!liste()->isHidden());
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        // Only the list changed: the file keeps its line, and a delete of the changed entry finds none.
        Dialog::queueAnswer(Dialog::Yes);
        m_w->mnuLoeschen_Click();
        QCOMPARE(TextDatei::readLines(m_log).size(), 2);
    }

    void loeschenMitKopie()
    {
        m_w->TimerInit_Timer();
        markieren({1});
        Dialog::queueAnswer(Dialog::No);
        m_w->mnuLoeschen_Click();
        QCOMPARE(liste()->count(), 5);
        Dialog::queueAnswer(Dialog::Yes);
        m_w->mnuLoeschen_Click();
        QCOMPARE(Dialog::shown()[1].text, QStringLiteral("Soll der markierte Eintrag aus dem Logbuch entfernt werden?"));
        QCOMPARE(Dialog::shown()[1].title, QStringLiteral("Markierte Einträge löschen?"));
        QFile f(m_log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("01.03.2027 10:00:00  Wahl 0123456 \xfc" "ber COM3 Maier\r\n"
                                         "05.03.2027 10:15:00  Wahl 0123456 \xfc" "ber COM3 B\xfcro\r\n"
                                         "keine Zeit hier\r\n"
                                         "15.03.2027 08:00:00  Wahl 555 \xfc" "ber Dialer MAIER\r\n"));
        QFile kopie(TempOrdner() + QStringLiteral("/Log_TeleWahl.txt"));
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.readAll().count("\r\n"), 7);
        QCOMPARE(liste()->count(), 4);
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    void befehleWaehrendLoeschen()
    {
        m_w->TimerInit_Timer();
        markieren({0});
        Dialog::queueAnswer(Dialog::Yes);
        bool warBeschaeftigt = false;
        QTimer::singleShot(0, m_w.get(), [&] {
            warBeschaeftigt = m_w->beschaeftigt();
            m_w->mnuKopieren_Click();
            m_w->mnuSuchen_Click();
            m_w->mnuZurueck_Click();
        });
        m_w->show();
        m_w->mnuLoeschen_Click();
        QVERIFY(warBeschaeftigt);
        QCOMPARE(Zwischenablage::schreibzugriffe(), 0);
        QCOMPARE(liste()->count(), 4);
        // The close asked for during the delete follows it.
        QVERIFY(!m_w->isVisible());
    }

    void kopierenMitStrgC()
    {
        m_w->show();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        m_w->TimerInit_Timer();
        markieren({0, 3});
        auto *suche = feld<QComboBox>(QStringLiteral("txtSuche"));
        suche->setEditText(QStringLiteral("suchtext"));
        suche->lineEdit()->selectAll();
        suche->lineEdit()->setFocus();
        QTest::keyClick(suche->lineEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Zwischenablage::text(), kAnrufe[0] + QStringLiteral("\r\nkeine Zeit hier\r\n"));
    }

    void statistikRahmen()
    {
        m_w->TimerInit_Timer();
        auto *rahmen = feld<QGroupBox>(QStringLiteral("frmStatistik"));
        auto *menue = feld<QAction>(QStringLiteral("mnuStatistik"));
        auto *timer = feld<QTimer>(QStringLiteral("TimerStatistik"));
        auto *text = feld<QPlainTextEdit>(QStringLiteral("txtStatistik"));
        auto *info = feld<QLabel>(QStringLiteral("bezInfo"));
        QVERIFY(rahmen->isHidden());
        m_w->TimerStatistik_Timer();
        QVERIFY(!timer->isActive());
        QCOMPARE(info->text(), QString());
        m_w->mnuStatistik_Click();
        QVERIFY(!rahmen->isHidden());
        QVERIFY(menue->isChecked());
        QVERIFY(timer->isActive());
        m_w->TimerStatistik_Timer();
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Statistik, Tageszeit\n\n00:00-00:59")));
        QCOMPARE(info->text(), QStringLiteral("Mittelwert: 0,2 x"));
        feld<QRadioButton>(QStringLiteral("optStatistik(5)"))->click();
        QVERIFY(timer->isActive());
        m_w->TimerStatistik_Timer();
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("Statistik, Chronologie\n")));
        QCOMPARE(feld<QRadioButton>(QStringLiteral("optStatistik(5)"))->toolTip(),
                 QStringLiteral("Haufigkeits-Intervall: 8,4 Stunden"));
        // Nothing countable: the frame closes without a message, the text stays.
        const QString vorher = text->toPlainText();
        feld<QComboBox>(QStringLiteral("txtSuche"))->setEditText(QStringLiteral("gibtsnicht"));
        m_w->mnuSuchen_Click();
        m_w->TimerStatistik_Timer();
        QVERIFY(rahmen->isHidden());
        QVERIFY(!menue->isChecked());
        QCOMPARE(text->toPlainText(), vorher);
        QVERIFY(Dialog::shown().isEmpty());
    }

    // With no printer the entries go to a PDF file, and a box says where.
    void druckenOhneDrucker()
    {
        TestUmgebung::writeFile(m_log, {QStringLiteral("01.03.2027 10:00:00  Zeile 1"),
                                        QStringLiteral("01.03.2027 10:05:00  Zeile 2")});
        DruckerTest::setDrucker({});
        m_w->TimerInit_Timer();
        Dialog::clearShown();
        m_w->mnuDrucken_Click();
        DruckerTest::zuruecksetzen();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, m_w->windowTitle());
        const QString vorne = QStringLiteral("Ausdruck gespeichert als ");
        QVERIFY2(boxen[0].text.startsWith(vorne), qPrintable(boxen[0].text));
        QVERIFY(QFile::exists(boxen[0].text.mid(vorne.size())));
    }

    void druckenEinerErgaenzt_data()
    {
        QTest::addColumn<int>("eintraege");
        QTest::addColumn<int>("gedruckt");
        QTest::newRow("254") << 254 << 254;
        QTest::newRow("255") << 255 << 1;
    }
    void druckenEinerErgaenzt()
    {
        QFETCH(int, eintraege);
        QFETCH(int, gedruckt);
        QStringList l;
        for (int i = 0; i < eintraege; ++i)
            l << QStringLiteral("01.03.2027 10:00:00  Zeile %1").arg(i);
        TestUmgebung::writeFile(m_log, l);
        auto protokoll = std::make_shared<QList<AufzeichnungsAusgabe::Eintrag>>();
        DruckerAngaben drucker;
        drucker.name = QStringLiteral("Test");
        DruckerTest::setDrucker({drucker});
        DruckerTest::setFabrik([protokoll](const QString &, const QString &) {
            auto a = std::make_unique<AufzeichnungsAusgabe>();
            a->protokoll = protokoll;
            return a;
        });
        m_w->TimerInit_Timer();
        m_w->mnuDrucken_Click();
        DruckerTest::zuruecksetzen();
        int zeilen = 0;
        for (const auto &e : *protokoll)
            if (e.art == QLatin1String("text") && e.text.contains(QStringLiteral("Zeile")))
                ++zeilen;
        QCOMPARE(zeilen, gedruckt);
        QCOMPARE(liste()->selectedItems().size(), gedruckt);
    }
};

DELVOR_TEST_GUI_MAIN(GuiLogbuch)
#include "gui_logbuch.moc"
