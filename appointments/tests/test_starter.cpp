// Folder and text-file launchers: the command templates, the argument that
// carries the folder or file, the desktop's opener and failed starts.
#include "Starter.h"

#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QTest>

namespace {

void setzen(const QString &schluessel, const QString &wert)
{
    IniWrite(QString(), QStringLiteral("Verknüpfung"), schluessel, wert);
}

} // namespace

class TestStarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Prozess::aufzeichnen(true);
        Prozess::setAntwort(true);
        Prozess::aufzeichnungLoeschen();
    }
    void cleanup()
    {
        Prozess::aufzeichnen(false);
        m_env.reset();
    }

    void ordnerAlsEinArgument_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QStringList>("argumente");
        const QString ordner = QStringLiteral("/daten/Mein \"Ordner\"; rm -rf ~ {Caption}");
        QTest::newRow("plain") << "nautilus {Ordner}" << "nautilus" << QStringList{ordner};
        QTest::newRow("small letters, inside an option")
            << "dolphin --select={ordner} --new-window" << "dolphin"
            << QStringList{QStringLiteral("--select=") + ordner, QStringLiteral("--new-window")};
        QTest::newRow("quoted program with blanks, caption")
            << "\"/opt/Mein Manager/fm\" --titel {CAPTION} {Ordner}" << "/opt/Mein Manager/fm"
            << QStringList{QStringLiteral("--titel"), QStringLiteral("Delvor_Eingabe"), ordner};
        QTest::newRow("no folder in the template") << "thunar --daemon" << "thunar"
                                                   << QStringList{QStringLiteral("--daemon")};
    }
    void ordnerAlsEinArgument()
    {
        QFETCH(QString, vorlage);
        QFETCH(QString, programm);
        QFETCH(QStringList, argumente);
        setzen(QStringLiteral("DateiManager"), vorlage);
        OrdnerZeigen(QStringLiteral("/daten/Mein \"Ordner\"; rm -rf ~ {Caption}"));
        const QList<Prozess::Aufruf> aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].art, QStringLiteral("start"));
        QCOMPARE(aufrufe[0].programm, programm);
        QCOMPARE(aufrufe[0].argumente, argumente);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void ohneEinstellungOeffnetDerDesktop_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::newRow("missing") << QString();
        QTest::newRow("Windows default") << "Explorer /e,/root,{Ordner}";
        QTest::newRow("Windows default with path") << "C:\\Windows\\explorer.exe {Ordner}";
    }
    void ohneEinstellungOeffnetDerDesktop()
    {
        QFETCH(QString, vorlage);
        if (!vorlage.isNull())
            setzen(QStringLiteral("DateiManager"), vorlage);
        OrdnerZeigen(QStringLiteral("/daten/mit Blank"));
        const QList<Prozess::Aufruf> aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].art, QStringLiteral("oeffnen"));
        QCOMPARE(QUrl(aufrufe[0].programm).toLocalFile(), QStringLiteral("/daten/mit Blank"));
    }

    void fehlgeschlagenerStartNenntDenBefehl()
    {
        setzen(QStringLiteral("DateiManager"), QStringLiteral("gibtsnicht {Ordner}"));
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::OK);
        OrdnerZeigen(QStringLiteral("/daten/a b"));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("gibtsnicht \"/daten/a b\"")));
    }

    void textEditieren_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<int>("warten");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QStringList>("argumente");
        const QString datei = QStringLiteral("/daten/Zuvrig \"neu\"; x.ini");
        QTest::newRow("plain") << "gedit" << 0 << "start" << "gedit" << QStringList{datei};
        QTest::newRow("quoted by the user, with an option")
            << "\"/opt/Mein Editor/ed\" -n" << 0 << "start" << "/opt/Mein Editor/ed"
            << QStringList{QStringLiteral("-n"), datei};
        QTest::newRow("unquoted path with blank") << "/opt/Mein Editor/ed" << 0 << "start" << "/opt/Mein"
                                                  << QStringList{QStringLiteral("Editor/ed"), datei};
        QTest::newRow("waiting") << "kate" << 1 << "warten" << "kate" << QStringList{datei};
        QTest::newRow("missing") << QString() << 0 << "oeffnen" << QUrl::fromLocalFile(datei).toString()
                                 << QStringList{};
        QTest::newRow("Windows default") << "NotePad.exe" << 0 << "oeffnen"
                                         << QUrl::fromLocalFile(datei).toString() << QStringList{};
    }
    void textEditieren()
    {
        QFETCH(QString, einstellung);
        QFETCH(int, warten);
        QFETCH(QString, art);
        QFETCH(QString, programm);
        QFETCH(QStringList, argumente);
        if (!einstellung.isNull())
            setzen(QStringLiteral("PrgTxtEdit"), einstellung);
        TextEditieren(QStringLiteral("/daten/Zuvrig \"neu\"; x.ini"), warten);
        const QList<Prozess::Aufruf> aufrufe = Prozess::aufgezeichnet();
        QCOMPARE(aufrufe.size(), 1);
        QCOMPARE(aufrufe[0].art, art);
        QCOMPARE(aufrufe[0].programm, programm);
        QCOMPARE(aufrufe[0].argumente, argumente);
    }

    // The desktop's opener never gets a file it would run instead of showing
    // it: a calendar file that is a desktop entry, or an executable one.
    void textEditierenOeffnetKeinProgramm_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("ausfuehrbar");
        QTest::newRow("Desktop-Eintrag") << QByteArray("[Desktop Entry]\nType=Application\nExec=xterm\n") << false;
        QTest::newRow("ausführbar") << QByteArray("[Einmalig]\r\n01.01.2027=Neujahr\r\n") << true;
    }
    void textEditierenOeffnetKeinProgramm()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, ausfuehrbar);
        const QString datei = m_env->root() + QStringLiteral("/Termine.dci");
        TestUmgebung::writeBytes(datei, inhalt);
        QFile f(datei);
        if (ausfuehrbar)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        Dialog::queueAnswer(Dialog::OK);
        TextEditieren(datei, 0);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("weil sie ein Programm starten könnte")));
    }

    void textEditierenImWindowsOrdner()
    {
        QDir().mkpath(WindowsFolder());
        setzen(QStringLiteral("PrgTxtEdit"), QStringLiteral("gedit"));
        TextEditieren(QStringLiteral("/daten/a.txt"), 0);
        QCOMPARE(Prozess::aufgezeichnet().value(0).ordner, WindowsFolder());
    }

    void textEditierenFehlschlagGehtAnDenFehlerdienst()
    {
        setzen(QStringLiteral("PrgTxtEdit"), QStringLiteral("gibtsnicht"));
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::No);
        TextEditieren(QStringLiteral("/daten/a b.txt"), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Programmstart von")));
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("gibtsnicht \"/daten/a b.txt\"")));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestStarter)
#include "test_starter.moc"
