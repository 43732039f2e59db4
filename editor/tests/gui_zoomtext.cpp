// The text zoom window: status panels and bar, the date and time keys, the
// font size steps and their bounds, take-over and cancel, the length limit
// counted as stored, and printing with and without a working printer.
#include "../../printing/tests/druck_helfer.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "ZoomText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>

using Eingabe::ZoomText;
using namespace DruckHelfer;

class GuiZoomText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup() { m_env.reset(); }

    void aufbau()
    {
        ZoomText z;
        QCOMPARE(z.windowTitle(), QStringLiteral("Zoom"));
        QCOMPARE(z.findChild<QPushButton *>(QStringLiteral("befOk"))->text(), QStringLiteral("&Ok"));
        QCOMPARE(z.findChild<QPushButton *>(QStringLiteral("befAbbrechen"))->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(z.findChild<QToolButton *>(QStringLiteral("befFontSize(0)"))->toolTip(), QStringLiteral("Schrift kleiner"));
        QCOMPARE(z.findChild<QToolButton *>(QStringLiteral("befFontSize(1)"))->toolTip(), QStringLiteral("Schrift größer"));
        QCOMPARE(z.findChild<QToolButton *>(QStringLiteral("befFontSize(2)"))->text(), QStringLiteral("12"));
        QVERIFY(!z.findChild<QCheckBox *>(QStringLiteral("Abbruch"))->isChecked());
        QCOMPARE(z.Text->font().pointSizeF(), 13.0);
        const struct
        {
            const char *name, *text, *taste;
        } menue[] = {{"mnuOk", "&Ok", "F12"},
                     {"mnuAbbrechen", "&Abbrechen", ""},
                     {"mnuTxtPrint", "&Ausdrucken", "Ctrl+P"},
                     {"mnuSchriftSize(0)", "&Kleiner", "F5"},
                     {"mnuSchriftSize(1)", "&Größer", "F6"},
                     {"mnuSchriftSize(2)", "12 Punkt", "F7"},
                     {"mnuSchriftSize(3)", "15 Punkt", "F8"}};
        for (const auto &m : menue) {
            auto *a = z.findChild<QAction *>(QString::fromUtf8(m.name));
            QVERIFY2(a, m.name);
            QCOMPARE(a->text(), QString::fromUtf8(m.text));
            QCOMPARE(a->shortcut().toString(), QString::fromUtf8(m.taste));
        }
        const char *const panels[3][2] = {{"Status", "Allgemeiner Hinweis"},
                                          {"Position", "Aktuelle Position"},
                                          {"Prozent", "Auslastung der Eingabe"}};
        for (const auto &p : panels)
            QCOMPARE(z.StatusBar->findChild<QLabel *>(QString::fromLatin1(p[0]))->toolTip(), QString::fromUtf8(p[1]));
        QVERIFY(z.ZeitInfo->isActive());
        QCOMPARE(z.ZeitInfo->interval(), 3);
    }

    void status_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("prozent");
        QTest::addColumn<QString>("tipp");
        QTest::addColumn<double>("anteil");
        QTest::newRow("leer") << QString() << "keine Eingaben" << "0%"
                              << "0 Zeichen von 1.024 möglichen Zeichen belegt" << 0.0;
        QTest::newRow("Hallo") << "Hallo" << " 1. Zeile,  5 / 5 Zeichen " << "0%"
                               << "5 Zeichen von 1.024 möglichen Zeichen belegt" << 5.0 / 1024;
        QTest::newRow("1024") << QString(1024, u'x') << " 1. Zeile,  1024 / 1024 Zeichen " << "100%"
                              << "1.024 Zeichen von 1.024 möglichen Zeichen belegt" << 1.0;
    }
    void status()
    {
        QFETCH(QString, text);
        QFETCH(QString, position);
        QFETCH(QString, prozent);
        QFETCH(QString, tipp);
        QFETCH(double, anteil);
        ZoomText z;
        z.resize(600, 400);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        z.setMeldung(text, 1024, int(text.size()), 0);
        z.ZeitInfo_Timer();
        QCOMPARE(z.ZeitInfo->interval(), 1000);
        auto panel = [&](const char *key) { return z.StatusBar->findChild<QLabel *>(QString::fromLatin1(key)); };
        QCOMPARE(panel("Position")->text(), position);
        QCOMPARE(panel("Prozent")->text(), prozent);
        QCOMPARE(panel("Prozent")->toolTip(), tipp);
        QCOMPARE(panel("Status")->text(), QStringLiteral("Bereit"));
        QCOMPARE(z.bezProzent->text(), prozent);
        QCOMPARE(z.bezProzent->toolTip(), tipp);
        QCOMPARE(z.ShapeProzent2->width(), int(std::lround(z.ShapeProzent1->width() * anteil)));
    }

    // Line breaks count two: 255 lines "ab" with their breaks and "abcd" fill
    // 1024 as stored; neither a character nor a break fits any more.
    void grenze()
    {
        ZoomText z;
        QString text;
        for (int i = 0; i < 255; ++i)
            text += QStringLiteral("ab\n");
        text += QStringLiteral("abcd");
        z.setMeldung(text, 1024, 0, 0);
        QCOMPARE(z.gespeichert().size(), 1024);
        z.Text->moveCursor(QTextCursor::End);
        QTest::keyClicks(z.Text, QStringLiteral("xyz"));
        QCOMPARE(z.gespeichert().size(), 1024);
        QVERIFY(z.gespeichert().endsWith(QStringLiteral("abcd")));
        z.Text->moveCursor(QTextCursor::End);
        QTest::keyClick(z.Text, Qt::Key_Return);
        QCOMPARE(z.gespeichert().size(), 1024);
        // One character out makes room for one, not for a break.
        QTest::keyClick(z.Text, Qt::Key_Backspace);
        QTest::keyClick(z.Text, Qt::Key_Return);
        QCOMPARE(z.gespeichert().size(), 1023);
    }

    // A longer text of the caller loses nothing: it may shrink, and what is
    // typed into it is taken back.
    void laengererTextBleibt()
    {
        ZoomText z;
        const QString lang = QStringLiteral("0123456789").repeated(150);
        z.setMeldung(lang, 1024, 700, 0);
        QTest::keyClicks(z.Text, QStringLiteral("xyz"));
        QCOMPARE(z.Text->toPlainText(), lang);
        QTest::keyClick(z.Text, Qt::Key_Backspace);
        QTest::keyClicks(z.Text, QStringLiteral("xyz"));
        QCOMPARE(z.Text->toPlainText(), QString(lang).remove(699, 1));
    }

    // Pasting fills up to the same limit as typing: what is pasted beyond it
    // is cut, and nothing before it; a line break counts two.
    void einfuegenBisZurGrenze_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("ende");
        QTest::newRow("Zeichen") << QString(1000, u'a') << QString(100, u'b') << QString(24, u'b');
        QTest::newRow("Zeilen") << QString(1000, u'a') << QStringLiteral("xy\r\n").repeated(7)
                                << QStringLiteral("xy\n").repeated(6);
        QTest::newRow("leer") << QString() << QString(2000, u'c') << QString(1024, u'c');
    }
    void einfuegenBisZurGrenze()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, ablage);
        QFETCH(QString, ende);
        ZoomText z;
        z.setMeldung(vorher, 1024, int(vorher.size()), 0);
        QApplication::clipboard()->setText(ablage);
        z.Text->setFocus();
        QTest::keyClick(z.Text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(z.gespeichert().size(), 1024);
        QCOMPARE(z.Text->toPlainText(), vorher + ende);
    }

    void datumUndZeit()
    {
        ZoomText z;
        z.show();
        z.setMeldung(QStringLiteral("Am  um "), 1024, 3, 0);
        QTest::keyClick(z.Text, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(z.Text->toPlainText(), QStringLiteral("Am 01.03.2026  um "));
        z.Text->moveCursor(QTextCursor::End);
        QTest::keyClick(z.Text, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(z.Text->toPlainText(), QStringLiteral("Am 01.03.2026  um 09:05 "));
        // A selection is replaced.
        z.setMeldung(QStringLiteral("alt"), 1024, 0, 3);
        QTest::keyClick(z.Text, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(z.Text->toPlainText(), QStringLiteral("01.03.2026 "));
    }

    void schrift_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("taste");
        QTest::addColumn<double>("ende");
        QTest::newRow("F5") << 13.0 << int(Qt::Key_F5) << 12.0;
        QTest::newRow("F6") << 13.0 << int(Qt::Key_F6) << 14.0;
        QTest::newRow("F5 bei 4") << 4.0 << int(Qt::Key_F5) << 4.0;
        QTest::newRow("F6 bei 99") << 99.0 << int(Qt::Key_F6) << 99.0;
        QTest::newRow("F7") << 20.0 << int(Qt::Key_F7) << 12.0;
        QTest::newRow("F8") << 20.0 << int(Qt::Key_F8) << 15.0;
    }
    void schrift()
    {
        QFETCH(double, start);
        QFETCH(int, taste);
        QFETCH(double, ende);
        ZoomText z;
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QApplication::setActiveWindow(&z);
        QFont f = z.Text->font();
        f.setPointSizeF(start);
        z.Text->setFont(f);
        z.Text->setFocus();
        QTest::keyClick(z.Text, Qt::Key(taste));
        QCOMPARE(z.Text->font().pointSizeF(), ende);
    }

    void knoepfe()
    {
        ZoomText z;
        QTest::mouseClick(z.befFontSize[1], Qt::LeftButton);
        QCOMPARE(z.Text->font().pointSizeF(), 14.0);
        QTest::mouseClick(z.befFontSize[0], Qt::LeftButton);
        QTest::mouseClick(z.befFontSize[0], Qt::LeftButton);
        QCOMPARE(z.Text->font().pointSizeF(), 12.0);
        QTest::mouseClick(z.befFontSize[1], Qt::LeftButton);
        QTest::mouseClick(z.befFontSize[2], Qt::LeftButton);
        QCOMPARE(z.Text->font().pointSizeF(), 12.0);
    }

    // Take-over (button, F12, close box) stores the size; Esc and cancel store nothing.
    void schliessen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("abbruch");
        QTest::newRow("befOk") << "befOk" << false;
        QTest::newRow("F12") << "F12" << false;
        QTest::newRow("Schließfeld") << "close" << false;
        QTest::newRow("Esc") << "Esc" << true;
        QTest::newRow("befAbbrechen") << "befAbbrechen" << true;
    }
    void schliessen()
    {
        QFETCH(QString, weg);
        QFETCH(bool, abbruch);
        ZoomText z;
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QApplication::setActiveWindow(&z);
        z.Text->setFocus();
        z.mnuSchriftSize_Click(1); // 14
        if (weg == u"F12")
            QTest::keyClick(z.Text, Qt::Key_F12);
        else if (weg == u"Esc")
            QTest::keyClick(z.Text, Qt::Key_Escape);
        else if (weg == u"close")
            z.close();
        else
            QTest::mouseClick(z.findChild<QPushButton *>(weg), Qt::LeftButton);
        QVERIFY(!z.isVisible());
        QCOMPARE(z.Abbruch->isChecked(), abbruch);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("ZoomFntSize")),
                 abbruch ? QString() : QStringLiteral("1400"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("ZoomForm_Links")).isEmpty(), abbruch);
    }

    void groesseGelesen()
    {
        IniWrite(QString(), QString(), QStringLiteral("ZoomFntSize"), QStringLiteral("1650"));
        ZoomText z;
        QCOMPARE(z.Text->font().pointSizeF(), 16.5);
    }

    void drucken()
    {
        Aufnahmen auf;
        testDruckerEinrichten(auf);
        ZoomText z;
        z.setWindowTitle(QStringLiteral("Zoom (Delvor-Meldung für den 01.03.2026)"));
        z.setMeldung(QStringLiteral("Zeile eins\nZeile zwei"), 1024, 0, 0);
        z.findChild<QAction *>(QStringLiteral("mnuTxtPrint"))->trigger();
        const QList<QStringList> docs = auf.dokumente();
        QCOMPARE(docs.size(), 1);
        const QString gedruckt = docs.first().join(u' ');
        QVERIFY2(gedruckt.simplified().startsWith(QStringLiteral("Zoom (Delvor- Meldung für den 01.03.2026) Zeile eins")),
                 qPrintable(gedruckt));
        QVERIFY(gedruckt.contains(QStringLiteral("zwei")));
        QVERIFY(Dialog::shown().isEmpty());
        // No working printer: a German message, the window stays.
        DruckerTest::setFabrik([](const QString &, const QString &) {
            auto a = std::make_unique<AufzeichnungsAusgabe>();
            a->fehlschlagen << QStringLiteral("begin");
            return std::unique_ptr<DruckAusgabe>(std::move(a));
        });
        z.show();
        Dialog::queueAnswer(Dialog::OK);
        z.mnuTxtPrint_Click();
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.startsWith(QStringLiteral("Der Text konnte nicht gedruckt werden.")));
        QVERIFY(z.isVisible());
        testDruckerAbbauen();
    }

    // With no printer the text goes to a PDF file, and a box says where.
    void druckenOhneDrucker()
    {
        DruckerTest::setDrucker({});
        ZoomText z;
        z.setMeldung(QStringLiteral("Zeile eins"), 1024, 0, 0);
        Dialog::clearShown();
        z.mnuTxtPrint_Click();
        DruckerTest::zuruecksetzen();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Zoom drucken"));
        const QString vorne = QStringLiteral("Ausdruck gespeichert als ");
        QVERIFY2(boxen[0].text.startsWith(vorne), qPrintable(boxen[0].text));
        QVERIFY(QFile::exists(boxen[0].text.mid(vorne.size())));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiZoomText)
#include "gui_zoomtext.moc"
