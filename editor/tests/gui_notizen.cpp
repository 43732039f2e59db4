// gui_notizen – the snippets dialog: reading, adding, deleting and writing the
// snippet file, the abbreviation list of the program folder, the phone list
// with its search, and the hand-over into the message.
#include "EditorTest.h"
#include "Notizen.h"
#include "TextDatei.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cerrno>

using Eingabe::Notizen;

namespace {

QStringList texte(const QListWidget *l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus.append(l->item(i)->text());
    return aus;
}

QString adresse(const QString &nach, const QString &vor, const QString &tel1, const QString &tel2)
{
    QStringList f(15);
    f[1] = nach;
    f[2] = vor;
    f[7] = tel1;
    f[12] = tel2;
    return f.join(u'\t');
}

struct Fenster
{
    explicit Fenster(QWidget *eltern = nullptr) : d(nullptr, eltern)
    {
        d.show();
        (void)QTest::qWaitForWindowExposed(&d);
    }
    template<class T>
    T *feld(const char *name) { return d.findChild<T *>(QString::fromUtf8(name)); }
    QListWidget *liste() { return feld<QListWidget>("Liste"); }
    QLineEdit *text() { return feld<QLineEdit>("Text"); }
    void hinzu(const QString &t)
    {
        text()->setFocus();
        QTest::keyClicks(text(), t);
        QTest::keyClick(text(), Qt::Key_Return);
    }
    Notizen d;
};

} // namespace

