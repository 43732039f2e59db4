// A new file written so that it never takes another's place: a name that is
// taken stays as it is, a failing step leaves nothing behind, and a write
// killed before the file has its name leaves no file of that name.
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList dateienIn(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

const QByteArray kInhalt = QByteArrayLiteral("20270101-   -   -         -   Alle   neu\r\n");

} // namespace

class TestNeueDatei : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TextDatei::setStoerung({}); }

    void neu()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/neu.dx$");
        QString meldung;
        int fehler = -1;
        QVERIFY(TextDatei::writeNew(pfad, kInhalt, &meldung, &fehler));
        QCOMPARE(fehler, 0);
        QCOMPARE(lesen(pfad), kInhalt);
        QCOMPARE(dateienIn(env.root()), QStringList{"neu.dx$"});
    }

    // A file of that name, or a link of that name to nowhere, is left as it
    // is; the write says the name is taken.
    void nameVergeben_data()
    {
        QTest::addColumn<bool>("verweis");
        QTest::newRow("Datei") << false;
        QTest::newRow("Verweis ins Leere") << true;
    }
    void nameVergeben()
    {
        QFETCH(bool, verweis);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/da.dx$");
        if (verweis)
            QVERIFY(QFile::link(env.root() + QStringLiteral("/fehlt"), pfad));
        else
            TestUmgebung::writeBytes(pfad, "alt\r\n");
        QString meldung;
        int fehler = 0;
        QVERIFY(!TextDatei::writeNew(pfad, kInhalt, &meldung, &fehler));
        QCOMPARE(fehler, EEXIST);
        QCOMPARE(meldung,
                 QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: eine Datei dieses Namens ist schon da.")
                     .arg(pfad));
        QCOMPARE(dateienIn(env.root()), QStringList{"da.dx$"});
        if (!verweis)
            QCOMPARE(lesen(pfad), QByteArray("alt\r\n"));
    }

    // Whatever step fails, no file of the name and no temporary file stay.
    void schrittScheitert_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("fehler");
        using S = TextDatei::Schritt;
        QTest::newRow("öffnen") << int(S::Oeffnen) << EACCES;
        QTest::newRow("schreiben") << int(S::Schreiben) << ENOSPC;
        QTest::newRow("sync") << int(S::Sync) << EIO;
        QTest::newRow("schließen") << int(S::Schliessen) << EIO;
        QTest::newRow("benennen") << int(S::Umbenennen) << EROFS;
        QTest::newRow("Ordner-Sync") << int(S::OrdnerSync) << EIO;
    }
    void schrittScheitert()
    {
        QFETCH(int, schritt);
        QFETCH(int, fehler);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/neu.dx$");
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &) { return int(s) == schritt ? fehler : 0; });
        QString meldung;
        int gemeldet = 0;
        QVERIFY(!TextDatei::writeNew(pfad, kInhalt, &meldung, &gemeldet));
        QCOMPARE(gemeldet, fehler);
        QVERIFY(meldung.startsWith(QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: ").arg(pfad)));
        QCOMPARE(dateienIn(env.root()), QStringList{});
    }

    // Killed after its bytes were written and synced, before the name: no
    // file of that name; the temporary file holds them for the clean-up.
    void getoetetVorDemNamen()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/neu.dx$");
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
                if (s == TextDatei::Schritt::Umbenennen)
                    ::raise(SIGKILL);
                return 0;
            });
            TextDatei::writeNew(pfad, kInhalt);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(!QFile::exists(pfad));
        const QStringList reste = dateienIn(env.root());
        QCOMPARE(reste.size(), 1);
        QVERIFY(reste[0].startsWith(QStringLiteral("neu.dx$.~")));
        QCOMPARE(lesen(env.root() + u'/' + reste[0]), kInhalt);
    }
};

DELVOR_TEST_MAIN(TestNeueDatei)
#include "test_neuedatei.moc"
