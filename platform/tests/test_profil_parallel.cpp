// Two processes writing one INI file at the same time lose no key, and a reader
// never sees a half-written file.
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

class TestProfilParallel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zweiSchreiberVerlierenNichts()
    {
        TestUmgebung env;
        const QString file = env.root() + QStringLiteral("/Zuvrig.ini");
        TextDatei::writeLines(file, {QStringLiteral("[Delvor]"), QStringLiteral("Start=1")});
        constexpr int kCount = 500;
        QProcess a, b;
        a.start(QStringLiteral(INI_SCHREIBER), {file, QStringLiteral("A"), QString::number(kCount)});
        b.start(QStringLiteral(INI_SCHREIBER), {file, QStringLiteral("B"), QString::number(kCount)});
        QVERIFY(a.waitForStarted());
        QVERIFY(b.waitForStarted());
        int reads = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) {
            QVERIFY2(uhr.elapsed() < 60000, "Die Schreiber enden nicht.");
            const QStringList lines = TextDatei::readLines(file);
            QVERIFY(!lines.isEmpty());
            QCOMPARE(lines.first(), QStringLiteral("[Delvor]"));
            QCOMPARE(lines.value(1), QStringLiteral("Start=1"));
            ++reads;
            a.waitForFinished(5);
            b.waitForFinished(5);
        }
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QVERIFY(reads > 0);
        const QStringList keys = Profil::keys(file, QStringLiteral("Delvor"));
        QCOMPARE(keys.size(), 2 * kCount + 1);
        for (int i = 0; i < kCount; ++i) {
            QCOMPARE(Profil::read(file, QStringLiteral("Delvor"), QStringLiteral("A%1").arg(i), QString()), QString::number(i * 7));
            QCOMPARE(Profil::read(file, QStringLiteral("Delvor"), QStringLiteral("B%1").arg(i), QString()), QString::number(i * 7));
        }
    }
};

DELVOR_TEST_MAIN(TestProfilParallel)
#include "test_profil_parallel.moc"
