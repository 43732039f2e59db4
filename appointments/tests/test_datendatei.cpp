#include <QtTest>
class TestDatendatei : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(TestDatendatei)
#include "test_datendatei.moc"
