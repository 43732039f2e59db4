// The data backup: the targets below the backup folder, a small tree copied
// on the worker thread, a file that cannot be read counted while the rest is
// copied, an older copy replaced, a full disk that leaves the older copy
// whole, a backup folder inside a folder it backs up refused, the boxes and
// the folder opened; the program's end in the copy, which leaves no
// temporary file behind, and what an earlier killed copy left removed.
#include "DatenSichern.h"
#include "Datensicherung.h"
#include "Dialog.h"
#include "Ini.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestXServer.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

class GuiDatenSichern : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;
    QString m_ziel;

    static QString ersetzen(const QString &t) { return QString(t).replace(QStringLiteral("{jjjj-mm-tt}"), QStringLiteral("2027-03-15")); }

    QStringList geoeffnet() const
    {
        QStringList l;
        for (const Prozess::Aufruf &a : Prozess::aufgezeichnet())
            if (a.art == QLatin1String("oeffnen"))
                l << a.programm;
        return l;
    }

    static constexpr char kKindZiel[] = "DELVOR_DS_KIND_ZIEL";
    static constexpr char kKindQuelle[] = "DELVOR_DS_KIND_QUELLE";
    static constexpr char kNurAehnlich[] = "Gross.bin.~Eigen1";

    // The second process of endeMittenImKopieren: backs up the big file's
    // folder into the test's folder; its first piece never comes back.
    // anzeige: the test ends the X server, and Qt's exit(1) ends this process
    // in the copy. Else the application's quit comes, and the backup returns.
    void endeMittenImKopierenKind(bool anzeige)
    {
        const QString ordner = qEnvironmentVariable(kKindZiel);
        const QString quelle = qEnvironmentVariable(kKindQuelle);
        const QString ziel = SicherungsZiel(ordner, quelle);
        const QByteArray alt = TextDatei::readAll(ziel).toLatin1();
        QElapsedTimer seitEnde;
        // Left set: the copying thread never leaves it.
        TextDatei::setStoerung([&seitEnde, ziel, anzeige](TextDatei::Schritt s, const QString &pfad) {
            if (s != TextDatei::Schritt::Schreiben || pfad != ziel)
                return 0;
            if (!anzeige)
                QMetaObject::invokeMethod(
                    qApp,
                    [&seitEnde] {
                        seitEnde.start();
                        ProgrammEndeAnkuendigen();
                        QEvent quit(QEvent::Quit);
                        QCoreApplication::sendEvent(qApp, &quit);
                    },
                    Qt::QueuedConnection);
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
        Dialog::queueText(ordner);
        Dialog::queueAnswer(Dialog::OK);
        const bool gesichert = DatenSichern(QFileInfo(quelle).absolutePath() + u'/', QString(), {});
        QVERIFY(!anzeige);
        QVERIFY(!gesichert);
        QVERIFY(seitEnde.isValid());
        // The bound once, not once for the end's step and again for the
        // backup's return.
        QVERIFY2(seitEnde.elapsed() < 5000, qPrintable(QString::number(seitEnde.elapsed())));
        QCOMPARE(QDir(QFileInfo(ziel).absolutePath()).entryList({QStringLiteral("Gross.bin.~*")}, QDir::Files),
                 QStringList{kNurAehnlich});
        QCOMPARE(TextDatei::readAll(ziel).toLatin1(), alt);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Stat_Starts=3"});
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvr_Prn.ini"), {"[Laser]"});
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Anderes.ini"), {"[x]"});
        OrdnerInit();
        TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/Tipps.Bot"), {"Tipp"});
        TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/Vorlagen/Brief.txt"), {"Brief"});
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.vrd"), {"..Delvorin 2026", "20270315"});
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        m_ziel = m_env->root() + QStringLiteral("/sicherung");
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_env.reset();
    }

    void ziel_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Linux path keeps its first folder") << "/mnt/S" << "/home/a/Daten" << "/mnt/S/home/a/Daten";
        QTest::newRow("backup folder with final /") << "/mnt/S/" << "/home/a/x.txt" << "/mnt/S/home/a/x.txt";
        QTest::newRow("drive removed") << "E:\\Sicherung" << "D:\\Termine\\Daten\\*.*" << "E:/Sicherung/Termine/Daten/*.*";
        QTest::newRow("network root removed") << "/mnt/S" << "\\\\server\\share\\Daten" << "/mnt/S/Daten";
    }
    void ziel()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, pfad);
        QFETCH(QString, ziel);
        QCOMPARE(SicherungsZiel(ordner, pfad), ziel);
    }

    void postenText()
    {
        QCOMPARE(SicherungsPostenText(QStringLiteral("/a/b///")), QStringLiteral("/a/b/*.*"));
        QCOMPARE(SicherungsPostenText(QStringLiteral("/a/Zuvr*.ini")), QStringLiteral("/a/Zuvr*.ini"));
    }

    void kleinerBaum()
    {
        Dialog::queueText(m_ziel + QStringLiteral("/{jjjj-mm-tt}/"));
        Dialog::queueAnswer(Dialog::OK);
        SicherungsErgebnis e;
        QVERIFY(DatenSichern(QString(), QString(), &GuiDatenSichern::ersetzen, &e));
        const QString ordner = m_ziel + QStringLiteral("/2027-03-15");
        // Program, data and the settings files Zuvr*.ini, each below its own path.
        const QStringList erwartet{ordnerPrg + QStringLiteral("/Tipps.Bot"), ordnerPrg + QStringLiteral("/Vorlagen/Brief.txt"),
                                   ordnerDat + QStringLiteral("/Delvor.vrd"), ordnerSub + QStringLiteral("/Zuvrig.ini"),
                                   ordnerSub + QStringLiteral("/Zuvr_Prn.ini")};
        for (const QString &q : erwartet) {
            const QString z = SicherungsZiel(ordner, q);
            QVERIFY2(QFile::exists(z), qPrintable(z));
            QCOMPARE(TextDatei::readAll(z), TextDatei::readAll(q));
        }
        QVERIFY(!QFile::exists(SicherungsZiel(ordner, ordnerSub + QStringLiteral("/Anderes.ini"))));
        QVERIFY(e.fehler.isEmpty());
        QVERIFY(e.kopiert >= erwartet.size());
        // The typed folder is stored as typed; the confirmation names target and items.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DSOrdner")), m_ziel + QStringLiteral("/{jjjj-mm-tt}/"));
        const Dialog::Shown frage = Dialog::shown().value(1);
        QCOMPARE(frage.title, QStringLiteral("Datensicherung - Zuvrigs-Delvor"));
        QCOMPARE(frage.style, int(Dialog::OKCancel | Dialog::Exclamation));
        QVERIFY(frage.text.startsWith(QStringLiteral("Ganz wichtig: Diese Funktion ist nur eine Zwischenlösung")));
        QVERIFY(frage.text.contains(QStringLiteral("Folgende Dateien werden nach\r\n") + ordner + QStringLiteral(" gesichert:")));
        QVERIFY(frage.text.contains(ordnerDat + QStringLiteral("/*.*")));
        QVERIFY(frage.text.contains(ordnerSub + QStringLiteral("/Zuvr*.ini")));
        // The end says that the backup is done and where it went.
        QCOMPARE(Dialog::shown().size(), 3);
        QCOMPARE(Dialog::shown()[2].style, int(Dialog::Information));
        QVERIFY(Dialog::shown()[2].text.startsWith(QStringLiteral("Die Datensicherung ist fertig: ")));
        QVERIFY(Dialog::shown()[2].text.contains(QStringLiteral("»") + ordner + QStringLiteral("« gesichert.")));
        QCOMPARE(geoeffnet().size(), 1);
        QCOMPARE(QUrl(geoeffnet().first()).toLocalFile(), ordner);
    }

    void ungelesenGezaehlt()
    {
        // A broken link and, where the rights allow it, a file nobody may read.
        QFile::link(ordnerDat + QStringLiteral("/fehlt.txt"), ordnerDat + QStringLiteral("/kaputt.lnk"));
        const QString gesperrt = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/gesperrt.txt"), {"x"});
        QFile::setPermissions(gesperrt, QFileDevice::Permissions());
        // An older copy is replaced.
        TestUmgebung::writeFile(SicherungsZiel(m_ziel, ordnerDat + QStringLiteral("/Delvor.vrd")), {"alt"});
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueAnswer(Dialog::OK);
        SicherungsErgebnis e;
        {
            OhneDacOverride ohne;
            QVERIFY(DatenSichern(QString(), QString(), {}, &e));
        }
        QVERIFY(e.fehler.contains(ordnerDat + QStringLiteral("/kaputt.lnk")));
        QVERIFY(e.kopiert >= 5);
        QCOMPARE(TextDatei::readAll(SicherungsZiel(m_ziel, ordnerDat + QStringLiteral("/Delvor.vrd"))),
                 TextDatei::readAll(ordnerDat + QStringLiteral("/Delvor.vrd")));
        QVERIFY(QFile::exists(SicherungsZiel(m_ziel, ordnerPrg + QStringLiteral("/Vorlagen/Brief.txt"))));
        const Dialog::Shown bericht = Dialog::shown().last();
        QVERIFY2(bericht.text.contains(QStringLiteral(" nicht gesichert werden:")), qPrintable(bericht.text));
        QVERIFY(bericht.text.contains(QStringLiteral("kaputt.lnk")));
        QCOMPARE(geoeffnet().size(), 1);
        QFile::setPermissions(gesperrt, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Here the data folder lies in the program folder, so two items take its
    // files: each is copied and counted once, and the box gives the number
    // that stands in the backup folder. A file that cannot be copied counts
    // apart, and a pipe is never opened (reading it would wait for ever).
    void zaehltWasKopiertWurde_data()
    {
        QTest::addColumn<QString>("stoerung");
        QTest::newRow("alles kopiert") << QString();
        QTest::newRow("ein kaputter Verweis") << "verweis";
        QTest::newRow("eine Pipe") << "pipe";
    }
    void zaehltWasKopiertWurde()
    {
        QFETCH(QString, stoerung);
        QVERIFY(ordnerDat.startsWith(ordnerPrg + u'/'));
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Notizen.txt"), {"n"});
        const QString stoerer = ordnerDat + QStringLiteral("/stoerer");
        if (stoerung == QLatin1String("verweis"))
            QVERIFY(QFile::link(ordnerDat + QStringLiteral("/fehlt.txt"), stoerer));
        else if (stoerung == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(stoerer).constData(), 0600), 0);
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        SicherungsErgebnis e;
        QVERIFY(DatenSichern(QString(), QString(), {}, &e));
        int liegen = 0;
        for (QDirIterator it(m_ziel, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++liegen;
        QCOMPARE(e.kopiert, liegen);
        QCOMPARE(e.fehler, stoerung.isEmpty() ? QStringList() : QStringList{stoerer});
        const QString box = Dialog::shown().last().text;
        const QString anzahl = QStringLiteral("%1 Dateien wurden nach »").arg(liegen) + m_ziel + QStringLiteral("« gesichert");
        if (stoerung.isEmpty())
            QVERIFY2(box.startsWith(QStringLiteral("Die Datensicherung ist fertig: ") + anzahl + u'.'), qPrintable(box));
        else
            QVERIFY2(box.startsWith(anzahl + QStringLiteral(", 1 konnte nicht gesichert werden:")), qPrintable(box));
        if (stoerung == QLatin1String("pipe"))
            QVERIFY2(box.contains(QStringLiteral("'") + stoerer + QStringLiteral("' ist keine gewöhnliche Datei und wurde "
                                                                                "nicht gesichert.")),
                     qPrintable(box));
    }

    // The backup folder opens only where the desktop has a program for
    // folders; else the one box at the end says why, and no second one
    // follows.
    void ordnerNurWoDerDesktopKann_data()
    {
        QTest::addColumn<bool>("kann");
        QTest::newRow("Programm für Ordner") << true;
        QTest::newRow("kein Programm für Ordner") << false;
    }
    void ordnerNurWoDerDesktopKann()
    {
        QFETCH(bool, kann);
        Prozess::setAntwort(kann);
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        QVERIFY(DatenSichern(QString(), QString(), {}));
        QCOMPARE(Dialog::shown().size(), 3);
        const QString warum = QStringLiteral("Der Sicherungsordner wird nicht geöffnet: Auf diesem Rechner ist kein "
                                             "Programm eingerichtet, das Ordner öffnet.");
        const QString box = Dialog::shown().last().text;
        QVERIFY2(box.startsWith(QStringLiteral("Die Datensicherung ist fertig: ")), qPrintable(box));
        QCOMPARE(box.endsWith(warum), !kann);
        QCOMPARE(geoeffnet().size(), kann ? 1 : 0);
    }

    // The program's end asked for by the time the copy begins (a signal
    // that came during the questions) halts it before the first file: the
    // backup ends as not done, copies nothing and opens no folder.
    void keinOrdnerNachDemEnde()
    {
        Prozess::setAntwort(true);
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        ProgrammEndeAnkuendigen();
        const bool gesichert = DatenSichern(QString(), QString(), {});
        Statistik::zuruecksetzen();
        QVERIFY(!gesichert);
        QVERIFY(!QFileInfo::exists(SicherungsZiel(m_ziel, ordnerDat + QStringLiteral("/Delvor.vrd"))));
        QVERIFY(geoeffnet().isEmpty());
    }

    // The program's end during the copy (the application's Quit, as a
    // signal brings it) halts the copy between two pieces: the file under
    // way keeps its older copy, and the backup ends as not done, with no box
    // after the question and no folder opened.
    void endeHaeltDieKopie()
    {
        const QString quelle = ordnerDat + QStringLiteral("/Gross.bin");
        {
            QFile f(quelle);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(8 << 20)); // sparse, eight pieces
        }
        const QString ziel = SicherungsZiel(m_ziel, quelle);
        TestUmgebung::writeFile(ziel, {"gute alte Sicherung"});
        const QByteArray alt = TextDatei::readAll(ziel).toLatin1();
        std::atomic<bool> gesendet{false};
        int stuecke = 0; // on the copying thread only
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &pfad) {
            if (s != TextDatei::Schritt::Schreiben || pfad != ziel || ++stuecke != 1)
                return 0;
            QMetaObject::invokeMethod(
                qApp,
                [&gesendet] {
                    ProgrammEndeAnkuendigen();
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(qApp, &quit);
                    gesendet = true;
                },
                Qt::QueuedConnection);
            // The copy stands until the end has been through the event
            // filters (the halt waits its few seconds for this thread).
            QDeadlineTimer frist(60000);
            while (!gesendet && !frist.hasExpired())
                QThread::msleep(5);
            return 0;
        });
        // Handed on after the backup's filter: the test's own loops stay.
        struct QuitSchlucken : QObject
        {
            bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Quit; }
        } schlucken;
        qApp->installEventFilter(&schlucken);
        const auto zurueck = qScopeGuard([&] {
            TextDatei::setStoerung({});
            qApp->removeEventFilter(&schlucken);
            Statistik::zuruecksetzen();
        });
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        const bool gesichert = DatenSichern(QString(), QString(), {});
        QVERIFY(gesendet);
        QVERIFY(!gesichert);
        QCOMPARE(TextDatei::readAll(ziel).toLatin1(), alt);
        QCOMPARE(QDir(QFileInfo(ziel).absolutePath()).entryList({QStringLiteral("*.~*")}, QDir::Files), QStringList());
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY(geoeffnet().isEmpty());
    }

    // The program's end while a big file is copied and the copy does not
    // come back (a disk that hangs): the application's quit, or the display's
    // end, by which Qt's X11 platform calls exit(1). The stop waits 3 s in all,
    // then removes the file's temporary copy; the older copy stays whole, and
    // so does a file of the backup that is named like a temporary copy. Run
    // by a second process of this test, which the end really ends.
    void endeMittenImKopieren_data()
    {
        QTest::addColumn<bool>("anzeige"); // the X server goes, not the quit
        QTest::newRow("Programmende") << false;
        QTest::newRow("Anzeigeende") << true;
    }
    void endeMittenImKopieren()
    {
        QFETCH(bool, anzeige);
        if (qEnvironmentVariableIsSet(kKindZiel)) {
            endeMittenImKopierenKind(anzeige);
            return;
        }
        std::optional<TestXServer> x;
        if (anzeige) {
            x.emplace();
            DELVOR_X_SERVER_NOETIG(*x);
        }
        const QString quelle = m_env->root() + QStringLiteral("/gross/Gross.bin");
        QVERIFY(QDir().mkpath(QFileInfo(quelle).absolutePath()));
        {
            QFile f(quelle);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(8 << 20)); // sparse, eight pieces
        }
        const QString ziel = SicherungsZiel(m_ziel, quelle);
        TestUmgebung::writeFile(ziel, {"gute alte Sicherung"});
        const QByteArray alt = TextDatei::readAll(ziel).toLatin1();
        // The user's, in the folder backed up and backed up before.
        const QString aehnlich = QFileInfo(quelle).absolutePath() + u'/' + QLatin1String(kNurAehnlich);
        TestUmgebung::writeFile(aehnlich, {"meins"});
        TestUmgebung::writeFile(SicherungsZiel(m_ziel, aehnlich), {"meins"});
        const auto teilkopien = [&ziel] {
            return QDir(QFileInfo(ziel).absolutePath()).entryList({QStringLiteral("Gross.bin.~*")}, QDir::Files);
        };

        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKindZiel), m_ziel);
        env.insert(QString::fromLatin1(kKindQuelle), quelle);
        kind.setProcessEnvironment(anzeige ? x->umgebung(env) : env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("endeMittenImKopieren:") + QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(kind.waitForStarted());
        if (anzeige) {
            // The big file is under way.
            QTRY_VERIFY_WITH_TIMEOUT(teilkopien().size() > 1 || kind.state() == QProcess::NotRunning, 30000);
            x->toeten();
        }
        const bool geendet = kind.waitForFinished(30000);
        const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
        QVERIFY2(geendet, qPrintable(ausgabe));
        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        if (anzeige) {
            QVERIFY2(kind.exitCode() == 1 && ausgabe.contains(QLatin1String("The X11 connection broke")),
                     qPrintable(ausgabe));
        } else {
            QVERIFY2(kind.exitCode() == 0, qPrintable(ausgabe));
        }
        QCOMPARE(teilkopien(), QStringList{kNurAehnlich});
        QCOMPARE(TextDatei::readAll(ziel).toLatin1(), alt);
        QCOMPARE(TextDatei::readAll(SicherungsZiel(m_ziel, aehnlich)), QStringLiteral("meins\r\n"));
    }

    // A copy killed half-way in an earlier run left its temporary file
    // beside its target: the next backup into that folder removes it before
    // it copies, also beside a file it cannot copy this time. Files that only
    // look alike stay: another name, no target of this backup, a link, one
    // changed within the last minute (a write may be running).
    void liegengebliebeneTeilkopien()
    {
        QVERIFY(QFile::link(ordnerDat + QStringLiteral("/fehlt.txt"), ordnerDat + QStringLiteral("/kaputt.lnk")));
        const QString ordner = QFileInfo(SicherungsZiel(m_ziel, ordnerDat + QStringLiteral("/Delvor.vrd"))).absolutePath();
        const QStringList unsere{QStringLiteral("Delvor.vrd.~t6Fh5r"), QStringLiteral("kaputt.lnk.~Ab3xZ9")};
        const QStringList fremde{QStringLiteral("Delvor.vrd.~t6Fh5"),  QStringLiteral("Delvor.vrd.~t6Fh5r7"),
                                 QStringLiteral("Delvor.vrd.~t6F-5r"), QStringLiteral("Delvor.vrd~t6Fh5r"),
                                 QStringLiteral("Fremd.txt.~t6Fh5r"),  QStringLiteral("Delvor.vrd.~Verwei")};
        const QString frisch = QStringLiteral("Delvor.vrd.~frisch");
        const QString eigenes = TestUmgebung::writeFile(ordner + QStringLiteral("/Eigenes.txt"), {"meins"});
        for (const QString &name : unsere + fremde + QStringList{frisch}) {
            const QString pfad = ordner + u'/' + name;
            if (name.endsWith(QLatin1String("Verwei")))
                QVERIFY(QFile::link(eigenes, pfad));
            else
                TestUmgebung::writeFile(pfad, {"halb"});
            if (name == frisch)
                continue;
            // Two hours old, the link itself too.
            const timespec zeit{::time(nullptr) - 7200, 0};
            const timespec zeiten[2] = {zeit, zeit};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, AT_SYMLINK_NOFOLLOW) == 0);
        }
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueAnswer(Dialog::OK);
        SicherungsErgebnis e;
        QVERIFY(DatenSichern(QString(), QString(), {}, &e));
        QCOMPARE(e.fehler, QStringList{ordnerDat + QStringLiteral("/kaputt.lnk")});
        for (const QString &name : unsere)
            QVERIFY2(!QFileInfo(ordner + u'/' + name).exists(), qPrintable(name));
        for (const QString &name : fremde + QStringList{frisch})
            QVERIFY2(QFileInfo(ordner + u'/' + name).isSymLink() || QFileInfo::exists(ordner + u'/' + name),
                     qPrintable(name));
        QCOMPARE(TextDatei::readAll(eigenes), QStringLiteral("meins\r\n"));
    }

    void abbruchImOrdner()
    {
        IniWrite(QString(), QString(), QStringLiteral("DSOrdner"), QStringLiteral("/alt/{hh-mm}"));
        Dialog::queueText(QString());
        QVERIFY(!DatenSichern(QString(), QString(), {}));
        QCOMPARE(Dialog::shown().first().text.isEmpty(), false);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DSOrdner")), QStringLiteral("/alt/{hh-mm}"));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(geoeffnet().isEmpty());
    }

    void abbruchInBestaetigung()
    {
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::Cancel);
        QVERIFY(!DatenSichern(QString(), QString(), {}));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DSOrdner")), m_ziel);
        QVERIFY(!QDir(m_ziel).exists());
        QVERIFY(geoeffnet().isEmpty());
    }

    void vorgabeImDokumentenordner()
    {
        // Unattended, the input box keeps its proposal and the confirmation
        // takes OK: the proposal lies in the documents folder, not in a
        // temporary folder that may be emptied at the next start.
        SicherungsErgebnis e;
        QVERIFY(DatenSichern(QString(), QString(), &GuiDatenSichern::ersetzen, &e));
        const QString vorgabe = GetSpecialFolder(5) + QStringLiteral("/DS Zuvrigs-Delvor {jjjj-mm-tt} {hh-mm}");
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DSOrdner")), vorgabe);
        QVERIFY(e.fehler.isEmpty());
        QVERIFY(QFile::exists(SicherungsZiel(ersetzen(vorgabe), ordnerDat + QStringLiteral("/Delvor.vrd"))));
    }

    void vorgabeOhneZuhause_data()
    {
        QTest::addColumn<bool>("temp"); // a temporary folder is known
        QTest::newRow("temporärer Ordner") << true;
        QTest::newRow("kein Ordner") << false;
    }
    // A home that is not known (the file system's root) has no documents
    // folder: the proposal lies in the temporary folder, and without one
    // there is none, so an answer left as it came backs up nothing. Never
    // at the root.
    void vorgabeOhneZuhause()
    {
        QFETCH(bool, temp);
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", "/");
        if (!temp)
            ordnerTmp.clear();
        QCOMPARE(GetSpecialFolder(5), QString());
        const QStringList vorher = QDir(QStringLiteral("/")).entryList({QStringLiteral("DS *")}, QDir::AllEntries);
        const auto aufraeumen = qScopeGuard([&] {
            // What a broken rule left at the root goes again.
            for (const QString &name : QDir(QStringLiteral("/")).entryList({QStringLiteral("DS *")}, QDir::AllEntries))
                if (!vorher.contains(name))
                    QDir(u'/' + name).removeRecursively();
        });
        SicherungsErgebnis e;
        QCOMPARE(DatenSichern(QString(), QString(), &GuiDatenSichern::ersetzen, &e), temp);
        const QString vorgabe = temp ? ordnerTmp + QStringLiteral("/DS Zuvrigs-Delvor {jjjj-mm-tt} {hh-mm}") : QString();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DSOrdner")), vorgabe);
        QCOMPARE(QDir(QStringLiteral("/")).entryList({QStringLiteral("DS *")}, QDir::AllEntries), vorher);
    }

    // A backup folder inside a folder it backs up, or around one, would copy
    // nothing: it is refused with a box before anything is asked or copied.
    void sicherungsOrdnerIneinander_data()
    {
        QTest::addColumn<QString>("wo");
        QTest::newRow("inside the data folder") << "dat";
        QTest::newRow("the data folder itself") << "dat=";
        QTest::newRow("inside the program folder") << "prg";
        QTest::newRow("around the data folder") << "um";
        // Started from the desktop menu the program folder is the current one.
        QTest::newRow("relative, in the current program folder") << "relativ";
    }
    void sicherungsOrdnerIneinander()
    {
        QFETCH(QString, wo);
        const QString ordner = wo == QLatin1String("dat")    ? ordnerDat + QStringLiteral("/DS")
                               : wo == QLatin1String("dat=") ? ordnerDat + u'/'
                               : wo == QLatin1String("prg")  ? ordnerPrg + QStringLiteral("/Sicherung/neu")
                               : wo == QLatin1String("um")   ? QFileInfo(ordnerDat).absolutePath()
                                                             : QStringLiteral("Sicherung");
        Dialog::queueText(ordner);
        SicherungsErgebnis e;
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(ordnerPrg);
        const bool lief = DatenSichern(QString(), QString(), {}, &e);
        QDir::setCurrent(vorher);
        QVERIFY(!lief);
        QCOMPARE(e.kopiert, 0);
        QCOMPARE(Dialog::shown().size(), 2);
        const Dialog::Shown box = Dialog::shown().last();
        QCOMPARE(box.title, QStringLiteral("Datensicherung - Zuvrigs-Delvor"));
        QVERIFY2(box.text.contains(QStringLiteral("liegen ineinander: So würde nichts gesichert.")), qPrintable(box.text));
        QVERIFY(!QDir(ordnerDat + QStringLiteral("/DS")).exists());
        QVERIFY(!QDir(ordnerPrg + QStringLiteral("/Sicherung")).exists());
        QVERIFY(geoeffnet().isEmpty());
    }

    // A full disk while the data file is copied: the older copy stays whole,
    // the file counts as failed and the box names it with the reason.
    void volleFestplatte()
    {
        const QString quelle = ordnerDat + QStringLiteral("/Delvor.vrd");
        TestUmgebung::writeFile(quelle, {"..Delvorin 2026", QString(5000, u'x')});
        const QString ziel = SicherungsZiel(m_ziel, quelle);
        TestUmgebung::writeFile(ziel, {"..Delvorin 2026", "gute alte Sicherung"});
        const QByteArray alt = TextDatei::readAll(ziel).toLatin1();
        TextDatei::setStoerung([quelle](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad.endsWith(QLatin1String("/Delvor.vrd")) && pfad != quelle
                       ? ENOSPC
                       : 0;
        });
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueAnswer(Dialog::OK);
        SicherungsErgebnis e;
        const bool lief = DatenSichern(QString(), QString(), {}, &e);
        TextDatei::setStoerung({});
        QVERIFY(lief);
        QCOMPARE(TextDatei::readAll(ziel).toLatin1(), alt);
        // Here the data folder lies in the program folder: both items take it,
        // it is copied once.
        QCOMPARE(e.fehler, QStringList{quelle});
        QVERIFY(e.kopiert >= 4);
        const QString grund = QStringLiteral("Die Datei '") + ziel
                              + QStringLiteral("' konnte nicht geschrieben werden: der Datenträger ist voll.");
        QCOMPARE(QStringList(e.gruende).filter(grund).size(), e.fehler.size());
        const Dialog::Shown bericht = Dialog::shown().last();
        QVERIFY2(bericht.text.contains(QStringLiteral("1 konnte nicht gesichert werden:")), qPrintable(bericht.text));
        QVERIFY2(bericht.text.contains(grund), qPrintable(bericht.text));
        // No temporary file of the failed copy is left beside the old one.
        QCOMPARE(QDir(QFileInfo(ziel).absolutePath()).entryList({QStringLiteral("*.~*")}, QDir::Files), QStringList());
    }

    // A halt between two files or between two pieces of a file: the file
    // under way is never put in place, its older copy stays whole, no
    // temporary file is left, and nothing after it is copied or counted.
    void anhaltenLaesstAlteKopie_data()
    {
        QTest::addColumn<bool>("imStueck");
        QTest::newRow("zwischen zwei Dateien") << false;
        QTest::newRow("mitten in einer Datei") << true;
    }
    void anhaltenLaesstAlteKopie()
    {
        QFETCH(bool, imStueck);
        const QString quelle = m_env->root() + QStringLiteral("/quelle");
        const QString erste = TestUmgebung::writeFile(quelle + QStringLiteral("/a.txt"), {"a"});
        // Empty: copied at once unless the halt is asked before it.
        const QString leer = TestUmgebung::writeFile(quelle + QStringLiteral("/b.txt"), {});
        QFile::resize(leer, 0);
        // Sparse, eight pieces of 1 MiB.
        const QString gross = quelle + QStringLiteral("/c.bin");
        {
            QFile f(gross);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(8 << 20));
        }
        const QString letzte = TestUmgebung::writeFile(quelle + QStringLiteral("/d.txt"), {"d"});
        QList<SicherungsDatei> dateien;
        for (const QString &q : imStueck ? QStringList{erste, gross, letzte} : QStringList{erste, leer, gross, letzte})
            dateien.append({q, SicherungsZiel(m_ziel, q)});
        const QString grossZiel = SicherungsZiel(m_ziel, gross);
        TestUmgebung::writeFile(grossZiel, {"gute alte Sicherung"});
        const QByteArray alt = TextDatei::readAll(grossZiel).toLatin1();

        std::atomic<bool> halt{false};
        int stuecke = 0;
        if (imStueck) {
            // On the copying thread: the halt comes once the first piece of
            // the large file is written.
            TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &pfad) {
                if (s == TextDatei::Schritt::Schreiben && !pfad.endsWith(QLatin1String("/a.txt")) && ++stuecke == 1)
                    halt = true;
                return 0;
            });
        }
        const auto zurueck = qScopeGuard([] { TextDatei::setStoerung({}); });
        QList<int> gemeldet;
        const SicherungsErgebnis e = SicherungKopieren(
            dateien,
            [&](int erledigt, int) {
                gemeldet << erledigt;
                if (!imStueck)
                    halt = true;
            },
            &halt);
        QVERIFY(e.angehalten);
        QCOMPARE(e.kopiert, 1);
        QCOMPARE(e.fehler, QStringList());
        QCOMPARE(gemeldet, QList<int>{1});
        QVERIFY(QFile::exists(SicherungsZiel(m_ziel, erste)));
        QVERIFY(!QFile::exists(SicherungsZiel(m_ziel, leer)));
        QVERIFY(!QFile::exists(SicherungsZiel(m_ziel, letzte)));
        QCOMPARE(TextDatei::readAll(grossZiel).toLatin1(), alt);
        QCOMPARE(QDir(QFileInfo(grossZiel).absolutePath()).entryList({QStringLiteral("*.~*")}, QDir::Files),
                 QStringList());
        if (imStueck)
            QCOMPARE(stuecke, 1);
    }

    void extras()
    {
        const QString extra = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/extra/Notiz.txt"), {"n"});
        Dialog::queueText(m_ziel);
        Dialog::queueAnswer(Dialog::OK);
        QVERIFY(DatenSichern(extra, m_env->root() + QStringLiteral("/extra/"), {}));
        QVERIFY(QFile::exists(SicherungsZiel(m_ziel, extra)));
    }
};

DELVOR_TEST_GUI_MAIN(GuiDatenSichern)
#include "gui_datensichern.moc"
