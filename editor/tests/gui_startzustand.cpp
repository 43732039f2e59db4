// The start-up window state of both programs, started as programs on an X
// server of their own: the main window takes the state the program was
// started in, normal too, over the one stored at its last end, unless
// NoWinStateSet is exactly "1". What the window manager is asked for is read
// from the window; what the program stores at its end follows it.
#include "Datendatei.h"
#include "Ini.h"
#include "TestBildschirm.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The id of a visible window of exactly that name; waits at most 30 s, ""
// when none came.
QString fensterId(const TestXServer &x, const QString &name)
{
    QElapsedTimer uhr;
    uhr.start();
    do {
        QString ids;
        x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   u'^' + QRegularExpression::escape(name) + u'$'},
                  &ids);
        if (!ids.isEmpty())
            return ids.section(u'\n', 0, 0);
        QTest::qWait(100);
    } while (uhr.elapsed() < 30000);
    return QString();
}

} // namespace

class GuiStartzustand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startzustand_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("noWinStateSet"); // null: not in the settings
        QTest::addColumn<bool>("gespeichertMaximiert");
        QTest::addColumn<bool>("maximiertGestartet"); // by the window style the start hands over
        QTest::addColumn<bool>("maximiert");
        const QString ohne;
        for (const QString &programm : {QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe")}) {
            const auto zeile = [&programm](const char *fall) -> QTestData & {
                return QTest::newRow(qPrintable(programm + QStringLiteral(": ") + QLatin1String(fall))) << programm;
            };
            zeile("normal start, stored maximised") << ohne << true << false << false;
            zeile("normal start, stored maximised, NoWinStateSet 01") << "01" << true << false << false;
            zeile("normal start, stored maximised, NoWinStateSet 1") << "1" << true << false << true;
            zeile("started maximised, stored normal") << ohne << false << true << true;
            zeile("started maximised, stored normal, NoWinStateSet 1") << "1" << false << true << false;
        }
    }
    void startzustand()
    {
        QFETCH(QString, programm);
        QFETCH(QString, noWinStateSet);
        QFETCH(bool, gespeichertMaximiert);
        QFETCH(bool, maximiertGestartet);
        QFETCH(bool, maximiert);
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());

        TestUmgebung umgebung;
        const QString daten = umgebung.root() + QStringLiteral("/Daten");
        QDir().mkpath(daten);
        QDir().mkpath(umgebung.settingsFolder());
        const bool ausgabe = programm == QLatin1String("Delvor");
        const QString schluessel = (ausgabe ? QStringLiteral("DelvorAus") : QStringLiteral("DelvorEin"))
                                   + QStringLiteral("Form_State");
        QStringList ini{QStringLiteral("[Allgemein]"), QStringLiteral("DebugMode=0"), QStringLiteral("User=Anna"),
                        QStringLiteral("[Delvor]"), QStringLiteral("AutoTip=0"), QStringLiteral("DelvorAusBeiNix=0"),
                        schluessel + (gespeichertMaximiert ? QStringLiteral("=2") : QStringLiteral("=0"))};
        if (!noWinStateSet.isNull())
            ini << QStringLiteral("NoWinStateSet=") + noWinStateSet;
        const QString zuvrig = umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini");
        TestUmgebung::writeFile(zuvrig, ini);
        TestUmgebung::writeFile(daten + QStringLiteral("/Delvor.vrd"), {TerminDateiKopf()});

        QProcess prozess;
        QProcessEnvironment env = x.umgebung(QProcessEnvironment::systemEnvironment());
        env.remove(QStringLiteral("DELVOR_NOW")); // a trial day would store no place
        if (maximiertGestartet)
            env.insert(QStringLiteral("DELVOR_FENSTERSTIL"), QStringLiteral("maximiert"));
        prozess.setProcessEnvironment(env);
        prozess.setWorkingDirectory(umgebung.root());
        prozess.start(qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + programm,
                      {QStringLiteral("/OrdnerDat=") + daten, QStringLiteral("/n")});
        QVERIFY(prozess.waitForStarted(10000));
        const QString id = fensterId(x, ausgabe ? QStringLiteral("Delvor Ausgabe") : QStringLiteral("Delvor Eingabe"));
        QVERIFY2(!id.isEmpty(), qPrintable(QString::fromUtf8(prozess.readAllStandardError())));
        const QStringList zustand = schirm.netWmZustand(id.toULong());
        QCOMPARE(zustand.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")), maximiert);
        QCOMPARE(zustand.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")), maximiert);

        // Ended by the user: the output by Escape, the editor by "Beenden".
        QVERIFY(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
        QTest::qWait(200);
        const QStringList ende = ausgabe ? QStringList{QStringLiteral("Escape")}
                                         : QStringList{QStringLiteral("alt+d"), QStringLiteral("b")};
        for (const QString &taste : ende) {
            if (prozess.state() == QProcess::NotRunning)
                break;
            x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), taste});
            QTest::qWait(100);
        }
        QVERIFY(prozess.state() == QProcess::NotRunning || prozess.waitForFinished(30000));
        QCOMPARE(prozess.exitCode(), 0);
        QCOMPARE(IniRead(zuvrig, QStringLiteral("Delvor"), schluessel),
                 maximiert ? QStringLiteral("2") : QStringLiteral("0"));
    }
};

DELVOR_TEST_GUI_MAIN(GuiStartzustand)
#include "gui_startzustand.moc"
