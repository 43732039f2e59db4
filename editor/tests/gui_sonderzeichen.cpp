// The special characters window: the sets, choosing characters into the
// text, clearing, cancel and insert.
#include "Dialog.h"
#include "Sonderzeichen.h"
#include "TestUmgebung.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using Eingabe::Sonderzeichen;

class GuiSonderzeichen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aufbau()
    {
        Sonderzeichen s;
        QCOMPARE(s.windowTitle(), QStringLiteral("Sonderzeichen einfügen"));
        const char *const knoepfe[][2] = {{"befKopieren", "&Kopieren"}, {"BefLöschen", "&Löschen"},
                                         {"BefOk", "&Einfügen"}, {"BefAbbruch", "&Abbrechen"}};
        for (const auto &k : knoepfe)
            QCOMPARE(s.findChild<QPushButton *>(QString::fromUtf8(k[0]))->text(), QString::fromUtf8(k[1]));
        auto *satz = s.findChild<QComboBox *>(QStringLiteral("ComboSatz"));
        QCOMPARE(satz->count(), 7);
        QCOMPARE(satz->currentIndex(), 0);
        // The list shows the names only, and is no wider than they need.
        QStringList namen;
        for (int i = 0; i < satz->count(); ++i)
            namen << satz->itemText(i);
        QCOMPARE(namen, (QStringList{QStringLiteral("Alle"), QStringLiteral("Deutsch"), QStringLiteral("Dänisch"),
                                     QStringLiteral("Spanisch"), QStringLiteral("Zeichen"), QStringLiteral("Zahlen"),
                                     QStringLiteral("Paarweise")}));
        QVERIFY(satz->view()->sizeHintForColumn(0) <= satz->fontMetrics().horizontalAdvance(QStringLiteral("Paarweise")) + 100);
        QVERIFY(!satz->isEditable());
        auto *liste = s.findChild<QListWidget *>(QStringLiteral("Liste"));
        QCOMPARE(liste->count(), 162);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("  "));
        QStringList eintraege;
        for (int i = 0; i < liste->count(); ++i)
            eintraege << liste->item(i)->text();
        for (const char *z : {" ;", " €", " ß", " ÿ"})
            QVERIFY2(eintraege.contains(QString::fromUtf8(z)), z);
        QCOMPARE(liste->currentRow(), 0);
        QVERIFY(s.findChild<QLineEdit *>(QStringLiteral("Text"))->text().isEmpty());
    }

    // A character chosen twice stands twice; Space and Enter in the list
    // choose as the button does.
    void waehlen()
    {
        Sonderzeichen s;
        s.show();
        s.ComboSatz->setCurrentIndex(1); // Deutsch
        QCOMPARE(s.Liste->count(), 7);
        s.Liste->setCurrentRow(6); // ß
        QTest::mouseClick(s.befKopieren, Qt::LeftButton);
        QTest::mouseClick(s.befKopieren, Qt::LeftButton);
        QCOMPARE(s.Text->text(), QStringLiteral("ßß"));
        s.Liste->setCurrentRow(0);
        QTest::keyClick(s.Liste, Qt::Key_Space);
        QTest::keyClick(s.Liste, Qt::Key_Return);
        QCOMPARE(s.Text->text(), QStringLiteral("ßßää"));
        QCOMPARE(s.Text->cursorPosition(), 4);
        QVERIFY(s.isVisible()); // Enter chose a character, it did not close
        QTest::mouseClick(s.BefLoeschen, Qt::LeftButton);
        QVERIFY(s.Text->text().isEmpty());
    }

    void schliessen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("text");
        QTest::newRow("Einfügen") << "BefOk" << "€";
        QTest::newRow("Abbrechen") << "BefAbbruch" << "";
        QTest::newRow("Esc") << "Esc" << "";
        QTest::newRow("Schließfeld") << "close" << "";
    }
    void schliessen()
    {
        QFETCH(QString, weg);
        QFETCH(QString, text);
        Sonderzeichen s;
        s.show();
        s.ComboSatz->setCurrentIndex(4); // Zeichen
        s.Liste->setCurrentRow(7);
        s.befKopieren_Click();
        QCOMPARE(s.Text->text(), QStringLiteral("€"));
        if (weg == u"Esc")
            QTest::keyClick(s.Liste, Qt::Key_Escape);
        else if (weg == u"close")
            s.close();
        else
            QTest::mouseClick(s.findChild<QPushButton *>(weg), Qt::LeftButton);
        QVERIFY(!s.isVisible());
        QCOMPARE(s.Text->text(), text);
    }
};

DELVOR_TEST_GUI_MAIN(GuiSonderzeichen)
#include "gui_sonderzeichen.moc"
