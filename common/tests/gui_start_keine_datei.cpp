// The four programs started as programs when a FIFO stands in the place of
// their settings file (alone, or held open by a writer that never writes)
// or of the data file: each shows a window within seconds, never waits on
// the FIFO. With the settings file a FIFO, that is its window (the output
// program, with nothing due, ends as it always does); with the data file a
// FIFO, the box that says the file cannot be read, and once it is answered
// the editor works read-only, the online program shows that nothing is due
// and the output program ends. The FIFO stays, and nothing is left beside it.
// Offscreen, the boxes of the editor, the online and the output program name
// the file and what stands there, and no box of a fault in the program comes.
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
// How long a box may take to come; it comes at once where nothing fails.
constexpr int kBoxHoechstensMs = 30000;

} // namespace

class GuiStartKeineDatei : public QObject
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
            << "Delvor_Eingabe" << true << int(KeineDatei::Art::Fifo) << "Termine laden"
            << "Delvor Eingabe - nur Leserechte";
        QTest::newRow("Delvor, Termindatei FIFO")
            << "Delvor" << true << int(KeineDatei::Art::Fifo) << "Delvor, keine Termine gefunden" << QString();
        QTest::newRow("Delvor_Online, Termindatei FIFO")
            << "Delvor_Online" << true << int(KeineDatei::Art::Fifo) << "Termine laden"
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

    void datendateiMeldung_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("box"); // its line on standard error, up to the path and after it
        QTest::addColumn<QString>("nachPfad");
        for (const auto &[name, art] : {std::pair{"FIFO", KeineDatei::Art::Fifo}, {"Ordner", KeineDatei::Art::Ordner},
                                        {"Socket", KeineDatei::Art::Socket}})
            QTest::addRow("Delvor_Eingabe, %s", name)
                << "Delvor_Eingabe" << int(art) << "MsgBox [Termine laden] Die Termin-Datei '"
                << "' lässt sich nicht lesen: ";
        QTest::newRow("Delvor_Online, FIFO") << "Delvor_Online" << int(KeineDatei::Art::Fifo)
                                             << "MsgBox [Termine laden] Die Datei '"
                                             << "' konnte nicht gelesen werden: ";
        QTest::newRow("Delvor, FIFO") << "Delvor" << int(KeineDatei::Art::Fifo)
                                      << "MsgBox [Delvor, keine Termine gefunden] Die Termindatei »"
                                      << "« kann nicht gelesen werden: ";
    }
    // What the user's system put in the data file's place is no fault of the
    // program: the programs say so in a box of its own that names the file
    // and what stands there, never in the box of a fault in the program
    // that offers to mail a report. Offscreen, each box goes to standard
    // error.
    void datendateiMeldung()
    {
        QFETCH(QString, programm);
        QFETCH(int, art);
        QFETCH(QString, box);
        QFETCH(QString, nachPfad);
        ProgrammLauf lauf(programm);
        lauf.einstellungenSchreiben(QStringLiteral("0"));
        const QString pfad = lauf.daten + QStringLiteral("/Delvor.vrd");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, pfad, art);
        QVERIFY(lauf.starten());
        const QString erwartet = box + pfad + nachPfad + anderes.grund() + u'.';
        const QString fehlerbox = QStringLiteral("[Fehler im Programm ");
        // Until the one box or the other is there, or the program has ended.
        QString ausgabe;
        QElapsedTimer uhr;
        uhr.start();
        while (!ausgabe.contains(erwartet) && !ausgabe.contains(fehlerbox) && uhr.elapsed() < kBoxHoechstensMs) {
            const bool laeuft = lauf.prozess.state() != QProcess::NotRunning;
            if (laeuft)
                lauf.prozess.waitForReadyRead(100);
            ausgabe += lauf.fehlerausgabe();
            if (!laeuft)
                break;
        }
        QVERIFY2(ausgabe.contains(erwartet) && !ausgabe.contains(fehlerbox), qPrintable(ausgabe));
        QVERIFY(anderes.unveraendert());
    }

private:
    std::unique_ptr<TestXServer> m_x;
};

DELVOR_TEST_MAIN(GuiStartKeineDatei)
#include "gui_start_keine_datei.moc"
