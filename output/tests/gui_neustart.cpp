// The restart of the output program ("Erneute Ausgabe") on the real
// executable: the fresh copy gets "/n", "/i" and the switches of the copy
// before it, so it reads the same data folder, read-only as before, at the
// window place it was given.
#include "Codepage.h"
#include "Datendatei.h"
#include "TestProzess.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

QString lesen(const QString &pfad) { return Codepage::decode(testDateiBytes(pfad)); }

} // namespace

class GuiNeustart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void neustartBehaeltSchalter()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor"));
        const QString daten = umgebung.root() + QStringLiteral("/andere Daten");
        QVERIFY(QDir().mkpath(daten) && QDir().mkpath(umgebung.settingsFolder()));
        TestUmgebung::writeFile(umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {QStringLiteral("[Allgemein]"), QStringLiteral("DebugMode=1"),
                                 QStringLiteral("User=Anna"), QStringLiteral("[Delvor]"),
                                 QStringLiteral("DelvorAusBeiNix=0")});
        TestUmgebung::writeFile(daten + QStringLiteral("/Delvor.vrd"), {TerminDateiKopf()});
        const QString ordnerSchalter = QStringLiteral("/OrdnerDat=") + daten;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DELVOR_NOW")); // a trial day would be read-only anyway
        QProcess helfer;
        helfer.setProcessEnvironment(env);
        helfer.setWorkingDirectory(umgebung.root());
        helfer.start(QStringLiteral(NEUSTART_HELFER), {QStringLiteral("/p"), ordnerSchalter, QStringLiteral("/readonly"),
                                                       QStringLiteral("fenster=10,20,640,480")});
        QVERIFY(helfer.waitForStarted(10000));
        QVERIFY(helfer.waitForFinished(30000));
        QCOMPARE(helfer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helfer.exitCode() == 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));

        const NeuerProzess ausgabe(ordnerSchalter);
        QVERIFY2(ausgabe.pid > 0, qPrintable(QString::fromUtf8(helfer.readAllStandardError())));
        QCOMPARE(ausgabe.argumente,
                 (QStringList{qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor"), QStringLiteral("/n"),
                              QStringLiteral("/i"), ordnerSchalter, QStringLiteral("/readonly"),
                              QStringLiteral("fenster=10,20,640,480")}));
        // It starts in that folder (its debug log begins there) and counts
        // its start, read-only: after the write-access check its debug log
        // stays silent, so the load it passed is not in it.
        const QString log = daten + QStringLiteral("/Debug.txt");
        const QString ini = umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini");
        QElapsedTimer uhr;
        uhr.start();
        while (!lesen(ini).contains(QStringLiteral("Stat_Starts=2")) && uhr.elapsed() < 30000)
            QTest::qWait(50);
        QVERIFY2(lesen(ini).contains(QStringLiteral("Stat_Starts=2")), qPrintable(lesen(ini)));
        QVERIFY2(lesen(log).contains(QStringLiteral("Prüfe Schreib-/Leserechte")), qPrintable(lesen(log)));
        QVERIFY(!lesen(log).contains(QStringLiteral("Main geladen")));
    }

    // "Einstellungen..." opens the real editor's settings over the same data
    // folder (its debug log begins there), not over the default one whose
    // calendar files the dialog would list and keep; the window place stays
    // the output's.
    void einstellungenImSelbenOrdner()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor"));
        const QString daten = umgebung.root() + QStringLiteral("/andere Daten");
        QVERIFY(QDir().mkpath(daten) && QDir().mkpath(umgebung.settingsFolder()));
        TestUmgebung::writeFile(umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {QStringLiteral("[Allgemein]"), QStringLiteral("DebugMode=1"),
                                 QStringLiteral("User=Anna"), QStringLiteral("[Delvor]"),
                                 QStringLiteral("DelvorAusBeiNix=0"), QStringLiteral("AutoTip=0")});
        TestUmgebung::writeFile(daten + QStringLiteral("/Delvor.vrd"), {TerminDateiKopf()});
        const QString ordnerSchalter = QStringLiteral("/OrdnerDat=") + daten;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DELVOR_NOW"));
        env.insert(QStringLiteral("NEUSTART_AKTION"), QStringLiteral("einstellungen"));
        QProcess helfer;
        helfer.setProcessEnvironment(env);
        helfer.setWorkingDirectory(umgebung.root());
        helfer.start(QStringLiteral(NEUSTART_HELFER), {ordnerSchalter, QStringLiteral("fenster=10,20,640,480")});
        QVERIFY(helfer.waitForStarted(10000));
        const QString bin = qEnvironmentVariable("DELVOR_BIN_DIR");
        const QString log = daten + QStringLiteral("/Debug.txt");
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
};

DELVOR_TEST_GUI_MAIN(GuiNeustart)
#include "gui_neustart.moc"
