// MonatsblattAnsicht – what an open date picker shows, for tests: its
// calendar's selected day and page, the date of its hidden label Datum and
// its status panel "Datum"; and a click on a day of it.
#pragma once

#include "Datumlesen.h"
#include "Monatsblatt.h"
#include "MonatsblattSchritt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// "dd.mm.yyyy m/yyyy dd.mm.yyyy dd.mm.yyyy": selected day, month and year
// shown, Datum's date, the panel's text.
inline QString MonatsblattAnsicht(const Monatsblatt &m)
{
    const auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
    const auto *panel = m.findChild<QLabel *>(QStringLiteral("Datum"));
    if (!cal || !panel)
        return QString();
    return QStringLiteral("%1 %2/%3 %4 %5")
        .arg(cal->selectedDate().toString(u"dd.MM.yyyy"))
        .arg(cal->monthShown())
        .arg(cal->yearShown())
        .arg(DatumLesen(m.Datum()).value_or(QDate()).toString(u"dd.MM.yyyy"), panel->text().trimmed());
}

// What MonatsblattAnsicht gives for a picker that stands at tag.
inline QString MonatsblattAnsicht(const QDate &tag)
{
    const QString t = tag.toString(u"dd.MM.yyyy");
    return QStringLiteral("%1 %2/%3 %1 %1").arg(t).arg(tag.month()).arg(tag.year());
}

// A click on tag in the open picker's calendar, as the user picks a day: the
// page turned to its month first, the click on its cell.
inline void MonatsblattTagKlicken(Monatsblatt &m, const QDate &tag)
{
    auto *cal = m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"));
    cal->setCurrentPage(tag.year(), tag.month());
    auto *tabelle = cal->findChild<QTableView *>();
    const int i = int(MonatsblattGezeigteTage(tag.year(), tag.month()).indexOf(tag));
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                      tabelle->visualRect(tabelle->model()->index(1 + i / 7, i % 7)).center());
}

// What a user does in the open picker: zug moves it ("Klick": a click on the
// day shown; another text: that key; "": nothing), then raus leaves it
// ("Escape", "Enter", "OK" for the button, anything else its close box).
inline void MonatsblattZugUndRaus(Monatsblatt &m, const QString &zug, const QString &raus)
{
    if (zug == u"Klick")
        MonatsblattTagKlicken(m, m.findChild<QCalendarWidget *>(QStringLiteral("MonthView"))->selectedDate());
    else if (!zug.isEmpty())
        QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, zug.at(0).toLatin1());
    QWidget *fokus = m.focusWidget() ? m.focusWidget() : &m;
    if (raus == u"Escape")
        QTest::keyClick(fokus, Qt::Key_Escape);
    else if (raus == u"Enter")
        QTest::keyClick(fokus, Qt::Key_Return);
    else if (raus == u"OK")
        QTest::mouseClick(m.findChild<QPushButton *>(QStringLiteral("BefOk")), Qt::LeftButton);
    else
        m.close();
}

// Once the picker that comes next is open and active: what it shows into
// *ansicht, then what tun does to it, which must close it. A picker tun left
// open is closed at once, and *ansicht says so.
template<class Tun>
void MonatsblattAnsehenUnd(QString *ansicht, Tun tun)
{
    QTimer::singleShot(0, [ansicht, tun] {
        auto *m = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
        *ansicht = m ? MonatsblattAnsicht(*m) : QStringLiteral("kein Monatsblatt offen");
        if (!m)
            return;
        // The window manager activates the modal picker; offscreen, the
        // window the click came from may keep that.
        QApplication::setActiveWindow(m);
        if (!QTest::qWaitForWindowActive(m, 5000))
            *ansicht += QStringLiteral(" (nicht aktiv)");
        tun(*m);
        if (m->isVisible()) {
            *ansicht += QStringLiteral(" (blieb offen)");
            m->bestaetigen();
        }
    });
}

// Once the picker that comes next is open: what it shows into *ansicht, then
// confirmed with OK.
inline void MonatsblattAnsehenUndBestaetigen(QString *ansicht)
{
    MonatsblattAnsehenUnd(ansicht,
                          [](Monatsblatt &m) { m.findChild<QPushButton *>(QStringLiteral("BefOk"))->click(); });
}
