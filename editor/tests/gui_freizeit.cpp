// The free-date search window: its controls, the four days with headings and
// colours, stepping by days and weeks, a date that is no date, the preview,
// the print of the four days, and the hand-over to a new appointment from the
// editor's menu.
#include "EditorTest.h"

#include "../../printing/tests/druck_helfer.h"
#include "Freizeit.h"
#include "Klang.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using Eingabe::Freizeit;
using namespace DruckHelfer;

namespace {

const QStringList kTermine = {
    rec(QStringLiteral("20240229"), QStringLiteral("Schalttag {Diff:01.03.2024}")),
    rec(QStringLiteral("20240302"), QStringLiteral("Markt")),
    rec(QStringLiteral("20240302"), QStringLiteral("Kino")),
    rec(QStringLiteral("20240312"), QStringLiteral("Zahnarzt")),
};

// Runs f on the free-date window as soon as it shows modally, active; a
// check that failed inside f leaves it open, so it is closed then.
void sobaldOffen(std::function<void(Freizeit *)> f)
{
    beimNaechsten<Freizeit>([f](Freizeit *d) {
        QApplication::setActiveWindow(d);
        f(d);
        if (d->isVisible())
            d->reject();
    });
}

QStringList zeilen(const QListWidget *liste)
{
    QStringList z;
    for (int i = 0; i < liste->count(); ++i)
        z << liste->item(i)->text();
    return z;
}

} // namespace

