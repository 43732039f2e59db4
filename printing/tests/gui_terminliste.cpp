// The appointment list printout (lines, window, pages one document each), the
// single appointment and the complete list.
#include "Druckbefehle.h"
#include "Drucken.h"
#include "Terminliste.h"
#include "druck_helfer.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schrift.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "ZahlText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cerrno>

using namespace DruckHelfer;

namespace {

QString rec(const QString &schluessel, const QString &meldung)
{
    return schluessel + QStringLiteral("-   -   -         -   Alle   ") + meldung;
}

QString blanks(int n) { return QString(n, u' '); }

QString autoPrintZuletzt() { return IniRead(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("-")); }

} // namespace

class GuiTerminliste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2007, 12, 24), QTime(9, 0)));
        testDruckerEinrichten(m_auf);
    }
    void cleanup()
    {
        testDruckerAbbauen();
        m_env.reset();
    }

    // 24.12.2007 to 26.12.2007, all days, one note line, one appointment in two parts.
    void zeilenDesBeispiels()
    {
        const QStringList termine{rec("20071224", "Bescherung°°Kirche 18 Uhr")};
        const QStringList z = TerminlisteBauen(termine, QDate(2007, 12, 24), QDate(2007, 12, 26), true, 1);
        const QStringList erwartet{
            "24.12.2007 (Mo) Bescherung",
            blanks(16) + "Kirche 18 Uhr",
            blanks(16) + blanks(83),
            blanks(16) + QString(83, u'_'),
            blanks(99),
            "25.12.2007 (Di) " + blanks(83),
            blanks(16) + QString(83, u'_'),
            blanks(99),
            "26.12.2007 (Mi) " + blanks(83),
            blanks(16) + QString(83, u'_'),
            blanks(99),
        };
        QCOMPARE(z, erwartet);
        QCOMPARE(TerminlisteBauen(termine, QDate(2007, 12, 24), QDate(2007, 12, 26), false, 1),
                 (QStringList{"24.12.2007 (Mo) Bescherung", blanks(16) + "Kirche 18 Uhr", blanks(99)}));
        QCOMPARE(TerminlisteBauen({}, QDate(2007, 12, 25), QDate(2007, 12, 25), true, 0),
                 (QStringList{"25.12.2007 (Di) " + blanks(83), blanks(99)}));
        // The last day before the first: the first day alone.
        QCOMPARE(TerminlisteBauen(termine, QDate(2007, 12, 24), QDate(2007, 12, 20), false, 0).size(), 3);
    }

    // A century of days with two thousand appointments, days without
    // appointments not wanted: each record is listed on its day in list
    // order.
    void langerZeitraum()
    {
        QStringList termine;
        for (int i = 0; i < 2000; ++i)
            termine << rec(QDate(2008, 1, 1).addDays(18 * (i / 2)).toString(u"yyyyMMdd"), "T" + QString::number(i));
        const QStringList z = TerminlisteBauen(termine, QDate(2007, 12, 24), QDate(2107, 12, 24), false, 1);
        QCOMPARE(z.size(), 3000);
        QCOMPARE(z.at(0), "01.01.2008 (Di) T0");
        QCOMPARE(z.at(1), blanks(16) + "T1");
        QCOMPARE(z.at(2), blanks(99));
        QCOMPARE(z.at(2997), TerminlistePraefix(QDate(2008, 1, 1).addDays(18 * 999)) + "T1998");
    }

    void auswahl_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("gelistet");
        QTest::newRow("normal") << rec("20071224", "Text") << true;
        QTest::newRow("Raute") << rec("20071224", "#Text") << false;
        QTest::newRow("Klammeraffe") << rec("20071224", "@Text") << false;
        QTest::newRow("Trennlinie") << rec("20071224", "X----------") << false;
        QTest::newRow("leer") << rec("20071224", "   ") << false;
        QTest::newRow("anderer Tag") << rec("20071225", "Text") << false;
    }
    void auswahl()
    {
        QFETCH(QString, record);
        QFETCH(bool, gelistet);
        QCOMPARE(TerminlisteNimmt(record, QDate(2007, 12, 24)), gelistet);
    }

    // A stored page limit or note-line count the scroll bar cannot take is
    // reported through the error handler during the load, naming the key and
    // the value; the bar keeps its design value 1. Going on loads the rest,
    // leaving the load skips it.
    void ladenUnzulaessig_data()
    {
        QTest::addColumn<QString>("seiten");
        QTest::addColumn<QString>("leer");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("seitenWert");
        QTest::addColumn<int>("leerWert");
        QTest::addColumn<QStringList>("gemeldet");
        QTest::newRow("Vorgaben") << QString() << QString() << int(Dialog::No) << 1 << 1 << QStringList{};
        QTest::newRow("in den Bereichen") << "99" << "0" << int(Dialog::No) << 99 << 0 << QStringList{};
        QTest::newRow("gerundet") << "2.5" << "4.6" << int(Dialog::No) << 2 << 5 << QStringList{};
        QTest::newRow("zu groß") << "150" << "9" << int(Dialog::No) << 1 << 1
                                 << QStringList{"DruckenMaxSeiten=150 (zulässig 1 bis 99)",
                                                "DruckenLeerzeilen=9 (zulässig 0 bis 5)"};
        QTest::newRow("aufgerundet zu groß") << "99.5" << "3" << int(Dialog::No) << 1 << 3
                                             << QStringList{"DruckenMaxSeiten=99.5 (zulässig 1 bis 99)"};
        QTest::newRow("zu klein") << "0" << "-3" << int(Dialog::No) << 1 << 1
                                  << QStringList{"DruckenMaxSeiten=0 (zulässig 1 bis 99)",
                                                 "DruckenLeerzeilen=-3 (zulässig 0 bis 5)"};
        QTest::newRow("keine Zahl") << "abc" << "x" << int(Dialog::No) << 1 << 0
                                    << QStringList{"DruckenMaxSeiten=abc (zulässig 1 bis 99)"};
        QTest::newRow("Abbruch verlässt das Laden") << "150" << "3" << int(Dialog::Cancel) << 1 << 1
                                                    << QStringList{"DruckenMaxSeiten=150 (zulässig 1 bis 99)"};
    }
    void ladenUnzulaessig()
    {
        QFETCH(QString, seiten);
        QFETCH(QString, leer);
        QFETCH(int, antwort);
        QFETCH(int, seitenWert);
        QFETCH(int, leerWert);
        QFETCH(QStringList, gemeldet);
        if (!seiten.isNull())
            IniWrite(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), seiten);
        if (!leer.isNull())
            IniWrite(QString(), QString(), QStringLiteral("DruckenLeerzeilen"), leer);
        for (int i = 0; i < 2; ++i)
            Dialog::queueAnswer(antwort);
        Drucken d({}, QFont(QStringLiteral("Courier New"), 10));
        Dialog::clearScript();
        QCOMPARE(d.TDruckenMaxSeiten->value(), seitenWert);
        QCOMPARE(d.TDruckenLeerzeilen->value(), leerWert);
        QCOMPARE(d.BezDruckenMaxSeiten->text(), TerminlisteSeitenText(seitenWert));
        QCOMPARE(Dialog::shown().size(), gemeldet.size());
        for (int i = 0; i < gemeldet.size(); ++i) {
            const QString box = Dialog::shown().at(i).text;
            QVERIFY2(box.contains(QStringLiteral("Es ist ein Fehler aufgetreten.")), qPrintable(box));
            QVERIFY2(box.contains(QStringLiteral("Unzulässiger Eigenschaftswert: ") + gemeldet.at(i)), qPrintable(box));
            QVERIFY2(box.contains(QStringLiteral("#380")), qPrintable(box));
        }
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("24.12.2007"));
        if (antwort != Dialog::Cancel)
            QCOMPARE(d.BDruckenBis->text(), QStringLiteral("14.01.2008")); // "3W"
    }

    void beschriftungen()
    {
        Drucken d({}, QFont());
        d.TDruckenMaxSeiten->setValue(2);
        QCOMPARE(d.BezDruckenMaxSeiten->text(), QStringLiteral("oder max. 2 Seiten"));
        d.TDruckenLeerzeilen->setValue(0);
        QCOMPARE(d.BezDruckenLeerzeilen->text(), QStringLiteral("0 Leerzeilen für Notizen pro Tag"));
        d.ODruckenAlleTage->click();
        QVERIFY(!d.TDruckenLeerzeilen->isEnabled());
        QCOMPARE(d.BezDruckenLeerzeilen->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    }

    void letzterTagGewaehlt()
    {
        Drucken d({}, QFont());
        datumWaehlen(QStringLiteral("07.01.2008"));
        d.BDruckenBis_Click();
        QCOMPARE(d.KDruckenBis->currentText(), QStringLiteral("14T"));
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("07.01.2008"));
        d.UpdateLastDay();
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("07.01.2008"));
        datumWaehlen(QStringLiteral("20.12.2007"));
        d.BDruckenBis_Click();
        QCOMPARE(d.KDruckenBis->currentText(), QStringLiteral("-4T"));
        d.BuildPrintList();
        QCOMPARE(d.Liste.first().left(10), QStringLiteral("24.12.2007"));
        QCOMPARE(d.Liste.size(), 3); // the first day alone: its note line pair and the separator
    }

    // The preview takes the font and the text colour of the editor's list,
    // the size at most 9, on white.
    void vorschau()
    {
        Drucken d({rec("20071224", "Bescherung")}, QFont(QStringLiteral("Courier New"), 14), QColor(0, 0, 160));
        d.KDruckenBis->setEditText(QStringLiteral("2T"));
        d.BefVorschau_Click();
        QVERIFY(d.Text->isVisibleTo(&d));
        QCOMPARE(d.Text->font().pointSizeF(), 9.0);
        QCOMPARE(d.Text->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(d.Text->palette().color(QPalette::Text), QColor(0, 0, 160));
        QCOMPARE(d.Text->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(d.Text->toPlainText().startsWith(QStringLiteral("24.12.2007 (Mo) Bescherung\n")));
    }

    // Two copies of a list of three pages, at most two pages: four documents.
    void seitenJeKopieEinDokument()
    {
        IniWrite(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("2"));
        Drucken d({rec("20071224", "Bescherung")}, QFont(QStringLiteral("Courier New"), 10));
        d.KDruckenBis->setEditText(QStringLiteral("30T"));
        druckdialog(2, 20, 15);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Gedruckt);
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 4);
        const QStringList seiten{"1", "2", "1", "2"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(docs.at(i).first(), TerminlisteKopf(QStringLiteral("24.12.2007"), QStringLiteral("23.01.2008"),
                                                         seiten.at(i).toInt()));
        // The header 1.5 cm from the top, the lines 2.0 cm from the left.
        const auto &p = *m_auf.protokolle.first();
        QCOMPARE(p.at(1).x, 2.0);
        QCOMPARE(p.at(1).y, 1.5);
        QCOMPARE(d.ergebnis(), DruckErgebnis::Gedruckt);
        // The window writes no stamp: its caller does, from the result.
        QCOMPARE(autoPrintZuletzt(), QStringLiteral("-"));
        QVERIFY(d.isHidden());
        QCOMPARE(d.BefOk->text(), QStringLiteral("&Drucken"));
    }

    // The print button shows where the run is when each document begins.
    void fortschrittImKnopf()
    {
        struct Ausgabe : AufzeichnungsAusgabe
        {
            QPushButton *knopf = nullptr;
            QStringList *texte = nullptr;
            bool beginnen(const QString &name) override
            {
                *texte << knopf->text();
                return AufzeichnungsAusgabe::beginnen(name);
            }
        };
        IniWrite(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("2"));
        Drucken d({}, QFont(QStringLiteral("Courier New"), 10));
        d.KDruckenBis->setEditText(QStringLiteral("30T"));
        QStringList texte;
        DruckerTest::setFabrik([&](const QString &, const QString &) {
            auto a = std::make_unique<Ausgabe>();
            a->knopf = d.BefOk;
            a->texte = &texte;
            return std::unique_ptr<DruckAusgabe>(std::move(a));
        });
        druckdialog(2);
        d.BefOk_Click();
        QCOMPARE(texte, (QStringList{"Kopie: 1, Seite: 1", "Kopie: 1, Seite: 2", "Kopie: 2, Seite: 1", "Kopie: 2, Seite: 2"}));
    }

    void seitengrenzeEins()
    {
        Drucken d({}, QFont(QStringLiteral("Courier New"), 10));
        d.KDruckenBis->setEditText(QStringLiteral("60T"));
        druckdialog(1);
        d.BefOk_Click();
        QCOMPARE(m_auf.dokumente().size(), 1);
    }

    void einPdfJeSeite()
    {
        QTemporaryDir ordner;
        DruckerTest::setFabrik([&](const QString &, const QString &) {
            return PdfAusgabe(ordner.filePath(QStringLiteral("liste.pdf")), QSizeF(19.0, 27.7));
        });
        IniWrite(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("5"));
        Drucken d({rec("20071224", "Bescherung")}, QFont(QStringLiteral("Courier New"), 10));
        d.KDruckenBis->setEditText(QStringLiteral("25T"));
        druckdialog(1);
        d.BefOk_Click();
        const QString erste = ordner.filePath(QStringLiteral("liste.pdf"));
        const QString zweite = ordner.filePath(QStringLiteral("liste (2).pdf"));
        QCOMPARE(pdfSeiten(erste), 1);
        QCOMPARE(pdfSeiten(zweite), 1);
        QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("liste (3).pdf"))));
        const QString t1 = pdfText(erste);
        QVERIFY2(t1.contains(QStringLiteral("Termine vom 24.12.2007 bis 18.01.2008, Seite 1")), qPrintable(t1));
        QVERIFY(t1.contains(QStringLiteral("24.12.2007 (Mo) Bescherung")));
        QVERIFY(pdfText(zweite).contains(QStringLiteral("Seite 2")));
        if (qEnvironmentVariableIsSet("DELVOR_PDF_BEHALTEN"))
            QFile::copy(erste, qEnvironmentVariable("DELVOR_PDF_BEHALTEN"));
    }

    // The list into a PDF on a full disk: the error box names the file and
    // the reason; going on leaves no file and the day not printed.
    void pdfVolleFestplatte()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("liste.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad, QSizeF(19.0, 27.7)); });
        TextDatei::setStoerung([pfad](TextDatei::Schritt s, const QString &p) {
            return s == TextDatei::Schritt::Schreiben && p == pfad ? ENOSPC : 0;
        });
        Drucken d({rec("20071224", "Bescherung")}, QFont(QStringLiteral("Courier New"), 10));
        d.KDruckenBis->setEditText(QStringLiteral("2T"));
        Dialog::queueAnswer(Dialog::No); // go on
        druckdialog(1);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Fehlgeschlagen);
        TextDatei::setStoerung({});
        QVERIFY(!QFile::exists(pfad));
        QCOMPARE(d.ergebnis(), DruckErgebnis::Fehlgeschlagen);
        QVERIFY(!Dialog::shown().isEmpty());
        const QString box = Dialog::shown().last().text;
        QVERIFY2(box.contains(QStringLiteral("Die Datei '") + pfad
                              + QStringLiteral("' konnte nicht geschrieben werden: der Datenträger ist voll.")),
                 qPrintable(box));
    }

    void abbruchDruecktNichts()
    {
        Drucken d({rec("20071224", "Bescherung")}, QFont());
        d.show();
        d.BefVorschau_Click();
        const QString vorschau = d.Text->toPlainText();
        druckdialog(0);
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Abgebrochen);
        QCOMPARE(m_auf.anzahl(QStringLiteral("begin")), 0);
        QCOMPARE(d.ergebnis(), DruckErgebnis::Abgebrochen);
        QVERIFY(d.isVisible());
        QCOMPARE(d.Text->toPlainText(), vorschau);
    }

    void leereListeDruecktNichts()
    {
        IniWrite(QString(), QString(), QStringLiteral("DruckenAlleTage"), QStringLiteral("0"));
        Drucken d({}, QFont());
        d.show();
        druckdialog(1);
        // Nothing to print is a whole run: it counts as printed.
        QCOMPARE(d.BefOk_Click(), DruckErgebnis::Gedruckt);
        QCOMPARE(m_auf.anzahl(QStringLiteral("begin")), 0);
        QVERIFY(d.isHidden());
    }

    // A period code the step-code reader cannot read is refused where it is
    // used: the print run, the preview and the settings' save show the box
    // naming "Drucken bis zum" and do nothing; leaving the field with Tab
    // refuses it too. The field keeps the text, selected, and the focus; the
    // last day stays empty meanwhile. A code then runs the command, longer
    // than four characters too.
    void zeitraumAbgelehnt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("weg");
        for (const char *weg : {"Drucken", "Vorschau", "Jetzt sichern", "Tab"})
            QTest::newRow(qPrintable(QStringLiteral("irgendwann, ") + QString::fromUtf8(weg))) << "irgendwann" << weg;
        QTest::newRow("1,5M, Drucken") << "1,5M" << "Drucken";
        QTest::newRow("01:25, Vorschau") << "01:25" << "Vorschau";
    }
    void zeitraumAbgelehnt()
    {
        QFETCH(QString, text);
        QFETCH(QString, weg);
        IniWrite(QString(), QString(), QStringLiteral("DruckenBis"), QStringLiteral("2T"));
        const QString ini = TextDatei::readAll(IniFileName(QString()));
        Drucken d({rec("20071224", "Bescherung")}, QFont());
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.KDruckenBis->setFocus(Qt::TabFocusReason);
        d.KDruckenBis->lineEdit()->selectAll();
        QTest::keyClicks(d.KDruckenBis->lineEdit(), text);
        QCOMPARE(d.BDruckenBis->text(), QString());
        d.UpdateLastDay(); // the timer's tick
        QCOMPARE(d.BDruckenBis->text(), QString());
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::OK);
        if (weg == u"Drucken")
            QCOMPARE(d.BefOk_Click(), DruckErgebnis::Abgebrochen);
        else if (weg == u"Vorschau")
            d.BefVorschau_Click();
        else if (weg == u"Jetzt sichern")
            d.mnuSetupSave->trigger();
        else
            QTest::keyClick(d.KDruckenBis->lineEdit(), Qt::Key_Tab);
        QCOMPARE(Dialog::pendingAnswers(), 0);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("»") + text
                     + QStringLiteral("« ist keine gültige Angabe für »Drucken bis zum«.\r\n\r\nErlaubt sind »-« "
                                      "(nichts) oder eine Anzahl mit Einheit, zum Beispiel »3T« (Tage), »2W« (Wochen), "
                                      "»1M« (Monate), »1Q« (Quartale) oder »1J« (Jahre)."));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Termin-Liste drucken"));
        QCOMPARE(Dialog::shown()[0].style, int(Dialog::OKOnly | Dialog::Exclamation));
        QCOMPARE(m_auf.anzahl(QStringLiteral("begin")), 0);
        QVERIFY(d.isVisible());
        QVERIFY(!d.Text->isVisible());
        QVERIFY(d.Liste.isEmpty());
        QCOMPARE(TextDatei::readAll(IniFileName(QString())), ini);
        QCOMPARE(QApplication::focusWidget(), d.KDruckenBis);
        QCOMPARE(d.KDruckenBis->currentText(), text);
        QCOMPARE(d.KDruckenBis->lineEdit()->selectedText(), text);
        QCOMPARE(d.BDruckenBis->text(), QString());
        d.KDruckenBis->setEditText(QStringLiteral("1000T"));
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("19.09.2010"));
        d.BefVorschau_Click();
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(d.Text->isVisible());
    }

    // A code the settings held, left as it stands, is no input: it gives the
    // last day the reader gives it (none for an unknown unit: the first day).
    void zeitraumGeladen()
    {
        IniWrite(QString(), QString(), QStringLiteral("DruckenBis"), QStringLiteral("irgendwann"));
        Drucken d({rec("20071224", "Bescherung")}, QFont());
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("24.12.2007"));
        d.BefVorschau_Click();
        QVERIFY(Dialog::shown().isEmpty());
        QVERIFY(d.Text->toPlainText().startsWith(QStringLiteral("24.12.2007 (Mo) Bescherung\n")));
    }

    void einstellungenSichern()
    {
        Drucken d({}, QFont());
        d.TDruckenMaxSeiten->setValue(7);
        d.ODruckenAlleTage->setChecked(false);
        d.TDruckenLeerzeilen->setValue(3);
        d.KDruckenBis->setEditText(QStringLiteral("2M"));
        d.mnuSetupSave_Click();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DruckenMaxSeiten")), QStringLiteral("7"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DruckenAlleTage")), QStringLiteral("0"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DruckenLeerzeilen")), QStringLiteral("3"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DruckenBis")), QStringLiteral("2M"));
    }

    void einzelnerTerminText()
    {
        EinTerminFelder f{QStringLiteral("24.12.2007"), QStringLiteral("Bescherung\nKirche"), QStringLiteral("17.12.2007"),
                          QStringLiteral("26.12.2007"), QStringLiteral("Alle"), QStringLiteral("-"), QStringLiteral("1J")};
        const QString dauer = DurationText(9 * 86400.0, 0);
        QCOMPARE(dauer, QStringLiteral("9 Tage"));
        QCOMPARE(EinTerminText(f, QDate(2007, 12, 1)),
                 QStringLiteral("~~Termin für 24.12.2007 (Mo, 52.Woche)~~Bescherung~Kirche~~~~~"
                                "Melden vom 17.12.2007 (Mo, 51.Woche)~"
                                "       bis 26.12.2007 (Mi, 52.Woche)~~"
                                "Meldebereich 9 Tage~~~"
                                "Melden an : Alle~Filter    : -~Zyklus    : 1J~~~"));
        // Until before from: the same duration.
        std::swap(f.von, f.bis);
        QVERIFY(EinTerminText(f, QDate(2007, 12, 1)).contains(QStringLiteral("Meldebereich 9 Tage~")));
        f.von = QStringLiteral("kein Datum");
        QVERIFY_THROWS_EXCEPTION(Fehler, EinTerminText(f, QDate(2007, 12, 1)));
    }

    void einzelnerTerminDreiKopien()
    {
        EinTerminFelder f{QStringLiteral("24.12.2007"), QStringLiteral("Bescherung"), QStringLiteral("17.12.2007"),
                          QStringLiteral("26.12.2007"), QStringLiteral("Alle"), QStringLiteral("-"), QStringLiteral("-")};
        druckdialog(3);
        mnuDruckenEinen_Click(nullptr, f, QFont(QStringLiteral("Arial"), 12));
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 3);
        QCOMPARE(m_auf.anzahl(QStringLiteral("page")), 0);
        QVERIFY(docs.at(0).join(QString()).contains(QStringLiteral("Termin für 24.12.2007 (Mo, 52.Woche)")));
        QVERIFY(docs.at(2).join(QString()).contains(QStringLiteral("Meldebereich 9 Tage")));
    }

    void einzelnerTerminOhneDatum()
    {
        EinTerminFelder f{QStringLiteral("kein Datum"), QStringLiteral("x"), QStringLiteral("17.12.2007"),
                          QStringLiteral("26.12.2007"), QString(), QString(), QString()};
        Dialog::queueAnswer(Dialog::Cancel);
        druckdialog(2);
        mnuDruckenEinen_Click(nullptr, f, QFont());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Es ist ein Fehler beim Einzel-Drucken aufgetreten.")));
        QCOMPARE(m_auf.anzahl(QStringLiteral("begin")), 0);
    }

    void einzelnerTerminAlsPdf()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("termin.pdf"));
        DruckerTest::setFabrik([&](const QString &, const QString &) { return PdfAusgabe(pfad); });
        EinTerminFelder f{QStringLiteral("24.12.2007"), QStringLiteral("Bescherung~um 18 Uhr\nKirche"),
                          QStringLiteral("17.12.2007"), QStringLiteral("26.12.2007"), QStringLiteral("Hans"),
                          QStringLiteral("Mo"), QStringLiteral("1J")};
        druckdialog(1);
        mnuDruckenEinen_Click(nullptr, f, QFont(QStringLiteral("Arial"), 12));
        const QString t = pdfText(pfad);
        QVERIFY2(t.contains(QStringLiteral("Termin für 24.12.2007 (Mo, 52.Woche)")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("um 18 Uhr")));
        // The text box's line break is a line break on paper.
        QVERIFY2(t.contains(QStringLiteral("um 18 Uhr\nKirche")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Melden vom 17.12.2007 (Mo, 51.Woche)")));
        QVERIFY(t.contains(QStringLiteral("Melden an : Hans")));
        QCOMPARE(pdfSeiten(pfad), 1);
        if (qEnvironmentVariableIsSet("DELVOR_PDF_BEHALTEN"))
            QFile::copy(pfad, qEnvironmentVariable("DELVOR_PDF_BEHALTEN") + QStringLiteral(".termin.pdf"));
    }

    void kompletteListe()
    {
        QStringList anzeige;
        for (int i = 0; i < 100; ++i)
            anzeige << QStringLiteral("24.12.2007 Mo: Eintrag %1").arg(i);
        druckdialog(2);
        mnuDruckenListeKomplett_Click(nullptr, anzeige, QFont(QStringLiteral("Courier New"), 12),
                                      QStringLiteral("Delvor Eingabe"));
        const QList<QStringList> docs = m_auf.dokumente();
        QCOMPARE(docs.size(), 2);
        for (const QStringList &d : docs) {
            QCOMPARE(d.at(0), QStringLiteral(" "));
            QCOMPARE(d.at(1), QStringLiteral("Delvor, Seite 1"));
            QVERIFY(d.contains(QStringLiteral("Delvor, Seite 2")));
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<PrinterSet *>(w));
        // Cancelled: nothing printed, no dialog left loaded.
        druckdialog(0);
        mnuDruckenListeKomplett_Click(nullptr, anzeige, QFont(), QStringLiteral("Delvor Eingabe"));
        QCOMPARE(m_auf.dokumente().size(), 2);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<PrinterSet *>(w));
    }

    // "Arial" without Arial installed becomes a metric-compatible font.
    void arialErsatz()
    {
        const QFont f = Druckschrift(QFont(QStringLiteral("Arial"), 10));
        if (!QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
            QCOMPARE(f.families().value(0), QStringLiteral("Liberation Sans"));
            QCOMPARE(f.families().value(1), QStringLiteral("DejaVu Sans"));
            QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
            QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
        }
        QCOMPARE(Druckschrift(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Courier New"));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    Aufnahmen m_auf;
};

DELVOR_TEST_GUI_MAIN(GuiTerminliste)
#include "gui_terminliste.moc"
