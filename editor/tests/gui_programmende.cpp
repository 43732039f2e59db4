// The editor ended by the system rather than by its user: by a signal (a
// shutdown, a login session's end, a closed terminal, Ctrl+C) or by the end
// of its X display. What it holds unsaved is saved as at the desktop
// session's end, by one rule whatever ended it.
#include "EditorLauf.h"
#include "ImKind.h"
#include "TestFenstermanager.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <optional>

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Who holds the data reservation in NetWatch.ini; "" when it is free.
QString inhaber(const ProgrammLauf &lauf)
{
    const QRegularExpression zeile(QStringLiteral("^User=(.*)$"), QRegularExpression::MultilineOption);
    return zeile.match(lesen(lauf.daten + QStringLiteral("/NetWatch.ini"))).captured(1).trimmed();
}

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

// The process of this test started as that program (Xvfb, openbox); 0 when
// there is none.
pid_t kindProzess(const QByteArray &programm)
{
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        QFile f(it.next() + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid …"
        const QByteArray stat = f.readAll();
        const qsizetype auf = stat.indexOf('(');
        const qsizetype zu = stat.lastIndexOf(')');
        if (auf < 0 || zu < auf || stat.mid(auf + 1, zu - auf - 1) != programm)
            continue;
        const QList<QByteArray> rest = stat.mid(zu + 2).split(' ');
        if (rest.size() > 1 && rest[1].toInt() == ::getpid())
            return pid_t(stat.left(auf).trimmed().toInt());
    }
    return 0;
}

// True once the process (a child of this test) has ended, also before it
// is waited for.
bool prozessBeendet(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}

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

// Keys one by one, as typed: the keys given, then the text's characters.
QStringList einzeln(QStringList tasten, const QString &text)
{
    for (const QChar c : text)
        tasten << (c == u'.' ? QStringLiteral("period") : QString(c));
    return tasten;
}

// A new appointment whose date is typed key by key, the field not left.
QStringList neuesDatum()
{
    return einzeln({QStringLiteral("ctrl+n"), QStringLiteral("ctrl+a")}, QStringLiteral("20.04.2030"));
}

// Starts the editor on x, without the calendar sheet at its start: the id of
// its main window once it has loaded; "" otherwise, with why in *warum.
QString editorStarten(Lauf &lauf, const TestXServer &x, QString *warum)
{
    keinKalenderblatt(lauf);
    lauf.aufAnzeige(x);
    if (!lauf.starten({})) {
        *warum = QStringLiteral("nicht gestartet");
        return QString();
    }
    if (!lauf.warteAufLog(QStringLiteral("Main geladen"))) {
        *warum = lauf.log();
        return QString();
    }
    const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
    if (haupt.isEmpty())
        *warum = QStringLiteral("kein Hauptfenster");
    return haupt;
}

// The end of the display as a desktop's end brings it: the window manager
// goes first, then the X server.
void anzeigeBeenden(std::optional<TestFenstermanager> &wm, TestXServer &x)
{
    wm.reset();
    x.toeten();
}

// A program that holds the settings file's lock until the object goes: the
// editor's end then waits in its first settings write, once the data file
// is written.
struct Einstellungssperre
{
    explicit Einstellungssperre(const ProgrammLauf &lauf)
        : halter(QString::fromLatin1(kRiegelHalten), {lauf.zuvrig()})
    {
        gehalten = halter.zeile(10000) == QByteArray("0");
    }
    KindProzess halter;
    bool gehalten = false;
};

