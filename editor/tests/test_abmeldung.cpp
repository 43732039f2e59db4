// What an end that asks nobody could not save: the kept exchange file is
// made so that it never takes another's place (two logouts in one second),
// it lies in the user's own data folder where neither the data folder nor
// the settings take it, and the next start names every kept file once,
// whether or not a note about it survived, and what ended the program.
#include "Abmeldung.h"
#include "Codepage.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "Ini.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "OrdnerTest.h"
#include "Schritt.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Zustand.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kWann(QDate(2026, 3, 1), QTime(9, 0));

QString rec(const QString &key, const QString &meldung)
{
    return key + QStringLiteral("-   -   -         -   Alle   ") + meldung;
}

QString datenOrdner() { return QFileInfo(DateiTermine).absolutePath(); }

// The kept files of a folder, by name.
QStringList behalten(const QString &ordner)
{
    return QDir(ordner).entryList({QStringLiteral("Delvor nicht gespeichert *.dx$")}, QDir::Files, QDir::Name);
}

// A test's folders: data folder and data file paths, settings folder.
void ordnerEinrichten()
{
    OrdnerInit();
    DateiPfadeSetzen();
    Readonly = false;
}

// A logout's save where neither the data folder nor the settings folder
// takes a file; the kept file's path.
QString sichernOhneDatenUndEinstellungen(const Abmeldung::Unterschied &u)
{
    Schreibschutz daten(datenOrdner());
    Schreibschutz einstellungen(ordnerSub);
    OhneDacOverride ohne;
    return Abmeldung::sichern(u, QStringLiteral("Der Datenträger ist schreibgeschützt."), kWann);
}

// How long a child may take to start or to save.
constexpr int kKindHoechstensMs = 5000;

// The records user k saves in round runde of gleicheSekunde.
QStringList gleicheSekundeTermine(int runde, int k)
{
    QStringList termine;
    for (int i = 0; i < 5; ++i)
        termine.append(
            rec(QStringLiteral("20270101"), QStringLiteral("Runde %1 Benutzer %2 Nr. %3").arg(runde).arg(k).arg(i)));
    return termine;
}

// "gleicheSekunde" <program file> <round> <user>: in the test's fixture, a
// logout's save of that user's records at kWann into a full medium; says
// "bereit" and saves once the test sends "los".
const KindSchrittAnmeldung gleicheSekunde("gleicheSekunde", [](const QStringList &a) {
    TestUmgebungImKind(a.value(0));
    ordnerEinrichten();
    Abmeldung::Unterschied u;
    u.neu = gleicheSekundeTermine(a.value(1).toInt(), a.value(2).toInt());
    std::printf("bereit\n");
    std::fflush(stdout);
    if (KindZeile() != QByteArray("los"))
        return QByteArray();
    Abmeldung::sichern(u, QStringLiteral("Der Datenträger ist voll."), kWann);
    return QByteArray();
});

// A kept file as a logout left it.
QString ablegen(const QString &ordner, const QString &name, const QString &record)
{
    QDir().mkpath(ordner);
    return TestUmgebung::writeFile(ordner + u'/' + name, {record});
}

} // namespace

