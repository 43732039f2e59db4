// The output window: start-up with the once-a-day gate, the output run with
// its end mark, another day, saving, printing three copies into PDF files
// (every page), and the launches through the recording process starter.
#include "Main.h"

#include "../../printing/tests/druck_helfer.h"

#include "DateiSperre.h"
#include "Dialog.h"
#include "Drucker.h"
#include "ImKind.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "PrinterSet.h"
#include "Regional.h"
#include "SonnenTabelle.h"
#include "Prozess.h"
#include "Schritt.h"
#include "Tagestermine.h"
#include "Termin.h"
#include "Titel.h"
#include "Tastenzustand.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <csignal>

using namespace Ausgabe;

namespace {

TerminRecord termin(const QString &datum, const QString &meldung, const QString &bis = QStringLiteral("-"))
{
    TerminFelder f;
    f.datum = datum;
    f.von = QStringLiteral("-");
    f.bis = bis;
    f.meldung = meldung;
    return TerminAusFeldern(f);
}

QString pdfText(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfSeiten(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class GuiAusgabe : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Main> m_main;
    int m_enden = 0;

    void neuesFenster()
    {
        m_main = std::make_unique<Main>();
        m_main->sofortEnde = [this] { ++m_enden; };
    }
    QString text() const { return m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"))->toPlainText(); }
    QString panel(const QString &key) const { return m_main->findChild<QLabel *>(key)->text(); }
    QAction *aktion(const QString &name) const { return m_main->findChild<QAction *>(name); }
    QString stempel() const
    {
        return IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("letzte_Ausgabe"), QStringLiteral("fehlt"));
    }

    // Prints the window's text on a recording printer of 19 x 27.7 cm; the
    // print dialog is confirmed with the left margin at randIndex (-1 keeps
    // it), and the backend fails at the steps named. Returns what was drawn.
    std::shared_ptr<QList<AufzeichnungsAusgabe::Eintrag>> druckenAufgezeichnet(int randIndex,
                                                                             const QStringList &fehlschlagen = {})
    {
        DruckerTest::setDrucker({{QStringLiteral("Testdrucker"), {}, {}, QSizeF(19, 27.7)}});
        auto *aufzeichnung = new AufzeichnungsAusgabe(QSizeF(19, 27.7));
        aufzeichnung->fehlschlagen = fehlschlagen;
        const auto protokoll = aufzeichnung->protokoll;
        auto backend = std::make_shared<std::unique_ptr<DruckAusgabe>>(aufzeichnung);
        DruckerTest::setFabrik([backend](const QString &, const QString &) { return std::move(*backend); });
        QTimer::singleShot(0, this, [randIndex] {
            auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            if (randIndex >= 0)
                dlg->ComboRandX->setCurrentIndex(randIndex);
            dlg->befOk->click();
        });
        m_main->PulDrucken_Click();
        return protokoll;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        DateiPfadeSetzen();
        Uhr::setFixed(QDateTime(QDate(2004, 2, 20), QTime(8, 30, 5)));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Büro"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("DCIout"), QStringLiteral(""));
        Kommandozeile::setText(QString(""));
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12", termin("18.02.2004", "Zahnarzt anrufen", "3T"),
                                               termin("20.02.2004", "Unterlagen abgeben")});
        Dialog::clearScript();
        Dialog::clearShown();
        m_enden = 0;
        neuesFenster();
    }
    void cleanup()
    {
        m_main.reset();
        DruckerTest::zuruecksetzen();
        Kommandozeile::setText(QString());
        Dialog::clearScript();
        m_env.reset();
    }

