// The date picker as the editor opens it from its fields (a double-click
// into the date, a click on a report day): at the day the fields give as
// they stand, or at today when they give none the picker's calendar can show
// (no date, a year still being typed, a refused code, a day past the years a
// date can have, a report day before the calendar's first) – never at the
// calendar's first month, nor at a day the label kept from before.
#include "../../printing/tests/MonatsblattAnsicht.h"
#include "EditorTest.h"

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
        QTest::newRow("a year being typed") << "STDatum" << "24.12.202" << keins << keins << heute;
        QTest::newRow("a date before the calendar") << "STDatum" << "01.06.1600" << keins << keins << heute;
        QTest::newRow("a date") << "STDatum" << "15.01.2027" << keins << keins << "15.01.2027";
        QTest::newRow("report-from, date field empty") << "SBVon" << "" << keins << keins << heute;
        QTest::newRow("report-until, date field no date") << "SBBis" << "abc" << keins << keins << heute;
        QTest::newRow("report-until, refused code") << "SBBis" << keins << "SKBis" << "1,5M" << heute;
        QTest::newRow("report-until, day past the year 9999") << "SBBis" << keins << "SKBis" << "9999J" << heute;
        QTest::newRow("report-from, day before the calendar") << "SBVon" << keins << "SKVon" << "999J" << heute;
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
        e.w->setDatumswahl([&e](const QString &caption, const QDate &start) -> std::optional<QDate> {
            return MonatsblattZeigen(e.w.get(), caption, start, e.model().ListeTermine).Datum;
        });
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
};

DELVOR_TEST_GUI_MAIN(GuiDatumswahl)
#include "gui_datumswahl.moc"
