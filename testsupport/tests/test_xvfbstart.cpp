// The private X server of the GUI tests: waited for by what it does, however
// slow the machine, and a test that needs it fails where it is installed and
// did not come up, instead of passing as skipped.
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

#include <csignal>

namespace {

// An Xvfb of the test's in the folder: a shell script with that body.
void falschesXvfb(const QString &ordner, const QByteArray &rumpf)
{
    QDir().mkpath(ordner);
    QFile f(ordner + QStringLiteral("/Xvfb"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#!/bin/sh\n" + rumpf + '\n');
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// A test that needs the X server, as every GUI test of windows does.
class BrauchtX : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fenster()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
    }
};

// Runs BrauchtX with PATH as given; answers its status and its log.
const KindSchrittAnmeldung brauchtX("brauchtX", [](const QStringList &argumente) {
    qputenv("PATH", argumente.value(0).toLocal8Bit());
    QTemporaryFile protokoll;
    if (!protokoll.open())
        return QByteArray("kein Protokoll");
    BrauchtX tc;
    const QStringList qtest{QStringLiteral("brauchtX"), QStringLiteral("-o"), protokoll.fileName() + QStringLiteral(",txt")};
    const int status = QTest::qExec(&tc, qtest);
    return QByteArray::number(status) + '\n' + protokoll.readAll();
});

} // namespace

class TestXvfbStart : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestUmgebung> m_env;

    QString ordner() const { return m_env->root() + QStringLiteral("/bin"); }
    QString pfadMitOrdner() const { return ordner() + u':' + qEnvironmentVariable("PATH"); }

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestUmgebung>(); }
    void cleanup() { m_env.reset(); }

    // A server slower than any fixed guess is waited for until it names its
    // display; one that ends first is given up at once, saying how it ended.
    void warten_data()
    {
        QTest::addColumn<QByteArray>("rumpf");
        QTest::addColumn<bool>("kommt");
        QTest::addColumn<QString>("warum");
        QTest::addColumn<int>("hoechstensMs");
        if (!TestXvfb::vorhanden())
            QFAIL("Xvfb fehlt");
        const QByteArray echt = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
        QTest::newRow("langsam") << QByteArray("sleep 11; exec " + echt + " \"$@\"") << true << QString() << 60000;
        QTest::newRow("endet") << QByteArray("exit 3") << false << QStringLiteral("(Status 3)") << 5000;
        QTest::newRow("stirbt") << QByteArray("kill -KILL $$") << false << QStringLiteral("(Signal 9)") << 5000;
    }
    void warten()
    {
        QFETCH(QByteArray, rumpf);
        QFETCH(bool, kommt);
        QFETCH(QString, warum);
        QFETCH(int, hoechstensMs);
        falschesXvfb(ordner(), rumpf);
        const QByteArray pfad = qgetenv("PATH");
        qputenv("PATH", pfadMitOrdner().toLocal8Bit());
        QElapsedTimer uhr;
        uhr.start();
        XvfbLauf lauf = XvfbStarten();
        const qint64 dauer = uhr.elapsed();
        qputenv("PATH", pfad);
        const bool gekommen = !lauf.display.isEmpty();
        const QString fehler = lauf.fehler;
        XvfbEnden(lauf);
        QCOMPARE(gekommen, kommt);
        QVERIFY2(fehler.contains(warum), qPrintable(fehler));
        QVERIFY2(dauer < hoechstensMs, qPrintable(QString::number(dauer)));
    }

    // A server that neither names its display nor ends within the bound of
    // one start is ended and started anew, saying so, at most three times in
    // all. The stand-in names display 77 from its start on (echo), or hangs.
    void haengt_data()
    {
        QTest::addColumn<QByteArray>("danach");
        QTest::addColumn<int>("versuche");
        QTest::addColumn<QString>("display");
        QTest::newRow("einmal") << QByteArray("echo 77 >&3") << 2 << QStringLiteral(":77");
        QTest::newRow("immer") << QByteArray(":") << 3 << QString();
    }
    void haengt()
    {
        QFETCH(QByteArray, danach);
        QFETCH(int, versuche);
        QFETCH(QString, display);
        // Every start notes its process; the first one hangs, the later ones
        // do what the row says, then sleep on.
        const QByteArray starts = QFile::encodeName(m_env->root() + QStringLiteral("/Starts"));
        falschesXvfb(ordner(), "spaeter=; [ -e '" + starts + "' ] && spaeter=1\necho $$ >> '" + starts
                                   + "'\n[ -n \"$spaeter\" ] && " + danach + "\nexec sleep 600");
        const QByteArray pfad = qgetenv("PATH");
        qputenv("PATH", pfadMitOrdner().toLocal8Bit());
        for (int v = 2; v <= versuche; ++v)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Xvfb nannte in 1 s keine Anzeige\\. Der Server "
                                                                   "\\(Prozess \\d+\\) ist beendet; Versuch %1 von 3\\.$")
                                                        .arg(v)));
        QElapsedTimer uhr;
        uhr.start();
        XvfbLauf lauf = XvfbStarten({}, 1000);
        const qint64 dauer = uhr.elapsed();
        qputenv("PATH", pfad);
        const XvfbLauf gestartet = lauf;
        XvfbEnden(lauf);
        QCOMPARE(gestartet.display, display);
        QCOMPARE(gestartet.versuche, versuche);
        QVERIFY2(display.isEmpty() == gestartet.fehler.contains(QStringLiteral("Xvfb nannte in 1 s keine Anzeige.")),
                 qPrintable(gestartet.fehler));
        // No hung server is left behind, nor the last one once ended.
        const QList<QByteArray> pids = testDateiBytes(QFile::decodeName(starts)).split('\n');
        QCOMPARE(pids.count(QByteArray()), 1);
        QCOMPARE(pids.size() - 1, versuche);
        for (const QByteArray &pid : pids)
            if (!pid.isEmpty())
                QVERIFY2(::kill(pid_t(pid.toInt()), 0) != 0, pid.constData());
        QVERIFY2(dauer < versuche * 1000 + 10000, qPrintable(QString::number(dauer)));
    }

    // Installed and not come up fails the test, and so does a missing Xvfb:
    // a test that could not run is never counted as passed.
    void ohneServer_data()
    {
        QTest::addColumn<bool>("installiert");
        QTest::addColumn<QByteArray>("ergebnis");
        QTest::newRow("Xvfb kommt nicht hoch") << true << QByteArray("FAIL!  :");
        QTest::newRow("Xvfb fehlt") << false << QByteArray("FAIL!  :");
    }
    void ohneServer()
    {
        QFETCH(bool, installiert);
        QFETCH(QByteArray, ergebnis);
        if (installiert && !TestXServer::vorhanden())
            QFAIL("Xvfb oder xdotool fehlt");
        falschesXvfb(ordner(), "exit 1");
        // Without Xvfb: only the folder of the shell the script needs.
        const QString pfad = installiert ? pfadMitOrdner() : QStringLiteral("/nonexistent");
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("brauchtX"), {pfad}, 30000);
        QVERIFY(antwort);
        const QByteArray status = antwort->left(antwort->indexOf('\n'));
        QVERIFY2(antwort->contains(ergebnis + " BrauchtX::fenster()"), antwort->constData());
        QVERIFY2(status != "0", status.constData());
    }
};

DELVOR_TEST_MAIN(TestXvfbStart)
#include "test_xvfbstart.moc"
