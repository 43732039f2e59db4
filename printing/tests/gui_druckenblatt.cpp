// The calendar sheet dialog: loading and saving its settings, navigation, the
// print run of several months and copies, cancel, an error in the middle of a
// run, and the start under "/autoprint".
#include "DruckenBlatt.h"
#include "Druckbefehle.h"
#include "DruckFenster.h"
#include "FensterplatzQt.h"
#include "druck_helfer.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kalenderblatt.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QTest>

using namespace DruckHelfer;

namespace {

QString autoPrintZuletzt() { return IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("-")); }

void einstellen(const char *schluessel, const QString &wert)
{
    IniWrite(QString(), QString(), QString::fromLatin1(schluessel), wert);
}

// A backend drawing into another one (a PDF file) that records each text
// with its font and the cut it was drawn under.
class Mitschnitt : public DruckAusgabe
{
public:
    struct Text
    {
        double x = 0, y = 0;
        QFont font;
        QString text;
        QRectF grenze;
    };

    explicit Mitschnitt(std::unique_ptr<DruckAusgabe> innen)
        : m_innen(std::move(innen))
    {
    }
    QSizeF druckbereich() const override { return m_innen->druckbereich(); }
    void setQuerformat(bool quer) override { m_innen->setQuerformat(quer); }
    bool querformat() const override { return m_innen->querformat(); }
    double textBreite(const QFont &f, const QString &t) const override { return m_innen->textBreite(f, t); }
    double zeilenHoehe(const QFont &f) const override { return m_innen->zeilenHoehe(f); }
    bool beginnen(const QString &name) override { return m_innen->beginnen(name); }
    bool neueSeite() override { return m_innen->neueSeite(); }
    bool beenden() override { return m_innen->beenden(); }
    void abbrechen() override { m_innen->abbrechen(); }
    void text(double x, double y, const QFont &f, qint32 farbe, const QString &t) override
    {
        texte << Text{x, y, f, t, m_grenze};
        m_innen->text(x, y, f, farbe, t);
    }
    void setBegrenzung(const QRectF &cm) override
    {
        m_grenze = cm;
        m_innen->setBegrenzung(cm);
    }
    void linie(double x1, double y1, double x2, double y2, qint32 farbe, double b) override
    {
        m_innen->linie(x1, y1, x2, y2, farbe, b);
    }

    double breite(const Text &t) const { return m_innen->textBreite(t.font, t.text); }
    QList<Text> texte;

private:
    std::unique_ptr<DruckAusgabe> m_innen;
    QRectF m_grenze;
};

// One that fails at its n-th text.
class FehlerAusgabe : public Mitschnitt
{
public:
    FehlerAusgabe(std::unique_ptr<DruckAusgabe> innen, int n)
        : Mitschnitt(std::move(innen))
        , m_rest(n)
    {
    }
    void text(double x, double y, const QFont &f, qint32 farbe, const QString &t) override
    {
        if (--m_rest == 0)
            FehlerAusloesen(FehlerNr::Druckerfehler, QStringLiteral("Druckerfehler: Papierstau"));
        Mitschnitt::text(x, y, f, farbe, t);
    }

private:
    int m_rest;
};

// A word of a PDF's first page as pdftotext places it (pt from the top left).
struct PdfWort
{
    QRectF rahmen;
    QString text;
};

