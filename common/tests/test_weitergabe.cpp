// Values for other programs that a write could not make at once: the rules
// for what this program keeps of them, how long a call waits, and what
// becomes of them at its end.
#include "DateiSperre.h"
#include "ImKind.h"
#include "Ini.h"
#include "IniMeldungen.h"
#include "Ordner.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Weitergabe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace {

// Another program's write of a settings key; says "ja" or "nein <reason>".
const KindSchrittAnmeldung fremdSchreiben("fremdSchreiben", [](const QStringList &a) {
    QString meldung;
    const bool ok = Profil::write(a.value(0), QStringLiteral("Delvor"), a.value(1), a.value(2), &meldung);
    return ok ? QByteArray("ja") : "nein " + meldung.toUtf8();
});

// Another program keeps a value in the journal, called now.
const KindSchrittAnmeldung fremdVormerken("fremdVormerken", [](const QStringList &a) {
    const bool ok = Profil::vormerken(
        a.value(0), {QStringLiteral("Delvor"), a.value(1), Profil::Aenderung::Setzen, a.value(2), 0, Uhr::reihenfolgeNs()},
        Profil::Warten::Kurz);
    return QByteArray(ok ? "ja" : "nein");
});

// OLneu as this test's other programs (its child processes) name it too.
const IniWeitergabe kOLneu{QString(), QStringLiteral("Delvor"), QStringLiteral("OLneu")};

// Another of our programs passing OLneu on, line by line as the test says:
// "geben <value>" (answers "geschrieben" or "behalten"), "nachreichen" (a
// round of the timer), "ende" (its end; answers "beendet" and ends).
const KindSchrittAnmeldung programm("programm", [](const QStringList &) {
    OrdnerInit();
    while (const std::optional<QByteArray> zeile = KindZeile()) {
        QByteArray antwort = "unbekannt";
        if (zeile->startsWith("geben ")) {
            antwort = IniWeitergeben(kOLneu, QString::fromUtf8(zeile->mid(6))) ? "geschrieben" : "behalten";
        } else if (*zeile == "nachreichen") {
            IniWeitergabenNachreichen();
            antwort = "nachgereicht";
        } else if (*zeile == "ende") {
            IniWeitergabenAmEnde();
            return QByteArray("beendet\n");
        }
        std::printf("%s\n", antwort.constData());
        std::fflush(stdout);
    }
    return QByteArray();
});

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool istZaehler(const QString &schluessel) { return schluessel == u"Stat_Starts"; }

const IniWeitergabe &ziel(const QString &schluessel)
{
    return istZaehler(schluessel) ? IniWeitergaben::StatStarts : IniWeitergaben::OLneu;
}

// A call for the key: a value, or a counter's step.
void aufrufen(const QString &schluessel, const QString &wert)
{
    if (istZaehler(schluessel))
        IniWeiterzaehlen(ziel(schluessel), wert.toDouble());
    else
        IniWeitergeben(ziel(schluessel), wert);
}

// While it lives, every write of the settings file fails as on a full disk.
struct VollePlatte {
    explicit VollePlatte(const QString &datei)
    {
        TextDatei::setStoerung([datei](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad == datei ? ENOSPC : 0;
        });
    }
    ~VollePlatte() { TextDatei::setStoerung({}); }
};

} // namespace

class TestWeitergabe : public QObject
{
    Q_OBJECT

    QString m_datei;
    std::unique_ptr<TestUmgebung> m_env;

    QString lesen(const QString &schluessel) { return IniRead(QString(), QString(), schluessel); }

    // Holders of the settings file's lock and of its journal's (a journal
    // with another key's change).
    void beideHalten(std::unique_ptr<KindProzess> *halter, std::unique_ptr<KindProzess> *journalHalter)
    {
        const QString journal = Profil::nachtragsDatei(m_datei);
        TestUmgebung::writeFile(journal, {"Setzen [Andere]x=1"});
        QString warum;
        *halter = riegelHalter(m_datei, &warum);
        QVERIFY2(*halter, qPrintable(warum));
        *journalHalter = riegelHalter(journal, &warum);
        QVERIFY2(*journalHalter, qPrintable(warum));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        m_datei = m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini");
        // DebugMode stands, so no report writes its default under a held lock.
        TestUmgebung::writeFile(m_datei, {"[Allgemein]", "DebugMode=0", "[Delvor]", "OLneu=0", "Stat_Starts=41"});
        OrdnerInit();
    }
    void cleanup()
    {
        DateiRiegel::setStoerung({});
        TextDatei::setStoerung({});
        IniWeitergabenAmEnde();
        Uhr::reset();
        m_env.reset();
    }

