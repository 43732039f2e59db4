// The programs started as programs when their settings file is a symbolic
// link that leads to no file, or while another process holds the lock of
// their settings file and never lets go (a program stopped in a terminal or
// a debugger): each shows its window (the output program, with nothing due,
// ends as it always does) within seconds, never hangs. A link to a missing
// file is written through, so the settings land in the file the link names
// and the link stays; a link into a missing folder leaves everything as it
// was. A held lock is waited for once and the start goes on without it,
// saying why in the debug log, whatever number of settings it writes, with
// write rights, and the writes that find the same holder after it are
// refused at once; the settings file stays whole, and is written again once
// the holder lets go.
#include "Codepage.h"
#include "DateiSperre.h"
#include "ImKind.h"
#include "Profil.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// How long a start may take before it counts as hung, on a busy machine
// (it takes a tenth of a second, the output program's run one and a half).
constexpr int kStartHoechstensMs = 6000;
// The same beyond one wait for a held lock (the writes after it that find
// the same holder are refused at once).
constexpr int kGesperrtHoechstensMs = Profil::kEinstellungenWarteMs + kStartHoechstensMs;

} // namespace

class GuiStartVerknuepft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_x = std::make_unique<TestXServer>();
        DELVOR_X_SERVER_NOETIG(*m_x);
    }

    void start_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("ziel"); // where the link leads, below the home's root
        QTest::addColumn<bool>("endet");   // the program ends by itself, else it shows its window
        for (const QString &programm : {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor"),
                                        QStringLiteral("Delvor_Online"), QStringLiteral("Delvor_Memo")}) {
            const bool endet = programm == u"Delvor";
            QTest::addRow("%s, Verweis auf fehlende Datei", qPrintable(programm))
                << programm << QStringLiteral("/Einstellungen.ini") << endet;
            QTest::addRow("%s, Verweis in fehlenden Ordner", qPrintable(programm))
                << programm << QStringLiteral("/fehlt/Einstellungen.ini") << endet;
        }
    }
    void start()
    {
        QFETCH(QString, programm);
        QFETCH(QString, ziel);
        QFETCH(bool, endet);
        ProgrammLauf lauf(programm);
        lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        const QString verweisZiel = lauf.umgebung.root() + ziel;
        QVERIFY(QFile::link(verweisZiel, lauf.zuvrig()));
        QString warum;
        QVERIFY2(gestartet(lauf, endet, kStartHoechstensMs, &warum), qPrintable(warum));

        // The link stays, and so does everything else in the settings
        // folder: no temporary or lock file is left behind.
        QCOMPARE(QFileInfo(lauf.zuvrig()).symLinkTarget(), verweisZiel);
        const QStringList reste = QDir(lauf.umgebung.settingsFolder())
                                      .entryList({QStringLiteral("Zuvrig.ini?*")}, QDir::AllEntries | QDir::System
                                                                                       | QDir::Hidden);
        QCOMPARE(reste, QStringList());
        if (ziel.startsWith(QStringLiteral("/fehlt/"))) {
            QVERIFY(!QFileInfo::exists(QFileInfo(verweisZiel).path()));
            return;
        }
        // The settings of the start (the program folder, written first)
        // went through the link into the file it names.
        const QString inhalt = Codepage::decode(testDateiBytes(verweisZiel));
        QVERIFY2(inhalt.contains(QStringLiteral("\r\nOrdnerPrg=")), qPrintable(QString(inhalt).replace(u'\r', u' ')));
    }

    void gesperrt_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("endet");   // the program ends by itself, else it shows its window
        QTest::addColumn<QString>("titel"); // the window's, past the title screen
        QTest::addColumn<bool>("schreibtest"); // the file holds the write test's key, as every used one does
        QTest::addColumn<QString>("danach"); // a key the run writes after the holder let go
        for (const bool schreibtest : {false, true}) {
            const char *datei = schreibtest ? "benutzte Einstellungen" : "neue Einstellungen";
            QTest::addRow("Delvor_Eingabe, %s", datei)
                << "Delvor_Eingabe" << false << "Delvor Eingabe" << schreibtest << "Ver";
            QTest::addRow("Delvor, %s", datei) << "Delvor" << true << "" << schreibtest << "Stat_Starts";
        }
    }
    // A lock another program does not let go is no file that cannot be
    // written: the program starts with write rights (the editor's caption
    // says nothing of read-only), and once the holder lets go, its settings
    // are written again.
    void gesperrt()
    {
        QFETCH(QString, programm);
        QFETCH(bool, endet);
        QFETCH(QString, titel);
        QFETCH(bool, schreibtest);
        QFETCH(QString, danach);
        ProgrammLauf lauf(programm);
        lauf.einstellungenSchreiben(QStringLiteral("1"));
        if (schreibtest)
            QVERIFY(Profil::write(lauf.zuvrig(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"),
                                  QStringLiteral("4711")));
        lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        QString warum;
        auto halter = riegelHalter(lauf.zuvrig(), &warum);
        QVERIFY2(halter, qPrintable(warum));
        const QString vorher = Codepage::decode(testDateiBytes(lauf.zuvrig()));
        lauf.aufAnzeige(*m_x);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(lauf.starten());
        const QString schreibrechte = QStringLiteral("Nur Leserechte: Falsch");
        if (endet) {
            // Its run ends soon after its window: the holder goes once the
            // start's check has run, and the rest of its start writes.
            QVERIFY2(lauf.warteAufLog(schreibrechte), qPrintable(QString(lauf.log()).replace(u'\r', u' ')));
            qInfo("Prüfung nach %lld ms", uhr.elapsed());
        } else {
            QVERIFY2(lauf.fensterGezeigt(*m_x, kGesperrtHoechstensMs, titel), qPrintable(lauf.fehlerausgabe()));
            qInfo("Fenster nach %lld ms", uhr.elapsed());
        }

        // The debug log names the lock that kept the start's writes from the
        // file, though its file was not known yet at the first write, and
        // the file stays as it was: nothing is written beside its holder.
        const QString grund = QStringLiteral("ie Datei '") + lauf.zuvrig()
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm gibt ihre Sperre 3 "
                                               "Sekunden lang nicht frei.");
        QVERIFY2(lauf.warteAufLog(grund), qPrintable(QString(lauf.log()).replace(u'\r', u' ')));
        QVERIFY(lauf.log().contains(schreibrechte));
        QVERIFY2(!lauf.log().contains(QStringLiteral("Schreiben ohne Sperre")),
                 qPrintable(QString(lauf.log()).replace(u'\r', u' ')));
        QCOMPARE(Codepage::decode(testDateiBytes(lauf.zuvrig())), vorher);

        // A run that ends by itself wrote nothing beside the holder.
        if (endet) {
            QVERIFY(lauf.endet());
            QCOMPARE(Codepage::decode(testDateiBytes(lauf.zuvrig())), vorher);
        }

        // The holder lets go: the settings that follow are written (the
        // editor's at its end, the output program's at its next run).
        QCOMPARE(halter->ende(10000).value_or(-1), 0);
        halter.reset();
        if (endet) {
            QVERIFY(lauf.starten());
        } else {
            const QString fenster = m_x->sichtbaresFenster(titel);
            QVERIFY(m_x->xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster}));
            QVERIFY(m_x->xdotool({QStringLiteral("key"), QStringLiteral("F12")}));
        }
        QVERIFY(lauf.endet());
        const QString nachher = Codepage::decode(testDateiBytes(lauf.zuvrig()));
        QVERIFY2(nachher.contains(QStringLiteral("\r\n") + danach + u'='), qPrintable(QString(nachher).replace(u'\r', u' ')));
    }

private:
    // Starts the program on the test's display; true when it showed its
    // window (endet: ended normally) within ms, else false with why.
    bool gestartet(ProgrammLauf &lauf, bool endet, int ms, QString *warum)
    {
        lauf.aufAnzeige(*m_x);
        QElapsedTimer uhr;
        uhr.start();
        if (!lauf.starten()) {
            *warum = QStringLiteral("nicht gestartet");
            return false;
        }
        const bool fenster = lauf.fensterGezeigt(*m_x, ms);
        const bool ok = endet ? lauf.beendet(int(std::max<qint64>(0, ms - uhr.elapsed())))
                                    && lauf.prozess.exitStatus() == QProcess::NormalExit && lauf.prozess.exitCode() == 0
                              : fenster;
        qInfo("%s%s nach %lld ms", endet ? "beendet" : "Fenster", ok ? "" : " nicht", uhr.elapsed());
        *warum = lauf.fehlerausgabe();
        return ok;
    }

    std::unique_ptr<TestXServer> m_x;
};

DELVOR_TEST_MAIN(GuiStartVerknuepft)
#include "gui_start_verknuepft.moc"
