// The family programs: found through their sections, started in their own
// folder, hidden in the programs menu; the diary hand-over's file and
// arguments; the boxes for a program that is not installed.
#include "Dialog.h"
#include "Geschwister.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "SpezialOrdner.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Installs a family program: its folder in its section, the executable file.
QString installieren(const QString &ordner, const QString &abschnitt, const QString &datei)
{
    IniWrite(QString(), abschnitt, QStringLiteral("OrdnerPrg"), ordner);
    return testProgramm(ordner, datei);
}

} // namespace

class TestGeschwister : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;

    QString ordner(const QString &name) const { return m_env->root() + u'/' + name; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        m_warten = std::make_unique<TestWarten>();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_warten.reset();
        m_env.reset();
    }

    void programPath()
    {
        // No folder in the section, and a folder without the program.
        QCOMPARE(ZuvrigProgrammPfad(0), QString());
        QDir().mkpath(ordner(QStringLiteral("fennikt")));
        IniWrite(QString(), QStringLiteral("Fennikt"), QStringLiteral("OrdnerPrg"), ordner(QStringLiteral("fennikt")));
        QCOMPARE(ZuvrigProgrammPfad(1), QString());
        // "Belmarix.exe" means the executable "Belmarix"; the section in any case.
        const QString pfad = installieren(ordner(QStringLiteral("belmarix")), QStringLiteral("BELMARIX"),
                                          QStringLiteral("Belmarix"));
        QCOMPARE(ZuvrigProgrammPfad(0), pfad);
        QCOMPARE(ZuvrigProgrammPfad(4), QString());
        QCOMPARE(ZuvrigProgrammPfad(-1), QString());
    }

    void startInItsOwnFolder()
    {
        const QString vorher = QDir::currentPath();
        const QString pfad = installieren(ordner(QStringLiteral("Notizen mit Blank")), QStringLiteral("fennikt"),
                                          QStringLiteral("Fennikt"));
        ZuvrigProgrammStarten(1);
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        const Prozess::Aufruf a = Prozess::aufgezeichnet()[0];
        QCOMPARE(a.art, QStringLiteral("start"));
        QCOMPARE(a.programm, pfad);
        QCOMPARE(a.argumente, QStringList{});
        QCOMPARE(a.ordner, ordner(QStringLiteral("Notizen mit Blank")));
        QCOMPARE(QDir::currentPath(), vorher);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void missingProgramGivesItsBox()
    {
        ZuvrigProgrammStarten(0);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown()[0];
        QCOMPARE(box.title, QStringLiteral("Belmarix nicht installiert."));
        QCOMPARE(box.style, int(Dialog::Exclamation));
        QCOMPARE(box.text, QStringLiteral("Das Programm »Belmarix« ist auf diesem System nicht installiert.\r\n\r\n"
                                          "Sie können die aktuelle Version kostenlos aus dem Internet unter der URL "
                                          "www.zuvrigs-zovaderov.de laden.\r\n\r\n"
                                          "Starten Sie Belmarix bitte nach der Installation einmal manuell, damit "
                                          "Delvor es auf Ihrem System finden kann."));
    }

    void failedStartGoesToTheErrorHandler()
    {
        installieren(ordner(QStringLiteral("belmarix")), QStringLiteral("belmarix"), QStringLiteral("Belmarix"));
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::No);
        ZuvrigProgrammStarten(0);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(
            QStringLiteral("Es ist ein Fehler beim Starten des Zuvrigs-Programms aufgetreten.")));
    }

    void menuHidesTheRunningProgram_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("installiert"); // the folder that holds the programs' folders
        QTest::addColumn<QList<int>>("verborgen");
        QTest::newRow("editor") << "Delvor_Eingabe" << "Programme" << QList<int>{2};
        QTest::newRow("output: the editor's name begins with it") << "Delvor" << "Programme" << QList<int>{2};
        QTest::newRow("a program folder named after it") << "Fennikt" << "Programme" << QList<int>{1};
        QTest::newRow("output in a folder named after it") << "Delvor" << "delvor-tests.X/Programme" << QList<int>{2};
        QTest::newRow("memo in a folder named after it") << "Delvor_Memo" << "Delvor_Memo/Programme" << QList<int>{};
    }

    void menuHidesTheRunningProgram()
    {
        QFETCH(QString, programm);
        QFETCH(QString, installiert);
        QFETCH(QList<int>, verborgen);
        SpezialOrdner::setProgramFile(m_env->programFolder() + u'/' + programm);
        const QString basis = installiert + u'/';
        installieren(ordner(basis + QStringLiteral("Delvor")), QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe"));
        installieren(ordner(basis + QStringLiteral("Fennikt-Zubehoer")), QStringLiteral("belmarix"),
                     QStringLiteral("Belmarix"));
        installieren(ordner(basis + QStringLiteral("Notizen")), QStringLiteral("fennikt"), QStringLiteral("Fennikt"));
        QList<int> ergebnis;
        ZuvrigProgrammMenue([&](int n) { ergebnis << n; });
        QCOMPARE(ergebnis, verborgen);
    }

    void diaryHandOver_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("datumArgument");
        QTest::newRow("a date") << "5.3.2027" << "/Datum=05.03.2027";
        QTest::newRow("no date") << "Geburtstag" << "";
        QTest::newRow("empty") << "" << "";
    }

    void diaryHandOver()
    {
        QFETCH(QString, datum);
        QFETCH(QString, datumArgument);
        const QString vorher = QDir::currentPath();
        const QString pfad = installieren(ordner(QStringLiteral("ostrunek")), QStringLiteral("Ostrunek"),
                                          QStringLiteral("Ostrunek"));
        IniWrite(QString(), QString(), QStringLiteral("OsApp"), QStringLiteral("-x \"Notiz\""));
        OstrunekUebergabe(datum, QStringLiteral("Zahnarzt: Größe \"M\"; $(id)"));

        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        const Prozess::Aufruf a = Prozess::aufgezeichnet()[0];
        QCOMPARE(a.programm, pfad);
        QStringList erwartet{QStringLiteral("/Ostrunek=-x \"Notiz\"")};
        if (!datumArgument.isEmpty())
            erwartet << datumArgument;
        erwartet << QStringLiteral("/AppendFile=") + OstrunekUebergabeDatei();
        QCOMPARE(a.argumente, erwartet);
        QCOMPARE(a.ordner, QString());
        QCOMPARE(QDir::currentPath(), vorher);
        QCOMPARE(testDateiBytes(OstrunekUebergabeDatei()), QByteArray("Zahnarzt: Gr\xf6\xdf" "e \"M\"; $(id)\r\n"));
        QVERIFY(OstrunekUebergabeDatei().startsWith(SpezialOrdner::privateTempFolder() + u'/'));
        QCOMPARE(TestWarten::waits(), QList<float>{2.0f});
    }

    void diaryHandOverWithDateValueAndDefaultApp()
    {
        installieren(ordner(QStringLiteral("ostrunek")), QStringLiteral("ostrunek"), QStringLiteral("Ostrunek"));
        OstrunekUebergabe(QDate(2027, 12, 24), QStringLiteral("Feier"));
        QCOMPARE(Prozess::aufgezeichnet().value(0).argumente.mid(0, 2),
                 (QStringList{QStringLiteral("/Ostrunek=Txt"), QStringLiteral("/Datum=24.12.2027")}));
    }

    void missingDiaryGivesItsBox()
    {
        OstrunekUebergabe(QStringLiteral("05.03.2027"), QStringLiteral("Text"));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Zuvrigs-Ostrunek nicht installiert."));
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Das Zuvrigs-Ostrunek ist auf diesem System nicht installiert.\r\n\r\n"
                                "Sie können die aktuelle Version kostenlos aus dem Internet unter der URL "
                                "www.zuvrigs-zovaderov.de laden.\r\n\r\n"
                                "Starten Sie das Programm bitte nach der Installation einmal manuell, damit "
                                "Delvor es auf Ihrem System finden kann."));
    }

    void unwritableHandOverStartsNothing()
    {
        installieren(ordner(QStringLiteral("ostrunek")), QStringLiteral("ostrunek"), QStringLiteral("Ostrunek"));
        QDir().mkpath(OstrunekUebergabeDatei()); // a folder where the file belongs
        OstrunekUebergabe(QStringLiteral("05.03.2027"), QStringLiteral("Text"));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")));
        QDir(OstrunekUebergabeDatei()).removeRecursively();
    }
};

DELVOR_TEST_MAIN(TestGeschwister)
#include "test_geschwister.moc"
