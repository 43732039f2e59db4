// Writers of one settings file in the queue of its lock on one busy
// processor, longer than the bound: none is refused.
#include "SperrSchritte.h"

#include <QSet>

class TestDateiSperreSchlange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vieleSchreiberAufEinemProzessor_data()
    {
        QTest::addColumn<int>("schreiber");
        QTest::addColumn<int>("schluessel");  // keys each writer writes, one write each
        QTest::addColumn<int>("haltMs");      // how long each write works with the lock held
        QTest::addColumn<int>("fuellzeilen"); // lines of another section, which each write carries
        QTest::newRow("vier, jeder länger als die Frist") << 4 << 1 << Profil::kEinstellungenWarteMs * 3 / 2 << 0;
        QTest::newRow("sechzig in der Schlange") << 60 << 2 << 0 << 25000;
    }

    // Writers of one settings file on one processor that busy loops share:
    // a few whose writes each work with the lock held half again as long as
    // the bound (as a large file on a starved processor does), or many that
    // each rewrite a large file. They wait for each other in a queue that
    // lasts far longer than the bound, and none is refused, for each holder
    // works and they hand the lock on; every key stands in the file. How
    // long the queue takes in all depends on how busy the machine is; a
    // writer that hangs shows as a stretch in which none ends.
    void vieleSchreiberAufEinemProzessor()
    {
        QFETCH(int, schreiber);
        QFETCH(int, schluessel);
        QFETCH(int, haltMs);
        QFETCH(int, fuellzeilen);
        TestUmgebung env;
        QStringList vorher {QStringLiteral("[Andere]")};
        for (int i = 0; i < fuellzeilen; ++i)
            vorher << QStringLiteral("Zeile%1=%2").arg(i).arg(QString(40, u'x'));
        vorher << QStringLiteral("[Delvor]");
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        QVERIFY(TextDatei::writeLines(datei, vorher));
        cpu_set_t erlaubt;
        CPU_ZERO(&erlaubt);
        QCOMPARE(::sched_getaffinity(0, sizeof erlaubt, &erlaubt), 0);
        int cpu = 0;
        while (!CPU_ISSET(cpu, &erlaubt))
            ++cpu;
        cpu_set_t einer;
        CPU_ZERO(&einer);
        CPU_SET(cpu, &einer);
        std::atomic<bool> laufen {true};
        std::vector<std::thread> schleifen;
        for (int i = 0; i < 4; ++i)
            schleifen.emplace_back([&] {
                ::pthread_setaffinity_np(::pthread_self(), sizeof einer, &einer);
                while (laufen.load(std::memory_order_relaxed)) {
                }
            });
        const auto anhalten = [&] {
            if (!laufen.exchange(false))
                return;
            for (std::thread &t : schleifen)
                t.join();
        };
        const auto amEnde = qScopeGuard(anhalten);
        QElapsedTimer uhr;
        uhr.start();
        std::vector<std::unique_ptr<QProcess>> prozesse;
        for (int i = 0; i < schreiber; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setChildProcessModifier([einer] { ::sched_setaffinity(0, sizeof einer, &einer); });
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QStringLiteral(INI_SCHREIBER), {datei, QStringLiteral("S%1_").arg(i), QString::number(schluessel),
                                                     QStringLiteral("1"), QString::number(haltMs)});
            prozesse.push_back(std::move(p));
        }
        // Twice the longest wait for a working holder: no writer waits
        // longer for the one before it, and a hold takes a small part of
        // that even on a starved processor.
        constexpr qint64 kStillstandMs = 60000;
        int abgewiesen = 0;
        int fertig = 0;
        qint64 zuletzt = 0; // when a writer ended last
        std::vector<bool> geendet(prozesse.size(), false);
        while (fertig < schreiber) {
            QTest::qWait(20);
            for (std::size_t i = 0; i < prozesse.size(); ++i) {
                if (geendet[i] || prozesse[i]->state() != QProcess::NotRunning)
                    continue;
                geendet[i] = true;
                ++fertig;
                zuletzt = uhr.elapsed();
                QCOMPARE(prozesse[i]->exitStatus(), QProcess::NormalExit);
                abgewiesen += prozesse[i]->exitCode();
            }
            QVERIFY2(uhr.elapsed() - zuletzt < kStillstandMs,
                     qPrintable(QStringLiteral("Die Schreiber enden nicht: %1 von %2 nach %3 ms, seit %4 ms keiner.")
                                    .arg(fertig)
                                    .arg(schreiber)
                                    .arg(uhr.elapsed())
                                    .arg(uhr.elapsed() - zuletzt)));
        }
        qInfo("%d Schreiber in %lld ms", schreiber, uhr.elapsed());
        // The checks read the large file once, with the processor free.
        anhalten();
        QCOMPARE(abgewiesen, 0);
        // The holds came one after another: the queue outlasted the bound.
        QVERIFY(uhr.elapsed() >= qMax(schreiber * haltMs, Profil::kEinstellungenWarteMs));
        QCOMPARE(Profil::keys(datei, QStringLiteral("Delvor")).size(), schreiber * schluessel);
        const QStringList zeilen = TextDatei::readLines(datei);
        QCOMPARE(zeilen.size(), vorher.size() + schreiber * schluessel);
        QCOMPARE(zeilen.mid(0, vorher.size()), vorher);
        const QSet<QString> geschrieben(zeilen.cbegin() + vorher.size(), zeilen.cend());
        for (int i = 0; i < schreiber; ++i)
            for (int n = 0; n < schluessel; ++n)
                QVERIFY2(geschrieben.contains(QStringLiteral("S%1_%2=%3").arg(i).arg(n).arg(n * 7)),
                         qPrintable(QStringLiteral("S%1_%2").arg(i).arg(n)));
    }
};

DELVOR_TEST_MAIN(TestDateiSperreSchlange)
#include "test_dateisperre_schlange.moc"
