// The journal of a settings file: how a write makes it, what it sets aside,
// which journals it refuses, and that no change kept in it is lost.
#include "ImKind.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>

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
        TestUmgebung::writeFile(journal, {"kaputt", "Setzen [Delvor]OLneu=1", "Löschen [Delvor]X=1", "Addieren [Delvor]Z=x"});
        const QString beiseite = Profil::beiseiteDatei(pfad) + (belegt ? QStringLiteral("-2") : QString());
        if (belegt)
            TestUmgebung::writeFile(Profil::beiseiteDatei(pfad), {"älter"});
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("rot")));
        QCOMPARE(TextDatei::readLines(pfad), (QStringList{"[Delvor]", "OLneu=1", "Farbe=rot"}));
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(TextDatei::readLines(beiseite), (QStringList{"kaputt", "Löschen [Delvor]X=1", "Addieren [Delvor]Z=x"}));
        if (belegt)
            QCOMPARE(TextDatei::readLines(Profil::beiseiteDatei(pfad)), QStringList{"älter"});
        QCOMPARE(berichte.zeilen,
                 QStringList{QStringLiteral("3 Zeilen, die keine Vormerkungen sind, aus '%1' beiseitegelegt in '%2'.")
                                 .arg(journal, beiseite)});
        // Once: the next write finds nothing to set aside.
        QVERIFY(Profil::write(pfad, kAbschnitt, QStringLiteral("Farbe"), QStringLiteral("blau")));
        QCOMPARE(berichte.zeilen.size(), 1);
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
        } else if (art == u"groß") {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("Setzen [Delvor]OLneu=1\r\n") > 0);
            QVERIFY(f.resize(200 * 1024 * 1024)); // sparse: it takes no room
        } else {
            QVERIFY(QDir().mkdir(journal));
        }
        const QByteArray vorher = inhalt(pfad);
        const QByteArray zielVorher = inhalt(ziel);
        const QByteArray journalVorher = art == u"groß" ? QByteArray() : inhalt(journal);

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

        QCOMPARE(inhalt(pfad), vorher);
        QCOMPARE(inhalt(ziel), zielVorher);
        if (art == u"groß")
            QCOMPARE(QFileInfo(journal).size(), 200 * 1024 * 1024);
        else
            QCOMPARE(inhalt(journal), journalVorher);
        if (art.startsWith(u"Verknüpfung"))
            QCOMPARE(QFileInfo(journal).symLinkTarget(), ziel);
    }

    // A writer holds the journal's lock from its read until it has emptied
    // it: a change another program keeps while the write is under way (here
    // a slow one) waits for it, and is never emptied away unmade.
    void nachtragWaehrendDesSchreibens()
    {
        TestUmgebung env;
        const QString pfad = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OLneu=0"});
        const QString journal = Profil::nachtragsDatei(pfad);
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
        QCOMPARE(Profil::read(pfad, kAbschnitt, QStringLiteral("OLneu"), QString()), QStringLiteral("1"));
        // A change it kept is not lost; one it could not keep it keeps itself.
        if (antwort == "ja")
            QVERIFY2(Profil::nachtraege(pfad) == 1
                         || Profil::read(pfad, kAbschnitt, QStringLiteral("Neu"), QString()) == u"fremd",
                     "der Nachtrag des anderen Programms ist verloren");
        else
            QVERIFY2(antwort.startsWith("nein Die Datei '" + journal.toUtf8() + "' lässt sich nicht sperren"),
                     antwort.constData());
    }
};

DELVOR_TEST_MAIN(TestProfilNachtrag)
#include "test_profil_nachtrag.moc"
