// The editor ended by the system rather than by its user: by a signal (a
// shutdown, a login session's end, a closed terminal, Ctrl+C) or by the end
// of its X display. What it holds unsaved is saved as at the desktop
// session's end, by one rule whatever ended it. (Several ends at once:
// gui_herunterfahren.)
#include "Dialogende.h"
#include "EndeLauf.h"
#include "ImKind.h"
#include "TestFenstermanager.h"

#include <QElapsedTimer>

#include <memory>
#include <optional>

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A signal set of /proc/<pid>/status ("SigIgn", "SigCgt") as its mask.
quint64 signalMaske(pid_t pid, const QByteArray &name)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name + ':'))
            return zeile.mid(name.size() + 1).trimmed().toULongLong(nullptr, 16);
    return 0;
}

constexpr quint64 bit(int signal) { return quint64(1) << (signal - 1); }

// The editor starts as endsignaleAlsStandard says, and with what mehr does
// in its process before it runs.
void startVorbereiten(QProcess &prozess, void (*mehr)())
{
    prozess.setChildProcessModifier([mehr] {
        for (const int s : {SIGTERM, SIGHUP, SIGINT})
            ::signal(s, SIG_DFL);
        mehr();
    });
}

// The end of the display as a desktop's end brings it: the window manager
// goes first, then the X server.
void anzeigeBeenden(std::optional<TestFenstermanager> &wm, TestXServer &x)
{
    wm.reset();
    x.toeten();
}

} // namespace