class TestAbmeldung : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Readonly = false; }

    // The next start's box says what ended the program whose save failed:
    // the desktop's logout, a signal by its name and what sends it, or the
    // end of the display; the kept file follows.
    void anlass_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("anfang");
        using A = Abmeldung::Anlass;
        QTest::newRow("Abmelden") << int(A::Abmelden) << 0 << "Beim Abmelden am ";
        QTest::newRow("SIGTERM") << int(A::Signal) << int(SIGTERM)
                                 << "Beim Beenden durch das System (Signal SIGTERM) am ";
        QTest::newRow("SIGHUP") << int(A::Signal) << int(SIGHUP)
                                << "Beim Beenden durch das Ende der Sitzung oder des Terminals (Signal SIGHUP) am ";
        QTest::newRow("SIGINT") << int(A::Signal) << int(SIGINT) << "Beim Abbruch mit Strg+C (Signal SIGINT) am ";
        QTest::newRow("Anzeige") << int(A::Anzeigeende) << 0 << "Beim Ende der grafischen Anzeige (X-Server) am ";
    }
    void anlass()
    {
        QFETCH(int, art);
        QFETCH(int, signal);
        QFETCH(QString, anfang);
        TestUmgebung env;
        ordnerEinrichten();
        Abmeldung::Unterschied u;
        u.neu = {rec(QStringLiteral("20270101"), QStringLiteral("neu"))};
        const QString datei = Abmeldung::sichern(u, QStringLiteral("Der Datenträger ist voll."), kWann,
                                                 {Abmeldung::Anlass::Art(art), signal});
        QVERIFY(!datei.isEmpty());
        Dialog::clearShown();
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text.left(Dialog::shown()[0].text.indexOf(u'»')),
                 anfang
                     + QStringLiteral("01.03.2026 um 09:00 Uhr konnten die Termine nicht gespeichert werden.\r\n\r\n"
                                      "Die Termine, die noch nicht in der Termin-Datei standen, liegen in der "
                                      "Austauschdatei "));
        QVERIFY(Dialog::shown()[0].text.contains(u'»' + datei + u'«'));
    }

    // Two logouts into one data folder in the same second, 20 times over:
    // each keeps its own file, and every record of both stays.
    void gleicheSekunde()
    {
        TestUmgebung env;
        ordnerEinrichten();
        constexpr int kRunden = 20;
        QStringList erwartet;
        for (int runde = 0; runde < kRunden; ++runde) {
            std::optional<KindProzess> kinder[2];
            for (int k = 0; k < 2; ++k) {
                erwartet += gleicheSekundeTermine(runde, k);
                kinder[k].emplace(QStringLiteral("gleicheSekunde"),
                                  QStringList{SpezialOrdner::programFile(), QString::number(runde), QString::number(k)});
            }
            for (std::optional<KindProzess> &kind : kinder)
                QCOMPARE(kind->zeile(kKindHoechstensMs).value_or("-"), QByteArray("bereit"));
            // Both go at once.
            for (std::optional<KindProzess> &kind : kinder)
                kind->senden("los");
            for (std::optional<KindProzess> &kind : kinder)
                QCOMPARE(kind->ende(kKindHoechstensMs), std::optional<int>(0));
        }
        const QStringList dateien = behalten(datenOrdner());
        QCOMPARE(dateien.size(), 2 * kRunden);
        QStringList gelesen;
        for (const QString &d : dateien)
            gelesen += TextDatei::readLines(datenOrdner() + u'/' + d);
        gelesen.sort();
        erwartet.sort();
        QCOMPARE(gelesen, erwartet);
        // The names of that second, one after the other.
        QVERIFY(dateien.contains(QStringLiteral("Delvor nicht gespeichert 2026-03-01 09.00.00.dx$")));
        QVERIFY(dateien.contains(QStringLiteral("Delvor nicht gespeichert 2026-03-01 09.00.00 (40).dx$")));
    }

    // Neither the data folder nor the settings folder takes a file: the
    // records and the note lie in the user's own data folder, and the next
    // start shows the note, which names the file, once.
    void beideOrdnerNehmenNichts()
    {
        TestUmgebung env;
        ordnerEinrichten();
        Abmeldung::Unterschied u;
        u.neu = QStringList{rec(QStringLiteral("20270105"), QStringLiteral("neu"))};
        const QString datei = sichernOhneDatenUndEinstellungen(u);
        const QString eigen = env.root() + QStringLiteral("/home/.local/share/Zuvrigs-Zovaderov");
        QCOMPARE(datei, eigen + QStringLiteral("/Delvor nicht gespeichert 2026-03-01 09.00.00.dx$"));
        QCOMPARE(TextDatei::readLines(datei), u.neu);
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(eigen).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        QCOMPARE(behalten(datenOrdner()), QStringList{});
        QCOMPARE(behalten(ordnerSub), QStringList{});
        QCOMPARE(IniRead(QString(), QString(), Abmeldung::kNotiz), QString());
        const QString notiz = TextDatei::readAll(Abmeldung::notizDatei());
        QVERIFY2(notiz.contains(QStringLiteral("»") + datei + QStringLiteral("«")), qPrintable(notiz));

        Dialog::clearShown();
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Daten speichern"));
        QCOMPARE(Dialog::shown()[0].text, notiz.trimmed());
        QVERIFY(!QFile::exists(Abmeldung::notizDatei()));
        QCOMPARE(IniRead(QString(), QString(), Abmeldung::kGemeldet), QStringLiteral("2026-03-01 09.00.00"));
        Dialog::clearShown();
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 0);
    }

    void zugriffDerDatendatei_data()
    {
        QTest::addColumn<int>("modus");      // the data file's mode; 0: there is none
        QTest::addColumn<bool>("liste");     // the data file's access list lets nobody read it
        QTest::addColumn<int>("erwartet");   // the kept file's mode
        QTest::addColumn<int>("gruppe");     // the data file's group; -1: the writer's
        QTest::newRow("Datendatei 0600") << 0600 << false << 0600 << -1;
        QTest::newRow("Datendatei 0640 mit Zugriffsliste") << 0640 << true << 0640 << -1;
        QTest::newRow("Datendatei 0664") << 0664 << false << 0664 << -1;
        QTest::newRow("Datendatei der Gruppe users, 0640") << 0640 << false << 0640 << 100;
        QTest::newRow("keine Datendatei") << 0 << false << 0600 << -1;
    }
    // The kept file holds appointments of the data file, and others may do
    // with it what they may with the data file (its mode, group and access
    // list), never more, whatever the umask lets new files have: it is this
    // user's alone from its making, and stays so where there is no data file.
    void zugriffDerDatendatei()
    {
        QFETCH(int, modus);
        QFETCH(bool, liste);
        QFETCH(int, erwartet);
        QFETCH(int, gruppe);
        if (gruppe >= 0 && ::geteuid() != 0)
            QSKIP("Nur root kann der Datendatei eine andere Gruppe geben.");
        using namespace Zugriffsrechte;
        TestUmgebung env;
        ordnerEinrichten();
        QCOMPARE(::chmod(QFile::encodeName(env.root()).constData(), 0711), 0);
        const mode_t maske = ::umask(022);
        const auto zurueck = qScopeGuard([maske] {
            ::umask(maske);
            TextDatei::setStoerung({});
        });
        if (modus != 0) {
            TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
            if (gruppe >= 0)
                QCOMPARE(::chown(QFile::encodeName(DateiTermine).constData(), uid_t(-1), gid_t(gruppe)), 0);
            QCOMPARE(::chmod(QFile::encodeName(DateiTermine).constData(), mode_t(modus)), 0);
            if (liste && !setzen(DateiTermine, {{kBesitzer, 6}, {kBenutzer, 4, kNobody}, {kGruppe, 4}, {kMaske, 4}, {kAndere, 0}}))
                QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        }
        // The new file's mode while its bytes are written.
        QStringList waehrend;
        TextDatei::setStoerung([&](TextDatei::Schritt schritt, const QString &pfad) {
            if (schritt == TextDatei::Schritt::Schreiben && pfad.contains(QStringLiteral("nicht gespeichert")))
                for (const QString &name : QDir(datenOrdner()).entryList(QDir::Files | QDir::Hidden))
                    if (name.contains(QStringLiteral(".dx$.~")))
                        waehrend << QString::number(Zugriffsrechte::modus(datenOrdner() + u'/' + name), 8);
            return 0;
        });
        Abmeldung::Unterschied u;
        u.neu = QStringList{rec(QStringLiteral("20270105"), QStringLiteral("privat"))};
        const QString datei = Abmeldung::sichern(u, QStringLiteral("Der Datenträger ist voll."), kWann);
        QCOMPARE(datei, Abmeldung::dateiName(datenOrdner(), kWann));
        QCOMPARE(TextDatei::readLines(datei), u.neu);
        QCOMPARE(waehrend, QStringList{"600"});
        QCOMPARE(QString::number(Zugriffsrechte::modus(datei), 8), QString::number(erwartet, 8));
        if (modus != 0) {
            QCOMPARE(Zugriffsrechte::liste(datei).value_or("<keine>"), Zugriffsrechte::liste(DateiTermine).value_or("<keine>"));
            QCOMPARE(QFileInfo(datei).groupId(), QFileInfo(DateiTermine).groupId());
        }
        if (::geteuid() == 0)
            QCOMPARE(nobodyLiest(datei).value_or("-"),
                     modus == 0 ? QByteArray("errno 13") : nobodyLiest(DateiTermine).value_or("-"));
    }

    void einstellungenKeineDatei_data() { KeineDatei::zeilen(); }
    // Settings that are no file (a FIFO among them) hold up neither a
    // logout's save nor the next start: the records lie beside the data
    // file, the note waits in the user's own data folder, and the next start
    // names both. The thing in the settings' place stays.
    void einstellungenKeineDatei()
    {
        QFETCH(int, art);
        TestUmgebung env;
        ordnerEinrichten();
        const QString zuvrig = ordnerSub + QStringLiteral("/Zuvrig.ini");
        QVERIFY(QFile::remove(zuvrig));
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, zuvrig, art);
        Abmeldung::Unterschied u;
        u.neu = QStringList{rec(QStringLiteral("20270105"), QStringLiteral("Zahnarzt"))};
        const QByteArray antwort = binnen(5000, "Die Abmeldung oder der Start wartet.", [&] {
            const QString datei = Abmeldung::sichern(u, QStringLiteral("Der Datenträger ist voll."), kWann);
            Dialog::clearShown();
            Abmeldung::meldenBeimStart();
            return (datei + u'|' + (Dialog::shown().size() == 1 ? Dialog::shown()[0].text : QStringLiteral("-")))
                .toUtf8();
        });
        const QString datei = Abmeldung::dateiName(datenOrdner(), kWann);
        const QString text = QString::fromUtf8(antwort);
        QVERIFY2(text.startsWith(datei + u'|'), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Beim Abmelden am 01.03.2026 um 09:00 Uhr")), qPrintable(text));
        QVERIFY2(text.contains(u'»' + datei + u'«'), qPrintable(text));
        QCOMPARE(TextDatei::readLines(datei), u.neu);
        QVERIFY(anderes.unveraendert());
    }

    // Where the user's own data folder is a link to a missing folder and
    // neither the data folder nor the settings take a file, the folder the
    // link names is made, for the user alone, and the records and the note
    // lie there; the link stays.
    void ablageOrdnerVerweistAufFehlenden()
    {
        TestUmgebung env;
        ordnerEinrichten();
        const QString eigen = Abmeldung::ablageOrdner();
        const QString ziel = env.root() + QStringLiteral("/anderswo/Zuvrigs-Zovaderov");
        QVERIFY(QDir().mkpath(QFileInfo(eigen).path()));
        QVERIFY(QFile::link(ziel, eigen));
        Abmeldung::Unterschied u;
        u.neu = QStringList{rec(QStringLiteral("20270105"), QStringLiteral("neu"))};
        const QString datei = sichernOhneDatenUndEinstellungen(u);
        QCOMPARE(datei, Abmeldung::dateiName(eigen, kWann));
        QCOMPARE(TextDatei::readLines(ziel + u'/' + QFileInfo(datei).fileName()), u.neu);
        QCOMPARE(QFileInfo(eigen).symLinkTarget(), ziel);
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(ziel).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        const QString notiz = TextDatei::readAll(ziel + QStringLiteral("/Delvor nicht gespeichert.txt"));
        QVERIFY2(notiz.contains(QStringLiteral("»") + datei + QStringLiteral("«")), qPrintable(notiz));
    }

    // A home that is not known (the file system's root) gives the user's
    // own data folder no place: where neither the data folder nor the
    // settings take a file, nothing is written at the root, neither the
    // records nor the note (which root could).
    void ohneZuhause()
    {
        TestUmgebung env;
        ordnerEinrichten();
        const QString notiz = QStringLiteral("/Delvor nicht gespeichert.txt");
        if (QFileInfo::exists(notiz) || !behalten(QStringLiteral("/")).isEmpty())
            QSKIP("An der Wurzel liegt schon eine solche Datei.");
        const auto aufraeumen = qScopeGuard([&] {
            QFile::remove(notiz);
            for (const QString &d : behalten(QStringLiteral("/")))
                QFile::remove(u'/' + d);
        });
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", "/");
        QCOMPARE(Abmeldung::ablageOrdner(), QString());
        QCOMPARE(Abmeldung::notizDatei(), QString());
        Abmeldung::Unterschied u;
        u.neu = QStringList{rec(QStringLiteral("20270105"), QStringLiteral("neu"))};
        QCOMPARE(sichernOhneDatenUndEinstellungen(u), QString());
        QVERIFY(!QFileInfo::exists(notiz));
        QCOMPARE(behalten(QStringLiteral("/")), QStringList{});
    }

    // Kept files the note does not name (its settings took none, it was
    // lost) are named at the start, in the data folder, the settings folder
    // and the user's own data folder, in the note's box; each once. A
    // read-only run names them and writes nothing.
    void ungenannteDateien_data()
    {
        QTest::addColumn<bool>("lesend");
        QTest::newRow("schreibend") << false;
        QTest::newRow("nur lesend") << true;
    }
    void ungenannteDateien()
    {
        QFETCH(bool, lesend);
        TestUmgebung env;
        ordnerEinrichten();
        const QString a = ablegen(datenOrdner(), QStringLiteral("Delvor nicht gespeichert 2026-02-27 18.00.00.dx$"),
                                  rec(QStringLiteral("20270101"), QStringLiteral("a")));
        const QString b = ablegen(ordnerSub, QStringLiteral("Delvor nicht gespeichert 2026-02-28 18.00.00.dx$"),
                                  rec(QStringLiteral("20270102"), QStringLiteral("b")));
        const QString c = ablegen(Abmeldung::ablageOrdner(),
                                  QStringLiteral("Delvor nicht gespeichert 2026-02-28 18.00.00 (2).dx$"),
                                  rec(QStringLiteral("20270103"), QStringLiteral("c")));
        // Named before: told no more.
        const QString d = ablegen(datenOrdner(), QStringLiteral("Delvor nicht gespeichert 2026-01-05 07.00.00.dx$"),
                                  rec(QStringLiteral("20270104"), QStringLiteral("d")));
        IniWrite(QString(), QString(), Abmeldung::kGemeldet,
                 QStringLiteral("2026-01-05 07.00.00|2025-12-24 10.00.00"));
        // The note of the last logout names its own file.
        const QString notiz = QStringLiteral("Beim Abmelden am 28.02.2026 um 18:00 Uhr konnten die Termine nicht "
                                             "gespeichert werden.\r\n\r\nSie liegen in der Austauschdatei »")
                              + c + QStringLiteral("«.");
        IniWrite(QString(), QString(), Abmeldung::kNotiz, notiz);
        Readonly = lesend;
        Dialog::clearShown();
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].style, int(Dialog::OKOnly | Dialog::Exclamation));
        QCOMPARE(Dialog::shown()[0].text,
                 notiz + QStringLiteral("\r\n\r\nTermine, die beim Beenden des Programms nicht gespeichert werden "
                                        "konnten, liegen in den Austauschdateien »")
                     + a + QStringLiteral("« und »") + b
                     + QStringLiteral("«. Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie sie in "
                                      "die Liste."));
        for (const QString &pfad : {a, b, c, d})
            QVERIFY(QFile::exists(pfad));
        if (lesend) {
            QCOMPARE(IniRead(QString(), QString(), Abmeldung::kNotiz), notiz);
            QCOMPARE(IniRead(QString(), QString(), Abmeldung::kGemeldet),
                     QStringLiteral("2026-01-05 07.00.00|2025-12-24 10.00.00"));
            return;
        }
        QCOMPARE(IniRead(QString(), QString(), Abmeldung::kNotiz), QString());
        // Those no longer there are forgotten.
        QCOMPARE(IniRead(QString(), QString(), Abmeldung::kGemeldet),
                 QStringLiteral("2026-01-05 07.00.00|2026-02-27 18.00.00|2026-02-28 18.00.00|2026-02-28 18.00.00 (2)"));
        Dialog::clearShown();
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 0);
        // Two more of one second: they alone are named, in the order of
        // their logouts.
        const QString f = ablegen(datenOrdner(), QStringLiteral("Delvor nicht gespeichert 2026-03-01 08.00.00 (2).dx$"),
                                  rec(QStringLiteral("20270106"), QStringLiteral("f")));
        const QString e = ablegen(datenOrdner(), QStringLiteral("Delvor nicht gespeichert 2026-03-01 08.00.00.dx$"),
                                  rec(QStringLiteral("20270105"), QStringLiteral("e")));
        Abmeldung::meldenBeimStart();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Termine, die beim Beenden des Programms nicht gespeichert werden konnten, "
                                "liegen in den Austauschdateien »")
                     + e + QStringLiteral("« und »") + f
                     + QStringLiteral("«. Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie sie in "
                                      "die Liste."));
    }
};

DELVOR_TEST_MAIN(TestAbmeldung)
#include "test_abmeldung.moc"
