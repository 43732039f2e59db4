// The editor's end as a session's end or a shutdown really brings it:
// several ends at once. A login session's end sends SIGTERM and at once
// SIGHUP; a shutdown ends the editor, its window manager and its X server at
// the same moment. The edit is saved once, whichever end comes first.
#include "EndeLauf.h"
#include "TestFenstermanager.h"

#include <QDirIterator>

#include <optional>

#include <signal.h>
#include <unistd.h>

namespace {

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

class GuiHerunterfahren : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        DELVOR_X_SERVER_NOETIG(x);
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
            QVERIFY2(sperre->gehalten(), qPrintable(sperre->warum));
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
            DELVOR_X_SERVER_NOETIG(x);
            std::optional<TestFenstermanager> wm(std::in_place, x.display());
            DELVOR_FENSTERMANAGER_NOETIG(wm->laeuft());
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
                QVERIFY2(sperre->gehalten(), qPrintable(sperre->warum));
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

DELVOR_TEST_MAIN(GuiHerunterfahren)
#include "gui_herunterfahren.moc"
