// test_anzeige – the four programs started without a graphical session end
// with status 1 and the German message, never with Qt's abort.
#include "Anzeige.h"
#include "TestUmgebung.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestAnzeige : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vorhanden();
    void ohneSitzung_data();
    void ohneSitzung();
};

void TestAnzeige::vorhanden()
{
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    QVERIFY(!Anzeige::vorhanden());
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    QVERIFY(Anzeige::vorhanden());
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", "");
    QVERIFY(!Anzeige::vorhanden());
    qputenv("QT_QPA_PLATFORM", qpa.isEmpty() ? QByteArray("offscreen") : qpa);
    QVERIFY(Anzeige::vorhanden());
    QVERIFY(Anzeige::fehltText(QStringLiteral("Delvor Memo"))
                .startsWith(QStringLiteral("Delvor Memo braucht eine grafische Sitzung")));
}

void TestAnzeige::ohneSitzung_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("display");
    const QList<QPair<QString, QString>> programme = {
        {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor Eingabe")},
        {QStringLiteral("Delvor"), QStringLiteral("Delvor Ausgabe")},
        {QStringLiteral("Delvor_Online"), QStringLiteral("Delvor Onlineausgabe")},
        {QStringLiteral("Delvor_Memo"), QStringLiteral("Delvor Memo")},
    };
    for (const auto &p : programme) {
        QTest::addRow("%s ohne Variablen", qPrintable(p.first)) << p.first << p.second << QString();
        // A display that is named but not reachable, as after a closed SSH tunnel.
        QTest::addRow("%s unerreichbar", qPrintable(p.first)) << p.first << p.second << QStringLiteral(":987");
    }
}

void TestAnzeige::ohneSitzung()
{
    QFETCH(QString, datei);
    QFETCH(QString, name);
    QFETCH(QString, display);
    TestUmgebung umgebung;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);

    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(umgebung.root());
    p.start(qEnvironmentVariable("DELVOR_BIN_DIR") + QLatin1Char('/') + datei, {});
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    QVERIFY(p.waitForFinished(30000));
    const QString fehler = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(fehler.contains(name + QStringLiteral(" braucht eine grafische Sitzung")), qPrintable(fehler));
    QVERIFY(fehler.contains(QStringLiteral("DISPLAY")));
    QVERIFY(fehler.contains(QStringLiteral("WAYLAND_DISPLAY")));
    QVERIFY(fehler.contains(QStringLiteral("QT_QPA_PLATFORM")));
}

DELVOR_TEST_MAIN(TestAnzeige)
#include "test_anzeige.moc"
