// The four programs started as programs when their settings file is a
// symbolic link that leads to no file: each shows its window (the output
// program, with nothing due, ends as it always does) within seconds, never
// hangs. A link to a missing file is written through, so the settings land
// in the file the link names and the link stays; a link into a missing
// folder leaves everything as it was.
#include "Codepage.h"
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

// How long a start may take before it counts as hung, on a busy machine.
constexpr int kStartHoechstensMs = 15000;

} // namespace

class GuiStartVerknuepft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_x = std::make_unique<TestXServer>();
        if (!m_x->laeuft())
            QSKIP("Xvfb oder xdotool fehlt");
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
        lauf.aufAnzeige(*m_x);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(lauf.starten());
        const QString pid = QString::number(lauf.prozess.processId());
        bool fenster = false;
        while (!fenster && uhr.elapsed() < kStartHoechstensMs && lauf.prozess.state() != QProcess::NotRunning) {
            fenster = m_x->xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid});
            if (!fenster)
                QTest::qWait(100);
        }
        if (endet)
            QVERIFY2(lauf.beendet(int(std::max<qint64>(0, kStartHoechstensMs - uhr.elapsed())))
                         && lauf.prozess.exitStatus() == QProcess::NormalExit && lauf.prozess.exitCode() == 0,
                     qPrintable(lauf.fehlerausgabe()));
        else
            QVERIFY2(fenster, qPrintable(QStringLiteral("kein Fenster nach %1 ms; ").arg(uhr.elapsed())
                                         + lauf.fehlerausgabe()));
        qInfo("%s in %lld ms", endet ? "beendet" : "Fenster", uhr.elapsed());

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

private:
    std::unique_ptr<TestXServer> m_x;
};

DELVOR_TEST_MAIN(GuiStartVerknuepft)
#include "gui_start_verknuepft.moc"
