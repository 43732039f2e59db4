// The update dialog against a small HTTP server on 127.0.0.1: current,
// newer, minimum above the installed version, an unreachable server, plain
// http refused without the test setting, a short download, a download with
// the wrong hash, a good download that is kept and never run, the arrow keys
// between "@" marks; hostile replies: too large, a size announced beyond the
// limit, numbers beyond any integer, a home page that is a local file; the
// program's end during a fetch.
#include "Abruf.h"
#include "Dialog.h"
#include "ImKind.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Updatepruefung.h"
#include "VersionsPruefung.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cerrno>

#include <memory>
#include <optional>

namespace {

// Answers GET requests from a table of paths; any other path gets 404.
class TestServer : public QObject
{
public:
    QHash<QString, QByteArray> seiten;
    // Whole replies, head and body, after which the connection stays open.
    QHash<QString, QByteArray> roh;
    QStringList anfragen;

    TestServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    void lesen(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        if (!puffer.contains("\r\n\r\n"))
            return;
        const QString pfad = QString::fromLatin1(puffer.split(' ').value(1));
        anfragen << pfad;
        m_puffer.remove(s);
        QByteArray antwort;
        if (roh.contains(pfad)) {
            s->write(roh.value(pfad));
            return;
        }
        if (seiten.contains(pfad)) {
            const QByteArray &rumpf = seiten.value(pfad);
            antwort = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(rumpf.size()) +
                      "\r\nConnection: close\r\n\r\n" + rumpf;
        } else {
            antwort = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(antwort);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

QString sha(const QByteArray &d) { return QString::fromLatin1(QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex()); }

// A fetch from a server on 127.0.0.1 that takes the connection and never
// answers, in a process of its own: once the connection is there the
// program's end leaves every event loop (for good). Its answer tells how the
// fetch ended.
const KindSchrittAnmeldung abrufBeimEnde("abrufBeimEnde", [](const QStringList &) -> QByteArray {
    OrdnerInit();
    QTcpServer stumm;
    if (!stumm.listen(QHostAddress::LocalHost))
        return "kein Server";
    QObject::connect(&stumm, &QTcpServer::newConnection, &stumm, [] { QCoreApplication::exit(0); });
    const AbrufErgebnis e = Abrufen(QStringLiteral("http://127.0.0.1:%1/versions_info.txt").arg(stumm.serverPort()),
                                    kVersionsDateiGrenze, 600000);
    return QStringLiteral("ok=%1 daten=%2 fehler=%3").arg(int(e.ok)).arg(e.daten.size()).arg(e.fehler).toUtf8();
});

} // namespace

class GuiVersionsPruefung : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;
    QByteArray m_setup;

    void versionsDatei(const QString &version, const QString &minimum, qint64 groesse, const QString &hash)
    {
        const QString a = m_server->adresse();
        m_server->seiten[QStringLiteral("/versions_info.txt")] =
            QStringLiteral("[Version]\r\nDelvor=%1\r\n[VersionMin]\r\nDelvor=%2\r\n[SetupSize]\r\nDelvor=%3\r\n"
                           "[SetupSHA256]\r\nDelvor=%4\r\n[Url]\r\ninfDelvor=%5neu.htm\r\ndlDelvor=%5setup.bin\r\n"
                           "Home=%5index.htm\r\n[Marker]\r\nStartVrsTxt=Neuigkeiten:\r\n")
                .arg(version, minimum)
                .arg(groesse)
                .arg(hash, a)
                .toUtf8();
        m_server->seiten[QStringLiteral("/neu.htm")] =
            "<html><b>Kopf</b>\nNeuigkeiten:\n@2027.01.0002\nSchneller &amp; sch\xc3\xb6ner\n@2026.12.0001\nErste\n</html>";
        m_server->seiten[QStringLiteral("/setup.bin")] = m_setup;
    }

    std::unique_ptr<VersionsPruefung> pruefen()
    {
        auto d = std::make_unique<VersionsPruefung>();
        d->TimerInit_Timer();
        return d;
    }
    static QString text(VersionsPruefung &d, const char *name)
    {
        return d.findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
    }
    static QAbstractButton *knopf(VersionsPruefung &d, int i)
    {
        return d.findChild<QAbstractButton *>(QStringLiteral("befOk_%1").arg(i));
    }
    QString tipp(VersionsPruefung &d) { return text(d, "txtInfo1").section(QStringLiteral("Tipp: "), 1).trimmed(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        m_server = std::make_unique<TestServer>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Verknüpfung]", "UpdateServer=" + m_server->adresse(), "UpdateHttpLokal=1"});
        OrdnerInit();
        VersionInit();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        m_setup = QByteArray(120000, 's');
        EndAfterUpdate = false;
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_server.reset();
        m_env.reset();
    }

    void aktuell()
    {
        versionsDatei(VerTextDotted, QStringLiteral("0000.00.0000"), m_setup.size(), sha(m_setup));
        auto d = pruefen();
        QCOMPARE(d->windowTitle(), QStringLiteral("Zuvrigs-Delvor im Internet / Updates"));
        QCOMPARE(text(*d, "txtInfo1"),
                 QStringLiteral("Zuvrigs-Delvor Version %1 ist aktuell installiert\nZuvrigs-Delvor Version %1 ist online "
                                "verfügbar\n\nTipp: Die installierte Version ist aktuell.\n")
                     .arg(VerTextDotted));
        QCOMPARE(text(*d, "txtInfo2"),
                 QStringLiteral("Die folgende Übersicht zeigt die chronologischen Änderungen des Programms:\n\n"
                                "@2027.01.0002\nSchneller & schöner\n\n@2026.12.0001\nErste"));
        QVERIFY(knopf(*d, 1)->isEnabled());
        QCOMPARE(knopf(*d, 1)->toolTip(),
                 QStringLiteral("Laden und installieren der neuesten Version von der Homepage (117 KiB)"));
        QVERIFY(QFile::exists(VersionsPruefung::lokaleKopie()));
    }

    void neuer_data()
    {
        QTest::addColumn<int>("plus");
        QTest::addColumn<int>("minimumPlus");
        QTest::addColumn<QString>("tipp");
        QTest::newRow("newer build") << 1 << -1 << "Eine neue Version kann installiert werden.";
        QTest::newRow("a year newer") << 10000000 << -1 << "Eine neue Version sollte installiert werden.";
        QTest::newRow("minimum above installed") << 1 << 1 << "Eine neue Version sollte installiert werden!";
    }
    void neuer()
    {
        QFETCH(int, plus);
        QFETCH(int, minimumPlus);
        QFETCH(QString, tipp);
        const qint64 i = VersionsWert(VerTextDotted);
        auto punkte = [](qint64 w) {
            const QString s = QString::number(w);
            return s.left(4) + u'.' + s.mid(4, 2) + u'.' + s.mid(6);
        };
        versionsDatei(punkte(i + plus), minimumPlus < 0 ? QStringLiteral("1.0") : punkte(i + minimumPlus), m_setup.size(),
                      sha(m_setup));
        auto d = pruefen();
        QCOMPARE(this->tipp(*d), tipp);
    }

    void nichtErreichbar()
    {
        const QString adresse = m_server->adresse();
        m_server.reset(); // the port is closed now
        auto d = pruefen();
        QCOMPARE(text(*d, "txtInfo1"), QStringLiteral("Lade Version-Hinweise...\n\nEs sind leider keine Versions-Hinweise "
                                                      "verfügbar.\nEvtl. kann keine Internetverbindung hergestellt werden.\n"));
        QVERIFY(!knopf(*d, 1)->isEnabled());
        QVERIFY(knopf(*d, 0)->isEnabled());
        QVERIFY(text(*d, "txtInfo2").isEmpty());
    }

    // The fetched hints cannot be kept (full disk): the dialog says so and
    // offers no download, instead of showing what an earlier check left.
    void lokaleKopieNichtGeschrieben()
    {
        TestUmgebung::writeFile(VersionsPruefung::lokaleKopie(), {"[Version]", "Delvor=2000.01.0001"});
        versionsDatei(VerTextDotted, QStringLiteral("0000.00.0000"), m_setup.size(), sha(m_setup));
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad.contains(QLatin1String("$$$ZD_Vers.txt")) ? ENOSPC : 0;
        });
        auto d = pruefen();
        TextDatei::setStoerung({});
        const QString info = text(*d, "txtInfo1");
        QVERIFY2(!info.contains(QStringLiteral("2000.01.0001")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("konnte nicht geschrieben werden: der Datenträger ist voll.")), qPrintable(info));
        QVERIFY(!knopf(*d, 1)->isEnabled());
        QCOMPARE(TextDatei::readLines(VersionsPruefung::lokaleKopie()),
                 (QStringList{QStringLiteral("[Version]"), QStringLiteral("Delvor=2000.01.0001")}));
    }

