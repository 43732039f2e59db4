// The four programs started as a desktop starts them, by their bare name
// found through PATH, under a desktop session manager: the restart command
// they give it names their program file by its absolute path, so the next
// session starts them also where the program folder is not on PATH.
#include "Statistik.h"
#include "TestSitzung.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class GuiSitzungsneustart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void neustartBefehl_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<QString>("einstellung"); // a line of [Delvor]
        QTest::newRow("Delvor_Eingabe") << "Delvor_Eingabe" << QStringList() << "Neu2MonBlatt=0";
        // The output program shows an empty output and stays.
        QTest::newRow("Delvor") << "Delvor" << QStringList{QStringLiteral("/n")} << "DelvorAusBeiNix=0";
        // The scheduler starts no output program meanwhile.
        QTest::newRow("Delvor_Online") << "Delvor_Online" << QStringList() << "MemoNextRel=0";
        QTest::newRow("Delvor_Memo") << "Delvor_Memo" << QStringList() << "MemoNextRel=0";
    }
    void neustartBefehl()
    {
        QFETCH(QString, programm);
        QFETCH(QStringList, schalter);
        QFETCH(QString, einstellung);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestSitzung sitzung;
        QVERIFY2(sitzung.laeuft(), qPrintable(sitzung.adresse()));
        ProgrammLauf lauf(programm);
        lauf.einstellungenSchreiben(QStringLiteral("1"), {einstellung});
        lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        lauf.ueberPfad();
        QVERIFY(sitzung.starten(lauf, x, schalter));
        const QStringList suche{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                QString::number(lauf.prozess.processId())};
        QVERIFY2(lauf.warteBis([&] { return x.xdotool(suche); }), qPrintable(lauf.fehlerausgabe()));
        // Started by its bare name, as Qt's own command then shows it.
        QFile aufruf(QStringLiteral("/proc/%1/cmdline").arg(lauf.prozess.processId()));
        QVERIFY(aufruf.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(aufruf.readAll().split('\0').constFirst()), programm);

        // Its answer to a request to save carries the command.
        bool gespeichert = false;
        QVERIFY(sitzung.speichernLassen(false, &gespeichert));
        QVERIFY(gespeichert);
        const QStringList befehl = sitzung.neustartBefehl();
        const QString datei = QFileInfo(qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + programm).canonicalFilePath();
        QVERIFY(!datei.isEmpty());
        QVERIFY2(befehl.size() >= 3, qPrintable(befehl.join(u' ')));
        QVERIFY2(befehl.constFirst() == datei, qPrintable(befehl.join(u' ') + QStringLiteral(" statt ") + datei));
        // Qt's own words follow: the session the next start takes up.
        QCOMPARE(befehl.at(1), QStringLiteral("-session"));
        QVERIFY2(!befehl.at(2).isEmpty(), qPrintable(befehl.join(u' ')));
        sitzung.abmeldenAbbrechen();
        QVERIFY(sitzung.beendenUndAbwarten(lauf.prozess));
    }
};

DELVOR_TEST_MAIN(GuiSitzungsneustart)
#include "gui_sitzungsneustart.moc"
