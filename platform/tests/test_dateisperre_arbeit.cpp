// A holder that works (runs, waits for the disk, uses the processor or moves
// bytes) is waited for longer than one that does not; what a look sees of a
// process's bytes.
#include "SperrSchritte.h"

namespace {

// Moves <bytes> bytes on the test's cue: says "bereit", on "los" reads them
// from /dev/zero ("liest") or writes them to /dev/null ("schreibt") and
// says "bewegt" (or "nicht bewegt"), then waits until it is let go.
const KindSchrittAnmeldung bytesBewegen("bytesBewegen", [](const QStringList &a) {
    const bool schreibt = a.value(0) == u"schreibt";
    qint64 rest = a.value(1).toLongLong();
    std::printf("bereit\n");
    std::fflush(stdout);
    if (KindZeile() != QByteArray("los"))
        return QByteArray();
    const int fd = ::open(schreibt ? "/dev/null" : "/dev/zero", (schreibt ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    QByteArray puffer(64 * 1024, '\0');
    while (fd >= 0 && rest > 0) {
        const size_t stueck = size_t(qMin<qint64>(rest, puffer.size()));
        const ssize_t n = schreibt ? ::write(fd, puffer.constData(), stueck) : ::read(fd, puffer.data(), stueck);
        if (n <= 0)
            break;
        rest -= n;
    }
    if (fd >= 0)
        ::close(fd);
    std::printf(rest > 0 ? "nicht bewegt\n" : "bewegt\n");
    std::fflush(stdout);
    KindWartenAufEnde();
    return QByteArray();
});

} // namespace

class TestDateiSperreArbeit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arbeitenderHalter_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("weise");   // how the holder keeps the lock (haltenUndArbeiten)
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<QString>("grund");   // the riegel's reason; "" where the wait gets the lock
        QTest::addColumn<bool>("abgewiesen"); // a refused riegel names its holder, not to be waited for again
        const QString lange = QStringLiteral("ein anderes Programm gibt ihre Sperre 3 Sekunden lang nicht frei");
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, arbeitet langsam", art) << art << "arbeitet" << 3000 << QString() << false;
            QTest::addRow("%s, schreibt langsam", art) << art << "schreibt" << 3000 << QString() << false;
            QTest::addRow("%s, wartet auf die Platte", art) << art << "platte" << 3000 << QString() << false;
            QTest::addRow("%s, arbeitet über die längere Frist", art)
                << art << "arbeitet" << 300
                << "ein anderes Programm schreibt seit 3 Sekunden in die Datei und gibt ihre Sperre nicht frei"
                << true;
            QTest::addRow("%s, schläft", art) << art << "schläft" << 3000 << lange << true;
            QTest::addRow("%s, angehalten", art) << art << "angehalten" << 3000 << lange << true;
            QTest::addRow("%s, weg", art) << art << "weg" << 3000 << lange << true;
        }
    }

    // A holder that keeps the lock longer than the bound while it works
    // (its process runs) is waited for, up to ten times the bound; one that
    // sleeps, is stopped, or whose process is gone (another process that
    // shares its descriptor holds on) is refused once the bound ran out,
    // and a refused riegel names it, so a later write of the run is refused
    // at once; so does one refused after it worked on for the longer bound.
    void arbeitenderHalter()
    {
        QFETCH(QString, art);
        QFETCH(QString, weise);
        QFETCH(int, warteMs);
        QFETCH(QString, grund);
        QFETCH(bool, abgewiesen);
        constexpr int kHaltMs = 5000;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, weise, QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        if (weise == u"angehalten")
            QCOMPARE(::kill(pid_t(halter.pid()), SIGSTOP), 0);
        const auto weiter = qScopeGuard([&] {
            if (weise == u"angehalten")
                ::kill(pid_t(halter.pid()), SIGCONT);
        });
        QElapsedTimer uhr;
        uhr.start();
        if (art == u"Riegel") {
            const DateiRiegel riegel(pfad, warteMs);
            const QString vorne = QStringLiteral("die Datei '") + pfad + QStringLiteral("' lässt sich nicht sperren: ");
            QCOMPARE(riegel.grund(), grund.isEmpty() ? QString() : vorne + grund);
            QCOMPARE(riegel.stand(), grund.isEmpty() ? DateiRiegel::Stand::Gehalten : DateiRiegel::Stand::Belegt);
            QCOMPARE(riegel.abweisung().has_value(), abgewiesen);
            if (abgewiesen) {
                QCOMPARE(qint64(riegel.abweisung()->halter.pid), halter.pid());
                QCOMPARE(riegel.abweisung()->arbeitete, weise == u"arbeitet");
            }
        } else {
            const DateiSperre sperre(pfad, warteMs);
            QCOMPARE(sperre.stand(), grund.isEmpty() ? DateiSperre::Stand::Gehalten : DateiSperre::Stand::Belegt);
        }
        qInfo("nach %lld ms", uhr.elapsed());
        if (!grund.isEmpty())
            QVERIFY(uhr.elapsed() >= 3000);
    }

    void arbeitNachBlick_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("waechst"); // what grows from look to look
        QTest::addColumn<bool>("gehalten");
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, Bytes", art) << art << "Bytes" << true;
            QTest::addRow("%s, Prozessorzeit", art) << art << "Zeit" << true;
            QTest::addRow("%s, nichts", art) << art << "nichts" << false;
        }
    }

    // What a look finds of the holder's work, each sign alone: a holder
    // that neither runs nor waits for the disk, but moves bytes (or uses
    // the processor) between two looks, works, and is waited for beyond the
    // bound until it lets go; one that shows no sign is refused at the bound.
    void arbeitNachBlick()
    {
        QFETCH(QString, art);
        QFETCH(QString, waechst);
        QFETCH(bool, gehalten);
        constexpr int kWarteMs = 1000;
        constexpr int kHaltMs = 2500;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("schläft"),
                                                                 QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        quint64 blicke = 0;
        Sperrwarten::setArbeitsblick([&](pid_t pid) -> std::optional<Sperrwarten::Arbeit> {
            if (pid != pid_t(halter.pid()))
                return std::nullopt;
            ++blicke;
            return Sperrwarten::Arbeit{false, waechst == u"Zeit" ? blicke : 0, waechst == u"Bytes" ? blicke : 0};
        });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setArbeitsblick({}); });
        QElapsedTimer uhr;
        uhr.start();
        const QByteArray antwort = Halt(art, pfad, kWarteMs).antwort();
        qInfo("nach %lld ms, %llu Blicke", uhr.elapsed(), blicke);
        QCOMPARE(antwort.left(2), QByteArray::number(int(gehalten ? DateiSperre::Stand::Gehalten : DateiSperre::Stand::Belegt)) + ' ');
        QVERIFY(uhr.elapsed() >= kWarteMs);
        if (!gehalten)
            QVERIFY2(uhr.elapsed() < kHaltMs, qPrintable(QString::number(uhr.elapsed())));
    }

    void bytesGesehen_data()
    {
        QTest::addColumn<QString>("weise"); // how the process moves its bytes (bytesBewegen)
        QTest::newRow("liest") << "liest";
        QTest::newRow("schreibt") << "schreibt";
    }

    // What a wait sees of a process's bytes are those it read and wrote: a
    // process that moves 8 MiB shows at least that many more at the next look.
    void bytesGesehen()
    {
        QFETCH(QString, weise);
        constexpr quint64 kBytes = 8 << 20;
        TestUmgebung env;
        KindProzess kind(QStringLiteral("bytesBewegen"), {weise, QString::number(kBytes)});
        QCOMPARE(kind.zeile(kKindHoechstensMs).value_or("-"), QByteArray("bereit"));
        const pid_t pid = pid_t(kind.pid());
        const std::optional<Sperrwarten::Arbeit> vorher = Sperrwarten::arbeitSehen(pid);
        QVERIFY(vorher);
        kind.senden("los");
        QCOMPARE(kind.zeile(kKindHoechstensMs).value_or("-"), QByteArray("bewegt"));
        const std::optional<Sperrwarten::Arbeit> nachher = Sperrwarten::arbeitSehen(pid);
        QVERIFY(nachher);
        QVERIFY2(nachher->bytes >= vorher->bytes + kBytes,
                 qPrintable(QStringLiteral("vorher %1 Bytes, nachher %2").arg(vorher->bytes).arg(nachher->bytes)));
        QCOMPARE(kind.ende(kKindHoechstensMs), std::optional<int>(0));
    }
};

DELVOR_TEST_MAIN(TestDateiSperreArbeit)
#include "test_dateisperre_arbeit.moc"
