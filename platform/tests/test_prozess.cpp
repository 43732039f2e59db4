// The process service: ".exe" names, the command text for messages, the
// recorder's exact address text, real starts; the clipboard's store.
#include "Prozess.h"
#include "TestUmgebung.h"
#include "Zwischenablage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

class TestProzess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Prozess::aufzeichnen(false);
        Prozess::aufzeichnungLoeschen();
    }

    void ausfuehrbar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("bare name loses .exe") << "NotePad.exe" << "NotePad";
        QTest::newRow("bare name") << "gedit" << "gedit";
        QTest::newRow("file without .exe, any case") << "@/Tools/EDIT.EXE" << "@/Tools/edit";
        QTest::newRow("only the .exe file exists") << "@/Tools/alt.exe" << "@/Tools/alt.exe";
        QTest::newRow("neither exists") << "@\\Tools\\neu.exe" << "@/Tools/neu";
        QTest::newRow("existing file found without case") << "@/tools/Edit" << "@/Tools/edit";
    }

    void ausfuehrbar()
    {
        QFETCH(QString, name);
        QFETCH(QString, ergebnis);
        TestUmgebung env;
        QDir().mkpath(env.root() + QStringLiteral("/Tools"));
        for (const char *datei : {"/Tools/edit", "/Tools/alt.exe"}) {
            QFile f(env.root() + QLatin1String(datei));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        name.replace(u'@', env.root());
        ergebnis.replace(u'@', env.root());
        QCOMPARE(Prozess::ausfuehrbar(name), ergebnis);
    }

    // Only exactly the executable file an absolute path names: no ".exe"
    // dropped, no letter case guessed, never a name for the search path.
    void ausfuehrbareDatei_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("executable") << "@/Tools/run" << "@/Tools/run";
        QTest::newRow("another letter case") << "@/Tools/RUN" << "";
        QTest::newRow(".exe name of it") << "@/Tools/run.exe" << "";
        QTest::newRow(".exe beside the name without") << "@/Tools/zwei.exe" << "@/Tools/zwei.exe";
        QTest::newRow("not executable") << "@/Tools/edit" << "";
        QTest::newRow("a folder") << "@/Tools" << "";
        QTest::newRow("missing") << "@/Tools/fehlt" << "";
        QTest::newRow("bare name on the PATH") << "sh" << "";
        QTest::newRow("relative path") << "Tools/run" << "";
        QTest::newRow("Windows path") << "\\\\server\\Tools\\run.exe" << "";
    }

    void ausfuehrbareDatei()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, ergebnis);
        TestUmgebung env;
        QDir().mkpath(env.root() + QStringLiteral("/Tools"));
        for (const char *datei : {"/Tools/edit", "/Tools/run", "/Tools/zwei", "/Tools/zwei.exe"}) {
            QFile f(env.root() + QLatin1String(datei));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (const char *datei : {"/Tools/run", "/Tools/zwei", "/Tools/zwei.exe"})
            QFile::setPermissions(env.root() + QLatin1String(datei), QFile::ReadOwner | QFile::ExeOwner);
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(env.root());
        pfad.replace(u'@', env.root());
        ergebnis.replace(u'@', env.root());
        const QString gefunden = Prozess::ausfuehrbareDatei(pfad);
        QDir::setCurrent(vorher);
        QCOMPARE(gefunden, ergebnis);
    }

    void befehlsText()
    {
        QCOMPARE(Prozess::befehlsText(QStringLiteral("/opt/Mein Prog/p"), {QStringLiteral("-n"), QString(), QStringLiteral("a b")}),
                 QStringLiteral("\"/opt/Mein Prog/p\" -n \"\" \"a b\""));
    }

    void adresseAlsText()
    {
        Prozess::aufzeichnen(true);
        QVERIFY(!Prozess::oeffnenAdresse(QString()));
        QVERIFY(!Prozess::oeffnenAdresse(QStringLiteral("ohne Schema")));
        const QString adresse = QStringLiteral("mailto:a@b.de?subject=100%%20Größe%2C");
        QVERIFY(Prozess::oeffnenAdresse(adresse));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, adresse);
        // Without a desktop opener nothing opens.
        Prozess::aufzeichnen(false);
        QVERIFY(!Prozess::oeffnenAdresse(adresse));
        // The desktop gets the codes as codes and a lone "%" as itself.
        static QByteArray erhalten;
        Prozess::setOeffner([](const QUrl &url) {
            erhalten = url.toEncoded();
            return true;
        });
        QVERIFY(Prozess::oeffnenAdresse(adresse));
        Prozess::setOeffner(nullptr);
        QCOMPARE(erhalten, QByteArray("mailto:a@b.de?subject=100%25%20Gr%C3%B6%C3%9Fe%2C"));
    }

    void echterStartMitProzessnummer()
    {
        TestUmgebung env;
        qint64 pid = -1;
        QVERIFY(Prozess::startDetached(QStandardPaths::findExecutable(QStringLiteral("true")), {}, env.root(), &pid));
        QVERIFY(pid > 0);
        QVERIFY(!Prozess::startDetached(env.root() + QStringLiteral("/gibtsnicht"), {}, QString(), &pid));
        QCOMPARE(pid, 0);
        Prozess::aufzeichnen(true);
        QVERIFY(Prozess::startDetached(QStringLiteral("x"), {}, QString(), &pid));
        QCOMPARE(pid, 4711);
    }

    // The window style reaches the started program in its environment, and
    // a program that read it passes it on to no one.
    void fensterstilAnDenGestartetenProgramm_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<QByteArray>("wert");
        QTest::newRow("minimised") << int(Prozess::Fensterstil::MinimiertOhneFokus) << QByteArray("minimiert");
        QTest::newRow("maximised") << int(Prozess::Fensterstil::Maximiert) << QByteArray("maximiert");
    }
    void fensterstilAnDenGestartetenProgramm()
    {
        QFETCH(int, stil);
        QFETCH(QByteArray, wert);
        const auto fensterstil = Prozess::Fensterstil(stil);
        TestUmgebung env;
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 not found");
        const QString datei = env.root() + QStringLiteral("/stil.txt");
        const QStringList argumente{QStringLiteral("-c"),
                                    QStringLiteral("import os,sys; open(sys.argv[1],'w').write(os.environ.get("
                                                   "'DELVOR_FENSTERSTIL','-'))"),
                                    datei};
        QVERIFY(Prozess::startDetached(python, argumente, env.root(), fensterstil));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(datei).size() > 0, 10000);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), wert);

        qputenv("DELVOR_FENSTERSTIL", wert);
        QCOMPARE(int(Prozess::fensterstilBeimStart()), stil);
        QVERIFY(!qEnvironmentVariableIsSet("DELVOR_FENSTERSTIL"));
        QCOMPARE(int(Prozess::fensterstilBeimStart()), int(Prozess::Fensterstil::Normal));

        Prozess::aufzeichnen(true);
        QVERIFY(Prozess::startDetached(QStringLiteral("x"), {}, QString(), fensterstil));
        QCOMPARE(Prozess::aufgezeichnet().last().fensterstil, stil);
    }

    void zwischenablageImSpeicher()
    {
        Zwischenablage::zuruecksetzen();
        QCOMPARE(Zwischenablage::text(), QString());
        Zwischenablage::setText(QStringLiteral("Grüße\r\n-"));
        QCOMPARE(Zwischenablage::text(), QStringLiteral("Grüße\r\n-"));
        Zwischenablage::leeren();
        QCOMPARE(Zwischenablage::text(), QString());
        QCOMPARE(Zwischenablage::schreibzugriffe(), 2);
        Zwischenablage::zuruecksetzen();
        QCOMPARE(Zwischenablage::schreibzugriffe(), 0);
    }
};

DELVOR_TEST_MAIN(TestProzess)
#include "test_prozess.moc"
