// The modem run on a pseudo-terminal: the dial line at 300 8N1, the pick-up
// after "OK", the hang-up, a silent or busy modem hanging up after 30 s of the
// test clock without the pick-up, a port that cannot be opened, an abort that
// closes the port, the program's end that cancels the run as the user does.
#include "ImKind.h"
#include "ModemPort.h"
#include "Prozess.h"
#include "TestModem.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "Uhr.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QTest>

#include <memory>

using namespace Waehlen;

namespace {

bool endeGekommen = false;

// The answer of a run that found no modem, before why.
const QString kUebersprungen = QStringLiteral("Übersprungen: ");

// A run on a modem that never answers, in a process of its own (an end that
// leaves the event loops leaves them for good): the end comes 50 ms into the
// wait for "OK", by the end query ("abfrage") or by leaving every event loop
// ("schleifen"). Its answer tells what the run did.
const KindSchrittAnmeldung endeBeimWaehlen("endeBeimWaehlen", [](const QStringList &a) -> QByteArray {
    const bool schleifen = a.value(0) == QLatin1String("schleifen");
    Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
    Prozess::setEndeAbfrage([] { return endeGekommen; });
    TestWarten warten;
    TestModem modem{TestModem::Art::Stumm};
    if (!modem.bereit())
        return (kUebersprungen + modem.warum()).toUtf8();
    SeriellerPort port;
    ModemLauf lauf(port);
    QTimer::singleShot(50, &lauf, [schleifen] {
        if (schleifen)
            QCoreApplication::exit(0);
        else
            endeGekommen = true;
    });
    bool abheben = false;
    QString fehler;
    const bool ok = lauf.ausfuehren(modem.geraet(), QStringLiteral("AT DT"), QStringLiteral("5"),
                                    [&] { abheben = true; }, &fehler);
    // What the run sent reaches the modem's side.
    for (QDeadlineTimer frist(10000); !modem.roh().endsWith("ATH0\r") && !frist.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return QStringLiteral("ok=%1 abgebrochen=%2 abheben=%3 offen=%4 warten=%5 fehler=%6 gesendet=%7")
        .arg(int(ok))
        .arg(int(lauf.abgebrochen()))
        .arg(int(abheben))
        .arg(int(port.offen()))
        .arg(TestWarten::waits().size())
        .arg(fehler, QString::fromLatin1(modem.roh().toPercentEncoding()))
        .toUtf8();
});

} // namespace

class TestModemLauf : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
    }
    void cleanup()
    {
        Uhr::reset();
        m_env.reset();
    }

    void antwort_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("abgehoben");
        QTest::newRow("OK") << int(TestModem::Art::Ok) << true;
        QTest::newRow("still") << int(TestModem::Art::Still) << false;
        QTest::newRow("besetzt") << int(TestModem::Art::Besetzt) << false;
    }
    void antwort()
    {
        QFETCH(int, art);
        QFETCH(bool, abgehoben);
        TestWarten warten;
        TestModem modem{TestModem::Art(art)};
        DELVOR_MODEM_NOETIG(modem);
        SeriellerPort port;
        ModemLauf lauf(port);
        bool abheben = false;
        bool einstellung = false;
        QList<QByteArray> beimAbheben;
        QString fehler;
        const qint64 beginn = Uhr::monotonicMs();
        QVERIFY2(lauf.ausfuehren(modem.geraet(), QStringLiteral("AT DT"), QStringLiteral("01234567"),
                                 [&] {
                                     abheben = true;
                                     einstellung = modem.ist300_8N1();
                                     beimAbheben = modem.zeilen();
                                 },
                                 &fehler),
                 qPrintable(fehler));
        QCOMPARE(abheben, abgehoben);
        if (abgehoben) {
            QVERIFY(einstellung);
            QCOMPARE(beimAbheben, QList<QByteArray>{"AT DT01234567;"});
        } else {
            QVERIFY(Uhr::monotonicMs() - beginn >= ModemLauf::kOkGrenzeMs);
        }
        QCOMPARE(modem.roh(), QByteArray("AT DT01234567;\rATH0\r"));
        QVERIFY(!port.offen());
        // DTR off, one second, DTR on: the second is the run's only wait.
        QCOMPARE(TestWarten::waits(), QList<float>{1.0f});
    }

    void portFehlt()
    {
        SeriellerPort port;
        ModemLauf lauf(port);
        QString fehler;
        QVERIFY(!lauf.ausfuehren(m_env->root() + QStringLiteral("/kein-port"), QStringLiteral("AT DT"),
                                 QStringLiteral("1"), {}, &fehler));
        QVERIFY2(fehler.startsWith(QStringLiteral("Die Schnittstelle ")), qPrintable(fehler));
        QVERIFY(!port.offen());
        QVERIFY(!lauf.ausfuehren(QString(), QStringLiteral("AT DT"), QStringLiteral("1"), {}, &fehler));
    }

    void abbruchSchliesst()
    {
        // The modem neither answers nor moves the clock: only the abort ends the wait.
        TestModem modem{TestModem::Art::Stumm};
        DELVOR_MODEM_NOETIG(modem);
        SeriellerPort port;
        ModemLauf lauf(port);
        QTimer::singleShot(50, &lauf, [&] {
            QVERIFY(lauf.laeuft());
            QVERIFY(port.offen());
            lauf.abbrechen();
        });
        bool abheben = false;
        QString fehler;
        const qint64 beginn = Uhr::monotonicMs();
        QVERIFY(lauf.ausfuehren(modem.geraet(), QStringLiteral("AT DT"), QStringLiteral("5"), [&] { abheben = true; },
                                &fehler));
        QVERIFY(lauf.abgebrochen());
        QVERIFY(!abheben);
        QVERIFY(!port.offen());
        QVERIFY(Uhr::monotonicMs() - beginn < ModemLauf::kOkGrenzeMs);
    }

    // The program's end during the wait for "OK" counts as the user's
    // cancel: the modem is hung up, the port closed, no pick-up, no error,
    // and no further step (no DTR second).
    void endeBrichtAb_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("end query") << "abfrage";
        QTest::newRow("event loops left") << "schleifen";
    }
    void endeBrichtAb()
    {
        QFETCH(QString, wie);
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("endeBeimWaehlen"), {wie}, 30000);
        QVERIFY2(antwort, "Der Lauf endete nicht");
        if (antwort->startsWith(kUebersprungen.toUtf8()))
            QSKIP(antwort->mid(kUebersprungen.toUtf8().size()).constData());
        QCOMPARE(QString::fromUtf8(*antwort),
                 QStringLiteral("ok=1 abgebrochen=1 abheben=0 offen=0 warten=0 fehler= gesendet=")
                     + QString::fromLatin1(QByteArray("AT DT5;\rATH0\r").toPercentEncoding()));
    }
};

DELVOR_TEST_MAIN(TestModemLauf)
#include "test_modem.moc"
