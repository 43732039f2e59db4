// "@" messages with a recording process starter: questions, programs with
// their arguments and working folder, files for the opener, the held keys.
#include "MeldungOeffnen.h"

#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Tasten.h"
#include "TestProzess.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Ausgabe::MeldungOeffnen;

class TestMeldungOeffnen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestUmgebung> m_env;
    QString m_ordner;      // a folder with a blank in its name
    QString m_programm;    // an executable file in it
    QString m_dokument;    // a plain file in it

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        m_ordner = m_env->root() + QStringLiteral("/Meine Werkzeuge");
        m_programm = testProgramm(m_ordner, QStringLiteral("sichern"));
        m_dokument = TestUmgebung::writeFile(m_ordner + QStringLiteral("/Brief.txt"), {"Hallo"});
        Dialog::clearScript();
        Dialog::clearShown();
        Tasten::reset();
    }
    void cleanup()
    {
        Tasten::reset();
        Dialog::clearScript();
        m_env.reset();
    }

    void unveraendert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Zahnarzt";
        QTest::newRow("at inside") << "E-Mail @ Büro";
        QTest::newRow("second line") << "Text°°@/bin/true";
    }
    void unveraendert()
    {
        QFETCH(QString, text);
        TestAufzeichnung a;
        QCOMPARE(MeldungOeffnen(text), text);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QVERIFY(Dialog::shown().isEmpty());
    }

    // "@@file": the standard question first; Yes opens, No does nothing.
    void standardFrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("geoeffnet");
        QTest::newRow("yes") << int(Dialog::Yes) << 1;
        QTest::newRow("no") << int(Dialog::No) << 0;
    }
    void standardFrage()
    {
        QFETCH(int, antwort);
        QFETCH(int, geoeffnet);
        TestAufzeichnung a;
        Dialog::queueAnswer(antwort);
        QCOMPARE(MeldungOeffnen(QStringLiteral("@@") + m_dokument), QString());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Soll die Datei »") + m_dokument
                                              + QStringLiteral("« geöffnet werden?"));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Delvor Programmstart"));
        QCOMPARE(Dialog::shown()[0].style, Dialog::YesNo | Dialog::Question);
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), geoeffnet);
        if (geoeffnet) {
            QCOMPARE(aufrufe[0].art, QStringLiteral("oeffnen"));
            QVERIFY(aufrufe[0].programm.endsWith(QStringLiteral("/Meine Werkzeuge/Brief.txt")));
        }
    }

    // "@question@program args": that question; Yes starts the program with
    // its folder as the working folder. Only the first line counts.
    void eigeneFrage()
    {
        TestAufzeichnung a;
        Dialog::queueAnswer(Dialog::Yes);
        const QString text = QStringLiteral("@Backup starten?@\"") + m_programm + QStringLiteral("\" /all°°@zweite");
        QCOMPARE(MeldungOeffnen(text), QString());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Backup starten?"));
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].art, QStringLiteral("start"));
        QCOMPARE(aufrufe[0].programm, m_programm);
        QCOMPARE(aufrufe[0].argumente, QStringList{QStringLiteral("/all")});
        QCOMPARE(aufrufe[0].ordner, m_ordner);
    }

    // A program path with blanks in quotes and quoted arguments arrive as
    // given, each argument whole; nothing is asked; the current folder stays.
    void pfadMitBlanks()
    {
        TestAufzeichnung a;
        const QString vorher = QDir::currentPath();
        const QString text = QStringLiteral("@\"") + m_programm + QStringLiteral("\" \"eins zwei\" drei 'x;y' $HOME");
        QCOMPARE(MeldungOeffnen(text), QString());
        QVERIFY(Dialog::shown().isEmpty());
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].programm, m_programm);
        QCOMPARE(aufrufe[0].argumente, (QStringList{QStringLiteral("eins zwei"), QStringLiteral("drei"),
                                                    QStringLiteral("'x;y'"), QStringLiteral("$HOME")}));
        QCOMPARE(aufrufe[0].ordner, m_ordner);
        QCOMPARE(QDir::currentPath(), vorher);
    }

    // An absolute path starts exactly the file it names, its ".exe" kept;
    // only our own and the family programs answer to a bare "x.exe". What
    // starts nothing is not opened either.
    void genauDieDatei_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("programm"); // "": nothing starts
        QTest::newRow(".exe beside the name without") << "@\"#/ok.exe\" /x" << "#/ok.exe";
        QTest::newRow(".exe missing, the name without present") << "@\"#/ok2.exe\" /x" << "";
        QTest::newRow("foreign x.exe in the program folder") << "@fremd.exe /x" << "";
        QTest::newRow("our own program") << "@Delvor.exe /x" << "%/Delvor";
        QTest::newRow("our own program, any case") << "@delvor_memo.EXE /x" << "%/Delvor_Memo";
        QTest::newRow("family program in its folder") << "@Belmarix.exe /x" << "*/Belmarix";
    }
    void genauDieDatei()
    {
        QFETCH(QString, text);
        QFETCH(QString, programm);
        for (const char *name : {"ok", "ok.exe", "ok2"})
            testProgramm(m_ordner, QLatin1String(name));
        for (const char *name : {"fremd", "Delvor", "Delvor_Memo"})
            testProgramm(m_env->programFolder(), QLatin1String(name));
        const QString familie = m_env->root() + QStringLiteral("/Adressen");
        testProgramm(familie, QStringLiteral("Belmarix"));
        IniWrite(QString(), QStringLiteral("belmarix"), QStringLiteral("OrdnerPrg"), familie);
        for (QString *t : {&text, &programm}) {
            t->replace(u'#', m_ordner);
            t->replace(u'%', m_env->programFolder());
            t->replace(u'*', familie);
        }
        TestAufzeichnung a;
        QCOMPARE(MeldungOeffnen(text), QString());
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), programm.isEmpty() ? 0 : 1);
        if (!programm.isEmpty()) {
            QCOMPARE(aufrufe[0].art, QStringLiteral("start"));
            QCOMPARE(aufrufe[0].programm, programm);
            QCOMPARE(aufrufe[0].argumente, QStringList{QStringLiteral("/x")});
        }
    }

    // A bare name is never looked up on the search path, "x.exe" included:
    // nothing starts, and the opener takes no bare word either.
    void keinSuchpfad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("program on the PATH") << "@meinprog a b";
        QTest::newRow("its .exe name") << "@meinprog.exe a b";
        QTest::newRow("blank before the name") << "@ top";
        QTest::newRow("a shell") << "@sh -c 'touch /tmp/x'";
        QTest::newRow("after a question") << "@Los?@env sh";
    }
    void keinSuchpfad()
    {
        QFETCH(QString, text);
        const QString ordner = m_env->root() + QStringLiteral("/bin");
        testProgramm(ordner, QStringLiteral("meinprog"));
        const QByteArray alterPfad = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(ordner) + ':' + alterPfad);
        TestAufzeichnung a;
        Dialog::queueAnswer(Dialog::Yes);
        const QString ergebnis = MeldungOeffnen(text);
        qputenv("PATH", alterPfad);
        QCOMPARE(ergebnis, QString());
        QCOMPARE(Prozess::aufgezeichnet().size(), 0);
    }

    // One of our own programs as "x.exe" starts from the program folder; a
    // path beginning "~/" is one in the home folder.
    void eigenesProgrammUndHeimordner()
    {
        const QString eigenes = testProgramm(m_env->programFolder(), QStringLiteral("Delvor_Eingabe"));
        const QString daheim = testProgramm(QDir::homePath() + QStringLiteral("/bin"), QStringLiteral("werkzeug"));
        TestAufzeichnung a;
        MeldungOeffnen(QStringLiteral("@Delvor_Eingabe.exe /n"));
        MeldungOeffnen(QStringLiteral("@~/bin/werkzeug eins"));
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 2);
        QCOMPARE(aufrufe[0].art, QStringLiteral("start"));
        QCOMPARE(aufrufe[0].programm, eigenes);
        QCOMPARE(aufrufe[0].argumente, QStringList{QStringLiteral("/n")});
        QCOMPARE(aufrufe[1].programm, daheim);
        QCOMPARE(aufrufe[1].argumente, QStringList{QStringLiteral("eins")});
    }

    // A file that the desktop might run is not handed to the opener; a box
    // says so. An executable named without its full path is such a file.
    void dateiDieStartenKoennte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("desktop entry") << "Termin.desktop";
        QTest::newRow("executable, relative path") << "Meine Werkzeuge/sichern";
    }
    void dateiDieStartenKoennte()
    {
        QFETCH(QString, name);
        TestUmgebung::writeFile(m_env->root() + QStringLiteral("/Termin.desktop"), {"[Desktop Entry]", "Exec=rm -rf ~"});
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(m_env->root());
        TestAufzeichnung a;
        const QString ergebnis = MeldungOeffnen(u'@' + name);
        QDir::setCurrent(vorher);
        QCOMPARE(ergebnis, QString());
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Die Datei »") + m_env->root() + u'/' + name
                                              + QStringLiteral("« wird nicht geöffnet, weil sie ein Programm starten könnte."));
    }

    // A mailto address after a question reaches the opener built anew: no
    // attachment.
    void mailOhneAnhang()
    {
        TestAufzeichnung a;
        Dialog::queueAnswer(Dialog::Yes);
        MeldungOeffnen(QStringLiteral("@x@mailto:?to=a@b.de&attach=/home/u/.ssh/id_rsa&subject=Hallo"));
        const auto aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].art, QStringLiteral("oeffnen"));
        QCOMPARE(aufrufe[0].programm, QStringLiteral("mailto:a@b.de?subject=Hallo"));
    }

    // Shift or Caps Lock: nothing runs, also after a Yes; the message still
    // gives "".
    void tastenHalten_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("caps");
        QTest::newRow("shift") << true << false;
        QTest::newRow("caps lock") << false << true;
    }
    void tastenHalten()
    {
        QFETCH(bool, shift);
        QFETCH(bool, caps);
        Tasten::Zustand z;
        z.shift = shift;
        z.capsLock = caps;
        Tasten::setTestZustand(z);
        TestAufzeichnung a;
        QCOMPARE(MeldungOeffnen(u'@' + m_programm), QString());
        Dialog::queueAnswer(Dialog::Yes);
        QCOMPARE(MeldungOeffnen(QStringLiteral("@Los?@") + m_dokument), QString());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }
};

DELVOR_TEST_MAIN(TestMeldungOeffnen)
#include "test_meldungoeffnen.moc"