// The new appointment's message: how often the data file and the kept
// files hold it, and the names of leftovers beside the data file (a rewrite's
// temporary file).
struct Bestand
{
    int inDaten = 0;
    int behalten = 0;
    QStringList reste;
};
Bestand bestand(const Lauf &lauf, const QString &meldung)
{
    Bestand b;
    b.inDaten = int(lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).count(meldung));
    for (const QString &ordner : {lauf.daten, lauf.umgebung.settingsFolder()})
        for (const QString &name : QDir(ordner).entryList({QStringLiteral("*.dx$")}, QDir::Files))
            b.behalten += int(lesen(ordner + u'/' + name).count(meldung));
    b.reste = QDir(lauf.daten).entryList({QStringLiteral("Delvor.vrd.~*")}, QDir::Files | QDir::Hidden);
    if (lesen(lauf.daten + QStringLiteral("/Delvor.old")).contains(meldung))
        b.reste << QStringLiteral("Delvor.old");
    return b;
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
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
        std::optional<TestFenstermanager> wm(std::in_place, x.display());
        QVERIFY(wm->laeuft());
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
    // from the menu does, with what the box would say on standard error.
    void ohneBox()
    {
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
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
        QCOMPARE(lesen(daten), vorher);
        const QStringList gesichert =
            QDir(lauf.daten).entryList({QStringLiteral("Delvor-gesichert-*.vrd")}, QDir::Files);
        QCOMPARE(gesichert.size(), 1);
        QVERIFY(lesen(lauf.daten + u'/' + gesichert[0]).contains(QStringLiteral("Alle   ") + kNeueMeldung));
        const QString fehler = lauf.fehlerausgabe();
        QVERIFY2(fehler.contains(QStringLiteral("MsgBox [") + titel + QStringLiteral("] ")) && fehler.contains(gesichert[0]),
                 qPrintable(fehler));
    }

    // A signal the editor was started with ignored (nohup ignores SIGHUP)
    // stays ignored: the editor runs on with its edit, and SIGTERM then ends
    // it, saving.
    void ignoriertesSignal()
    {
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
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

    // One end may come as several signals: a login session's end sends
    // SIGTERM and at once SIGHUP. A signal of another kind that comes while
    // the end runs (or before it has begun) belongs to it: the edit is
    // saved and the run ends normally. Only the same signal again (Ctrl+C
    // twice, kill twice) ends the editor at once, by the signal's default,
    // also while the end waits for the settings that another program holds.
    void zweitesSignal_data()
    {
        QTest::addColumn<int>("erstes");
        QTest::addColumn<int>("zweites");
        // "gleich nach": one right after the other, as the service manager
        // sends them; "zugleich": both pending when the editor runs on;
        // "während des Endes": the second once the end has written the data
        // file and waits for the settings.
        QTest::addColumn<QString>("wann");
        QTest::newRow("SIGTERM, SIGHUP gleich nach") << int(SIGTERM) << int(SIGHUP) << "gleich nach";
        QTest::newRow("SIGTERM, SIGHUP zugleich") << int(SIGTERM) << int(SIGHUP) << "zugleich";
        QTest::newRow("SIGTERM, SIGHUP während des Endes") << int(SIGTERM) << int(SIGHUP) << "während des Endes";
        QTest::newRow("SIGINT, SIGTERM während des Endes") << int(SIGINT) << int(SIGTERM) << "während des Endes";
        QTest::newRow("SIGINT zweimal während des Endes") << int(SIGINT) << int(SIGINT) << "während des Endes";
        QTest::newRow("SIGTERM zweimal während des Endes") << int(SIGTERM) << int(SIGTERM) << "während des Endes";
    }
    void zweitesSignal()
    {
        QFETCH(int, erstes);
        QFETCH(int, zweites);
        QFETCH(QString, wann);
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QString warum;
        const QString haupt = editorStarten(lauf, x, &warum);
        QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
        QVERIFY(tasten(x, haupt, neuesDatum()));
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const pid_t pid = pid_t(lauf.prozess.processId());
        std::optional<Einstellungssperre> sperre;
        if (wann == u"während des Endes") {
            sperre.emplace(lauf);
            QVERIFY(sperre->gehalten);
        } else if (wann == u"zugleich") {
            QCOMPARE(::kill(pid, SIGSTOP), 0);
        }
        QCOMPARE(::kill(pid, erstes), 0);
        if (sperre)
            QVERIFY2(lauf.warteBis([&] { return lesen(daten).contains(QStringLiteral("\r\n20300420")); }),
                     qPrintable(lauf.log()));
        QCOMPARE(::kill(pid, zweites), 0);
        if (wann == u"zugleich")
            QCOMPARE(::kill(pid, SIGCONT), 0);
        if (zweites == erstes) {
            // The settings are still held: only the signal ends the run.
            QVERIFY(lauf.beendet());
            QCOMPARE(lauf.prozess.exitStatus(), QProcess::CrashExit);
            QCOMPARE(lauf.prozess.exitCode(), zweites);
            QVERIFY(!lauf.log().contains(QStringLiteral("Programm-Ende")));
            return;
        }
        sperre.reset();
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
        QVERIFY2(lesen(daten).contains(QStringLiteral("\r\n20300420")), qPrintable(lesen(daten)));
        QCOMPARE(inhaber(lauf), QString());
    }

    // A start with "/Einstellungen" while the editor runs hands the settings
    // to it and waits, its own event loop ended, until they are closed there.
    // Nothing would carry out an end asked for meanwhile: a signal ends it
    // at once, as by default, and the running editor goes on.
    void signalBeimWarten()
    {
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        QProcess zweite;
        endsignaleAlsStandard(zweite);
        zweite.setProcessEnvironment(lauf.prozess.processEnvironment());
        zweite.setWorkingDirectory(lauf.prozess.workingDirectory());
        zweite.start(qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor_Eingabe"),
                     {QStringLiteral("/OrdnerDat=") + lauf.daten, QStringLiteral("/Einstellungen")});
        QVERIFY(zweite.waitForStarted(10000));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Einstellungen angezeigt")), qPrintable(lauf.log()));
        // Its loop has ended once SIGTERM has its default again.
        const pid_t pid = pid_t(zweite.processId());
        QVERIFY(lauf.warteBis([&] {
            return zweite.state() == QProcess::NotRunning || !(signalMaske(pid, "SigCgt") & bit(SIGTERM));
        }));
        QCOMPARE(zweite.state(), QProcess::Running);
        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(zweite.waitForFinished(60000));
        QCOMPARE(zweite.exitStatus(), QProcess::CrashExit);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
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
        QTest::newRow("ohne Meldung") << "QT_LOGGING_RULES=default.warning=false" << 0 << true << "";
        QTest::newRow("Meldung ohne exit") << "QT_FATAL_WARNINGS=1" << 0 << true << "";
        QTest::newRow("Datenordner schreibgeschützt")
            << "" << 0 << false << "Beim Ende der grafischen Anzeige (X-Server) am ";
        QTest::newRow("SIGTERM, Datenordner schreibgeschützt")
            << "" << int(SIGTERM) << false << "Beim Beenden durch das System (Signal SIGTERM) am ";
    }
    void anzeigeEndet()
    {
        QFETCH(QString, qtUmgebung);
        QFETCH(int, signal);
        QFETCH(bool, speichernGeht);
        QFETCH(QString, notiz);
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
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
        if (signal)
            QCOMPARE(::kill(pid_t(lauf.prozess.processId()), signal), 0);
        else
            x.toeten();
        QVERIFY(lauf.beendet());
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

    // A shutdown ends the editor, its window manager and its X server at the
    // same moment: SIGTERM and SIGHUP to the editor, SIGTERM to the others.
    // Whichever end comes first, the signal's or the display's, and also
    // when the other comes while the first one's save waits for the
    // settings: the new appointment is saved once, never twice or half, and
    // nothing is kept beside it, no rewrite's temporary file left, nothing
    // archived; the run ends by itself, not by a signal.
    void herunterfahren_data()
    {
        // "Signal zuerst", "Anzeige zuerst", "zugleich": the editor stopped
        // while both come. "… beim Speichern": the other end once the first
        // one's save has written the data file and waits for the settings.
        QTest::addColumn<QString>("folge");
        QTest::addColumn<int>("runden");
        QTest::newRow("Signal zuerst") << "Signal zuerst" << 3;
        QTest::newRow("Anzeige zuerst") << "Anzeige zuerst" << 3;
        QTest::newRow("zugleich") << "zugleich" << 3;
        QTest::newRow("Signal zuerst, Anzeige beim Speichern") << "Signal zuerst, beim Speichern" << 1;
        QTest::newRow("Anzeige zuerst, Signal beim Speichern") << "Anzeige zuerst, beim Speichern" << 1;
    }
    void herunterfahren()
    {
        QFETCH(QString, folge);
        QFETCH(int, runden);
        const bool signalZuerst = !folge.startsWith(u"Anzeige");
        const bool beimSpeichern = folge.endsWith(u"beim Speichern");
        for (int runde = 1; runde <= runden; ++runde) {
            TestXServer x;
            if (!x.laeuft())
                QSKIP("Xvfb oder xdotool fehlt");
            std::optional<TestFenstermanager> wm(std::in_place, x.display());
            QVERIFY(wm->laeuft());
            const pid_t server = kindProzess("Xvfb");
            const pid_t fenstermanager = kindProzess("openbox");
            QVERIFY(server > 0 && fenstermanager > 0);
            Lauf lauf;
            endsignaleAlsStandard(lauf.prozess);
            QString warum;
            const QString haupt = editorStarten(lauf, x, &warum);
            QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
            const QString meldung = QStringLiteral("Runde %1").arg(runde);
            QVERIFY(neuerTermin(x, haupt, meldung));
            const pid_t pid = pid_t(lauf.prozess.processId());
            const auto signale = [pid] { return ::kill(pid, SIGTERM) == 0 && ::kill(pid, SIGHUP) == 0; };
            const auto anzeige = [&] { return ::kill(fenstermanager, SIGTERM) == 0 && ::kill(server, SIGTERM) == 0; };
            std::optional<Einstellungssperre> sperre;
            if (beimSpeichern) {
                sperre.emplace(lauf);
                QVERIFY(sperre->gehalten);
            }
            if (folge == u"zugleich")
                QCOMPARE(::kill(pid, SIGSTOP), 0);
            QVERIFY(signalZuerst ? signale() : anzeige());
            if (beimSpeichern)
                QVERIFY2(lauf.warteBis([&] { return bestand(lauf, meldung).inDaten > 0; }), qPrintable(lauf.log()));
            QVERIFY(signalZuerst ? anzeige() : signale());
            if (folge == u"zugleich") {
                // Continued once the display has gone: both ends wait for it.
                QVERIFY(lauf.warteBis([&] { return prozessBeendet(server); }));
                QCOMPARE(::kill(pid, SIGCONT), 0);
            }
            sperre.reset();
            QVERIFY(lauf.beendet());
            wm.reset();
            x.toeten();
            QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
            const Bestand b = bestand(lauf, meldung);
            QVERIFY2(b.inDaten + b.behalten == 1 && b.reste.isEmpty(),
                     qPrintable(QStringLiteral("Runde %1: %2 in der Termin-Datei, %3 behalten, Reste: %4\n")
                                    .arg(runde)
                                    .arg(b.inDaten)
                                    .arg(b.behalten)
                                    .arg(b.reste.join(QStringLiteral(", ")))
                                + lauf.log() + lauf.fehlerausgabe()));
            QCOMPARE(inhaber(lauf), QString());
        }
    }
};

DELVOR_TEST_MAIN(GuiProgrammende)
#include "gui_programmende.moc"
