// The mailer's "send now" keys on a private X server: typed into the window of
// the mail program it started and into no other (a stand-in mail program
// records what its windows get; a second program's window, active before,
// must get nothing): into its compose window on top of its main window, into
// its main window when that holds the focus, into a minimised window brought
// up; a started program without a window gets nothing typed anywhere, and a
// box and the debug log say the mail waits there.
#include "Dialog.h"
#include "Ini.h"
#include "Mailer.h"
#include "Ordner.h"
#include "Tastenzustand.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestXvfb.h"
#include "TextDatei.h"
#include "XTestKeySender.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

QString g_bereit; // written by the started stand-in once it is ready
QList<float> g_waits;

// The mailer's waits are recorded, not slept: each lasts only until the
// started stand-in is ready, which is what the real waits leave time for.
void warten(float sekunden)
{
    g_waits.append(sekunden);
    const QDeadlineTimer frist(10000);
    while (!QFile::exists(g_bereit) && !frist.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

QStringList zeilen(const QString &pfad) { return TextDatei::readLines(pfad); }

} // namespace

class GuiMailer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    QProcess m_attrappe;

    QString pfad(const QString &name) const { return m_env->root() + u'/' + name; }

private Q_SLOTS:
    void initTestCase() { Tastensender::installXTest(); }
    void init()
    {
        // The keys need an X server.
        DELVOR_XVFB_NOETIG();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Allgemein]", "DebugMode=1"});
        OrdnerInit();
        g_bereit = pfad(QStringLiteral("mail.bereit"));
        g_waits.clear();
        WaitSecondsErsetzen(warten);
    }
    void cleanup()
    {
        WaitSecondsErsetzen(nullptr);
        if (const qint64 pid = testDateiBytes(g_bereit).toLongLong(); pid > 0)
            kill(pid_t(pid), SIGTERM);
        m_attrappe.kill();
        m_attrappe.waitForFinished();
        m_env.reset();
    }

    void sendNowKeys_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QStringList>("getippt");
        QTest::addColumn<QString>("box"); // "" none
        const QStringList verfassen{QStringLiteral("Verfassen Alt+S"), QStringLiteral("Verfassen Ctrl+Return")};
        QTest::newRow("window of the started program")
            << "fenster" << QStringList{QStringLiteral("Alt+S"), QStringLiteral("Ctrl+Return")} << "";
        QTest::newRow("compose window on top of the main window") << "verfassen" << verfassen << "";
        QTest::newRow("main window holding the focus, compose window on top")
            << "verfassen-fokus"
            << QStringList{QStringLiteral("Hauptfenster Alt+S"), QStringLiteral("Hauptfenster Ctrl+Return")} << "";
        QTest::newRow("minimised compose window brought up") << "verfassen-minimiert" << verfassen << "";
        QTest::newRow("started program shows no window")
            << "ohne-fenster" << QStringList{}
            << "Das gestartete Programm zeigt kein Fenster; die Tasten \"%s^{ENTER}\" wurden nicht gesendet.\r\n\r\n"
               "Die eMail an a@b.de wartet im Mail-Programm; bitte senden Sie sie dort selbst ab.";
    }
    void sendNowKeys()
    {
        QFETCH(QString, art);
        QFETCH(QStringList, getippt);
        QFETCH(QString, box);
        // Another program's window holds the focus when the mail program starts.
        m_attrappe.start(QStringLiteral(TASTEN_HELFER),
                         {pfad(QStringLiteral("attrappe.txt")), pfad(QStringLiteral("attrappe.bereit")),
                          QStringLiteral("aktiv")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pfad(QStringLiteral("attrappe.bereit"))), 10000);

        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("MailerSendExtern"),
                 QStringLiteral("\"%1\" \"%2\" \"%3\" %4")
                     .arg(QStringLiteral(TASTEN_HELFER), pfad(QStringLiteral("mail.txt")), g_bereit, art));
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("MailerSendExternSendNowKey"),
                 QStringLiteral("%s^{ENTER}"));
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("Termin"), QStringLiteral("Text"), true));
        QCOMPARE(g_waits, (QList<float>{1.001f, 2.001f, 1.001f}));

        QTRY_COMPARE(zeilen(pfad(QStringLiteral("mail.txt"))), getippt);
        // Time for a stray key to reach the other window.
        QTest::qWait(200);
        QCOMPARE(zeilen(pfad(QStringLiteral("attrappe.txt"))), QStringList());
        QCOMPARE(zeilen(pfad(QStringLiteral("mail.txt"))), getippt);
        QCOMPARE(Dialog::shown().size(), box.isEmpty() ? 0 : 1);
        const QStringList zeile = TextDatei::readLines(DebugFile).filter(QStringLiteral("SendNowKey"));
        QCOMPARE(zeile.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(Dialog::shown()[0].text, box);
            QVERIFY2(zeile[0].contains(QStringLiteral("Mailer.do: SendNowKey- %s^{ENTER} (Das gestartete Programm "
                                                      "zeigt kein Fenster;")),
                     qPrintable(zeile[0]));
        }
    }
};

DELVOR_TEST_X11_MAIN(GuiMailer)
#include "gui_mailer.moc"
