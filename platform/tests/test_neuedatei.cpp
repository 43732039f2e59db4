// A new file written so that it never takes another's place: a name that is
// taken stays as it is, a failing step leaves nothing behind, and a write
// killed before the file has its name leaves no file of that name.
#include "AlsNobody.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>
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

// How long a write in a child may take, its start included.
constexpr int kKindHoechstensMs = 5000;

// "neuNachVorbild" <file> <model>: kInhalt written as a new file that takes
// the model's access; "ja" or the message.
const KindSchrittAnmeldung neuNachVorbild("neuNachVorbild", [](const QStringList &a) {
    QString meldung;
    return TextDatei::writeNew(a.value(0), kInhalt, &meldung, nullptr, a.value(1)) ? QByteArray("ja")
                                                                                   : meldung.toUtf8();
});

// "getoetetVorDemNamen" <file>: kInhalt written as a new file by a process
// killed just before the file gets its name.
const KindSchrittAnmeldung getoetetVorDemNamen("getoetetVorDemNamen", [](const QStringList &a) {
    TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
        if (s == TextDatei::Schritt::Umbenennen)
            ::raise(SIGKILL);
        return 0;
    });
    TextDatei::writeNew(a.value(0), kInhalt);
    return QByteArray();
});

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

    void zugriffVonDatei_data()
    {
        QTest::addColumn<bool>("alsNobody"); // the writer: nobody, else root
        QTest::addColumn<uint>("besitzer");  // of the file whose access it takes
        QTest::addColumn<uint>("gruppe");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("liste");     // that file's access list lets nobody read it
        QTest::addColumn<QString>("danach"); // the new file's "owner:group mode"
        constexpr uint n = 65534;
        QTest::newRow("root, Datei root:users 0640") << false << 0u << 100u << 0640 << false << "0:100 640";
        QTest::newRow("root, nobodys Set-User-ID-Datei") << false << n << n << 04755 << false << "0:65534 755";
        QTest::newRow("nobody, Datei root:users 0640") << true << 0u << 100u << 0640 << false << "65534:65534 600";
        QTest::newRow("nobody, Datei root:users 0644 mit Zugriffsliste")
            << true << 0u << 100u << 0644 << true << "65534:65534 644";
        QTest::newRow("nobody, eigene Datei der Gruppe root 2775")
            << true << n << 0u << 02775 << false << "65534:65534 755";
        QTest::newRow("nobody, eigene Set-User-ID-Datei") << true << n << n << 04750 << false << "65534:65534 4750";
    }
    // A new file that takes another file's access stays its writer's and
    // takes that file's group where the writer may give it; where it may
    // not, its group gets of that file's group's rights those everybody
    // else has too, and it no access list. A set-id bit only
    // with that file's owner and group: never wider than that file.
    void zugriffVonDatei()
    {
        QFETCH(bool, alsNobody);
        QFETCH(uint, besitzer);
        QFETCH(uint, gruppe);
        QFETCH(int, modus);
        QFETCH(bool, liste);
        QFETCH(QString, danach);
        if (::geteuid() != 0)
            QSKIP("Nur root kann Dateien anderen Benutzern geben und nobody spielen.");
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        QCOMPARE(::chmod(QFile::encodeName(env.root()).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0777), 0);
        const QString vorbild = ordner + QStringLiteral("/Delvor.vrd");
        TestUmgebung::writeBytes(vorbild, "..Delvorin\r\n");
        const QByteArray v = QFile::encodeName(vorbild);
        QCOMPARE(::chown(v.constData(), besitzer, gruppe), 0);
        QCOMPARE(::chmod(v.constData(), mode_t(modus)), 0);
        using namespace Zugriffsrechte;
        if (liste
            && !setzen(vorbild, {{kBesitzer, 6}, {kBenutzer, 4, kNobody}, {kGruppe, 4}, {kMaske, 4}, {kAndere, 4}}))
            QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        const QString pfad = ordner + QStringLiteral("/neu.dx$");
        const std::optional<QByteArray> antwort =
            alsNobodyOderSelbst(alsNobody, QStringLiteral("neuNachVorbild"), {pfad, vorbild});
        if (!antwort)
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
        QCOMPARE(*antwort, QByteArray("ja"));
        QCOMPARE(lesen(pfad), kInhalt);
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &st), 0);
        QCOMPARE(QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8), danach);
        QCOMPARE(Zugriffsrechte::liste(pfad).has_value(), liste && !alsNobody);
    }

    // Killed after its bytes were written and synced, before the name: no
    // file of that name; the temporary file holds them for the clean-up.
    void getoetetVorDemNamen()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/neu.dx$");
        KindProzess kind(QStringLiteral("getoetetVorDemNamen"), {pfad});
        QCOMPARE(kind.ende(kKindHoechstensMs), std::optional<int>(-SIGKILL));
        QVERIFY(!QFile::exists(pfad));
        const QStringList reste = dateienIn(env.root());
        QCOMPARE(reste.size(), 1);
        QVERIFY(reste[0].startsWith(QStringLiteral("neu.dx$.~")));
        QCOMPARE(lesen(env.root() + u'/' + reste[0]), kInhalt);
    }
};

DELVOR_TEST_MAIN(TestNeueDatei)
#include "test_neuedatei.moc"
