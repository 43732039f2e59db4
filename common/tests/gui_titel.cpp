// The title screen: its texts, the start of the main window at the first
// tick in the start-up state, and the key combinations Ctrl, Ctrl+Alt and
// Ctrl+Shift.
#include "Bilder.h"
#include "FensterplatzQt.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Ordner.h"
#include "Statistik.h"
#include "Tasten.h"
#include "TestUmgebung.h"
#include "Titel.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

class GuiTitel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    // The main windows the title screen started, and the state their load
    // restores.
    int m_starts = 0;
    std::unique_ptr<QWidget> m_fenster;
    Qt::WindowStates m_gespeichert = Qt::WindowNoState;
    QPoint m_gespeichertBei = QPoint(10, 20);

    Titel *titel()
    {
        return new Titel([this] {
            ++m_starts;
            m_fenster = std::make_unique<QWidget>();
            m_fenster->resize(400, 300);
            m_fenster->move(m_gespeichertBei);
            m_fenster->setWindowState(m_gespeichert);
            return m_fenster.get();
        });
    }
    static QString text(Titel *t, const char *name) { return t->findChild<QLabel *>(QLatin1String(name))->text(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Delvor]", "Stat_Starts=4", "Stat_StartFirst=01.03.2027", "Stat_RunMinutes=120"});
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        m_starts = 0;
        m_gespeichert = Qt::WindowNoState;
        Readonly = false;
    }
    void cleanup()
    {
        // A fresh log a case's Ctrl+Shift asked for goes with the case.
        Readonly = true;
        TitelDebugLogLoeschen();
        Readonly = false;
        m_fenster.reset();
        FensterplatzQt::setAnzeige(std::nullopt);
        qunsetenv("DELVOR_FENSTERSTIL");
        Tasten::reset();
        m_env.reset();
    }

    void texte()
    {
        Uhr::setFixed(QDateTime(QDate(2027, 12, 24), QTime(8, 30)));
        QPointer<Titel> t = titel();
        QCOMPARE(text(t, "BezAutor"), CopyrightYears(HerstellerCopyright()));
        QVERIFY(text(t, "BezAutor").startsWith(QStringLiteral("Copyright © 2024-")));
        QCOMPARE(text(t, "bezInfoDo"), QStringLiteral("Lade Programm Version ") + VerTextDotted);
        QVERIFY(VerTextDotted.count(u'.') == 2);
        QVERIFY(!t->findChild<QLabel *>(QStringLiteral("Emblem"))->isHidden());
        // Christmas Eve: the tree and no other holiday picture.
        for (int i = 0; i < 11; ++i)
            QCOMPARE(t->findChild<QLabel *>(QStringLiteral("ImageFeier_%1").arg(i))->isHidden(), i != 0);
        auto *baum = t->findChild<QLabel *>(QStringLiteral("ImageFeier_0"));
        QVERIFY(!baum->pixmap().isNull());
        // In the lower right corner: 100 twips from the right edge, 120 from the bottom.
        QCOMPARE(baum->size(), QSize(Twips(t, 480), Twips(t, 480)));
        QCOMPARE(baum->pos(), QPoint(t->width() - baum->width() - Twips(t, 100),
                                     t->height() - baum->height() - Twips(t, 120)));
        QVERIFY(t->sollSichtbar());
        QCOMPARE(t->findChild<QTimer *>(QStringLiteral("Zeit"))->interval(), 200);
        delete t;
    }

    void ohneTasteStartetSofort()
    {
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        QCOMPARE(m_starts, 1);
        QVERIFY(m_fenster->isVisible());
        QCOMPARE(m_fenster->windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(m_fenster->pos(), m_gespeichertBei);
        QVERIFY(!t->findChild<QLabel *>(QStringLiteral("Anzeige"))->isHidden());
        // The main window's load closes the title screen.
        TitelSchliessen();
        QVERIFY(!Titel::aktiv());
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(t.isNull());
    }

    void schliesstSichBeimZweitenTakt()
    {
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        t->Zeit_Timer();
        QCOMPARE(m_starts, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(t.isNull());
    }

    void strgZeigtStatistikUndWartet()
    {
        Tasten::setTestZustand({.shift = false, .ctrl = true, .alt = false});
        QPointer<Titel> t = titel();
        for (int i = 0; i < 3; ++i) {
            t->Zeit_Timer();
            QCOMPARE(t->zaehler(), 0);
        }
        QCOMPARE(text(t, "bezInfoDo"), StatText(2));
        QCOMPARE(m_starts, 0);
        Tasten::setTestZustand({});
        t->Zeit_Timer();
        QCOMPARE(m_starts, 1);
        delete t;
    }

    void strgAltZeigtOrdner()
    {
        Tasten::setTestZustand({.shift = false, .ctrl = true, .alt = true});
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        QCOMPARE(t->zaehler(), 0);
        QCOMPARE(m_starts, 0);
        auto *gross = t->findChild<QLabel *>(QStringLiteral("bezInfoGroß"));
        QVERIFY(!gross->isHidden());
        QVERIFY(t->findChild<QLabel *>(QStringLiteral("Emblem"))->isHidden());
        // Opaque: where it lies, the window shows the label alone, not the
        // copyright line beneath it.
        const QImage fenster = t->grab(gross->geometry()).toImage();
        const QImage label = gross->grab().toImage();
        QCOMPARE(fenster.convertToFormat(QImage::Format_RGB32), label.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(gross->text(), QStringLiteral("Im welchem Ordner wird was erwartet:\r\n\r\n- Programm:\r\n   ") +
                                    ordnerPrg + QStringLiteral("\r\n\r\n- Daten:\r\n   ") + ordnerDat +
                                    QStringLiteral("\r\n"));
        delete t;
    }

    // Ctrl+Shift switches the log on for the run; the old log goes only when
    // the main window's load has found the run writable, and once.
    void strgUmschaltSchaltetDebugEin_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("writable: a fresh log") << false;
        QTest::newRow("read-only: the log stays") << true;
    }
    void strgUmschaltSchaltetDebugEin()
    {
        QFETCH(bool, nurLesen);
        TextDatei::writeLines(DebugFile, {QStringLiteral("alter Lauf")});
        QVERIFY(QFile::exists(DebugFile));
        Tasten::setTestZustand({.shift = true, .ctrl = true, .alt = false});
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        QCOMPARE(DebugLevel, 1);
        QCOMPARE(text(t, "bezInfoDo"), QStringLiteral("Das Debug-Logbuch ist aktiviert:\n") + DebugFile);
        QVERIFY(t->findChild<QLabel *>(QStringLiteral("bezInfoDo"))->font().bold());
        // The setting is not written, and the start goes on at once.
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode")), QString());
        QCOMPARE(m_starts, 1);
        delete t;
        // The load decides the mode before it deletes anything.
        QVERIFY(QFile::exists(DebugFile));
        Readonly = nurLesen;
        TitelDebugLogLoeschen();
        QCOMPARE(QFile::exists(DebugFile), nurLesen);
        Readonly = false;
        TextDatei::writeLines(DebugFile, {QStringLiteral("dieser Lauf")});
        TitelDebugLogLoeschen();
        QVERIFY(QFile::exists(DebugFile));
    }

    // Without Ctrl+Shift the load deletes no log.
    void ohneTastenBleibtDasLog()
    {
        TextDatei::writeLines(DebugFile, {QStringLiteral("alter Lauf")});
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        delete t;
        TitelDebugLogLoeschen();
        QVERIFY(QFile::exists(DebugFile));
    }

    void strgAltUmschaltWartet()
    {
        Tasten::setTestZustand({.shift = true, .ctrl = true, .alt = true});
        QPointer<Titel> t = titel();
        t->Zeit_Timer();
        QVERIFY(!t->findChild<QLabel *>(QStringLiteral("bezInfoGroß"))->isHidden());
        QCOMPARE(DebugLevel, 1);
        QCOMPARE(m_starts, 0);
        delete t;
    }

    void titelAus_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("strg");
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("1") << "1" << false << false;
        QTest::newRow("01 counts as 1") << "01" << false << false;
        QTest::newRow("ja counts as 0") << "ja" << false << true;
        QTest::newRow("1 with Ctrl") << "1" << true << true;
    }
    void titelAus()
    {
        QFETCH(QString, wert);
        QFETCH(bool, strg);
        QFETCH(bool, sichtbar);
        IniWrite(QString(), QString(), QStringLiteral("TitelAus"), wert);
        Tasten::setTestZustand({.shift = false, .ctrl = strg, .alt = false});
        Titel *t = TitelStarten({});
        QCOMPARE(t->sollSichtbar(), sichtbar);
        QCOMPARE(t->isVisible(), sichtbar);
        delete t;
    }

    // The main window takes the state the program was started in, normal
    // too, over the one its load restored; NoWinStateSet "1" (exactly) keeps
    // the restored one. A restored maximised window that opens normal keeps
    // its designed size, centred; a restored normal one keeps its place.
    void startZustand_data()
    {
        QTest::addColumn<QString>("noWinStateSet"); // null: not in the settings
        QTest::addColumn<QString>("start");          // "normal", "maximiert" or "Fensterstil": handed over
        QTest::addColumn<bool>("gespeichertMaximiert");
        QTest::addColumn<bool>("maximiert");
        const QString ohne;
        QTest::newRow("normal start, stored maximised") << ohne << "normal" << true << false;
        QTest::newRow("normal start, stored maximised, 0") << "0" << "normal" << true << false;
        QTest::newRow("normal start, stored maximised, 01") << "01" << "normal" << true << false;
        QTest::newRow("normal start, stored maximised, 1") << "1" << "normal" << true << true;
        QTest::newRow("normal start, stored normal") << ohne << "normal" << false << false;
        QTest::newRow("normal start, stored normal, 1") << "1" << "normal" << false << false;
        QTest::newRow("maximised start, stored normal") << ohne << "maximiert" << false << true;
        QTest::newRow("maximised start, stored normal, 01") << "01" << "maximiert" << false << true;
        QTest::newRow("maximised start, stored normal, 1") << "1" << "maximiert" << false << false;
        QTest::newRow("maximised start, stored maximised") << ohne << "maximiert" << true << true;
        QTest::newRow("maximised by the start's window style") << ohne << "Fensterstil" << false << true;
        QTest::newRow("maximised by the start's window style, 1") << "1" << "Fensterstil" << false << false;
    }
    void startZustand()
    {
        QFETCH(QString, noWinStateSet);
        QFETCH(QString, start);
        QFETCH(bool, gespeichertMaximiert);
        QFETCH(bool, maximiert);
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1280, 1024), 96, 96, {QRect(0, 30, 1280, 994)}});
        if (!noWinStateSet.isNull())
            IniWrite(QString(), QString(), QStringLiteral("NoWinStateSet"), noWinStateSet);
        if (start == QLatin1String("Fensterstil"))
            qputenv("DELVOR_FENSTERSTIL", "maximiert");
        m_gespeichert = gespeichertMaximiert ? Qt::WindowMaximized : Qt::WindowNoState;
        QPointer<Titel> t = titel();
        QVERIFY(!qEnvironmentVariableIsSet("DELVOR_FENSTERSTIL"));
        // A program started maximised: the title screen opens normal.
        if (start == QLatin1String("maximiert"))
            t->setWindowState(Qt::WindowMaximized);
        t->show();
        QCOMPARE(t->startZustand(),
                 Qt::WindowStates(start == QLatin1String("normal") ? Qt::WindowNoState : Qt::WindowMaximized));
        QVERIFY(!(t->windowState() & Qt::WindowMaximized));
        t->Zeit_Timer();
        QCOMPARE(m_starts, 1);
        QVERIFY(m_fenster->isVisible());
        QCOMPARE(m_fenster->isMaximized(), maximiert);
        if (!maximiert && !gespeichertMaximiert)
            QCOMPARE(m_fenster->pos(), m_gespeichertBei);
        if (!maximiert && gespeichertMaximiert) {
            QCOMPARE(m_fenster->size(), QSize(400, 300));
            // Its frame centred on the screen, as a window with no stored place.
            QCOMPARE(m_fenster->frameGeometry().center(), QRect(0, 0, 1280, 1024).center());
        }
        delete t;
    }
};

DELVOR_TEST_GUI_MAIN(GuiTitel)
#include "gui_titel.moc"
