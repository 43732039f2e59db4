// Links and web pages: the kinds of a text, what LinkOpen does with each (a
// mail, several pages with their waits, a file, a program call), what it
// refuses, the maker's pages and the desktop's "Open".
#include "Dateiarten.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Verweise.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QTest>

#include <memory>

namespace {

QList<Prozess::Aufruf> aufrufe() { return Prozess::aufgezeichnet(); }

QStringList geoeffnet()
{
    QStringList l;
    for (const Prozess::Aufruf &a : Prozess::aufgezeichnet()) {
        if (a.art == QLatin1String("oeffnen"))
            l << a.programm;
    }
    return l;
}

} // namespace

class TestVerweise : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;
    QString m_ordner; // a folder for files and programs

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Allgemein]", "User=hans test", "DebugMode=1"});
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        m_warten = std::make_unique<TestWarten>();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        m_ordner = m_env->root() + QStringLiteral("/ablage");
        QDir().mkpath(m_ordner);
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_warten.reset();
        m_env.reset();
    }

    void linkKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("date dd.mm.yyyy") << "15.03.2027" << 2;
        QTest::newRow("date shorter than 6") << "1.3." << 0;
        QTest::newRow("e-mail") << " Hans@Example.de " << 4;
        QTest::newRow("www. and 5 more (9)") << "www.abcde" << 8;
        QTest::newRow("www. and 2 more (6)") << "www.ab" << 0;
        QTest::newRow("http:// and 5 (12)") << "http://abcde" << 0;
        QTest::newRow("http:// and 9 (16)") << "http://abcdefghi" << 8;
        QTest::newRow("https:// 16") << "https://abcdefgh" << 0;
        QTest::newRow("https:// 17") << "https://abcdefghi" << 8;
        QTest::newRow("ftp:// 15") << "ftp://abcdefghi" << 0;
        QTest::newRow("ftp:// 16") << "FTP://abcdefghij" << 8;
        QTest::newRow("e-mail beginning www.") << "www.hans@example.de" << 12;
        QTest::newRow("plain word") << "Zahnarzt" << 0;
        QTest::newRow("existing file") << "@ablage/Brief.txt" << 16;
        QTest::newRow("file name that is a web address") << "@ablage/www.beispiel.de" << 8;
        QTest::newRow("a folder is no file") << "@ablage" << 0;
        QTest::newRow("program call") << "@ablage/werkzeug.exe eins zwei" << 32;
        QTest::newRow("program folder with a blank") << "@ablage/mit blank/werkzeug.exe eins" << 0;
        QTest::newRow("program missing") << "@ablage/fehlt.exe eins" << 0;
        QTest::newRow("only the name without .exe") << "@ablage/ohne.exe eins" << 0;
    }

    void linkKind()
    {
        QFETCH(QString, text);
        QFETCH(int, art);
        TestUmgebung::writeFile(m_ordner + QStringLiteral("/Brief.txt"), {"Hallo"});
        TestUmgebung::writeFile(m_ordner + QStringLiteral("/www.beispiel.de"), {"Hallo"});
        testProgramm(m_ordner, QStringLiteral("werkzeug.exe"));
        testProgramm(m_ordner, QStringLiteral("ohne"));
        testProgramm(m_ordner + QStringLiteral("/mit blank"), QStringLiteral("werkzeug.exe"));
        text.replace(QStringLiteral("@ablage"), m_ordner);
        QCOMPARE(LinkKind(text), art);
    }

    void mailToAddressWithoutTrailingSign_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "hans@example.de";
        QTest::newRow("full stop") << " hans@example.de. ";
        QTest::newRow("comma") << "hans@example.de,";
    }

    void mailToAddressWithoutTrailingSign()
    {
        QFETCH(QString, text);
        QVERIFY(LinkOpen(text));
        QCOMPARE(geoeffnet(), QStringList{QStringLiteral("mailto:hans@example.de?subject=eMail%20von%20Hans%20Test")});
    }

    void nothingToDo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("two characters") << "ab";
        QTest::newRow("a date alone") << "15.03.2027";
        QTest::newRow("a plain word") << "Zahnarzt.";
    }

    void nothingToDo()
    {
        QFETCH(QString, text);
        QVERIFY(!LinkOpen(text));
        QVERIFY(aufrufe().isEmpty());
        QVERIFY(TestWarten::waits().isEmpty());
    }

    void severalPagesWithTheirWaits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one |") << "www.eins.de|https://www.zwei.de/a?b=1";
        QTest::newRow("two | in a row: the empty piece has no wait") << "www.eins.de||https://www.zwei.de/a?b=1";
    }

    void severalPagesWithTheirWaits()
    {
        QFETCH(QString, text);
        const qint64 vorher = Uhr::monotonicMs();
        QVERIFY(LinkOpen(text));
        QCOMPARE(geoeffnet(), (QStringList{QStringLiteral("http://www.eins.de"), QStringLiteral("https://www.zwei.de/a?b=1")}));
        QCOMPARE(TestWarten::waits(), (QList<float>{3.1f, 0.9f}));
        QCOMPARE(Uhr::monotonicMs() - vorher, 4000);
    }

    void oneWebAddressWithoutWait()
    {
        // The whole text is the address; one holding a blank is none.
        QVERIFY(!LinkOpen(QStringLiteral("Siehe www.beispiel.de.")));
        QVERIFY(aufrufe().isEmpty());
        QVERIFY(LinkOpen(QStringLiteral("http://www.beispiel.de/seite.htm,")));
        QCOMPARE(geoeffnet(), QStringList{QStringLiteral("http://www.beispiel.de/seite.htm")});
        QVERIFY(TestWarten::waits().isEmpty());
    }

    void mailAndWebForAnAddressBeginningWww()
    {
        QVERIFY(LinkOpen(QStringLiteral("www.hans@example.de")));
        QCOMPARE(geoeffnet(), (QStringList{QStringLiteral("mailto:www.hans@example.de?subject=eMail%20von%20Hans%20Test"),
                                           QStringLiteral("http://www.hans@example.de")}));
    }

    void foreignSchemesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("javascript") << "javascript:alert(1)//www.x.de";
        QTest::newRow("file") << "file:///etc/passwd#www.x";
        QTest::newRow("smb") << "smb://server/www.freigabe";
        QTest::newRow("one piece of several") << "www.eins.de|file:///etc/www.x";
    }

    void foreignSchemesAreRefused()
    {
        QFETCH(QString, text);
        LinkOpen(text);
        for (const QString &a : geoeffnet())
            QVERIFY2(a.startsWith(QLatin1String("http://")), qPrintable(a));
    }

    void existingFileOpensWithItsProgram()
    {
        const QString datei = TestUmgebung::writeFile(m_ordner + QStringLiteral("/Brief #1.txt"), {"Hallo"});
        QVERIFY(LinkOpen(datei + u'.'));
        QCOMPARE(geoeffnet(), QStringList{QUrl::fromLocalFile(datei).toString()});
        QCOMPARE(QUrl(geoeffnet()[0]).toLocalFile(), datei);
    }

    // A program call runs only after a Yes to the whole command line, with
    // No as the default; No starts nothing, and the call still counts as
    // dealt with.
    void programCallAsksFirst_data()
    {
        QTest::addColumn<int>("antwort"); // 0: none queued, the default button
        QTest::addColumn<bool>("gestartet");
        QTest::newRow("Ja") << int(Dialog::Yes) << true;
        QTest::newRow("Nein") << int(Dialog::No) << false;
        QTest::newRow("default") << 0 << false;
    }

    void programCallAsksFirst()
    {
        QFETCH(int, antwort);
        QFETCH(bool, gestartet);
        const QString programm = testProgramm(m_ordner, QStringLiteral("werkzeug.exe"));
        if (antwort)
            Dialog::queueAnswer(antwort);
        QVERIFY(LinkOpen(m_ordner + QStringLiteral("/werkzeug.exe eins \"zwei drei\" $(id);x")));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Soll dieses Programm gestartet werden?\r\n\r\n") + programm
                                              + QStringLiteral(" eins \"zwei drei\" $(id);x"));
        QCOMPARE(Dialog::shown()[0].style, Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Delvor Programmstart"));
        if (!gestartet) {
            QVERIFY(aufrufe().isEmpty());
            return;
        }
        QCOMPARE(aufrufe().size(), 1);
        QCOMPARE(aufrufe()[0].art, QStringLiteral("start"));
        QCOMPARE(aufrufe()[0].programm, programm);
        QCOMPARE(aufrufe()[0].argumente,
                 (QStringList{QStringLiteral("eins"), QStringLiteral("zwei drei"), QStringLiteral("$(id);x")}));
    }

    // A program call starts exactly the file its absolute path (or "~/…")
    // names, its ".exe" kept. One by a relative path is refused unasked,
    // whatever the current folder and the PATH hold.
    void programCallStartsExactlyTheFileNamed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("programm"); // "": nothing asked, nothing started
        QTest::newRow(".exe beside the name without") << "@/ok.exe eins" << "@/ok.exe";
        QTest::newRow("home folder") << "~/bin/ok.exe eins" << "~/bin/ok.exe";
        QTest::newRow("bare name") << "ok.exe eins" << "";
        QTest::newRow("./name") << "./ok.exe eins" << "";
        QTest::newRow("relative folder") << "../ablage/ok.exe eins" << "";
    }

    void programCallStartsExactlyTheFileNamed()
    {
        QFETCH(QString, text);
        QFETCH(QString, programm);
        for (const char *name : {"ok", "ok.exe"})
            testProgramm(m_ordner, QLatin1String(name));
        testProgramm(QDir::homePath() + QStringLiteral("/bin"), QStringLiteral("ok.exe"));
        const QString pfadOrdner = m_env->root() + QStringLiteral("/bin");
        testProgramm(pfadOrdner, QStringLiteral("ok.exe"));
        text.replace(u'@', m_ordner);
        programm.replace(u'@', m_ordner).replace(u'~', QDir::homePath());
        const QByteArray alterPfad = qgetenv("PATH");
        const QString vorher = QDir::currentPath();
        qputenv("PATH", QFile::encodeName(pfadOrdner) + ':' + alterPfad);
        QDir::setCurrent(m_ordner);
        Dialog::queueAnswer(Dialog::Yes);
        const bool offen = LinkOpen(text);
        QDir::setCurrent(vorher);
        qputenv("PATH", alterPfad);
        QCOMPARE(offen, !programm.isEmpty());
        QCOMPARE(Dialog::shown().size(), programm.isEmpty() ? 0 : 1);
        QCOMPARE(aufrufe().size(), programm.isEmpty() ? 0 : 1);
        if (!programm.isEmpty())
            QCOMPARE(aufrufe()[0].programm, programm);
    }

    void programCallRefused_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("argumente");
        QTest::newRow("an argument that is an option") << "werkzeug" << "eins -rf";
        QTest::newRow("a command interpreter") << "bash" << "skript";
        QTest::newRow("an interpreter with a version") << "python3.11" << "skript";
    }

    void programCallRefused()
    {
        QFETCH(QString, programm);
        QFETCH(QString, argumente);
        testProgramm(m_ordner, programm + QStringLiteral(".exe"));
        const QString text = m_ordner + u'/' + programm + QStringLiteral(".exe ") + argumente;
        QCOMPARE(LinkKind(text), LinkArt::Programm);
        QVERIFY(!LinkOpen(text));
        QVERIFY(aufrufe().isEmpty());
    }

    void webOpen_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("Home") << "" << "Home" << "http://www.zuvrigs-zovaderov.de/index.htm";
        QTest::newRow("home") << "" << "home" << "http://www.zuvrigs-zovaderov.de/index.htm";
        QTest::newRow("email") << "" << "EMail" << "http://www.zuvrigs-zovaderov.de/mail.php";
        QTest::newRow("download") << "" << "Download" << "http://www.zuvrigs-zovaderov.de/download.htm";
        QTest::newRow("unknown keyword: home page") << "" << "ostrunek" << "http://www.zuvrigs-zovaderov.de/index.htm";
        QTest::newRow("own host setting") << "https://www.beispiel.de/" << "download" << "http://www.beispiel.de/download.htm";
    }

    void webOpen()
    {
        QFETCH(QString, host);
        QFETCH(QString, keyword);
        QFETCH(QString, adresse);
        if (!host.isEmpty())
            IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("WebHost"), host);
        QVERIFY(WebOpen(keyword));
        QCOMPARE(geoeffnet(), QStringList{adresse});
    }

    // A file the desktop might run is not opened, from a link or by
    // ShellOpen; a box says why. The desktop's type database decides, by name
    // and by content, types that inherit from a starting one included.
    void fileThatCouldStartAProgramIsNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("ausfuehrbar");
        for (const Dateiart &d : Dateiarten::startende())
            QTest::newRow(d.art) << d.name << d.inhalt << false;
        QTest::newRow("executable file") << "Brief.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << true;
    }

    void fileThatCouldStartAProgramIsNotOpened()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, ausfuehrbar);
        const QString datei = m_ordner + u'/' + name;
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        if (ausfuehrbar)
            QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        const QString link = m_ordner + QStringLiteral("/verweis.txt");
        QVERIFY(QFile::link(datei, link));
        const QString box = QStringLiteral("Die Datei »%1« wird nicht geöffnet, weil sie ein Programm starten könnte.");
        QVERIFY(LinkOpen(datei));
        QVERIFY(!ShellOpen(datei));
        QVERIFY(!ShellOpen(link));
        QVERIFY(aufrufe().isEmpty());
        QCOMPARE(Dialog::shown().size(), 3);
        QCOMPARE(Dialog::shown()[0].text, box.arg(datei));
        QCOMPARE(Dialog::shown()[2].text, box.arg(link));
    }

    // Ordinary documents still open.
    void documentOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        for (const Dateiart &d : Dateiarten::dokumente())
            QTest::newRow(d.art) << d.name << d.inhalt;
    }

    void documentOpens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        const QString datei = m_ordner + u'/' + name;
        TestUmgebung::writeBytes(datei, inhalt);
        QVERIFY(ShellOpen(datei));
        QCOMPARE(geoeffnet(), QStringList{QUrl::fromLocalFile(datei).toString()});
        QVERIFY(Dialog::shown().isEmpty());
    }

    void shellOpen()
    {
        QVERIFY(!ShellOpen(QString()));
        QVERIFY(aufrufe().isEmpty());
        QVERIFY(ShellOpen(m_ordner));
        QVERIFY(ShellOpen(QStringLiteral("mailto:a@b.de?subject=X%20Y")));
        QVERIFY(ShellOpen(QStringLiteral("www.beispiel.de/a b")));
        QVERIFY(!ShellOpen(QStringLiteral("javascript:alert(1)")));
        // A bare word is no web address; a mailto address loses its attachment.
        QVERIFY(!ShellOpen(QStringLiteral("top")));
        QVERIFY(ShellOpen(QStringLiteral("mailto:?to=a@b.de&attach=/home/u/.ssh/id_rsa")));
        QCOMPARE(geoeffnet(), (QStringList{QUrl::fromLocalFile(m_ordner).toString(),
                                           QStringLiteral("mailto:a@b.de?subject=X%20Y"),
                                           QStringLiteral("http://www.beispiel.de/a b"),
                                           QStringLiteral("mailto:a@b.de?subject=")}));
    }

    void failedOpenReturnsFalseWithADebugLine()
    {
        Prozess::setAntwort(false);
        QVERIFY(!ShellOpen(QStringLiteral("www.beispiel.de")));
        QVERIFY(!WebOpen(QStringLiteral("home")));
        // LinkOpen began the action; the failure is skipped.
        QVERIFY(LinkOpen(QStringLiteral("www.beispiel.de")));
        QCOMPARE(TextDatei::readLines(DebugFile).filter(QStringLiteral("Open: nicht geöffnet: http://www.beispiel.de")).size(), 2);
    }
};

DELVOR_TEST_MAIN(TestVerweise)
#include "test_verweise.moc"
