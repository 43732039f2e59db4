// The output program started as a program: its title screen (shown or kept
// out of sight by TitelAus, waiting while Ctrl is held, Ctrl+Shift switching
// the debug log on for the run), a read-only run (by its switch or the
// marker file) that leaves the debug log and the window place as they were,
// Ctrl+Shift held included, and a run under the trial clock that leaves the
// settings as they were. Every run ends by itself after its output (its end
// time is past), but the one whose session manager is killed under it.
#include "Codepage.h"
#include "Datendatei.h"
#include "Ini.h"
#include "TestBildschirm.h"
#include "TestProzess.h"
#include "TestSitzung.h"
#include "TestStart.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

#include <X11/keysym.h>

namespace {

QString lesen(const QString &pfad) { return Codepage::decode(testDateiBytes(pfad)); }

const QByteArray kAlterLauf = "alter Lauf\r\n";

// The window-place lines of the output window in a settings file.
QStringList platzZeilen(const QString &ini)
{
    QStringList zeilen;
    for (const QString &z : lesen(ini).split(QStringLiteral("\r\n")))
        if (z.startsWith(QLatin1String("DelvorAusForm_")))
            zeilen << z;
    return zeilen;
}

// The output program in a private home: an empty appointment file, a debug
// log left by an earlier run, a window place that is no place.
struct Lauf : ProgrammLauf
{
    Lauf(const QString &debugMode, const QStringList &delvor = {})
        : ProgrammLauf(QStringLiteral("Delvor"))
    {
        einstellungenSchreiben(debugMode, QStringList{QStringLiteral("DelvorAusBeiNix=0"),
                                                      QStringLiteral("LogOutTimer=-60"),
                                                      QStringLiteral("DelvorAusForm_Links=links"),
                                                      QStringLiteral("DelvorAusForm_Oben=oben")}
                                              + delvor);
        termineSchreiben({TerminDateiKopf()});
        TestUmgebung::writeBytes(debug(), kAlterLauf);
    }
};

} // namespace

