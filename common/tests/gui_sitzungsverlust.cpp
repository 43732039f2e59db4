// The resident programs started as programs under a desktop session manager
// that is then killed, idle or right after a logout's request to save: each
// runs on outside the session, idle, its window still there. (The editor and
// the output program go through the same, with what they hold, in their own
// start tests.) The end of the display ends a program without the
// application's quit: what it keeps for other programs still reaches them.
#include "ImKind.h"
#include "Profil.h"
#include "Statistik.h"
#include "TestSitzung.h"
#include "TestStart.h"
#include "TestXServer.h"
#include "TextDatei.h"

#include <QTest>

#include <algorithm>
#include <memory>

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

    // A program started while other programs held the settings file's lock
    // and its journal's keeps its start values; the journal's holder lets
    // go, then the X server ends: the values are in the journal, for the
    // next writer of the file. (The editor and the output program count
    // their starts; all four end the display by the same path.)
    void anzeigeEndeBehaeltNichts_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::newRow("Delvor_Eingabe") << "Delvor_Eingabe";
        QTest::newRow("Delvor") << "Delvor";
    }
    void anzeigeEndeBehaeltNichts()
    {
        QFETCH(QString, programm);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        ProgrammLauf lauf(programm);
        // The output program stays with an empty output.
        lauf.einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("DelvorAusBeiNix=0")});
        lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        const QString journal = Profil::nachtragsDatei(lauf.zuvrig());
        TestUmgebung::writeFile(journal, {"Setzen [Andere]x=1"});
        QString warum;
        auto halter = riegelHalter(lauf.zuvrig(), &warum);
        QVERIFY2(halter, qPrintable(warum));
        auto journalHalter = riegelHalter(journal, &warum);
        QVERIFY2(journalHalter, qPrintable(warum));
        lauf.aufAnzeige(x);
        const bool ausgabe = programm == u"Delvor";
        // Its main window, once loaded (the editor's title screen comes first).
        QVERIFY(lauf.starten(ausgabe ? QStringList{QStringLiteral("/n")} : QStringList()));
        QVERIFY2(ausgabe || lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QVERIFY2(lauf.fensterGezeigt(x, 60000, ausgabe ? QStringLiteral("Delvor Ausgabe") : QStringLiteral("Delvor Eingabe")),
                 qPrintable(lauf.fehlerausgabe() + lauf.log()));
        QCOMPARE(Profil::nachtraege(lauf.zuvrig()), 1);
        journalHalter.reset();
        x.toeten();
        QVERIFY2(lauf.beendet(20000), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(lauf.prozess.exitCode(), 1);
        const QStringList zeilen = TextDatei::readLines(journal);
        const auto steht = [&zeilen](const QString &anfang, const QString &ende) {
            return std::any_of(zeilen.cbegin(), zeilen.cend(),
                               [&](const QString &z) { return z.startsWith(anfang) && z.endsWith(ende); });
        };
        QVERIFY2(steht(QStringLiteral("Addieren ["), QStringLiteral("]Stat_Starts=1")), qPrintable(zeilen.join(u'\n')));
        QVERIFY2(steht(QStringLiteral("Setzen@"), QStringLiteral("]Stat_StartFirst=") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
                 qPrintable(zeilen.join(u'\n')));
        // The next writer of the file makes them.
        halter.reset();
        QVERIFY(Profil::write(lauf.zuvrig(), QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("rot")));
        QCOMPARE(Profil::read(lauf.zuvrig(), QStringLiteral("Delvor"), QStringLiteral("Stat_Starts"), QString()),
                 QStringLiteral("1"));
    }
};

DELVOR_TEST_MAIN(GuiSitzungsverlust)
#include "gui_sitzungsverlust.moc"
