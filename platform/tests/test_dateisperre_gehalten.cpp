// The settings file's lock held by another program that does not let go, or
// works slowly with it: writes beside it wait once and are refused with the
// reason, never made without the lock.
#include "SperrSchritte.h"

class TestDateiSperreGehalten : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Another program holds the settings file's lock and does not let go
    // (gesperrtSchreiben): the first write waits its bound; the following
    // ones of the run find the same holder and are not made to wait again.
    // A write that would change nothing is done; one that changes is refused
    // and says why in the debug log, and the file stays as it was. A write
    // that finds the lock free again is made; a later holder is waited for
    // the whole bound again, and so is a new hold of the same holder.
    void einstellungenGesperrt()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "a=1"});
        const QByteArray gehalten = QByteArray::number(int(DateiRiegel::Stand::Gehalten));
        auto halter = std::make_unique<KindProzess>(QStringLiteral("riegelWiederHalten"), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        KindProzess schreiber(QStringLiteral("gesperrtSchreiben"), {datei});
        const int bisAufAlleWartenden =
            Profil::kEinstellungenWarteMs + kGesperrtSchreiben * Profil::kEinstellungenWarteMs + kKindHoechstensMs;
        const QList<QByteArray> zeiten = schreiber.zeile(bisAufAlleWartenden).value_or("-").split(' ');
        qInfo("erstes Schreiben in %s ms, %d weitere in %s ms", zeiten.value(0).constData(), kGesperrtSchreiben,
              zeiten.value(1).constData());
        QVERIFY2(zeiten.size() == 2, "Das Schreiben endet nicht, oder ein Schreiben ohne Änderung scheitert.");
        QVERIFY(zeiten[0].toInt() >= Profil::kEinstellungenWarteMs);
        // Not a tenth of a second each, let alone the bound.
        QVERIFY2(zeiten[1].toInt() < kGesperrtSchreiben * 100, zeiten[1].constData());
        const QString grund = QStringLiteral("Nicht geschrieben, denn die Datei '") + datei
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm ");
        const QString lange = grund + QStringLiteral("gibt ihre Sperre 3 Sekunden lang nicht frei.");
        const QString schon = grund + QStringLiteral("gab ihre Sperre schon beim letzten Schreiben 3 Sekunden lang nicht frei und hält sie noch.");
        QCOMPARE(schreiber.zeile(bisAufAlleWartenden).value_or("-"), QByteArray("nicht geschrieben"));
        QCOMPARE(QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-")), schon);
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1"}));

        // The time, the answer and the debug line of the next write.
        const auto weiter = [&]() -> std::pair<int, QString> {
            schreiber.senden("weiter");
            const QList<QByteArray> antwort = schreiber.zeile(bisAufAlleWartenden).value_or("-").split(' ');
            return {antwort.value(0).toInt(),
                    QString::fromUtf8(antwort.mid(1).join(' ')) + u'|'
                        + QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-"))};
        };
        halter.reset();
        QCOMPARE(weiter().second, QStringLiteral("geschrieben|"));
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=3"}));

        halter = std::make_unique<KindProzess>(QStringLiteral("riegelWiederHalten"), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        for (int halt = 0; halt < 2; ++halt) {
            // A new hold is waited for the whole bound, be it of another
            // holder or the same one that let go and took the lock again.
            const auto [ms, antwort] = weiter();
            QCOMPARE(antwort, QStringLiteral("nicht geschrieben|") + lange);
            QVERIFY2(ms >= Profil::kEinstellungenWarteMs, qPrintable(QString::number(ms)));
            // The same hold again is not.
            const auto [gleich, wieder] = weiter();
            QCOMPARE(wieder, QStringLiteral("nicht geschrieben|") + schon);
            QVERIFY2(gleich < 100, qPrintable(QString::number(gleich)));
            halter->senden("weiter");
            QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        }
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=3"}));
    }

    void festgehalteneSperre_data()
    {
        QTest::addColumn<QString>("halter");
        QTest::newRow("eine Weile") << "eine Weile";
        QTest::newRow("ohne Ende") << "ohne Ende";
        QTest::newRow("angehalten") << "angehalten";
    }

    // Another writer keeps the settings file's lock while it works slowly:
    // for 4 s and then lets go, until the writes beside it are over, or it
    // is stopped while it holds the lock. Writes beside it wait in the queue
    // and, once it kept the lock for the whole wait, are refused with that
    // reason, never made without the lock: the holder's write-back then
    // loses none of them. Once it lets go, writes are taken again. No line
    // of the file is torn.
    void festgehalteneSperre()
    {
        QFETCH(QString, halter);
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "a=1"});
        const bool weile = halter == u"eine Weile";
        KindProzess langsam(QStringLiteral("langsamSchreiben"), {datei, weile ? QStringLiteral("4000") : QStringLiteral("-")});
        QCOMPARE(langsam.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        if (halter == u"angehalten")
            QCOMPARE(::kill(langsam.pid(), SIGSTOP), 0);
        const int schreibMs = weile ? 7000 : 4500;
        KindProzess schreiber(QStringLiteral("schreibenWaehrend"), {datei, QString::number(schreibMs)});
        QMap<int, bool> geschrieben;
        QStringList gruende;
        bool fertig = false;
        bool nachDemHalter = false; // a write taken after the holder let go
        for (;;) {
            const QByteArray z = schreiber.zeile(schreibMs + 2 * Profil::kEinstellungenWarteMs).value_or("-");
            QVERIFY2(z != "-", "Der Schreiber endet nicht.");
            if (z == "ende")
                break;
            const QList<QByteArray> teile = z.split(' ');
            geschrieben.insert(teile.value(0).toInt(), teile.value(1) == "ja");
            if (teile.value(1) == "nein")
                gruende << QString::fromUtf8(z.mid(z.indexOf(" nein ") + 6));
            if (weile && !fertig)
                fertig = langsam.zeile(1).has_value();
            else if (fertig && teile.value(1) == "ja")
                nachDemHalter = true;
        }
        if (halter == u"angehalten")
            QCOMPARE(::kill(langsam.pid(), SIGCONT), 0);
        if (!weile)
            langsam.senden("weiter");
        if (!fertig)
            QCOMPARE(langsam.zeile(kKindHoechstensMs).value_or("-"), QByteArray("fertig"));

        const QStringList zeilen = TextDatei::readLines(datei);
        static const QRegularExpression ganz(QStringLiteral("^(\\[Delvor\\]|a=1|halter=1|k\\d+=\\d+)$"));
        for (const QString &z : zeilen)
            QVERIFY2(ganz.match(z).hasMatch(), qPrintable(z));
        QVERIFY(zeilen.contains(QStringLiteral("halter=1")));
        int verloren = 0;
        for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
            if (*it && !zeilen.contains(QStringLiteral("k%1=%1").arg(it.key())))
                ++verloren;
        QCOMPARE(verloren, 0);
        const QString lange = QStringLiteral("Die Datei '") + datei
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm gibt ihre Sperre 3 "
                                               "Sekunden lang nicht frei.");
        QVERIFY(!gruende.isEmpty());
        QCOMPARE(gruende.first(), lange);
        if (weile) {
            QVERIFY(fertig);
            QVERIFY2(nachDemHalter, "Nach dem Halter wird nichts mehr geschrieben.");
        } else {
            QCOMPARE(geschrieben.values().count(true), 0);
        }
    }
};

DELVOR_TEST_MAIN(TestDateiSperreGehalten)
#include "test_dateisperre_gehalten.moc"
