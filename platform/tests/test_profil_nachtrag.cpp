// The journal of a settings file: how a write makes it, what it sets aside,
// which journals it refuses, and that no change kept in it is lost.
#include "DateiSperre.h"
#include "ImKind.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

const QString kAbschnitt = QStringLiteral("Delvor");

// Another program keeps a change in the file's journal, waiting for the
// journal's lock a moment only; says "ja", or "nein" and the reason.
const KindSchrittAnmeldung fremdVormerken("fremdVormerken", [](const QStringList &a) {
    QString meldung;
    bool gesperrt = false;
    const bool ok = Profil::vormerken(a.value(0), {kAbschnitt, a.value(1), Profil::Aenderung::Setzen, a.value(2)},
                                      Profil::Warten::Kurz, &meldung, &gesperrt);
    return ok ? QByteArray("ja") : "nein " + meldung.toUtf8();
});

// Puts a regular journal and a link to ziel in turn in the journal's place,
// each renamed there whole, until the file stop stands (20 s at most); says
// "los" after the first of them, "fertig" at the end.
const KindSchrittAnmeldung journalTauschen("journalTauschen", [](const QStringList &a) {
    const QByteArray journal = QFile::encodeName(a.value(0));
    const QByteArray ziel = QFile::encodeName(a.value(1));
    const QByteArray stop = QFile::encodeName(a.value(2));
    const QByteArray datei = journal + ".datei";
    const QByteArray link = journal + ".link";
    const QByteArray zeile = "Setzen [Delvor]Tausch=1\r\n";
    QElapsedTimer uhr;
    uhr.start();
    for (bool erste = true; ::access(stop.constData(), F_OK) != 0 && uhr.elapsed() < 20000; erste = false) {
        const int fd = ::open(datei.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, zeile.constData(), size_t(zeile.size())) != zeile.size() || ::close(fd) != 0
            || ::rename(datei.constData(), journal.constData()) != 0)
            return QByteArray("Datei nicht getauscht\n");
        ::unlink(link.constData());
        if (::symlink(ziel.constData(), link.constData()) != 0 || ::rename(link.constData(), journal.constData()) != 0)
            return QByteArray("Verknüpfung nicht getauscht\n");
        if (erste) {
            std::printf("los\n");
            std::fflush(stdout);
        }
    }
    return QByteArray("fertig\n");
});

// The bytes this process has read so far.
quint64 gelesen()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &zeile : io.readAll().split('\n'))
        if (zeile.startsWith("rchar: "))
            return zeile.mid(7).toULongLong();
    return 0;
}

// The sink's reports while it lives.
struct Berichte {
    Berichte()
    {
        Profil::setMelder([this](const QString &m) { zeilen.append(m); });
    }
    ~Berichte() { Profil::setMelder({}); }
    QStringList zeilen;
};

} // namespace

class TestProfilNachtrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The journal's changes in their order, as key after key would make
    // them: values in place, new keys behind the last line of their section
    // (the first of that name, in any case), new sections at the end, a
    // step added to the value before it, a value after a step in its place.
    void machtDenNachtrag_data()
    {
        QTest::addColumn<QStringList>("datei");
        QTest::addColumn<QStringList>("nachtrag");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList datei{"[Delvor]", "OLneu=0", "Stat_Starts=41", "", "[Allgemein]", "DebugMode=1", "",
                                "[delvor]", "OLneu=zweite"};
        QTest::newRow("Wert und Zähler") << datei
                                         << QStringList{"Setzen [Delvor]OLneu=1", "Addieren [Delvor]Stat_Starts=3"}
                                         << QStringList{"[Delvor]", "OLneu=1", "Stat_Starts=44", "", "[Allgemein]",
                                                        "DebugMode=1", "", "[delvor]", "OLneu=zweite"};
        QTest::newRow("Groß und klein, neue Schlüssel in ihrer Reihe")
            << datei
            << QStringList{"Setzen [DELVOR]olneu=1", "Setzen [Delvor]Neu1=a", "Setzen [allgemein]Neu2=b",
                           "Setzen [Delvor]Neu3=c", "Setzen [Delvor]neu1=d"}
            << QStringList{"[Delvor]", "olneu=1", "Stat_Starts=41", "Neu1=d", "Neu3=c", "", "[Allgemein]",
                           "DebugMode=1", "Neu2=b", "", "[delvor]", "OLneu=zweite"};
        QTest::newRow("neue Abschnitte am Ende")
            << datei << QStringList{"Setzen [Fehler]Nummer=5", "Addieren [Zähler]Läufe=2", "Setzen [Fehler]Pos=3"}
            << datei + QStringList{"", "[Fehler]", "Nummer=5", "Pos=3", "", "[Zähler]", "Läufe=2"};
        QTest::newRow("Schritt nach Wert, Wert nach Schritt")
            << datei
            << QStringList{"Setzen [Delvor]OLneu=7", "Addieren [Delvor]OLneu=2", "Addieren [Delvor]Stat_Starts=2",
                           "Setzen [Delvor]Stat_Starts=100"}
            << QStringList{"[Delvor]", "OLneu=9", "Stat_Starts=100", "", "[Allgemein]", "DebugMode=1", "",
                           "[delvor]", "OLneu=zweite"};
        QTest::newRow("leere Datei") << QStringList()
                                     << QStringList{"Setzen [Delvor]OLneu=1", "Setzen [Delvor]Leer="}
                                     << QStringList{"[Delvor]", "OLneu=1", "Leer="};
    }
    void machtDenNachtrag()
    {
        QFETCH(QStringList, datei);
        QFETCH(QStringList, nachtrag);
        QFETCH(QStringList, erwartet);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Zuvrig.ini");
        if (!datei.isEmpty())
            TestUmgebung::writeFile(pfad, datei);
        TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), nachtrag);
        QCOMPARE(Profil::nachtraege(pfad), nachtrag.size());
        QCOMPARE(Profil::nachtragen(pfad, Profil::Warten::Kurz), Profil::Nachgetragen::Geschrieben);
        QCOMPARE(TextDatei::readLines(pfad), erwartet);
        QVERIFY(!QFileInfo::exists(Profil::nachtragsDatei(pfad)));
    }

    // A journal this user may only read (another user's) is made and
    // removed as any other, without its lock.
    void nurLesbarerNachtrag()
    {
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), {"Setzen [Delvor]OLneu=1"});
        QVERIFY(QFile::setPermissions(journal, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(Profil::nachtraege(pfad), 1);
        QString meldung;
        QVERIFY2(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot"), &meldung),
                 qPrintable(meldung));
        QCOMPARE(TextDatei::readLines(pfad), (QStringList{"[Delvor]", "OLneu=1", "Farbe=rot"}));
        QVERIFY(!QFileInfo::exists(journal));
    }

    // Of two values for a key the one of the later call wins, in the
    // journal (a value kept gives way to a later one, not to an earlier
    // one) and when the journal is made (a value gives way to one of a
    // later call the file holds, where the key still holds what that call
    // wrote). A line without a time is older than any.
    void nachDerZeit_data()
    {
        QTest::addColumn<QStringList>("datei");
        QTest::addColumn<QStringList>("nachtrag");
        QTest::addColumn<qint64>("neu"); // a value "N" kept with this time (0: none)
        QTest::addColumn<bool>("gewichen");
        QTest::addColumn<QString>("olneu");
        QTest::addColumn<QString>("zeit"); // its entry in the section of times
        const QStringList ohne{"[Delvor]", "OLneu=0"};
        const QStringList spaeter{"[Delvor]", "OLneu=3", "[Weitergabezeiten]", "Delvor]OLneu=700 3"};
        const QStringList seither{"[Delvor]", "OLneu=4", "[Weitergabezeiten]", "Delvor]OLneu=700 3"};
        const QStringList frueher{"[Delvor]", "OLneu=3", "[Weitergabezeiten]", "Delvor]OLneu=300 3"};
        const QStringList fuenf{"Setzen@500 [Delvor]OLneu=5"};
        QTest::newRow("früherer weicht im Nachtrag") << ohne << fuenf << qint64(400) << true << "5" << "500 5";
        QTest::newRow("späterer ersetzt im Nachtrag") << ohne << fuenf << qint64(600) << false << "N" << "600 N";
        QTest::newRow("ohne Zeit ersetzt im Nachtrag")
            << ohne << QStringList{"Setzen [Delvor]OLneu=5"} << qint64(1) << false << "N" << "1 N";
        QTest::newRow("späterer in der Datei") << spaeter << fuenf << qint64(0) << false << "3" << "700 3";
        QTest::newRow("Datei seither ohne Zeit geschrieben") << seither << fuenf << qint64(0) << false << "5" << "500 5";
        QTest::newRow("früherer in der Datei") << frueher << fuenf << qint64(0) << false << "5" << "500 5";
        QTest::newRow("ohne Zeit gegen die Datei")
            << frueher << QStringList{"Setzen [Delvor]OLneu=5"} << qint64(0) << false << "3" << "300 3";
    }
    void nachDerZeit()
    {
        QFETCH(QStringList, datei);
        QFETCH(QStringList, nachtrag);
        QFETCH(qint64, neu);
        QFETCH(bool, gewichen);
        QFETCH(QString, olneu);
        QFETCH(QString, zeit);
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), datei);
        TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), nachtrag);
        if (neu > 0) {
            bool weg = false;
            QVERIFY(Profil::vormerken(pfad, {kAbschnitt, QStringLiteral("OLneu"), Profil::Aenderung::Setzen,
                                             QStringLiteral("N"), 0, neu},
                                      Profil::Warten::Kurz, nullptr, nullptr, &weg));
            QCOMPARE(weg, gewichen);
            QCOMPARE(Profil::nachtraege(pfad), 1);
        }
        QCOMPARE(Profil::nachtragen(pfad, Profil::Warten::Kurz), Profil::Nachgetragen::Geschrieben);
        QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("OLneu"), QString()), olneu);
        QCOMPARE(Profil::read(pfad, QStringLiteral("Weitergabezeiten"), QStringLiteral("Delvor]OLneu"), QString()), zeit);
    }

    // Many kept changes take one write, not one pass over the file each.
    void vieleNachtraege()
    {
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "A=1"});
        QStringList nachtrag;
        for (int i = 0; i < 20000; ++i)
            nachtrag << QStringLiteral("Setzen [Abschnitt%1]Schlüssel%2=%3").arg(i % 50).arg(i).arg(i);
        TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), nachtrag);
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("A"), QStringLiteral("2")));
        const QStringList zeilen = TextDatei::readLines(pfad);
        QCOMPARE(zeilen.size(), 2 + 50 * 2 + 20000);
        QCOMPARE(Profil::read(pfad, QStringLiteral("Abschnitt7"), QStringLiteral("Schlüssel19957"), QString()),
                 QStringLiteral("19957"));
        QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("A"), QString()), QStringLiteral("2"));
    }

    // Lines that are no change of ours are set aside once, into a file
    // beside the journal that the report names (the next free name where
    // one is taken), and never read again; the changes are made.
    void unlesbaresBeiseite_data()
    {
        QTest::addColumn<bool>("belegt"); // the first name is taken
        QTest::newRow("erster Name") << false;
        QTest::newRow("Name belegt") << true;
    }
    void unlesbaresBeiseite()
    {
        QFETCH(bool, belegt);
        TestUmgebung env;
        const Berichte berichte;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        // A record whose key a single write refuses is no change of ours.
        TestUmgebung::writeFile(journal, {"kaputt", "Setzen [Delvor]OLneu=1", "Löschen [Delvor]X=1", "Addieren [Delvor]Z=x",
                                          "Setzen [Delvor][x=a]b"});
        QCOMPARE(Profil::nachtraege(pfad), 1);
        const QString beiseite = Profil::beiseiteDatei(pfad) + (belegt ? QStringLiteral("-2") : QString());
        if (belegt)
            TestUmgebung::writeFile(Profil::beiseiteDatei(pfad), {"älter"});
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot")));
        QCOMPARE(TextDatei::readLines(pfad), (QStringList{"[Delvor]", "OLneu=1", "Farbe=rot"}));
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(TextDatei::readLines(beiseite),
                 (QStringList{"kaputt", "Löschen [Delvor]X=1", "Addieren [Delvor]Z=x", "Setzen [Delvor][x=a]b"}));
        if (belegt)
            QCOMPARE(TextDatei::readLines(Profil::beiseiteDatei(pfad)), QStringList{"älter"});
        QCOMPARE(berichte.zeilen,
                 QStringList{QStringLiteral("4 Zeilen, die keine Vormerkungen sind, aus '%1' beiseitegelegt in '%2'.")
                                 .arg(journal, beiseite)});
        // Once: the next write finds nothing to set aside.
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("blau")));
        QCOMPARE(berichte.zeilen.size(), 1);
    }

    // Where neither the lines set aside nor the journal without its changes
    // can be written, the journal stays whole and the report says so.
    void nichtsLaesstSichSchreiben()
    {
        TestUmgebung env;
        const Berichte berichte;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        TestUmgebung::writeFile(journal, {"kaputt", "Setzen [Delvor]OLneu=1"});
        const QByteArray vorher = inhalt(journal);
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &datei) {
            if (datei.startsWith(Profil::beiseiteDatei(pfad)) && s == TextDatei::Schritt::Oeffnen)
                return EACCES;
            return datei == journal && s == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
        });
        const auto zurueck = qScopeGuard([] { TextDatei::setStoerung({}); });
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot")));
        TextDatei::setStoerung({});
        QCOMPARE(TextDatei::readLines(pfad), (QStringList{"[Delvor]", "OLneu=1", "Farbe=rot"}));
        QCOMPARE(inhalt(journal), vorher);
        QCOMPARE(berichte.zeilen.size(), 1);
        const QString bericht = berichte.zeilen.value(0);
        QVERIFY2(bericht.startsWith(QStringLiteral("Eine Zeile, die keine Vormerkung ist, bleibt in '%1': ").arg(journal))
                     && bericht.endsWith(QStringLiteral(" Auch die Vormerkungen bleiben dort und werden beim nächsten "
                                                        "Schreiben noch einmal gemacht: Die Datei '%1' konnte nicht "
                                                        "geschrieben werden: der Datenträger ist voll.")
                                             .arg(journal)),
                 qPrintable(bericht));
    }

    // A journal that cannot be used refuses the write and every change kept,
    // with its reason, and stays as it is: one another program holds, a
    // link in its place (never written through), one too large to be ours
    // (never read), a folder.
    void unbrauchbarerNachtrag_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("gesperrt");
        QTest::addColumn<QString>("grund"); // the reason after "Die Datei '<journal>' "
        QTest::newRow("gehalten") << "gehalten" << true << "lässt sich nicht sperren: ein anderes Programm";
        QTest::newRow("Verknüpfung auf eine Datei")
            << "Verknüpfung" << false << "kann nicht benutzt werden: an ihrer Stelle steht eine Verknüpfung.";
        QTest::newRow("Verknüpfung ins Leere")
            << "Verknüpfung fehlt" << false << "kann nicht benutzt werden: an ihrer Stelle steht eine Verknüpfung.";
        QTest::newRow("zu groß") << "groß" << false
                                 << "kann nicht benutzt werden: sie ist mit 209.715.200 Bytes zu groß für vorgemerkte "
                                    "Einstellungen (höchstens 1.048.576 Bytes).";
        QTest::newRow("Ordner") << "Ordner" << false << "konnte nicht gelesen werden";
        const char *zweiNamen = "kann nicht benutzt werden: sie hat noch einen anderen Namen (eine harte Verknüpfung) und "
                                "kann die Datei eines anderen sein.";
        QTest::newRow("harte Verknüpfung") << "hart" << false << zweiNamen;
        QTest::newRow("zu groß, harte Verknüpfung") << "groß hart" << false << zweiNamen;
    }
    void unbrauchbarerNachtrag()
    {
        QFETCH(QString, art);
        QFETCH(bool, gesperrt);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        const QString ziel = env.root() + QStringLiteral("/eigene Datei.txt");
        std::unique_ptr<KindProzess> halter;
        if (art == u"gehalten") {
            TestUmgebung::writeFile(journal, {"Setzen [Delvor]OLneu=1"});
            QString warum;
            halter = riegelHalter(journal, &warum);
            QVERIFY2(halter, qPrintable(warum));
        } else if (art.startsWith(u"Verknüpfung")) {
            if (art == u"Verknüpfung")
                TestUmgebung::writeBytes(ziel, "Zeile eins\nSetzen [Delvor]OLneu=5\n");
            QVERIFY(QFile::link(ziel, journal));
        } else if (art.startsWith(u"groß")) {
            QFile f(art == u"groß" ? journal : ziel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("Setzen [Delvor]OLneu=1\r\n") > 0);
            QVERIFY(f.resize(200 * 1024 * 1024)); // sparse: it takes no room
        } else if (art != u"hart") {
            QVERIFY(QDir().mkdir(journal));
        }
        if (art.endsWith(u"hart")) {
            if (art == u"hart")
                TestUmgebung::writeBytes(ziel, "Zeile eins\nSetzen [Delvor]OLneu=5\n");
            QVERIFY(::link(QFile::encodeName(ziel).constData(), QFile::encodeName(journal).constData()) == 0);
        }
        const bool gross = art.startsWith(u"groß");
        const QByteArray vorher = inhalt(pfad);
        const QByteArray zielVorher = gross ? QByteArray() : inhalt(ziel);
        const QByteArray journalVorher = gross ? QByteArray() : inhalt(journal);
        // What cannot be used is refused before it is read.
        const quint64 gelesenVorher = gelesen();

        QString meldung;
        bool warGesperrt = !gesperrt;
        QVERIFY(!Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot"), &meldung,
                               Profil::Warten::Kurz, &warGesperrt));
        QCOMPARE(warGesperrt, gesperrt);
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei '") + journal + QStringLiteral("' ") + grund),
                 qPrintable(meldung));
        meldung.clear();
        QVERIFY(!Profil::vormerken(pfad, {kAbschnitt, QStringLiteral("OLneu"), Profil::Aenderung::Setzen, QStringLiteral("2")},
                                   Profil::Warten::Kurz, &meldung, &warGesperrt));
        QCOMPARE(warGesperrt, gesperrt);
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei '") + journal + QStringLiteral("' ") + grund),
                 qPrintable(meldung));
        if (!gesperrt)
            QCOMPARE(Profil::nachtraege(pfad), 0);
        const quint64 gelesenNachher = gelesen();
        QVERIFY2(gelesenNachher - gelesenVorher < quint64(Profil::kNachtragHoechstensBytes),
                 qPrintable(QStringLiteral("%1 Bytes gelesen").arg(gelesenNachher - gelesenVorher)));

        QCOMPARE(inhalt(pfad), vorher);
        if (gross) {
            QCOMPARE(QFileInfo(journal).size(), 200 * 1024 * 1024);
        } else {
            QCOMPARE(inhalt(ziel), zielVorher);
            QCOMPARE(inhalt(journal), journalVorher);
        }
        if (art.startsWith(u"Verknüpfung"))
            QCOMPARE(QFileInfo(journal).symLinkTarget(), ziel);
    }

    // A writer holds the journal's lock from its read until it has emptied
    // it: a change another program keeps while the write is under way (here
    // a slow one) waits for it, and is never emptied away unmade. A write
    // that found no journal removes none: one made meanwhile keeps its change.
    void nachtragWaehrendDesSchreibens_data()
    {
        QTest::addColumn<bool>("vorher"); // a journal stands before the write
        QTest::newRow("Nachtrag vorher") << true;
        QTest::newRow("kein Nachtrag vorher") << false;
    }
    void nachtragWaehrendDesSchreibens()
    {
        QFETCH(bool, vorher);
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        if (vorher)
            TestUmgebung::writeFile(journal, {"Setzen [Delvor]OLneu=1"});
        QByteArray antwort;
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &datei) {
            if (s == TextDatei::Schritt::Schreiben && datei == pfad && antwort.isEmpty())
                antwort = imKind(QStringLiteral("fremdVormerken"), {pfad, QStringLiteral("Neu"), QStringLiteral("fremd")},
                                 20000)
                              .value_or("-");
            return 0;
        });
        const auto zurueck = qScopeGuard([] { TextDatei::setStoerung({}); });
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot")));
        TextDatei::setStoerung({});
        QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("OLneu"), QString()), vorher ? QStringLiteral("1") : QStringLiteral("0"));
        if (!vorher) {
            // Nothing held the journal: the change went into it, and stays.
            QCOMPARE(antwort, QByteArray("ja"));
            QCOMPARE(Profil::nachtraege(pfad), 1);
            QCOMPARE(Profil::nachtragen(pfad, Profil::Warten::Kurz), Profil::Nachgetragen::Geschrieben);
            QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("Neu"), QString()), QStringLiteral("fremd"));
        } else if (antwort == "ja") {
            // A change it kept is not lost; one it could not keep it keeps itself.
            QVERIFY2(Profil::nachtraege(pfad) == 1
                         || Profil::read(pfad, kAbschnitt, QStringLiteral("Neu"), QString()) == u"fremd",
                     "der Nachtrag des anderen Programms ist verloren");
        } else {
            QVERIFY2(antwort.startsWith("nein Die Datei '" + journal.toUtf8() + "' lässt sich nicht sperren"),
                     antwort.constData());
        }
    }

    // A journal that another writer removes while a change waits for its
    // lock (here: right before the lock is tried) does not swallow the
    // change: it goes into a new journal, once the lock comes or while it is
    // waited for.
    void nachtragEntferntVorDerSperre_data()
    {
        QTest::addColumn<bool>("gehalten"); // another program holds the lock of the journal removed
        QTest::newRow("frei") << false;
        QTest::newRow("gehalten") << true;
    }
    void nachtragEntferntVorDerSperre()
    {
        QFETCH(bool, gehalten);
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        TestUmgebung::writeFile(journal, {"Setzen [Delvor]Alt=1"});
        std::unique_ptr<KindProzess> halter;
        if (gehalten) {
            QString warum;
            halter = riegelHalter(journal, &warum);
            QVERIFY2(halter, qPrintable(warum));
        }
        bool entfernt = false;
        DateiRiegel::setStoerung([&](const QString &datei) {
            if (datei == journal && !entfernt)
                entfernt = QFile::remove(journal);
            return 0;
        });
        const auto zurueck = qScopeGuard([] { DateiRiegel::setStoerung({}); });
        QString meldung;
        QVERIFY2(Profil::vormerken(pfad, {kAbschnitt, QStringLiteral("Neu"), Profil::Aenderung::Setzen, QStringLiteral("2")},
                                   Profil::Warten::Normal, &meldung),
                 qPrintable(meldung));
        QVERIFY(entfernt);
        QCOMPARE(TextDatei::readLines(journal), QStringList{"Setzen [Delvor]Neu=2"});
    }

    // A journal of some thousand changes in a file of some thousand lines
    // takes one pass: the lines looked at grow with lines and changes, not
    // with their product.
    void einDurchgang()
    {
        TestUmgebung env;
        constexpr int kAbschnitte = 40;
        constexpr int kSchluessel = 50;
        constexpr int kNachtraege = 4000;
        QStringList datei;
        for (int a = 0; a < kAbschnitte; ++a) {
            datei << QStringLiteral("[Abschnitt%1]").arg(a);
            for (int k = 0; k < kSchluessel; ++k)
                datei << QStringLiteral("Schlüssel%1=alt").arg(k);
            datei << QString();
        }
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), datei);
        QStringList nachtrag;
        for (int i = 0; i < kNachtraege; ++i) // every section in turn, each key once, half of them new
            nachtrag << QStringLiteral("Setzen [Abschnitt%1]Schlüssel%2=%3").arg(i % kAbschnitte).arg(i / kAbschnitte).arg(i);
        TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), nachtrag);
        const qint64 vorher = Profil::zeilenBesucheFuerTests();
        QCOMPARE(Profil::nachtragen(pfad, Profil::Warten::Kurz), Profil::Nachgetragen::Geschrieben);
        const qint64 besuche = Profil::zeilenBesucheFuerTests() - vorher;
        QVERIFY2(besuche <= 4 * (datei.size() + kNachtraege),
                 qPrintable(QStringLiteral("%1 Zeilen angesehen für %2 Zeilen und %3 Vormerkungen")
                                .arg(besuche)
                                .arg(datei.size())
                                .arg(kNachtraege)));
        QCOMPARE(Profil::read(pfad, QStringLiteral("Abschnitt39"), QStringLiteral("Schlüssel99"), QString()),
                 QStringLiteral("3999"));
    }

    // A write, a journal and writeEach change the first line of a key that
    // stands twice in its section, the one read() reads.
    void ersteZeileEinesSchluessels_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("write") << "write";
        QTest::newRow("Nachtrag") << "Nachtrag";
        QTest::newRow("writeEach") << "writeEach";
    }
    void ersteZeileEinesSchluessels()
    {
        QFETCH(QString, weg);
        TestUmgebung env;
        const QString pfad =
            TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "K=1", "X=0", "k=2"});
        const QString neu = QStringLiteral("neu");
        if (weg == u"write") {
            QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("K"), neu));
        } else if (weg == u"Nachtrag") {
            TestUmgebung::writeFile(Profil::nachtragsDatei(pfad), {"Setzen [Delvor]K=neu"});
            QCOMPARE(Profil::nachtragen(pfad, Profil::Warten::Kurz), Profil::Nachgetragen::Geschrieben);
        } else {
            QVERIFY(Profil::writeEach(pfad, kAbschnitt, {QStringLiteral("K")}, [&](qsizetype, const QString &) { return neu; }));
        }
        QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("K"), QString()), neu);
        QCOMPARE(TextDatei::readLines(pfad), (QStringList{"[Delvor]", "K=neu", "X=0", "k=2"}));
    }

    // Another program puts a regular journal and a link in turn in the
    // journal's place while values go into it: none is written through the
    // link (to a file of the user, or to a missing file, never made), and
    // each call went through or was refused with its reason.
    void verknuepfungGetauscht_data()
    {
        QTest::addColumn<bool>("zielDa");
        QTest::newRow("auf eine Datei") << true;
        QTest::newRow("ins Leere") << false;
    }
    void verknuepfungGetauscht()
    {
        QFETCH(bool, zielDa);
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
        const QString ziel = env.root() + QStringLiteral("/eigene Datei.txt");
        const QString stop = env.root() + QStringLiteral("/stop");
        if (zielDa)
            TestUmgebung::writeBytes(ziel, "Zeile eins\nSetzen [Delvor]OLneu=5\n");
        const QByteArray zielVorher = inhalt(ziel);
        KindProzess kind(QStringLiteral("journalTauschen"), {journal, ziel, stop});
        QCOMPARE(kind.zeile(15000).value_or("-"), QByteArray("los"));
        int durch = 0;
        QStringList abgelehnt;
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < 3000 && uhr.elapsed() < 5000; ++i) {
            QString meldung;
            const QString schluessel = QStringLiteral("K%1").arg(i % 20);
            const bool ok = i % 10 == 9
                                ? Profil::write(pfad, kAbschnitt, schluessel, QString::number(i), &meldung,
                                                Profil::Warten::Kurz)
                                : Profil::vormerken(pfad, {kAbschnitt, schluessel, Profil::Aenderung::Setzen,
                                                           QString::number(i)},
                                                    Profil::Warten::Kurz, &meldung);
            if (ok)
                ++durch;
            else if (!meldung.startsWith(QStringLiteral("Die Datei '") + journal + QStringLiteral("' ")))
                QFAIL(qPrintable(QStringLiteral("ohne ihren Grund abgelehnt: '%1'").arg(meldung)));
            else if (abgelehnt.size() < 3 && !abgelehnt.contains(meldung))
                abgelehnt << meldung;
        }
        TestUmgebung::writeBytes(stop, "");
        QCOMPARE(kind.zeile(15000).value_or("-"), QByteArray("fertig"));
        QCOMPARE(kind.ende(15000), std::optional<int>(0));
        qInfo("%d Aufrufe gingen durch; Gründe der übrigen: %s", durch, qPrintable(abgelehnt.join(u" | ")));
        QCOMPARE(inhalt(ziel), zielVorher);
    }
};

DELVOR_TEST_MAIN(TestProfilNachtrag)
#include "test_profil_nachtrag.moc"