QList<PdfWort> pdfWoerter(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("--"), pfad,
                                          QStringLiteral("-")});
    p.waitForFinished(20000);
    static const QRegularExpression wort(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<PdfWort> woerter;
    for (const QRegularExpressionMatch &m : wort.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        woerter << PdfWort{QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                           m.captured(5)};
    return woerter;
}

bool hatBuchstaben(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

const QFont kListenSchrift(QStringLiteral("Arial"), 10);

} // namespace

class GuiDruckenBlatt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2024, 11, 20), QTime(9, 0)));
        testDruckerEinrichten(m_auf);
        Kommandozeile::setText(QString());
    }
    void cleanup()
    {
        testDruckerAbbauen();
        Kommandozeile::setText(QString());
        m_env.reset();
    }

    // Centred over a main window that stands off every screen, the dialog
    // comes back whole onto the screen nearest to it, also one not at 0,0.
    void zentriertAufBildschirm()
    {
        const QRect flaeche(1280, 200, 1024, 768);
        FensterplatzQt::setAnzeige(FensterplatzQt::Anzeige{QSize(1024, 768), 96, 96, {flaeche}});
        QWidget haupt;
        haupt.setGeometry(-5000, -5000, 800, 600);
        QDialog dialog(&haupt);
        dialog.setFixedSize(300, 200);
        DruckFenster::zentrieren(&dialog);
        FensterplatzQt::setAnzeige(std::nullopt);
        QCOMPARE(dialog.frameGeometry().topLeft(), flaeche.topLeft());
    }

    // The dialog opens at a height that shows all of it, the frames' bottom
    // borders and "Zurück" included, also in the larger font of 144 dpi, and
    // keeps its size through a printout.
    void ganzZuSehen_data()
    {
        QTest::addColumn<double>("schrift");
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("144 dpi") << 1.5;
    }
    void ganzZuSehen()
    {
        QFETCH(double, schrift);
        const SchriftGroesser groesser(schrift);
        DruckenBlatt d({}, kListenSchrift, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QApplication::processEvents();
        const QString fehlt = nichtGanzZuSehen(&d);
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt));
        const QSize vorher = d.size();
        druckdialog(1);
        d.BefOk_Click();
        QApplication::processEvents();
        QCOMPARE(d.size(), vorher);
        QVERIFY(nichtGanzZuSehen(&d).isEmpty());
    }

    void vorgaben()
    {
        DruckenBlatt d({}, kListenSchrift, {QStringLiteral("Hans"), QStringLiteral("alle"), QStringLiteral("Anna")});
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.11.2024"));
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("1 Monat"));
        QCOMPARE(d.kombiAdresse->currentText(), QStringLiteral("Alle"));
        QCOMPARE(d.kombiAdresse->itemText(0), QStringLiteral("alle"));
        QCOMPARE(d.kombiAdresse->itemText(1), QStringLiteral("Anna"));
        QCOMPARE(d.kombiMonBltNochRestTg->currentText(), QStringLiteral("[---]"));
        QCOMPARE(d.kombiOldDate->currentText(), QStringLiteral("Normal ausgeben"));
        QVERIFY(!d.strgPrnSW->isChecked());
        QVERIFY(d.strgPrnGrenzMon->isChecked());
        QVERIFY(d.strgPrnGrenzMonColOff->isChecked());
        QVERIFY(d.strgPrnGrenzMonColOff->isEnabled());
        QCOMPARE(d.kombiFontSize[0]->currentText(), QStringLiteral("9"));
        QCOMPARE(d.kombiFontSize[1]->currentText(), QStringLiteral("7"));
        QVERIFY(!d.ProgressBar->isVisibleTo(&d));
        QVERIFY(d.findChild<QToolButton *>(QStringLiteral("BefSwitch(0)")));
        QCOMPARE(d.BefSwitch[1]->toolTip(), QStringLiteral("Monat weiter"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Bezeichnung1"))->text(), QStringLiteral("Schriftgröße &Datum"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Bezeichnung2"))->text(), QStringLiteral("Schriftgröße &Text"));
    }

    void gespeicherteWerte_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("gemeldet");
        QTest::newRow("Rest 7") << "KalenderBltNochRestTg" << "7" << "kombiMonBltNochRestTg" << "Tage pro Monat" << "";
        QTest::newRow("Rest 6") << "KalenderBltNochRestTg" << "6" << "kombiMonBltNochRestTg" << "[---]" << "";
        QTest::newRow("Rest -1") << "KalenderBltNochRestTg" << "-1" << "kombiMonBltNochRestTg" << "" << "";
        QTest::newRow("Rest -4") << "KalenderBltNochRestTg" << "-4" << "kombiMonBltNochRestTg" << ""
                                 << "KalenderBltNochRestTg=-4 (zulässig 0 bis 5)";
        QTest::newRow("Alt 3") << "KalenderBltOldDate" << "3" << "kombiOldDate" << "Normal ausgeben" << "";
        QTest::newRow("Alt 4") << "KalenderBltOldDate" << "4" << "kombiOldDate" << "Tag durchstreichen" << "";
        QTest::newRow("Alt 1.6") << "KalenderBltOldDate" << "1.6" << "kombiOldDate" << "Tag durchkreuzen" << "";
        QTest::newRow("Alt -2") << "KalenderBltOldDate" << "-2" << "kombiOldDate" << ""
                                << "KalenderBltOldDate=-2 (zulässig 0 bis 2)";
        QTest::newRow("Datum 20") << "DruckenMonFntSz1" << "20" << "kombiFontSize(0)" << "5"
                                  << "DruckenMonFntSz1=20 (zulässig 3 bis 12)";
        QTest::newRow("Datum 2") << "DruckenMonFntSz1" << "2" << "kombiFontSize(0)" << "5"
                                 << "DruckenMonFntSz1=2 (zulässig 3 bis 12)";
        QTest::newRow("Datum 3") << "DruckenMonFntSz1" << "3" << "kombiFontSize(0)" << "3" << "";
        QTest::newRow("Text 12") << "DruckenMonFntSz2" << "12" << "kombiFontSize(1)" << "12" << "";
        QTest::newRow("Text 13") << "DruckenMonFntSz2" << "13" << "kombiFontSize(1)" << "5"
                                 << "DruckenMonFntSz2=13 (zulässig 3 bis 12)";
        QTest::newRow("Text abc") << "DruckenMonFntSz2" << "abc" << "kombiFontSize(1)" << "5"
                                  << "DruckenMonFntSz2=abc (zulässig 3 bis 12)";
        QTest::newRow("Adresse") << "KalenderBlattFuer" << "Hans" << "kombiAdresse" << "Hans" << "";
        QTest::newRow("SW 2") << "KalenderBlattSW" << "2" << "strgPrnSW" << "1" << "";
        QTest::newRow("SW 3") << "KalenderBlattSW" << "3" << "strgPrnSW" << "0"
                              << "KalenderBlattSW=3 (zulässig 0, 1 oder 2)";
    }
    // A stored value a control cannot take is reported through the error
    // handler during the load, naming the key and the value; going on, the
    // control keeps its state: no entry in a list, 5 in a font-size list, the
    // black-and-white box clear. Values it takes load without a box.
    void gespeicherteWerte()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        QFETCH(QString, gemeldet);
        einstellen(schluessel.toLatin1().constData(), wert);
        Dialog::queueAnswer(Dialog::No);
        DruckenBlatt d({}, kListenSchrift, {});
        Dialog::clearScript();
        if (auto *k = d.findChild<QComboBox *>(feld))
            QCOMPARE(k->currentText(), erwartet);
        else
            QCOMPARE(QString::number(int(d.findChild<QCheckBox *>(feld)->checkState())), erwartet);
        if (gemeldet.isEmpty()) {
            QVERIFY(Dialog::shown().isEmpty());
            return;
        }
        QCOMPARE(Dialog::shown().size(), 1);
        const QString box = Dialog::shown().first().text;
        QVERIFY2(box.contains(QStringLiteral("Es ist ein Fehler aufgetreten.")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("Unzulässiger Eigenschaftswert: ") + gemeldet), qPrintable(box));
        // The load went on: the later controls have their stored or default values.
        QCOMPARE(d.kombiFontSize[1]->currentText(), schluessel == QLatin1String("DruckenMonFntSz2") ? "5" : "7");
    }

    // Cancel in the box leaves the load: the later controls keep their
    // design state, a font-size list its size 5.
    void gespeicherterWertAbbruch()
    {
        einstellen("DruckenMonFntSz1", QStringLiteral("20"));
        einstellen("DruckenMonFntSz2", QStringLiteral("9"));
        Dialog::queueAnswer(Dialog::Cancel);
        DruckenBlatt d({}, kListenSchrift, {});
        Dialog::clearScript();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(d.kombiFontSize[0]->currentText(), QStringLiteral("5"));
        QCOMPARE(d.kombiFontSize[1]->currentText(), QStringLiteral("5"));
    }

    void nachbarmonateAus()
    {
        einstellen("KalenderBltGrenzMon", QStringLiteral("0"));
        einstellen("KalenderBlattSW", QStringLiteral("1"));
        DruckenBlatt d({}, kListenSchrift, {});
        QVERIFY(!d.strgPrnGrenzMonColOff->isEnabled());
        QVERIFY(d.strgPrnGrenzMonColOff->isChecked());
        QVERIFY(d.strgPrnSW->isChecked());
        d.strgPrnGrenzMon->click();
        QVERIFY(d.strgPrnGrenzMonColOff->isEnabled());
    }

    void navigation()
    {
        DruckenBlatt d({}, kListenSchrift, {});
        d.TDruckenAb->setText(QStringLiteral("01.01.2025"));
        d.BefSwitch[0]->click();
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.12.2024"));
        d.BefSwitch[1]->click();
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.01.2025"));
        datumWaehlen(QStringLiteral("17.08.2025"));
        d.TDruckenAb_DblClick();
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.08.2025"));
        d.LaufAnzMon->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(d.LaufAnzMon->value(), 13);
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("13 Monate"));
        d.LaufAnzMon->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("25 Monate"));
    }

    void sichern()
    {
        DruckenBlatt d({}, kListenSchrift, {});
        d.kombiAdresse->setEditText(QStringLiteral("  Hans  "));
        d.kombiMonBltNochRestTg->setCurrentIndex(5);
        d.kombiOldDate->setCurrentIndex(2);
        d.strgPrnSW->setChecked(true);
        d.strgPrnGrenzMon->setChecked(false);
        d.kombiFontSize[0]->setCurrentIndex(9);
        d.mnuEinstellungenSichern_Click();
        auto wert = [](const char *s) { return IniRead(QString(), QString(), QString::fromLatin1(s)); };
        QCOMPARE(wert("KalenderBlattFuer"), QStringLiteral("Hans"));
        QCOMPARE(wert("KalenderBltNochRestTg"), QStringLiteral("5"));
        QCOMPARE(wert("KalenderBltOldDate"), QStringLiteral("2"));
        QCOMPARE(wert("KalenderBlattSW"), QStringLiteral("1"));
        QCOMPARE(wert("KalenderBltGrenzMon"), QStringLiteral("0"));
        QCOMPARE(wert("KalenderBltGrenzGry"), QStringLiteral("1"));
        QCOMPARE(wert("DruckenMonFntSz1"), QStringLiteral("12"));
        QCOMPARE(wert("DruckenMonFntSz2"), QStringLiteral("7"));
    }

    // Three months in two copies from November 2024: six documents in order.
    void dreiMonateZweiKopien()
    {
        DruckenBlatt d({}, kListenSchrift, {});
        d.LaufAnzMon->setValue(3);
        druckdialog(2);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Gedruckt);
        QCOMPARE(m_auf.namen,
                 (QStringList{"Kalenderblatt November 2024", "Kalenderblatt November 2024", "Kalenderblatt Dezember 2024",
                              "Kalenderblatt Dezember 2024", "Kalenderblatt Januar 2025", "Kalenderblatt Januar 2025"}));
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 6);
        const QStringList titel{"November 2024", "November 2024", "Dezember 2024", "Dezember 2024", "Januar 2025",
                                "Januar 2025"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(docs.at(i).first(), titel.at(i));
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.02.2025"));
        QCOMPARE(d.LaufAnzMon->value(), 1);
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("1 Monat"));
        QCOMPARE(d.ergebnis(), DruckErgebnis::Gedruckt);
        // The window writes no stamp: its caller does, from the result.
        QCOMPARE(autoPrintZuletzt(), QStringLiteral("-"));
        QVERIFY(!d.ProgressBar->isVisibleTo(&d));
        QCOMPARE(d.ProgressBar->value(), 100);
    }

    void abbruch()
    {
        DruckenBlatt d({}, kListenSchrift, {});
        druckdialog(0);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Abgebrochen);
        QCOMPARE(m_auf.namen.size(), 0);
        QCOMPARE(d.ergebnis(), DruckErgebnis::Abgebrochen);
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.11.2024"));
    }

    // A failure in the middle of a sheet, left through the error box: the
    // sheet's PDF file is deleted, the progress bar hidden, nothing recorded.
    void fehlerMittenImLauf()
    {
        QTemporaryDir ordner;
        DruckerTest::setFabrik([&](const QString &, const QString &name) {
            return std::make_unique<FehlerAusgabe>(PdfAusgabe(ordner.filePath(name + QStringLiteral(".pdf"))), 40);
        });
        Dialog::queueAnswer(Dialog::Cancel);
        DruckenBlatt d({}, kListenSchrift, {});
        d.show();
        druckdialog(1);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Fehlgeschlagen);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Es ist ein Fehler beim Drucken #2 aufgetreten.")));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!d.ProgressBar->isVisible());
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.11.2024"));
        QVERIFY(d.isVisible());
    }

    // Going on after the error box finishes the run; with a failure on the
    // way the day does not count as printed.
    void fehlerWeiter()
    {
        DruckerTest::setFabrik([&](const QString &, const QString &) {
            return std::make_unique<FehlerAusgabe>(std::make_unique<AufzeichnungsAusgabe>(), 30);
        });
        Dialog::queueAnswer(Dialog::No);
        DruckenBlatt d({}, kListenSchrift, {});
        druckdialog(1);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Fehlgeschlagen);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.12.2024"));
        // A later whole run makes the window's result printed.
        testDruckerEinrichten(m_auf);
        druckdialog(1);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Gedruckt);
        druckdialog(0);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Abgebrochen);
        QCOMPARE(d.ergebnis(), DruckErgebnis::Gedruckt);
    }

    // Without a printer the sheets are PDF files in the documents folder; the
    // dialog, which stays open, says where: one file by its path, several
    // (months and copies) by their folder and each name. The second printout
    // of the day is "… (2).pdf", never "… (2) (2).pdf".
    void pdfGenannt()
    {
        DruckerTest::setDrucker({});
        DruckerTest::setFabrik({});
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        DruckenBlatt d({}, kListenSchrift, {});
        d.show();
        for (int n = 1; n <= 2; ++n) {
            d.TDruckenAb->setText(QStringLiteral("01.11.2024"));
            druckdialog(1);
            Dialog::queueAnswer(Dialog::OK);
            d.BefOk_Click();
            const QString datei = ordner + QStringLiteral("/Kalenderblatt November 2024 2024-11-20")
                                  + (n == 2 ? QStringLiteral(" (2)") : QString()) + QStringLiteral(".pdf");
            QVERIFY2(QFile::exists(datei), qPrintable(QDir(ordner).entryList().join(u'|')));
            QCOMPARE(Dialog::shown().size(), n);
            QCOMPARE(Dialog::shown().last().title, QStringLiteral("Kalenderblatt drucken"));
            QCOMPARE(Dialog::shown().last().text, QStringLiteral("Ausdruck gespeichert als ") + datei);
        }
        // Two months in two copies: four files, all named.
        d.TDruckenAb->setText(QStringLiteral("01.12.2024"));
        d.LaufAnzMon->setValue(2);
        druckdialog(2);
        Dialog::queueAnswer(Dialog::OK);
        d.BefOk_Click();
        QCOMPARE(Dialog::shown().size(), 3);
        QCOMPARE(Dialog::shown().last().text,
                 QStringLiteral("4 Ausdrucke gespeichert im Ordner ") + ordner
                     + QStringLiteral(":\r\n\r\nKalenderblatt Dezember 2024 2024-11-20.pdf"
                                      "\r\nKalenderblatt Dezember 2024 2024-11-20 (2).pdf"
                                      "\r\nKalenderblatt Januar 2025 2024-11-20.pdf"
                                      "\r\nKalenderblatt Januar 2025 2024-11-20 (2).pdf"));
        QCOMPARE(QDir(ordner).entryList(QDir::Files).size(), 6);
        // On a printer nothing is said.
        testDruckerEinrichten(m_auf);
        druckdialog(1);
        d.BefOk_Click();
        QVERIFY(Dialog::shown().isEmpty());
    }

    // "/autoprint" (any case): the sheet prints by itself once the dialog is
    // shown, the print dialog confirms itself, and the dialog closes.
    void autoprint()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad); });
        Uhr::setFixed(QDateTime(QDate(2021, 1, 5), QTime(9, 0)));
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"), {"[Zyklisch]", "01.01=Neujahr"});
        einstellen("KalenderBltNochRestTg", QStringLiteral("1"));
        einstellen("KalenderBltOldDate", QStringLiteral("2"));
        Kommandozeile::setText(QStringLiteral("/AUTOPRINT"));
        const QStringList termine{
            QStringLiteral("20210113-   -   -         -   Alle   Zahnarzt 14 Uhr"),
            QStringLiteral("20210113-   -   -         -   Alle   Geburtstag von Anna"),
            QStringLiteral("20210120-   -   -         -   Alle   Elternabend"),
        };
        DruckenBlatt d(termine, QFont(QStringLiteral("Arial"), 10), {});
        QTimer::singleShot(20000, &d, [&d] { d.hide(); }); // never hangs
        QElapsedTimer uhr;
        uhr.start();
        d.exec();
        QVERIFY(uhr.elapsed() < 15000);
        QVERIFY(d.AutoPrintDone);
        QVERIFY(d.isHidden());
        QCOMPARE(d.ergebnis(), DruckErgebnis::Gedruckt);
        const QString t = pdfText(pfad);
        QVERIFY2(t.contains(QStringLiteral("Januar 2021")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("53.Woche")));
        QVERIFY(t.contains(QStringLiteral("28.12.")));
        QVERIFY(t.contains(QStringLiteral("Zahnarzt")));
        QVERIFY(t.contains(QStringLiteral("13-18")));
        QCOMPARE(pdfSeiten(pfad), 1);
        if (qEnvironmentVariableIsSet("DELVOR_PDF_BEHALTEN"))
            QFile::copy(pfad, qEnvironmentVariable("DELVOR_PDF_BEHALTEN"));
        // A second showing starts nothing.
        d.show();
        QTest::qWait(50);
        QCOMPARE(QFileInfo::exists(ordner.filePath(QStringLiteral("blatt (2).pdf"))), false);
    }

    // A day cell's messages at the sheet's real fonts and cell widths (A4,
    // as without a printer): a word is broken only when wider than the cell's
    // line, every piece keeps a letter and stays inside the cell, no piece
    // runs into the next one, and a full cell ends in "..." behind whole
    // letters of its last line.
    void zellenTextEchteSchrift_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<double>("rand");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QStringList>("ganz");
        QTest::addColumn<QStringList>("geteilt");
        QTest::addColumn<bool>("punkte");
        const QString versammlung = QStringLiteral("Mieterversammlung im Gemeinschaftsraum");
        const QString treffen = QStringLiteral("Treffen°°(Wohnungsbaugenossenschaft) heute");
        const QString lang = QStringLiteral("Mieterversammlung im Gemeinschaftsraum der (Wohnungsbaugenossenschaft) "
                                            "mit vielen weiteren Punkten auf der Tagesordnung");
        QTest::newRow("7 pt") << 7 << 1 << 0.0 << versammlung
                              << QStringList{"Mieterversammlung", "Gemeinschaftsraum"} << QStringList{} << false;
        QTest::newRow("7 pt, 1 cm margins")
            << 7 << 1 << 1.0 << versammlung << QStringList{"Mieterversammlung", "Gemeinschaftsraum"} << QStringList{}
            << false;
        QTest::newRow("7 pt landscape, a bracketed word that fits")
            << 7 << 2 << 0.0 << treffen << QStringList{"Treffen", "(Wohnungsbaugenossenschaft)", "heute"}
            << QStringList{}
            << false;
        QTest::newRow("5 pt, a bracketed word too wide by its bracket")
            << 5 << 1 << 0.0 << treffen << QStringList{"Treffen"} << QStringList{"(Wohnungsbaugenossenschaft)"}
            << false;
        QTest::newRow("12 pt, full") << 12 << 1 << 0.0 << lang << QStringList{}
                                     << QStringList{"Mieterversammlung"} << true;
    }
    void zellenTextEchteSchrift()
    {
        QFETCH(int, groesse);
        QFETCH(int, ausrichtung);
        QFETCH(double, rand);
        QFETCH(QString, meldung);
        QFETCH(QStringList, ganz);
        QFETCH(QStringList, geteilt);
        QFETCH(bool, punkte);
        QTemporaryDir ordner;
        auto ausgabe = std::make_unique<Mitschnitt>(PdfAusgabe(ordner.filePath(QStringLiteral("blatt.pdf"))));
        Mitschnitt &m = *ausgabe;
        Drucker p(std::move(ausgabe), QStringLiteral("Kalenderblatt"));
        KalenderblattOptionen o;
        o.monat = QDate(2021, 1, 1);
        o.heute = QDate(2021, 1, 1);
        o.fontText = groesse;
        o.listeTermine = {QStringLiteral("20210113-   -   -         -   Alle   ") + meldung};
        DruckEinstellungen e;
        e.Ausrichtung = ausrichtung;
        e.RandLinks = rand;
        e.RandOben = rand;
        Versuch v;
        QVERIFY(KalenderblattDrucken(p, o, e, v));

        QRectF zelle;
        for (const Mitschnitt::Text &t : m.texte)
            if (t.text == QLatin1String("13.1."))
                zelle = t.grenze;
        QVERIFY(zelle.isValid());
        QList<Mitschnitt::Text> stuecke;
        for (const Mitschnitt::Text &t : m.texte)
            if (t.grenze == zelle && t.text != QLatin1String("13.1."))
                stuecke << t;
        QVERIFY(!stuecke.isEmpty());
        QStringList texte;
        QString inhalt;
        for (qsizetype i = 0; i < stuecke.size(); ++i) {
            const Mitschnitt::Text &t = stuecke.at(i);
            const QString was = QStringLiteral("'%1' at %2..%3 in %4..%5")
                                    .arg(t.text)
                                    .arg(t.x)
                                    .arg(t.x + m.breite(t))
                                    .arg(zelle.left())
                                    .arg(zelle.right());
            QVERIFY2(t.x >= zelle.left() && t.x + m.breite(t) <= zelle.right() + 1e-9, qPrintable(was));
            QVERIFY2(hatBuchstaben(t.text) || t.text.trimmed() == QLatin1String("*")
                         || (punkte && t.text == QLatin1String("...") && i == stuecke.size() - 1),
                     qPrintable(was));
            if (i > 0 && stuecke.at(i - 1).y == t.y)
                QVERIFY2(t.x >= stuecke.at(i - 1).x + m.breite(stuecke.at(i - 1)) - 1e-9, qPrintable(was));
            texte << t.text.trimmed();
            inhalt += t.text;
        }
        for (const QString &wort : ganz)
            QVERIFY2(texte.contains(wort), qPrintable(texte.join(u'|')));
        for (const QString &wort : geteilt) {
            QVERIFY2(!texte.contains(wort), qPrintable(texte.join(u'|')));
            QVERIFY2(inhalt.remove(u' ').contains(wort), qPrintable(inhalt));
        }
        QCOMPARE(texte.last() == QLatin1String("..."), punkte);
        QCOMPARE(texte.count(QStringLiteral("...")), punkte ? 1 : 0);
    }

    // The sheet as the user gets it, a PDF file read back: at 7 pt the words
    // that fit their cell's line stand whole, at 12 pt the full cell ends in
    // "..." behind whole letters; no word of the cell reaches past it or
    // into another.
    void blattPdf_data()
    {
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<QStringList>("ganz");
        QTest::addColumn<bool>("punkte");
        QTest::newRow("7 pt") << "7" << QStringList{"Mieterversammlung", "Gemeinschaftsraum"} << false;
        QTest::newRow("12 pt") << "12" << QStringList{} << true;
    }
    void blattPdf()
    {
        QFETCH(QString, groesse);
        QFETCH(QStringList, ganz);
        QFETCH(bool, punkte);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
        inPdfDrucken(pfad);
        einstellen("DruckenMonFntSz2", groesse);
        const QStringList termine{QStringLiteral(
            "20241113-   -   -         -   Alle   Mieterversammlung im Gemeinschaftsraum der "
            "(Wohnungsbaugenossenschaft)")};
        DruckenBlatt d(termine, kListenSchrift, {});
        druckdialog(1);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Gedruckt);
        const QList<PdfWort> woerter = pdfWoerter(pfad);
        if (qEnvironmentVariableIsSet("DELVOR_PDF_BEHALTEN"))
            QFile::copy(pfad, qEnvironmentVariable("DELVOR_PDF_BEHALTEN") + groesse + QStringLiteral(".pdf"));
        const auto wort = [&](const QString &text) {
            for (const PdfWort &w : woerter)
                if (w.text == text)
                    return w.rahmen;
            return QRectF();
        };
        // The cell: from its date (0.2 cm inside) to the next one's, down to the next row's date.
        const double inset = 0.2 / 2.54 * 72;
        const QRectF datum = wort(QStringLiteral("13.11."));
        QVERIFY(datum.isValid());
        const QRectF zelle(QPointF(datum.left() - inset, datum.top()),
                           QPointF(wort(QStringLiteral("14.11.")).left() - inset,
                                   wort(QStringLiteral("20.11.")).top()));
        QList<PdfWort> inDerZelle;
        for (const PdfWort &w : woerter)
            if (w.rahmen.left() >= zelle.left() && w.rahmen.left() < zelle.right() && w.rahmen.top() > datum.top()
                && w.rahmen.top() < zelle.bottom())
                inDerZelle << w;
        // A word drawn over another one shows narrower than its letters are.
        const std::unique_ptr<DruckAusgabe> messen = PdfAusgabe(ordner.filePath(QStringLiteral("messen.pdf")));
        const QFont schrift(QStringLiteral("Arial"), groesse.toInt());
        QStringList texte;
        for (const PdfWort &w : inDerZelle) {
            texte << w.text;
            const double breite = messen->textBreite(schrift, w.text) / 2.54 * 72;
            QVERIFY2(w.rahmen.width() > breite - 0.2,
                     qPrintable(QStringLiteral("%1 %2 pt wide of %3").arg(w.text).arg(w.rahmen.width()).arg(breite)));
            QVERIFY2(w.rahmen.right() <= zelle.right(),
                     qPrintable(QStringLiteral("%1 ends at %2 past %3").arg(w.text).arg(w.rahmen.right()).arg(zelle.right())));
            for (const PdfWort &anderes : inDerZelle)
                QVERIFY2(&anderes == &w || !w.rahmen.adjusted(0.05, 0.05, -0.05, -0.05).intersects(anderes.rahmen),
                         qPrintable(w.text + QStringLiteral(" over ") + anderes.text));
        }
        for (const QString &g : ganz)
            QVERIFY2(texte.contains(g), qPrintable(texte.join(u'|')));
        QCOMPARE(texte.filter(QStringLiteral("...")).size(), punkte ? 1 : 0);
        if (punkte)
            QVERIFY2(texte.last().endsWith(QStringLiteral("...")) && hatBuchstaben(texte.last()),
                     qPrintable(texte.join(u'|')));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    Aufnahmen m_auf;
};

DELVOR_TEST_GUI_MAIN(GuiDruckenBlatt)
#include "gui_druckenblatt.moc"