    // The latest call of a value wins, by the time of its call, whatever
    // the order of holds, retries and ends of the programs ("A", "B", "C":
    // processes of their own; "T": this one). Steps: "halten datei|nachtrag"
    // (another program takes the settings file's lock, or its journal's),
    // "lassen datei|nachtrag", "<P> gibt <value>", "<P> reicht nach" (a
    // round of its timer), "<P> endet", "Uhr +1h" (this program's clock an
    // hour ahead). Then every lock is let go, another program writes the
    // file, and OLneu holds the value expected.
    void spaetesterAufrufGewinnt_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("erwartet");
        const QStringList beideGesperrt{"halten datei", "halten nachtrag", "A gibt T1", "B gibt T2", "lassen nachtrag"};
        QTest::newRow("zwei Programme, das frühere endet zuerst") << beideGesperrt + QStringList{"A endet", "B endet"}
                                                                 << "T2";
        QTest::newRow("zwei Programme, das spätere endet zuerst") << beideGesperrt + QStringList{"B endet", "A endet"}
                                                                 << "T2";
        QTest::newRow("drei Programme") << QStringList{"halten datei", "C gibt T2", "C endet", "halten nachtrag",
                                                       "B gibt T3", "lassen nachtrag", "B endet"}
                                        << "T3";
        const QStringList einesGesperrt{"halten datei", "A gibt 1", "halten nachtrag", "A gibt 2", "lassen nachtrag",
                                        "lassen datei"};
        QTest::newRow("ein Programm, Wiederholung") << einesGesperrt + QStringList{"A reicht nach"} << "2";
        QTest::newRow("ein Programm, Ende") << einesGesperrt + QStringList{"A endet"} << "2";
        QTest::newRow("danach geschrieben") << QStringList{"halten datei", "halten nachtrag", "A gibt T1",
                                                           "lassen nachtrag", "lassen datei", "B gibt T2", "A endet"}
                                            << "T2";
        QTest::newRow("Uhr vorgestellt") << QStringList{"Uhr +1h", "halten datei", "halten nachtrag", "T gibt T1",
                                                        "B gibt T2", "lassen nachtrag", "T endet", "B endet"}
                                         << "T1";
    }
    void spaetesterAufrufGewinnt()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, erwartet);
        const QString journal = Profil::nachtragsDatei(m_datei);
        std::map<QString, std::unique_ptr<KindProzess>> halter;
        std::map<QString, std::unique_ptr<KindProzess>> programme;
        for (const QString &schritt : std::as_const(schritte)) {
            const QStringList w = schritt.split(u' ');
            if (w[0] == u"halten") {
                // The journal's lock is taken on a journal that stands.
                if (w[1] == u"nachtrag" && !QFileInfo::exists(journal))
                    TestUmgebung::writeFile(journal, {"Setzen [Andere]x=1"});
                QString warum;
                halter[w[1]] = riegelHalter(w[1] == u"datei" ? m_datei : journal, &warum);
                QVERIFY2(halter[w[1]], qPrintable(schritt + u' ' + warum));
            } else if (w[0] == u"lassen") {
                halter.erase(w[1]);
            } else if (w[0] == u"Uhr") {
                Uhr::setRunningFrom(QDateTime::currentDateTime().addSecs(3600));
            } else if (w[0] == u"T") {
                if (w[1] == u"gibt")
                    IniWeitergeben(kOLneu, w[2]);
                else
                    IniWeitergabenAmEnde();
            } else {
                std::unique_ptr<KindProzess> &p = programme[w[0]];
                if (!p)
                    p = std::make_unique<KindProzess>(QStringLiteral("programm"), QStringList());
                p->senden(w[1] == u"gibt" ? "geben " + w[2].toUtf8() : QByteArray(w[1] == u"endet" ? "ende" : "nachreichen"));
                const std::optional<QByteArray> antwort = p->zeile(20000);
                QVERIFY2(antwort && *antwort != "unbekannt", qPrintable(schritt));
                if (w[1] == u"endet")
                    QCOMPARE(p->ende(10000), 0);
            }
        }
        halter.clear();
        QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {m_datei, QStringLiteral("Farbe"), QStringLiteral("rot")}, 20000)
                     .value_or("-"),
                 QByteArray("ja"));
        QCOMPARE(lesen(QStringLiteral("OLneu")), erwartet);
    }

    // What a refusal kept in memory meets at the end decides, not what it
    // met at the call: a value the file's lock refused last goes into the
    // journal, one a full disk refused last is lost and named.
    void grundAmEnde_data()
    {
        QTest::addColumn<bool>("zuerstVoll"); // at the call: a full disk, else both locks
        QTest::addColumn<bool>("imNachtrag");
        QTest::newRow("erst volle Platte, dann Sperre") << true << true;
        QTest::newRow("erst Sperre, dann volle Platte") << false << false;
    }
    void grundAmEnde()
    {
        QFETCH(bool, zuerstVoll);
        QFETCH(bool, imNachtrag);
        const IniMeldungen meldungen;
        const QString journal = Profil::nachtragsDatei(m_datei);
        std::unique_ptr<KindProzess> halter, journalHalter;
        std::optional<VollePlatte> voll;
        if (zuerstVoll)
            voll.emplace(m_datei);
        else
            beideHalten(&halter, &journalHalter);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        // At the end the other reason holds: the file's lock alone, or a
        // full disk.
        voll.reset();
        journalHalter.reset();
        halter.reset();
        QFile::remove(journal);
        if (zuerstVoll) {
            QString warum;
            halter = riegelHalter(m_datei, &warum);
            QVERIFY2(halter, qPrintable(warum));
        } else {
            voll.emplace(m_datei);
        }
        IniWeitergabenAmEnde();
        const QStringList zeilen = TextDatei::readLines(journal);
        QCOMPARE(std::any_of(zeilen.cbegin(), zeilen.cend(),
                             [](const QString &z) { return z.startsWith(u"Setzen@") && z.endsWith(u"]OLneu=1"); }),
                 imNachtrag);
        const QString gesagt = meldungen.meldungen().join(u'\n');
        QVERIFY2(gesagt.contains(imNachtrag ? QStringLiteral("OLneu in '%1' beim Programmende vorgemerkt").arg(m_datei)
                                            : QStringLiteral("OLneu in '%1' nicht geschrieben: beim Programmende").arg(m_datei)),
                 qPrintable(gesagt));
    }

    // A call takes the place of what this program kept of the key: a later
    // value (here the one the file holds already) is the key's, a counter's
    // steps go with the new one, and nothing is kept any more.
    void aufrufErsetztBehaltenes_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("behalten"); // refused on a full disk
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Wert") << "OLneu" << "1" << "0" << "0";
        QTest::newRow("Zähler") << "Stat_Starts" << "2" << "1" << "44";
    }
    void aufrufErsetztBehaltenes()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, behalten);
        QFETCH(QString, danach);
        QFETCH(QString, erwartet);
        {
            const VollePlatte voll(m_datei);
            aufrufen(schluessel, behalten);
        }
        QCOMPARE(IniWeitergabenOffen(), 1);
        if (istZaehler(schluessel))
            QCOMPARE(IniWeiterzaehlen(ziel(schluessel), danach.toDouble()), erwartet.toDouble());
        else
            QVERIFY(IniWeitergeben(ziel(schluessel), danach));
        QCOMPARE(IniWeitergabenOffen(), 0);
        IniWeitergabenAmEnde();
        QCOMPARE(lesen(schluessel), erwartet);
    }

    // A retry that fails keeps its change beside a call that came while it
    // tried (as from another thread): the steps of both add up, and the
    // call's value, the later one, stays the key's.
    void wiederholungNebenAufruf_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("waehrenddessen");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Wert") << "OLneu" << "1" << "2" << "2";
        QTest::newRow("Zähler") << "Stat_Starts" << "2" << "1" << "44";
    }
    void wiederholungNebenAufruf()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, erster);
        QFETCH(QString, waehrenddessen);
        QFETCH(QString, erwartet);
        std::unique_ptr<KindProzess> halter, journalHalter;
        beideHalten(&halter, &journalHalter);
        if (QTest::currentTestFailed())
            return;
        // Both locks refuse it: this program keeps it.
        aufrufen(schluessel, erster);
        QCOMPARE(IniWeitergabenOffen(), 1);
        bool gerufen = false;
        DateiRiegel::setStoerung([&](const QString &pfad) {
            if (pfad == m_datei && !gerufen) {
                gerufen = true;
                aufrufen(schluessel, waehrenddessen);
            }
            return 0;
        });
        IniWeitergabenNachreichen();
        DateiRiegel::setStoerung({});
        QVERIFY(gerufen);
        QCOMPARE(IniWeitergabenOffen(), 1);
        journalHalter.reset();
        halter.reset();
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(lesen(schluessel), erwartet);
    }

    // Once a retry found the lock still held, a new value waits for it not
    // at all: it goes to the journal at once.
    void neuerWertWartetNicht()
    {
        QString warum;
        auto halter = riegelHalter(m_datei, &warum);
        QVERIFY2(halter, qPrintable(warum));
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        IniWeitergabenNachreichen();
        qint64 kuerzeste = std::numeric_limits<qint64>::max();
        for (const char *wert : {"2", "3", "4"}) {
            QElapsedTimer uhr;
            uhr.start();
            QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QString::fromLatin1(wert)));
            kuerzeste = qMin(kuerzeste, uhr.elapsed());
        }
        QVERIFY2(kuerzeste < Profil::kKurzWarteMs, qPrintable(QString::number(kuerzeste)));
        halter.reset();
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(lesen(QStringLiteral("OLneu")), QStringLiteral("4"));
    }

    // At the end, a change both locks refused goes into the journal where
    // that is free by then, and the next writer of the file makes it: a
    // value only where the key still holds what it held at the refusal, and
    // giving way to a newer one another program kept in the journal.
    void amEndeInDenNachtrag_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("dazwischen"); // "": nobody; "nachtrag": another program keeps 3 in the
                                                // journal; "datei": another program writes 3 into the file
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("meldung"); // in the debug log after "[Delvor] <key> in '<file>'"
        QTest::newRow("Wert") << "OLneu" << "1" << "" << "1"
                              << " beim Programmende vorgemerkt (»1«) in '%1.nachtrag', bis ein Programm die Datei "
                                 "wieder schreibt.";
        QTest::newRow("Zähler") << "Stat_Starts" << "2" << "" << "43"
                                << " beim Programmende vorgemerkt (+2) in '%1.nachtrag', bis ein Programm die Datei "
                                   "wieder schreibt.";
        QTest::newRow("neuerer Wert im Nachtrag") << "OLneu" << "1" << "nachtrag" << "3"
                                                  << ": zurückgehaltenen Wert »1« verworfen, denn ein anderes "
                                                     "Programm hat inzwischen einen neueren vorgemerkt.";
        QTest::newRow("neuerer Wert in der Datei") << "OLneu" << "1" << "datei" << "3"
                                                   << ": zurückgehaltenen Wert »1« verworfen, denn ein anderes "
                                                      "Programm schrieb inzwischen »3«.";
    }
    void amEndeInDenNachtrag()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, dazwischen);
        QFETCH(QString, erwartet);
        QFETCH(QString, meldung);
        const IniMeldungen meldungen;
        const QString journal = Profil::nachtragsDatei(m_datei);
        std::unique_ptr<KindProzess> halter, journalHalter;
        beideHalten(&halter, &journalHalter);
        if (QTest::currentTestFailed())
            return;
        QString warum;
        aufrufen(schluessel, wert);
        QCOMPARE(IniWeitergabenOffen(), 1);
        if (dazwischen == u"datei") {
            // Both let go, another program writes (making the journal), a
            // holder takes the file again and the journal comes back.
            journalHalter.reset();
            halter.reset();
            QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {m_datei, schluessel, QStringLiteral("3")}, 20000).value_or("-"),
                     QByteArray("ja"));
            halter = riegelHalter(m_datei, &warum);
            QVERIFY2(halter, qPrintable(warum));
            TestUmgebung::writeFile(journal, {"Setzen [Andere]x=1"});
        }
        journalHalter.reset();
        if (dazwischen == u"nachtrag")
            QCOMPARE(imKind(QStringLiteral("fremdVormerken"), {m_datei, schluessel, QStringLiteral("3")}, 20000).value_or("-"),
                     QByteArray("ja"));
        const QByteArray vorher = inhalt(m_datei);
        IniWeitergabenAmEnde();
        QCOMPARE(IniWeitergabenOffen(), 0);
        QCOMPARE(inhalt(m_datei), vorher);
        const QString zeile = QStringLiteral("IniWrite: [Delvor] ") + schluessel + QStringLiteral(" in '") + m_datei
                              + u'\'' + (meldung.contains(u"%1") ? meldung.arg(m_datei) : meldung);
        QVERIFY2(meldungen.meldungen().contains(zeile), qPrintable(meldungen.meldungen().join(u'\n')));
        // The next writer of the file, once the holder let go.
        halter.reset();
        QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {m_datei, QStringLiteral("Farbe"), QStringLiteral("rot")}, 20000)
                     .value_or("-"),
                 QByteArray("ja"));
        QCOMPARE(lesen(schluessel), erwartet);
        QCOMPARE(lesen(QStringLiteral("Farbe")), QStringLiteral("rot"));
    }
};

DELVOR_TEST_MAIN(TestWeitergabe)
#include "test_weitergabe.moc"
