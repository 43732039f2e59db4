// The resident programs started as programs under a desktop session manager
// that is then killed, idle or right after a logout's request to save: each
// runs on outside the session, idle, its window still there. (The editor and
// the output program go through the same, with what they hold, in their own
// start tests.)
#include "Statistik.h"
#include "TestSitzung.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QTest>

class GuiSitzungsverlust : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sitzungsmanagerGetoetet_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("nachBitte"); // right after a logout's request to save
        for (const char *programm : {"Delvor_Online", "Delvor_Memo"}) {
            QTest::addRow("%s, ohne Auftrag", programm) << QString::fromLatin1(programm) << false;
            QTest::addRow("%s, nach der Bitte um Speichern", programm) << QString::fromLatin1(programm) << true;
        }
    }
    void sitzungsmanagerGetoetet()
    {
        QFETCH(QString, programm);
        QFETCH(bool, nachBitte);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        FremdeSitzung sitzung;
        QVERIFY(sitzung.laeuft());
        ProgrammLauf lauf(programm);
        // The scheduler starts no output program meanwhile.
        lauf.einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("MemoNextRel=0")});
        lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        QVERIFY(sitzung.starten(lauf, x));
        // Its visible window (the online program's caption changes with
        // what is due).
        const QStringList suche{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                QString::number(lauf.prozess.processId())};
        QString fenster;
        QVERIFY2(lauf.warteBis([&] { return x.xdotool(suche, &fenster); }), qPrintable(lauf.fehlerausgabe()));

        const QString befund = sitzung.toetenUnter(
            lauf.prozess, nachBitte ? FremdeSitzung::Bitte::OhneFrage : FremdeSitzung::Bitte::Keine);
        QVERIFY2(befund.isEmpty(), qPrintable(befund + u'\n' + lauf.fehlerausgabe()));
        QString danach;
        QVERIFY(x.xdotool(suche, &danach));
        QCOMPARE(danach, fenster);
    }
};

DELVOR_TEST_MAIN(GuiSitzungsverlust)
#include "gui_sitzungsverlust.moc"
