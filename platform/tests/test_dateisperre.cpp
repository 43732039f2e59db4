// The lock between processes on a lock file: one holder at a time, a bounded
// wait, and no file left once it is let go.
#include "DateiSperre.h"
#include "AlsNobody.h"
#include "Hinterlassenes.h"
#include "ImKind.h"
#include "OhneDacOverride.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <thread>

namespace {

// How long a step in a child may take before it counts as hung: a write or
// a lock takes milliseconds, a start of the child a few tenths on a busy
// machine.
constexpr int kKindHoechstensMs = 3000;

// A settings write through Profil::write: <file> <value> ("-" for none,
// which removes the key); the answer "geschrieben" or the message.
const KindSchrittAnmeldung einstellungSchreiben("einstellungSchreiben", [](const QStringList &a) {
    QString meldung;
    const QString wert = a.value(1) == u"-" ? QString() : a.value(1);
    return Profil::write(a.value(0), QStringLiteral("Delvor"), QStringLiteral("Farbe"), wert, &meldung)
               ? QByteArrayLiteral("geschrieben")
               : meldung.toUtf8();
});

// Another writer's step: a new file (made as neu) in place of the file.
void ersetzenVorJedemVersuch(const QString &datei, const QString &neu)
{
    TestUmgebung::writeBytes(neu, "[Delvor]\r\n");
    (void)!::rename(QFile::encodeName(neu).constData(), QFile::encodeName(datei).constData());
}

// The riegel on a file another writer replaces before each try.
const KindSchrittAnmeldung riegelErsetzt("riegelErsetzt", [](const QStringList &a) {
    DateiRiegel::setStoerung([&](const QString &) {
        ersetzenVorJedemVersuch(a.value(0), a.value(1));
        return 0;
    });
    const DateiRiegel riegel(a.value(0), a.value(2).toInt(), DateiRiegel::Fehlt::Anlegen);
    return QByteArray::number(int(riegel.stand())) + ' ' + riegel.grund().toUtf8();
});

// The lock on a lock file another program replaces before each try.
const KindSchrittAnmeldung sperreErsetzt("sperreErsetzt", [](const QStringList &a) {
    DateiSperre::setSperrStoerung([&](const QString &) {
        ersetzenVorJedemVersuch(a.value(0), a.value(1));
        return 0;
    });
    QElapsedTimer uhr;
    uhr.start();
    const DateiSperre sperre(a.value(0), a.value(2).toInt());
    return QByteArray::number(int(sperre.stand())) + ' ' + QByteArray::number(uhr.elapsed());
});

// The lock on a lock file <file> that another user's killed run left, with
// a wait of 3 s: its stand, the milliseconds it took, its reason.
const KindSchrittAnmeldung sperreVerlassen("sperreVerlassen", [](const QStringList &a) {
    QElapsedTimer uhr;
    uhr.start();
    const DateiSperre sperre(a.value(0), 3000);
    KindMelden(QByteArray::number(int(sperre.stand())));
    KindMelden(QByteArray::number(uhr.elapsed()));
    return sperre.grund().toUtf8();
});

// The lock on <file> that another user holds: tried once ("<stand> <reason>"),
// then waited for up to 10 s ("<stand> <owner of the lock file while held>").
const KindSchrittAnmeldung sperreGeteilt("sperreGeteilt", [](const QStringList &a) {
    const QString pfad = a.value(0);
    {
        const DateiSperre kurz(pfad, 0);
        KindMelden(QByteArray::number(int(kurz.stand())) + ' ' + kurz.grund().toUtf8());
    }
    const DateiSperre sperre(pfad, 10000);
    const QFileInfo datei(pfad);
    return QByteArray::number(int(sperre.stand())) + ' ' + QByteArray::number(datei.exists() ? datei.ownerId() : 0);
});

// Writes to <file> while another program holds its lock; what it met goes
// out line by line: the time of the first of the writes that change nothing
// and of the others; the debug line of a write that changes (tried only);
// how many lines a write that finds the lock free again gives. Then, once
// the test says "weiter" (a new holder has the file), the time and the
// debug line of one more write.
constexpr int kGesperrtSchreiben = 20;
const KindSchrittAnmeldung gesperrtSchreiben("gesperrtSchreiben", [](const QStringList &a) {
    const QString datei = a.value(0);
    QStringList meldungen;
    DateiRiegel::setMelder([&](const QString &m) { meldungen << m; });
    const auto ausgeben = [](const QByteArray &zeile) {
        std::printf("%s\n", zeile.constData());
        std::fflush(stdout);
    };
    const auto schreiben = [&](const char *key, const char *wert) {
        if (!Profil::write(datei, QStringLiteral("Delvor"), QLatin1String(key), QLatin1String(wert)))
            ausgeben("nicht geschrieben");
    };
    QElapsedTimer uhr;
    uhr.start();
    schreiben("a", "1");
    const qint64 erstes = uhr.elapsed();
    for (int i = 0; i < kGesperrtSchreiben; ++i)
        schreiben("a", "1");
    ausgeben(QByteArray::number(erstes) + ' ' + QByteArray::number(uhr.elapsed() - erstes));
    schreiben("b", "2");
    ausgeben(meldungen.join(u'|').toUtf8());
    meldungen.clear();
    schreiben("b", "3");
    ausgeben(QByteArray::number(meldungen.size()) + " Meldungen");
    if (KindZeile() != QByteArray("weiter"))
        return QByteArray();
    meldungen.clear();
    uhr.restart();
    schreiben("b", "4");
    ausgeben(QByteArray::number(uhr.elapsed()));
    ausgeben(meldungen.join(u'|').toUtf8());
    return QByteArray();
});

} // namespace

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
            QCOMPARE(zweite.grund(), QString());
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
        QCOMPARE(kind.naechste().value_or("-"), QByteArray::number(int(DateiSperre::Stand::Belegt)) + ' ');
        QThread::msleep(100);
        erste.reset();
        QCOMPARE(kind.naechste().value_or("-"), QByteArray::number(int(DateiSperre::Stand::Gehalten)) + " 65534");
        QVERIFY(!kind.naechste());
        QVERIFY(!QFileInfo::exists(pfad));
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
            QVERIFY(Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("grün")));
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

    // Another program holds the settings file's lock and never lets go
    // (gesperrtSchreiben): the first write waits its bound and goes on
    // without the lock, the following ones of the run only try it, so many
    // writes take one bound, not one each; each written one says why in the
    // debug log, and the file stays whole. A write that finds the lock free
    // again holds it, and a later holder is waited for again.
    void einstellungenGesperrt()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "a=1"});
        const QByteArray gehalten = QByteArray::number(int(DateiRiegel::Stand::Gehalten));
        auto halter = std::make_unique<KindProzess>(QLatin1String(kRiegelHalten), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        KindProzess schreiber(QStringLiteral("gesperrtSchreiben"), {datei});
        const int bisAufEinenWartenden = Profil::kEinstellungenWarteMs + kKindHoechstensMs;
        const QList<QByteArray> zeiten = schreiber.zeile(bisAufEinenWartenden).value_or("-").split(' ');
        qInfo("erstes Schreiben in %s ms, %d weitere in %s ms", zeiten.value(0).constData(), kGesperrtSchreiben,
              zeiten.value(1).constData());
        QVERIFY2(zeiten.size() == 2, "Das Schreiben endet nicht in der Zeit eines Wartens.");
        QVERIFY(zeiten[0].toInt() >= Profil::kEinstellungenWarteMs);
        QVERIFY(zeiten[1].toInt() < Profil::kEinstellungenWarteMs / 2);
        const QString grund = QStringLiteral("Schreiben ohne Sperre, denn die Datei '") + datei
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm ");
        QCOMPARE(QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-")),
                 grund + QStringLiteral("hält ihre Sperre."));
        QCOMPARE(QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-")), QStringLiteral("0 Meldungen"));
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=3"}));

        halter = std::make_unique<KindProzess>(QLatin1String(kRiegelHalten), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        schreiber.senden("weiter");
        const QByteArray wieder = schreiber.zeile(bisAufEinenWartenden).value_or("-");
        QVERIFY2(wieder.toInt() >= Profil::kEinstellungenWarteMs, wieder.constData());
        QCOMPARE(QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-")),
                 grund + QStringLiteral("gibt ihre Sperre 3 Sekunden lang nicht frei."));
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=4"}));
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

    // A lock whose file another writer replaces each time before it is held
    // is given up after many tries, with the reason, long before a long
    // wait's end, not tried for ever.
    void riegelAufStaendigErsetzterDatei()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        const QStringList argumente{datei, env.root() + QStringLiteral("/neu"), QStringLiteral("60000")};
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("riegelErsetzt"), argumente, kKindHoechstensMs);
        QVERIFY2(antwort, "Der Riegel wird ohne Ende versucht.");
        QCOMPARE(QString::fromUtf8(*antwort),
                 QString::number(int(DateiRiegel::Stand::Ohne)) + QStringLiteral(" die Datei '") + datei
                     + QStringLiteral("' lässt sich nicht sperren: andere Programme ersetzen sie in einem fort"));
    }

    // A lock file that changes hands before each try is tried again at once
    // only so often; then the wait's end counts, and it ends.
    void sperreAufStaendigErsetzterDatei()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("sperreErsetzt"), {pfad, env.root() + QStringLiteral("/neu"), QStringLiteral("200")},
                   kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre wird ohne Ende versucht.");
        const QList<QByteArray> teile = antwort->split(' ');
        QCOMPARE(teile.value(0).toInt(), int(DateiSperre::Stand::Belegt));
        QVERIFY2(teile.value(1).toInt() >= 200, antwort->constData());
    }
};

DELVOR_TEST_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
