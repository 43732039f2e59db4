// gui_altes – the window of the expired appointments over a real archive:
// the first reading, the filter, the status panels, copy, delete, preview,
// re-insert through the editor's menu, read-only mode.
#include "Altes.h"

#include "../../printing/tests/druck_helfer.h"
#include "EditorTest.h"
#include "Zwischenablage.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using Eingabe::Altes;

namespace {

// "M\x81ller" is "Müller" in the DOS code page.
const QByteArray kArchiv = "15.03.2011 Zahnarzt\r\n"
                           "15.03.2011 Zahnarzt\r\n"
                           "02.01.2012 GEB Anna\r\n"
                           "\r\n"
                           "01.01.2010 Besuch bei M\x81ller\r\n"
                           "15.03.2011 Zahnarzt\r\n"
                           "20.12.2009 Wer kommt?\xB0\xB0" "Bitte fragen\r\n";

void archiv(const QByteArray &bytes)
{
    QFile f(DateiAlteTermine);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList texte(const QListWidget *l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus.append(l->item(i)->text());
    return aus;
}

struct Fenster
{
    Fenster() : d(QFont())
    {
        d.show();
        (void)QTest::qWaitForWindowExposed(&d);
        d.TimerInit_Timer();
    }
    QListWidget *liste() { return d.findChild<QListWidget *>(QStringLiteral("Liste")); }
    QPushButton *knopf(const char *name) { return d.findChild<QPushButton *>(QString::fromUtf8(name)); }
    QString panel(const char *key) { return d.findChild<QLabel *>(QString::fromLatin1(key))->text(); }
    Altes d;
};

const char *const kAendernde[] = {"befEinfügen", "befLöschen", "befKopieren"};

} // namespace

class GuiAltes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Dialog::clearShown();
        Zwischenablage::zuruecksetzen();
    }

    void lesenUndStatus()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("Zahnarzt")});
        {
            // The first reading waits for the window: 500 ms after the load, once.
            Altes d{QFont()};
            auto *timer = d.findChild<QTimer *>(QStringLiteral("TimerInit"));
            QVERIFY(timer->isActive() && timer->isSingleShot());
            QCOMPARE(timer->interval(), 500);
            QCOMPARE(d.findChild<QListWidget *>(QStringLiteral("Liste"))->count(), 0);
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Status"))->text(), QStringLiteral("Bereit"));
        }
        Fenster f;
        QCOMPARE(f.d.windowTitle(), QStringLiteral("Abgelaufene Termine"));
        QCOMPARE(texte(f.liste()), (QStringList{QStringLiteral("20.12.2009 Wer kommt?°°Bitte fragen"),
                                                QStringLiteral("01.01.2010 Besuch bei Müller"),
                                                QStringLiteral("15.03.2011 Zahnarzt"), QStringLiteral("02.01.2012 GEB Anna")}));
        QCOMPARE(f.liste()->currentRow(), 3);
        QCOMPARE(f.panel("Date"), QStringLiteral("02.01.2012"));
        QCOMPARE(f.panel("DateWT"), QStringLiteral("Montag"));
        QCOMPARE(f.panel("DateKW"), QStringLiteral("1 KW"));
        QVERIFY2(f.panel("Status").startsWith(QStringLiteral("vor ")), qPrintable(f.panel("Status")));
        QCOMPARE(f.panel("Position"), QStringLiteral(" abgelaufener Termin 4 von 4 "));
        for (const char *k : kAendernde)
            QVERIFY2(f.knopf(k)->isEnabled(), k);
        QVERIFY(f.knopf("befListeDrucken")->isEnabled());
        // The filter words: the preset ones and the snippets.
        auto *filter = f.d.findChild<QComboBox *>(QStringLiteral("txtFilter"));
        QVERIFY(filter->findText(QStringLiteral("Zahnarzt")) >= 0);
        QVERIFY(filter->findText(QStringLiteral("[?]")) >= 0);
        // "geb" finds "GEB"; Enter in the filter reads.
        filter->lineEdit()->setFocus();
        QTest::keyClicks(filter->lineEdit(), QStringLiteral("geb"));
        QTest::keyClick(filter->lineEdit(), Qt::Key_Return);
        QCOMPARE(texte(f.liste()), QStringList{QStringLiteral("02.01.2012 GEB Anna")});
        QCOMPARE(f.panel("Position"), QStringLiteral(" abgelaufener Termin 1 von 1 "));
        filter->lineEdit()->clear();
        QTest::keyClicks(filter->lineEdit(), QStringLiteral("Urlaub"));
        QTest::mouseClick(f.knopf("befListeLesen"), Qt::LeftButton);
        QCOMPARE(f.liste()->count(), 0);
        QCOMPARE(f.panel("Status"), QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        for (const char *k : {"befEinfügen", "befLöschen", "befKopieren", "befListeDrucken"})
            QVERIFY2(!f.knopf(k)->isEnabled(), k);
    }

    // Capital umlauts reach above the font's ascent: the rows of the list
    // are high enough for their dots ("Özil" never reads "Ozil").
    void grossbuchstabenGanz()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv("15.03.2011 \xD6zil: Training\r\n02.01.2012 \xC4\xD6\xDC Gro\xDF" "buchstaben\r\n");
        Fenster f;
        QCOMPARE(f.liste()->count(), 2);
        const QFontMetrics fm = f.liste()->fontMetrics();
        for (int i = 0; i < f.liste()->count(); ++i) {
            const QRect zeile = f.liste()->visualItemRect(f.liste()->item(i));
            // The line stands in the middle of its row, as the list draws it.
            const int grundlinie = zeile.top() + (zeile.height() - fm.height()) / 2 + fm.ascent();
            for (const QString &zeichen : {QStringLiteral("Ö"), QStringLiteral("Ä"), QStringLiteral("Ü")}) {
                const QRect tinte = fm.boundingRect(zeichen).translated(0, grundlinie);
                QVERIFY2(tinte.top() >= zeile.top() && tinte.bottom() <= zeile.bottom(),
                         qPrintable(QStringLiteral("%1: Zeile %2 bis %3, Zeichen %4 bis %5")
                                        .arg(zeichen).arg(zeile.top()).arg(zeile.bottom()).arg(tinte.top()).arg(tinte.bottom())));
            }
        }
    }

    void kopierenUndVorschau()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        Fenster f;
        f.liste()->setCurrentRow(0);
        QTest::mouseClick(f.knopf("befKopieren"), Qt::LeftButton);
        QCOMPARE(Zwischenablage::text(), QStringLiteral("20.12.2009 Wer kommt?°°Bitte fragen"));
        QCOMPARE(Dialog::shown().last().text, QStringLiteral("Meldung wurde in die Zwischenablage kopiert."));
        QTest::mouseClick(f.knopf("befListeKopieren"), Qt::LeftButton);
        QCOMPARE(Zwischenablage::text(), QStringLiteral("20.12.2009\tWer kommt?°°Bitte fragen\r\n01.01.2010\tBesuch bei Müller\r\n"
                                                        "15.03.2011\tZahnarzt\r\n02.01.2012\tGEB Anna\r\n"));
        QCOMPARE(Dialog::shown().last().text, QStringLiteral("Liste der Meldungen wurde in die Zwischenablage kopiert."));
        QListWidget *l = f.liste();
        const QRect r = l->visualItemRect(l->item(0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Delvor-Terminvorschau 20.12.2009"));
        QCOMPARE(Dialog::shown().last().text, QStringLiteral(" Wer kommt?\nBitte fragen"));
    }

    // Every line of the entry goes, with doubles and empty lines; the rest
    // stays byte for byte; the entry at the old place is selected.
    void loeschen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        Fenster f;
        f.liste()->setCurrentRow(1);
        QTest::mouseClick(f.knopf("befLöschen"), Qt::LeftButton);
        QCOMPARE(lesen(DateiAlteTermine), QByteArray("15.03.2011 Zahnarzt\r\n02.01.2012 GEB Anna\r\n15.03.2011 Zahnarzt\r\n"
                                                     "20.12.2009 Wer kommt?\xB0\xB0" "Bitte fragen\r\n"));
        QCOMPARE(f.liste()->count(), 3);
        QCOMPARE(f.liste()->currentItem()->text(), QStringLiteral("15.03.2011 Zahnarzt"));
        QCOMPARE(f.panel("Position"), QStringLiteral(" abgelaufener Termin 2 von 3 "));
        QTest::mouseClick(f.knopf("befLöschen"), Qt::LeftButton);
        QCOMPARE(lesen(DateiAlteTermine), QByteArray("02.01.2012 GEB Anna\r\n20.12.2009 Wer kommt?\xB0\xB0" "Bitte fragen\r\n"));
        QCOMPARE(f.liste()->currentItem()->text(), QStringLiteral("02.01.2012 GEB Anna"));
        QTest::mouseClick(f.knopf("befLöschen"), Qt::LeftButton);
        QCOMPARE(f.liste()->currentItem()->text(), QStringLiteral("20.12.2009 Wer kommt?°°Bitte fragen"));
        QTest::mouseClick(f.knopf("befLöschen"), Qt::LeftButton);
        QCOMPARE(f.liste()->count(), 0);
        QCOMPARE(f.panel("Status"), QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        QVERIFY(!f.knopf("befLöschen")->isEnabled());
        QCOMPARE(lesen(DateiAlteTermine), QByteArray());
    }

    // Each copy is a document: a blank, the header, the entries in list order;
    // a cancelled print dialog prints nothing.
    void drucken()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        DruckHelfer::Aufnahmen auf;
        DruckHelfer::testDruckerEinrichten(auf);
        Fenster f;
        DruckHelfer::druckdialog(0);
        QTest::mouseClick(f.knopf("befListeDrucken"), Qt::LeftButton);
        QCOMPARE(auf.namen.size(), 0);
        QCOMPARE(f.panel("Status"), QStringLiteral("Bereit"));
        DruckHelfer::druckdialog(2);
        QTest::mouseClick(f.knopf("befListeDrucken"), Qt::LeftButton);
        const QList<QStringList> docs = auf.dokumente();
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs.at(0), docs.at(1));
        QCOMPARE(docs.at(0), (QStringList{QStringLiteral(" "), QStringLiteral("Delvor, abgelaufene Termine, Seite 1"),
                                          QStringLiteral("20.12.2009 Wer kommt?°°Bitte fragen"),
                                          QStringLiteral("01.01.2010 Besuch bei Müller"),
                                          QStringLiteral("15.03.2011 Zahnarzt"), QStringLiteral("02.01.2012 GEB Anna")}));
        QCOMPARE(f.panel("Status"), QStringLiteral("Bereit"));
        QCOMPARE(f.panel("Date"), QStringLiteral("02.01.2012"));
        DruckHelfer::testDruckerAbbauen();
    }

    // Without a printer the list goes to a PDF file, and a box says where.
    void druckenInPdf()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("alt.pdf"));
        DruckHelfer::inPdfDrucken(pfad);
        Fenster f;
        DruckHelfer::druckdialog(1);
        QTest::mouseClick(f.knopf("befListeDrucken"), Qt::LeftButton);
        DruckerTest::zuruecksetzen();
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(boxen(QStringLiteral("Ausdruck gespeichert als ") + pfad).size(), 1);
    }

    void nurLesen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))}, true);
        archiv(kArchiv);
        Fenster f;
        QCOMPARE(f.liste()->count(), 4);
        for (const char *k : kAendernde)
            QVERIFY2(!f.knopf(k)->isEnabled(), k);
        QVERIFY(f.knopf("befListeDrucken")->isEnabled());
        QVERIFY(f.knopf("befListeKopieren")->isEnabled());
        f.d.ExpiredDelete();
        QCOMPARE(lesen(DateiAlteTermine), kArchiv);
    }

    // Through the editor's menu: re-insert makes a new appointment; Esc
    // makes none.
    void wiederEinfuegen_data()
    {
        QTest::addColumn<bool>("einfuegen");
        QTest::newRow("Wieder einfügen") << true;
        QTest::newRow("Esc") << false;
    }
    void wiederEinfuegen()
    {
        QFETCH(bool, einfuegen);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        archiv(kArchiv);
        QTimer::singleShot(0, [einfuegen] {
            auto *d = qobject_cast<Altes *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->TimerInit_Timer();
            auto *l = d->findChild<QListWidget *>(QStringLiteral("Liste"));
            l->setCurrentRow(2);
            if (einfuegen)
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befEinfügen")), Qt::LeftButton);
            else
                QTest::keyClick(l, Qt::Key_Escape);
        });
        e.befehl(QStringLiteral("PulAbgelaufeneZeigen"));
        QCOMPARE(e.model().ListeTermine.size(), einfuegen ? 2 : 1);
        if (einfuegen) {
            QCOMPARE(e.datum()->text(), QStringLiteral("15.03.2011"));
            QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("Zahnarzt"));
            QCOMPARE(e.model().CurrentIndex, 1);
        }
    }
};

DELVOR_TEST_GUI_MAIN(GuiAltes)
#include "gui_altes.moc"