class GuiFreizeit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The editor's own fixture brings its home.
        if (QByteArray(QTest::currentTestFunction()) == "uebernahme")
            return;
        m_env = std::make_unique<TestUmgebung>();
        Uhr::setFixed(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        OrdnerInit();
        DateiPfadeSetzen();
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {QStringLiteral("[Einmalig]"), QStringLiteral("03.03.2024=Probetag")});
        m_pieps.clear();
        Klang::setPiepQuelle([this](Klang::Piep p) { m_pieps << int(p); });
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        Klang::zuruecksetzen();
        m_env.reset();
    }

    void steuerelemente()
    {
        Freizeit f(kTermine, QFont(), {});
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Terminsuche"));
        QCOMPARE(f.findChild<QGroupBox *>(QStringLiteral("Rahmen1"))->title(), QStringLiteral("Suche Termine für..."));
        const char *const texte[6] = {"< Tag", "&Tag >", "&heute", "< Woche", "&Woche >", "&Kalender"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.findChild<QPushButton *>(QStringLiteral("befDatum(%1)").arg(i))->text(),
                     QString::fromUtf8(texte[i]));
        QCOMPARE(f.findChild<QRadioButton *>(QStringLiteral("optBereich(0)"))->text(), QStringLiteral("&Meldebreich"));
        auto *datum = f.findChild<QRadioButton *>(QStringLiteral("optBereich(1)"));
        QCOMPARE(datum->text(), QStringLiteral("Termin&datum"));
        QVERIFY(datum->isChecked());
        auto *suchen = f.findChild<QPushButton *>(QStringLiteral("befSuchen"));
        QCOMPARE(suchen->text(), QStringLiteral("&Suchen"));
        QVERIFY(suchen->isDefault());
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("txtDatum"))->maxLength(), 10);
        QCOMPARE(f.txtDatum->text(), QStringLiteral("01.03.2024"));
        const struct
        {
            const char *name, *text, *taste;
        } menue[] = {{"mnuTerminNeu", "Termin über&nehmen", "F5"},
                     {"mnuPrnListe", "Termin-Liste &drucken", "Ctrl+P"},
                     {"mnuZurück", "&Zurück", "F12"}};
        for (const auto &m : menue) {
            auto *a = f.findChild<QAction *>(QString::fromUtf8(m.name));
            QVERIFY2(a, m.name);
            QCOMPARE(a->text(), QString::fromUtf8(m.text));
            QCOMPARE(a->shortcut().toString(), QString::fromUtf8(m.taste));
        }
        for (int k = 0; k < 4; ++k) {
            QVERIFY(f.findChild<QLabel *>(QStringLiteral("bezTag(%1)").arg(k)));
            QCOMPARE(f.findChild<QListWidget *>(QStringLiteral("listTag(%1)").arg(k))->font().pointSize(), 9);
        }
    }

    // The four days from today: headings, tooltips, lines, the green empty day.
    void vierTage()
    {
        Freizeit f(kTermine, QFont(), {});
        f.show();
        QCOMPARE(f.bezTag[0]->text(), QStringLiteral("Freitag, 1. März 2024 · 9. Woche · Keine Termine"));
        QCOMPARE(f.bezTag[1]->text(), QStringLiteral("Samstag, 2. März 2024 · 9. Woche · 2 Termine"));
        QCOMPARE(f.bezTag[2]->text(), QStringLiteral("Sonntag, 3. März 2024 · 9. Woche · Probetag · Keine Termine"));
        QCOMPARE(f.bezTag[3]->text(), QStringLiteral("Montag, 4. März 2024 · 10. Woche · Keine Termine"));
        QCOMPARE(f.bezTag[1]->toolTip(), f.bezTag[1]->text());
        QCOMPARE(zeilen(f.listTag[0]), QStringList{Eingabe::kKeineTermine});
        QCOMPARE(f.listTag[0]->palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(zeilen(f.listTag[1]),
                 (QStringList{QStringLiteral("02.03.2024 Markt"), QStringLiteral("02.03.2024 Kino")}));
        QVERIFY(f.listTag[1]->palette().color(QPalette::Text) != QColor(0, 128, 0));
    }

    // At the window's first size every heading is whole, holiday and count
    // included: a heading too long for its column wraps.
    void ueberschriftenGanz()
    {
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {QStringLiteral("[Einmalig]"), QStringLiteral("25.12.2026=1. Weihnachtsfeiertag"),
                                 QStringLiteral("26.12.2026=2. Weihnachtsfeiertag")});
        Uhr::setFixed(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
        QStringList termine;
        for (int i = 0; i < 12; ++i)
            termine << rec(QStringLiteral("20261225"), QStringLiteral("Besuch %1").arg(i));
        Freizeit f(termine, QFont(), {});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.bezTag[1]->text(),
                 QStringLiteral("Freitag, 25. Dezember 2026 · 52. Woche · 1. Weihnachtsfeiertag · 12 Termine"));
        for (QLabel *l : f.bezTag) {
            const bool passt = l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width()
                               || (l->wordWrap() && l->heightForWidth(l->width()) <= l->height());
            QVERIFY2(passt, qPrintable(QStringLiteral("%1: %2 × %3").arg(l->text()).arg(l->width()).arg(l->height())));
        }
    }

    void schritte_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("letzterKopf");
        QTest::newRow("< Tag im Schaltjahr") << "01.03.2024" << 0 << "29.02.2024"
                                             << "Sonntag, 3. März 2024 · 9. Woche · Probetag · Keine Termine";
        QTest::newRow("&Tag >") << "29.02.2024" << 1 << "01.03.2024"
                                << "Montag, 4. März 2024 · 10. Woche · Keine Termine";
        QTest::newRow("&heute") << "12.12.2030" << 2 << "01.03.2024"
                                << "Montag, 4. März 2024 · 10. Woche · Keine Termine";
        QTest::newRow("< Woche") << "08.03.2024" << 3 << "01.03.2024"
                                 << "Montag, 4. März 2024 · 10. Woche · Keine Termine";
        QTest::newRow("&Woche > vom Montag") << "04.03.2024" << 4 << "11.03.2024"
                                             << "Donnerstag, 14. März 2024 · 11. Woche · Keine Termine";
    }
    void schritte()
    {
        QFETCH(QString, start);
        QFETCH(int, knopf);
        QFETCH(QString, erster);
        QFETCH(QString, letzterKopf);
        Freizeit f(kTermine, QFont(), {});
        f.show();
        f.txtDatum->setText(start);
        QTest::mouseClick(f.befDatum[knopf], Qt::LeftButton);
        QCOMPARE(f.txtDatum->text(), erster);
        QCOMPARE(f.bezTag[3]->text(), letzterKopf);
        QVERIFY(m_pieps.isEmpty());
    }

    // A text that is no date changes nothing and sounds the warning; no day
    // is shown for it.
    void keinDatum_data()
    {
        QTest::addColumn<int>("knopf"); // -1: Enter (befSuchen)
        QTest::newRow("Enter") << -1;
        QTest::newRow("< Tag") << 0;
        QTest::newRow("&Woche >") << 4;
        QTest::newRow("&heute") << 2;
        QTest::newRow("&Kalender") << 5;
    }
    void keinDatum()
    {
        QFETCH(int, knopf);
        Freizeit f(kTermine, QFont(), {});
        f.show();
        const QString kopf = f.bezTag[0]->text();
        f.txtDatum->setText(QStringLiteral("31.02.2024"));
        if (knopf < 0)
            QTest::keyClick(f.txtDatum, Qt::Key_Return);
        else
            QTest::mouseClick(f.befDatum[knopf], Qt::LeftButton);
        QCOMPARE(f.txtDatum->text(), QStringLiteral("31.02.2024"));
        QCOMPARE(f.bezTag[0]->text(), kopf);
        QCOMPARE(zeilen(f.listTag[1]).size(), 2);
        QCOMPARE(m_pieps, QList<int>{int(Klang::Piep::Warnung)});
    }

    // A step past the calendar's last or first year changes nothing and
    // sounds the warning, instead of landing in another year.
    void randDesKalenders_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("knopf");
        QTest::newRow("&Woche > in 9999") << "28.12.9999" << 4;
        QTest::newRow("&Tag > on the last day") << "31.12.9999" << 1;
        QTest::newRow("< Tag in the year 100") << "01.01.0100" << 0;
    }
    void randDesKalenders()
    {
        QFETCH(QString, start);
        QFETCH(int, knopf);
        Freizeit f(kTermine, QFont(), {});
        f.show();
        f.txtDatum->setText(start);
        QTest::keyClick(f.txtDatum, Qt::Key_Return);
        const QString kopf = f.bezTag[0]->text();
        QVERIFY(m_pieps.isEmpty());
        QTest::mouseClick(f.befDatum[knopf], Qt::LeftButton);
        QCOMPARE(f.txtDatum->text(), start);
        QCOMPARE(f.bezTag[0]->text(), kopf);
        QCOMPARE(m_pieps, QList<int>{int(Klang::Piep::Warnung)});
    }

    void kalender()
    {
        QString caption;
        QDate start;
        Freizeit f(kTermine, QFont(), [&](const QString &c, const QDate &s) -> std::optional<Tagwahl> {
            caption = c;
            start = s;
            return Tagwahl(QDate(2024, 3, 12), true);
        });
        f.show();
        QTest::mouseClick(f.befDatum[5], Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Datum Terminsuche"));
        QCOMPARE(start, QDate(2024, 3, 1));
        QCOMPARE(f.txtDatum->text(), QStringLiteral("12.03.2024"));
        QCOMPARE(zeilen(f.listTag[0]), QStringList{QStringLiteral("12.03.2024 Zahnarzt")});
    }

    void meldebereich()
    {
        Freizeit f({rec(QStringLiteral("20240303"), QStringLiteral("Fest")).replace(8, 4, QStringLiteral("2T  "))},
                   QFont(), {});
        f.show();
        QCOMPARE(zeilen(f.listTag[0]), QStringList{Eingabe::kKeineTermine});
        QTest::mouseClick(f.optBereich[0], Qt::LeftButton);
        QCOMPARE(f.modus(), 0);
        QCOMPARE(zeilen(f.listTag[0]), QStringList{QStringLiteral("03.03.2024 Fest")});
        QCOMPARE(f.bezTag[0]->text(), QStringLiteral("Freitag, 1. März 2024 · 9. Woche · 1 Termin"));
    }

    // A double-click on a later day's line makes its date the first day; on
    // the empty-day line nothing happens; on the first day it previews.
    void doppelklick()
    {
        Freizeit f(kTermine, QFont(), {});
        f.show();
        f.listTag_DblClick(2, 0); // "*** keine Termine gefunden ***"
        QCOMPARE(f.txtDatum->text(), QStringLiteral("01.03.2024"));
        f.listTag_DblClick(1, 1);
        QCOMPARE(f.txtDatum->text(), QStringLiteral("02.03.2024"));
        QCOMPARE(zeilen(f.listTag[0]).size(), 2);
        QTest::mouseClick(f.befDatum[0], Qt::LeftButton);
        QTest::mouseClick(f.befDatum[0], Qt::LeftButton);
        QCOMPARE(f.txtDatum->text(), QStringLiteral("29.02.2024"));
        f.listTag_DblClick(0, 0);
        const QList<Dialog::Shown> gezeigt = Dialog::shown();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().title, QStringLiteral("Delvor-Terminvorschau 29.02.2024"));
        QCOMPARE(gezeigt.first().style, int(Dialog::OKOnly | Dialog::Information));
        QVERIFY2(gezeigt.first().text.startsWith(QStringLiteral("Schalttag ")), qPrintable(gezeigt.first().text));
        QVERIFY(!gezeigt.first().text.contains(u'{'));
    }

    // The print: all four days in order under the header of the first day.
    void drucken()
    {
        Aufnahmen auf;
        testDruckerEinrichten(auf);
        Freizeit f(kTermine, QFont(), {});
        f.show();
        QString caption;
        beimNaechsten<PrinterSet>([&](PrinterSet *d) {
            caption = d->windowTitle();
            QCOMPARE(d->presetName(), QStringLiteral("Delvor_Terminsuche"));
            d->bestaetigen();
        });
        f.mnuPrnListe->trigger();
        QCOMPARE(caption, QStringLiteral("Drucken - Delvor_Eingabe, Terminsuche"));
        const QList<QStringList> docs = auf.dokumente();
        QCOMPARE(docs.size(), 1);
        const QStringList &t = docs.first();
        QCOMPARE(t.at(1), QStringLiteral("Delvor, Terminsuche für 01.03.2024, Seite 1"));
        QStringList koepfe;
        for (const QString &z : t)
            if (z.contains(QStringLiteral(". Woche")))
                koepfe << z.section(u',', 0, 0);
        QCOMPARE(koepfe, (QStringList{QStringLiteral("Freitag"), QStringLiteral("Samstag"), QStringLiteral("Sonntag"),
                                      QStringLiteral("Montag")}));
        QVERIFY(t.contains(QStringLiteral("02.03.2024 Kino")));
        // A cancelled print dialog prints nothing.
        druckdialog(0);
        f.mnuPrnListe->trigger();
        QCOMPARE(auf.dokumente().size(), 1);
        testDruckerAbbauen();
    }

    // Without a printer the list goes to a PDF file, and a box says where.
    void druckenInPdf()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("frei.pdf"));
        DruckHelfer::inPdfDrucken(pfad);
        Freizeit f(kTermine, QFont(), {});
        f.show();
        druckdialog(1);
        f.mnuPrnListe->trigger();
        DruckerTest::zuruecksetzen();
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().at(0).text, QStringLiteral("Ausdruck gespeichert als ") + pfad);
        QCOMPARE(Dialog::shown().at(0).title, f.windowTitle());
    }

    // From the editor: F5 after stepping, or after typing a short date, hands
    // the shown first day over to a new appointment with "?", its date written
    // in full; Esc and F12 create nothing, nor does F5 on a text that is no
    // date. The new record is saved with the rest.
    void uebernahme_data()
    {
        QTest::addColumn<QString>("getippt"); // empty: one step "&Tag >"
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("datum"); // empty: nothing handed over
        QTest::newRow("F5") << "" << false << int(Qt::Key_F5) << "02.03.2026";
        QTest::newRow("getippt, Enter, F5") << "3.3.26" << true << int(Qt::Key_F5) << "03.03.2026";
        QTest::newRow("getippt, F5") << "3.3.26" << false << int(Qt::Key_F5) << "03.03.2026";
        QTest::newRow("kein Datum, F5") << "3.3.26 ?" << false << int(Qt::Key_F5) << "";
        QTest::newRow("Esc") << "" << false << int(Qt::Key_Escape) << "";
        QTest::newRow("F12") << "" << false << int(Qt::Key_F12) << "";
    }
    void uebernahme()
    {
        QFETCH(QString, getippt);
        QFETCH(bool, enter);
        QFETCH(int, taste);
        QFETCH(QString, datum);
        const bool neu = !datum.isEmpty();
        Editor e({rec(QStringLiteral("20260310"), QStringLiteral("a"))});
        Dialog::clearShown();
        const int vorher = int(e.model().ListeTermine.size());
        QString uebergabe = QStringLiteral("unberührt");
        QString feld;
        sobaldOffen([&](Freizeit *f) {
            if (getippt.isEmpty()) {
                QTest::mouseClick(f->befDatum[1], Qt::LeftButton);
            } else {
                f->txtDatum->selectAll();
                QTest::keyClicks(f->txtDatum, getippt);
            }
            if (enter)
                QTest::keyClick(f->txtDatum, Qt::Key_Return);
            feld = f->txtDatum->text();
            QTest::keyClick(f->txtDatum, Qt::Key(taste));
            uebergabe = f->BezUebergabe;
            if (!neu)
                QCOMPARE(f->isVisible(), taste == Qt::Key_F5); // F5 on no date: the window stays
        });
        e.befehl(QStringLiteral("mnuFreizeit"));
        if (enter)
            QCOMPARE(feld, datum); // the rebuild writes the date out in full
        QCOMPARE(uebergabe, neu ? datum + QStringLiteral(" ?") : QString());
        QCOMPARE(int(e.model().ListeTermine.size()), vorher + (neu ? 1 : 0));
        if (neu) {
            QCOMPARE(e.model().ListIndex, vorher);
            QCOMPARE(e.datum()->text(), datum);
            QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("?"));
            QVERIFY(e.w->NeuTerminText.isEmpty());
            QVERIFY(e.w->PulSpeichern_Click());
            QVERIFY(lesen(DateiTermine).contains(Codepage::encode(DatumZuSchluessel(datum))));
        }
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
    QList<int> m_pieps;
};

DELVOR_TEST_GUI_MAIN(GuiFreizeit)
#include "gui_freizeit.moc"
