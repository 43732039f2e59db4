// The text search dialog opened from the editor's menu: controls, the found
// line, the not-found box with the dialog staying open, the history, the
// repeated search and the ways to cancel.
#include "EditorTest.h"

#include "Suchen.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

using Eingabe::Suchen;

namespace {

const QStringList kRecords = {
    rec(QStringLiteral("20260301"), QStringLiteral("Zahnarzt")),    // 0
    rec(QStringLiteral("20260302"), QStringLiteral("Elternabend")), // 1
    rec(QStringLiteral("20260303"), QStringLiteral("Chor")),        // 2
    rec(QStringLiteral("20260304"), QStringLiteral("ZAHNARZT Kontrolle")), // 3
};

// Runs f on the visible search dialog as soon as it shows, inside its modal
// loop; an f that returns false is asked again at the next tick.
template<class F>
void sobaldOffen(F f)
{
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Suchen *>(w); d && d->isVisible() && QApplication::activeModalWidget() == d) {
                bool fertig = true;
                if constexpr (std::is_void_v<std::invoke_result_t<F, Suchen *>>)
                    f(d);
                else
                    fertig = f(d);
                if (fertig) {
                    t->stop();
                    t->deleteLater();
                    // A check that failed inside f leaves the dialog open.
                    if (d->isVisible())
                        d->BefAbbruch_Click();
                }
                return;
            }
    });
    t->start();
}

void suchen(Suchen *d, const QString &text)
{
    d->KomSuche->setEditText(text);
    d->Zeit_Timer();
    QVERIFY(d->BefSuche->isEnabled());
    QTest::mouseClick(d->BefSuche, Qt::LeftButton);
}

} // namespace

