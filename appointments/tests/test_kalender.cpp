// Calendar arithmetic: date jumps, week numbers, summer time, lengths of
// years and months.
#include "Dialog.h"
#include "Kalender.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

namespace {

QDateTime dt(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s), Qt::UTC);
}

} // namespace

class TestKalender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateJump_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QVariant>("ergebnis");
        QTest::newRow("3m") << "24.12.2026" << "3m" << QVariant(dt(2027, 3, 24));
        QTest::newRow("1m at month end") << "31.01.2026" << "1m" << QVariant(dt(2026, 2, 28));
        QTest::newRow("-2w") << "24.12.2026" << "-2w" << QVariant(dt(2026, 12, 10));
        QTest::newRow("1,5j") << "24.12.2026" << "1,5j" << QVariant(dt(2028, 6, 24));
        QTest::newRow("1.5j") << "24.12.2026" << "1.5j" << QVariant(dt(2028, 6, 24));
        QTest::newRow("1a leap day") << "29.02.2024" << "1a" << QVariant(dt(2025, 2, 28));
        QTest::newRow("0.5m") << "24.12.2026" << "0.5m" << QVariant(dt(2027, 1, 8));
        QTest::newRow("1.5w to even") << "24.12.2026" << "1.5w" << QVariant(dt(2027, 1, 3));
        QTest::newRow("2.5d to even") << "24.12.2026" << "2.5d" << QVariant(dt(2026, 12, 26));
        QTest::newRow("5x as days") << "24.12.2026" << "5x" << QVariant(dt(2026, 12, 29));
        QTest::newRow("3T") << "24.12.2026" << "3T" << QVariant(dt(2026, 12, 27));
        QTest::newRow("empty step") << "24.12.2026" << "" << QVariant(dt(2026, 12, 24));
        QTest::newRow("no number") << "24.12.2026" << "m" << QVariant(dt(2026, 12, 24));
        QTest::newRow("3h over midnight") << "24.12.2026 22:00" << "3h" << QVariant(dt(2026, 12, 25, 1));
        QTest::newRow("90n") << "24.12.2026 10:00" << "90n" << QVariant(dt(2026, 12, 24, 11, 30));
        QTest::newRow("-30s") << "24.12.2026" << "-30s" << QVariant(dt(2026, 12, 23, 23, 59, 30));
        QTest::newRow("step that is a date") << "24.12.2026" << "1.5" << QVariant(QStringLiteral("1.5"));
        QTest::newRow("8 characters") << "24.12.2026" << "12345678" << QVariant();
        QTest::newRow("whole days beyond 32767") << "24.12.2026" << "40000" << QVariant(dt(2136, 6, 30));
    }
    void dateJump()
    {
        QFETCH(QString, datum);
        QFETCH(QString, step);
        QFETCH(QVariant, ergebnis);
        TestUmgebung env;
        QCOMPARE(DateJump(datum, step), ergebnis);
    }

    void dateJumpOhneDatum()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 15), QTime(8, 30)));
        QCOMPARE(DateJump(QStringLiteral("kein Datum"), QStringLiteral("1t")), QVariant(dt(2026, 3, 16, 8, 30)));
        QCOMPARE(DateJump(QDateTime(), QStringLiteral("2h")), QVariant(dt(2026, 3, 15, 10, 30)));
    }

    void dateJumpFehler()
    {
        TestUmgebung env;
        QList<Fehler> fehler;
        QStringList texte;
        bool weiter = true;
        const DateJumpFehlerMelden melden = [&](const Fehler &f, const QString &text) {
            fehler << f;
            texte << text;
            return weiter;
        };
        // The rounding overflows; going on keeps the amount and adds it.
        QCOMPARE(DateJump(QStringLiteral("24.12.2026"), QStringLiteral("40000.5"), melden), QVariant(dt(2136, 6, 30)));
        QCOMPARE(fehler.size(), 1);
        QCOMPARE(fehler[0].nummer, FehlerNr::Ueberlauf);
        QCOMPARE(texte[0], QStringLiteral("Es ist ein Fehler beim Auswerten von »DateJump,24.12.2026, 40000.5« aufgetreten."));
        weiter = false;
        QCOMPARE(DateJump(QStringLiteral("24.12.2026"), QStringLiteral("40000.5"), melden), QVariant());
        // A result beyond the calendar is empty after either answer.
        weiter = true;
        QCOMPARE(DateJump(QStringLiteral("24.12.2026 10:00"), QStringLiteral("9000j"), melden), QVariant());
        QCOMPARE(fehler.size(), 3);
        QCOMPARE(texte[2], QStringLiteral("Es ist ein Fehler beim Auswerten von »DateJump,24.12.2026 10:00:00, 9000j« aufgetreten."));
        // Without a caller's own handler the central error box asks; Cancel leaves.
        Dialog::queueAnswer(Dialog::Cancel);
        QCOMPARE(DateJump(QStringLiteral("24.12.2026"), QStringLiteral("40000.5")), QVariant());
        QCOMPARE(Dialog::shown().last().title, QStringLiteral("Fehler im Programm Delvor_Eingabe"));
    }

    void kalenderWoche_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("woche");
        QTest::newRow("01.01.2026 Thursday") << "01.01.2026" << 1;
        QTest::newRow("04.01.2026") << "04.01.2026" << 1;
        QTest::newRow("05.01.2026") << "05.01.2026" << 2;
        QTest::newRow("28.12.2026") << "28.12.2026" << 53;
        QTest::newRow("01.01.2027 Friday") << "01.01.2027" << 53;
        QTest::newRow("29.12.2025") << "29.12.2025" << 1;
        QTest::newRow("04.01.2027") << "04.01.2027" << 1;
        QTest::newRow("with time") << "24.12.2026 10:00" << 52;
        QTest::newRow("no date") << "kein Datum" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void kalenderWoche()
    {
        QFETCH(QString, datum);
        QFETCH(int, woche);
        QCOMPARE(KalenderWoche(datum), woche);
    }

    void kalenderWocheKuerztText()
    {
        QString datum = QStringLiteral("24.12.2026 10:00");
        QCOMPARE(KalenderWoche(&datum), 52);
        QCOMPARE(datum, QStringLiteral("24.12.2026"));
        QString kurz = QStringLiteral("1.1.26 10:00"); // blank before the ninth character: kept
        QCOMPARE(KalenderWoche(&kurz), 1);
        QCOMPARE(kurz, QStringLiteral("1.1.26 10:00"));
    }

    void kalenderWocheSonntagabend()
    {
        // Sunday 28.12.2025 late in the evening still belongs to week 52.
        QCOMPARE(KalenderWoche(dt(2025, 12, 28, 23, 0)), 52);
        QCOMPARE(KalenderWoche(dt(2025, 12, 28, 12, 0)), 52);
    }

    void kalenderWocheIso()
    {
        for (QDate d(1990, 1, 1); d.year() <= 2040; d = d.addDays(1)) {
            if (KalenderWoche(d) != d.weekNumber())
                QFAIL(qPrintable(d.toString(Qt::ISODate)));
        }
    }

    void isSommerzeit_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("sommer");
        QTest::newRow("28.03.2026") << "28.03.2026" << false;
        QTest::newRow("29.03.2026 start Sunday") << "29.03.2026" << true;
        QTest::newRow("24.10.2026") << "24.10.2026" << true;
        QTest::newRow("25.10.2026 end Sunday") << "25.10.2026" << false;
        QTest::newRow("25.10.2026 morning") << "25.10.2026 01:00" << false;
        QTest::newRow("23.09.1995") << "23.09.1995" << true;
        QTest::newRow("24.09.1995") << "24.09.1995" << false;
        QTest::newRow("01.10.1995") << "01.10.1995" << false;
        QTest::newRow("26.10.1996") << "26.10.1996" << true;
        QTest::newRow("27.10.1996") << "27.10.1996" << false;
        QTest::newRow("30.03.1980") << "30.03.1980" << true;
        QTest::newRow("29.03.1980") << "29.03.1980" << false;
        QTest::newRow("no date") << "Sommer" << false;
    }
    void isSommerzeit()
    {
        QFETCH(QString, datum);
        QFETCH(bool, sommer);
        QCOMPARE(IsSommerzeit(datum), sommer);
    }

    void isSommerzeitVor1980()
    {
        for (QDate d(1979, 1, 1); d.year() == 1979; d = d.addDays(1))
            QVERIFY(!IsSommerzeit(d));
    }

    void tageImJahr_data()
    {
        QTest::addColumn<double>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("2000") << 2000.0 << 366;
        QTest::newRow("1900") << 1900.0 << 365;
        QTest::newRow("2024") << 2024.0 << 366;
        QTest::newRow("96 as 1996") << 96.0 << 366;
        QTest::newRow("26 as 1926") << 26.0 << 365;
        QTest::newRow("2024.5 to even") << 2024.5 << 366;
        QTest::newRow("1500 Gregorian") << 1500.0 << 365;
    }
    void tageImJahr()
    {
        QFETCH(double, jahr);
        QFETCH(int, tage);
        QCOMPARE(TageImJahr(jahr), tage);
    }

    void monatUndTag()
    {
        QCOMPARE(TageImMonat(QStringLiteral("10.02.2024")), 29);
        QCOMPARE(TageImMonat(QStringLiteral("10.02.2100")), 28);
        QCOMPARE(TageImMonat(QStringLiteral("01.04.2026")), 30);
        QCOMPARE(TageImMonat(QStringLiteral("01.12.2026")), 31);
        QCOMPARE(TagDesJahres(QStringLiteral("01.01.2026")), 0);
        QCOMPARE(TagDesJahres(QStringLiteral("31.12.2024")), 365);
        QCOMPARE(TagDesJahres(QStringLiteral("31.12.2026")), 364);
        try {
            TageImMonat(QStringLiteral("kein Datum"));
            QFAIL("no failure");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, FehlerNr::TypenUnvertraeglich);
        }
        QVERIFY_THROWS_EXCEPTION(Fehler, TagDesJahres(QStringLiteral("")));
        QVERIFY_THROWS_EXCEPTION(Fehler, TageImJahr(1e12));
    }
};

DELVOR_TEST_MAIN(TestKalender)
#include "test_kalender.moc"