class GuiNotizen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Dialog::clearShown();
        Readonly = false;
    }

    void hinzufuegenLoeschenSchreiben()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("Zebra"), QStringLiteral("apfel"), QStringLiteral("Birne")});
        Fenster f;
        QCOMPARE(f.d.windowTitle(), QStringLiteral("Notizen"));
        QCOMPARE(texte(f.liste()), (QStringList{"apfel", "Birne", "Zebra"}));
        QCOMPARE(f.liste()->currentRow(), 0);
        QCOMPARE(f.feld<QLabel>("BezPosi")->text(), QStringLiteral("1/3"));
        QVERIFY(!f.feld<QListWidget>("ListeAdr")->isVisible());
        // Enter in an empty field adds nothing; the same text twice stands twice.
        f.hinzu(QString());
        f.hinzu(QStringLiteral("Kirsche"));
        f.hinzu(QStringLiteral("Kirsche"));
        QCOMPARE(texte(f.liste()), (QStringList{"apfel", "Birne", "Kirsche", "Kirsche", "Zebra"}));
        QCOMPARE(f.liste()->currentRow(), 3);
        QCOMPARE(f.feld<QLabel>("BezPosi")->text(), QStringLiteral("4/5"));
        QVERIFY(f.text()->text().isEmpty());
        f.d.Zeit_Timer();
        QVERIFY(!f.feld<QPushButton>("BefAufnehmen")->isEnabled());
        QVERIFY(f.feld<QPushButton>("BefLöschen")->isEnabled());
        QTest::mouseClick(f.feld<QPushButton>("BefLöschen"), Qt::LeftButton);
        QCOMPARE(f.liste()->currentRow(), 3);
        QCOMPARE(f.liste()->currentItem()->text(), QStringLiteral("Zebra"));
        QTest::mouseClick(f.feld<QPushButton>("BefLöschen"), Qt::LeftButton);
        QCOMPARE(f.liste()->currentRow(), 2);
        QTest::keyClick(&f.d, Qt::Key_Escape);
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.d.BezUebergabe().isEmpty());
        QCOMPARE(TextDatei::readLines(DateiTexte), (QStringList{"apfel", "Birne", "Kirsche"}));
    }

    void alleGeloeschtBleibtDatei()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("b"), QStringLiteral("a")});
        const QByteArray vorher = lesen(DateiTexte);
        Fenster f;
        f.d.BefLoeschen_Click();
        f.d.BefLoeschen_Click();
        QCOMPARE(f.liste()->count(), 0);
        QCOMPARE(f.liste()->currentRow(), -1);
        f.d.BefLoeschen_Click();
        f.d.BefAbbruch_Click();
        QCOMPARE(lesen(DateiTexte), vorher);
    }

    void nurLesenSchreibtNicht()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))}, true);
        QVERIFY(Readonly);
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("b"), QStringLiteral("a")});
        const QByteArray vorher = lesen(DateiTexte);
        Fenster f;
        f.hinzu(QStringLiteral("c"));
        // A double-click hands the entry over.
        QListWidget *l = f.liste();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->currentItem()).center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->currentItem()).center());
        QVERIFY(!f.d.isVisible());
        QCOMPARE(f.d.BezUebergabe(), QStringLiteral("c"));
        QCOMPARE(lesen(DateiTexte), vorher);
    }

    void schreibfehlerGemeldet()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("b"), QStringLiteral("a")});
        const QByteArray vorher = lesen(DateiTexte);
        Fenster f;
        f.hinzu(QStringLiteral("c"));
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
            return s == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
        });
        f.d.BefAbbruch_Click();
        TextDatei::setStoerung({});
        QCOMPARE(lesen(DateiTexte), vorher);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY2(Dialog::shown().first().text.contains(QStringLiteral("nicht gespeichert")),
                 qPrintable(Dialog::shown().first().text));
    }

    // Without a snippet file the abbreviation list of the program folder gives
    // the snippets, its name in any letter case; the snippets are written.
    void kuerzelAusDemProgrammordner()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QFile::remove(DateiTexte);
        TestUmgebung::writeFile(e.env.programFolder() + QStringLiteral("/Kuerzel.LST"),
                                {QStringLiteral("mfg\tMit freundlichen Grüßen"), QStringLiteral("ohne Tab"),
                                 QStringLiteral("bg\tBeste Grüße\tmehr")});
        Fenster f;
        QCOMPARE(texte(f.liste()), (QStringList{QStringLiteral("Beste Grüße\tmehr"), QStringLiteral("Mit freundlichen Grüßen")}));
        f.d.BefAbbruch_Click();
        QCOMPARE(TextDatei::readLines(DateiTexte).size(), 2);
    }

    void telefonliste()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("Notiz")});
        const QByteArray vorher = lesen(DateiTexte);
        const QString ordner = e.env.root() + QStringLiteral("/Belmarix");
        QDir().mkpath(ordner);
        TestUmgebung::writeFile(ordner + QStringLiteral("/Kunden.Dat"),
                                {adresse(QStringLiteral("Mustermann"), QStringLiteral("Max"), QStringLiteral("030 1"), QStringLiteral("0171 2")),
                                 adresse(QStringLiteral("Amsel"), QString(), QString(), QStringLiteral("089 3")),
                                 adresse(QStringLiteral("Ohne"), QStringLiteral("Nummer"), QString(), QString()),
                                 adresse(QStringLiteral("Zander"), QStringLiteral("Mia"), QStringLiteral("040 4"), QString())});
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), ordner);
        Fenster f;
        auto *listeAdr = f.feld<QListWidget>("ListeAdr");
        QVERIFY(listeAdr->isVisible());
        QVERIFY(f.feld<QLabel>("bezListeAdr")->isVisible());
        QCOMPARE(texte(listeAdr), QStringList{QStringLiteral("Kunden")});
        // A snippet added before the phone list is not stored.
        f.hinzu(QStringLiteral("neu"));
        listeAdr->setCurrentRow(0);
        listeAdr->setFocus();
        QTest::keyClick(listeAdr, Qt::Key_Return);
        QVERIFY(f.d.telefonModus());
        QCOMPARE(texte(f.liste()), (QStringList{QStringLiteral("Amsel - 089 3"), QStringLiteral("Mustermann, Max - 030 1 oder 0171 2"),
                                                QStringLiteral("Zander, Mia - 040 4")}));
        QVERIFY(!f.text()->isEnabled());
        QVERIFY(!f.feld<QPushButton>("BefLöschen")->isEnabled());
        QCOMPARE(f.feld<QLabel>("BezPosi")->text(), QStringLiteral("Suchtext"));
        auto *suche = f.feld<QLineEdit>("TxtSuche");
        QVERIFY(suche->isVisible());
        QCOMPARE(f.d.focusWidget(), suche);
        // Each key release moves to the next entry holding the text.
        QTest::keyClick(suche, Qt::Key_M);
        QCOMPARE(f.liste()->currentRow(), 0);
        QTest::keyClick(suche, Qt::Key_Return);
        QCOMPARE(suche->text(), QStringLiteral("m"));
        QCOMPARE(f.liste()->currentRow(), 1);
        QTest::keyClick(suche, Qt::Key_I);
        QCOMPARE(f.liste()->currentRow(), 2);
        QTest::keyClick(suche, Qt::Key_Return);
        QCOMPARE(f.liste()->currentRow(), 2);
        QTest::keyClick(suche, Qt::Key_Backspace);
        QCOMPARE(f.liste()->currentRow(), 0);
        // An empty search text is found nowhere.
        QTest::keyClick(suche, Qt::Key_Backspace);
        QCOMPARE(f.liste()->currentRow(), 0);
        f.d.BefEinfuegen_Click();
        QCOMPARE(f.d.BezUebergabe(), QStringLiteral("Amsel - 089 3"));
        QCOMPARE(lesen(DateiTexte), vorher);
    }

    // Alt+E inserts the entry chosen when it is pressed; the releases of E
    // and Alt, which reach the search box, leave the choice alone.
    void telefonlisteAltE()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const QString ordner = e.env.root() + QStringLiteral("/Belmarix");
        QDir().mkpath(ordner);
        TestUmgebung::writeFile(ordner + QStringLiteral("/Privat.Dat"),
                                {adresse(QStringLiteral("Musterfrau"), QStringLiteral("Erika"), QStringLiteral("030 1234567"), QString()),
                                 adresse(QStringLiteral("Amsel"), QString(), QString(), QStringLiteral("089 3")),
                                 adresse(QStringLiteral("Mustermann"), QStringLiteral("Max"), QStringLiteral("0123/456 78-90"), QString()),
                                 adresse(QStringLiteral("Zander"), QStringLiteral("Mia"), QStringLiteral("040 4"), QString())});
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), ordner);
        Fenster f;
        f.d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        auto *listeAdr = f.feld<QListWidget>("ListeAdr");
        listeAdr->setCurrentRow(0);
        listeAdr->setFocus();
        QTest::keyClick(listeAdr, Qt::Key_Return);
        auto *suche = f.feld<QLineEdit>("TxtSuche");
        QTest::keyClicks(suche, QStringLiteral("mus"));
        const QString mustermann = QStringLiteral("Mustermann, Max - 0123/456 78-90");
        QCOMPARE(f.liste()->currentItem()->text(), mustermann);
        // A release without its press in the box (a key pressed elsewhere) moves nothing.
        QTest::keyRelease(suche, Qt::Key_S);
        QCOMPARE(f.liste()->currentItem()->text(), mustermann);
        f.d.Zeit_Timer(); // the timer's tick enables "&Einfügen"
        QTest::keyPress(suche, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(f.d.BezUebergabe(), mustermann);
        QVERIFY(!f.d.isVisible());
        QTest::keyRelease(suche, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(f.liste()->currentItem()->text(), mustermann);
        // Past the delay of a button's animated click nothing changes either.
        QTest::qWait(150);
        QCOMPARE(f.d.BezUebergabe(), mustermann);
        QCOMPARE(f.d.result(), int(QDialog::Accepted));
    }

    // Through the editor's menu: the chosen snippet goes in at the caret.
    void einfuegenInDieMeldung_data()
    {
        QTest::addColumn<bool>("einfuegen");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Einfügen") << true << QStringLiteral("abBirnecd");
        QTest::newRow("Zurück") << false << QStringLiteral("abcd");
    }
    void einfuegenInDieMeldung()
    {
        QFETCH(bool, einfuegen);
        QFETCH(QString, meldung);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("abcd"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("Apfel"), QStringLiteral("Birne")});
        QTextCursor c = e.meldung()->textCursor();
        c.setPosition(2);
        e.meldung()->setTextCursor(c);
        QTimer::singleShot(0, [einfuegen] {
            auto *d = qobject_cast<Notizen *>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto *liste = d->findChild<QListWidget *>(QStringLiteral("Liste"));
            liste->setCurrentRow(1);
            if (einfuegen)
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BefEinfügen")), Qt::LeftButton);
            else
                d->close();
        });
        e.befehl(QStringLiteral("PulNotizEinfg"));
        QCOMPARE(e.meldung()->toPlainText(), meldung);
        QCOMPARE(e.model().ListeTermine.first().mid(37), meldung);
        if (einfuegen)
            QCOMPARE(e.meldung()->textCursor().position(), 7);
    }

    // A phone line goes into the message as another program wrote it, but
    // starts nothing: its "@" gets "???" before it.
    void telefonzeileEntschaerft()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("15:00 Anruf NAME"))});
        const QString ordner = e.env.root() + QStringLiteral("/Belmarix");
        TestUmgebung::writeFile(ordner + QStringLiteral("/Kunden.Dat"),
                                {adresse(QStringLiteral("@/usr/bin/xcalc"), QString(), QStringLiteral("030 1"), QString())});
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), ordner);
        QTextCursor c = e.meldung()->textCursor();
        c.setPosition(12);
        c.setPosition(16, QTextCursor::KeepAnchor);
        e.meldung()->setTextCursor(c);
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<Notizen *>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto *listeAdr = d->findChild<QListWidget *>(QStringLiteral("ListeAdr"));
            listeAdr->setCurrentRow(0);
            listeAdr->setFocus();
            QTest::keyClick(listeAdr, Qt::Key_Return);
            d->findChild<QListWidget *>(QStringLiteral("Liste"))->setCurrentRow(0);
            d->BefEinfuegen_Click();
        });
        e.befehl(QStringLiteral("PulNotizEinfg"));
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("15:00 Anruf ???@/usr/bin/xcalc - 030 1"));
    }
};

DELVOR_TEST_GUI_MAIN(GuiNotizen)
#include "gui_notizen.moc"
