// The date picker as the editor opens it from its fields (a double-click
// into the date, a click on a report day) and from its dialogs (the free-date
// search, the text search, the formula wizard), the real picker: at the day the
// fields give as they stand, a year below 1500 at 01.01.1500 and one above
// 2200 at 31.12.2200, or at today when they give no day (no date, a refused
// code, a day past the years a date can have) – never at the calendar's first
// month, nor at a day the label kept from before. Left as it opened, it leaves
// the field (and the dialog's field) exactly as it was; a day the user moved
// to (a click on the day shown too) goes into the field.
#include "../../printing/tests/MonatsblattAnsicht.h"
#include "EditorTest.h"

#include "FormelAssistent.h"
#include "Freizeit.h"
#include "Suchen.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

class GuiDatumswahl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Dialog::clearShown(); }

    void oeffnetAmTagDerFelderOderHeute_data()
    {
        QTest::addColumn<QString>("weg");   // STDatum (double-click), SBVon or SBBis (click)
        QTest::addColumn<QString>("datum"); // typed into the date field; null: as loaded
        QTest::addColumn<QString>("feld");  // the code field typed into, if any
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");   // the day the picker opens at
        const QString heute = QStringLiteral("01.03.2026");
        const QString keins;
        QTest::newRow("date field empty") << "STDatum" << "" << keins << keins << heute;
        QTest::newRow("date field no date") << "STDatum" << "abc" << keins << keins << heute;
        QTest::newRow("a year being typed") << "STDatum" << "24.12.202" << keins << keins << "01.01.1500";
        QTest::newRow("a date before the calendar's 1753") << "STDatum" << "01.06.1600" << keins << keins
                                                            << "01.06.1600";
        QTest::newRow("a date") << "STDatum" << "15.01.2027" << keins << keins << "15.01.2027";
        QTest::newRow("report-from, date field empty") << "SBVon" << "" << keins << keins << heute;
        QTest::newRow("report-until, date field no date") << "SBBis" << "abc" << keins << keins << heute;
        QTest::newRow("report-until, refused code") << "SBBis" << keins << "SKBis" << "1,5M" << heute;
        QTest::newRow("report-until, day past the year 9999") << "SBBis" << keins << "SKBis" << "9999J" << heute;
        QTest::newRow("report-from, day before 1500") << "SBVon" << keins << "SKVon" << "999J" << "01.01.1500";
        QTest::newRow("report-until, date typed before the tick")
            << "SBBis" << "15.01.2027" << keins << keins << "15.01.2027";
        QTest::newRow("report-from, code typed") << "SBVon" << keins << "SKVon" << "3T" << "29.12.2026";
    }
    void oeffnetAmTagDerFelderOderHeute()
    {
        QFETCH(QString, weg);
        QFETCH(QString, datum);
        QFETCH(QString, feld);
        QFETCH(QString, code);
        QFETCH(QString, tag);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QVERIFY(e.ok);
        QCOMPARE(e.panel(QStringLiteral("SBBis")), QStringLiteral("01.01.2027"));
        e.w->setDatumswahl(MonatsblattWahl(e.w.get(), [&e] { return e.model().ListeTermine; }));
        if (!feld.isEmpty())
            e.tippen(e.kombi(feld), code);
        if (!datum.isNull())
            e.tippen(e.datum(), datum);

        QString gezeigt;
        MonatsblattAnsehenUndBestaetigen(&gezeigt);
        if (weg == u"STDatum")
            QTest::mouseDClick(e.datum(), Qt::LeftButton);
        else
            QTest::mouseClick(e.feld<QLabel>(weg), Qt::LeftButton);
        QCOMPARE(gezeigt, MonatsblattAnsicht(QDate::fromString(tag, u"dd.MM.yyyy")));
    }

    // The picker left without a move (no key, no click on a day), each way
    // it closes: the field it was opened from stays exactly as it was, date
    // or code, typed and not yet left or as loaded, whatever day the picker
    // showed; so do the record and Unsaved, and the focus is the field's. A
    // move puts the day it reached into the field.
    void ohneZugBleibtDasFeld_data()
    {
        QTest::addColumn<QString>("weg");     // STDatum (double-click), SBVon or SBBis (click)
        QTest::addColumn<QString>("eingabe"); // typed into the field the picker is for; null: as loaded
        QTest::addColumn<QString>("tag");     // the day the picker opens at
        QTest::addColumn<QString>("zug");     // "", or "Klick" on the day shown
        QTest::addColumn<QString>("raus");    // Escape, Enter, OK or Schliessen
        QTest::addColumn<QString>("danach");  // the field's text afterwards
        const struct
        {
            const char *weg, *eingabe, *tag;
        } faelle[] = {
            {"STDatum", "01.01.1700", "01.01.1700"},
            {"STDatum", "21.03.1685", "21.03.1685"},
            {"STDatum", "31.12.1752", "31.12.1752"},
            {"STDatum", "01.01.1500", "01.01.1500"},
            {"STDatum", "01.01.1400", "01.01.1500"},
            {"STDatum", "24.12.202", "01.01.1500"},
            {"STDatum", "31.12.2200", "31.12.2200"},
            {"STDatum", "01.01.2201", "31.12.2200"},
            {"STDatum", "abc", "01.03.2026"},
            {"STDatum", nullptr, "01.01.2027"},
            {"SBVon", "527J", "01.01.1500"},
            {"SBVon", "528J", "01.01.1500"},
            {"SBVon", "999J", "01.01.1500"},
            {"SBBis", "173J", "01.01.2200"},
            {"SBBis", "174J", "31.12.2200"},
            {"SBBis", "9999J", "01.03.2026"},
            {"SBBis", "1M", "01.02.2027"},
        };
        // Each way out in turn.
        const char *const wege[] = {"Escape", "Enter", "OK", "Schliessen"};
        int n = 0;
        for (const auto &f : faelle) {
            const QString eingabe = f.eingabe ? QString::fromLatin1(f.eingabe) : QString();
            const char *raus = wege[n++ % 4];
            QTest::newRow(qPrintable(QString::fromLatin1(f.weg) + u' ' + (f.eingabe ? eingabe : QStringLiteral("geladen"))
                                     + u' ' + QString::fromLatin1(raus)))
                << f.weg << eingabe << f.tag << "" << raus << (f.eingabe ? eingabe : QStringLiteral("01.01.2027"));
        }
        // A move, also to the day shown, is the user's word.
        QTest::newRow("STDatum 01.01.1400, day clicked")
            << "STDatum" << "01.01.1400" << "01.01.1500" << "Klick" << "Escape" << "01.01.1500";
        QTest::newRow("STDatum 01.01.1700, day clicked")
            << "STDatum" << "01.01.1700" << "01.01.1700" << "Klick" << "OK" << "01.01.1700";
        QTest::newRow("SBBis 1M, day clicked") << "SBBis" << "1M" << "01.02.2027" << "Klick" << "Enter" << "31T";
        QTest::newRow("SBVon 999J, day clicked") << "SBVon" << "999J" << "01.01.1500" << "Klick" << "Escape"
                                                 << "527J";
    }
    void ohneZugBleibtDasFeld()
    {
        QFETCH(QString, weg);
        QFETCH(QString, eingabe);
        QFETCH(QString, tag);
        QFETCH(QString, zug);
        QFETCH(QString, raus);
        QFETCH(QString, danach);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        QVERIFY(e.ok);
        e.w->setDatumswahl(MonatsblattWahl(e.w.get(), [&e] { return e.model().ListeTermine; }));
        QWidget *feld = weg == u"STDatum" ? static_cast<QWidget *>(e.datum())
                                          : e.kombi(weg == u"SBVon" ? QStringLiteral("SKVon") : QStringLiteral("SKBis"));
        const auto text = [&] {
            return weg == u"STDatum" ? e.datum()->text() : static_cast<QComboBox *>(feld)->currentText();
        };
        if (eingabe.isNull()) {
            feld->setFocus(Qt::TabFocusReason);
        } else {
            // Typed key by key, not left.
            feld->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QWidget *ziel = weg == u"STDatum" ? feld : static_cast<QComboBox *>(feld)->lineEdit();
            QTest::keyClick(ziel, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : eingabe) {
                QTest::keyClick(ziel, c.toLatin1());
                QCoreApplication::processEvents();
            }
        }
        QCOMPARE(text(), eingabe.isNull() ? QStringLiteral("01.01.2027") : eingabe);
        const QStringList records = e.model().ListeTermine;
        const qint16 unsaved = e.model().Unsaved;
        const bool geaendert = e.datum()->isModified();

        QString gezeigt;
        MonatsblattAnsehenUnd(&gezeigt, [zug, raus](Monatsblatt &m) { MonatsblattZugUndRaus(m, zug, raus); });
        if (weg == u"STDatum")
            QTest::mouseDClick(e.datum(), Qt::LeftButton);
        else
            QTest::mouseClick(e.feld<QLabel>(weg), Qt::LeftButton);
        QCOMPARE(gezeigt, MonatsblattAnsicht(QDate::fromString(tag, u"dd.MM.yyyy")));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(text(), danach);
        if (!zug.isEmpty())
            return;
        QCOMPARE(e.model().ListeTermine, records);
        QCOMPARE(e.model().Unsaved, unsaved);
        QCOMPARE(e.datum()->isModified(), geaendert);
        QCOMPARE(e.w->focusWidget(), feld);
        QVERIFY(Dialog::shown().isEmpty());
    }

    // The dialogs that open the picker: the free-date search's "&Kalender",
    // the text search's date button, the formula wizard's template with a
    // date. Left without a move, each way it closes, the dialog's field stays
    // exactly as it was and nothing runs again, whatever day the picker
    // showed; a move (a step key, a click on the day shown) puts the day it
    // reached into the field.
    void dialogeOhneZug_data()
    {
        QTest::addColumn<QString>("dialog");  // Freizeit, Suchen or FormelAssistent
        QTest::addColumn<QString>("eingabe"); // the first day, the search text, or the wizard's date field
        QTest::addColumn<QString>("tag");     // the day the picker opens at
        QTest::addColumn<QString>("zug");     // "", "Klick" on the day shown, or a key
        QTest::addColumn<QString>("raus");    // Escape, Enter, OK or Schliessen
        QTest::addColumn<QString>("danach");  // the field's text afterwards
        const QString vorher = QStringLiteral("vorher ");
        const struct
        {
            const char *dialog, *eingabe, *tag, *zug, *raus, *danach;
        } faelle[] = {
            {"Freizeit", "01.01.1200", "01.01.1500", "", "Escape", nullptr},
            {"Freizeit", "31.12.2300", "31.12.2200", "", "Schliessen", nullptr},
            {"Freizeit", "01.01.1200", "01.01.1500", "", "OK", nullptr},
            {"Freizeit", "31.12.2300", "31.12.2200", "", "Enter", nullptr},
            {"Freizeit", "15.01.2027", "15.01.2027", "", "Escape", nullptr},
            {"Freizeit", "01.01.1200", "01.01.1500", "t", "Escape", "02.01.1500"},
            {"Freizeit", "31.12.2300", "31.12.2200", "Klick", "OK", "31.12.2200"},
            {"Suchen", "01.01.1200", "01.03.2026", "", "Escape", nullptr},
            {"Suchen", "31.12.2300", "01.03.2026", "", "Schliessen", nullptr},
            {"Suchen", "", "01.03.2026", "", "OK", nullptr},
            {"Suchen", "zahnarzt", "01.03.2026", "", "Enter", nullptr},
            {"Suchen", "01.01.1200", "01.03.2026", "t", "Escape", "02.03.2026"},
            {"Suchen", "", "01.03.2026", "Klick", "OK", "01.03.2026"},
            {"FormelAssistent", "01.01.1200", "01.01.1500", "", "Escape", nullptr},
            {"FormelAssistent", "31.12.2300", "31.12.2200", "", "Schliessen", nullptr},
            {"FormelAssistent", "", "01.03.2026", "", "OK", nullptr},
            {"FormelAssistent", "abc", "01.03.2026", "", "Enter", nullptr},
            {"FormelAssistent", "01.01.1200", "01.01.1500", "t", "Escape", "{DiffJa:02.01.1500} "},
            {"FormelAssistent", "31.12.2300", "31.12.2200", "Klick", "OK", "{DiffJa:31.12.2200} "},
        };
        for (const auto &f : faelle) {
            const QString dialog = QString::fromLatin1(f.dialog);
            const QString eingabe = QString::fromLatin1(f.eingabe);
            const bool wizard = dialog == u"FormelAssistent";
            // The wizard's field is its text box, which holds a text before.
            const QString feld = wizard ? vorher : eingabe;
            const QString danach = f.danach ? (wizard ? vorher : QString()) + QString::fromLatin1(f.danach) : feld;
            QTest::newRow(qPrintable(dialog + u' ' + (eingabe.isEmpty() ? QStringLiteral("leer") : eingabe) + u' '
                                     + QString::fromLatin1(f.zug) + u' ' + QString::fromLatin1(f.raus)))
                << dialog << eingabe << QString::fromLatin1(f.tag) << QString::fromLatin1(f.zug)
                << QString::fromLatin1(f.raus) << danach;
        }
    }
    void dialogeOhneZug()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, eingabe);
        QFETCH(QString, tag);
        QFETCH(QString, zug);
        QFETCH(QString, raus);
        QFETCH(QString, danach);
        Editor e({rec(QStringLiteral("20270115"), QStringLiteral("Zahnarzt"))});
        QVERIFY(e.ok);
        const Datumswahl wahl = MonatsblattWahl(e.w.get(), [&e] { return e.model().ListeTermine; });

        std::unique_ptr<QDialog> d;
        std::function<QString()> text; // the field the picker is for
        std::function<QString()> stand; // what a run again would change
        QPushButton *knopf = nullptr;
        if (dialog == u"Freizeit") {
            auto *f = new Eingabe::Freizeit(e.model().ListeTermine, QFont(), wahl, e.w.get());
            d.reset(f);
            f->show();
            // Typed, not confirmed: the four days still stand at today.
            f->txtDatum->selectAll();
            QTest::keyClicks(f->txtDatum, eingabe);
            text = [f] { return f->txtDatum->text(); };
            stand = [f] {
                QStringList s;
                for (int k = 0; k < 4; ++k)
                    s << f->bezTag[k]->text() << QString::number(f->listTag[k]->count());
                return s.join(u'|');
            };
            knopf = f->befDatum[5];
        } else if (dialog == u"Suchen") {
            auto *s = new Eingabe::Suchen(e.model(), wahl, e.w.get());
            d.reset(s);
            s->show();
            QTest::keyClicks(s->KomSuche->lineEdit(), eingabe);
            text = [s] { return s->KomSuche->currentText(); };
            stand = [s] { return s->Rueckgabe + u'|' + QString::number(s->isVisible()); };
            knopf = s->BefSucheDatum;
        } else {
            auto *f = new Eingabe::FormelAssistent(wahl, eingabe, e.w.get());
            d.reset(f);
            f->show();
            auto *liste = f->findChild<QTreeWidget *>(QStringLiteral("Liste"));
            liste->setCurrentItem(liste->topLevelItem(4)); // {DiffJa:}
            QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("txtFormel")), QStringLiteral("vorher "));
            text = [f] { return f->formel(); };
            stand = [] {
                return IniRead(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QStringLiteral("-"));
            };
            knopf = f->findChild<QPushButton *>(QStringLiteral("befTakeIt(1)"));
        }
        QVERIFY(knopf && knopf->isEnabled());
        const QString vorher = text();
        const QString standVorher = stand();

        QString gezeigt;
        MonatsblattAnsehenUnd(&gezeigt, [zug, raus](Monatsblatt &m) { MonatsblattZugUndRaus(m, zug, raus); });
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(gezeigt, MonatsblattAnsicht(QDate::fromString(tag, u"dd.MM.yyyy")));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(text(), danach);
        if (zug.isEmpty()) {
            QCOMPARE(text(), vorher);
            QCOMPARE(stand(), standVorher);
        } else if (dialog == u"Freizeit") {
            QVERIFY(stand() != standVorher); // the four days from the day reached
        }
        QVERIFY(d->isVisible());
        QVERIFY(Dialog::shown().isEmpty());
    }

    // After a new or a copied appointment the picker opens at its date; left
    // as it opened, the date stays the command's and the message is next.
    void nachNeuOderKopie_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("tag");
        QTest::newRow("neu") << "PulEingeben" << "01.03.2026";
        QTest::newRow("kopiert") << "PulKopieren" << "01.01.2027";
    }
    void nachNeuOderKopie()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, tag);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        e.w->setDatumswahl(MonatsblattWahl(e.w.get(), [&e] { return e.model().ListeTermine; }));
        QString gezeigt;
        MonatsblattAnsehenUnd(&gezeigt, [](Monatsblatt &m) { QTest::keyClick(m.focusWidget(), Qt::Key_Return); });
        e.befehl(befehl);
        QCOMPARE(gezeigt, MonatsblattAnsicht(QDate::fromString(tag, u"dd.MM.yyyy")));
        QCOMPARE(e.model().ListeTermine.size(), 2);
        QCOMPARE(e.datum()->text(), tag);
        QCOMPARE(SchluesselZuDatum(e.model().ListeTermine[1]), tag);
        QCOMPARE(e.w->focusWidget(), e.meldung());
    }
};

DELVOR_TEST_GUI_MAIN(GuiDatumswahl)
#include "gui_datumswahl.moc"