class GuiProgrammende : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A shutdown, a login session's end, a closed terminal, Ctrl+C (SIGTERM,
    // SIGHUP, SIGINT) and the end of the X display (its window manager
    // first) end the editor as the session's end does: it saves without
    // asking anybody, by one rule for what the fields hold. A new
    // appointment whose date was typed, not yet left, is stored with it; a
    // year still being typed is not taken (the record keeps its date,
    // Delvor.old stays away), nor a cycle the record cannot take (the message
    // beside it is). The quit question open changes nothing of that. The run
    // ends normally, once, its reservation released; Qt's X11 platform ends
    // it with status 1.
    void ende_data()
    {
        QTest::addColumn<int>("signal"); // 0: the display ends
        // "neu", "halbes Datum", "abgelehnter Zyklus", "Frage offen"
        QTest::addColumn<QString>("art");
        const struct
        {
            const char *name;
            int signal;
        } enden[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}, {"Anzeige", 0}};
        for (const auto &e : enden)
            for (const char *art : {"neu", "halbes Datum", "abgelehnter Zyklus"})
                QTest::addRow("%s, %s", e.name, art) << e.signal << QString::fromUtf8(art);
        QTest::newRow("SIGTERM, Frage offen") << int(SIGTERM) << "Frage offen";
    }
    void ende()
    {
        QFETCH(int, signal);
        QFETCH(QString, art);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        std::optional<TestFenstermanager> wm(std::in_place, x.display());
        DELVOR_FENSTERMANAGER_NOETIG(wm->laeuft());
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QString warum;
        const QString haupt = editorStarten(lauf, x, &warum);
        QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(daten);
        if (art == u"neu") {
            // The new appointment's date field has the focus.
            QVERIFY(tasten(x, haupt, neuesDatum()));
        } else if (art == u"halbes Datum") {
            // From the list into the date field, its text selected.
            QVERIFY(tasten(x, haupt, einzeln({QStringLiteral("Tab"), QStringLiteral("ctrl+a")},
                                             QStringLiteral("24.12.202"))));
        } else if (art == u"Frage offen") {
            // "Datei → Beenden" asks, and the question stays.
            QVERIFY(neuerTermin(x, haupt));
            QVERIFY(tasten(x, haupt, {QStringLiteral("alt+d"), QStringLiteral("b")}));
            QVERIFY2(!x.fensterId(QStringLiteral("Beenden")).isEmpty(), qPrintable(lauf.fehlerausgabe()));
        } else {
            // From the message back to the cycle.
            QVERIFY(neuerTermin(x, haupt));
            QVERIFY(tasten(x, haupt, einzeln({QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a")},
                                             QStringLiteral("1000W"))));
        }
        if (signal)
            QCOMPARE(::kill(pid_t(lauf.prozess.processId()), signal), 0);
        else
            anzeigeBeenden(wm, x);
        QVERIFY(lauf.beendet());
        QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lauf.prozess.exitCode(), signal ? 0 : 1);
        if (signal)
            QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
        const QString nachher = lesen(daten);
        if (art == u"neu") {
            QVERIFY2(nachher.contains(QStringLiteral("\r\n20300420")), qPrintable(nachher));
        } else if (art == u"halbes Datum") {
            QCOMPARE(nachher, vorher);
            QVERIFY(!QFile::exists(lauf.daten + QStringLiteral("/Delvor.old")));
        } else if (art == u"Frage offen") {
            QVERIFY2(nachher.contains(QStringLiteral("Alle   ") + kNeueMeldung), qPrintable(nachher));
        } else {
            QVERIFY2(nachher.contains(QStringLiteral("-   Alle   ") + kNeueMeldung), qPrintable(nachher));
            QVERIFY2(!nachher.contains(QStringLiteral("1000")), qPrintable(nachher));
        }
        QVERIFY(QDir(lauf.daten).entryList({QStringLiteral("*.dx$")}, QDir::Files).isEmpty());
        QCOMPARE(inhaber(lauf), QString());
        const QString fehler = lauf.fehlerausgabe();
        QVERIFY2(!fehler.contains(QStringLiteral("MsgBox")), qPrintable(fehler));
    }

    // The end's save shows no box, which would wait for an answer while the
    // end waits for it: a data file that could not be read at the start is
    // not written over, and the list goes to a file beside it, as a save
    // from the menu does, with what the box would say on standard error; the
    // next start tells it.
    void ohneBox()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        // A data file that can be written and not read, also by root, whose
        // permissions then bind the editor too.
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(daten);
        QVERIFY(QFile::setPermissions(daten, QFileDevice::WriteOwner));
        startVorbereiten(lauf.prozess, [] {
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        });
        keinKalenderblatt(lauf);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        // The start says that the file cannot be read.
        const QString box = x.fensterId(QStringLiteral("Termine laden"));
        QVERIFY2(!box.isEmpty(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY(tasten(x, box, {QStringLiteral("Return")}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        QVERIFY(neuerTermin(x, haupt));
        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        const QString titel = QStringLiteral("Termine speichern");
        lauf.warteBis([&] { return !x.fensterNamen(titel).isEmpty(); });
        QVERIFY2(x.fensterNamen(titel).isEmpty(), "Das Programmende zeigt eine Box.");
        QVERIFY(lauf.endet());
        // Readable for the test again, also where it is no root.
        QVERIFY(QFile::setPermissions(daten, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(lesen(daten), vorher);
        const QStringList gesichert =
            QDir(lauf.daten).entryList({QStringLiteral("Delvor-gesichert-*.vrd")}, QDir::Files);
        QCOMPARE(gesichert.size(), 1);
        QVERIFY(lesen(lauf.daten + u'/' + gesichert[0]).contains(QStringLiteral("Alle   ") + kNeueMeldung));
        const QString fehler = lauf.fehlerausgabe();
        QVERIFY2(fehler.contains(QStringLiteral("MsgBox [") + titel + QStringLiteral("] "))
                     && fehler.contains(gesichert[0]),
                 qPrintable(fehler));
        // What nobody saw the next start says, naming what ended the run.
        QProcessEnvironment env = lauf.prozess.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        lauf.prozess.setProcessEnvironment(env);
        QVERIFY(lauf.starten({}));
        const QString start = lauf.fehlerausgabeMit(QStringLiteral("MsgBox [Daten speichern]"));
        const QString notiz = start.mid(start.indexOf(QStringLiteral("MsgBox [Daten speichern]")));
        QVERIFY2(notiz.contains(QStringLiteral("Beim Beenden durch das System (Signal SIGTERM) am "))
                     && notiz.contains(gesichert[0]),
                 qPrintable(start));
    }

    // A signal the editor was started with ignored (nohup ignores SIGHUP)
    // stays ignored: the editor runs on with its edit, and SIGTERM then ends
    // it, saving.
    void ignoriertesSignal()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess, SIGHUP);
        QString warum;
        const QString haupt = editorStarten(lauf, x, &warum);
        QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
        QVERIFY(neuerTermin(x, haupt));
        const pid_t pid = pid_t(lauf.prozess.processId());
        QVERIFY(signalMaske(pid, "SigIgn") & bit(SIGHUP));
        QVERIFY(signalMaske(pid, "SigCgt") & bit(SIGTERM));
        // Dropped as it comes; had it come through, SIGTERM would find the
        // editor ended or ending.
        QCOMPARE(::kill(pid, SIGHUP), 0);
        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(lauf.endet());
        const QString daten = lesen(lauf.daten + QStringLiteral("/Delvor.vrd"));
        QVERIFY2(daten.contains(QStringLiteral("Alle   ") + kNeueMeldung), qPrintable(daten));
    }

    // A start with "/Einstellungen" while the editor runs hands the settings
    // to it and waits, its own event loop ended, until they are closed there.
    // A signal ends that wait as it ends the program: within seconds,
    // normally with status 0, without a box and without starting anything;
    // the running editor keeps its settings open until they are closed there.
    void signalBeimWarten_data()
    {
        QTest::addColumn<QString>("signal"); // "": the settings closed there
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("SIGHUP") << "SIGHUP";
        QTest::newRow("SIGINT") << "SIGINT";
        QTest::newRow("geschlossen") << "";
    }
    void signalBeimWarten()
    {
        QFETCH(QString, signal);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QString warum;
        QVERIFY2(!editorStarten(lauf, x, &warum).isEmpty(), qPrintable(warum));
        // The second start in the same home, on the same display.
        ProgrammLauf zweite(QStringLiteral("Delvor_Eingabe"));
        zweite.daten = lauf.daten;
        zweite.prozess.setProcessEnvironment(lauf.prozess.processEnvironment());
        zweite.prozess.setWorkingDirectory(lauf.prozess.workingDirectory());
        endsignaleAlsStandard(zweite.prozess);
        QVERIFY(zweite.starten({QStringLiteral("/Einstellungen")}));
        const QString einstellungen = x.fensterId(QStringLiteral("Delvor - Einstellungen"));
        QVERIFY2(!einstellungen.isEmpty(), qPrintable(zweite.fehlerausgabe() + lauf.log()));
        QVERIFY2(!zweite.beendet(1000), qPrintable(zweite.fehlerausgabe()));
        if (signal.isEmpty()) {
            QVERIFY(tasten(x, einstellungen, {QStringLiteral("Escape")}));
            QVERIFY(zweite.beendet(10000));
            QCOMPARE(zweite.prozess.exitStatus(), QProcess::NormalExit);
            QCOMPARE(zweite.prozess.exitCode(), 0);
        } else {
            const QString fehler = Dialogende::beenden(zweite, Dialogende::signalNummer(signal), 10000);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        QTest::qWait(1000);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(x.sichtbaresFenster(QStringLiteral("Delvor - Einstellungen")).isEmpty(), signal.isEmpty());
        // Every window shown is the running editor's.
        QString ids;
        QVERIFY(x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral(".")},
            &ids));
        for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
            QString pid;
            QVERIFY(x.xdotool({QStringLiteral("getwindowpid"), id}, &pid));
            QCOMPARE(pid.toLongLong(), lauf.prozess.processId());
        }
        const QString ende = Dialogende::beenden(lauf, SIGTERM);
        QVERIFY2(ende.isEmpty(), qPrintable(ende));
    }

    // The X server ends under the editor (no session manager ended the
    // session first). Qt's X11 platform says so and ends the process by
    // exit(): the save runs at the saying, and at the exit where nothing is
    // said (its warnings switched off); where the saying ends the process
    // (warnings made fatal) it has run already. Where the data folder takes
    // no file, the appointment is kept in an exchange file beside the
    // settings, and the next start names it and what ended the run: the
    // display, or a signal.
    void anzeigeEndet_data()
    {
        QTest::addColumn<QString>("qtUmgebung"); // NAME=value for the editor, "" for none
        QTest::addColumn<int>("signal");          // 0: the display ends
        QTest::addColumn<bool>("speichernGeht");
        QTest::addColumn<QString>("notiz");       // the note's beginning at the next start
        // Another program holds the settings' lock and works on for ever:
        // the end's writes wait for it a few seconds at most, and the save
        // none.
        QTest::addColumn<bool>("einstellungenGesperrt");
        QTest::newRow("ohne Meldung") << "QT_LOGGING_RULES=default.warning=false" << 0 << true << "" << false;
        QTest::newRow("Meldung ohne exit") << "QT_FATAL_WARNINGS=1" << 0 << true << "" << false;
        QTest::newRow("Einstellungen gesperrt") << "" << 0 << true << "" << true;
        QTest::newRow("Datenordner schreibgeschützt")
            << "" << 0 << false << "Beim Ende der grafischen Anzeige (X-Server) am " << false;
        QTest::newRow("SIGTERM, Datenordner schreibgeschützt")
            << "" << int(SIGTERM) << false << "Beim Beenden durch das System (Signal SIGTERM) am " << false;
    }
    void anzeigeEndet()
    {
        QFETCH(QString, qtUmgebung);
        QFETCH(int, signal);
        QFETCH(bool, speichernGeht);
        QFETCH(QString, notiz);
        QFETCH(bool, einstellungenGesperrt);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        std::optional<EigenerDatentraeger> traeger;
        if (!speichernGeht && ::geteuid() == 0) {
            // root writes into any folder: the medium refuses.
            traeger.emplace(lauf.daten);
            QVERIFY(traeger->eingehaengt);
            lauf.termineSchreiben({TerminDateiKopf(), QStringLiteral("20270101-   -   -         -   Alle   Beginn")});
        }
        if (!qtUmgebung.isEmpty()) {
            QProcessEnvironment env = lauf.prozess.processEnvironment();
            env.insert(qtUmgebung.section(u'=', 0, 0), qtUmgebung.section(u'=', 1));
            lauf.prozess.setProcessEnvironment(env);
            // A fatal warning aborts: no core file is left.
            startVorbereiten(lauf.prozess, [] {
                const rlimit keiner{0, 0};
                ::setrlimit(RLIMIT_CORE, &keiner);
            });
        }
        QString warum;
        const QString haupt = editorStarten(lauf, x, &warum);
        QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
        QVERIFY(tasten(x, haupt, neuesDatum()));
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(daten);
        if (!speichernGeht) {
            if (traeger)
                QVERIFY(traeger->nurLesbarMachen());
            else
                QVERIFY(QFile::setPermissions(lauf.daten, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        std::unique_ptr<KindProzess> halter;
        if (einstellungenGesperrt) {
            QString warum;
            halter = riegelHalter(lauf.umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini"), &warum,
                                  kRiegelWarteMs, Halteweise::Arbeitet);
            QVERIFY2(halter, qPrintable(warum));
        }
        QElapsedTimer uhr;
        uhr.start();
        if (signal)
            QCOMPARE(::kill(pid_t(lauf.prozess.processId()), signal), 0);
        else
            x.toeten();
        // A holder that works is waited for 30 s where the end's bound is not kept.
        QVERIFY2(lauf.beendet(einstellungenGesperrt ? 20000 : 60000),
                 qPrintable(QStringLiteral("läuft nach %1 ms noch").arg(uhr.elapsed())));
        if (qtUmgebung.startsWith(QStringLiteral("QT_FATAL_WARNINGS")))
            QCOMPARE(lauf.prozess.exitStatus(), QProcess::CrashExit);
        else
            QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        const QString neu = QStringLiteral("\r\n20300420");
        if (speichernGeht) {
            QVERIFY2(lesen(daten).contains(neu), qPrintable(lesen(daten) + lauf.fehlerausgabe()));
            QCOMPARE(inhaber(lauf), QString());
            return;
        }
        if (traeger)
            QVERIFY(traeger->beschreibbarMachen());
        else
            QVERIFY(QFile::setPermissions(lauf.daten, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
        QCOMPARE(lesen(daten), vorher);
        const QString einstellungen = lauf.umgebung.settingsFolder();
        const QStringList behalten =
            QDir(einstellungen).entryList({QStringLiteral("Delvor nicht gespeichert *.dx$")}, QDir::Files);
        QCOMPARE(behalten.size(), 1);
        QVERIFY(lesen(einstellungen + u'/' + behalten[0]).contains(QStringLiteral("20300420")));
        QProcessEnvironment env = lauf.prozess.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        lauf.prozess.setProcessEnvironment(env);
        QVERIFY(lauf.starten({}));
        const QString box = lauf.fehlerausgabeMit(behalten[0]);
        QVERIFY2(box.contains(QStringLiteral("MsgBox [Daten speichern] ") + notiz) && box.contains(behalten[0]),
                 qPrintable(box));
    }

};

DELVOR_TEST_MAIN(GuiProgrammende)
#include "gui_programmende.moc"
