// The log book without a window: files found by pattern, the search with its
// words, "|" and list limit, the panel texts, the marked range, the entry box
// and the delete that keeps every other byte and a private copy.
#include "BelegteSperre.h"
#include "Codepage.h"
#include "DateiSperre.h"
#include "Hinterlassenes.h"
#include "LogbuchDaten.h"
#include "OhneDacOverride.h"
#include "Anrufliste.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cerrno>

#include <memory>

using namespace Logbuch;

namespace {


QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace

class TestLogbuch : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    QString m_ordner;
    QString m_log;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        m_ordner = m_env->root() + QStringLiteral("/daten");
        QDir().mkpath(m_ordner);
        m_log = TestUmgebung::writeFile(m_ordner + QStringLiteral("/LOG_TELEWAHL.TXT"), kAnrufe);
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
    }
    void cleanup()
    {
        Uhr::reset();
        m_env.reset();
    }

    void dateienOhneFall()
    {
        TestUmgebung::writeFile(m_ordner + QStringLiteral("/log_telewahl_alt.txt"), {QStringLiteral("x")});
        TestUmgebung::writeFile(m_ordner + QStringLiteral("/Delvor.use"), {QStringLiteral("x")});
        const QStringList d = logDateien(m_ordner, QStringLiteral("Log_TeleWahl*.txt"));
        // "." sorts before "_".
        QCOMPARE(d, QStringList({m_log, m_ordner + QStringLiteral("/log_telewahl_alt.txt")}));
        QCOMPARE(logDateien(m_ordner, QStringLiteral("*.USE;nichts.*")).size(), 1);
    }

    void suchen_data()
    {
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QList<int>>("zeilen");
        QTest::newRow("leer") << QString() << QList<int>{0, 2, 4, 5, 6};
        QTest::newRow("zwei Wörter") << QStringLiteral("maier com3") << QList<int>{0};
        QTest::newRow("andere Folge") << QStringLiteral("  COM3   maier ") << QList<int>{0};
        QTest::newRow("Strich schneidet") << QStringLiteral("maier | büro") << QList<int>{0, 6};
        QTest::newRow("Umlaut ohne Fall") << QStringLiteral("BÜRO") << QList<int>{4};
        QTest::newRow("Platzhalter") << QStringLiteral("0#87") << QList<int>{2};
        QTest::newRow("Anführung") << QStringLiteral("\"com3 b\"") << QList<int>{4};
        QTest::newRow("nichts") << QStringLiteral("xyz") << QList<int>{};
    }
    void suchen()
    {
        QFETCH(QString, suche);
        QFETCH(QList<int>, zeilen);
        QStringList gelesen;
        const Suchergebnis e = Logbuch::suchen({m_log}, suche, [&](const QString &p) { gelesen << p; });
        QStringList erwartet;
        for (int i : zeilen)
            erwartet << kAnrufe[i].trimmed();
        QCOMPARE(e.eintraege, erwartet);
        QCOMPARE(e.zeilenGesamt, qint64(7));
        QCOMPARE(gelesen, QStringList{m_log});
    }

    void unlesbareDateiUebersprungen()
    {
        // A folder in the place of a log cannot be read as a file.
        const QString ordner = m_ordner + QStringLiteral("/Log_TeleWahl_kaputt.txt");
        QDir().mkpath(ordner);
        const Suchergebnis e = Logbuch::suchen({ordner, m_log}, QStringLiteral("maier"));
        QCOMPARE(e.uebersprungen, QStringList{ordner});
        QCOMPARE(e.eintraege.size(), 2);
    }

    void listenGrenze_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::newRow("32000") << 32000;
        QTest::newRow("32001") << 32001;
        QTest::newRow("70001") << 70001;
    }
    void listenGrenze()
    {
        QFETCH(int, zeilen);
        QStringList l;
        for (int i = 1; i <= zeilen; ++i)
            l << QStringLiteral("01.01.2027 00:00:00  Zeile %1").arg(i);
        const QString pfad = TestUmgebung::writeFile(m_ordner + QStringLiteral("/gross.txt"), l);
        const Suchergebnis e = Logbuch::suchen({pfad}, QString());
        QCOMPARE(e.eintraege.size(), kListenGrenze);
        QCOMPARE(e.zeilenGesamt, qint64(zeilen));
        QCOMPARE(e.eintraege.last(), l.last());
        if (zeilen == kListenGrenze) {
            QCOMPARE(e.eintraege.first(), l.first());
        } else {
            QCOMPARE(e.eintraege[0], QStringLiteral("..."));
            QCOMPARE(e.eintraege[1], l[zeilen - kListenGrenze + 1]);
        }
    }

    void panels()
    {
        const Suchergebnis e = Logbuch::suchen({m_log}, QString());
        const QDateTime jetzt = Uhr::now();
        // After a search: the last entry current and marked alone.
        Panels p = panelTexte(e.eintraege, {4}, 4, e.zeilenGesamt, jetzt);
        QCOMPARE(p.eintrag1, QStringLiteral(" Pos: 5 "));
        QCOMPARE(p.auswahl, QStringLiteral(" Markiert: 1 "));
        QCOMPARE(p.auswahlTipp, QStringLiteral("Markiert: 20,0% der angezeigten Liste / 14,3% des Logbuchs"));
        QCOMPARE(p.alter, QStringLiteral(" Alter: 30,0 Minuten "));
        QCOMPARE(p.bereich, QStringLiteral(" Spanne: 14 Tage "));
        QCOMPARE(p.bereichTipp, QStringLiteral("Spannweite der angezeigten Liste"));
        QCOMPARE(listePanel(5), QStringLiteral(" Liste: 5 "));
        QCOMPARE(listeTipp(5, 7), QStringLiteral("Einträge in der anzeigten Liste (=71,4% des Logbuchs)"));
        QCOMPARE(listeTipp(5, 0), QString());
        QCOMPARE(logPanel(12345), QStringLiteral(" Log: 12.345 "));

        // Two marked: their span; an entry without a time: no age, no span.
        p = panelTexte(e.eintraege, {0, 1}, 1, e.zeilenGesamt, jetzt);
        QCOMPARE(p.bereich, QStringLiteral(" Spanne: 25,5 Stunden "));
        QCOMPARE(p.bereichTipp, QStringLiteral("Spannweite der markierten Einträge"));
        p = panelTexte(e.eintraege, {1, 3}, 3, e.zeilenGesamt, jetzt);
        QCOMPARE(p.alter, QStringLiteral(" "));
        QCOMPARE(p.bereich, QStringLiteral(" "));
        QCOMPARE(p.bereichTipp, QString());
        // A time in the future: the distance, never negative.
        p = panelTexte({QStringLiteral("15.03.2027 09:30:00  später")}, {0}, 0, 1, jetzt);
        QCOMPARE(p.alter, QStringLiteral(" Alter: 1,0 Stunden "));
        // "..." first and one mark: no span.
        p = panelTexte({QStringLiteral("..."), e.eintraege[0]}, {1}, 1, 1, jetzt);
        QCOMPARE(p.bereich, QStringLiteral(" "));
    }

    void bereich()
    {
        const std::optional<QString> t = bereichText({kAnrufe[2], QStringLiteral("ohne"), kAnrufe[0]});
        QVERIFY(t);
        QCOMPARE(*t, QStringLiteral("2 markierte Eintragungen gefunden.\r\n\r\nDer Bereich\r\n"
                                    "01.03.2027 10:00:00 - 02.03.2027 11:30:00\r\numfasst\r\n25,5 Stunden.\r\n\r\n"
                                    "Das entspricht 25,5 Stunden/1 = 25,5 Stunden je Eintrag"));
        QVERIFY(!bereichText({kAnrufe[0], QStringLiteral("..."), kAnrufe[5]}));
        // The same second twice: a span of zero.
        QVERIFY(bereichText({kAnrufe[0], kAnrufe[0]})->contains(QStringLiteral("umfasst\r\n0 Sekunden.")));
    }

    void eintragBox()
    {
        QCOMPARE(eintragText(QStringLiteral("kurz, a=b")), QStringLiteral("kurz, a=b"));
        const QString lang = QStringLiteral("01.03.2027 10:00:00  Wahl=0123, Port COM3. Mit / Ohne\tEnde")
                             + QString(30, u'x');
        QCOMPARE(eintragText(lang), QStringLiteral("01.03.2027 10:00:00  Wahl\r\n0123\r\nPort COM3.\r\nMit\r\nOhne\r\nEnde")
                                        + QString(30, u'x'));
    }

    void loeschenBehaeltDenRest()
    {
        // Non-ASCII bytes, a LF-only line and a line differing in case stay as they were.
        const QByteArray vorher = QByteArray("01.03.2027 10:00:00  Wahl 1 \xfc" "ber COM3\r\n")
                                  + "  02.03.2027 11:00:00  Wahl 2  \r\n" + "\r\n" + "   \r\n"
                                  + "02.03.2027 11:00:00  WAHL 2\n" + "02.03.2027 11:00:00  Wahl 2\r\n"
                                  + "keine Zeit\r\n";
        QFile f(m_log);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vorher);
        f.close();
        const QString zweite = TestUmgebung::writeFile(m_ordner + QStringLiteral("/Log_TeleWahl2.txt"),
                                                      {QStringLiteral("02.03.2027 11:00:00  Wahl 2")});
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        QStringList status;
        int schritte = 0;
        const Loeschergebnis e = loeschen({m_log, zweite}, {QStringLiteral("02.03.2027 11:00:00  Wahl 2")}, temp,
                                          [&](const QString &p) { status << p; }, [&] { ++schritte; });
        QVERIFY(e.meldungen.isEmpty());
        QCOMPARE(lesen(m_log), QByteArray("01.03.2027 10:00:00  Wahl 1 \xfc" "ber COM3\r\n"
                                          "02.03.2027 11:00:00  WAHL 2\r\nkeine Zeit\r\n"));
        QCOMPARE(lesen(zweite), QByteArray());
        QCOMPARE(lesen(temp + QStringLiteral("/LOG_TELEWAHL.TXT")), vorher);
        QCOMPARE(status, QStringList({m_log, zweite}));
        QCOMPARE(schritte, 8);
    }

    // A delete killed half-way left temporary files beside its copy and
    // beside the log: the next delete of that log removes them, not a young
    // one nor another file's.
    void loeschenRaeumtReste()
    {
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        const QStringList reste = {alterTempRest(temp + QStringLiteral("/LOG_TELEWAHL.TXT.~Ab12Cd")),
                                   alterTempRest(m_log + QStringLiteral(".~x9Y8z7"))};
        const QString jung = m_log + QStringLiteral(".~Qw34Er");
        TestUmgebung::writeBytes(jung, "halb");
        const QString anderes = alterTempRest(m_ordner + QStringLiteral("/Delvor.use.~Ab12Cd"));
        QVERIFY(loeschen({m_log}, {kAnrufe[0]}, temp).meldungen.isEmpty());
        for (const QString &rest : reste)
            QVERIFY2(!QFileInfo::exists(rest), qPrintable(rest));
        QVERIFY(QFileInfo::exists(jung));
        QVERIFY(QFileInfo::exists(anderes));
    }

    // Without a known temporary folder there is no copy, so no rewrite: the
    // file stays as it was and the message says why; nothing lands in the
    // current folder.
    void loeschenOhneTempOrdner()
    {
        const QByteArray vorher = lesen(m_log);
        const QString hier = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_ordner));
        const Loeschergebnis e = loeschen({m_log}, {kAnrufe[0]}, QString());
        QVERIFY(QDir::setCurrent(hier));
        QCOMPARE(e.meldungen, QStringList{QStringLiteral("Das Logbuch '") + m_log
                                          + QStringLiteral("' bleibt unverändert, denn der temporäre Ordner für "
                                                           "seine Sicherungskopie ist unbekannt.")});
        QCOMPARE(lesen(m_log), vorher);
    }

    // The delete splits lines as the search does: an entry found behind a
    // lone CR goes, its neighbour stays.
    void loeschenEinzelnesCr()
    {
        TestUmgebung::writeBytes(m_log, "01.03.2027 10:00:00  A\r01.03.2027 10:01:00  B\r\n01.03.2027 10:02:00  C\n");
        const QStringList treffer = Logbuch::suchen({m_log}, QStringLiteral("10:01")).eintraege;
        QCOMPARE(treffer, QStringList({QStringLiteral("01.03.2027 10:01:00  B")}));
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        QVERIFY(loeschen({m_log}, treffer, temp).meldungen.isEmpty());
        QCOMPARE(lesen(m_log), QByteArray("01.03.2027 10:00:00  A\r\n01.03.2027 10:02:00  C\r\n"));
    }

    // The log's lock held elsewhere: after the wait the file stays as it was,
    // and the message names the lock's reason.
    void loeschenGesperrt()
    {
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        const QByteArray vorher = lesen(m_log);
        const SchlafendeHalter schlafend;
        const DateiSperre andere(DateiSperre::fuer(m_log), 0);
        QVERIFY(andere.gehalten());
        const Loeschergebnis e = loeschen({m_log}, {kAnrufe[0]}, temp, {}, {}, 50);
        QCOMPARE(e.meldungen,
                 QStringList{QStringLiteral("Das Logbuch '%1' bleibt unverändert, denn die Datei '%1' lässt sich nicht "
                                            "sperren: ein anderes Programm gibt ihre Sperre 50 ms lang nicht frei.")
                                 .arg(m_log)});
        QCOMPARE(lesen(m_log), vorher);
    }

    void loeschenOhneSperrdatei_data()
    {
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("grund");
        QTest::newRow("keine Berechtigung") << EACCES << "es fehlt die Berechtigung";
        QTest::newRow("Datenträger voll") << ENOSPC << "der Datenträger ist voll";
    }
    // A lock file that cannot be made: the file stays as it was, and the
    // message names the reason, not another program.
    void loeschenOhneSperrdatei()
    {
        QFETCH(int, fehler);
        QFETCH(QString, grund);
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        const QByteArray vorher = lesen(m_log);
        DateiSperre::setStoerung([=](const QString &) { return fehler; });
        const Loeschergebnis e = loeschen({m_log}, {kAnrufe[0]}, temp);
        DateiSperre::setStoerung({});
        QCOMPARE(e.meldungen,
                 QStringList{QStringLiteral("Das Logbuch '%1' bleibt unverändert, denn die Sperrdatei '%1.lock' kann "
                                            "nicht angelegt werden: %2.")
                                 .arg(m_log, grund)});
        QCOMPARE(lesen(m_log), vorher);
    }

    // Another user's lock file, as a killed run of that user left it: the
    // delete gives up at once and names whose it is.
    void loeschenFremdeSperrdatei()
    {
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        const QByteArray vorher = lesen(m_log);
        FREMDE_SPERRDATEI(DateiSperre::fuer(m_log));
        QElapsedTimer uhr;
        uhr.start();
        Loeschergebnis e;
        {
            OhneDacOverride ohne;
            e = loeschen({m_log}, {kAnrufe[0]}, temp);
        }
        QVERIFY(uhr.elapsed() < 1000);
        QCOMPARE(e.meldungen,
                 QStringList{QStringLiteral("Das Logbuch '%1' bleibt unverändert, denn die Sperrdatei '%1.lock' gehört "
                                            "dem Benutzer 'nobody' und kann nicht geöffnet werden.")
                                 .arg(m_log)});
        QCOMPARE(lesen(m_log), vorher);
    }

    // A second process logs calls through UseLog while deletes rewrite the
    // log: every logged line stays, every deleted one goes.
    void loeschenNebenAnhaengen()
    {
        constexpr int kAlt = 6000;
        constexpr int kNeu = 1000;
        const auto alt = [](int i) {
            return QStringLiteral("01.03.2027 10:00:00  Alt %1").arg(i, 5, 10, QLatin1Char('0'));
        };
        QStringList zeilen;
        for (int i = 0; i < kAlt; ++i)
            zeilen << alt(i);
        TestUmgebung::writeFile(m_log, zeilen);
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);

        QProcess kind;
        kind.start(QStringLiteral(LOG_SCHREIBER), {m_log, QString::number(kNeu), QStringLiteral("2")});
        QVERIFY(kind.waitForReadyRead(60000));
        int geloescht = 0;
        // A user's deletes leave the writer room between them.
        do {
            const Loeschergebnis e = loeschen({m_log}, {alt(geloescht)}, temp);
            QVERIFY2(e.meldungen.isEmpty(), qPrintable(e.meldungen.join(u' ')));
            ++geloescht;
        } while (!kind.waitForFinished(30) && geloescht < kAlt);
        QVERIFY(kind.state() == QProcess::NotRunning || kind.waitForFinished(120000));
        QCOMPARE(kind.exitCode(), 0);
        QVERIFY(geloescht > 1);

        QSet<QString> erwartet;
        for (int i = geloescht; i < kAlt; ++i)
            erwartet.insert(alt(i));
        for (int i = 0; i < kNeu; ++i)
            erwartet.insert(QStringLiteral("Neu %1").arg(i));
        QSet<QString> da;
        const QStringList jetzt = TextDatei::readLines(m_log);
        for (const QString &z : jetzt)
            da.insert(z.contains(QLatin1String("  Alt ")) ? z : z.mid(21));
        QVERIFY2((erwartet - da).isEmpty(), qPrintable(QStringLiteral("%1 Zeilen verloren").arg((erwartet - da).size())));
        QVERIFY2((da - erwartet).isEmpty(), qPrintable(QStringLiteral("%1 Zeilen zu viel").arg((da - erwartet).size())));
        QCOMPARE(jetzt.size(), erwartet.size());
    }

    void loeschenUnlesbarBleibt()
    {
        const QString ordner = m_ordner + QStringLiteral("/Log_TeleWahl_kaputt.txt");
        QDir().mkpath(ordner);
        const QString temp = m_env->root() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        const Loeschergebnis e = loeschen({ordner}, {kAnrufe[0]}, temp);
        QCOMPARE(e.meldungen.size(), 1);
        QVERIFY(QFileInfo(ordner).isDir());
        // The copy cannot be made: the log is not rewritten.
        const QByteArray vorher = lesen(m_log);
        const Loeschergebnis f = loeschen({m_log}, {kAnrufe[0]}, m_env->root() + QStringLiteral("/fehlt/nie"));
        QCOMPARE(f.meldungen.size(), 1);
        QCOMPARE(lesen(m_log), vorher);
    }
};

DELVOR_TEST_MAIN(TestLogbuch)
#include "test_logbuch.moc"
