// The exchange load without its window: each record appended and shown in a
// step of its own, the pause after it ended by the test; every record at once
// without pauses; stops in the middle and in the pause after the last record,
// each as its way of stopping tells it; the cut lines counted.
#include "Austauschladen.h"
#include "Codepage.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "TestUmgebung.h"
#include "Zustand.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using Eingabe::Austauschladen;
using Halt = Austauschladen::Halt;

namespace {

QString rec(const QString &key, const QString &meldung)
{
    return key + QStringLiteral("-   -   -         -   Alle   ") + meldung;
}

const QString kVorhanden = rec(QStringLiteral("20260317"), QStringLiteral("Zahnarzt"));

// The records of a file of n appointments, and the bytes of that file with
// the lines cut short that follow the records.
QStringList records(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << rec(QDate(2026, 4, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")), QStringLiteral("Nr. %1").arg(i + 1));
    return r;
}
QByteArray datei(int n, int abgerissen)
{
    QStringList zeilen = records(n);
    for (int i = 0; i < abgerissen; ++i)
        zeilen << rec(QStringLiteral("20260501"), QStringLiteral("abgerissen")).left(30);
    return Codepage::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString debugLog()
{
    QFile f(ordnerDat + QStringLiteral("/Debug.txt"));
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

QStringList boxen()
{
    QStringList b;
    for (const Dialog::Shown &s : Dialog::shown())
        b << s.title + QStringLiteral(": ") + s.text;
    return b;
}

const QString kPfad = QStringLiteral("/irgendwo/Austausch.dx$");

// A list holding one appointment and a load appending to it, with what the
// load tells its window in the order it tells it.
struct Aufbau
{
    TestUmgebung env;
    TerminListe liste;
    Austauschladen laden;
    QStringList gesagt;

    // pauseMs: the load's pause after each record.
    explicit Aufbau(int pauseMs)
        : laden(liste, pauseMs)
    {
        OrdnerInit();
        DateiPfadeSetzen();
        QDir().mkpath(ordnerDat);
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        DebugLevel = 0; // read again at the next line
        Dialog::clearShown();
        liste.DummyRecordKey = QStringLiteral("20271231");
        liste.ListeTermine = {kVorhanden};
        liste.CurrentIndex = 0;
        liste.RebuildDisplayList();
        liste.auswaehlen(0, TerminListe::Zeigen::NurZeigen);
        laden.rueckrufe.laeuft = [this](bool an) { gesagt << (an ? QStringLiteral("gesperrt") : QStringLiteral("frei")); };
        laden.rueckrufe.status = [this](const QString &text) { gesagt << text; };
    }
    ~Aufbau() { Dialog::clearShown(); }

    QTimer *takt() { return laden.findChild<QTimer *>(QStringLiteral("LadenTakt")); }
    // The records appended, and the one shown: current, its fields filled.
    QStringList angefuegt() const { return liste.ListeTermine.mid(1); }
    QString gezeigt() const { return liste.ListeTermine.value(liste.CurrentIndex) + u'|' + liste.felder.meldung; }
};

} // namespace

class TestAustauschladen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One record a step, shown as it arrives: appended as the file has it,
    // current, its fields filled, the status panel counting; the timer
    // holds the pause after it. After the pause that follows the last
    // record the load ends, the last record shown once more.
    void schritte()
    {
        Aufbau a(3600 * 1000); // the test ends each pause
        const QStringList r = records(3);
        a.laden.starten(kPfad, Terminaustausch::lesen(datei(3, 0)));
        QVERIFY(a.laden.laeuft());
        QCOMPARE(a.angefuegt(), r.mid(0, 1));
        QCOMPARE(a.gezeigt(), r[0] + QStringLiteral("|Nr. 1"));
        QCOMPARE(a.liste.ListIndex, 1);
        QCOMPARE(a.liste.Unsaved, 1);
        QVERIFY(a.takt()->isActive());
        QCOMPARE(a.takt()->interval(), 3600 * 1000);
        QCOMPARE(a.gesagt, (QStringList{"gesperrt", "Termin(e) laden... 0 von 3", "Termin(e) laden... 1 von 3"}));
        QCOMPARE(a.laden.fortschritt(), QStringLiteral("Termin(e) laden... 1 von 3"));
        a.gesagt.clear();
        a.laden.schritt();
        QCOMPARE(a.angefuegt(), r.mid(0, 2));
        QCOMPARE(a.gezeigt(), r[1] + QStringLiteral("|Nr. 2"));
        a.laden.schritt();
        QCOMPARE(a.angefuegt(), r);
        QCOMPARE(a.gezeigt(), r[2] + QStringLiteral("|Nr. 3"));
        // The pause after the last record.
        QVERIFY(a.laden.laeuft());
        QVERIFY(a.takt()->isActive());
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), QString());
        a.laden.schritt();
        QVERIFY(!a.laden.laeuft());
        QVERIFY(!a.takt()->isActive());
        QCOMPARE(a.gesagt, (QStringList{"Termin(e) laden... 2 von 3", "Termin(e) laden... 3 von 3", "frei",
                                        "Termin(e) laden: 3 Termine übernommen"}));
        QCOMPARE(a.angefuegt(), r);
        QCOMPARE(a.gezeigt(), r[2] + QStringLiteral("|Nr. 3"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), kPfad);
        QVERIFY(boxen().isEmpty());
        // Over: a further tick takes nothing.
        a.laden.schritt();
        QCOMPARE(a.angefuegt(), r);
    }

    // Without pauses every record comes in the one step of the start, the
    // last one shown; the load is over when starten returns.
    void ohnePause()
    {
        Aufbau a(0);
        const QStringList r = records(500);
        a.laden.starten(kPfad, Terminaustausch::lesen(datei(500, 0)));
        QVERIFY(!a.laden.laeuft());
        QVERIFY(!a.takt()->isActive());
        QCOMPARE(a.angefuegt(), r);
        QCOMPARE(a.liste.ListeAnzeige.size(), 501);
        QCOMPARE(a.gezeigt(), r.last() + QStringLiteral("|Nr. 500"));
        QCOMPARE(a.gesagt, (QStringList{"gesperrt", "Termin(e) laden... 0 von 500", "Termin(e) laden... 500 von 500",
                                        "frei", "Termin(e) laden: 500 Termine übernommen"}));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), kPfad);
    }

    // A stop, after two records of five (in the middle) or in the pause
    // after the last of three (the load is then over as without the stop),
    // each way of stopping as it tells it: the status panel, the debug log
    // for a stop and wherever nobody may be asked, a box for the cut lines
    // only where somebody may be asked and the load was not stopped before
    // it reached them, a box naming the count of a stop where the window
    // goes; silent where the program ends.
    void anhalten_data()
    {
        QTest::addColumn<int>("anzahl");     // records in the file
        QTest::addColumn<int>("abgerissen"); // lines cut short after them
        QTest::addColumn<int>("nach");       // records taken before the stop
        QTest::addColumn<int>("wie");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("protokoll"); // the status text in the debug log
        QTest::addColumn<QStringList>("boxen");
        const QString mitte = QStringLiteral("Termin(e) laden angehalten: 2 von 5 Terminen übernommen");
        const QString stopBox = QStringLiteral("Termin(e) laden: Das Laden der Termine aus »") + kPfad
                                + QStringLiteral("« wurde angehalten: 2 von 5 Terminen übernommen.");
        const QString ende = QStringLiteral("Termin(e) laden: 3 Termine übernommen");
        const QString eineZeile = QStringLiteral("1 Zeile war unvollständig und wurde übersprungen.");
        const QString zeilenBox = QStringLiteral("Fehler beim Terminaustausch: 2 Zeilen waren unvollständig und "
                                                 "wurden übersprungen.");
        QTest::newRow("Mitte, melden") << 5 << 1 << 2 << int(Halt::Melden) << mitte << true << QStringList{};
        QTest::newRow("Mitte, mit Box") << 5 << 1 << 2 << int(Halt::MitBox) << mitte << true << QStringList{stopBox};
        QTest::newRow("Mitte, ohne Frage") << 5 << 1 << 2 << int(Halt::OhneFrage) << mitte << true << QStringList{};
        QTest::newRow("Mitte, still") << 5 << 1 << 2 << int(Halt::Still) << "" << false << QStringList{};
        QTest::newRow("letzte Pause, melden")
            << 3 << 1 << 3 << int(Halt::Melden) << ende << false
            << QStringList{QStringLiteral("Fehler beim Terminaustausch: ") + eineZeile};
        QTest::newRow("letzte Pause, zwei Zeilen, mit Box")
            << 3 << 2 << 3 << int(Halt::MitBox) << ende << false << QStringList{zeilenBox};
        QTest::newRow("letzte Pause, ohne Frage")
            << 3 << 1 << 3 << int(Halt::OhneFrage) << ende + QStringLiteral(". ") + eineZeile << true << QStringList{};
        QTest::newRow("letzte Pause, ohne Frage, nichts abgerissen")
            << 3 << 0 << 3 << int(Halt::OhneFrage) << ende << true << QStringList{};
        QTest::newRow("letzte Pause, still") << 3 << 1 << 3 << int(Halt::Still) << "" << false << QStringList{};
    }
    void anhalten()
    {
        QFETCH(int, anzahl);
        QFETCH(int, abgerissen);
        QFETCH(int, nach);
        QFETCH(int, wie);
        QFETCH(QString, status);
        QFETCH(bool, protokoll);
        QFETCH(QStringList, boxen);
        Aufbau a(3600 * 1000);
        const QStringList r = records(anzahl);
        a.laden.starten(kPfad, Terminaustausch::lesen(datei(anzahl, abgerissen)));
        for (int i = 1; i < nach; ++i)
            a.laden.schritt();
        QCOMPARE(a.angefuegt(), r.mid(0, nach));
        QVERIFY(a.laden.laeuft());
        a.gesagt.clear();
        const QString gesagt = a.laden.anhalten(Halt(wie));
        QCOMPARE(gesagt, status);
        QVERIFY(!a.laden.laeuft());
        QVERIFY(!a.takt()->isActive());
        const QStringList erwartet = status.isEmpty() ? QStringList{"frei"} : QStringList{"frei", status};
        QCOMPARE(a.gesagt, erwartet);
        QCOMPARE(::boxen(), boxen);
        QCOMPARE(debugLog().contains(status.isEmpty() ? QStringLiteral("Termin(e) laden") : status), protokoll);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ExchangeFile")), status.isEmpty() ? QString() : kPfad);
        // It keeps what it took, shown, and takes nothing more.
        QCOMPARE(a.gezeigt(), r[nach - 1] + QStringLiteral("|Nr. %1").arg(nach));
        a.laden.schritt();
        QCOMPARE(a.angefuegt(), r.mid(0, nach));
        QCOMPARE(a.laden.anhalten(Halt::Melden), QString());
    }

    // A load that runs to its end counts the lines cut short: a box names
    // them, its status the records taken.
    void abgerissenGezaehlt_data()
    {
        QTest::addColumn<int>("abgerissen");
        QTest::addColumn<QStringList>("boxen");
        QTest::newRow("keine") << 0 << QStringList{};
        QTest::newRow("eine") << 1
                              << QStringList{"Fehler beim Terminaustausch: 1 Zeile war unvollständig und wurde "
                                             "übersprungen."};
        QTest::newRow("drei") << 3
                              << QStringList{"Fehler beim Terminaustausch: 3 Zeilen waren unvollständig und wurden "
                                             "übersprungen."};
    }
    void abgerissenGezaehlt()
    {
        QFETCH(int, abgerissen);
        QFETCH(QStringList, boxen);
        Aufbau a(0);
        a.laden.starten(kPfad, Terminaustausch::lesen(datei(2, abgerissen)));
        QVERIFY(!a.laden.laeuft());
        QCOMPARE(a.angefuegt(), records(2));
        QCOMPARE(a.gesagt.last(), QStringLiteral("Termin(e) laden: 2 Termine übernommen"));
        QCOMPARE(::boxen(), boxen);
    }
};

DELVOR_TEST_MAIN(TestAustauschladen)
#include "test_austauschladen.moc"
