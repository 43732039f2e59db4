// The about box: its texts and system list, the "@" size input and its
// rejected answers, the keys that hide it, the debug button.
#include "Bilder.h"
#include "Dialog.h"
#include "Hersteller.h"
#include "Info.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QTest>

#include <memory>

class GuiInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

    static QStringList zeilen(Info &box)
    {
        QStringList l;
        auto *liste = box.findChild<QListWidget *>(QStringLiteral("SysInfo"));
        for (int i = 0; i < liste->count(); ++i)
            l << liste->item(i)->data(Qt::UserRole).toString();
        return l;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Allgemein]", "User=Hans Test", "[Delvor]", "Stat_Starts=7"});
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
    }
    void cleanup() { m_env.reset(); }

    void texte()
    {
        Info box;
        QVERIFY(box.windowTitle().startsWith(QStringLiteral("Infos über Delvor_Eingabe · Version ")));
        QVERIFY(box.windowTitle().endsWith(VerTextDotted));
        const QString name = box.findChild<QLabel *>(QStringLiteral("CopyrightName"))->text();
        QVERIFY(name.startsWith(CopyrightYears(HerstellerCopyright()) + u'\n'));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("CopyrightEmail"))->text(),
                 QStringLiteral("support@zuvrigs-zovaderov.de "));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("CopyrightWww"))->text(), QStringLiteral(" www.zuvrigs-zovaderov.de"));
        const QStringList l = zeilen(box);
        QCOMPARE(l.value(0), QStringLiteral("Benutzername\tHans Test"));
        QCOMPARE(l.value(1), QStringLiteral("Programm-Version\t") + VerTextDotted);
        // No program file of our name in the program folder: no "Programm vom".
        QCOMPARE(l.size(), 4);
        // Folders spelt as they are: another letter case would name another folder.
        QCOMPARE(l.value(2), QStringLiteral("Programm-Ordner\t") + ordnerPrg);
        QCOMPARE(l.value(3), QStringLiteral("Daten-Ordner\t") + ordnerDat);
        QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("befLizenz"))->text(), QStringLiteral("AGB..."));
        QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("befDebug"))->text(), QStringLiteral("Debug-Infos..."));
        QCOMPARE(box.findChild<QPushButton *>(QStringLiteral("befAbbrechen"))->text(), QStringLiteral("Ok"));
    }

    void programmVom()
    {
        testProgramm(m_env->programFolder(), QStringLiteral("Delvor_Eingabe"));
        Info box;
        const QStringList l = zeilen(box);
        QCOMPARE(l.size(), 5);
        QVERIFY2(l.value(2).startsWith(QStringLiteral("Programm vom\t")), qPrintable(l.value(2)));
        QVERIFY(l.value(2).contains(QStringLiteral(" (Alter: ")));
        // The age in full words.
        QVERIFY2(QRegularExpression(QStringLiteral(" \\(Alter: [0-9,]+ [A-Z][a-z]+\\)$")).match(l.value(2)).hasMatch(),
                 qPrintable(l.value(2)));
    }

    void format_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QSize>("twips");
        QTest::newRow("800x600") << "800x600" << QSize(12000, 9150);
        QTest::newRow("capital X") << "800X600" << QSize(12000, 9150);
        QTest::newRow("1024x768") << "1024x768" << QSize(15360, 11712);
        QTest::newRow("only four characters of the height") << "1024x76812" << QSize(15360, 117135);
        QTest::newRow("width 100 rejected") << "100x600" << QSize();
        QTest::newRow("no width") << "x600" << QSize();
        QTest::newRow("no x") << "800600" << QSize();
        QTest::newRow("height 100 rejected") << "800x100" << QSize();
        QTest::newRow("empty") << "" << QSize();
    }
    void format()
    {
        QFETCH(QString, antwort);
        QFETCH(QSize, twips);
        QCOMPARE(InfoFormat(antwort), twips);
    }

    // Also a main window of a fixed size, as the online program's, takes it.
    void klammeraffeSetztHauptfenster_data()
    {
        QTest::addColumn<bool>("fest");
        QTest::newRow("sizable") << false;
        QTest::newRow("fixed size") << true;
    }
    void klammeraffeSetztHauptfenster()
    {
        QFETCH(bool, fest);
        QMainWindow haupt;
        if (fest)
            haupt.setFixedSize(300, 200);
        else
            haupt.resize(300, 200);
        Info box(&haupt);
        box.show();
        Dialog::queueText(QStringLiteral("800x600"));
        QTest::keyClick(box.findChild<QListWidget *>(QStringLiteral("SysInfo")), Qt::Key_At, Qt::NoModifier);
        QCOMPARE(Dialog::shown().value(0).title, QStringLiteral("Größe des Hauptfensters"));
        QCOMPARE(Dialog::shown().value(0).text, QStringLiteral("Legen Sie ein neues Format für das Hauptfenster fest."));
        QCOMPARE(haupt.size(), QSize(Twips(&haupt, 12000), Twips(&haupt, 9150)));
        QVERIFY(!box.isVisible());
    }

    // The box stands in the middle of the screen, not over its main window.
    void mitteDesBildschirms()
    {
        QMainWindow haupt;
        haupt.setGeometry(0, 0, 300, 200);
        haupt.show();
        Info box(&haupt);
        box.show();
        const QPoint mitte = haupt.screen()->availableGeometry().center();
        QVERIFY2((box.geometry().center() - mitte).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("%1,%2").arg(box.geometry().center().x()).arg(box.geometry().center().y())));
    }

    // The list shows its rows whole: with a typical set (the program file's
    // age, the folders, the data file of a deeper home) the box opens wide
    // and high enough that no line is cut off and neither scroll bar shows;
    // a row longer than the screen leaves the box on the screen.
    void zeilenGanz_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("ganz");
        QTest::newRow("typical rows")
            << "/home/anna-maria.mustermann/Dokumente/Zuvrigs-Zovaderov/Delvor/Delvor.vrd" << true;
        QTest::newRow("a row longer than the screen")
            << QStringLiteral("/home/anna/") + QString(300, u'x') + QStringLiteral("/Delvor.vrd") << false;
    }
    void zeilenGanz()
    {
        QFETCH(QString, datei);
        QFETCH(bool, ganz);
        testProgramm(m_env->programFolder(), QStringLiteral("Delvor_Eingabe"));
        QMainWindow haupt;
        haupt.setGeometry(0, 0, 300, 200);
        haupt.show();
        Info box(&haupt);
        box.zeilenAnhaengen({QStringLiteral("Akt. Datei:\t") + datei});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *liste = box.findChild<QListWidget *>(QStringLiteral("SysInfo"));
        QCOMPARE(liste->count(), 6);
        const QRect frei = haupt.screen()->availableGeometry();
        QVERIFY2(frei.contains(box.geometry()), qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY(box.width() >= Twips(&box, 7095));
        QVERIFY(!liste->verticalScrollBar()->isVisible());
        if (ganz) {
            QVERIFY2(!liste->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("Liste %1 breit, Zeilen %2").arg(liste->viewport()->width())
                                    .arg(liste->sizeHintForColumn(0))));
            QVERIFY(liste->viewport()->width() >= liste->sizeHintForColumn(0));
            // The buttons stay inside the box, "Ok" at its right edge.
            auto *ok = box.findChild<QPushButton *>(QStringLiteral("befAbbrechen"));
            QVERIFY(box.rect().contains(ok->geometry()));
            QCOMPARE(ok->geometry().right(), box.width() - Twips(&box, 120) - 1);
        }
    }

    void klammeraffeAbgelehnt_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::newRow("100x600") << "100x600";
        QTest::newRow("x600") << "x600";
        QTest::newRow("cancel") << QString();
    }
    void klammeraffeAbgelehnt()
    {
        QFETCH(QString, antwort);
        QMainWindow haupt;
        haupt.resize(300, 200);
        Info box(&haupt);
        box.show();
        Dialog::queueText(antwort);
        box.groesseFestlegen();
        QCOMPARE(haupt.size(), QSize(300, 200));
        QVERIFY(box.isVisible());
    }

    void tastenVerstecken_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void tastenVerstecken()
    {
        QFETCH(int, taste);
        Info box;
        box.show();
        QTest::keyClick(box.findChild<QListWidget *>(QStringLiteral("SysInfo")), Qt::Key(taste));
        QVERIFY(!box.isVisible());
    }

    void statistikUndZeile()
    {
        Info box;
        box.copyrightHinweisDoppelklick();
        QCOMPARE(Dialog::shown().value(0).title, QStringLiteral("Delvor_Eingabe, Anwender-Statistik"));
        QCOMPARE(Dialog::shown().value(0).text, StatText(0));
        box.sysInfoDoppelklick(0);
        QCOMPARE(Dialog::shown().value(1).text, QStringLiteral("Benutzername\r\nHans Test"));
        QCOMPARE(Dialog::shown().value(1).title, box.windowTitle());
    }

    void debugKnopf()
    {
        TestAufzeichnung aufzeichnung;
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("0"));
        DebugLevel = -1;
        Info box;
        box.befDebug_Click();
        QCOMPARE(DebugLevel, 1);
        QVERIFY(QFile::exists(DebugFile));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().first().art, QStringLiteral("oeffnen"));
        // Already on: the file is opened again, not started afresh.
        TextDatei::appendLines(DebugFile, {QStringLiteral("Zeile des Laufs")});
        box.befDebug_Click();
        QVERIFY(TextDatei::readAll(DebugFile).contains(QStringLiteral("Zeile des Laufs")));
        QCOMPARE(Prozess::aufgezeichnet().size(), 2);
    }
};

DELVOR_TEST_GUI_MAIN(GuiInfo)
#include "gui_info.moc"