class GuiAusgabestart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A read-only run writes neither the debug log ("clr" empties nothing)
    // nor the window place; a run with write rights does both.
    void nurLesen_data()
    {
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<int>("marke"); // ReadOnly.txt: 0 none, 1 empty, 2 with a note for the user
        QTest::addColumn<bool>("schreibt");
        QTest::newRow("switch") << QStringList{QStringLiteral("/readonly")} << 0 << false;
        QTest::newRow("switch in capitals") << QStringList{QStringLiteral("-ReadOnly")} << 0 << false;
        QTest::newRow("empty marker file") << QStringList() << 1 << false;
        QTest::newRow("marker file with a note") << QStringList() << 2 << false;
        QTest::newRow("write rights") << QStringList() << 0 << true;
    }
    void nurLesen()
    {
        QFETCH(QStringList, schalter);
        QFETCH(int, marke);
        QFETCH(bool, schreibt);
        Lauf lauf(QStringLiteral("1"));
        QString programm;
        if (marke > 0) {
            const QString ordner = lauf.umgebung.root() + QStringLiteral("/Programm");
            programm = programmKopie(ordner, QStringLiteral("Delvor"));
            QVERIFY(!programm.isEmpty());
            TestUmgebung::writeFile(ordner + QStringLiteral("/ReadOnly.txt"),
                                    marke == 2 ? QStringList{QStringLiteral("Nur lesen, bitte.")} : QStringList());
        }
        const QStringList platz = platzZeilen(lauf.zuvrig());
        QCOMPARE(platz.size(), 2);
        QVERIFY(lauf.starten(schalter, programm));
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        const QString log = lauf.log();
        if (schreibt) {
            QVERIFY2(log.contains(QStringLiteral("Main geladen, unload Title")), qPrintable(log));
            QVERIFY(!log.contains(QStringLiteral("alter Lauf")));
            QVERIFY2(pruefungNachDemKopf(log), qPrintable(log));
            QVERIFY2(platzZeilen(lauf.zuvrig()) != platz, qPrintable(platzZeilen(lauf.zuvrig()).join(u'\n')));
        } else {
            QCOMPARE(testDateiBytes(lauf.debug()), kAlterLauf);
            QCOMPARE(platzZeilen(lauf.zuvrig()), platz);
        }
    }

    void ohneZuhause_data()
    {
        QTest::addColumn<QString>("zuhause"); // HOME: the root, or a folder of the run that is not there
        QTest::newRow("HOME an der Wurzel") << "/";
        QTest::newRow("HOME fehlt") << "fehlt";
    }
    // A home that is not known: the settings lie beside the program, and
    // the end's registry value, which has no folder then, is refused with
    // that reason in the debug log; nothing is made at the file system's
    // root (which root could).
    void ohneZuhause()
    {
        QFETCH(QString, zuhause);
        Lauf lauf(QStringLiteral("1"));
        const QString ordner = lauf.umgebung.root() + QStringLiteral("/Programm");
        const QString programm = programmKopie(ordner, QStringLiteral("Delvor"));
        QVERIFY(!programm.isEmpty());
        QVERIFY(QFile::copy(lauf.zuvrig(), ordner + QStringLiteral("/Zuvrig.ini")));
        QProcessEnvironment env = lauf.prozess.processEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "DELVOR_WINDIR"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), zuhause == u"/" ? zuhause : lauf.umgebung.root() + u'/' + zuhause);
        lauf.prozess.setProcessEnvironment(env);
        const QString anDerWurzel = QStringLiteral("/Zuvrigs-Zovaderov");
        const bool warDa = QFileInfo::exists(anDerWurzel);
        const auto aufraeumen = qScopeGuard([&] {
            if (!warDa)
                QDir(anDerWurzel).removeRecursively();
        });
        QVERIFY(lauf.starten({QStringLiteral("/n")}, programm));
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY(warDa || !QFileInfo::exists(anDerWurzel));
        const QString log = lauf.log();
        QVERIFY2(log.contains(QStringLiteral("Programm-Ende")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("RegSave: Dir nicht geschrieben: Der Ordner der Registrierungsdatei ist "
                                             "unbekannt.")),
                 qPrintable(log));
        QVERIFY(lesen(ordner + QStringLiteral("/Zuvrig.ini")).contains(QStringLiteral("\r\nVer=")));
    }

    // The title screen on a real display: shown before the main window;
    // TitelAus=1 keeps it out of sight, unless Ctrl is held at the start,
    // and while Ctrl is held the start waits.
    void titelBild_data()
    {
        QTest::addColumn<QString>("titelAus");
        QTest::addColumn<bool>("strg");
        QTest::addColumn<int>("fenster");
        QTest::newRow("shown") << "0" << false << 2;
        QTest::newRow("TitelAus=1") << "1" << false << 1;
        QTest::newRow("TitelAus=01") << "01" << false << 1;
        QTest::newRow("TitelAus=1, Ctrl held") << "1" << true << 2;
    }
    void titelBild()
    {
        QFETCH(QString, titelAus);
        QFETCH(bool, strg);
        QFETCH(int, fenster);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());
        Lauf lauf(QStringLiteral("1"), {QStringLiteral("TitelAus=") + titelAus});
        if (strg)
            schirm.tasten({XK_Control_L}, true);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        if (strg) {
            // The title screen alone, for as long as Ctrl is held.
            QElapsedTimer warten;
            warten.start();
            while (schirm.gezeigt() < 1 && warten.elapsed() < 30000)
                QTest::qWait(50);
            QTest::qWait(1500);
            QCOMPARE(schirm.gezeigt(), 1);
            QVERIFY(!lauf.log().contains(QStringLiteral("Main geladen")));
            schirm.tasten({XK_Control_L}, false);
        }
        QElapsedTimer uhr;
        uhr.start();
        while (!lauf.prozess.waitForFinished(50) && uhr.elapsed() < 60000)
            schirm.gezeigt();
        QCOMPARE(lauf.prozess.state(), QProcess::NotRunning);
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QVERIFY2(lauf.log().contains(QStringLiteral("Main geladen, unload Title")), qPrintable(lauf.log()));
        QCOMPARE(schirm.gezeigt(), fenster);
    }

    // Ctrl+Shift held at the start switches the debug log on for this run
    // (the setting stays off) and, in a run that may write, deletes the old
    // log; a read-only run leaves it byte for byte. Without the keys the log
    // is off and stays as it was.
    void strgUmschalt_data()
    {
        QTest::addColumn<bool>("tasten");
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("Ctrl+Shift") << true << false;
        QTest::newRow("Ctrl+Shift, /readonly") << true << true;
        QTest::newRow("no keys") << false << false;
        QTest::newRow("no keys, /readonly") << false << true;
    }
    void strgUmschalt()
    {
        QFETCH(bool, tasten);
        QFETCH(bool, nurLesen);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());
        Lauf lauf(QStringLiteral("0"));
        if (tasten)
            schirm.tasten({XK_Control_L, XK_Shift_L}, true);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten(nurLesen ? QStringList{QStringLiteral("/readonly")} : QStringList()));
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        const QString log = lauf.log();
        if (tasten && !nurLesen) {
            QVERIFY(!log.contains(QStringLiteral("alter Lauf")));
            QVERIFY2(log.contains(QStringLiteral("Main geladen, unload Title")), qPrintable(log));
            QVERIFY(log.contains(QStringLiteral("Programm-Ende")));
            QVERIFY2(pruefungNachDemKopf(log), qPrintable(log));
        } else {
            QCOMPARE(testDateiBytes(lauf.debug()), kAlterLauf);
        }
        QCOMPARE(IniRead(lauf.zuvrig(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode")), QStringLiteral("0"));
    }

    // A run under the trial clock writes no value into the settings, the
    // write check's probe included: after a real run has written what a run
    // writes (its probe taken out again), the trial leaves Zuvrig.ini and the
    // debug log byte for byte.
    void probelaufSchreibtNichts()
    {
        Lauf lauf(QStringLiteral("1"));
        QVERIFY(lauf.starten({QStringLiteral("/n")}));
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY(lesen(lauf.zuvrig()).contains(QStringLiteral("Schreibtest=")));
        QStringList ohneProbe;
        for (const QString &z : lesen(lauf.zuvrig()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (!z.startsWith(QLatin1String("Schreibtest=")))
                ohneProbe << z;
        TestUmgebung::writeFile(lauf.zuvrig(), ohneProbe);
        TestUmgebung::writeBytes(lauf.debug(), kAlterLauf);
        const QByteArray vorher = testDateiBytes(lauf.zuvrig());

        lauf.probetag(QStringLiteral("2027-03-15T08:30:00"));
        QVERIFY(lauf.starten({QStringLiteral("/n")}));
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(testDateiBytes(lauf.zuvrig()), vorher);
        QCOMPARE(testDateiBytes(lauf.debug()), kAlterLauf);
    }

    // The session manager the output program inherited is killed under it,
    // idle or right after a logout's request to save: it shows its output
    // on, idle, and Escape ends it as always.
    void sitzungsmanagerGetoetet_data()
    {
        QTest::addColumn<bool>("nachBitte");
        QTest::newRow("ohne Auftrag") << false;
        QTest::newRow("nach der Bitte um Speichern") << true;
    }
    void sitzungsmanagerGetoetet()
    {
        QFETCH(bool, nachBitte);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        FremdeSitzung sitzung;
        QVERIFY(sitzung.laeuft());
        // It shows an empty output and stays until its end time, a day on.
        ProgrammLauf lauf(QStringLiteral("Delvor"));
        lauf.einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("DelvorAusBeiNix=0")});
        lauf.termineSchreiben({TerminDateiKopf()});
        QVERIFY(sitzung.starten(lauf, x, {QStringLiteral("/n")}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Sub TerminAusgabeRnd")),
                 qPrintable(lauf.log() + lauf.fehlerausgabe()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Ausgabe"));
        QVERIFY(!haupt.isEmpty());

        const QString befund = sitzung.toetenUnter(
            lauf.prozess, nachBitte ? FremdeSitzung::Bitte::OhneFrage : FremdeSitzung::Bitte::Keine);
        QVERIFY2(befund.isEmpty(), qPrintable(befund + u'\n' + lauf.fehlerausgabe()));
        QVERIFY(x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), haupt}));
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QVERIFY(lauf.endet());
        QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
    }
};

DELVOR_TEST_GUI_MAIN(GuiAusgabestart)
#include "gui_ausgabestart.moc"
