// The four programs started as programs when a FIFO stands in the place of
// their settings file (alone, or held open by a writer that never writes)
// or of the data file: each shows a window within seconds, never waits on
// the FIFO. With the settings file a FIFO, that is its window (the output
// program, with nothing due, ends as it always does); with the data file a
// FIFO, the box that says the file cannot be read, and once it is answered
// the editor works read-only, the online program shows that nothing is due
// and the output program ends. The FIFO stays, and nothing is left beside it. What
// the boxes say is the tests' of the loads.
#include "KeineDatei.h"
#include "Statistik.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// How long a start may take before it counts as hung, on a busy machine.
constexpr int kStartHoechstensMs = 15000;

} // namespace

class GuiStartKeineDatei : public QObject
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
        QTest::addColumn<bool>("daten");   // the data file is the FIFO, else the settings file
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("box");  // the title of the box about the data file
        QTest::addColumn<QString>("danach"); // the window after it; "" when the program ends
        for (const QString &programm : {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor"),
                                        QStringLiteral("Delvor_Online"), QStringLiteral("Delvor_Memo")}) {
            QTest::addRow("%s, Einstellungen FIFO", qPrintable(programm))
                << programm << false << int(KeineDatei::Art::Fifo) << QString() << QString();
            QTest::addRow("%s, Einstellungen FIFO, ein Schreiber hält sie offen", qPrintable(programm))
                << programm << false << int(KeineDatei::Art::FifoMitSchreiber) << QString() << QString();
        }
        QTest::newRow("Delvor_Eingabe, Termindatei FIFO")
            << "Delvor_Eingabe" << true << int(KeineDatei::Art::Fifo) << "Fehler im Programm Delvor_Eingabe"
            << "Delvor Eingabe - nur Leserechte";
        QTest::newRow("Delvor, Termindatei FIFO")
            << "Delvor" << true << int(KeineDatei::Art::Fifo) << "Delvor, keine Termine gefunden" << QString();
        QTest::newRow("Delvor_Online, Termindatei FIFO")
            << "Delvor_Online" << true << int(KeineDatei::Art::Fifo) << "Fehler im Programm Delvor_Online"
            << "Heute keine Termine mehr";
    }
    void start()
    {
        QFETCH(QString, programm);
        QFETCH(bool, daten);
        QFETCH(int, art);
        QFETCH(QString, box);
        QFETCH(QString, danach);
        ProgrammLauf lauf(programm);
        if (daten)
            lauf.einstellungenSchreiben(QStringLiteral("0"));
        else
            lauf.termineSchreiben({QStringLiteral("..Delvorin ") + VersionInit()});
        const QString pfad = daten ? lauf.daten + QStringLiteral("/Delvor.vrd") : lauf.zuvrig();
        KeineDatei fifo;
        KEINE_DATEI_ANLEGEN(fifo, pfad, art);
        lauf.aufAnzeige(*m_x);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(lauf.starten());
        const auto rest = [&] { return int(std::max<qint64>(0, kStartHoechstensMs - uhr.elapsed())); };
        const QString pid = QString::number(lauf.prozess.processId());
        bool fenster = false;
        while (!fenster && uhr.elapsed() < kStartHoechstensMs && lauf.prozess.state() != QProcess::NotRunning) {
            fenster = m_x->xdotool(
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid});
            if (!fenster)
                QTest::qWait(100);
        }
        const bool endet = programm == u"Delvor";
        if (!box.isEmpty()) {
            // The box, answered with its default button.
            const QString id = m_x->warteAufFenster(box, rest()).isEmpty() ? QString() : m_x->sichtbaresFenster(box);
            QVERIFY2(!id.isEmpty(), qPrintable(QStringLiteral("keine Box nach %1 ms; ").arg(uhr.elapsed())
                                               + lauf.fehlerausgabe()));
            QVERIFY(m_x->xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
            QVERIFY(m_x->xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
            fenster = endet || !m_x->warteAufFenster(danach, rest()).isEmpty();
        }
        if (endet)
            QVERIFY2(lauf.beendet(rest()) && lauf.prozess.exitStatus() == QProcess::NormalExit
                         && lauf.prozess.exitCode() == 0,
                     qPrintable(QStringLiteral("nach %1 ms nicht beendet; ").arg(uhr.elapsed())
                                + lauf.fehlerausgabe()));
        else
            QVERIFY2(fenster, qPrintable(QStringLiteral("kein Fenster nach %1 ms; ").arg(uhr.elapsed())
                                         + lauf.fehlerausgabe()));
        qInfo("%s in %lld ms", endet ? "beendet" : "Fenster", uhr.elapsed());

        QVERIFY(fifo.unveraendert());
        const QStringList reste = QDir(QFileInfo(pfad).absolutePath())
                                      .entryList({QFileInfo(pfad).fileName() + QStringLiteral("?*")},
                                                 QDir::AllEntries | QDir::System | QDir::Hidden);
        QCOMPARE(reste, QStringList());
    }

private:
    std::unique_ptr<TestXServer> m_x;
};

DELVOR_TEST_MAIN(GuiStartKeineDatei)
#include "gui_start_keine_datei.moc"
