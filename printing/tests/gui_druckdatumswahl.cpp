// The date fields of the print dialogs with the real picker: the list
// printout's first and last day (a click), the calendar sheet's first month
// (a double-click). Left without a move, each way it closes, the field, the
// period code and what was built from them stay exactly as they were,
// whatever day the picker showed; a day the user moved to (a step key, a
// click on the day shown) goes into the field.
#include "Drucken.h"
#include "DruckenBlatt.h"
#include "druck_helfer.h"

#include "Dialog.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace DruckHelfer;

class GuiDruckDatumswahl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2007, 12, 24), QTime(9, 0)));
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup() { m_env.reset(); }

    // The first and the last day of the list, the sheet's first month: a
    // year out of the picker's span, no date, a date the picker writes
    // otherwise; left without a move and moved.
    void felderOhneZug_data()
    {
        QTest::addColumn<QString>("feld");       // "Liste ab", "Liste bis" or "Blatt ab"
        QTest::addColumn<QString>("ab");         // the first day's text
        QTest::addColumn<QString>("code");       // the list's period code, which gives its last day
        QTest::addColumn<QString>("text");       // the text of the field clicked, as it stands
        QTest::addColumn<QString>("tag");        // the day the picker opens at
        QTest::addColumn<QString>("zug");        // "", "Klick" on the day shown, or a key
        QTest::addColumn<QString>("raus");       // Escape, Enter, OK or Schliessen
        QTest::addColumn<QString>("danach");     // the field's text afterwards; null: as it was
        QTest::addColumn<QString>("codeDanach"); // the period code afterwards; null: as it was
        const struct
        {
            const char *feld, *ab, *code, *text, *tag, *zug, *raus, *danach, *codeDanach;
        } faelle[] = {
            {"Liste ab", "01.01.1200", "1W", "01.01.1200", "01.01.1500", "", "Escape", nullptr, nullptr},
            {"Liste ab", "31.12.2300", "1W", "31.12.2300", "31.12.2200", "", "Schliessen", nullptr, nullptr},
            {"Liste ab", "", "1W", "", "24.12.2007", "", "OK", nullptr, nullptr},
            {"Liste ab", "5.3.2026", "1W", "5.3.2026", "05.03.2026", "", "Enter", nullptr, nullptr},
            {"Liste ab", "01.01.1200", "1W", "01.01.1200", "01.01.1500", "t", "Escape", "02.01.1500", nullptr},
            {"Liste ab", "", "1W", "", "24.12.2007", "Klick", "OK", "24.12.2007", nullptr},
            {"Liste bis", "25.12.1199", "1W", "01.01.1200", "01.01.1500", "", "Escape", nullptr, nullptr},
            {"Liste bis", "24.12.2300", "1W", "31.12.2300", "31.12.2200", "", "Schliessen", nullptr, nullptr},
            {"Liste bis", "24.12.2007", "1,5M", "", "24.12.2007", "", "OK", nullptr, nullptr},
            {"Liste bis", "24.12.2007", "1M", "24.01.2008", "24.01.2008", "", "Enter", nullptr, nullptr},
            {"Liste bis", "24.12.2007", "1M", "24.01.2008", "24.01.2008", "t", "Escape", "25.01.2008", "32T"},
            {"Liste bis", "24.12.2007", "1,5M", "", "24.12.2007", "Klick", "OK", "24.12.2007", "0T"},
            {"Blatt ab", "01.01.1200", "", "01.01.1200", "01.01.1500", "", "Escape", nullptr, nullptr},
            {"Blatt ab", "31.12.2300", "", "31.12.2300", "31.12.2200", "", "Schliessen", nullptr, nullptr},
            {"Blatt ab", "", "", "", "24.12.2007", "", "OK", nullptr, nullptr},
            {"Blatt ab", "15.08.2025", "", "15.08.2025", "15.08.2025", "", "Enter", nullptr, nullptr},
            {"Blatt ab", "01.01.1200", "", "01.01.1200", "01.01.1500", "m", "Escape", "01.02.1500", nullptr},
            {"Blatt ab", "31.12.2300", "", "31.12.2300", "31.12.2200", "Klick", "OK", "01.12.2200", nullptr},
        };
        auto text = [](const char *t) { return t ? QString::fromLatin1(t) : QString(); };
        for (const auto &f : faelle) {
            const QString name = text(f.feld) + u' ' + (*f.text ? text(f.text) : QStringLiteral("leer")) + u' '
                                 + (*f.zug ? text(f.zug) : QStringLiteral("ohne Zug")) + u' ' + text(f.raus);
            QTest::newRow(qPrintable(name)) << text(f.feld) << text(f.ab) << text(f.code) << text(f.text)
                                            << text(f.tag) << text(f.zug) << text(f.raus) << text(f.danach)
                                            << text(f.codeDanach);
        }
    }
    void felderOhneZug()
    {
        QFETCH(QString, feld);
        QFETCH(QString, ab);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, zug);
        QFETCH(QString, raus);
        QFETCH(QString, danach);
        QFETCH(QString, codeDanach);

        std::unique_ptr<QDialog> d;
        QLabel *ziel = nullptr;
        std::function<QString()> periode; // the period code as it stands
        std::function<QString()> stand;   // what a run again would change
        if (feld.startsWith(u"Liste")) {
            auto *l = new Drucken({}, QFont());
            d.reset(l);
            l->show();
            l->TDruckenAb->setText(ab);
            l->KDruckenBis->setEditText(code);
            l->BuildPrintList();
            l->Text->setPlainText(QStringLiteral("Vorschau"));
            ziel = feld.endsWith(u"ab") ? l->TDruckenAb : l->BDruckenBis;
            periode = [l] { return l->KDruckenBis->currentText(); };
            stand = [l] {
                return QStringList{l->TDruckenAb->text(), l->BDruckenBis->text(), l->KDruckenBis->currentText(),
                                   l->Liste.join(u'|'), l->Text->toPlainText()}
                    .join(u'#');
            };
        } else {
            auto *b = new DruckenBlatt({}, QFont(), {});
            d.reset(b);
            b->show();
            b->TDruckenAb->setText(ab);
            ziel = b->TDruckenAb;
            periode = [] { return QString(); };
            stand = [b] { return b->TDruckenAb->text(); };
        }
        QCOMPARE(ziel->text(), text);
        const QString codeVorher = periode();
        const QString standVorher = stand();

        QString gezeigt;
        MonatsblattAnsehenUnd(&gezeigt, [zug, raus](Monatsblatt &m) { MonatsblattZugUndRaus(m, zug, raus); });
        if (feld.startsWith(u"Liste"))
            QTest::mouseClick(ziel, Qt::LeftButton);
        else
            QTest::mouseDClick(ziel, Qt::LeftButton);
        QCOMPARE(gezeigt, MonatsblattAnsicht(QDate::fromString(tag, u"dd.MM.yyyy")));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(ziel->text(), danach.isNull() ? text : danach);
        QCOMPARE(periode(), codeDanach.isNull() ? codeVorher : codeDanach);
        if (zug.isEmpty())
            QCOMPARE(stand(), standVorher);
        QVERIFY(d->isVisible());
        QVERIFY(Dialog::shown().isEmpty());
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiDruckDatumswahl)
#include "gui_druckdatumswahl.moc"
