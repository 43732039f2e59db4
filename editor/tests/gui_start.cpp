// The editor started as a program, offscreen, with its switches; the data
// folder's path holds "/p" and "/n", which switch nothing. What each run did
// is read from its debug log.
#include "Codepage.h"
#include "Datendatei.h"
#include "EditorLauf.h"
#include "TestBildschirm.h"
#include "TestProzess.h"
#include "TestSitzung.h"
#include "TestStart.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <X11/keysym.h>

namespace {

// The processes whose command line names the data folder (our editors).
int prozesseMit(const QString &daten)
{
    int n = 0;
    const QByteArray schalter = QFile::encodeName(QStringLiteral("/OrdnerDat=") + daten);
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (pid.toInt() > 0 && f.open(QIODevice::ReadOnly) && f.readAll().split('\0').contains(schalter))
            ++n;
    }
    return n;
}

} // namespace

class GuiStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geheZu_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("ein Wort") << QStringList{"/GeheZu:allein"} << "/GeheZu:allein: Termin 3";
        QTest::newRow("zwei Wörter in Anführung") << QStringList{"/GeheZu:zwei Worte"}
                                                  << "/GeheZu:zwei Worte: Termin 2";
        QTest::newRow("zwei Schalter") << QStringList{"/GeheZu:zwei", "/GEHEZU:Beginn"}
                                       << "/GeheZu:Beginn: Termin 1";
    }
    void geheZu()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, zeile);
        Lauf lauf;
        QVERIFY(lauf.starten(argumente));
        QVERIFY2(lauf.warteAufLog(zeile), qPrintable(lauf.log() + lauf.fehlerausgabe()));
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
    }

    // "/autoprint" prints the calendar sheet by itself and ends without the
    // closing line.
    void autoprint()
    {
        Lauf lauf;
        QVERIFY(lauf.starten({QStringLiteral("/autoprint")}));
        QVERIFY(lauf.prozess.waitForFinished(30000));
        QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lauf.prozess.exitCode(), 0);
        const QString log = lauf.log();
        QVERIFY2(log.contains(QStringLiteral("Main geladen")), qPrintable(log));
        const QDate heute = QDate::currentDate();
        QVERIFY(lesen(lauf.zuvrig())
                    .contains(QStringLiteral("AutoPrintZuletzt=") + heute.toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(!log.contains(QStringLiteral("Programm-Ende")));
        // With no printer installed the favourite printout, the calendar
        // sheet of the month, is a PDF file in the documents folder.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            const QLocale deutsch(QLocale::German, QLocale::Germany);
            const QString monat = deutsch.standaloneMonthName(heute.month()) + u' ' + QString::number(heute.year());
            const QString pdf = lauf.umgebung.root() + QStringLiteral("/home/Documents/Kalenderblatt ") + monat + u' '
                                + heute.toString(Qt::ISODate) + QStringLiteral(".pdf");
            QVERIFY2(QFile::exists(pdf), qPrintable(QDir(lauf.umgebung.root() + QStringLiteral("/home/Documents"))
                                                        .entryList()
                                                        .join(u',')));
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {QStringLiteral("--"), pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(20000));
            const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(inhalt.contains(monat), qPrintable(inhalt));
            QVERIFY(inhalt.contains(QString::number(QDate(heute.year(), heute.month(), 1).weekNumber())
                                    + QStringLiteral(".Woche")));
        }
    }

    void einstellungen()
    {
        Lauf lauf;
        QVERIFY(lauf.starten({QStringLiteral("/Einstellungen")}));
        // The line the open dialog writes, not the one before it opens.
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Einstellungen angezeigt")), qPrintable(lauf.log()));
    }

    // A data folder on a read-only medium: the data file's permission bits
    // say it may be written (root may write anything there but the medium),
    // and the editor opens read-only, so no save fails and nothing is lost.
    void nurLesbarerDatentraeger()
    {
        if (::geteuid() != 0)
            QSKIP("Einhängen eines Datenträgers braucht root");
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        EigenerDatentraeger traeger(lauf.umgebung.root() + QStringLiteral("/nur lesbar"));
        if (!traeger.eingehaengt)
            QSKIP("Einhängen ist hier nicht erlaubt");
        QVERIFY(QFile::copy(lauf.daten + QStringLiteral("/Delvor.vrd"), traeger.ordner + QStringLiteral("/Delvor.vrd")));
        QVERIFY(traeger.nurLesbarMachen());
        QVERIFY(QFileInfo(traeger.ordner + QStringLiteral("/Delvor.vrd")).permissions() & QFileDevice::WriteOwner);
        lauf.daten = traeger.ordner;
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        // The main window's caption once it is shown.
        QString titel;
        QElapsedTimer uhr;
        uhr.start();
        while (titel.isEmpty() && uhr.elapsed() < 30000 && lauf.prozess.state() == QProcess::Running) {
            for (const QString &name : x.fensterNamen(QStringLiteral("Delvor Eingabe")))
                if (name.startsWith(QStringLiteral("Delvor Eingabe")))
                    titel = name;
            QTest::qWait(100);
        }
        QVERIFY2(!titel.isEmpty(), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(titel, QStringLiteral("Delvor Eingabe - nur Leserechte"));
    }

    // A data folder without appointments (a new one, a moved pointer): one
    // plain note, no program-error box, and the editor runs.
    void leererDatenOrdner()
    {
        Lauf lauf;
        QVERIFY(QFile::remove(lauf.daten + QStringLiteral("/Delvor.vrd")));
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        // The box went to standard error before the load ended; the pipe may
        // hand it over a little later.
        const QString note = QStringLiteral("MsgBox [Termine laden] Im Daten-Ordner »") + lauf.daten
                             + QStringLiteral("« liegt noch keine Termin-Datei »Delvor.vrd«.");
        const QString fehler = lauf.fehlerausgabeMit(note);
        QVERIFY2(fehler.contains(note), qPrintable(fehler));
        QCOMPARE(fehler.count(QStringLiteral("MsgBox ")), 1);
    }

    // What a logout could not save is told at the next start, once: the
    // box names the exchange file that holds it.
    void abmeldungBeimStart()
    {
        Lauf lauf;
        const QString austausch = lauf.daten + QStringLiteral("/Delvor nicht gespeichert 2026-03-01 09.00.00.dx$");
        const QString zuvrig = lauf.zuvrig();
        lauf.einstellungenSchreiben(QStringLiteral("1"),
                                    {QStringLiteral("NichtGespeichert=Beim Abmelden konnten die Termine nicht "
                                                    "gespeichert werden.****Sie liegen in »")
                                     + austausch + QStringLiteral("«.")});
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString box = QStringLiteral("MsgBox [Daten speichern] Beim Abmelden konnten die Termine nicht "
                                           "gespeichert werden.\r\n\r\nSie liegen in »")
                            + austausch + QStringLiteral("«.");
        const QString fehler = lauf.fehlerausgabeMit(box);
        QVERIFY2(fehler.contains(box), qPrintable(fehler));
        QVERIFY(!lesen(zuvrig).contains(QStringLiteral("Beim Abmelden")));
    }

    // A logout through the desktop's session manager: the editor saves
    // (asking where the session lets it), the desktop cancels the logout,
    // and the editor works on, its data reserved; an appointment made then
    // is saved by the next logout, and one made after that by the session's
    // end, which ends the run once and releases the reservation.
    void abmeldungAbgebrochen_data()
    {
        QTest::addColumn<bool>("fragen");
        QTest::newRow("mit Frage") << true;
        QTest::newRow("ohne Frage") << false;
    }
    void abmeldungAbgebrochen()
    {
        QFETCH(bool, fragen);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestSitzung sitzung;
        QVERIFY2(sitzung.laeuft(), qPrintable(sitzung.adresse()));
        Lauf lauf;
        keinKalenderblatt(lauf);
        QVERIFY(sitzung.starten(lauf, x));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const auto inhaber = [&lauf] {
            const QRegularExpression zeile(QStringLiteral("^User=(.*)$"), QRegularExpression::MultilineOption);
            return zeile.match(lesen(lauf.daten + QStringLiteral("/NetWatch.ini"))).captured(1).trimmed();
        };
        QCOMPARE(inhaber(), QStringLiteral("Anna"));

        bool gespeichert = false;
        bool abgebrochen = true;
        QVERIFY(sitzung.speichernLassen(fragen, &gespeichert, &abgebrochen));
        QVERIFY(gespeichert);
        QVERIFY(!abgebrochen);
        sitzung.abmeldenAbbrechen();
        sitzung.bedienen(500);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(inhaber(), QStringLiteral("Anna"));
        QVERIFY2(!lauf.log().contains(QStringLiteral("Programm-Ende")), qPrintable(lauf.log()));

        QVERIFY(neuerTermin(x, haupt, QStringLiteral("nach dem Abbruch")));
        QVERIFY(sitzung.speichernLassen(fragen, &gespeichert));
        QVERIFY(gespeichert);
        QVERIFY2(lesen(daten).contains(QStringLiteral("Alle   nach dem Abbruch")), qPrintable(lesen(daten)));
        sitzung.abmeldenAbbrechen();
        sitzung.bedienen(500);
        QCOMPARE(inhaber(), QStringLiteral("Anna"));

        QVERIFY(neuerTermin(x, haupt, QStringLiteral("vor dem Ende")));
        QVERIFY(sitzung.beendenUndAbwarten(lauf.prozess));
        QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QVERIFY2(lesen(daten).contains(QStringLiteral("Alle   vor dem Ende")), qPrintable(lesen(daten)));
        QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
        QCOMPARE(inhaber(), QString());
    }

    // The desktop's session manager is killed while the editor holds an
    // unsaved edit: idle, right after its request to save for a logout (read
    // only after its death: the editor stands still meanwhile), or right
    // after such a request with leave to ask, whose leave the editor then
    // waits for in vain. The editor works on outside the session, idle; the
    // logout's request without leave is done (the edit saved), and the
    // editor's own end asks and saves as always. Where the user quits
    // without saving while the editor waits for the leave, the waiting save
    // stores nothing of what the quit threw away.
    void sitzungsmanagerGetoetet_data()
    {
        QTest::addColumn<int>("bitte");           // FremdeSitzung::Bitte
        QTest::addColumn<bool>("ohneSpeichern"); // then "Beenden" without saving, else F12
        QTest::newRow("ohne Auftrag") << int(FremdeSitzung::Bitte::Keine) << false;
        QTest::newRow("nach der Bitte um Speichern") << int(FremdeSitzung::Bitte::OhneFrage) << false;
        QTest::newRow("vor der Erlaubnis zu fragen, Beenden ohne Speichern")
            << int(FremdeSitzung::Bitte::MitFrage) << true;
    }
    void sitzungsmanagerGetoetet()
    {
        QFETCH(int, bitte);
        QFETCH(bool, ohneSpeichern);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        FremdeSitzung sitzung;
        QVERIFY(sitzung.laeuft());
        Lauf lauf;
        keinKalenderblatt(lauf);
        QVERIFY(sitzung.starten(lauf, x));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        QVERIFY(neuerTermin(x, haupt));
        const QString datei = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(datei);
        const QString neu = QStringLiteral("Alle   ") + kNeueMeldung;

        const QString befund = sitzung.toetenUnter(lauf.prozess, FremdeSitzung::Bitte(bitte));
        QVERIFY2(befund.isEmpty(), qPrintable(befund + u'\n' + lauf.fehlerausgabe()));
        if (FremdeSitzung::Bitte(bitte) == FremdeSitzung::Bitte::OhneFrage)
            QVERIFY2(lesen(datei).contains(neu), qPrintable(lesen(datei)));
        else
            QCOMPARE(lesen(datei), vorher);
        if (bitte == int(FremdeSitzung::Bitte::Keine) || ohneSpeichern) {
            QVERIFY(tasten(x, haupt, {QStringLiteral("alt+d"), QStringLiteral("b")}));
            const QString frage = x.fensterId(QStringLiteral("Beenden"));
            QVERIFY2(!frage.isEmpty(), qPrintable(lauf.fehlerausgabe()));
            // "Nein", the default, keeps the window; "Ja" quits.
            QVERIFY(tasten(x, frage, {ohneSpeichern ? QStringLiteral("alt+j") : QStringLiteral("Return")}));
        }
        if (!ohneSpeichern) {
            QVERIFY(!x.fensterId(QStringLiteral("Beenden"), true).isEmpty());
            QVERIFY(tasten(x, haupt, {QStringLiteral("F12")}));
        }
        QVERIFY(lauf.beendet());
        QCOMPARE(lauf.prozess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lauf.prozess.exitCode(), 0);
        if (ohneSpeichern)
            QCOMPARE(lesen(datei), vorher);
        else
            QVERIFY2(lesen(datei).contains(neu), qPrintable(lesen(datei)));
        QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
    }

    // A year still being typed into the date field ("24.12.202", the keys
    // one by one) when the desktop's logout may not ask and the session then
    // ends, or the session's end alone: neither save takes it. The one-time
    // appointment is not archived, the weekly one not moved on by its cycle;
    // the data file keeps the date it had and Delvor.old stays away.
    void abmeldungMitHalbemDatum_data()
    {
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("speichernLassen"); // the logout's save before the end
        QTest::newRow("einmalig, Abmeldung und Ende") << "-" << "24.12.202" << true;
        QTest::newRow("wöchentlich, nur das Ende") << "1W" << "15.01.202" << false;
    }
    void abmeldungMitHalbemDatum()
    {
        QFETCH(QString, zyklus);
        QFETCH(QString, getippt);
        QFETCH(bool, speichernLassen);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestSitzung sitzung;
        QVERIFY2(sitzung.laeuft(), qPrintable(sitzung.adresse()));
        Lauf lauf;
        const QString erster = QStringLiteral("20270101-   -   -         ") + zyklus.leftJustified(4)
                               + QStringLiteral("Alle   Beginn");
        lauf.termineSchreiben({TerminDateiKopf(), erster,
                               QStringLiteral("20270102-   -   -         -   Alle   zwei Worte hier")});
        QVERIFY(sitzung.starten(lauf, x));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        const QString daten = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(daten);
        // From the list into the date field, its text selected, the keys one by one.
        QStringList k{QStringLiteral("Tab"), QStringLiteral("ctrl+a")};
        for (const QChar c : getippt)
            k << (c == u'.' ? QStringLiteral("period") : QString(c));
        QVERIFY(tasten(x, haupt, k));
        if (speichernLassen) {
            bool gespeichert = false;
            QVERIFY(sitzung.speichernLassen(false, &gespeichert));
            QVERIFY(gespeichert);
        }
        QVERIFY(sitzung.beendenUndAbwarten(lauf.prozess));
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QCOMPARE(lauf.log().count(QStringLiteral("Programm-Ende")), 1);
        QCOMPARE(lesen(daten), vorher);
        QVERIFY(!QFile::exists(lauf.daten + QStringLiteral("/Delvor.old")));
        const QString fehler = lauf.fehlerausgabe();
        QVERIFY2(!fehler.contains(QStringLiteral("MsgBox")), qPrintable(fehler));
    }

    // A logout whose settings took no note left only its exchange file: the
    // next start names it all the same, and only once.
    void abmeldungOhneNotiz()
    {
        Lauf lauf;
        const QString austausch = lauf.daten + QStringLiteral("/Delvor nicht gespeichert 2026-03-01 09.00.00.dx$");
        TestUmgebung::writeFile(austausch, {QStringLiteral("20270105-   -   -         -   Alle   neu")});
        const QString zuvrig = lauf.zuvrig();
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString box = QStringLiteral("MsgBox [Daten speichern] Termine, die beim Beenden des Programms nicht "
                                           "gespeichert werden konnten, liegen in der Austauschdatei »")
                            + austausch
                            + QStringLiteral("«. Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie "
                                             "sie in die Liste.");
        const QString fehler = lauf.fehlerausgabeMit(box);
        QVERIFY2(fehler.contains(box), qPrintable(fehler));
        QVERIFY(lesen(zuvrig).contains(QStringLiteral("NichtGespeichertGemeldet=2026-03-01 09.00.00\r\n")));
        lauf.prozess.kill();
        QVERIFY(lauf.prozess.waitForFinished(10000));

        QFile::remove(lauf.debug());
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        // The box would have come before the load's last line: all the run
        // wrote is there once it has ended.
        lauf.prozess.kill();
        QVERIFY(lauf.prozess.waitForFinished(10000));
        const QString zweite = lauf.fehlerausgabe();
        QVERIFY2(!zweite.contains(QStringLiteral("MsgBox [Daten speichern]")), qPrintable(zweite));
        QVERIFY(QFile::exists(austausch));
    }

    // A save killed half-way left its temporary file beside the data file
    // (and a settings write one beside Zuvrig.ini): the next start removes
    // those not changed for a minute and keeps a fresh one and other files.
    void alteTempDateienEntfernt()
    {
        Lauf lauf;
        const QString alt = TestUmgebung::writeFile(lauf.daten + QStringLiteral("/Delvor.vrd.~Ab12Cd"), {"halb"});
        const QString altIni =
            TestUmgebung::writeFile(lauf.umgebung.settingsFolder() + QStringLiteral("/Zuvrig.ini.~x9Y8z7"), {"halb"});
        const QString frisch = TestUmgebung::writeFile(lauf.daten + QStringLiteral("/Delvor.vrd.~Qw34Er"), {"laeuft"});
        const QString fremd = TestUmgebung::writeFile(lauf.daten + QStringLiteral("/Notiz.~txt"), {"n"});
        const QString lang = TestUmgebung::writeFile(lauf.daten + QStringLiteral("/Delvor.vrd.~Ab12Cde"), {"n"});
        const QDateTime vorher = QDateTime::currentDateTime().addSecs(-120);
        for (const QString &pfad : {alt, altIni, fremd, lang}) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(vorher, QFileDevice::FileModificationTime));
        }
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log() + lauf.fehlerausgabe()));
        QVERIFY(!QFile::exists(alt));
        QVERIFY(!QFile::exists(altIni));
        QVERIFY(QFile::exists(frisch));
        QVERIFY(QFile::exists(fremd));
        QVERIFY(QFile::exists(lang));
        QVERIFY2(lauf.log().contains(QStringLiteral("Übrig gebliebene temporäre Datei entfernt: ") + alt), qPrintable(lauf.log()));
    }

    // "Datei → Beenden" with an unsaved edit asks first; its default answer
    // keeps the window with the edit, which the save at the end then writes.
    void beendenMitAenderung()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        keinKalenderblatt(lauf);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        QVERIFY(neuerTermin(x, haupt));
        QVERIFY(tasten(x, haupt, {QStringLiteral("alt+d"), QStringLiteral("b")}));
        const QString frage = x.fensterId(QStringLiteral("Beenden"));
        QVERIFY2(!frage.isEmpty(), qPrintable(lauf.fehlerausgabe()));
        QVERIFY(tasten(x, frage, {QStringLiteral("Return")}));
        QVERIFY(!x.fensterId(QStringLiteral("Beenden"), true).isEmpty());
        QTest::qWait(1000);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(x.fensterId(QStringLiteral("Delvor Eingabe")), haupt);
        QVERIFY(!lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).contains(kNeueMeldung));
        // The edit is still there: the save at the end writes it.
        QVERIFY(tasten(x, haupt, {QStringLiteral("F12")}));
        QVERIFY(lauf.beendet());
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QVERIFY2(lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).contains(QStringLiteral("Alle   ") + kNeueMeldung),
                 qPrintable(lesen(lauf.daten + QStringLiteral("/Delvor.vrd"))));
    }

    void schliessenWaehrendLaden_data()
    {
        QTest::addColumn<QStringList>("schliessen");
        QTest::addColumn<bool>("frage"); // the quit question follows, answered by its default
        QTest::newRow("F12") << QStringList{"F12"} << false;
        QTest::newRow("Beenden") << QStringList{"alt+d", "b"} << true;
    }
    // The editor closed during a load of 300 records from an exchange file:
    // the window stays until the load has stopped, a box names how many
    // records it took, and the close runs as always (F12 saves; "Beenden"
    // asks, and its default keeps the window, which no one closes then but
    // the user). No process of the editor is left, and a new start finds
    // the data file as the close left it.
    void schliessenWaehrendLaden()
    {
        QFETCH(QStringList, schliessen);
        QFETCH(bool, frage);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        QStringList zeilen;
        for (int i = 1; i <= 300; ++i)
            zeilen << QDate(2027, 5, 1).addDays(i).toString(QStringLiteral("yyyyMMdd"))
                          + QStringLiteral("-   -   -         -   Alle   Austausch-%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString austausch = TestUmgebung::writeFile(lauf.umgebung.root() + QStringLiteral("/Dreihundert.dx$"), zeilen);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        // "Bearbeiten", "Terminaustausch", "Termin(e) laden...", the file.
        QVERIFY(tasten(x, haupt, {QStringLiteral("alt+b"), QStringLiteral("t"), QStringLiteral("Down"),
                                  QStringLiteral("Return")}));
        const QString dialog = x.fensterId(QStringLiteral("Wähle gespeicherte Termine"));
        QVERIFY(!dialog.isEmpty());
        QVERIFY(tasten(x, dialog, {QStringLiteral("ctrl+a"), u'"' + austausch, QStringLiteral("Return")}));
        QVERIFY(!x.fensterId(QStringLiteral("Wähle gespeicherte Termine"), true).isEmpty());
        QTest::qWait(1500);
        QVERIFY(tasten(x, haupt, schliessen));
        const QString box = x.fensterId(QStringLiteral("Termin(e) laden"));
        QVERIFY2(!box.isEmpty(), qPrintable(lauf.log()));
        QCOMPARE(x.sichtbaresFenster(QStringLiteral("Delvor Eingabe")), haupt);
        const QRegularExpression zeile(QStringLiteral("Termin\\(e\\) laden angehalten: (\\d+) von 300 Terminen übernommen"));
        QVERIFY(lauf.warteAufLog(QStringLiteral("Termin(e) laden angehalten: ")));
        const int genommen = zeile.match(lauf.log()).captured(1).toInt();
        QVERIFY2(genommen >= 1 && genommen < 300, qPrintable(lauf.log()));
        // The load took no more while the box stood.
        QTest::qWait(1000);
        QCOMPARE(lauf.log().count(QStringLiteral("laden angehalten")), 1);
        QVERIFY(tasten(x, box, {QStringLiteral("Return")}));
        if (frage) {
            const QString beenden = x.fensterId(QStringLiteral("Beenden"));
            QVERIFY(!beenden.isEmpty());
            QVERIFY(tasten(x, beenden, {QStringLiteral("Return")}));
            QVERIFY(!x.fensterId(QStringLiteral("Beenden"), true).isEmpty());
            QTest::qWait(1500);
            QCOMPARE(lauf.prozess.state(), QProcess::Running);
            QCOMPARE(x.sichtbaresFenster(QStringLiteral("Delvor Eingabe")), haupt);
            QVERIFY(x.fensterNamen(QStringLiteral("Termin(e) laden")).isEmpty());
            QVERIFY(tasten(x, haupt, {QStringLiteral("F12")}));
        }
        QVERIFY(lauf.beendet());
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QCOMPARE(prozesseMit(lauf.daten), 0);
        const QString datei = lauf.daten + QStringLiteral("/Delvor.vrd");
        const QString gespeichert = lesen(datei);
        QCOMPARE(gespeichert.count(QStringLiteral("\r\n")), 1 + 3 + genommen);
        const QString letzter = QStringLiteral("Austausch-%1").arg(genommen, 3, 10, QLatin1Char('0'));
        QVERIFY(gespeichert.contains(letzter + QStringLiteral("\r\n")));

        // A new start loads the file as the close left it.
        QVERIFY(lauf.starten({QStringLiteral("/GeheZu:") + letzter}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("/GeheZu:") + letzter + QStringLiteral(": Termin ")
                               + QString::number(3 + genommen)),
                 qPrintable(lauf.log()));
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(lesen(datei), gespeichert);
    }

    // The data folder's medium turns read-only under the running editor:
    // closing says why in the save box, without the program-error box, and
    // Abbrechen keeps the window with the edit; with room again the next
    // close saves it.
    void schreibgeschuetztBeimSchliessen()
    {
        if (::geteuid() != 0)
            QSKIP("Einhängen eines Datenträgers braucht root");
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        keinKalenderblatt(lauf);
        EigenerDatentraeger traeger(lauf.umgebung.root() + QStringLiteral("/traeger"));
        if (!traeger.eingehaengt)
            QSKIP("Einhängen ist hier nicht erlaubt");
        QVERIFY(QFile::copy(lauf.daten + QStringLiteral("/Delvor.vrd"), traeger.ordner + QStringLiteral("/Delvor.vrd")));
        // The debug log lies off the medium, so it is written on when the
        // medium is read-only.
        QVERIFY(QFile::link(lauf.umgebung.root() + QStringLiteral("/Debug.txt"), traeger.ordner + QStringLiteral("/Debug.txt")));
        lauf.daten = traeger.ordner;
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
        QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.log()));
        const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        QVERIFY(!haupt.isEmpty());
        QVERIFY(neuerTermin(x, haupt));
        const QString datei = traeger.ordner + QStringLiteral("/Delvor.vrd");
        const QString vorher = lesen(datei);
        QVERIFY(traeger.nurLesbarMachen());

        QVERIFY(tasten(x, haupt, {QStringLiteral("F12")}));
        const QString box = x.fensterId(QStringLiteral("Daten speichern"));
        QVERIFY2(!box.isEmpty(), qPrintable(lauf.log()));
        QVERIFY(lauf.warteAufLog(QStringLiteral("Termine nicht gespeichert: Die Termine konnten nicht in die Datei '") + datei
                              + QStringLiteral("' geschrieben werden: der Datenträger ist schreibgeschützt.")));
        QVERIFY(x.fensterNamen(QStringLiteral("Fehler im Programm")).isEmpty());
        QVERIFY(tasten(x, box, {QStringLiteral("Escape")}));
        QVERIFY(!x.fensterId(QStringLiteral("Daten speichern"), true).isEmpty());
        QTest::qWait(1000);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        QCOMPARE(x.fensterId(QStringLiteral("Delvor Eingabe")), haupt);
        QCOMPARE(lesen(datei), vorher);

        QVERIFY(traeger.beschreibbarMachen());
        QVERIFY(tasten(x, haupt, {QStringLiteral("F12")}));
        QVERIFY(lauf.beendet());
        QCOMPARE(lauf.prozess.exitCode(), 0);
        QVERIFY2(lesen(datei).contains(QStringLiteral("Alle   ") + kNeueMeldung), qPrintable(lesen(datei)));
    }

    // A read-only run, by the switch or by the marker file beside the
    // program, leaves the data folder's debug log as it was, also with
    // Ctrl+Shift held at its start, which switches the log on for the run. A
    // run that may write starts a fresh log there (the setting stays off),
    // the write check's lines after its header.
    void debugLogBeimStart_data()
    {
        QTest::addColumn<QString>("art"); // "Schalter", "ReadOnly.txt" or "" (may write)
        QTest::addColumn<bool>("strgUmschalt");
        QTest::newRow("Schalter /readonly") << "Schalter" << false;
        QTest::newRow("ReadOnly.txt beim Programm") << "ReadOnly.txt" << false;
        QTest::newRow("Schalter /readonly, Strg+Umschalt gehalten") << "Schalter" << true;
        QTest::newRow("beschreibbar, Strg+Umschalt gehalten") << "" << true;
    }

    void debugLogBeimStart()
    {
        QFETCH(QString, art);
        QFETCH(bool, strgUmschalt);
        const bool nurLesen = !art.isEmpty();
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());
        Lauf lauf;
        const QString zuvrig = lauf.zuvrig();
        if (strgUmschalt)
            lauf.einstellungenSchreiben(QStringLiteral("0"));
        const QByteArray frueher = "alter Lauf\r\n";
        TestUmgebung::writeBytes(lauf.debug(), frueher);
        QString programm;
        QStringList schalter;
        if (art == QLatin1String("ReadOnly.txt")) {
            const QString ordner = lauf.umgebung.root() + QStringLiteral("/Programm");
            programm = programmKopie(ordner, QStringLiteral("Delvor_Eingabe"));
            QVERIFY(!programm.isEmpty());
            TestUmgebung::writeFile(ordner + QStringLiteral("/ReadOnly.txt"), {});
        } else if (nurLesen) {
            schalter << QStringLiteral("/readonly");
        }
        lauf.aufAnzeige(x);
        if (strgUmschalt)
            schirm.tasten({XK_Control_L, XK_Shift_L}, true);
        QVERIFY(lauf.starten(schalter, programm));
        const QString haupt = x.fensterId(nurLesen ? QStringLiteral("Delvor Eingabe - nur Leserechte")
                                                    : QStringLiteral("Delvor Eingabe"));
        QVERIFY2(!haupt.isEmpty(), qPrintable(lauf.fehlerausgabe()));
        schirm.tasten({}, false);
        // Nothing changed (and "Speichern und Beenden" is off when read-only):
        // "Beenden" quits without a question.
        QVERIFY(tasten(x, haupt, {QStringLiteral("alt+d"), QStringLiteral("b")}));
        QVERIFY(lauf.beendet());
        if (nurLesen) {
            QCOMPARE(testDateiBytes(lauf.debug()), frueher);
        } else {
            const QString log = lauf.log();
            QVERIFY2(!log.contains(QStringLiteral("alter Lauf")), qPrintable(log));
            QVERIFY2(pruefungNachDemKopf(log), qPrintable(log));
            QVERIFY(log.contains(QStringLiteral("Programm-Ende")));
            QVERIFY(lesen(zuvrig).contains(QStringLiteral("DebugMode=0")));
        }
    }

    // No switch: the data folder's "/p" and "/n" trigger nothing; the editor
    // waits for its user.
    void pfadOhneSchalter()
    {
        Lauf lauf;
        QVERIFY(lauf.starten({}));
        QVERIFY(lauf.warteAufLog(QStringLiteral("Main geladen")));
        QTest::qWait(1500);
        QCOMPARE(lauf.prozess.state(), QProcess::Running);
        const QString log = lauf.log();
        // The write check's lines, after the header.
        QVERIFY2(pruefungNachDemKopf(log), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("/autoprint")));
        QVERIFY(!log.contains(QStringLiteral("/Einstellungen")));
        QVERIFY(!log.contains(QStringLiteral("/GeheZu")));
    }

    void fremdeOderGeschuetzteDatendatei_data()
    {
        QTest::addColumn<bool>("klebrig"); // else: a writable Archiv.vrd beside a read-only Delvor.vrd
        QTest::newRow("klebriger Ordner, Datei eines anderen Benutzers") << true;
        QTest::newRow("beschreibbares Archiv.vrd neben schreibgeschützter Delvor.vrd") << false;
    }
    // The data file a save would replace decides, not any other "*.vrd" of
    // its folder: in a shared folder with the sticky bit another user's data
    // file, open to everyone (0666), may be written but not replaced, as every
    // save does; a read-only Delvor.vrd stays so beside a writable Archiv.vrd.
    // The editor (the first run as the user nobody) opens read-only instead
    // of failing at every save.
    void fremdeOderGeschuetzteDatendatei()
    {
        QFETCH(bool, klebrig);
        if (klebrig && ::geteuid() != 0)
            QSKIP("Nur root kann Dateien und Programme anderer Benutzer anlegen.");
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        const QByteArray daten = QFile::encodeName(lauf.daten);
        const QByteArray vrd = QFile::encodeName(lauf.daten + QStringLiteral("/Delvor.vrd"));
        QString programm;
        if (klebrig) {
            // The program file where nobody reaches it: the build may lie in
            // a folder only its owner enters (a clone in a private temporary
            // folder).
            programm = lauf.umgebung.programFolder() + u'/' + lauf.programm();
            QVERIFY(QFile::copy(qEnvironmentVariable("DELVOR_BIN_DIR") + u'/' + lauf.programm(), programm));
            QVERIFY(ausfuehren(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"),
                                                         QStringLiteral("--"), lauf.umgebung.root()}));
            QVERIFY(::chown(daten.constData(), 0, 0) == 0 && ::chmod(daten.constData(), 01777) == 0);
            QVERIFY(::chown(vrd.constData(), 0, 0) == 0 && ::chmod(vrd.constData(), 0666) == 0);
            lauf.prozess.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        } else {
            TestUmgebung::writeFile(lauf.daten + QStringLiteral("/Archiv.vrd"), {TerminDateiKopf()});
            QVERIFY(::chmod(vrd.constData(), 0444) == 0);
        }
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}, programm));
        const QString titel = x.warteAufFenster(QStringLiteral("Delvor Eingabe"));
        QVERIFY2(!titel.isEmpty(), qPrintable(lauf.fehlerausgabe()));
        QCOMPARE(titel, QStringLiteral("Delvor Eingabe - nur Leserechte"));
    }
};

DELVOR_TEST_MAIN(GuiStart)
#include "gui_start.moc"
