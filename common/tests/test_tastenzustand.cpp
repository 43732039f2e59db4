// Held keys through the key-state seam, and the responsive wait.
#include "Tasten.h"
#include "Tastenzustand.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTest>

#include <limits>

class TestTastenzustand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys()
    {
        TestUmgebung env;
        QVERIFY(!IsAltDown() && !IsShiftDown() && !IsCtrlDown());
        Tasten::setTestZustand({true, false, true, false});
        QVERIFY(IsShiftDown());
        QVERIFY(!IsCtrlDown());
        QVERIFY(IsAltDown());
        Tasten::setTestZustand({false, true, false, false});
        QVERIFY(!IsShiftDown() && IsCtrlDown() && !IsAltDown());
    }

    void shortWaits_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::newRow("0") << 0.0f;
        QTest::newRow("-3") << -3.0f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    }
    void shortWaits()
    {
        QFETCH(float, seconds);
        TestUmgebung env;
        QElapsedTimer t;
        t.start();
        WaitSeconds(seconds);
        QVERIFY(t.elapsed() >= 99);
        QVERIFY(t.elapsed() < 1000);
    }

    void waitRunsEventsAndLastsLongEnough()
    {
        TestUmgebung env;
        bool fired = false;
        QTimer::singleShot(50, this, [&] { fired = true; });
        QElapsedTimer t;
        t.start();
        WaitSeconds(0.3f);
        QVERIFY(t.elapsed() >= 300);
        QVERIFY(fired);
    }

    void fixedClockCannotHangTheWait()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), 0xFFFFFFF0u);
        QElapsedTimer t;
        t.start();
        WaitSeconds(0.2f);
        QVERIFY(t.elapsed() >= 200);
        QVERIFY(t.elapsed() < 2000);
    }
};

DELVOR_TEST_MAIN(TestTastenzustand)
#include "test_tastenzustand.moc"