    // No temporary folder is known: the hints are kept nowhere, never at
    // the file system's root, and the dialog says why and offers no download.
    void ohneTempOrdner()
    {
        versionsDatei(QStringLiteral("2099.01.0001"), QStringLiteral("0000.00.0000"), m_setup.size(), sha(m_setup));
        constexpr const char *kVariablen[] = {"HOME", "TMPDIR", "XDG_CACHE_HOME"};
        QList<std::optional<QByteArray>> werte;
        for (const char *name : kVariablen)
            werte << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        const QString tmp = ordnerTmp;
        const auto zurueck = qScopeGuard([&] {
            for (qsizetype i = 0; i < werte.size(); ++i)
                werte[i] ? (void)qputenv(kVariablen[i], *werte[i]) : (void)qunsetenv(kVariablen[i]);
            ordnerTmp = tmp;
        });
        qputenv("HOME", "/");
        qputenv("TMPDIR", QFile::encodeName(m_env->root() + QStringLiteral("/weg")));
        qunsetenv("XDG_CACHE_HOME");
        ordnerTmp.clear();
        QCOMPARE(VersionsPruefung::lokaleKopie(), QString());
        const bool vorher = QFileInfo::exists(QStringLiteral("/$$$ZD_Vers.txt"));
        auto d = pruefen();
        const QString info = text(*d, "txtInfo1");
        QVERIFY2(info.contains(QStringLiteral("Die Versions-Hinweise können nicht abgelegt werden: der temporäre "
                                              "Ordner ist unbekannt.")),
                 qPrintable(info));
        QVERIFY(!knopf(*d, 1)->isEnabled());
        QCOMPARE(QFileInfo::exists(QStringLiteral("/$$$ZD_Vers.txt")), vorher);
    }

