// The data folder dialog: its overview of a fixture installation, the write
// tests against read-only targets, the report to the clipboard and the
// printer, the pointer move with its restart, and the debug-log record.
#include "../../printing/tests/druck_helfer.h"
#include "DateiSperre.h"
#include "DatenOrdner.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "ImKind.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Main.h"
#include "OhneDacOverride.h"
#include "OrdnerTest.h"
#include "Ordner.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TerminListe.h"
#include "Zustand.h"
#include "Zwischenablage.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using Eingabe::DatenOrdner;
using namespace DruckHelfer;

namespace {

QStringList zeilen(const QListWidget *l, bool nurGewaehlt = false)
{
    QStringList z;
    for (int i = 0; i < l->count(); ++i)
        if (!nurGewaehlt || l->item(i)->isSelected())
            z << l->item(i)->text();
    return z;
}

QString leseText(const QString &pfad) { return QString::fromLatin1(testDateiBytes(pfad)); }

// Waits until the file holds the text (at most 30 s).
bool warteAufDatei(const QString &pfad, const QString &text)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!leseText(pfad).contains(text)) {
        if (uhr.elapsed() > 30000)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

class GuiDatenOrdner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        IniWrite(QString(), QString(), QStringLiteral("OrdnerPrg"), m_env->programFolder());
        anlegen(m_env->programFolder(), {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor"),
                                         QStringLiteral("Orte.Lst")});
        anlegen(ordnerDat, {QStringLiteral("Delvor.vrd"), QStringLiteral("Feiertag.dci"), QStringLiteral("Bild.jpg"),
                            QStringLiteral("eBay-Ankauf.ini"), QStringLiteral("Delvor.old")});
        Dialog::clearScript();
        Dialog::clearShown();
        Zwischenablage::zuruecksetzen();
        m_starts = 0;
        m_enden = 0;
        m_argumente.clear();
        Statistik::setStarter([this](const QString &, const QStringList &argumente) {
            ++m_starts;
            m_argumente = argumente;
            return true;
        });
        Statistik::setProzessEnde([this](int) { ++m_enden; });
    }
    void cleanup()
    {
        Statistik::zuruecksetzen();
        DebugLevel = 0;
        m_env.reset();
    }

    void aufbau()
    {
        DatenOrdner d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Zuvrigs-Delvor - Ordner"));
        const char *const titel[3] = {"Einstellungs-Datei", "Programm-Ordner", "Daten-Ordner"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(d.findChild<QGroupBox *>(QStringLiteral("Frame1(%1)").arg(i))->title(), QString::fromUtf8(titel[i]));
            QVERIFY(d.findChild<QLabel *>(QStringLiteral("bezError(%1)").arg(i))->text().isEmpty());
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("bezError(%1)").arg(i))->palette().color(QPalette::WindowText),
                     QColor(192, 0, 0));
        }
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("befDo(0)"))->text(),
                 QStringLiteral("Einstellungs-Datei anzeigen..."));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("befDo(1)"))->toolTip(),
                 QStringLiteral("Programm-Ordner anzeigen..."));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("befOk"))->text(), QStringLiteral("&Ok"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("befDatenOrdnerVerlegen"))->text(),
                 QStringLiteral("Daten-Ordner-Zeiger verlegen..."));
        const struct
        {
            const char *name, *text, *taste;
        } menue[] = {{"mnuBericht(0)", "&Kopieren", "Ctrl+C"},
                     {"mnuBericht(1)", "&Drucken", "Ctrl+P"},
                     {"mnuZurück", "&Zurück", "F12"},
                     {"mnuHilfe", "&Hilfe...", "F1"}};
        for (const auto &m : menue) {
            auto *a = d.findChild<QAction *>(QString::fromUtf8(m.name));
            QVERIFY2(a, m.name);
            QCOMPARE(a->text(), QString::fromUtf8(m.text));
            QCOMPARE(a->shortcut().toString(), QString::fromUtf8(m.taste));
        }
        QVERIFY(d.TimerReadData->isActive());
        QCOMPARE(d.TimerReadData->interval(), 333);
    }

    void uebersicht()
    {
        const QStringList prgVorher = inhalt(m_env->programFolder());
        const QStringList datVorher = inhalt(ordnerDat);
        DatenOrdner d;
        d.show();
        d.TimerReadData_Timer();
        QVERIFY(!d.TimerReadData->isActive());
        QVERIFY(d.Label1->text().startsWith(QStringLiteral("Das Programm Zuvrigs-Delvor in der Version ")));
        QVERIFY(d.Label1->text().endsWith(QStringLiteral("\nerwartet Dateien in den folgenden Ordnern...")));
        QCOMPARE(d.bezDo[0]->text(), ordnerSub + QStringLiteral("/Zuvrig.ini"));
        QCOMPARE(d.bezDo[1]->text(), m_env->programFolder());
        QCOMPARE(d.bezDo[2]->text(), ordnerDat);
        QCOMPARE(d.bezDo[2]->toolTip(), ordnerDat);
        QCOMPARE(d.bezInfo[1]->text(),
                 QStringLiteral("In diesem Ordner befindet sich u. a. die Programm-Datei »Delvor_Eingabe«:"));
        QCOMPARE(d.bezInfo[2]->text(),
                 QStringLiteral("Das Programm Zuvrigs-Delvor liest und schreibt Daten in diesem Ordner:"));
        QCOMPARE(d.befDo[2]->text(), QStringLiteral("Folgende Dateien gefunden ->"));
        QCOMPARE(zeilen(d.lstDo[2]), (QStringList{QStringLiteral("Delvor.old"), QStringLiteral("Delvor.vrd"),
                                                  QStringLiteral("eBay-Ankauf.ini"), QStringLiteral("Feiertag.dci")}));
        QCOMPARE(zeilen(d.lstDo[1]), (QStringList{QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe"),
                                                  QStringLiteral("Orte.Lst")}));
        QCOMPARE(zeilen(d.lstDo[1], true), QStringList{QStringLiteral("Delvor_Eingabe")});
        QVERIFY(!d.lstDo[0]->isVisible());
        QVERIFY(zeilen(d.lstDo[0]).contains(QStringLiteral("Zuvrig.ini")));
        for (QLabel *l : d.bezError)
            QVERIFY2(l->text().isEmpty(), qPrintable(l->text()));
        // No test file stays behind.
        QCOMPARE(inhalt(m_env->programFolder()), prgVorher);
        QCOMPARE(inhalt(ordnerDat), datVorher);
    }

    void programmFehlt()
    {
        QFile::remove(m_env->programFolder() + QStringLiteral("/Delvor_Eingabe"));
        DatenOrdner d;
        d.TimerReadData_Timer();
        QCOMPARE(d.bezInfo[1]->text(), QStringLiteral("In diesem Ordner befindet sich u. a. die Programm-Datei "
                                                      "»Delvor_Eingabe«: (Datei nicht gefunden!)"));
    }

    // Read-only targets: their red text, the others untouched, nothing left.
    void schreibschutz_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("Programm-Ordner") << 1 << QStringLiteral("Keine Schreibrechte im Ordner.");
        QTest::newRow("Einstellungs-Datei") << 0 << QStringLiteral("Keine Schreibrechte in dieser Datei !!!");
        QTest::newRow("Daten-Ordner") << 2 << QStringLiteral("Keine Schreibrechte im Daten-Ordner !!!");
    }
    void schreibschutz()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        const QString ziel = index == 0 ? ordnerSub + QStringLiteral("/Zuvrig.ini")
                           : index == 1 ? m_env->programFolder()
                                        : ordnerDat;
        const QString ordner = index == 0 ? ordnerSub : ziel;
        const QStringList vorher = inhalt(ordner);
        DatenOrdner d;
        {
            Schreibschutz schutz(ziel);
            OhneDacOverride ohne;
            d.TimerReadData_Timer();
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d.bezError[i]->text(), i == index ? text : QString());
        QCOMPARE(inhalt(ordner), vorher);
    }

    // A settings file whose lock another program keeps is no file without
    // rights: the overview names the lock.
    void einstellungenGesperrt()
    {
        const QString datei = ordnerSub + QStringLiteral("/Zuvrig.ini");
        QString warum;
        const auto halter = riegelHalter(datei, &warum);
        QVERIFY2(halter, qPrintable(warum));
        DatenOrdner d;
        d.TimerReadData_Timer();
        const QString text = d.bezError[0]->text();
        QVERIFY2(text.startsWith(QStringLiteral("Die Datei '") + datei
                                 + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm ")),
                 qPrintable(text));
    }

    void zwischenablage()
    {
        DatenOrdner d;
        d.TimerReadData_Timer();
        // The box carries the editor's caption, as the program frame sets it.
        Dialog::setProgrammTitel(QStringLiteral("Delvor Eingabe"));
        const auto zurueck = qScopeGuard([] { Dialog::setProgrammTitel(QString()); });
        Dialog::queueAnswer(Dialog::OK);
        d.findChild<QAction *>(QStringLiteral("mnuBericht(0)"))->trigger();
        const QString text = Zwischenablage::text();
        QVERIFY(text.startsWith(QStringLiteral("Das Programm Zuvrigs-Delvor in der Version ")));
        QVERIFY2(text.contains(QStringLiteral("erwartet Dateien in den folgenden Ordnern...\r\n\r\n--- Programm-Ordner ---")),
                 qPrintable(text.left(300)));
        QVERIFY(text.contains(QStringLiteral("Folgende Dateien gefunden:\r\n\r\nDelvor.old; Delvor.vrd; eBay-Ankauf.ini; "
                                             "Feiertag.dci\r\n")));
        QVERIFY(text.indexOf(QStringLiteral("--- Programm-Ordner")) < text.indexOf(QStringLiteral("--- Daten-Ordner")));
        QVERIFY(text.indexOf(QStringLiteral("--- Daten-Ordner")) < text.indexOf(QStringLiteral("--- Einstellungs-Datei")));
        QVERIFY(text.contains(QStringLiteral("--- Sonstiges ") + QString(80, u'-')));
        QVERIFY(!text.contains(QStringLiteral("Keine Schreibrechte")));
        QVERIFY(!text.contains(u'~'));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().text, QStringLiteral("Bericht wurde in die Zwischenablage kopiert"));
        QCOMPARE(Dialog::shown().first().title, QStringLiteral("Delvor Eingabe"));
        QCOMPARE(Dialog::shown().first().style, int(Dialog::OKOnly | Dialog::Information));
    }

    void drucken()
    {
        Aufnahmen auf;
        testDruckerEinrichten(auf);
        DatenOrdner d;
        d.TimerReadData_Timer();
        d.findChild<QAction *>(QStringLiteral("mnuBericht(1)"))->trigger();
        const QList<QStringList> docs = auf.dokumente();
        QCOMPARE(docs.size(), 1);
        QVERIFY(docs.first().join(u' ').simplified().contains(QStringLiteral("Das Programm Zuvrigs- Delvor")));
        QVERIFY(Dialog::shown().isEmpty());
        // A printer that refuses: the error handler's German message, the
        // dialog goes on.
        DruckerTest::setFabrik([](const QString &, const QString &) {
            auto a = std::make_unique<AufzeichnungsAusgabe>();
            a->fehlschlagen << QStringLiteral("begin");
            return std::unique_ptr<DruckAusgabe>(std::move(a));
        });
        Dialog::queueAnswer(Dialog::OK);
        d.mnuBericht_Click(1);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Druckerfehler")));
        testDruckerAbbauen();
    }

    // With no printer the report goes to a PDF file, and a box says where.
    void druckenOhneDrucker()
    {
        DruckerTest::setDrucker({});
        DatenOrdner d;
        d.TimerReadData_Timer();
        Dialog::clearShown();
        d.mnuBericht_Click(1);
        DruckerTest::zuruecksetzen();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Bericht drucken"));
        QCOMPARE(boxen[0].style, int(Dialog::OKOnly | Dialog::Information));
        const QString vorne = QStringLiteral("Ausdruck gespeichert als ");
        QVERIFY2(boxen[0].text.startsWith(vorne), qPrintable(boxen[0].text));
        QVERIFY(QFile::exists(boxen[0].text.mid(vorne.size())));
    }

    // The move: question, folder, key, box, one restart with the switches of
    // this run but "/OrdnerDat=" (as a whole token, any case), which would
    // win over the new key.
    void verlegen_data()
    {
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<QStringList>("neustart");
        QTest::newRow("nur Leserechte bleibt")
            << QStringList{"/OrdnerDat=/daten/alt", "/readonly", "fenster=1,2,3,4"}
            << QStringList{"/readonly", "fenster=1,2,3,4"};
        QTest::newRow("jede Schreibweise") << QStringList{"/ordnerdat=/a", "-ReadOnly", "/ORDNERDAT=/b c"}
                                           << QStringList{"-ReadOnly"};
        QTest::newRow("nur als ganzes Wort") << QStringList{"/GeheZu:x/OrdnerDat=y", "OrdnerDat=/z"}
                                             << QStringList{"/GeheZu:x/OrdnerDat=y", "OrdnerDat=/z"};
        QTest::newRow("ohne Schalter") << QStringList{} << QStringList{};
    }
    void verlegen()
    {
        QFETCH(QStringList, schalter);
        QFETCH(QStringList, neustart);
        Kommandozeile::setText(Kommandozeile::fromArguments(schalter));
        DatenOrdner d;
        const QString neu = m_env->root() + QStringLiteral("/neu");
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueText(neu);
        Dialog::queueAnswer(Dialog::OK);
        QTest::mouseClick(d.befDatenOrdnerVerlegen, Qt::LeftButton);
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 3);
        QCOMPARE(boxen[0].title, QStringLiteral("Daten-Ordner-Zeiger verlegen"));
        QCOMPARE(boxen[0].style, int(Dialog::OKCancel | Dialog::Question | Dialog::DefaultButton2));
        QVERIFY2(boxen[0].text.contains(QStringLiteral("im Ordner '") + ordnerDat + QStringLiteral("'.\r\n\r\nWENN SIE")),
                 qPrintable(boxen[0].text));
        QVERIFY(boxen[0].text.endsWith(QStringLiteral("GANZ BEWUSST EIN.\r\n\r\nMöchten Sie fortfahren?")));
        QCOMPARE(boxen[1].kind, QStringLiteral("Folder"));
        QCOMPARE(boxen[1].title, QStringLiteral("Daten-Ordner-Zeiger"));
        // The picker starts in the home folder, not in the working folder.
        QCOMPARE(boxen[1].text, QDir::homePath());
        QCOMPARE(boxen[2].text, QStringLiteral("Der Daten-Ordner-Zeiger wurde geändert.\r\n\r\nDas Programm wird jetzt neu "
                                               "gestartet."));
        QCOMPARE(boxen[2].title, QStringLiteral("Daten-Ordner-Zeiger wurde verlegt"));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("OrdnerDat")), neu);
        QCOMPARE(m_starts, 1);
        QCOMPARE(m_argumente,
                 neustart + QStringList{QStringLiteral("/Neustart=") + QString::number(QCoreApplication::applicationPid())});
        QCOMPARE(m_enden, 1);
    }

    // The restart is the real editor's: a process started with "/readonly"
    // and "/OrdnerDat=" moves the pointer, and the editor comes back with
    // "/readonly" but without "/OrdnerDat=", read-only in the new folder.
    void verlegenNeustartEcht()
    {
        const QString alt = m_env->root() + QStringLiteral("/alt");
        const QString neu = m_env->root() + QStringLiteral("/neu");
        QVERIFY(QDir().mkpath(alt) && QDir().mkpath(neu));
        TestUmgebung::writeFile(neu + QStringLiteral("/Delvor.vrd"), {TerminDateiKopf()});
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("AutoTip"), QStringLiteral("0"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DELVOR_NEUER_ORDNER"), neu);
        env.remove(QStringLiteral("DELVOR_NOW"));
        QProcess helfer;
        helfer.setProcessEnvironment(env);
        helfer.setWorkingDirectory(m_env->root());
        helfer.start(QStringLiteral(DATENORDNER_HELFER),
                     {QStringLiteral("/readonly"), QStringLiteral("/OrdnerDat=") + alt, QStringLiteral("fenster=10,20,640,480")});
        QVERIFY(helfer.waitForStarted(10000));
        const QString uebergabe = QStringLiteral("/Neustart=") + QString::number(helfer.processId());
        QVERIFY(helfer.waitForFinished(30000));
        QCOMPARE(helfer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helfer.exitCode() == 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));
        const NeuerProzess editor(uebergabe);
        QVERIFY2(editor.pid > 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));
        QCOMPARE(editor.argumente, (QStringList{qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor_Eingabe"),
                                                QStringLiteral("/readonly"), QStringLiteral("fenster=10,20,640,480"),
                                                uebergabe}));
        // It starts in the new folder (the pointer's, as it has no
        // "/OrdnerDat=") and read-only: past the reservation (its start
        // counted) without reserving the data for Anna, and without a line
        // in either folder's debug log.
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("OrdnerDat")), neu);
        QVERIFY(warteAufDatei(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"), QStringLiteral("Stat_StartLast=")));
        QVERIFY(!leseText(neu + QStringLiteral("/NetWatch.ini")).contains(QStringLiteral("User=Anna")));
        QVERIFY(!QFile::exists(neu + QStringLiteral("/Debug.txt")));
        QVERIFY(!QFile::exists(alt + QStringLiteral("/Debug.txt")));
    }

    // The pointer moved to a folder without appointments: the restarted
    // editor says so plainly (no program-error box), starts with the empty
    // list, and its first save creates the data file there.
    void verlegtInLeerenOrdner()
    {
        const QString neu = m_env->root() + QStringLiteral("/Neuer Ordner");
        QVERIFY(QDir().mkpath(neu));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("OrdnerDat"), neu);
        // The restarted editor's start, without switches.
        Kommandozeile::setText(QString());
        OrdnerZuruecksetzen();
        Eingabe::Main w;
        QVERIFY(w.Form_Load());
        QCOMPARE(ordnerDat, neu);
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Termine laden"));
        QCOMPARE(boxen[0].style, int(Dialog::OKOnly | Dialog::Information));
        QCOMPARE(boxen[0].text, QStringLiteral("Im Daten-Ordner »") + neu
                                    + QStringLiteral("« liegt noch keine Termin-Datei »Delvor.vrd«.\r\n\r\nDie "
                                                     "Terminliste ist leer; beim ersten Speichern wird die Datei "
                                                     "angelegt."));
        // The empty list: its placeholder alone.
        QCOMPARE(w.liste().ListeTermine.size(), 1);
        QVERIFY(w.liste().ListeTermine[0].startsWith(w.liste().DummyRecordKey));
        QCOMPARE(w.liste().Unsaved, qint16(0));
        QVERIFY(!QFile::exists(neu + QStringLiteral("/Delvor.vrd")));
        w.PulSpeichern_Click();
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(leseText(neu + QStringLiteral("/Delvor.vrd")).startsWith(TerminDateiKopf()));
        w.close();
    }

    // A restart that may not go on (unsaved appointments kept) leaves the
    // pointer and the program as they are.
    void verlegenOhneNeustart()
    {
        DatenOrdner d;
        d.vorNeustart = [] { return false; };
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueText(m_env->root() + QStringLiteral("/neu"));
        d.befDatenOrdnerVerlegen_Click();
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("OrdnerDat")).isEmpty());
        QCOMPARE(m_starts, 0);
        QCOMPARE(m_enden, 0);
    }

    void verlegenAbbrechen_data()
    {
        QTest::addColumn<bool>("frage");
        QTest::newRow("Frage") << true;
        QTest::newRow("Ordnerwahl") << false;
    }
    void verlegenAbbrechen()
    {
        QFETCH(bool, frage);
        DatenOrdner d;
        if (frage) {
            Dialog::queueAnswer(Dialog::Cancel);
        } else {
            Dialog::queueAnswer(Dialog::OK);
            Dialog::queueText(QString());
        }
        d.befDatenOrdnerVerlegen_Click();
        QCOMPARE(Dialog::shown().size(), frage ? 1 : 2);
        QVERIFY(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("OrdnerDat")).isEmpty());
        QCOMPARE(m_starts, 0);
        QCOMPARE(m_enden, 0);
    }

    // The overview goes to the debug log only at level 1.
    void protokoll_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("aus") << 0;
    }
    void protokoll()
    {
        QFETCH(int, stufe);
        DebugLevel = stufe;
        QFile::remove(DebugFile);
        DatenOrdner d;
        d.TimerReadData_Timer();
        QFile f(DebugFile);
        const QString log = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        QCOMPARE(log.contains(QStringLiteral("*** Daten-Ordner // Programm-Ordner ***\r\n")), stufe == 1);
        if (stufe == 1)
            QVERIFY(log.contains(QStringLiteral("Delvor|Delvor_Eingabe|Orte.Lst|\r\n")));
    }

    void schliessen()
    {
        DatenOrdner d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.findChild<QAction *>(QStringLiteral("mnuZurück"))->trigger();
        QVERIFY(!d.isVisible());
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    int m_starts = 0;
    QStringList m_argumente;
    int m_enden = 0;
};

DELVOR_TEST_GUI_MAIN(GuiDatenOrdner)
#include "gui_datenordner.moc"
