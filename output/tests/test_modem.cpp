// The modem run on a pseudo-terminal: the dial line at 300 8N1, the pick-up
// after "OK", the hang-up, a silent or busy modem hanging up after 30 s of the
// test clock without the pick-up, a port that cannot be opened, an abort that
// closes the port.
#include "ModemPort.h"
#include "TestModem.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "Uhr.h"

#include <QTimer>
#include <QTest>

#include <memory>

using namespace Waehlen;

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
};

DELVOR_TEST_MAIN(TestModemLauf)
#include "test_modem.moc"
