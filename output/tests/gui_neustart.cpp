// The restart of the output program ("Erneute Ausgabe") on the real
// executable: the fresh copy gets "/n", "/i" and the switches of the copy
// before it, so it reads the same data folder, read-only as before, at the
// window place it was given. "Einstellungen..." opens the settings of the
// real editor, or of the one already running, before the output restarts.
#include "Codepage.h"
#include "Datendatei.h"
#include "TestProzess.h"
#include "TestStart.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

QString lesen(const QString &pfad) { return Codepage::decode(testDateiBytes(pfad)); }

// A data folder of its own with an empty appointment file and the debug log
// on; the output's helper started there with the given switches and, when
// given, its action; the real editor as the program of the run.
struct Lauf : ProgrammLauf
{
    QString ordnerSchalter = QStringLiteral("/OrdnerDat=") + daten;
    // The helper's environment; the editor runs in the run's own.
    QProcessEnvironment env = prozess.processEnvironment();
    QProcess helfer;

    Lauf()
        : ProgrammLauf(QStringLiteral("Delvor_Eingabe"), QStringLiteral("/andere Daten"))
    {
        einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("DelvorAusBeiNix=0")});
        termineSchreiben({TerminDateiKopf()});
    }

    bool helferStarten(const QStringList &schalter, const QString &aktion = QString())
    {
        QProcessEnvironment env = this->env;
        if (!aktion.isEmpty())
            env.insert(QStringLiteral("NEUSTART_AKTION"), aktion);
        helfer.setProcessEnvironment(env);
        helfer.setWorkingDirectory(umgebung.root());
        helfer.start(QStringLiteral(NEUSTART_HELFER), schalter);
        return helfer.waitForStarted(10000);
    }
};

} // namespace

class GuiNeustart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void neustartBehaeltSchalter()
    {
        Lauf lauf;
        const QString &ordnerSchalter = lauf.ordnerSchalter;
        QProcess &helfer = lauf.helfer;
        const QString log = lauf.debug();
        TestUmgebung::writeBytes(log, "alter Lauf\r\n");
        QVERIFY(lauf.helferStarten({QStringLiteral("/p"), ordnerSchalter, QStringLiteral("/readonly"),
                                    QStringLiteral("fenster=10,20,640,480")}));
        QVERIFY(helfer.waitForFinished(30000));
        QCOMPARE(helfer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helfer.exitCode() == 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));

        const NeuerProzess ausgabe(ordnerSchalter);
        QVERIFY2(ausgabe.pid > 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));
        QCOMPARE(ausgabe.argumente,
                 (QStringList{qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor"), QStringLiteral("/n"),
                              QStringLiteral("/i"), ordnerSchalter, QStringLiteral("/readonly"),
                              QStringLiteral("fenster=10,20,640,480")}));
        // It counts its start, read-only: the data folder's debug log stays
        // as it was, in this run and in the fresh one.
        const QString ini = lauf.zuvrig();
        QElapsedTimer uhr;
        uhr.start();
        while (!lesen(ini).contains(QStringLiteral("Stat_Starts=2")) && uhr.elapsed() < 30000)
            QTest::qWait(50);
        QVERIFY2(lesen(ini).contains(QStringLiteral("Stat_Starts=2")), qPrintable(lesen(ini)));
        QCOMPARE(testDateiBytes(log), QByteArray("alter Lauf\r\n"));
    }

    // "Einstellungen..." opens the real editor's settings over the same data
    // folder (its debug log begins there), not over the default one whose
    // calendar files the dialog would list and keep; the window place stays
    // the output's.
    void einstellungenImSelbenOrdner()
    {
        Lauf lauf;
        const QString &ordnerSchalter = lauf.ordnerSchalter;
        QProcess &helfer = lauf.helfer;
        QVERIFY(lauf.helferStarten({ordnerSchalter, QStringLiteral("fenster=10,20,640,480")},
                                   QStringLiteral("einstellungen")));
        const QString bin = qEnvironmentVariable("DELVOR_BIN_DIR");
        const QString log = lauf.debug();
        QStringList argumente;
        QString protokoll; // the editor's, before the fresh output begins its own
        {
            const NeuerProzess editor(QStringLiteral("/Einstellungen"), bin + QStringLiteral("/Delvor_Eingabe"));
            argumente = editor.argumente;
            QElapsedTimer uhr;
            uhr.start();
            while (editor.pid > 0 && !protokoll.contains(QStringLiteral("Einstellungen angezeigt"))
                   && uhr.elapsed() < 30000) {
                QTest::qWait(50);
                protokoll = lesen(log);
            }
        } // the editor ends; the output starts afresh, and ends here too
        QVERIFY(helfer.waitForFinished(30000));
        QVERIFY(NeuerProzess(ordnerSchalter).pid > 0);
        QCOMPARE(argumente, (QStringList{bin + QStringLiteral("/Delvor_Eingabe"), QStringLiteral("/Einstellungen"),
                                         ordnerSchalter}));
        QVERIFY2(protokoll.contains(QStringLiteral("Einstellungen angezeigt")), qPrintable(protokoll));
    }

    // The editor already runs (on a real display, where its dialog can be
    // closed by a key): "Einstellungen..." opens the settings there; the
    // editor started for them waits until they are closed, the output with
    // it, and restarts only then. The running editor stays.
    void einstellungenImLaufendenEditor()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        lauf.env.insert(QStringLiteral("DISPLAY"), x.display());
        lauf.env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const QString bin = qEnvironmentVariable("DELVOR_BIN_DIR");
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten());
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.fehlerausgabe()));

        QVERIFY(lauf.helferStarten({lauf.ordnerSchalter}, QStringLiteral("einstellungen")));
        // A test that fails half-way leaves no restarted output behind.
        bool neuBeendet = false;
        const auto aufraeumen = qScopeGuard([&] {
            if (!neuBeendet)
                NeuerProzess(QStringLiteral("/i"), bin + QStringLiteral("/Delvor"));
        });
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Einstellungen angezeigt")),
                 qPrintable(lauf.log()));
        QCOMPARE(x.warteAufFenster(QStringLiteral("Delvor - Einstellungen")), QStringLiteral("Delvor - Einstellungen"));
        // While the settings are open the output waits.
        QVERIFY(!lauf.helfer.waitForFinished(1000));

        QString id;
        QVERIFY(x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("^Delvor - Einstellungen$")},
                          &id));
        x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id.section(u'\n', 0, 0)});
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QVERIFY(lauf.helfer.waitForFinished(30000));
        QVERIFY(NeuerProzess(QStringLiteral("/i"), bin + QStringLiteral("/Delvor")).pid > 0);
        neuBeendet = true;
        QVERIFY(x.fensterNamen(QStringLiteral("Delvor - Einstellungen")).isEmpty());
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
    }
};

DELVOR_TEST_GUI_MAIN(GuiNeustart)
#include "gui_neustart.moc"
