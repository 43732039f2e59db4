// The output program and the resident programs sent SIGTERM (a shutdown, the
// login session ended by the service manager): each ends through its own
// end, normally, and a new start runs as always. (The editor, which holds
// edits, goes through SIGTERM, SIGHUP and SIGINT in its own start tests.)
#include "Codepage.h"
#include "Statistik.h"
#include "TestStart.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QFile>
#include <QTest>

#include <signal.h>

namespace {

QString lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

// The program in a home of its own, as it stays running: the output program
// with an empty output until its end time, a day on; the scheduler starting
// no output program meanwhile.
void vorbereiten(ProgrammLauf &lauf)
{
    lauf.einstellungenSchreiben(QStringLiteral("1"), lauf.programm() == u"Delvor"
                                                         ? QStringList{QStringLiteral("DelvorAusBeiNix=0")}
                                                         : QStringList{QStringLiteral("MemoNextRel=0")});
    lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
}

// Starts the program and waits for its main window: the output program's
// after its output (its title screen comes first).
bool startenUndZeigen(ProgrammLauf &lauf, const TestXServer &x)
{
    if (lauf.programm() != u"Delvor")
        return lauf.starten() && lauf.fensterGezeigt(x, 60000);
    return lauf.starten({QStringLiteral("/n")}) && lauf.warteAufLog(QStringLiteral("Sub TerminAusgabeRnd"))
           && lauf.fensterGezeigt(x, 60000, QStringLiteral("Delvor Ausgabe"));
}

} // namespace

class GuiSignalende : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sigterm_data()
    {
        QTest::addColumn<QString>("programm");
        // A settings line that only the program's own end writes.
        QTest::addColumn<QString>("amEnde");
        QTest::newRow("Delvor") << "Delvor" << "Stat_RunMinutes=";
        QTest::newRow("Delvor_Online") << "Delvor_Online" << "OLTop=";
        QTest::newRow("Delvor_Memo") << "Delvor_Memo" << "MemoSym2Tray=";
    }
    void sigterm()
    {
        QFETCH(QString, programm);
        QFETCH(QString, amEnde);
        TestXServer x;
        if (!x.laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
        ProgrammLauf lauf(programm);
        endsignaleAlsStandard(lauf.prozess);
        vorbereiten(lauf);
        lauf.aufAnzeige(x);
        QVERIFY2(startenUndZeigen(lauf, x), qPrintable(lauf.fehlerausgabe()));
        QVERIFY(!lesen(lauf.zuvrig()).contains(amEnde));

        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY2(lesen(lauf.zuvrig()).contains(amEnde), qPrintable(lesen(lauf.zuvrig()) + lauf.log()));
        if (programm == u"Delvor")
            QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);

        // The next start runs, and ends by the next signal as the first did.
        QVERIFY2(startenUndZeigen(lauf, x), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(lauf.prozess.processId()), SIGTERM), 0);
        QVERIFY2(lauf.endet(), qPrintable(lauf.fehlerausgabe()));
    }
};

DELVOR_TEST_MAIN(GuiSignalende)
#include "gui_signalende.moc"
