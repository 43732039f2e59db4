// Appointments of a day in both modes on the edges of the report window, the
// month sheet's day information and the about box hook.
#include "Tagestermine.h"

#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Sanduhr.h"
#include "TestUmgebung.h"
#include "Termin.h"
#include "Uhr.h"

#include <QTest>

namespace {

TerminRecord termin(const QString &datum, const QString &von, const QString &bis, const QString &meldung)
{
    TerminFelder f;
    f.datum = datum;
    f.von = von;
    f.bis = bis;
    f.meldung = meldung;
    return TerminAusFeldern(f);
}

QStringList liste()
{
    return {
        termin(QStringLiteral("10.01.2007"), QStringLiteral("3T"), QStringLiteral("1T"), QStringLiteral("  Zahnarzt  ")),
        termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("@gedit notiz.txt")),
        termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("--------------")),
        termin(QStringLiteral("11.01.2007"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Sport")),
    };
}

} // namespace

class TestTagestermine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    }
    void cleanup()
    {
        setInfoFenster({});
        m_env.reset();
    }

    void beideModi_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("erwartet");
        const QString zahnarzt = QStringLiteral("10.01.2007 Zahnarzt\r\n");
        const QString sport = QStringLiteral("11.01.2007 Sport\r\n");
        QTest::newRow("0: before the window") << "06.01.2007" << 0 << QString();
        QTest::newRow("0: first day") << "07.01.2007" << 0 << zahnarzt;
        QTest::newRow("0: the date") << "10.01.2007" << 0 << zahnarzt;
        QTest::newRow("0: last day") << "11.01.2007" << 0 << zahnarzt + sport;
        QTest::newRow("0: after the window") << "12.01.2007" << 0 << QString();
        QTest::newRow("0: with a time of day") << "7.1.2007 18:00" << 0 << zahnarzt;
        QTest::newRow("1: the date") << "10.01.2007" << 1 << zahnarzt;
        QTest::newRow("1: inside the window") << "09.01.2007" << 1 << QString();
        QTest::newRow("1: the next day") << "11.01.2007" << 1 << sport;
        QTest::newRow("other mode") << "10.01.2007" << 2 << QString();
        QTest::newRow("no date") << "32.01.2007" << 0 << "---32.01.2007 ist kein gültiges Datum.";
    }
    void beideModi()
    {
        QFETCH(QString, tag);
        QFETCH(int, modus);
        QFETCH(QString, erwartet);
        QCOMPARE(TermineDesTages(liste(), tag, modus), erwartet);
        QCOMPARE(Sanduhr::tiefe(), 0);
    }

    void zweiAmSelbenTagInListenfolge()
    {
        const QStringList l = {termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"),
                                      QStringLiteral("Erster")),
                               termin(QStringLiteral("09.01.2007"), QStringLiteral("-"), QStringLiteral("2T"),
                                      QStringLiteral("Früher")),
                               termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"),
                                      QStringLiteral("Zweiter"))};
        QCOMPARE(TermineDesTages(l, QDate(2007, 1, 10), 1),
                 QStringLiteral("10.01.2007 Erster\r\n10.01.2007 Zweiter\r\n"));
        QCOMPARE(TermineDesTages(l, QDate(2007, 1, 10), 0),
                 QStringLiteral("10.01.2007 Erster\r\n09.01.2007 Früher\r\n10.01.2007 Zweiter\r\n"));
    }

    void kaputterSchluesselGehtAnDenAufrufer()
    {
        const QStringList l = {QStringLiteral("2007xx10-   -   -         -   Alle   Kaputt")};
        QVERIFY_THROWS_EXCEPTION(Fehler, TermineDesTages(l, QStringLiteral("10.01.2007"), 1));
        QCOMPARE(Sanduhr::tiefe(), 0);
    }

    void monatsblatt()
    {
        const QStringList l = {
            termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("Zahnarzt in {diffta:13.01.2007}")),
            termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("Einkauf\r\nBrot und Milch")),
            termin(QStringLiteral("11.01.2007"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Sport")),
        };
        QCOMPARE(MonatsblattInfo(l, QStringLiteral("10.01.2007")),
                 QStringLiteral("* Zahnarzt in 3 Tage\r\n* Einkauf\r\nBrot und Milch"));
        QCOMPARE(MonatsblattInfo(l, QStringLiteral("12.01.2007")), QString());
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("MonBlattInf"), QStringLiteral("0"));
        QCOMPARE(MonatsblattInfo(l, QStringLiteral("10.01.2007")), QString());
    }

    // The block is expanded as one text: an unknown formula in the first
    // appointment keeps the second one's formulas as written.
    void unbekannteFormelHaeltDieFolgendenAuf()
    {
        const QStringList l = {
            termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("A {Foo}")),
            termin(QStringLiteral("10.01.2007"), QStringLiteral("-"), QStringLiteral("-"),
                   QStringLiteral("B {diffta2:13.01.2007}")),
        };
        QCOMPARE(MonatsblattInfo(l, QStringLiteral("10.01.2007")),
                 QStringLiteral("* A {foo}\r\n* B {diffta2:13.01.2007}"));
    }

    void infoZeigen()
    {
        InfoZeigen({QStringLiteral("ohne Fenster")}); // nothing installed: nothing happens
        QStringList gezeigt;
        setInfoFenster([&](const QStringList &zeilen) { gezeigt = zeilen; });
        InfoZeigen({QStringLiteral("Datei: Delvor.vrd")});
        QCOMPARE(gezeigt, QStringList{QStringLiteral("Datei: Delvor.vrd")});
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestTagestermine)
#include "test_tagestermine.moc"
