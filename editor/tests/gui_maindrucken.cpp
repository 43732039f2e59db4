// The print commands of the editor's main window: the favourite printout of
// the print button, the single appointment from the input fields, the
// complete list of the display lines, and the calendar sheet that prints
// itself under "/autoprint".
#include "Main.h"

#include "../../printing/tests/druck_helfer.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Druckbefehle.h"
#include "Drucken.h"
#include "DruckenBlatt.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Schritt.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QAction>
#include <QLabel>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>

using Eingabe::Main;
using namespace DruckHelfer;

namespace {

QString rec(const QString &key, const QString &meldung) { return key + QStringLiteral("-   -   -         -   Alle   ") + meldung; }

} // namespace

class GuiMainDrucken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        Uhr::setFixed(QDateTime(QDate(2021, 1, 5), QTime(9, 0)));
        OrdnerInit();
        DateiPfadeSetzen();
        testDruckerEinrichten(m_auf);
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf(), rec(QStringLiteral("20210113"), QStringLiteral("Zahnarzt")),
                                               rec(QStringLiteral("20210120"), QStringLiteral("Elternabend"))});
        m_w = std::make_unique<Main>();
        QVERIFY(m_w->Form_Load());
        // The tests call the printouts themselves: the switches' timer would
        // otherwise take "/autoprint" and end the process.
        auto *schalter = m_w->findChild<QTimer *>(QStringLiteral("TimerAutoMakros"));
        QVERIFY(schalter);
        schalter->stop();
        schalter->setProperty("erledigt", true);
        m_w->show();
    }
    void cleanup()
    {
        m_w.reset();
        testDruckerAbbauen();
        Kommandozeile::setText(QString());
        Readonly = false;
        m_env.reset();
    }

    // The day counter opens at a height that shows all of it, the result
    // box's bottom border and "Zurück" included, also in the larger font of
    // 144 dpi; its frame is fixed at that size, with neither a maximise nor
    // a minimise button.
    void tageZaehlenGanz_data()
    {
        QTest::addColumn<double>("schrift");
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("144 dpi") << 1.5;
    }
    void tageZaehlenGanz()
    {
        QFETCH(double, schrift);
        const SchriftGroesser groesser(schrift);
        QString fehlt = QStringLiteral("nicht gezeigt");
        beimNaechsten<QDialog>([&](QDialog *d) {
            if (QTest::qWaitForWindowExposed(d)) {
                QApplication::processEvents();
                fehlt = d->objectName() == QLatin1String("TageZaehlen") ? nichtGanzZuSehen(d) : d->objectName();
                if (d->minimumSize() != d->size() || d->maximumSize() != d->size())
                    fehlt += QStringLiteral(" Größe %1x%2 nicht fest (kleinste %3x%4, größte %5x%6)")
                                 .arg(d->width())
                                 .arg(d->height())
                                 .arg(d->minimumWidth())
                                 .arg(d->minimumHeight())
                                 .arg(d->maximumWidth())
                                 .arg(d->maximumHeight());
                if (d->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint))
                    fehlt += QStringLiteral(" Maximieren oder Minimieren angeboten");
            }
            d->hide();
        });
        m_w->findChild<QAction *>(QStringLiteral("mnuTageZaehlen"))->trigger();
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt));
    }

    void druckmenue()
    {
        const struct
        {
            const char *name;
            QKeySequence taste;
        } eintraege[] = {{"mnuDruckenBlatt", QKeySequence(Qt::CTRL | Qt::Key_P)},
                         {"PulDruckenListe", QKeySequence(Qt::CTRL | Qt::Key_B)},
                         {"mnuDruckenListeKomplett", QKeySequence()},
                         {"mnuDruckenEinen", QKeySequence(Qt::Key_F2)}};
        for (const auto &e : eintraege) {
            auto *a = m_w->findChild<QAction *>(QString::fromLatin1(e.name));
            QVERIFY2(a, e.name);
            QVERIFY(a->isEnabled());
            QCOMPARE(a->shortcut(), e.taste);
        }
    }

    // The favourite printout: "0" the list window, anything else the sheet.
    void lieblingsausdruck_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Vorgabe") << QString() << "DruckenBlatt";
        QTest::newRow("0") << "0" << "Drucken";
        QTest::newRow("2") << "2" << "DruckenBlatt";
    }
    void lieblingsausdruck()
    {
        QFETCH(QString, wert);
        QFETCH(QString, fenster);
        if (!wert.isNull())
            IniWrite(QString(), QString(), QStringLiteral("Lieblingsausdruck"), wert);
        QString gezeigt;
        beimNaechsten<QDialog>([&](QDialog *d) {
            gezeigt = d->objectName();
            d->hide();
        });
        m_w->LieblingsausdruckDrucken();
        QCOMPARE(gezeigt, fenster);
        QCOMPARE(m_auf.namen.size(), 0);
    }

    // The list window's preview shows the lines in the font and colour of
    // the editor's list.
    // Printed by hand from the menu, the calendar sheet or the list stamps
    // the day, which the output program's automatic printing reads; a
    // cancelled print dialog leaves the stamp as it was.
    void vonHandVermerkt_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<bool>("drucken");
        QTest::addColumn<QString>("stempel");
        QTest::newRow("calendar sheet printed") << "mnuDruckenBlatt" << true << "05.01.2021";
        QTest::newRow("calendar sheet cancelled") << "mnuDruckenBlatt" << false << "01.01.2021";
        QTest::newRow("list printed") << "PulDruckenListe" << true << "05.01.2021";
        QTest::newRow("list cancelled") << "PulDruckenListe" << false << "01.01.2021";
    }
    void vonHandVermerkt()
    {
        QFETCH(QString, befehl);
        QFETCH(bool, drucken);
        QFETCH(QString, stempel);
        IniWrite(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("01.01.2021"));
        beimNaechsten<QDialog>([&](QDialog *d) {
            druckdialog(drucken ? 1 : 0);
            d->findChild<QPushButton *>(QStringLiteral("BefOk"))->click();
            // The list window closes after printing; the sheet's stays open.
            if (d->isVisible())
                d->findChild<QPushButton *>(QStringLiteral("BefAbbruch"))->click();
        });
        m_w->findChild<QAction *>(befehl)->trigger();
        QCOMPARE(m_auf.dokumente().isEmpty(), !drucken);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt")), stempel);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void vorschauInFarbeDerListe()
    {
        auto *liste = m_w->findChild<QWidget *>(QStringLiteral("ListeAnzeige"));
        QVERIFY(liste);
        QPalette pal = liste->palette();
        pal.setColor(QPalette::Text, QColor(128, 0, 64));
        liste->setPalette(pal);
        QFont f = liste->font();
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSize(8);
        liste->setFont(f);
        QColor farbe;
        QString schrift;
        beimNaechsten<Drucken>([&](Drucken *d) {
            d->BefVorschau_Click();
            farbe = d->Text->palette().color(QPalette::Text);
            schrift = d->Text->font().family();
            d->hide();
        });
        m_w->findChild<QAction *>(QStringLiteral("PulDruckenListe"))->trigger();
        QCOMPARE(farbe, QColor(128, 0, 64));
        QCOMPARE(schrift, QStringLiteral("DejaVu Sans Mono"));
    }

    void einzelnerTerminAusDenFeldern()
    {
        druckdialog(1);
        m_w->findChild<QAction *>(QStringLiteral("mnuDruckenEinen"))->trigger();
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 1);
        const QString text = docs.first().join(QString());
        QVERIFY2(text.contains(QStringLiteral("Termin für 13.01.2021 (Mi, 2.Woche)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Zahnarzt")));
    }

    // Without a printer the printout is a PDF file, and the status panel
    // says where it went.
    void pdfDateiGenannt()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("termin.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad); });
        druckdialog(1);
        m_w->findChild<QAction *>(QStringLiteral("mnuDruckenEinen"))->trigger();
        QVERIFY(QFile::exists(pfad));
        const auto status = [this] { return m_w->findChild<QLabel *>(QStringLiteral("Status"))->text(); };
        QCOMPARE(status(), QStringLiteral("Ausdruck gespeichert als ") + pfad);
        // It holds for a while, then the clock puts "Bereit" back.
        const QDateTime gedruckt = Uhr::now();
        Uhr::setFixed(gedruckt.addSecs(Eingabe::Main::kBefristetSek - 1));
        m_w->Zeit_Timer();
        QCOMPARE(status(), QStringLiteral("Ausdruck gespeichert als ") + pfad);
        Uhr::setFixed(gedruckt.addSecs(Eingabe::Main::kBefristetSek));
        m_w->Zeit_Timer();
        QCOMPARE(status(), QStringLiteral("Bereit"));

        // A printout cancelled in the print dialog names no earlier file.
        QFile::remove(pfad);
        druckdialog(1);
        m_w->findChild<QAction *>(QStringLiteral("mnuDruckenEinen"))->trigger();
        QCOMPARE(status(), QStringLiteral("Ausdruck gespeichert als ") + pfad);
        druckdialog(0);
        m_w->findChild<QAction *>(QStringLiteral("mnuDruckenEinen"))->trigger();
        QCOMPARE(status(), QStringLiteral("Bereit"));
    }

    // No printer installed: the second printout of the day goes to
    // "… (2).pdf", and the status panel shows that file's whole name beside
    // the widest date, at the window's design width, however long the folder.
    void pdfZweiterAusdruck()
    {
        DruckerTest::setDrucker({});
        DruckerTest::setFabrik({});
        for (int n = 1; n <= 2; ++n) {
            druckdialog(1);
            m_w->findChild<QAction *>(QStringLiteral("mnuDruckenEinen"))->trigger();
        }
        const QString fehler = zweiterPdfImStatus(m_w.get(), QStringLiteral("Termin 2021-01-05"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }

    // No printer installed: a list of two pages is two PDF files; the
    // status panel gives their number and folder. The second printout of the
    // day goes on with the series, "(3)" and "(4)", never "(2) (2)".
    void pdfSeitenImStatus()
    {
        DruckerTest::setDrucker({});
        DruckerTest::setFabrik({});
        IniWrite(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("2"));
        IniWrite(QString(), QString(), QStringLiteral("DruckenBis"), QStringLiteral("3M"));
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        for (int n = 1; n <= 2; ++n) {
            beimNaechsten<Drucken>([](Drucken *d) {
                druckdialog(1);
                d->BefOk_Click();
            });
            m_w->findChild<QAction *>(QStringLiteral("PulDruckenListe"))->trigger();
            QCOMPARE(m_w->findChild<QLabel *>(QStringLiteral("Status"))->text(),
                     QStringLiteral("2 Ausdrucke gespeichert im Ordner ") + ordner);
        }
        QCOMPARE(QDir(ordner).entryList(QDir::Files),
                 (QStringList{"Terminliste 2021-01-05 (2).pdf", "Terminliste 2021-01-05 (3).pdf",
                              "Terminliste 2021-01-05 (4).pdf", "Terminliste 2021-01-05.pdf"}));
    }

    // The day counter's printout in two copies without a printer: the box
    // names both files.
    void tageZaehlenPdfKopien()
    {
        DruckerTest::setDrucker({});
        DruckerTest::setFabrik({});
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        Dialog::clearShown();
        beimNaechsten<QDialog>([](QDialog *d) {
            druckdialog(2);
            Dialog::queueAnswer(Dialog::OK);
            d->findChild<QPushButton *>(QStringLiteral("befPrint"))->click();
            d->hide();
        });
        m_w->findChild<QAction *>(QStringLiteral("mnuTageZaehlen"))->trigger();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().title, QStringLiteral("Tage zählen"));
        QCOMPARE(Dialog::shown().first().text,
                 QStringLiteral("2 Ausdrucke gespeichert im Ordner ") + ordner
                     + QStringLiteral(":\r\n\r\nDelvor - Tage zählen 2021-01-05.pdf\r\nDelvor - Tage zählen 2021-01-05 (2).pdf"));
    }

    void ohneZuhause_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("knopf"); // the window's print button
        QTest::newRow("Kalenderblatt (Strg+P)") << "mnuDruckenBlatt" << "BefOk";
        QTest::newRow("Tage zählen") << "mnuTageZaehlen" << "befPrint";
    }
    // No printer and no home known: the printout gets one plain box with
    // the reason, no fault report; nothing is printed and the day's stamp
    // stays as it was.
    void ohneZuhause()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, knopf);
        DruckerTest::setDrucker({});
        DruckerTest::setFabrik({});
        IniWrite(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("01.01.2021"));
        const OhneZuhause ohne(QStringLiteral("/"));
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::OK);
        beimNaechsten<QDialog>([&](QDialog *d) {
            druckdialog(1);
            d->findChild<QPushButton *>(knopf)->click();
            d->hide();
        });
        m_w->findChild<QAction *>(befehl)->trigger();
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().constFirst();
        QVERIFY2(box.text.startsWith(QStringLiteral("Der Ausdruck kann nicht begonnen werden: Es ist kein Drucker "
                                                    "eingerichtet")),
                 qPrintable(box.text));
        QCOMPARE(box.style, int(Dialog::OKOnly | Dialog::Exclamation));
        QVERIFY2(box.title.startsWith(QStringLiteral("Drucken - Delvor")), qPrintable(box.title));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt")), QStringLiteral("01.01.2021"));
        QVERIFY(ohne.wurzelWieVorher());
    }

    void kompletteListe()
    {
        druckdialog(1);
        m_w->findChild<QAction *>(QStringLiteral("mnuDruckenListeKomplett"))->trigger();
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs.first().at(1), QStringLiteral("Delvor, Seite 1"));
        QCOMPARE(docs.first().at(2), QStringLiteral("13.01.2021 Mi: Zahnarzt"));
        QCOMPARE(docs.first().at(3), QStringLiteral("20.01.2021 Mi: Elternabend"));
    }

    // Under "/autoprint" the favourite calendar sheet prints itself into a
    // PDF file and closes; the editor stays.
    void autoprintKalenderblatt()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad); });
        Kommandozeile::setText(QStringLiteral("/autoprint"));
        m_w->LieblingsausdruckDrucken();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt")), QStringLiteral("05.01.2021"));
        const QString t = pdfText(pfad);
        QVERIFY2(t.contains(QStringLiteral("Januar 2021")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Zahnarzt")));
        QVERIFY(m_w->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Under "/autoprint" a calendar sheet whose PDF cannot be written (full
    // disk) says why and where, leaves no file and does not count the day as
    // printed.
    void autoprintPdfNichtGeschrieben()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad); });
        TextDatei::setStoerung([pfad](TextDatei::Schritt s, const QString &p) {
            return s == TextDatei::Schritt::Schreiben && p == pfad ? ENOSPC : 0;
        });
        IniWrite(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("05.01.2021"));
        Kommandozeile::setText(QStringLiteral("/autoprint"));
        Dialog::clearShown();
        AutoPrintOffenSchreiben();
        m_w->LieblingsausdruckDrucken();
        TextDatei::setStoerung({});
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt")), QStringLiteral("04.01.2021"));
        QVERIFY(!QFile::exists(pfad));
        bool gemeldet = false;
        for (const Dialog::Shown &b : Dialog::shown())
            gemeldet = gemeldet || (b.text.contains(pfad) && b.text.contains(QStringLiteral("der Datenträger ist voll")));
        QVERIFY2(gemeldet, qPrintable(Dialog::shown().isEmpty() ? QString() : Dialog::shown().last().text));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Main> m_w;
    Aufnahmen m_auf;
};

DELVOR_TEST_GUI_MAIN(GuiMainDrucken)
#include "gui_maindrucken.moc"