    void schweigenderServerNachGrenze()
    {
        // A server that takes the connection and never answers: the fetch
        // ends as failed once its limit has passed.
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost));
        QElapsedTimer uhr;
        uhr.start();
        const AbrufErgebnis e = Abrufen(QStringLiteral("http://127.0.0.1:%1/versions_info.txt").arg(stumm.serverPort()), kVersionsDateiGrenze, 300);
        QVERIFY(!e.ok);
        QVERIFY(e.daten.isEmpty());
        QVERIFY2(uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
    }

    // The program's end during a fetch the server never answers ends the
    // fetch at once, and it counts as failed.
    void endeImAbruf()
    {
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("abrufBeimEnde"), {}, 30000);
        QVERIFY2(antwort, "Der Abruf endete nicht");
        QCOMPARE(QString::fromUtf8(*antwort), QStringLiteral("ok=0 daten=0 fehler=Abruf beim Programmende abgebrochen"));
    }

    void klartextOhneTesteinstellung()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("UpdateHttpLokal"), QStringLiteral("0"));
        auto d = pruefen();
        QVERIFY(m_server->anfragen.isEmpty());
        QVERIFY(text(*d, "txtInfo1").contains(QStringLiteral("keine Versions-Hinweise")));
    }

    void download_data()
    {
        QTest::addColumn<int>("geliefert");
        QTest::addColumn<bool>("falscherHash");
        QTest::addColumn<bool>("behalten");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("good") << 120000 << false << true << "Laden der neuesten Version ist abgeschlossen...";
        QTest::newRow("short, under 100000") << 99999 << false << false << "Die neueste Version wurde leider nicht geladen.";
        QTest::newRow("short against the size") << 110000 << false << false << "Größe oder Prüfsumme";
        QTest::newRow("wrong hash") << 120000 << true << false << "Größe oder Prüfsumme";
    }
    void download()
    {
        QFETCH(int, geliefert);
        QFETCH(bool, falscherHash);
        QFETCH(bool, behalten);
        QFETCH(QString, meldung);
        const QByteArray angekuendigt = m_setup;
        m_setup = m_setup.left(geliefert);
        versionsDatei(VerTextDotted, QString(), angekuendigt.size(), falscherHash ? sha("anders") : sha(angekuendigt));
        auto d = pruefen();
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::Yes); // go on
        Dialog::queueAnswer(Dialog::Yes); // show the folder (when asked)
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        DebugLevel = 0;
        d->befOk_Click(1);
        DebugLevel = 0;
        QVERIFY2(text(*d, "txtInfo2").contains(meldung), qPrintable(text(*d, "txtInfo2")));
        // The file as it came, in the debug log, before it is checked.
        const QString zeile = QStringLiteral("\tVersionsprüfung: Lokal '") + VersionsPruefung::setupDatei()
                              + QStringLiteral("' | exist=true | ") + Zahlformat(geliefert, QStringLiteral("#,##0"))
                              + QStringLiteral(" Bytes | ");
        const QString log = TextDatei::readLines(DebugFile).join(u'\n');
        QVERIFY2(log.contains(zeile), qPrintable(log));
        QCOMPARE(QFile::exists(VersionsPruefung::setupDatei()), behalten);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Stat_UpdIni")), QStringLiteral("1"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Stat_UpdRun")), QString());
        QVERIFY(!EndAfterUpdate);
        QVERIFY(knopf(*d, 1)->isEnabled());
        // Nothing is ever started; a kept download only has its folder shown.
        for (const Prozess::Aufruf &a : Prozess::aufgezeichnet())
            QCOMPARE(a.art, QStringLiteral("oeffnen"));
        QCOMPARE(Prozess::aufgezeichnet().size(), behalten ? 1 : 0);
        if (behalten) {
            QCOMPARE(QUrl(Prozess::aufgezeichnet().first().programm).toLocalFile(), ordnerDat);
            QCOMPARE(QFile(VersionsPruefung::setupDatei()).size(), qint64(angekuendigt.size()));
        }
    }

    void installationAbgelehnt()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        auto d = pruefen();
        Dialog::queueAnswer(Dialog::No);
        d->befOk_Click(1);
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Installation jetzt fortsetzen?"));
        QVERIFY(!m_server->anfragen.contains(QStringLiteral("/setup.bin")));
        QVERIFY(!QFile::exists(VersionsPruefung::setupDatei()));
    }

    void seitenOeffnen()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        auto d = pruefen();
        d->befOk_Click(0);
        d->befOk_Click(2);
        QCOMPARE(Prozess::aufgezeichnet().size(), 2);
        QCOMPARE(Prozess::aufgezeichnet().at(0).programm, m_server->adresse() + QStringLiteral("neu.htm"));
        QCOMPARE(Prozess::aufgezeichnet().at(1).programm, m_server->adresse() + QStringLiteral("index.htm"));
    }

    // A reply beyond the limit is stopped there and counts as failed: one
    // that announces 512 MiB at its first bytes, one that just goes on.
    void zuGrosseAntwort_data()
    {
        QTest::addColumn<bool>("angekuendigt");
        QTest::newRow("announced 512 MiB") << true;
        QTest::newRow("no length, 2 MiB") << false;
    }
    void zuGrosseAntwort()
    {
        QFETCH(bool, angekuendigt);
        const QByteArray rumpf(angekuendigt ? 65536 : 2 << 20, 'x');
        m_server->roh[QStringLiteral("/gross")] =
            (angekuendigt ? QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 536870912\r\n\r\n")
                          : QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) + rumpf;
        QElapsedTimer uhr;
        uhr.start();
        const AbrufErgebnis e = Abrufen(m_server->adresse() + QStringLiteral("gross"), kSeitenGrenze, 20000);
        QVERIFY(!e.ok);
        QVERIFY(e.daten.isEmpty());
        QVERIFY2(e.fehler.contains(QStringLiteral("größer als 1048576 Bytes")), qPrintable(e.fehler));
        QVERIFY2(uhr.elapsed() < 15000, qPrintable(QString::number(uhr.elapsed())));
    }

    // A version file or page of changes beyond 1 MiB is not taken.
    void zuGrosseSeiten()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        m_server->seiten[QStringLiteral("/neu.htm")] = "Neuigkeiten:\n@2027.01.0002\n" + QByteArray(kSeitenGrenze, 'x');
        auto d = pruefen();
        QVERIFY(text(*d, "txtInfo1").contains(QStringLiteral("ist online verfügbar")));
        QVERIFY2(text(*d, "txtInfo2").endsWith(QStringLiteral("Keine Was-Ist-Neu Daten gefunden!")),
                 qPrintable(text(*d, "txtInfo2").left(200)));
        m_server->seiten[QStringLiteral("/versions_info.txt")] += QByteArray(kVersionsDateiGrenze, ';');
        auto zweiter = pruefen();
        QVERIFY(text(*zweiter, "txtInfo1").contains(QStringLiteral("Es sind leider keine Versions-Hinweise verfügbar.")));
        QVERIFY(!knopf(*zweiter, 1)->isEnabled());
    }

    // Numbers beyond any integer in the version file: no tip from them, no
    // download offered.
    void riesigeZahlen_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("groesse");
        QTest::newRow("version") << "99999999999.99.99999999999" << "" << "120000";
        QTest::newRow("minimum") << "" << "1e400" << "120000";
        QTest::newRow("setup size") << "" << "" << "99999999999999999999999";
    }
    void riesigeZahlen()
    {
        QFETCH(QString, version);
        QFETCH(QString, minimum);
        QFETCH(QString, groesse);
        versionsDatei(version.isEmpty() ? VerTextDotted : version, minimum, 0, sha(m_setup));
        QByteArray &datei = m_server->seiten[QStringLiteral("/versions_info.txt")];
        datei.replace("[SetupSize]\r\nDelvor=0", "[SetupSize]\r\nDelvor=" + groesse.toLatin1());
        auto d = pruefen();
        QCOMPARE(tipp(*d), QStringLiteral("Die Versions-Hinweise enthalten eine ungültige Zahl und werden nicht verwendet."));
        QVERIFY(!knopf(*d, 1)->isEnabled());
    }

    // A download beyond its announced size is stopped there; an announced
    // size beyond any setup is refused before anything is fetched.
    void downloadGrenzen()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size() - 1000, sha(m_setup));
        auto d = pruefen();
        Dialog::queueAnswer(Dialog::Yes);
        d->befOk_Click(1);
        QVERIFY(text(*d, "txtInfo2").contains(QStringLiteral("Die neueste Version wurde leider nicht geladen.")));
        QVERIFY(!QFile::exists(VersionsPruefung::setupDatei()));

        versionsDatei(VerTextDotted, QString(), kSetupGrenze + 1, sha(m_setup));
        auto zweiter = pruefen();
        m_server->anfragen.clear();
        Dialog::queueAnswer(Dialog::Yes);
        zweiter->befOk_Click(1);
        QVERIFY2(text(*zweiter, "txtInfo2").contains(QStringLiteral("keine gültige Größe")), qPrintable(text(*zweiter, "txtInfo2")));
        QVERIFY(!m_server->anfragen.contains(QStringLiteral("/setup.bin")));
    }

    // The version file's home and information addresses open only as https
    // pages: a local file or another scheme is refused with a box.
    void fremdeAdressenNichtGeoeffnet_data()
    {
        QTest::addColumn<QString>("home");
        QTest::newRow("local file") << "/etc/passwd";
        QTest::newRow("file scheme") << "file:///etc/passwd";
        QTest::newRow("http elsewhere") << "http://example.org/";
    }
    void fremdeAdressenNichtGeoeffnet()
    {
        QFETCH(QString, home);
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        QByteArray &datei = m_server->seiten[QStringLiteral("/versions_info.txt")];
        datei.replace("infDelvor=" + m_server->adresse().toUtf8() + "neu.htm", "infDelvor=" + home.toUtf8());
        datei.replace("Home=" + m_server->adresse().toUtf8() + "index.htm", "Home=" + home.toUtf8());
        auto d = pruefen();
        Dialog::clearShown();
        d->befOk_Click(0);
        d->befOk_Click(2);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY2(Dialog::shown().last().text.contains(QStringLiteral("Es werden nur https-Adressen geöffnet.")),
                 qPrintable(Dialog::shown().last().text));
    }

    void pfeiltasten()
    {
        versionsDatei(VerTextDotted, QString(), m_setup.size(), sha(m_setup));
        auto d = pruefen();
        auto *t = d->findChild<QPlainTextEdit *>(QStringLiteral("txtInfo2"));
        const QString s = t->toPlainText();
        const int erstes = s.indexOf(u'@') + 1;
        const int zweites = s.indexOf(u'@', erstes) + 1;
        QTextCursor c = t->textCursor();
        c.setPosition(0);
        t->setTextCursor(c);
        QTest::keyClick(t, Qt::Key_Right);
        QCOMPARE(t->textCursor().position(), erstes);
        QTest::keyClick(t, Qt::Key_Right);
        QCOMPARE(t->textCursor().position(), zweites);
        QTest::keyClick(t, Qt::Key_Right); // no further "@": stays
        QCOMPARE(t->textCursor().position(), zweites);
        QTest::keyClick(t, Qt::Key_Left);
        QCOMPARE(t->textCursor().position(), erstes);
    }
};

DELVOR_TEST_GUI_MAIN(GuiVersionsPruefung)
#include "gui_versionspruefung.moc"
