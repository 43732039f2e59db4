// test_altetermine – the archive of expired appointments without its window:
// reading through the filter, the order, the limit, the status texts, the
// list text, the delete and the filter words.
#include "AlteTermine.h"
#include "BelegteSperre.h"
#include "DateiSperre.h"
#include "Hinterlassenes.h"
#include "OhneDacOverride.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <cerrno>
#include <QTest>

using namespace AlteTermine;

namespace {

// Writes raw bytes: the archive as another program left it.
QString schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("fixture not written");
    return pfad;
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "M\x81ller" is "Müller" in the DOS code page.
const QByteArray kArchiv = "15.03.2011 Zahnarzt\r\n"
                           "15.03.2011 Zahnarzt\r\n"
                           "02.01.2012 GEB Anna\r\n"
                           "\r\n"
                           "   \r\n"
                           "01.01.2010 Besuch bei M\x81ller\r\n"
                           "15.03.2011 Zahnarzt\r\n"
                           "15.03.2011 arzt\r\n"
                           "15.03.2011 Arzt\r\n"
                           "20.12.2009 Wer kommt?\r\n"
                           "05.05.2011 Geburtstag: Max\n";

} // namespace

class TestAlteTermine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leseOrdnung()
    {
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        bool ok = false;
        QCOMPARE(ExpiredRead(pfad, QString(), &ok),
                 (QStringList{QStringLiteral("20.12.2009 Wer kommt?"), QStringLiteral("01.01.2010 Besuch bei Müller"),
                              QStringLiteral("15.03.2011 Arzt"), QStringLiteral("15.03.2011 arzt"),
                              QStringLiteral("15.03.2011 Zahnarzt"), QStringLiteral("05.05.2011 Geburtstag: Max"),
                              QStringLiteral("02.01.2012 GEB Anna")}));
        QVERIFY(ok);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("geb") << QStringLiteral(" geb ")
                             << QStringList{QStringLiteral("05.05.2011 Geburtstag: Max"), QStringLiteral("02.01.2012 GEB Anna")};
        QTest::newRow("[?]") << QStringLiteral("[?]") << QStringList{QStringLiteral("20.12.2009 Wer kommt?")};
        QTest::newRow("Umlaut") << QStringLiteral("MÜLLER") << QStringList{QStringLiteral("01.01.2010 Besuch bei Müller")};
        QTest::newRow("Muster") << QStringLiteral("15.03.####*zahn")
                                << QStringList{QStringLiteral("15.03.2011 Zahnarzt")};
        QTest::newRow("nichts") << QStringLiteral("Urlaub") << QStringList();
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, erwartet);
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        QCOMPARE(ExpiredRead(pfad, filter), erwartet);
    }

    void fehlendesArchiv()
    {
        TestUmgebung env;
        bool ok = false;
        QVERIFY(ExpiredRead(env.root() + QStringLiteral("/Delvor.old"), QString(), &ok).isEmpty());
        QVERIFY(ok);
        QVERIFY(ExpiredRead(env.root(), QString(), &ok).isEmpty());
        QVERIFY(!ok);
    }

    // 40,000 matching lines: the last 32,000 of the file, sorted by date.
    void hoechstzahl()
    {
        TestUmgebung env;
        QByteArray bytes;
        for (int i = 0; i < 40000; ++i)
            bytes += QStringLiteral("%1.01.%2 Nr %3\r\n").arg(1 + i % 28, 2, 10, QChar(u'0')).arg(2040 - i / 1000).arg(i, 5, 10, QChar(u'0')).toLatin1();
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), bytes);
        const QStringList liste = ExpiredRead(pfad, QStringLiteral("nr"));
        QCOMPARE(liste.size(), kHoechstzahl);
        QVERIFY(!liste.contains(QStringLiteral("20.01.2033 Nr 07999")));
        QVERIFY(liste.contains(QStringLiteral("21.01.2032 Nr 08000")));
        QCOMPARE(liste.first(), QStringLiteral("01.01.2001 Nr 39004"));
        QCOMPARE(liste.last(), QStringLiteral("28.01.2032 Nr 08987"));
        QCOMPARE(StatusTexte(liste.last(), kHoechstzahl - 1, kHoechstzahl, QDate(2026, 3, 1)).position,
                 QStringLiteral(" abgelaufener Termin 32.000 von 32.000 "));
    }

    void sortierung()
    {
        // Year, month, day from the positions; equal lines once, wherever they stood.
        QCOMPARE(ExpiredSort({QStringLiteral("01.02.2011 b"), QStringLiteral("31.01.2011 a"), QStringLiteral("01.02.2011 B"),
                              QStringLiteral("01.02.2011 b"), QStringLiteral("05.05.1999 x")}),
                 (QStringList{QStringLiteral("05.05.1999 x"), QStringLiteral("31.01.2011 a"), QStringLiteral("01.02.2011 B"),
                              QStringLiteral("01.02.2011 b")}));
        QCOMPARE(ExpiredSort({QStringLiteral("kurz"), QStringLiteral("01.01.2000 x")}).size(), 2);
    }

    void status()
    {
        TestUmgebung env;
        const Status s = StatusTexte(QStringLiteral("15.03.2011 Zahnarzt"), 0, 2, QDate(2011, 3, 18));
        QCOMPARE(s.datum, QStringLiteral("15.03.2011"));
        QCOMPARE(s.wochentag, QStringLiteral("Dienstag"));
        QCOMPARE(s.woche, QStringLiteral("11 KW"));
        QCOMPARE(s.abstand, QStringLiteral("vor 3 Tagen"));
        QCOMPARE(s.position, QStringLiteral(" abgelaufener Termin 1 von 2 "));
        const Status ohne = StatusTexte(QStringLiteral("kein Datum"), 1, 2, QDate(2011, 3, 18));
        QVERIFY(ohne.datum.isEmpty() && ohne.abstand.isEmpty());
        QCOMPARE(ohne.position, QStringLiteral(" abgelaufener Termin 2 von 2 "));
    }

    void listenText()
    {
        QCOMPARE(ListenText({QStringLiteral("15.03.2011  Zahnarzt °°um 9 "), QStringLiteral("16.03.2011 x")}),
                 QStringLiteral("15.03.2011\tZahnarzt °°um 9\r\n16.03.2011\tx\r\n"));
    }

    void vorschau()
    {
        QCOMPARE(Vorschau(QStringLiteral("15.03.2011 Zahnarzt°°um 9"), QDate(2011, 3, 18)),
                 QStringLiteral(" Zahnarzt\num 9"));
    }

    // Every line equal to the entry goes (also with DOS umlauts), empty lines
    // and doubles too; the rest stays byte for byte.
    void loeschen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QByteArray>("danach");
        QTest::newRow("dreimal") << QStringLiteral("15.03.2011 Zahnarzt")
                                 << QByteArray("02.01.2012 GEB Anna\r\n   \r\n01.01.2010 Besuch bei M\x81ller\r\n"
                                               "15.03.2011 arzt\r\n15.03.2011 Arzt\r\n20.12.2009 Wer kommt?\r\n"
                                               "05.05.2011 Geburtstag: Max\r\n");
        QTest::newRow("DOS-Umlaut") << QStringLiteral("01.01.2010 Besuch bei Müller")
                                    << QByteArray("15.03.2011 Zahnarzt\r\n02.01.2012 GEB Anna\r\n   \r\n"
                                                  "15.03.2011 Zahnarzt\r\n15.03.2011 arzt\r\n15.03.2011 Arzt\r\n"
                                                  "20.12.2009 Wer kommt?\r\n05.05.2011 Geburtstag: Max\r\n");
    }
    void loeschen()
    {
        QFETCH(QString, eintrag);
        QFETCH(QByteArray, danach);
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        QString meldung;
        QVERIFY(ExpiredDelete(pfad, eintrag, &meldung));
        QCOMPARE(lesen(pfad), danach);
        QVERIFY(!ExpiredRead(pfad, QString()).contains(eintrag));
    }

    void loeschenScheitertGanz()
    {
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
            return s == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
        });
        QString meldung;
        const bool ok = ExpiredDelete(pfad, QStringLiteral("15.03.2011 Zahnarzt"), &meldung);
        TextDatei::setStoerung({});
        QVERIFY(!ok);
        QVERIFY2(meldung.contains(QStringLiteral("voll")), qPrintable(meldung));
        QCOMPARE(lesen(pfad), kArchiv);
        QVERIFY(ExpiredDelete(env.root() + QStringLiteral("/fehlt.old"), QStringLiteral("x")));
    }

    // The archive's lock held elsewhere: after the wait nothing changes, and
    // the message names the lock's reason; a second delete in the same hold
    // is refused at once and says that the wait was the last one's.
    void loeschenGesperrt()
    {
        TestUmgebung env;
        const SchlafendeHalter schlafend;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        const DateiSperre andere(DateiSperre::fuer(pfad), 0);
        QVERIFY(andere.gehalten());
        const QString vorne = QStringLiteral("Das Archiv '%1' bleibt unverändert, denn die Datei '%1' lässt sich nicht "
                                             "sperren: ein anderes Programm ")
                                  .arg(pfad);
        QString meldung;
        QVERIFY(!ExpiredDelete(pfad, QStringLiteral("15.03.2011 Zahnarzt"), &meldung, 50));
        QCOMPARE(meldung, vorne + QStringLiteral("gibt ihre Sperre 50 ms lang nicht frei."));
        QVERIFY(!ExpiredDelete(pfad, QStringLiteral("15.03.2011 Zahnarzt"), &meldung, 50));
        QCOMPARE(meldung,
                 vorne + QStringLiteral("gab ihre Sperre schon beim letzten Schreiben 50 ms lang nicht frei und hält sie noch."));
        QCOMPARE(lesen(pfad), kArchiv);
    }

    // A lock file that cannot be made: nothing changes, and the message
    // names the reason, not another program.
    void loeschenOhneSperrdatei()
    {
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        DateiSperre::setStoerung([](const QString &) { return EACCES; });
        QString meldung;
        const bool ok = ExpiredDelete(pfad, QStringLiteral("15.03.2011 Zahnarzt"), &meldung);
        DateiSperre::setStoerung({});
        QVERIFY(!ok);
        QCOMPARE(meldung, QStringLiteral("Das Archiv '%1' bleibt unverändert, denn die Sperrdatei '%1.lock' kann nicht "
                                         "angelegt werden: es fehlt die Berechtigung.")
                              .arg(pfad));
        QCOMPARE(lesen(pfad), kArchiv);
    }

    // Another user's lock file, as a killed run of that user left it: the
    // delete gives up at once and names whose it is.
    void loeschenFremdeSperrdatei()
    {
        TestUmgebung env;
        const QString pfad = schreiben(env.root() + QStringLiteral("/Delvor.old"), kArchiv);
        FREMDE_SPERRDATEI(DateiSperre::fuer(pfad));
        QElapsedTimer uhr;
        uhr.start();
        QString meldung;
        {
            OhneDacOverride ohne;
            QVERIFY(!ExpiredDelete(pfad, QStringLiteral("15.03.2011 Zahnarzt"), &meldung));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QCOMPARE(meldung, QStringLiteral("Das Archiv '%1' bleibt unverändert, denn die Sperrdatei '%1.lock' gehört dem "
                                         "Benutzer 'nobody' und kann nicht geöffnet werden.")
                              .arg(pfad));
        QCOMPARE(lesen(pfad), kArchiv);
    }

    // A second process archives line by line, each under the archive's lock,
    // while deletes run: every archived line stays, every deleted one goes.
    void loeschenNebenArchivierung()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old");
        constexpr int kAlt = 20000;
        constexpr int kNeu = 300;
        QByteArray archiv;
        for (int i = 0; i < kAlt; ++i)
            archiv += QStringLiteral("01.01.2020 Alt %1\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
        schreiben(pfad, archiv);

        QProcess kind;
        kind.start(QStringLiteral(ARCHIV_SCHREIBER), {env.root(), QString::number(kNeu), QStringLiteral("10")});
        QVERIFY(kind.waitForReadyRead(60000));
        int geloescht = 0;
        // A user's deletes leave the writer room between them.
        do {
            QString meldung;
            QVERIFY2(ExpiredDelete(pfad, QStringLiteral("01.01.2020 Alt %1").arg(geloescht, 5, 10, QLatin1Char('0')),
                                   &meldung),
                     qPrintable(meldung));
            ++geloescht;
        } while (!kind.waitForFinished(30) && geloescht < kAlt);
        QVERIFY(kind.state() == QProcess::NotRunning || kind.waitForFinished(120000));
        QCOMPARE(kind.exitCode(), 0);
        QVERIFY(geloescht > 1);

        const QStringList zeilen = TextDatei::readLines(pfad);
        QSet<QString> erwartet;
        for (int i = geloescht; i < kAlt; ++i)
            erwartet.insert(QStringLiteral("01.01.2020 Alt %1").arg(i, 5, 10, QLatin1Char('0')));
        for (int i = 0; i < kNeu; ++i)
            erwartet.insert(QStringLiteral("01.02.2026 Neu %1").arg(i));
        const QSet<QString> da(zeilen.begin(), zeilen.end());
        QVERIFY2((erwartet - da).isEmpty(), qPrintable(QStringLiteral("%1 Zeilen verloren").arg((erwartet - da).size())));
        QVERIFY2((da - erwartet).isEmpty(), qPrintable(QStringLiteral("%1 Zeilen zu viel").arg((da - erwartet).size())));
        QCOMPARE(zeilen.size(), erwartet.size());
    }

    void filterWoerter()
    {
        TestUmgebung env;
        const QString txt = TestUmgebung::writeFile(env.root() + QStringLiteral("/Delvor.Txt"),
                                                    {QStringLiteral("zahnarzt"), QStringLiteral("geb"), QStringLiteral("Arzt")});
        QCOMPARE(FilterWoerter(txt), (QStringList{QString(), QStringLiteral("[?]"), QStringLiteral("Arzt"),
                                                  QStringLiteral("eBay"), QStringLiteral("geb"), QStringLiteral("Memo"),
                                                  QStringLiteral("zahnarzt")}));
        QCOMPARE(FilterWoerter(env.root() + QStringLiteral("/fehlt")).size(), 5);
    }
};

DELVOR_TEST_MAIN(TestAlteTermine)
#include "test_altetermine.moc"
