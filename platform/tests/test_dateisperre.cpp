// The lock between processes on a lock file: one holder at a time, a bounded
// wait in the kernel's queue, also behind writers that hand it on, and no
// file left once it is let go; the lock on a file itself, and the settings'
// lock on linked and replaced files.
#include "SperrSchritte.h"

class TestDateiSperre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void einHalterZurZeit()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        {
            const DateiSperre erste(pfad, 0);
            QVERIFY(erste.gehalten());
            QVERIFY(QFileInfo::exists(pfad));
            // A second holder, even in this process, waits its time and goes without.
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre zweite(pfad, 60);
            QVERIFY(!zweite.gehalten());
            QCOMPARE(zweite.stand(), DateiSperre::Stand::Belegt);
            QCOMPARE(zweite.grund(), QStringLiteral("die Datei '") + pfad.chopped(5)
                                         + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm gibt ihre "
                                                          "Sperre 60 ms lang nicht frei"));
            QVERIFY(uhr.elapsed() >= 60);
        }
        QVERIFY(!QFileInfo::exists(pfad));
        const DateiSperre danach(pfad, 0);
        QVERIFY(danach.gehalten());
    }

    // A waiting holder gets the lock once the first lets go, on a lock file
    // of its own that is there while it holds and gone after.
    void warterBekommtSie()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        bool gehalten = false, dateiDa = false;
        std::thread warter([&] {
            const DateiSperre zweite(pfad, 5000);
            gehalten = zweite.gehalten();
            dateiDa = QFileInfo::exists(pfad);
        });
        QThread::msleep(50);
        erste.reset();
        warter.join();
        QVERIFY(gehalten);
        QVERIFY(dateiDa);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    // Another program puts a new lock file in place of a held one, and a
    // second holder takes that one. The first holder's end removes only its
    // own file: the second one's stays, and a third finds the lock held.
    void nurEigeneSperrdateiEntfernt()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        ersetzen(pfad, env.root() + QStringLiteral("/neu"));
        const DateiSperre zweite(pfad, 0);
        QVERIFY(zweite.gehalten());
        erste.reset();
        QVERIFY(QFileInfo::exists(pfad));
        QCOMPARE(DateiSperre(pfad, 0).stand(), DateiSperre::Stand::Belegt);
    }

    void nichtAnlegbar_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner fehlt") << "fehlt" << "ihr Ordner fehlt";
        QTest::newRow("Ordner ohne Schreibrecht") << "ordner" << "es fehlt die Berechtigung";
        QTest::newRow("Datenträger voll") << "voll" << "der Datenträger ist voll";
    }
    // A lock file that cannot be made is told from one held elsewhere, at
    // once, with its reason.
    void nichtAnlegbar()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString ordner = env.root() + (art == QLatin1String("fehlt") ? QStringLiteral("/fehlt") : QString());
        const QString pfad = ordner + QStringLiteral("/Log_TeleWahl.txt.lock");
        const QFile::Permissions vorher = QFile::permissions(ordner);
        const auto zurueck = qScopeGuard([&] {
            DateiSperre::setStoerung({});
            if (art == QLatin1String("ordner"))
                QFile::setPermissions(ordner, vorher);
        });
        if (art == QLatin1String("ordner"))
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        if (art == QLatin1String("voll"))
            DateiSperre::setStoerung([](const QString &p) { return p.endsWith(QLatin1String(".lock")) ? ENOSPC : 0; });
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, 1000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::NichtAnlegbar);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(), QStringLiteral("die Sperrdatei '%1' kann nicht angelegt werden: %2").arg(pfad, grund));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void verwehrt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<QString>("grund");
        const QString fremd = QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'nobody' und kann nicht geöffnet "
                                             "werden");
        QTest::newRow("eigene ohne Rechte")
            << "eigene" << 5000 << "die Sperrdatei '%1' kann nicht geöffnet werden: es fehlt die Berechtigung";
        QTest::newRow("eines anderen Benutzers, verlassen") << "fremd" << 5000 << fremd;
        QTest::newRow("eines anderen Benutzers, unlesbar") << "unlesbar" << 300 << fremd;
    }
    // A lock file there that this user may not open. This user's own without
    // rights, or another user's that nobody holds (a killed run of that user
    // left it), ends the wait at once, for no wait opens it; one that cannot
    // even be read (an older run of that user made it so) may be held, so its
    // wait runs out. The reason names its owner; the file stays where it is.
    void verwehrt()
    {
        QFETCH(QString, art);
        QFETCH(int, warteMs);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        if (art == QLatin1String("eigene")) {
            TestUmgebung::writeBytes(pfad, QByteArray());
            QFile::setPermissions(pfad, QFile::Permissions());
        } else {
            FREMDE_SPERRDATEI(pfad);
            if (art == QLatin1String("unlesbar"))
                QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        }
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, warteMs);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Verwehrt);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(), grund.arg(pfad));
        }
        if (art == QLatin1String("unlesbar"))
            QVERIFY(uhr.elapsed() >= warteMs);
        else
            QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(QFileInfo::exists(pfad));
    }

    // A process of another user (nobody) meets a lock file that a killed run
    // of this one left: refused at once, naming its owner.
    void verlassenAlsAndererBenutzer()
    {
        TestUmgebung env;
        QFile::setPermissions(env.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
        const QString pfad = env.root() + QStringLiteral("/Log_TeleWahl.txt.lock");
        TestUmgebung::writeBytes(pfad, QByteArray());
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        AlsNobody kind(QStringLiteral("sperreVerlassen"), {pfad});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(kind.naechste().value_or("-").toInt(), int(DateiSperre::Stand::Verwehrt));
        const QByteArray ms = kind.naechste().value_or("-");
        QVERIFY2(ms.toInt() < 1000, ms.constData());
        QCOMPARE(QString::fromUtf8(kind.naechste().value_or("-")),
                 QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'root' und kann nicht geöffnet werden").arg(pfad));
        QVERIFY(QFileInfo::exists(pfad));
    }

    // Two users writing one shared file: while this process holds the lock,
    // a process of another user (nobody) finds it held, waits, and gets it
    // once it is let go, on a lock file of its own that is gone after.
    void zweiBenutzer()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        const QFile::Permissions alle = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
        QFile::setPermissions(env.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
        QFile::setPermissions(ordner, alle);
        const QString pfad = ordner + QStringLiteral("/Log_TeleWahl.txt.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        AlsNobody kind(QStringLiteral("sperreGeteilt"), {pfad});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(QString::fromUtf8(kind.naechste().value_or("-")),
                 QString::number(int(DateiSperre::Stand::Belegt)) + QStringLiteral(" die Datei '") + pfad.chopped(5)
                     + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm hält ihre Sperre"));
        QThread::msleep(100);
        erste.reset();
        QCOMPARE(kind.naechste().value_or("-"), QByteArray::number(int(DateiSperre::Stand::Gehalten)) + " 65534");
        QVERIFY(!kind.naechste());
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void unterbrochen_data() { zeilen({"langsam", "einmal"}); }
    // The wake-ups of a wait in the queue come only while it blocks there:
    // an open or a lock try that a signal would break (on a network folder)
    // is never broken by one, also when the wait goes on with a new file.
    // A call that a signal broke all the same is made again. The lock is
    // held, never given up for it.
    void unterbrochen()
    {
        QFETCH(QString, art);
        QFETCH(QString, fall);
        TestUmgebung env;
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("unterbrochen"), {art, sperrPfad(art, env.root()), fall}, kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre kommt nicht.");
        QCOMPARE(*antwort, QByteArray("0 "));
    }

    void wartetImKern_data() { zeilen({""}); }
    // A wait sleeps in the kernel's queue, where the lock is handed to it as
    // its holder lets go; only its wake-ups break the sleep, ten a second,
    // not a try every few milliseconds.
    void wartetImKern()
    {
        QFETCH(QString, art);
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        auto halter = std::make_unique<Halt>(art, pfad, 0);
        QByteArray antwort;
        long wechsel = -1;
        std::thread warter([&] {
            struct rusage vorher {};
            struct rusage nachher {};
            ::getrusage(RUSAGE_THREAD, &vorher);
            antwort = Halt(art, pfad, 10000).antwort();
            ::getrusage(RUSAGE_THREAD, &nachher);
            wechsel = nachher.ru_nvcsw - vorher.ru_nvcsw;
        });
        // Held a second: the waiter sleeps through it.
        QThread::msleep(1000);
        loslassen(art, pfad, halter);
        warter.join();
        QCOMPARE(antwort, QByteArray("0 "));
        qInfo("%ld Mal geweckt", wechsel);
        QVERIFY2(wechsel <= 30, qPrintable(QString::number(wechsel)));
    }

    void haltendeKette_data() { zeilen({""}); }
    // Writers waiting for each other in a queue that lasts longer than the
    // bound: each holds the lock a while, below the bound, and leaves the
    // file as it was (a lock file too, as a killed run does); the last gets
    // it long after the bound. The waiters see the lock change hands on the
    // one file, and none is refused.
    void haltendeKette()
    {
        QFETCH(QString, art);
        constexpr int kHalter = 8;
        constexpr int kWarteMs = 2000;
        constexpr int kHaltMs = 400;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        std::vector<std::unique_ptr<KindProzess>> halter;
        for (int i = 0; i < kHalter; ++i) {
            halter.push_back(std::make_unique<KindProzess>(
                QStringLiteral("haltenWeile"),
                QStringList{art, pfad, QString::number(kWarteMs), QString::number(kHaltMs)}));
        }
        for (auto &h : halter)
            QCOMPARE(h->zeile(kKindHoechstensMs).value_or("-"), QByteArray("bereit"));
        // All in the queue before the first holder lets go.
        auto erster = std::make_unique<Halt>(art, pfad, 0);
        for (auto &h : halter)
            h->senden("los");
        QVERIFY(wartenBisInDerSchlange(pfad, kHalter));
        erster.reset();
        for (auto &h : halter)
            QCOMPARE(h->zeile(kKindHoechstensMs + kHalter * kHaltMs).value_or("-"), QByteArray("0 "));
    }

    void weitergereicht_data() { zeilen({""}); }
    // Writers hand the lock on among themselves, far more often than a wait
    // goes round at once for a file replaced without a holder, each to a
    // file of its own, while one waits: it waits as long as they do, and
    // gets the lock after them.
    void weitergereicht()
    {
        QFETCH(QString, art);
        TestUmgebung env;
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("weitergereicht"), {art, sperrPfad(art, env.root()), QStringLiteral("500"),
                                                       QStringLiteral("1100")},
                   4 * kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre kommt nicht.");
        QCOMPARE(*antwort, QByteArray("0 "));
    }

    // The riegel on a file itself: a second holder waits its time and goes
    // without; one that waits while the holder puts a new file in place of
    // the old one gets the new file, not the old one that no name names.
    void riegel()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Geteilt.dx$");
        QCOMPARE(DateiRiegel(pfad, 0).stand(), DateiRiegel::Stand::Ohne); // no file yet
        TestUmgebung::writeBytes(pfad, "alt\r\n");
        auto erster = std::make_unique<DateiRiegel>(pfad, 0);
        QCOMPARE(erster->stand(), DateiRiegel::Stand::Gehalten);
        QCOMPARE(DateiRiegel(pfad, 60).stand(), DateiRiegel::Stand::Belegt);
        DateiRiegel::Stand zweiter = DateiRiegel::Stand::Ohne;
        DateiRiegel::Stand dritter = DateiRiegel::Stand::Ohne;
        std::thread warter([&] {
            const DateiRiegel r(pfad, 5000);
            zweiter = r.stand();
            dritter = DateiRiegel(pfad, 0).stand();
        });
        QThread::msleep(50);
        QVERIFY(TextDatei::writeBytes(pfad, "neu\r\n"));
        erster.reset();
        warter.join();
        QCOMPARE(zweiter, DateiRiegel::Stand::Gehalten);
        QCOMPARE(dritter, DateiRiegel::Stand::Belegt);
    }

    void sperreAufSchreibDeskriptor_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::newRow("Riegel einer geteilten Datei") << "Riegel";
        QTest::newRow("Einstellungen") << "Einstellungen";
        QTest::newRow("Einstellungen, Datei fehlt") << "fehlt";
        QTest::newRow("Einstellungen, Verweis auf fehlende Datei") << "Verweis";
    }
    // The riegel of a shared file and the lock of a settings write are
    // record locks held on the file on a descriptor opened for writing, as a
    // network folder needs: while one is held, a write lock tried from a
    // fresh descriptor meets it (EAGAIN). A descriptor opened for reading
    // could never have taken it (EBADF): a lock on such a descriptor, or on
    // the settings' folder, is on NFS no lock at all. Once let go, the file
    // is free. A settings file that links to a missing file is locked on the
    // file the lock makes where the link leads.
    void sperreAufSchreibDeskriptor()
    {
        QFETCH(QString, wer);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        if (wer == u"Verweis")
            QVERIFY(QFile::link(env.root() + QStringLiteral("/ziel.ini"), datei));
        else if (wer != u"fehlt")
            TestUmgebung::writeFile(datei, {"[Delvor]", "Farbe=blau"});
        int schreibend = -1;
        int lesend = -1;
        const auto pruefen = [&] {
            schreibend = Zugriffsrechte::fremdSperren(datei, O_RDWR);
            lesend = Zugriffsrechte::fremdSperren(datei, O_RDONLY);
        };
        if (wer == u"Riegel") {
            const DateiRiegel riegel(datei, 0);
            QCOMPARE(riegel.stand(), DateiRiegel::Stand::Gehalten);
            pruefen();
        } else {
            // Checked while the write is about to put its new file in place
            // (through the link: where it leads).
            TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &pfad) {
                if (s == TextDatei::Schritt::Umbenennen
                    && QFileInfo(pfad).canonicalFilePath() == QFileInfo(datei).canonicalFilePath())
                    pruefen();
                return 0;
            });
            const auto zurueck = qScopeGuard([] { TextDatei::setStoerung({}); });
            // A lock that is tried for ever on the file ends the test here.
            const QByteArray geschrieben = binnen(kKindHoechstensMs, "Das Schreiben der Einstellungen endet nicht.", [&] {
                return QByteArray(
                    Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("grün"))
                        ? "ja"
                        : "nein");
            });
            QCOMPARE(geschrieben, QByteArray("ja"));
            QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()),
                     QStringLiteral("grün"));
        }
        QCOMPARE(schreibend, EAGAIN);
        QCOMPARE(lesend, EBADF);
        QCOMPARE(Zugriffsrechte::fremdSperren(datei, O_RDWR), 0);
    }

    // The settings' lock on a missing file makes it to lock it, and a change
    // that writes nothing leaves no file behind.
    void einstellungenOhneDatei()
    {
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        QVERIFY(Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()));
        QVERIFY(Profil::update(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"),
                               [](const QString &, bool) { return QString(); }));
        QVERIFY(!QFileInfo::exists(datei));
        QCOMPARE(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void verknuepfteEinstellungen_data()
    {
        QTest::addColumn<QStringList>("verweise"); // "name>target", relative to the test's folder
        QTest::addColumn<QString>("vorhanden");    // a file there before the write
        QTest::addColumn<QString>("wert");         // null: the key is removed, nothing to write
        QTest::addColumn<QString>("ziel");         // the file that holds the key afterwards
        QTest::addColumn<QString>("grund");        // why the write fails; %1 the folder
        QTest::addColumn<QStringList>("danach");   // what the folder holds afterwards
        const QString zuvrig = QStringLiteral("Zuvrig.ini");
        const QString gruen = QStringLiteral("grün");
        QTest::newRow("Verweis auf fehlende Datei")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "" << gruen << "ziel.ini" << "" << QStringList{zuvrig, "ziel.ini"};
        QTest::newRow("Verweis auf fehlende Datei, nichts zu schreiben")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "" << QString() << "" << "" << QStringList{zuvrig};
        QTest::newRow("Verweis auf fehlende Datei in fehlendem Ordner")
            << QStringList{"Zuvrig.ini>fehlt/ziel.ini"} << "" << gruen << ""
            << "Die Datei '%1/fehlt/ziel.ini' konnte nicht geschrieben werden: ihr Ordner fehlt." << QStringList{zuvrig};
        QTest::newRow("Kette von Verweisen auf fehlende Datei")
            << QStringList{"Zuvrig.ini>a.ini", "a.ini>unter/b.ini", "unter/b.ini>../ziel.ini"} << "" << gruen
            << "ziel.ini" << "" << QStringList{zuvrig, "a.ini", "unter", "ziel.ini"};
        QTest::newRow("Verweise im Kreis")
            << QStringList{"Zuvrig.ini>a.ini", "a.ini>Zuvrig.ini"} << "" << gruen << ""
            << "Die Datei '%1/Zuvrig.ini' konnte nicht geschrieben werden: ihre Verknüpfungen führen im Kreis."
            << QStringList{zuvrig, "a.ini"};
        QTest::newRow("Verweis auf vorhandene Datei")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "ziel.ini" << gruen << "ziel.ini" << ""
            << QStringList{zuvrig, "ziel.ini"};
    }
    // A settings file that is a symbolic link is written through, as an
    // editor writes a linked file: the file the links lead to is written,
    // made where it is missing, and the links stay. Where no file can be
    // made there (its folder is missing, the links lead in a circle), the
    // write fails with that reason. Either way within seconds; nothing is
    // left behind.
    void verknuepfteEinstellungen()
    {
        QFETCH(QStringList, verweise);
        QFETCH(QString, vorhanden);
        QFETCH(QString, wert);
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        QFETCH(QStringList, danach);
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/einst");
        QVERIFY(QDir().mkpath(ordner));
        if (!vorhanden.isEmpty())
            TestUmgebung::writeFile(ordner + u'/' + vorhanden, {"[Delvor]", "Farbe=blau"});
        for (const QString &v : verweise) {
            const QString name = ordner + u'/' + v.section(u'>', 0, 0);
            QVERIFY(QDir().mkpath(QFileInfo(name).path()));
            QCOMPARE(::symlink(QFile::encodeName(v.section(u'>', 1)).constData(), QFile::encodeName(name).constData()), 0);
        }
        const QString datei = ordner + QStringLiteral("/Zuvrig.ini");
        QElapsedTimer uhr;
        uhr.start();
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("einstellungSchreiben"), {datei, wert.isNull() ? QStringLiteral("-") : wert},
                   kKindHoechstensMs);
        QVERIFY2(antwort, "Das Schreiben der Einstellungen endet nicht.");
        qInfo("Schreiben in %lld ms", uhr.elapsed());
        QCOMPARE(QString::fromUtf8(*antwort), grund.isEmpty() ? QStringLiteral("geschrieben") : grund.arg(ordner));
        for (const QString &v : verweise)
            QCOMPARE(QFileInfo(ordner + u'/' + v.section(u'>', 0, 0)).symLinkTarget(),
                     QFileInfo(QFileInfo(ordner + u'/' + v.section(u'>', 0, 0)).path() + u'/' + v.section(u'>', 1))
                         .absoluteFilePath());
        if (!ziel.isEmpty()) {
            QCOMPARE(TextDatei::readLines(ordner + u'/' + ziel), (QStringList{"[Delvor]", "Farbe=grün"}));
            QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()),
                     QStringLiteral("grün"));
        }
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name),
                 danach);
    }

    // A settings file that other programs replace without pause, never
    // taking its lock, each time before the lock is held: the write is
    // given up after many tries, long before a long wait's end, not tried
    // for ever, and refused with the reason, never made without the lock.
    void einstellungenStaendigErsetzt()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("einstellungErsetzt"),
                                                         {datei, env.root() + QStringLiteral("/neu")}, kKindHoechstensMs);
        QVERIFY2(antwort, "Der Riegel wird ohne Ende versucht.");
        QCOMPARE(QString::fromUtf8(*antwort), QStringLiteral("Die Datei '") + datei
                                                  + QStringLiteral("' lässt sich nicht sperren: andere Programme "
                                                                   "ersetzen sie in einem fort."));
        QCOMPARE(TextDatei::readLines(datei), QStringList{"[Delvor]"});
    }

    // A lock file that other programs replace before each try, never
    // holding one, is tried again at once only so often; then the wait ends
    // without the lock, long before its bound.
    void sperreAufStaendigErsetzterDatei()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("sperreErsetzt"), {pfad, env.root() + QStringLiteral("/neu"), QStringLiteral("60000")},
                   kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre wird ohne Ende versucht.");
        QCOMPARE(antwort->toInt(), int(DateiSperre::Stand::Belegt));
    }
};

DELVOR_TEST_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
