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
#include "Weitergabe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <limits>

namespace {

// Another program's write of a settings key; says "ja" or "nein <reason>".
const KindSchrittAnmeldung fremdSchreiben("fremdSchreiben", [](const QStringList &a) {
    QString meldung;
    const bool ok = Profil::write(a.value(0), QStringLiteral("Delvor"), a.value(1), a.value(2), &meldung);
    return ok ? QByteArray("ja") : "nein " + meldung.toUtf8();
});

// Another program keeps a value in the journal.
const KindSchrittAnmeldung fremdVormerken("fremdVormerken", [](const QStringList &a) {
    const bool ok = Profil::vormerken(a.value(0), {QStringLiteral("Delvor"), a.value(1), Profil::Aenderung::Setzen, a.value(2)},
                                      Profil::Warten::Kurz);
    return QByteArray(ok ? "ja" : "nein");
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
        m_env.reset();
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
