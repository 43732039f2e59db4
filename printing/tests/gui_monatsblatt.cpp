// The date picker: every key on month ends and 29 February, the status panels
// for past and future days, the start texts out of range, every way of closing
// returns the date shown, bold days over all 42 shown days, the double-click
// option, the info box, and the keys that its menu and menu bar take.
#include "Monatsblatt.h"
#include "MonatsblattAnsicht.h"
#include "MonatsblattSchritt.h"

#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Termin.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <optional>

namespace {

QString record(const QString &datum, const QString &meldung)
{
    TerminFelder f;
    f.datum = datum;
    f.meldung = meldung;
    return TerminAusFeldern(f);
}

QString panel(const Monatsblatt &m, const char *key)
{
    return m.findChild<QLabel *>(QString::fromLatin1(key))->text();
}

} // namespace

class GuiMonatsblatt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        Monatsblatt::setFarbWahl({});
        m_env.reset();
    }

    void schritte_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("nach");
        QTest::newRow("h") << "03.04.2001" << "h" << "11.12.2026";
        QTest::newRow("t") << "31.12.2026" << "t" << "01.01.2027";
        QTest::newRow("d") << "28.02.2016" << "d" << "29.02.2016";
        QTest::newRow("T") << "01.03.2016" << "T" << "29.02.2016";
        QTest::newRow("D") << "01.01.2027" << "D" << "31.12.2026";
        QTest::newRow("w over the year") << "28.12.2026" << "w" << "04.01.2027";
        QTest::newRow("W") << "04.01.2027" << "W" << "28.12.2026";
        QTest::newRow("m end of month") << "31.01.2013" << "m" << "28.02.2013";
        QTest::newRow("m leap") << "31.01.2016" << "m" << "29.02.2016";
        QTest::newRow("M end of month") << "31.03.2026" << "M" << "28.02.2026";
        QTest::newRow("j 29 Feb") << "29.02.2016" << "j" << "28.02.2017";
        QTest::newRow("y") << "15.06.2026" << "y" << "15.06.2027";
        QTest::newRow("J 29 Feb") << "29.02.2016" << "J" << "28.02.2015";
        QTest::newRow("Y") << "15.06.2026" << "Y" << "15.06.2025";
        QTest::newRow("other key") << "15.06.2026" << "x" << "15.06.2026";
    }

    // Keys and the step buttons on the open dialog.
    void schritte()
    {
        QFETCH(QString, von);
        QFETCH(QString, taste);
        QFETCH(QString, nach);
        Monatsblatt m({});
        m.setDatum(von);
        m.show();
        m.timerInit();
        QTest::keyClicks(&m, taste);
        QCOMPARE(m.Datum(), nach);
        QCOMPARE(m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"))->selectedDate().toString(u"dd.MM.yyyy"), nach);
        QCOMPARE(panel(m, "Datum"), u' ' + nach + u' ');
    }

    void knoepfe()
    {
        Monatsblatt m({});
        m.setDatum(QStringLiteral("31.01.2013"));
        m.show();
        m.timerInit();
        const struct { int index; const char *nach; } folge[] = {
            {5, "28.02.2013"}, {4, "28.01.2013"}, {1, "29.01.2013"}, {0, "28.01.2013"},
            {9, "04.02.2013"}, {8, "28.01.2013"}, {7, "28.01.2014"}, {6, "28.01.2013"}, {2, "11.12.2026"}};
        for (const auto &s : folge) {
            auto *b = m.findChild<QPushButton *>(QStringLiteral("BefDatumWechsel_%1").arg(s.index));
            QVERIFY(b);
            b->click();
            QCOMPARE(m.Datum(), QString::fromLatin1(s.nach));
        }
    }

    void panels_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("kw");
        QTest::addColumn<QString>("vor");
        QTest::addColumn<QString>("feiertag");
        QTest::newRow("today") << "11.12.2026" << " 50. Woche " << " vor 0 Tagen " << "  ";
        QTest::newRow("yesterday") << "10.12.2026" << " 50. Woche " << " vor 1 Tag " << "  ";
        QTest::newRow("tomorrow") << "12.12.2026" << " 50. Woche " << " in 1 Tag " << "  ";
        QTest::newRow("future, holiday") << "25.12.2026" << " 52. Woche " << " in 14 Tagen " << " 1. Weihnachtstag ";
        QTest::newRow("thousands") << "17.03.2024" << " 11. Woche " << " vor 999 Tagen " << "  ";
        QTest::newRow("thousands grouping") << "16.03.2024" << " 11. Woche " << " vor 1.000 Tagen " << "  ";
        QTest::newRow("far future") << "06.09.2054" << " 36. Woche " << " in 10.131 Tagen " << "  ";
    }

    void panels()
    {
        QFETCH(QString, datum);
        QFETCH(QString, kw);
        QFETCH(QString, vor);
        QFETCH(QString, feiertag);
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Feiertag.dci"),
                                {"[Zyklisch]", "25.12=1. Weihnachtstag", "26.12=2. Weihnachtstag"});
        Monatsblatt m({});
        m.setDatum(datum);
        m.AnzeigeAuffrischen();
        QCOMPARE(panel(m, "Datum"), u' ' + datum + u' ');
        QCOMPARE(panel(m, "KW"), kw);
        QCOMPARE(panel(m, "vor"), vor);
        QCOMPARE(panel(m, "Feiertag"), feiertag);
        QCOMPARE(m.findChild<QLabel *>(QStringLiteral("vor"))->toolTip(), QStringLiteral("Differenz zu heute"));
    }

    // The picker opens at the day handed in, a year below 1500 at
    // 01.01.1500 and one above 2200 at 31.12.2200, and only a text that is
    // no date (or an invalid date) at today: calendar page, selected day,
    // Datum, its panel and the day handed back name the same day, also
    // before 1753, never the calendar's first month or today instead.
    void startTexte_data()
    {
        QTest::addColumn<QVariant>("start"); // a text, or a date handed in as one
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("no date") << QVariant("abc") << "11.12.2026";
        QTest::newRow("empty field") << QVariant("") << "11.12.2026";
        QTest::newRow("short") << QVariant("5.3.2026") << "05.03.2026";
        QTest::newRow("a year being typed") << QVariant("24.12.202") << "01.01.1500";
        QTest::newRow("year 1400") << QVariant("01.01.1400") << "01.01.1500";
        QTest::newRow("the last day before 1500") << QVariant("31.12.1499") << "01.01.1500";
        QTest::newRow("the first day of 1500") << QVariant("01.01.1500") << "01.01.1500";
        QTest::newRow("year 1685") << QVariant("21.03.1685") << "21.03.1685";
        QTest::newRow("year 1700") << QVariant("01.01.1700") << "01.01.1700";
        QTest::newRow("the last day before 1753") << QVariant("31.12.1752") << "31.12.1752";
        QTest::newRow("the first day of 1753") << QVariant("01.01.1753") << "01.01.1753";
        QTest::newRow("the last day of 2200") << QVariant("31.12.2200") << "31.12.2200";
        QTest::newRow("the first day after 2200") << QVariant("01.01.2201") << "31.12.2200";
        QTest::newRow("year 2300") << QVariant("01.06.2300") << "31.12.2200";
        QTest::newRow("invalid date") << QVariant(QDate()) << "11.12.2026";
        QTest::newRow("date of year 202") << QVariant(QDate(202, 12, 24)) << "01.01.1500";
        QTest::newRow("date of the smallest year") << QVariant(QDate::fromJulianDay(-784350574879LL)) << "01.01.1500";
        QTest::newRow("date of 1700") << QVariant(QDate(1700, 1, 1)) << "01.01.1700";
        QTest::newRow("date of 2300") << QVariant(QDate(2300, 6, 1)) << "31.12.2200";
        QTest::newRow("date") << QVariant(QDate(2027, 1, 15)) << "15.01.2027";
    }

    void startTexte()
    {
        QFETCH(QVariant, start);
        QFETCH(QString, zurueck);
        const QDate tag = QDate::fromString(zurueck, u"dd.MM.yyyy");
        QString gezeigt;
        MonatsblattAnsehenUndBestaetigen(&gezeigt);
        const MonatsblattErgebnis e =
            start.typeId() == QMetaType::QDate
                ? MonatsblattZeigen(nullptr, QStringLiteral("Termin melden bis?"), start.toDate(), {})
                : MonatsblattZeigen(nullptr, QStringLiteral("Termin melden bis?"), start.toString(), {});
        QCOMPARE(gezeigt, MonatsblattAnsicht(tag));
        QVERIFY(!e.Abbruch);
        QVERIFY(!e.Bewegt);
        QCOMPARE(e.Text, zurueck);
        QCOMPARE(e.Datum, tag);
    }

    // Whether the user moved to the day handed back: a step key or button,
    // a click on a day (the one shown too), the calendar's own keys; not the
    // month arrows of its title, which turn the page only, nor its menu.
    void zug_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("bewegt");
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("nothing") << "" << false << "01.01.1700";
        QTest::newRow("month arrow") << "Pfeil" << false << "01.01.1700";
        QTest::newRow("menu") << "Menü" << false << "01.01.1700";
        QTest::newRow("step key") << "t" << true << "02.01.1700";
        QTest::newRow("step button") << "Knopf" << true << "31.12.1699";
        QTest::newRow("click on the day shown") << "Klick" << true << "01.01.1700";
        QTest::newRow("the calendar's key") << "Rechts" << true << "02.01.1700";
    }
    void zug()
    {
        QFETCH(QString, weg);
        QFETCH(bool, bewegt);
        QFETCH(QString, zurueck);
        QTimer::singleShot(0, [weg] {
            auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
            QVERIFY(m);
            auto *cal = m->findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
            auto *tabelle = cal->findChild<QTableView *>();
            const QDate tag = cal->selectedDate();
            if (weg == u"Pfeil") {
                QTest::mouseClick(cal->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")),
                                  Qt::LeftButton);
                QCOMPARE(cal->monthShown(), 2);
            } else if (weg == u"Menü") {
                m->findChild<QAction *>(QStringLiteral("mnuSetupDoppelklick"))->trigger();
            } else if (weg == u"t") {
                QTest::keyClick(m, 't');
            } else if (weg == u"Knopf") {
                m->findChild<QPushButton *>(QStringLiteral("BefDatumWechsel_0"))->click();
            } else if (weg == u"Klick") {
                const int i = int(MonatsblattGezeigteTage(tag.year(), tag.month()).indexOf(tag));
                const QRect zelle = tabelle->visualRect(tabelle->model()->index(1 + i / 7, i % 7));
                QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, zelle.center());
            } else if (weg == u"Rechts") {
                tabelle->setFocus(Qt::TabFocusReason);
                QTest::keyClick(tabelle, Qt::Key_Right);
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m, Qt::Key_Escape);
        });
        const MonatsblattErgebnis e =
            MonatsblattZeigen(nullptr, QStringLiteral("Termin melden bis?"), QStringLiteral("01.01.1700"), {});
        QCOMPARE(e.Bewegt, bewegt);
        QCOMPARE(e.Text, zurueck);
    }

    // Escape, Enter and the close box return the date shown, not the start.
    void schliessen_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("Escape") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("OK") << 3;
    }

    void schliessen()
    {
        QFETCH(int, weg);
        QTimer::singleShot(100, [weg] {
            auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
            QVERIFY(m);
            QCOMPARE(m->windowTitle(), QStringLiteral("Drucken ab dem"));
            QVERIFY(m->Tooltipp->isVisible());
            QTest::keyClicks(m, QStringLiteral("tw"));
            if (weg == 0)
                QTest::keyClick(m, Qt::Key_Escape);
            else if (weg == 1)
                QTest::keyClick(m, Qt::Key_Return);
            else if (weg == 2)
                m->close();
            else
                QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("BefOk")), Qt::LeftButton);
        });
        const MonatsblattErgebnis e = MonatsblattZeigen(nullptr, QStringLiteral("Drucken ab dem"), QDate(2026, 1, 31), {});
        QCOMPARE(e.Text, QStringLiteral("08.02.2026"));
        QVERIFY(e.Bewegt);
        // The place is kept for the next opening.
        QVERIFY(!IniRead(QString(), QString(), QStringLiteral("DelvorForm_Links")).isEmpty());
    }

    // Opened again and again, the picker comes up where it stood: its
    // window is made at the size it is shown with (a window resized after
    // it was made is placed by its inner corner, and under a window manager
    // that frames it only later it climbs by the frame at each opening), and
    // its frame (the offscreen windows have one) stands at the place stored.
    void sechsmalGeoeffnet()
    {
        struct Gezeigt : QObject
        {
            QList<QSize> fenster, sollen;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                auto *m = qobject_cast<Monatsblatt *>(o);
                if (m && e->type() == QEvent::Show && m->windowHandle()) {
                    fenster << m->windowHandle()->geometry().size();
                    sollen << m->size();
                }
                return false;
            }
        } gezeigt;
        qApp->installEventFilter(&gezeigt);
        QList<QRect> rahmen;
        QList<QPoint> gespeichert;
        bool mitRahmen = false;
        for (int i = 0; i < 6; ++i) {
            QTimer::singleShot(50, [&] {
                auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
                QVERIFY(m);
                QVERIFY(QTest::qWaitForWindowExposed(m));
                rahmen << m->frameGeometry();
                mitRahmen = m->frameGeometry().topLeft() != m->geometry().topLeft();
                m->findChild<QPushButton *>(QStringLiteral("BefOk"))->click();
            });
            MonatsblattZeigen(nullptr, QStringLiteral("Termin melden bis?"), QStringLiteral("11.12.2026"), {});
            const double twips = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
            gespeichert << QPoint(qRound(Val(IniRead(QString(), QString(), QStringLiteral("DelvorForm_Links"))) / twips),
                                  qRound(Val(IniRead(QString(), QString(), QStringLiteral("DelvorForm_Oben"))) / twips));
        }
        qApp->removeEventFilter(&gezeigt);
        QCOMPARE(gezeigt.fenster.size(), 6);
        QCOMPARE(gezeigt.fenster, gezeigt.sollen);
        QVERIFY(mitRahmen);
        QCOMPARE(rahmen.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(rahmen.at(i), rahmen.first());
            QCOMPARE(gespeichert.at(i), rahmen.first().topLeft());
        }
    }

    // Bold exactly where the day information is not empty, over all 42 days
    // shown, trailing days of both neighbouring months included.
    void fetteTage()
    {
        const QStringList termine{
            record(QStringLiteral("26.01.2026"), QStringLiteral("erster gezeigter Tag")),
            record(QStringLiteral("25.01.2026"), QStringLiteral("nicht gezeigt")),
            record(QStringLiteral("14.02.2026"), QStringLiteral("Valentin")),
            record(QStringLiteral("15.02.2026"), QStringLiteral("@gedit befehl.txt")),
            record(QStringLiteral("08.03.2026"), QStringLiteral("letzter gezeigter Tag")),
            record(QStringLiteral("09.03.2026"), QStringLiteral("nicht gezeigt")),
        };
        Monatsblatt m(termine);
        m.setDatum(QStringLiteral("14.02.2026"));
        m.show();
        m.timerInit();
        const QList<QDate> tage = m.gezeigteTage();
        QCOMPARE(tage.size(), 42);
        QCOMPARE(tage.first(), QDate(2026, 1, 26));
        QCOMPARE(tage.last(), QDate(2026, 3, 8));
        QList<QDate> fett;
        for (const QDate &t : tage)
            if (m.istFett(t))
                fett << t;
        QCOMPARE(fett, (QList<QDate>{QDate(2026, 1, 26), QDate(2026, 2, 14), QDate(2026, 3, 8)}));
        QVERIFY(!m.istFett(QDate(2026, 1, 25)));
        QCOMPARE(m.Tooltipp->text(), QStringLiteral("* Valentin"));

        // Another month: the old bold days go, the new ones come.
        QTest::keyClick(&m, 'm');
        QVERIFY(!m.istFett(QDate(2026, 2, 14)));
        QVERIFY(m.istFett(QDate(2026, 3, 8)));
        QVERIFY(m.istFett(QDate(2026, 3, 9)));

        // With the day information switched off no day is bold.
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("MonBlattInf"), QStringLiteral("0"));
        QTest::keyClick(&m, 'M');
        for (const QDate &t : m.gezeigteTage())
            QVERIFY(!m.istFett(t));
    }

    // The first paint already shows the date handed in: its month, its info
    // and its panels, never today's month or the design text of the info.
    void erstesBild()
    {
        const QStringList termine{record(QStringLiteral("14.02.2026"), QStringLiteral("Valentin"))};
        Monatsblatt m(termine);
        m.setWindowTitle(QStringLiteral("Termin melden bis?"));
        m.Tooltipp->setVisible(true);
        m.setDatum(QStringLiteral("14.02.2026"));
        // However late the start-up timer comes.
        m.findChild<QTimer *>(QStringLiteral("TimerInit"))->stop();
        struct Bild
        {
            int monat = 0;
            QString info;
            QString datum;
            bool fett = false;
        };
        std::optional<Bild> erstes;
        auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
        struct Beobachter : QObject
        {
            std::function<void()> beimMalen;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && beimMalen)
                    beimMalen();
                return false;
            }
        } beobachter;
        beobachter.beimMalen = [&] {
            if (!erstes)
                erstes = Bild{cal->monthShown(), m.Tooltipp->text(), panel(m, "Datum"), m.istFett(QDate(2026, 2, 14))};
        };
        m.installEventFilter(&beobachter);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QTRY_VERIFY(erstes.has_value());
        QCOMPARE(erstes->monat, 2);
        QCOMPARE(erstes->info, QStringLiteral("* Valentin"));
        QCOMPARE(erstes->datum, QStringLiteral(" 14.02.2026 "));
        QVERIFY(erstes->fett);
    }

    void gezeigteTage_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("monat");
        QTest::addColumn<QDate>("erster");
        QTest::newRow("starts on Monday") << 2026 << 6 << QDate(2026, 5, 25);
        QTest::newRow("starts on Sunday") << 2026 << 2 << QDate(2026, 1, 26);
        QTest::newRow("starts on Tuesday") << 2026 << 12 << QDate(2026, 11, 30);
    }

    // The computed days are the ones the calendar widget really shows.
    void gezeigteTage()
    {
        QFETCH(int, jahr);
        QFETCH(int, monat);
        QFETCH(QDate, erster);
        const QList<QDate> tage = MonatsblattGezeigteTage(jahr, monat);
        QCOMPARE(tage.first(), erster);
        QCalendarWidget w;
        w.setFirstDayOfWeek(Qt::Monday);
        w.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        w.setCurrentPage(jahr, monat);
        auto *view = w.findChild<QTableView *>();
        QVERIFY(view);
        // Row 0 is the weekday header; the first day cell is (1, 0).
        QCOMPARE(view->model()->data(view->model()->index(1, 0)).toInt(), erster.day());
        QCOMPARE(view->model()->data(view->model()->index(6, 6)).toInt(), tage.last().day());
    }

    void doppelklick()
    {
        {
            Monatsblatt m({});
            m.setDatum(QStringLiteral("10.05.2026"));
            m.show();
            m.timerInit();
            auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
            Q_EMIT cal->activated(cal->selectedDate());
            QVERIFY(m.isVisible()); // option off: nothing beyond the click
            m.findChild<QAction *>(QStringLiteral("mnuSetupDoppelklick"))->trigger();
        }
        QCOMPARE(IniRead(QString(), QStringLiteral("_MonBlatt"), QStringLiteral("MonBlatt2Click")), QStringLiteral("1"));
        Monatsblatt m({});
        QVERIFY(m.findChild<QAction *>(QStringLiteral("mnuSetupDoppelklick"))->isChecked());
        m.setDatum(QStringLiteral("10.05.2026"));
        m.show();
        m.timerInit();
        auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
        cal->setSelectedDate(QDate(2026, 5, 12));
        Q_EMIT cal->activated(cal->selectedDate());
        QVERIFY(!m.isVisible());
        QCOMPARE(m.Datum(), QStringLiteral("12.05.2026"));
    }

    // A key sent to the open "Einstellungen" menu is the menu's: Return
    // and its letter toggle the entry, Esc closes the menu and leaves the
    // menu bar holding the keys, where Return and the menu's letter open it
    // again. None of them closes the sheet or moves its date.
    void tastenDesMenues_data()
    {
        QTest::addColumn<bool>("leiste");
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("menueOffen");
        QTest::addColumn<bool>("doppelklick");
        QTest::newRow("menu, Return") << false << int(Qt::Key_Return) << false << true;
        QTest::newRow("menu, letter") << false << int(Qt::Key_D) << false << true;
        QTest::newRow("menu, Esc") << false << int(Qt::Key_Escape) << false << false;
        QTest::newRow("menu bar, Return") << true << int(Qt::Key_Return) << true << false;
        QTest::newRow("menu bar, letter") << true << int(Qt::Key_E) << true << false;
    }
    void tastenDesMenues()
    {
        QFETCH(bool, leiste);
        QFETCH(int, taste);
        QFETCH(bool, menueOffen);
        QFETCH(bool, doppelklick);
        Monatsblatt m({});
        m.setDatum(QStringLiteral("10.05.2026"));
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.timerInit();
        auto *bar = m.findChild<QMenuBar *>();
        auto *menue = m.findChild<QMenu *>(QStringLiteral("mnuSetupX"));
        auto *eintrag = m.findChild<QAction *>(QStringLiteral("mnuSetupDoppelklick"));
        bar->setActiveAction(menue->menuAction());
        QTRY_VERIFY(menue->isVisible());
        menue->setActiveAction(eintrag);
        QWidget *ziel = menue;
        if (leiste) {
            QTest::keyClick(menue, Qt::Key_Escape);
            QTRY_VERIFY(!menue->isVisible());
            QCOMPARE(QApplication::focusWidget(), bar);
            ziel = bar;
        }
        QTest::keyClick(ziel, Qt::Key(taste));
        QTRY_COMPARE(menue->isVisible(), menueOffen);
        QCOMPARE(eintrag->isChecked(), doppelklick);
        QVERIFY(m.isVisible());
        QCOMPARE(m.Datum(), QStringLiteral("10.05.2026"));
        if (menueOffen)
            QTest::keyClick(menue, Qt::Key_Escape);
    }

    // The calendar's open year editor takes its keys: Return ends the editing
    // and the date follows the year typed (29 February to the 28th), Escape
    // takes the year back; the sheet stays open until the next Return.
    void jahresEditor_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("datum");
        QTest::newRow("Return") << int(Qt::Key_Return) << "28.02.2017";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "28.02.2017";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "29.02.2016";
    }
    void jahresEditor()
    {
        QFETCH(int, taste);
        QFETCH(QString, datum);
        Monatsblatt m({});
        m.setDatum(QStringLiteral("29.02.2016"));
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        m.timerInit();
        auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
        QTest::mouseClick(cal->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton")), Qt::LeftButton);
        auto *jahr = cal->findChild<QSpinBox *>();
        QTRY_VERIFY(jahr->isVisible() && jahr->hasFocus());
        QTest::keyClicks(jahr, QStringLiteral("2017"));
        QTest::keyClick(jahr, Qt::Key(taste));
        QVERIFY(m.isVisible());
        QVERIFY(!jahr->isVisible());
        QCOMPARE(m.Datum(), datum);
        QCOMPARE(cal->selectedDate().toString(u"dd.MM.yyyy"), datum);
        QCOMPARE(panel(m, "Datum"), u' ' + datum + u' ');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!m.isVisible());
        QCOMPARE(m.Datum(), datum);
    }

    void farbe()
    {
        Monatsblatt::setFarbWahl([](qint64 alt) {
            return alt == 12632256 ? 255 : -1;
        });
        {
            Monatsblatt m({});
            QCOMPARE(m.Tooltipp->palette().color(QPalette::WindowText), QColor(192, 192, 192));
            m.findChild<QAction *>(QStringLiteral("mnuSetupFarbe"))->trigger();
            QCOMPARE(m.Tooltipp->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        }
        QCOMPARE(IniRead(QString(), QStringLiteral("_MonBlatt"), QStringLiteral("MonBlattFarbe")), QStringLiteral("255"));
        // Cancelled: nothing changes.
        Monatsblatt m({});
        m.findChild<QAction *>(QStringLiteral("mnuSetupFarbe"))->trigger();
        QCOMPARE(IniRead(QString(), QStringLiteral("_MonBlatt"), QStringLiteral("MonBlattFarbe")), QStringLiteral("255"));
    }

    void infoBox()
    {
        const QStringList termine{record(QStringLiteral("14.02.2026"), QStringLiteral("Valentin")),
                                  record(QStringLiteral("14.02.2026"), QStringLiteral("Blumen"))};
        Monatsblatt m(termine);
        m.setDatum(QStringLiteral("14.02.2026"));
        m.AnzeigeAuffrischen();
        Dialog::queueAnswer(Dialog::OK);
        QTest::mouseDClick(m.Tooltipp, Qt::LeftButton);
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().first().title, QStringLiteral("Infos zum 14.02.2026"));
        QCOMPARE(Dialog::shown().first().text, QStringLiteral("* Valentin\r\n\r\n* Blumen"));

        // Fewer than 3 characters: no box.
        Dialog::clearShown();
        m.Tooltipp->setText(QStringLiteral("* "));
        QTest::mouseDClick(m.Tooltipp, Qt::LeftButton);
        QVERIFY(Dialog::shown().isEmpty());
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiMonatsblatt)
#include "gui_monatsblatt.moc"