    // Under a trial of another day the counters and indexes of the messages
    // count in memory only: from message to message they go on, and every
    // value of the settings file stays as it was.
    void probelaufZaehler()
    {
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount7"), QStringLiteral("41"));
        IniWrite(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioIndex_Tipp"), QStringLiteral("2"));
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12",
                                               termin("15.03.2027", "Erster {Counter7} {index:Tipp,1,3}"),
                                               termin("15.03.2027", "Zweiter {Counter7} {index:Tipp,1,3}")});
        const QStringList vorher = TextDatei::readLines(IniFileName(QString()));
        qputenv("DELVOR_NOW", "2027-03-15T08:30:00");
        Uhr::reset();
        neuesFenster();
        const bool geladen = m_main->Form_Load();
        m_main->Zeit_Timer();
        const QString ausgabe = text();
        m_main->PulEnde_Click();
        m_main.reset();
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
        QVERIFY(geladen);
        QVERIFY2(ausgabe.contains(QStringLiteral("Erster 42 3\n")) && ausgabe.contains(QStringLiteral("Zweiter 43 1\n")),
                 qPrintable(ausgabe));
        const QStringList nachher = TextDatei::readLines(IniFileName(QString()));
        for (const QString &zeile : vorher)
            QVERIFY2(nachher.contains(zeile), qPrintable(zeile + QStringLiteral(" fehlt in:\n") + nachher.join(u'\n')));
    }

    // Menu entries and tool bar buttons: texts, keys and tool tips.
    void befehle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("taste");
        QTest::newRow("save") << "PulSpeichern" << "&Speichern..." << "Ctrl+S";
        QTest::newRow("print") << "PulDrucken" << "&Drucken" << "Ctrl+P";
        QTest::newRow("restart") << "mnuDelvorRestart" << "&Erneute Ausgabe..." << "Ctrl+N";
        QTest::newRow("today") << "mnuAusDatum0" << "&Heute" << "Ctrl+H";
        QTest::newRow("day back") << "mnuAusDatum2" << "&Tag zurück" << "F7";
        QTest::newRow("day on") << "mnuAusDatum3" << "T&ag vor" << "F8";
        QTest::newRow("week back") << "mnuAusDatum5" << "&Woche zurück" << "Ctrl+F7";
        QTest::newRow("week on") << "mnuAusDatum6" << "W&oche vor" << "Ctrl+F8";
        QTest::newRow("end") << "PulEnde" << "Be&enden" << "F12";
        QTest::newRow("editor") << "mnuPrgDelvorin" << "&Termineingabe starten...." << "Ctrl+E";
        QTest::newRow("online") << "mnuPrgDelvorOl" << "&Online-Terminausgabe starten...." << "Ctrl+O";
        QTest::newRow("off today") << "mnuAusgabeHeuteNichtMehr" << "Heute &keine Terminausgabe mehr" << "";
        QTest::newRow("web") << "mnuHlpWeb" << "Zuvrigs-Zovaderov im Inter&net..." << "";
        QTest::newRow("btnEnde") << "btnEnde" << "Programm beenden" << "";
        QTest::newRow("btnDelvorEin") << "btnDelvorEin" << "Termin-Eingabe starten" << "";
        QTest::newRow("btnSave") << "btnSave" << "Meldungen speichern" << "";
        QTest::newRow("btnPrint") << "btnPrint" << "Meldungen drucken" << "";
    }
    void befehle()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, taste);
        QAction *a = aktion(name);
        QVERIFY(a);
        QCOMPARE(name.startsWith(QLatin1String("btn")) ? a->toolTip() : a->text(), text);
        QCOMPARE(a->shortcut().toString(), taste);
    }

    // Start-up, the output run with its end mark, the stamp and the panels.
    void ausgabe()
    {
        QVERIFY(m_main->Form_Load());
        QCOMPARE(stempel(), QStringLiteral("20.02.2004 08:30:05"));
        QCOMPARE(m_main->SpeicherName, QStringLiteral("Delvor-20040220.txt"));
        QCOMPARE(panel(QStringLiteral("Datum")), QStringLiteral(" Freitag, 20. Februar 2004, 8. Woche "));
        QCOMPARE(panel(QStringLiteral("Zeit")), QStringLiteral(" 08:30 "));
        m_main->Zeit_Timer();
        QCOMPARE(text(), QStringLiteral("Meldungen für Büro.\nFreitag, 20. Februar 2004, 8. Woche\n") + QString(80, u'_')
                             + QStringLiteral("\n\n 18.02.2004 (Mi): Zahnarzt anrufen\n*20.02.2004 (Fr): Unterlagen "
                                              "abgeben\n\n*** Ende ***\n"));
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        QCOMPARE(m_enden, 0);
        // The end time passed: the next tick ends the program.
        Uhr::setFixed(QDateTime(QDate(2004, 2, 21), QTime(8, 23, 27)));
        m_main->Zeit_Timer();
        QCOMPARE(m_enden, 1);
    }

    // The gate: a second start the same day ends in the load and keeps the
    // stamp; "/N" goes on; a day switched off ends even with "/n".
    void tor()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("letzte_Ausgabe"),
                 QStringLiteral("20.02.2004 06:05:09"));
        QVERIFY(!m_main->Form_Load());
        QCOMPARE(stempel(), QStringLiteral("20.02.2004 06:05:09"));
        Kommandozeile::setText(QStringLiteral("/N"));
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        QCOMPARE(stempel(), QStringLiteral("20.02.2004 08:30:05"));
        m_main->mnuAusgabeHeuteNichtMehr_Click();
        QVERIFY(aktion(QStringLiteral("mnuAusgabeHeuteNichtMehr"))->isChecked());
        neuesFenster();
        QVERIFY(!m_main->Form_Load());
    }

    // "Heute keine Terminausgabe mehr" while another program holds the
    // settings' lock: the user is told why it was not written, and the entry
    // stays unticked, as the next start would still show the output.
    void heuteNichtMehrGesperrt()
    {
        Kommandozeile::setText(QStringLiteral("/N"));
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        QString warum;
        const auto halter = riegelHalter(IniFileName(QString()), &warum);
        QVERIFY2(halter, qPrintable(warum));
        Dialog::clearShown();
        aktion(QStringLiteral("mnuAusgabeHeuteNichtMehr"))->trigger();
        QVERIFY(!aktion(QStringLiteral("mnuAusgabeHeuteNichtMehr"))->isChecked());
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Heute keine Terminausgabe mehr"));
        QVERIFY2(Dialog::shown()[0].text.contains(QStringLiteral("ein anderes Programm")),
                 qPrintable(Dialog::shown()[0].text));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("AusgabeHeuteNichtMehr")), QString());
    }

    // A trial of another day shows the output but writes no stamp, counter
    // or statistic: a scheduler started afterwards must not
    // take it for a run, nor the day switched off for a real one.
    void probelauf()
    {
        qputenv("DELVOR_NOW", "2027-03-15T08:30:00");
        Uhr::reset();
        neuesFenster();
        const bool geladen = m_main->Form_Load();
        m_main->Zeit_Timer();
        m_main->mnuAusgabeHeuteNichtMehr_Click();
        m_main->PulEnde_Click();
        m_main.reset();
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
        QVERIFY(geladen);
        QCOMPARE(stempel(), QStringLiteral("fehlt"));
        QFile datei(IniFileName(QString()));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QString ini = QString::fromLatin1(datei.readAll());
        for (const char *key : {"Stat_", "letzte_Ausgabe", "AusgabeHeuteNichtMehr", "AutoPrintZuletzt"})
            QVERIFY2(!ini.contains(QString::fromLatin1(key)), qPrintable(ini));
    }

    // "/P" prints once after the first output; a path holding "/p" never.
    void druckSchalter_data()
    {
        QTest::addColumn<QString>("befehlszeile");
        QTest::addColumn<int>("dialoge");
        QTest::newRow("/P") << "/P" << 1;
        QTest::newRow("path") << "/OrdnerDat=/pfad/p" << 0;
    }
    void druckSchalter()
    {
        QFETCH(QString, befehlszeile);
        QFETCH(int, dialoge);
        Kommandozeile::setText(befehlszeile);
        QVERIFY(m_main->Form_Load());
        int gezeigt = 0;
        QTimer t;
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget())) {
                ++gezeigt;
                dlg->befAbbrechen->click();
            }
        });
        t.start(10);
        m_main->Zeit_Timer();
        m_main->Zeit_Timer();
        QCOMPARE(gezeigt, dialoge);
        QVERIFY(text().endsWith(QStringLiteral("*** Ende ***\n")));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("LogInTimer"), QStringLiteral("fehlt")),
                 QStringLiteral("0"));
    }

    // The about box gets the data file's path, unchanged.
    void info()
    {
        QVERIFY(m_main->Form_Load());
        QStringList zeilen;
        setInfoFenster([&](const QStringList &z) { zeilen = z; });
        aktion(QStringLiteral("PulInfo"))->trigger();
        setInfoFenster({});
        QCOMPARE(zeilen, QStringList{QStringLiteral("Akt. Datei:\t") + DateiTermine});
    }

    // A double-click on a plain word starts the editor at it and ends.
    void doppelklick()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        TestAufzeichnung aufzeichnung;
        auto *box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        box->setTextCursor(box->document()->find(QStringLiteral("Unterlagen")));
        m_main->Text_DblClick();
        const QList<Prozess::Aufruf> a = Prozess::aufgezeichnet();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].argumente, QStringList{QStringLiteral("/GeheZu:Unterlagen")});
        QCOMPARE(m_enden, 1);
    }

    // Look settings of the text box.
    void schrift_data()
    {
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QString>("fett");
        QTest::addColumn<double>("punkte");
        QTest::addColumn<bool>("istFett");
        QTest::newRow("29") << "29" << " Ja " << 29.0 << true;
        QTest::newRow("30") << "30" << "nein" << 12.75 << false;
        QTest::newRow("default") << "" << "" << 12.0 << false;
    }
    void schrift()
    {
        QFETCH(QString, groesse);
        QFETCH(QString, fett);
        QFETCH(double, punkte);
        QFETCH(bool, istFett);
        if (!groesse.isEmpty())
            IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("SchriftGröße"), groesse);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("SchriftFett"), fett);
        QVERIFY(m_main->Form_Load());
        const QFont f = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"))->font();
        QCOMPARE(f.pointSizeF(), punkte);
        QCOMPARE(f.bold(), istFett);
    }

    // Read-only: saving and the editor start are disabled, and the end
    // stores no window place.
    void nurLesen()
    {
        Kommandozeile::setText(QStringLiteral("/readonly"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("DelvorAusForm_Links"), QStringLiteral("links"));
        QVERIFY(m_main->Form_Load());
        QVERIFY(Readonly);
        for (const char *name : {"PulSpeichern", "mnuPrgDelvorin", "btnSave", "btnDelvorEin"})
            QVERIFY2(!aktion(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(aktion(QStringLiteral("PulDrucken"))->isEnabled());
        m_main->PulEnde_Click();
        QCOMPARE(m_enden, 1);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("DelvorAusForm_Links")),
                 QStringLiteral("links"));
    }

    // The program's start: the title screen's first tick loads the main
    // window, whose load closes the title screen; a program started
    // maximised opens its main window maximised, unless NoWinStateSet is "1".
    void titelStart_data()
    {
        QTest::addColumn<QString>("noWinStateSet");
        QTest::addColumn<bool>("maximiert");
        QTest::newRow("handed on") << "" << true;
        QTest::newRow("01 is not 1") << "01" << true;
        QTest::newRow("1 keeps the window's own") << "1" << false;
    }
    void titelStart()
    {
        QFETCH(QString, noWinStateSet);
        QFETCH(bool, maximiert);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("NoWinStateSet"), noWinStateSet);
        // Out of sight until the test shows it in the state of a maximised start.
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("TitelAus"), QStringLiteral("1"));
        m_main.reset();
        QPointer<Titel> t = MainStarten(m_main);
        QVERIFY(t);
        QVERIFY(!m_main);
        t->setWindowState(Qt::WindowMaximized);
        t->show();
        t->Zeit_Timer();
        QVERIFY(m_main);
        m_main->sofortEnde = [this] { ++m_enden; };
        QVERIFY(!Titel::aktiv());
        QVERIFY(m_main->isVisible());
        QCOMPARE(m_main->isMaximized(), maximiert);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(t.isNull());
    }

    // A start the once-a-day gate ends closes the title screen and shows no window.
    void titelStartAmTor()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("AusgabeHeuteNichtMehr"),
                 Schritt::datumText(Uhr::today()));
        m_main.reset();
        QPointer<Titel> t = MainStarten(m_main, [this] { ++m_enden; });
        t->Zeit_Timer();
        QCOMPARE(m_enden, 1);
        QVERIFY(m_main);
        QVERIFY(!m_main->isVisible());
        QVERIFY(!Titel::aktiv());
    }

    // A selection of more than three characters offers the range, and
    // "Markierung" prints only the selection.
    void druckenAuswahl()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        DruckerTest::setDrucker({{QStringLiteral("Testdrucker"), {}, {}, QSizeF(19, 27)}});
        const QString pfad = m_env->root() + QStringLiteral("/auswahl.pdf");
        auto backend = std::make_shared<std::unique_ptr<DruckAusgabe>>(PdfAusgabe(pfad, QSizeF(19, 27)));
        DruckerTest::setFabrik([backend](const QString &, const QString &) { return std::move(*backend); });
        auto *box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        for (const QString &wort : {QStringLiteral("Zah"), QStringLiteral("Zahnarzt")}) {
            box->setTextCursor(box->document()->find(wort));
            bool bereich = false;
            QTimer::singleShot(0, this, [&] {
                auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                bereich = dlg->frmBereich->isEnabled();
                if (bereich) {
                    dlg->optBereich[1]->setChecked(true);
                    dlg->befOk->click();
                } else {
                    dlg->befAbbrechen->click();
                }
            });
            m_main->PulDrucken_Click();
            QCOMPARE(bereich, wort.size() > 3);
        }
        const QString t = pdfText(pfad);
        QVERIFY(t.contains(QStringLiteral("Zahnarzt")));
        QVERIFY(!t.contains(QStringLiteral("Unterlagen")));
    }

    // A left margin of 2 cm: the rule of 80 "_" still ends inside the paper.
    void druckenRegelPasst()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        const auto protokoll = druckenAufgezeichnet(20);
        const AufzeichnungsAusgabe messen;
        bool gefunden = false;
        for (const AufzeichnungsAusgabe::Eintrag &e : std::as_const(*protokoll)) {
            if (e.art != QLatin1String("text") || !e.text.contains(QString(80, u'_')))
                continue;
            gefunden = true;
            QVERIFY2(std::fabs(e.x - 2.0) < 1e-6, qPrintable(QString::number(e.x)));
            const double ende = e.x + messen.textBreite(e.font, e.text.trimmed());
            QVERIFY2(ende <= 19.0, qPrintable(QString::number(ende)));
        }
        QVERIFY(gefunden);
    }

    // A message longer than the printed line goes on under its text, as the
    // window indents the further lines of a message, not at the margin.
    void druckenUmbruchUnterDemText()
    {
        const QString lang = QStringLiteral("Angebot ansehen unter https://example.org/angebot?id=42 und die Unterlagen "
                                            "bis Freitag an das Büro schicken, sonst verfällt es");
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12", termin(QStringLiteral("20.02.2004"), lang)});
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        const auto protokoll = druckenAufgezeichnet(15);
        // The first word of the message, then the first word of the next line.
        const AufzeichnungsAusgabe::Eintrag *anfang = nullptr;
        const AufzeichnungsAusgabe::Eintrag *folge = nullptr;
        for (const AufzeichnungsAusgabe::Eintrag &e : std::as_const(*protokoll)) {
            if (e.art != QLatin1String("text") || e.text.trimmed().isEmpty())
                continue;
            if (!anfang && e.text.startsWith(QStringLiteral("Angebot")))
                anfang = &e;
            else if (anfang && e.y > anfang->y + 1e-6) {
                folge = &e;
                break;
            }
        }
        QVERIFY(anfang && folge);
        QVERIFY2(lang.contains(folge->text.trimmed()), qPrintable(folge->text));
        QVERIFY2(anfang->x > 1.5 + 1, qPrintable(QString::number(anfang->x)));
        QVERIFY2(std::fabs(folge->x - anfang->x) < 1e-6,
                 qPrintable(QStringLiteral("%1 / %2").arg(folge->x).arg(anfang->x)));
    }

    // A printer that fails: Cancel in the error box ends the printout, and
    // no further box comes for each remaining line of the text.
    void druckenAbbruchNachFehler()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QVERIFY(m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"))->blockCount() > 3);
        for (int i = 0; i < 20; ++i)
            Dialog::queueAnswer(Dialog::Cancel);
        Dialog::clearShown();
        const auto protokoll = druckenAufgezeichnet(-1, {QStringLiteral("begin")});
        int textFehler = 0;
        for (const Dialog::Shown &s : Dialog::shown())
            textFehler += s.text.contains(QStringLiteral("Fehler beim Textausdruck #1"));
        QCOMPARE(textFehler, 1);
        QVERIFY(protokoll->isEmpty());
    }

    // Lines that are no appointment: every good one is shown, no box comes
    // up, and the file keeps every line.
    void kaputteZeilen()
    {
        const QStringList zeilen{QStringLiteral("..Delvorin 2026.12"),
                                 termin(QStringLiteral("20.02.2004"), QStringLiteral("Erster Termin")),
                                 QString(),
                                 QStringLiteral("Nur ein Text ohne Datum"),
                                 QStringLiteral("20041332-   -   -         -   Alle   Kein Datum"),
                                 QStringLiteral("2004xx20-   -   -         -   Alle   Buchstaben"),
                                 termin(QStringLiteral("18.02.2004"), QStringLiteral("Zweiter Termin"), QStringLiteral("3T"))};
        TestUmgebung::writeFile(DateiTermine, zeilen);
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QCOMPARE(Dialog::shown().size(), 0);
        QVERIFY(text().contains(QStringLiteral("20.02.2004 (Fr): Erster Termin")));
        QVERIFY(text().contains(QStringLiteral("18.02.2004 (Mi): Zweiter Termin")));
        QVERIFY(!text().contains(QStringLiteral("Kein Datum")));
        QCOMPARE(m_main->lauf().AnzahlMeldungen, 2);
        QCOMPARE(m_enden, 0);
        QCOMPARE(TextDatei::readLines(DateiTermine), zeilen);
    }

    // Nothing due: the program ends at once after the display.
    void nichtsFaellig()
    {
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12", termin("21.02.2004", "Morgen")});
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QCOMPARE(m_enden, 1);
        QVERIFY(text().contains(QStringLiteral("Für heute liegen keine Meldungen vor.")));
    }

    // Another day: only the astronomical data; the steps add up.
    void andererTag()
    {
        QVERIFY(m_main->Form_Load());
        for (int i = 0; i < 3; ++i)
            aktion(QStringLiteral("mnuAusDatum3"))->trigger();
        QCOMPARE(m_main->Ausgabedatum.date(), QDate(2004, 2, 23));
        QVERIFY(text().startsWith(QStringLiteral("Meldungen für Büro.\nMontag, 23. Februar 2004, 9. Woche\n")));
        QVERIFY(text().endsWith(QStringLiteral("\n\nNur astronomische Anzeigen, keine Meldungen!\n")));
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        aktion(QStringLiteral("mnuAusDatum0"))->trigger();
        QCOMPARE(m_main->Ausgabedatum.date(), QDate(2004, 2, 20));
        Uhr::setFixed(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        aktion(QStringLiteral("mnuAusDatum0"))->trigger();
        aktion(QStringLiteral("mnuAusDatum5"))->trigger();
        QVERIFY(text().contains(QStringLiteral("Freitag, 29. Dezember 2023, 52. Woche\n")));
        QVERIFY(!m_main->findChild<QLabel *>(QStringLiteral("BezMond"))->text().isEmpty());
    }

    // Saving: the text and one line end, CR LF, Windows-1252; an empty answer
    // writes nothing; a folder that does not exist gives the box.
    void speichern()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        const QString pfad = m_env->root() + QStringLiteral("/heute.txt");
        Dialog::queueText(pfad);
        aktion(QStringLiteral("btnSave"))->trigger();
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Unter welchem Namen sollen die Meldungen gespeichert werden?"));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Meldungen speichern"));
        const QByteArray erwartet = QString(text()).replace(u'\n', QStringLiteral("\r\n")).toLatin1() + "\r\n";
        QCOMPARE(testDateiBytes(pfad), erwartet);
        QVERIFY(erwartet.contains("Meldungen f\xFCr B\xFCro.\r\n"));
        QCOMPARE(m_main->SpeicherName, pfad);

        Dialog::queueText(QString());
        m_main->PulSpeichern_Click();
        QCOMPARE(m_main->SpeicherName, pfad);

        Dialog::clearShown();
        const QString falsch = m_env->root() + QStringLiteral("/fehlt/x.txt");
        Dialog::queueText(falsch);
        Dialog::queueAnswer(Dialog::No);
        m_main->PulSpeichern_Click();
        QVERIFY(!QFile::exists(falsch));
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY(Dialog::shown()[1].text.contains(QStringLiteral("Datei »") + falsch
                                                 + QStringLiteral("« konnte leider nicht angelegt werden.")));
    }

    // Printing: three copies, each one PDF document with every page.
    void druckenDreiKopien()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QString lang = text();
        for (int i = 1; i <= 80; ++i)
            lang += QStringLiteral("Zeile ") + QString::number(i) + u'\n';
        lang += QStringLiteral("Letzte Zeile");
        m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"))->setPlainText(lang);

        DruckerTest::setDrucker({{QStringLiteral("Testdrucker"), {}, {}, QSizeF(19, 27)}});
        const QString pfad = m_env->root() + QStringLiteral("/meldungen.pdf");
        auto backend = std::make_shared<std::unique_ptr<DruckAusgabe>>(PdfAusgabe(pfad, QSizeF(19, 27)));
        DruckerTest::setFabrik([backend](const QString &, const QString &) { return std::move(*backend); });
        QString titel;
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            titel = dlg->windowTitle();
            QVERIFY(!dlg->frmBereich->isEnabled());
            dlg->ComboAnzahl->setCurrentIndex(2);
            dlg->befOk->click();
        });
        aktion(QStringLiteral("btnPrint"))->trigger();
        QCOMPARE(titel, QStringLiteral("Drucken - Delvor, Delvor Ausgabe"));
        const QStringList dateien = {pfad, m_env->root() + QStringLiteral("/meldungen (2).pdf"),
                                     m_env->root() + QStringLiteral("/meldungen (3).pdf")};
        for (const QString &d : dateien) {
            QVERIFY2(QFile::exists(d), qPrintable(d));
            QVERIFY(pdfSeiten(d) >= 2);
            const QString t = pdfText(d);
            QVERIFY(t.contains(QStringLiteral("Zahnarzt anrufen")));
            QVERIFY(t.contains(QStringLiteral("Letzte Zeile")));
        }
        QVERIFY(!QFile::exists(m_env->root() + QStringLiteral("/meldungen (4).pdf")));
    }

    // No printer installed: the second printout of the day goes to
    // "… (2).pdf", and the status panel shows that file's whole name beside
    // the widest date, at the window's design width.
    void druckenPdfImStatus()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        DruckerTest::setDrucker({});
        for (int n = 1; n <= 2; ++n) {
            QTimer::singleShot(0, this, [] {
                auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                dlg->befOk->click();
            });
            m_main->PulDrucken_Click();
        }
        const QString fehler = DruckHelfer::zweiterPdfImStatus(m_main.get(), QStringLiteral("Meldungen 2004-02-20"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }

    void druckenOhneZuhause_data()
    {
        QTest::addColumn<QString>("zuhause"); // "/": at the root; else a folder that does not exist
        QTest::newRow("an der Wurzel") << "/";
        QTest::newRow("fehlt") << "fehlt";
    }
    // No printer and no home known: Ctrl+P's printout gets one plain box
    // with the reason, no fault report, and nothing is printed or made.
    void druckenOhneZuhause()
    {
        QFETCH(QString, zuhause);
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        DruckerTest::setDrucker({});
        const QString fehlt = m_env->root() + QStringLiteral("/fehlt");
        const DruckHelfer::OhneZuhause ohne(zuhause == u"/" ? zuhause : fehlt);
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::OK);
        QTimer::singleShot(0, this, [] {
            auto *dlg = qobject_cast<PrinterSet *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->befOk->click();
        });
        aktion(QStringLiteral("PulDrucken"))->trigger();
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().constFirst();
        QCOMPARE(box.text, QStringLiteral("Der Ausdruck kann nicht begonnen werden: Es ist kein Drucker eingerichtet, "
                                          "und ohne bekannten Benutzerordner ist der Ordner für die PDF-Datei "
                                          "unbekannt."));
        QCOMPARE(box.style, int(Dialog::OKOnly | Dialog::Exclamation));
        QVERIFY2(box.title.startsWith(QStringLiteral("Drucken - Delvor")), qPrintable(box.title));
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
        QVERIFY(ohne.wurzelWieVorher());
        QVERIFY(!QFileInfo::exists(fehlt));
    }

    // Launches: the editor with "/GeheZu:" and the selection's first word as
    // one argument, then the end; the restart with "/n" "/i"; the online program.
    void starts()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        TestAufzeichnung aufzeichnung;
        auto *box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        QTextCursor c = box->document()->find(QStringLiteral("Zahnarzt"));
        box->setTextCursor(c);
        aktion(QStringLiteral("mnuPrgDelvorOl"))->trigger();
        QCOMPARE(m_enden, 0);
        aktion(QStringLiteral("btnDelvorEin"))->trigger();
        QCOMPARE(m_enden, 1);
        Kommandozeile::setText(QStringLiteral("/n /i"));
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        m_main->mnuDelvorRestart_Click();
        const QList<Prozess::Aufruf> a = Prozess::aufgezeichnet();
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[0].programm, ordnerPrg + QStringLiteral("/Delvor_Online"));
        // The online program starts minimised without the focus; the others normally.
        QCOMPARE(a[0].fensterstil, int(Prozess::Fensterstil::MinimiertOhneFokus));
        QCOMPARE(a[1].fensterstil, int(Prozess::Fensterstil::Normal));
        QCOMPARE(a[1].programm, ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
        QCOMPARE(a[1].argumente, QStringList{QStringLiteral("/GeheZu:Zahnarzt")});
        QCOMPARE(a[1].ordner, ordnerPrg);
        QCOMPARE(a[2].programm, ordnerPrg + QStringLiteral("/Delvor"));
        QCOMPARE(a[2].argumente, (QStringList{QStringLiteral("/n"), QStringLiteral("/i")}));
        QCOMPARE(m_enden, 2);

        // Settings: the editor with "/Einstellungen", waited for, then a
        // fresh copy of the output program.
        Prozess::aufzeichnungLoeschen();
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        aktion(QStringLiteral("mnuEinstellungen"))->trigger();
        const QList<Prozess::Aufruf> b = Prozess::aufgezeichnet();
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].art, QStringLiteral("warten"));
        QCOMPARE(b[0].programm, ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
        QCOMPARE(b[0].argumente, QStringList{QStringLiteral("/Einstellungen")});
        QCOMPARE(b[0].ordner, ordnerPrg);
        QCOMPARE(b[1].argumente, (QStringList{QStringLiteral("/n"), QStringLiteral("/i")}));
        QCOMPARE(m_enden, 3);
    }
    // The program's end comes while "Einstellungen..." waits for the
    // settings (a stand-in that sleeps): the wait ends with it, and the
    // output starts no fresh copy, runs none of its own quit (that is the
    // end's) and stays minimised. The stand-in ends by itself within
    // seconds, so a wait that misses the end fails the test, never holds it.
    void einstellungenBeimProgrammende()
    {
        QVERIFY(m_main->Form_Load());
        ordnerPrg = m_env->root() + QStringLiteral("/Programm");
        const QString gestartet = m_env->root() + QStringLiteral("/Einstellungen gestartet");
        const QString neustart = m_env->root() + QStringLiteral("/Neustart gestartet");
        const QByteArray schlaf = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("sleep")));
        QVERIFY(!schlaf.isEmpty());
        TestUmgebung::writeBytes(testProgramm(ordnerPrg, QStringLiteral("Delvor_Eingabe")),
                                 "#!/bin/sh\necho $$ > '" + QFile::encodeName(gestartet) + "'\nexec " + schlaf + " 10\n");
        TestUmgebung::writeBytes(testProgramm(ordnerPrg, QStringLiteral("Delvor")),
                                 "#!/bin/sh\necho \"$@\" > '" + QFile::encodeName(neustart) + "'\n");
        static bool ende;
        ende = false;
        Prozess::setEndeAbfrage([] { return ende; });
        const auto aufraeumen = qScopeGuard([&] {
            Prozess::setEndeAbfrage(nullptr);
            if (const int pid = testDateiBytes(gestartet).trimmed().toInt(); pid > 0)
                ::kill(pid_t(pid), SIGKILL);
        });
        // The end comes once the stand-in runs.
        QTimer endeKommt;
        endeKommt.setInterval(20);
        connect(&endeKommt, &QTimer::timeout, this, [&] { ende = ende || QFile::exists(gestartet); });
        endeKommt.start();
        aktion(QStringLiteral("mnuEinstellungen"))->trigger();
        QVERIFY(ende);
        QCOMPARE(m_enden, 0);
        QVERIFY(m_main->isMinimized());
        QVERIFY2(!QFile::exists(neustart), qPrintable(QString::fromUtf8(testDateiBytes(neustart))));
    }

    // The log-in wait: missing (stored as "0"), five seconds, and 150 capped
    // at 99; the text box counts down, then the output follows.
    void anmeldeWarten_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("sekunden");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("missing") << QString() << 0 << "0";
        QTest::newRow("5") << "5" << 5 << "5";
        QTest::newRow("150") << "150" << 99 << "150";
    }
    void anmeldeWarten()
    {
        QFETCH(QString, wert);
        QFETCH(int, sekunden);
        QFETCH(QString, gespeichert);
        if (!wert.isNull())
            IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("LogInTimer"), wert);
        QVERIFY(m_main->Form_Load());
        static QPlainTextEdit *box;
        static QStringList gesehen;
        box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        gesehen.clear();
        WaitSecondsErsetzen([](float s) { gesehen << box->toPlainText() + QStringLiteral(" / %1").arg(s); });
        m_main->Zeit_Timer();
        WaitSecondsErsetzen(nullptr);
        QCOMPARE(gesehen.size(), sekunden);
        if (sekunden == 5)
            QCOMPARE(gesehen, (QStringList{QStringLiteral("Warte noch 5 Sekunden bevor Terminausgabe gestartet wird... / 1"),
                                           QStringLiteral("Warte noch 4 Sekunden bevor Terminausgabe gestartet wird... / 1"),
                                           QStringLiteral("Warte noch 3 Sekunden bevor Terminausgabe gestartet wird... / 1"),
                                           QStringLiteral("Warte noch 2 Sekunden bevor Terminausgabe gestartet wird... / 1"),
                                           QStringLiteral("Warte noch 1 Sekunde bevor Terminausgabe gestartet wird... / 1")}));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("LogInTimer")), gespeichert);
        QVERIFY(text().endsWith(QStringLiteral("*** Ende ***\n")));
        QCOMPARE(panel(QStringLiteral("Status")), QStringLiteral("Bereit"));
    }

    // After the output: the saying of the day before the end mark, and the
    // automatic printing day starting the editor once that day.
    void sprichwortUndAutoDruck()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("ZufallsTermine"), QStringLiteral("1"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("TerminAutoPrint2"), QStringLiteral("Fr"));
        QStringList zeilen{QStringLiteral("..Zum Tage")};
        for (int i = 2; i <= 12; ++i)
            zeilen << QStringLiteral("Spruch");
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.daz"), zeilen);
        TestAufzeichnung aufzeichnung;
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QVERIFY(text().endsWith(QStringLiteral("\nZum Tage\nSpruch\n\n*** Ende ***\n")));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].argumente, QStringList{QStringLiteral("/autoprint")});
        Kommandozeile::setText(QStringLiteral("/n"));
        neuesFenster();
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
    }

    // The moon's time text goes into the output with its final line break;
    // only the label drops it.
    void mondTextMitZeilenende()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        const QString teil = m_main->lauf().Ausgabeteile[6];
        QVERIFY2(teil.contains(QStringLiteral(" Monduntergang\r\n")), qPrintable(teil));
        const QString label = m_main->findChild<QLabel *>(QStringLiteral("BezMond"))->text();
        QVERIFY2(label.endsWith(QStringLiteral(" Monduntergang")), qPrintable(label));
    }

    // A double click on the moon shows its info box, titled with the day.
    void mondInfoBox()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        auto *mond = m_main->findChild<QLabel *>(QStringLiteral("BildMond"));
        QVERIFY(mond->isVisibleTo(m_main.get()));
        Dialog::clearShown();
        QTest::mouseDClick(mond, Qt::LeftButton);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().title, QStringLiteral("Mondinfos zum 20.02.2004"));
        QVERIFY2(Dialog::shown().first().text.startsWith(QStringLiteral("Mondalter: 0,")),
                 qPrintable(Dialog::shown().first().text));
    }

    // A double click hides the sun dial; the next drawing shows it again.
    void sonnenUhrVerbergen()
    {
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        auto *sonne = m_main->findChild<QLabel *>(QStringLiteral("BildSonne"));
        QVERIFY(sonne->isVisibleTo(m_main.get()));
        QTest::mouseDClick(sonne, Qt::LeftButton);
        QVERIFY(!sonne->isVisibleTo(m_main.get()));
        m_main->mnuAusDatum_Click(3);
        QVERIFY(sonne->isVisibleTo(m_main.get()));
    }

    void sonnenTabelle_data()
    {
        QTest::addColumn<bool>("taste"); // Ctrl+T sent to the shown window; else the entry triggered by code
        QTest::newRow("per Code") << false;
        QTest::newRow("Strg+T") << true;
    }
    // The sun table is a hidden entry of the "Weiteres" menu with its key
    // Ctrl+T: by code it shows the table of the year, while the key sent to
    // the active window opens nothing.
    void sonnenTabelle()
    {
        QFETCH(bool, taste);
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        QAction *a = aktion(QStringLiteral("mnuSunTable"));
        QVERIFY(a);
        // Every modal window that opens is noted and closed.
        QStringList titel;
        QStringList zeilen;
        QTimer wache;
        connect(&wache, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            titel << modal->windowTitle();
            if (auto *tabelle = qobject_cast<SonnenTabelle *>(modal)) {
                zeilen = tabelle->text().split(u'\n');
                tabelle->reject();
            }
        });
        wache.start(10);
        if (taste) {
            m_main->show();
            m_main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
            QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
            QTest::qWait(300);
            QCOMPARE(titel, QStringList());
        }
        QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QVERIFY(!a->isVisible());
        const QMenu *weiteres = nullptr;
        for (const QAction *m : m_main->menuBar()->actions())
            if (m->text() == QStringLiteral("&Weiteres"))
                weiteres = m->menu();
        QVERIFY(weiteres);
        QVERIFY(weiteres->actions().contains(a));
        if (taste) {
            // The key itself reaches the window's commands: shown, the
            // entry takes it.
            a->setVisible(true);
            QTest::keyClick(m_main.get(), Qt::Key_T, Qt::ControlModifier);
            QTRY_COMPARE(titel, QStringList{QStringLiteral("Sonnenzeiten 2004")});
            return;
        }
        a->trigger();
        QCOMPARE(titel, QStringList{QStringLiteral("Sonnenzeiten 2004")});
        QCOMPARE(zeilen.size(), 366);
        QVERIFY2(zeilen.first().startsWith(QStringLiteral("01.01.2004\t")), qPrintable(zeilen.first()));
        QVERIFY(zeilen.last().startsWith(QStringLiteral("31.12.2004\t")));
        // The window shows its own day again.
        QVERIFY(m_main->findChild<QLabel *>(QStringLiteral("BildSonne"))->toolTip().endsWith(QStringLiteral("20.02.2004")));
    }

    // A system date form that does not read back as a date is warned about
    // at start; the start goes on.
    void datumPruefen_data()
    {
        QTest::addColumn<QLocale>("land");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
    }
    void datumPruefen()
    {
        QFETCH(QLocale, land);
        QFETCH(bool, warnung);
        Regional::setLocale(land);
        const bool weiter = m_main->Form_Load();
        Regional::reset();
        QVERIFY(weiter);
        bool gewarnt = false;
        for (const Dialog::Shown &b : Dialog::shown())
            if (b.title == QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig")) {
                gewarnt = true;
                QVERIFY2(b.text.startsWith(QStringLiteral("Als aktuelles Datum / Uhrzeit wird\r\n ")), qPrintable(b.text));
            }
        QCOMPARE(gewarnt, warnung);
        QCOMPARE(stempel(), QStringLiteral("20.02.2004 08:30:05"));
    }

    // A double-click on part of an unquoted address opens the whole address.
    void doppelklickAdresse_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("geoeffnet");
        QTest::newRow("mail") << "Mail an hans.mueller@beispiel-seite.de heute" << "mueller"
                              << "mailto:hans.mueller@beispiel-seite.de";
        QTest::newRow("web") << "Siehe https://www.beispiel-seite.de/termine/neu dort" << "termine"
                             << "https://www.beispiel-seite.de/termine/neu";
    }
    void doppelklickAdresse()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, wort);
        QFETCH(QString, geoeffnet);
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12", termin("20.02.2004", meldung)});
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        TestAufzeichnung aufzeichnung;
        auto *box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        box->setTextCursor(box->document()->find(wort));
        m_main->Text_DblClick();
        const QList<Prozess::Aufruf> a = Prozess::aufgezeichnet();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].art, QStringLiteral("oeffnen"));
        QVERIFY2(a[0].programm.startsWith(geoeffnet), qPrintable(a[0].programm));
        QCOMPARE(m_enden, 0);
    }

    // A double-click inside a quoted mail address opens the mailer through the
    // desktop's opener; the program stays.
    void doppelklickVerweis()
    {
        TestUmgebung::writeFile(DateiTermine, {"..Delvorin 2026.12", termin("20.02.2004", "Mail an \"anna@beispiel-seite.de\" heute")});
        QVERIFY(m_main->Form_Load());
        m_main->Zeit_Timer();
        TestAufzeichnung aufzeichnung;
        auto *box = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        QTextCursor c = box->document()->find(QStringLiteral("beispiel"));
        c.clearSelection();
        box->setTextCursor(c);
        m_main->Text_DblClick();
        const QList<Prozess::Aufruf> a = Prozess::aufgezeichnet();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].art, QStringLiteral("oeffnen"));
        QVERIFY(a[0].programm.startsWith(QStringLiteral("mailto:anna@beispiel-seite.de")));
        QCOMPARE(m_enden, 0);
    }
};

DELVOR_TEST_GUI_MAIN(GuiAusgabe)
#include "gui_ausgabe.moc"