class GuiSuchen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void steuerelemente()
    {
        Editor e(kRecords);
        sobaldOffen([](Suchen *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Terminsuche"));
            QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("Rahmen2"))->title(), QStringLiteral("Suche nach"));
            QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("Rahmen1"))->title(), QStringLiteral("Suchrichtung"));
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("BefSucheDatum"))->text(),
                     QStringLiteral("Suche nach &Datum"));
            auto *ab = d->findChild<QRadioButton *>(QStringLiteral("OptRichtung(0)"));
            auto *auf = d->findChild<QRadioButton *>(QStringLiteral("OptRichtung(1)"));
            QCOMPARE(ab->text(), QStringLiteral("abwärts"));
            QCOMPARE(auf->text(), QStringLiteral("aufwärts"));
            QVERIFY(ab->isChecked());
            auto *suche = d->findChild<QPushButton *>(QStringLiteral("BefSuche"));
            QCOMPARE(suche->text(), QStringLiteral("&Suchen"));
            QVERIFY(suche->isDefault());
            QVERIFY(!suche->isEnabled()); // the text is empty
            QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("BefAbbruch"))->text(), QStringLiteral("&Abbrechen"));
            QVERIFY(d->findChild<QComboBox *>(QStringLiteral("KomSuche"))->currentText().isEmpty());
            QCOMPARE(d->Rueckgabe, QStringLiteral("-1"));
            // A fixed dialog frame: no size to drag, so no maximise either.
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QVERIFY(e.w->suchenFenster());
        QVERIFY(!e.w->suchenFenster()->isVisible());
    }

    // Found: the line becomes current; wrap-around; the current line last.
    void gefunden()
    {
        Editor e(kRecords);
        e.waehlen(0);
        sobaldOffen([](Suchen *d) { suchen(d, QStringLiteral("zahnarzt")); });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 3);
        QCOMPARE(e.datum()->text(), QStringLiteral("04.03.2026"));
        // From line 3 on, past the end, to line 0.
        sobaldOffen([](Suchen *d) { suchen(d, QStringLiteral("zahnarzt")); });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 0);
        // Only the current line holds "chor": found after all others.
        e.waehlen(2);
        sobaldOffen([](Suchen *d) { suchen(d, QStringLiteral("Chor")); });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 2);
        QCOMPARE(e.w->LastSearchText, QStringLiteral("Chor"));
        QVERIFY(Dialog::shown().isEmpty());
    }

    // Opened from the quick search and left by Return: the key's release,
    // which reaches the quick search box, does not search there on.
    void ausSchnellsuche()
    {
        Editor e(kRecords);
        auto *schnell = e.feld<QLineEdit>(QStringLiteral("txtSuche"));
        schnell->setFocus();
        QTest::keyClicks(schnell, QStringLiteral("chor"));
        QCOMPARE(e.model().ListIndex, 2);
        sobaldOffen([](Suchen *d) {
            d->KomSuche->setEditText(QStringLiteral("zahnarzt"));
            d->Zeit_Timer();
            QTest::keyPress(d->KomSuche->lineEdit(), Qt::Key_Return);
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 3);
        QTest::keyRelease(schnell, Qt::Key_Return);
        QCOMPARE(e.model().ListIndex, 3);
        // A key typed there still searches on.
        QTest::keyClick(schnell, Qt::Key_End);
        QCOMPARE(e.model().ListIndex, 2);
    }

    void aufwaerts()
    {
        Editor e(kRecords);
        e.waehlen(1);
        sobaldOffen([](Suchen *d) {
            d->OptRichtung[1]->setChecked(true);
            suchen(d, QStringLiteral("03.2026"));
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 0);
        // The direction stays for the next opening.
        sobaldOffen([](Suchen *d) {
            QVERIFY(d->OptRichtung[1]->isChecked());
            suchen(d, QStringLiteral("03.2026"));
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 3);
    }

    // Not found: the box, the dialog stays open with its text; then Esc
    // leaves the current line as it was.
    void nichtGefunden()
    {
        Editor e(kRecords);
        e.waehlen(1);
        // The box carries the editor's caption, as the program frame sets it.
        Dialog::setProgrammTitel(QStringLiteral("Delvor Eingabe"));
        const auto zurueck = qScopeGuard([] { Dialog::setProgrammTitel(QString()); });
        Dialog::queueAnswer(Dialog::OK);
        bool offen = false;
        QString text;
        sobaldOffen([&](Suchen *d) {
            suchen(d, QStringLiteral("Urlaub"));
            offen = d->isVisible();
            text = d->KomSuche->currentText();
            QCOMPARE(d->Rueckgabe, QStringLiteral("-1"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QVERIFY(offen);
        QCOMPARE(text, QStringLiteral("Urlaub"));
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().first();
        QCOMPARE(box.text, QStringLiteral("Suche nach »Urlaub« war erfolglos."));
        QCOMPARE(box.title, QStringLiteral("Delvor Eingabe"));
        QCOMPARE(box.style, int(Dialog::OKOnly | Dialog::Exclamation));
        QCOMPARE(e.model().ListIndex, 1);
        QCOMPARE(e.w->suchenFenster()->Rueckgabe, QStringLiteral("-1"));
    }

    // "[abc" is looked for as it stands: it finds nothing here and matches
    // no line by accident.
    void unvollstaendigesMuster()
    {
        Editor e(kRecords);
        e.waehlen(0);
        Dialog::queueAnswer(Dialog::OK);
        sobaldOffen([](Suchen *d) {
            suchen(d, QStringLiteral("[abc"));
            d->BefAbbruch_Click();
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(boxen(QStringLiteral("»[abc«")).size(), 1);
        QCOMPARE(e.model().ListIndex, 0);
    }

    // Three searches: the newest first, in the box and in "Suche"; a text in
    // another case moves to the top once; read again by the next run.
    void verlauf()
    {
        {
            Editor e(kRecords);
            for (const char *s : {"Chor", "Eltern", "chor"}) {
                const QString text = QString::fromUtf8(s);
                sobaldOffen([text](Suchen *d) { suchen(d, text); });
                e.befehl(QStringLiteral("PulSuchen"));
            }
            QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Suche")),
                     QStringLiteral("chor;Eltern;"));
            QComboBox *kom = e.w->suchenFenster()->KomSuche;
            QCOMPARE(kom->count(), 2);
            QCOMPARE(kom->itemText(0), QStringLiteral("chor"));
            QCOMPARE(kom->itemText(1), QStringLiteral("Eltern"));
        }
        // A new run reads the key when the dialog loads; never more than nine.
        Editor e(kRecords);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Suche"), QStringLiteral("a;b;c;d;e;f;g;h;i;"));
        QStringList eintraege;
        sobaldOffen([&](Suchen *d) {
            for (int i = 0; i < d->KomSuche->count(); ++i)
                eintraege << d->KomSuche->itemText(i);
            suchen(d, QStringLiteral("Chor"));
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(eintraege.join(u';'), QStringLiteral("a;b;c;d;e;f;g;h;i"));
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Suche")),
                 QStringLiteral("Chor;a;b;c;d;e;f;g;h;"));
    }

    // The repeat searches at once with the last text, without a click.
    void wiederholen()
    {
        Editor e(kRecords);
        e.waehlen(0);
        e.w->LastSearchText = QStringLiteral("zahnarzt");
        e.befehl(QStringLiteral("PulSuchenWdhg"));
        QCOMPARE(e.model().ListIndex, 3);
        QCOMPARE(e.w->RepeatSearch, 0);
        e.befehl(QStringLiteral("PulSuchenWdhg"));
        QCOMPARE(e.model().ListIndex, 0);
        // Not found: the box shows, the dialog stays open.
        e.w->LastSearchText = QStringLiteral("Urlaub");
        Dialog::queueAnswer(Dialog::OK);
        bool offen = false;
        sobaldOffen([&](Suchen *d) {
            if (boxen(QStringLiteral("»Urlaub«")).isEmpty())
                return false; // the search has not run yet
            offen = d->isVisible();
            d->close();
            return true;
        });
        e.befehl(QStringLiteral("PulSuchenWdhg"));
        QVERIFY(offen);
        QCOMPARE(e.model().ListIndex, 0);
        QCOMPARE(e.w->suchenFenster()->Rueckgabe, QStringLiteral("-1"));
    }

    // A repeat before any search opens the dialog empty and stays asked for:
    // the next text search with a text preset searches at once.
    void wiederholenOhneText()
    {
        Editor e(kRecords);
        e.waehlen(0);
        QString vorbelegt = QStringLiteral("?");
        sobaldOffen([&](Suchen *d) { vorbelegt = d->KomSuche->currentText(); });
        e.befehl(QStringLiteral("PulSuchenWdhg"));
        QCOMPARE(vorbelegt, QString());
        QCOMPARE(e.w->RepeatSearch, 1);
        QCOMPARE(e.model().ListIndex, 0);
        // A dialog that waits for a click after all is closed, not waited on.
        QTimer wache;
        wache.setSingleShot(true);
        QObject::connect(&wache, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Suchen *>(w); d && d->isVisible())
                    d->BefAbbruch_Click();
        });
        wache.start(3000);
        e.w->LastSearchText = QStringLiteral("zahnarzt");
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(e.model().ListIndex, 3);
        QCOMPARE(e.w->RepeatSearch, 0);
    }

    // The date button only fills the box; the search finds that day's line.
    void datum()
    {
        Editor e(kRecords);
        e.waehlen(0);
        QString caption;
        e.w->setDatumswahl([&](const QString &c, const QDate &) -> std::optional<Tagwahl> {
            caption = c;
            return Tagwahl(QDate(2026, 3, 3), true);
        });
        QString nachWahl;
        sobaldOffen([&](Suchen *d) {
            QTest::mouseClick(d->BefSucheDatum, Qt::LeftButton);
            nachWahl = d->KomSuche->currentText();
            QVERIFY(d->isVisible());
            d->Zeit_Timer();
            QTest::mouseClick(d->BefSuche, Qt::LeftButton);
        });
        e.befehl(QStringLiteral("PulSuchen"));
        QCOMPARE(caption, QStringLiteral("Nach welchem Datum soll gesucht werden?"));
        QCOMPARE(nachWahl, QStringLiteral("03.03.2026"));
        QCOMPARE(e.model().ListIndex, 2);
    }
};

DELVOR_TEST_GUI_MAIN(GuiSuchen)
#include "gui_suchen.moc"
