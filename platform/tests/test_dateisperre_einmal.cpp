// A hold that a wait ran out at costs the process that wait once, but not a
// short wait's, nor a longer wait's, nor once the holder works; the bound
// counts anew when another holder has the lock; at the program's end no
// wait outlasts the short bound.
#include "SperrSchritte.h"

#include "BelegteSperre.h"

class TestDateiSperreEinmal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A holder that worked on for the longer bound costs that wait once:
    // a later wait that finds the same hold is refused at once, and says
    // so.
    void arbeitenderHalterEinmal()
    {
        TestUmgebung env;
        const QString pfad = sperrPfad(QStringLiteral("Riegel"), env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {QStringLiteral("Riegel"), pfad,
                                                                 QStringLiteral("arbeitet"), QStringLiteral("15000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        const DateiRiegel erster(pfad, 300);
        QCOMPARE(erster.stand(), DateiRiegel::Stand::Belegt);
        const std::optional<DateiRiegel::Abweisung> abweisung = erster.abweisung();
        QVERIFY(abweisung && abweisung->arbeitete);
        QElapsedTimer uhr;
        uhr.start();
        const DateiRiegel zweiter(pfad, 300);
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(zweiter.stand(), DateiRiegel::Stand::Belegt);
        QCOMPARE(zweiter.grund(), QStringLiteral("die Datei '") + pfad
                                      + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm schrieb schon "
                                                       "beim letzten Schreiben 3 Sekunden lang in die Datei und hält "
                                                       "ihre Sperre noch"));
    }

    void sperrdateiEinmalProHalt_data()
    {
        QTest::addColumn<QString>("weise"); // how the holder keeps the lock file (sperreWiederHalten)
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<int>("grenzeMs");  // the bound of the first wait
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::newRow("arbeitet") << "arbeitet" << 300 << 3000
                                  << "ein anderes Programm schreibt seit 3 Sekunden in die Datei und gibt ihre Sperre "
                                     "nicht frei"
                                  << "ein anderes Programm schrieb schon beim letzten Schreiben 3 Sekunden lang in die "
                                     "Datei und hält ihre Sperre noch";
        QTest::newRow("schläft") << "schläft" << 1000 << 1000
                                 << "ein anderes Programm gibt ihre Sperre 1 Sekunde lang nicht frei"
                                 << "ein anderes Programm gab ihre Sperre schon beim letzten Schreiben 1 Sekunde lang "
                                    "nicht frei und hält sie noch";
    }

    // Another program holds a lock file (the use log's, the registry's, …):
    // the first wait of this process for that hold runs out and says why;
    // a later one, of any thread, that finds the same hold is refused at
    // once and says so. A new hold, of the same holder too, is waited for
    // again; once the lock was had, the holder is forgotten.
    void sperrdateiEinmalProHalt()
    {
        QFETCH(QString, weise);
        QFETCH(int, warteMs);
        QFETCH(int, grenzeMs);
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Delvor.use");
        const QString pfad = DateiSperre::fuer(datei);
        const QByteArray gehalten = QByteArray::number(int(DateiSperre::Stand::Gehalten));
        KindProzess halter(QStringLiteral("sperreWiederHalten"), {pfad, weise});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), gehalten);
        const QString vorne = QStringLiteral("die Datei '") + datei + QStringLiteral("' lässt sich nicht sperren: ");
        // The wait's milliseconds and its stand and reason.
        const auto warten = [&] {
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre sperre(pfad, warteMs);
            return std::pair{uhr.elapsed(), QByteArray::number(int(sperre.stand())) + ' ' + sperre.grund().toUtf8()};
        };
        const QByteArray belegt = QByteArray::number(int(DateiSperre::Stand::Belegt)) + ' ';
        for (int halt = 0; halt < 2; ++halt) {
            const auto [ms, antwort] = warten();
            qInfo("Halt %d: erstes Warten %lld ms", halt + 1, ms);
            QCOMPARE(antwort, belegt + (vorne + erster).toUtf8());
            QVERIFY2(ms >= grenzeMs, qPrintable(QString::number(ms)));
            std::pair<qint64, QByteArray> wieder;
            std::thread([&] { wieder = warten(); }).join();
            QCOMPARE(wieder.second, belegt + (vorne + zweiter).toUtf8());
            QVERIFY2(wieder.first < 1000, qPrintable(QString::number(wieder.first)));
            halter.senden("weiter");
            QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), gehalten);
        }
        QCOMPARE(halter.ende(kKindHoechstensMs), std::optional<int>(0));
        QVERIFY(DateiSperre(pfad, warteMs).gehalten());
    }

    void wartetWieder_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("erstKurz"); // the first wait's Geduld (a riegel's): Kurz, or Arbeit
        QTest::addColumn<bool>("dannKurz");
        QTest::addColumn<int>("dannMs");
        QTest::addColumn<QString>("dannDauer"); // the second wait's bound as its reason names it
        QTest::newRow("Riegel, kurz, dann kurz") << "Riegel" << true << true << 300 << "300 ms";
        QTest::newRow("Riegel, kurz, dann normal") << "Riegel" << true << false << 300 << "300 ms";
        for (const char *art : {"Riegel", "Sperrdatei"})
            QTest::addRow("%s, dann länger", art) << art << false << false << 600 << "600 ms";
    }

    // A wait of 300 ms ran out at a holder that sleeps (as every look sees
    // it, however busy the machine). A later wait for the same hold still
    // waits its whole bound and names it, not the earlier wait: where the
    // first was short (it noted no holder), or where the later one would
    // wait longer than the first.
    void wartetWieder()
    {
        QFETCH(QString, art);
        QFETCH(bool, erstKurz);
        QFETCH(bool, dannKurz);
        QFETCH(int, dannMs);
        QFETCH(QString, dannDauer);
        constexpr int kErstMs = 300;
        const SchlafendeHalter schlafend;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("schläft"),
                                                                 QString::number(kKindHoechstensMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        const QString datei = art == u"Riegel" ? pfad : pfad.chopped(5);
        const QByteArray vorne = QByteArray::number(int(DateiSperre::Stand::Belegt)) + " die Datei '" + datei.toUtf8()
                                 + "' lässt sich nicht sperren: ein anderes Programm gibt ihre Sperre ";
        const auto geduld = [](bool kurz) { return kurz ? DateiRiegel::Geduld::Kurz : DateiRiegel::Geduld::Arbeit; };
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(Halt(art, pfad, kErstMs, geduld(erstKurz)).antwort(), vorne + "300 ms lang nicht frei");
        QVERIFY2(uhr.elapsed() >= kErstMs, qPrintable(QString::number(uhr.elapsed())));
        uhr.restart();
        QCOMPARE(Halt(art, pfad, dannMs, geduld(dannKurz)).antwort(), vorne + dannDauer.toUtf8() + " lang nicht frei");
        QVERIFY2(uhr.elapsed() >= dannMs, qPrintable(QString::number(uhr.elapsed())));
    }

    void erwachterHalter_data() { zeilen({""}); }
    // A holder that slept when a wait ran out at it and works now is waited
    // for as any other: the later wait goes into the queue and gets the
    // lock once the holder lets go.
    void erwachterHalter()
    {
        QFETCH(QString, art);
        constexpr int kWarteMs = 300;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("erwacht"),
                                                                 QString::number(kKindHoechstensMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        QVERIFY(Halt(art, pfad, kWarteMs).antwort().startsWith(QByteArray::number(int(DateiSperre::Stand::Belegt))));
        halter.senden("los");
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("arbeitet"));
        // The holder lets go (killed, the kernel lets go) once the wait waits in the queue.
        const pid_t pid = pid_t(halter.pid());
        std::atomic<bool> fertig {false};
        std::thread loslasser([&] {
            while (!fertig && inDerSchlange(pfad) == 0)
                QThread::msleep(1);
            if (!fertig)
                ::kill(pid, SIGKILL);
        });
        const QByteArray antwort = Halt(art, pfad, kWarteMs).antwort();
        fertig = true;
        loslasser.join();
        QCOMPARE(antwort, QByteArray("0 "));
    }

    void halterWechselt_data() { zeilen({""}); }
    // A holder keeps the lock almost the whole bound and hands it to another
    // without letting go between, which keeps it almost the whole bound
    // again: the marks show the change, the bound counts anew from it, and
    // the wait gets the lock once the second lets go.
    void halterWechselt()
    {
        QFETCH(QString, art);
        constexpr int kWarteMs = 3000;
        constexpr int kHaltMs = 2000;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("markeWechseln"), {art, pfad, QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        QElapsedTimer uhr;
        uhr.start();
        const Halt halt(art, pfad, kWarteMs);
        qInfo("nach %lld ms", uhr.elapsed());
        QCOMPARE(halt.antwort(), QByteArray("0 "));
        QVERIFY2(uhr.elapsed() >= kWarteMs, qPrintable(QString::number(uhr.elapsed())));
    }

    void programmendeWartetKurz_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("endeNachMs"); // when the end comes; 0: before the wait
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, Ende vorher", art) << art << 0;
            QTest::addRow("%s, Ende im Warten", art) << art << 500;
        }
    }

    // Once the program's end has come, a holder that works is waited for
    // no longer than the bound in all.
    void programmendeWartetKurz()
    {
        QFETCH(QString, art);
        QFETCH(int, endeNachMs);
        static std::atomic<bool> ende;
        ende = endeNachMs == 0;
        Sperrwarten::setEndeAbfrage([] { return ende.load(); });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setEndeAbfrage(nullptr); });
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("arbeitet"),
                                                                 QStringLiteral("15000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        std::thread spaeter([endeNachMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(endeNachMs));
            ende = true;
        });
        const auto warten = qScopeGuard([&] { spaeter.join(); });
        QElapsedTimer uhr;
        uhr.start();
        if (art == u"Riegel") {
            const DateiRiegel riegel(pfad, 1000);
            QCOMPARE(riegel.stand(), DateiRiegel::Stand::Belegt);
            QCOMPARE(riegel.grund(), QStringLiteral("die Datei '") + pfad
                                         + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm schreibt "
                                                          "seit 1 Sekunde in die Datei und gibt ihre Sperre nicht frei"));
        } else {
            const DateiSperre sperre(pfad, 1000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Belegt);
        }
        // Without the end: ten times the bound.
        QVERIFY2(uhr.elapsed() >= 1000 && uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
    }

    // At the end, a run's writes of the settings under a holder that works
    // take one short wait together: the first waits the bound, the others
    // find the same hold and are refused at once.
    void programmendeSchreibtKurz()
    {
        Sperrwarten::setEndeAbfrage([] { return true; });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setEndeAbfrage(nullptr); });
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {QStringLiteral("Riegel"), datei,
                                                                 QStringLiteral("arbeitet"), QStringLiteral("40000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        QElapsedTimer uhr;
        uhr.start();
        QStringList meldungen;
        for (const char *schluessel : {"Ver", "VerBit", "Dir"}) {
            QString meldung;
            QVERIFY(!Profil::write(datei, QStringLiteral("Delvor"), QLatin1String(schluessel), QStringLiteral("1"),
                                   &meldung));
            meldungen << meldung;
        }
        QVERIFY2(uhr.elapsed() < 2 * Profil::kEinstellungenWarteMs, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY2(meldungen.at(0).contains(QStringLiteral("schreibt seit 3 Sekunden in die Datei")), qPrintable(meldungen.at(0)));
        QVERIFY2(meldungen.at(2).contains(QStringLiteral("schrieb schon beim letzten Schreiben 3 Sekunden lang")),
                 qPrintable(meldungen.at(2)));
    }
};

DELVOR_TEST_MAIN(TestDateiSperreEinmal)
#include "test_dateisperre_einmal.moc"
