// The lines read for the day's selection against all lines of the file: the
// update without archive and the selection of the day give byte for byte the
// same text and the same faults, on the generated workload file (1,000
// mixed appointments) over three years of days and on random files with odd
// codes, line ends and bytes.
#include "Datendatei.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Z_String.h"
#include "Tagestermine.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zyklus.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Update for the day, then the day's selection (mode 0), as the output run.
QString auswahl(QStringList zeilen, const QDate &tag)
{
    if (!zeilen.isEmpty())
        zeilen.removeFirst();
    QString text;
    try {
        TermineUpdateZyk(zeilen, 0);
    } catch (const Fehler &e) {
        text = QStringLiteral("Update: Fehler %1\n").arg(e.nummer);
    }
    try {
        text += TermineDesTages(zeilen, tag, 0);
    } catch (const Fehler &e) {
        text += QStringLiteral("Auswahl: Fehler %1").arg(e.nummer);
    }
    return text;
}

struct Vergleich
{
    QString allgemein, tag;
    qsizetype alle = 0, behalten = 0, termine = 0;
};

Vergleich vergleichen(const QString &pfad, const QDate &tag)
{
    Uhr::setFixed(QDateTime(tag, QTime(9, 0)));
    Vergleich v;
    QStringList alle, behalten;
    if (!TerminZeilenLesen(pfad, &alle) || !TagesZeilenLesen(pfad, tag, &behalten, &v.termine))
        return v;
    v.alle = alle.size();
    v.behalten = behalten.size();
    v.allgemein = auswahl(alle, tag);
    v.tag = auswahl(behalten, tag);
    return v;
}

// A random record with plain and odd codes, keys and messages.
QByteArray zufallsZeile(QRandomGenerator &z, int nr)
{
    static const char *const codes[] = {"-", "1T", "3T", "14T", "30T", "1W", "2W", "1M", "2M", "1Q", "1J", "0T",
                                        "", " 2T", "5", "0M", "-1M", "1.5M", "X", "1t", "1j", "10D", "-3T", "2 T"};
    static const char *const zyklen[] = {"-", "1T", "3T", "1W", "1M", "12M", "1Q", "1J", "2J", "0M", "M", "X",
                                         "1m", " 1J", "1.5M", "-1M"};
    QDate d = QDate(2020, 1, 1).addDays(z.bounded(3650));
    if (z.bounded(5) == 0)
        d = QDate(d.year(), d.month(), 1).addDays(d.daysInMonth() - 1 - z.bounded(3)); // month ends
    QByteArray zeile = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    if (z.bounded(150) == 0)
        zeile = "2026XX01";
    const auto spalte = [&](const char *t, int breite) { zeile += QByteArray(t).leftJustified(breite, ' ', true); };
    spalte(codes[z.bounded(int(std::size(codes)))], 4);
    spalte(codes[z.bounded(int(std::size(codes)))], 4);
    spalte("-", 10);
    spalte(zyklen[z.bounded(int(std::size(zyklen)))], 4);
    spalte("Alle", 7);
    switch (z.bounded(6)) {
    case 0: zeile += "Rate {ZyklusZ\xE4hler:" + QByteArray::number(z.bounded(9)) + "} Nr. " + QByteArray::number(nr); break;
    case 1: zeile += "Rate {ZyklusZ\xE4hler:3 ohne Klammer " + QByteArray::number(nr); break;
    case 2: zeile += "Preis 5 \x80 f\xFCr Nr. " + QByteArray::number(nr); break;
    case 3: zeile += "  @Befehl " + QByteArray::number(nr); break;
    case 4: zeile += "Geburtstag {diffja2:01.01.1950} Nr. " + QByteArray::number(nr); break;
    default: zeile += "Termin " + QByteArray::number(nr) + "  "; break;
    }
    if (z.bounded(60) == 0)
        zeile.truncate(z.bounded(36));
    if (z.bounded(40) == 0)
        zeile[8 + z.bounded(22)] = char(0xE4); // a letter beyond ASCII in a column
    return zeile;
}

} // namespace

class TestTageszeilenVergleich : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workloadDatei_data()
    {
        QTest::addColumn<QDate>("tag");
        for (QDate d(2026, 1, 3); d <= QDate(2028, 12, 31); d = d.addDays(11))
            QTest::newRow(qPrintable(d.toString(Qt::ISODate))) << d;
        QTest::newRow("Referenztag") << QDate(2027, 3, 15);
    }
    void workloadDatei()
    {
        QFETCH(QDate, tag);
        TestUmgebung env;
        const QString pfad = qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/tage_1000.vrd");
        const Vergleich v = vergleichen(pfad, tag);
        QCOMPARE(v.alle, 1001);
        QCOMPARE(v.termine, 1000);
        QCOMPARE(v.tag, v.allgemein);
        QVERIFY(!v.tag.isEmpty());
        // Only what may be due is kept: the workload has about 7 % due on a day.
        QVERIFY2(v.behalten < 200, qPrintable(QString::number(v.behalten)));
    }

    // Random files: CR LF, LF and lone CR line ends, empty lines, no end at
    // the last line, bytes of the code page, short lines and faulty keys.
    void zufallsDateien()
    {
        TestUmgebung env;
        QRandomGenerator z(150327);
        const QString pfad = env.root() + QStringLiteral("/zufall.vrd");
        static const char *const enden[] = {"\r\n", "\n", "\r"};
        qsizetype behalten = 0, alle = 0;
        for (int runde = 0; runde < 300; ++runde) {
            QByteArray datei = "..Delvorin 2026.120001\r\n";
            const int n = 1 + z.bounded(40);
            for (int i = 0; i < n; ++i) {
                if (z.bounded(80) == 0)
                    datei += enden[z.bounded(3)];
                datei += zufallsZeile(z, i);
                if (i + 1 < n || z.bounded(2))
                    datei += enden[z.bounded(3) == 0 ? 1 + z.bounded(2) : 0];
            }
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(datei);
            f.close();
            const QDate tag = QDate(2021, 1, 1).addDays(z.bounded(3650));
            const Vergleich v = vergleichen(pfad, tag);
            QVERIFY(v.alle > 0);
            QCOMPARE(v.tag, v.allgemein);
            behalten += v.behalten;
            alle += v.alle;
        }
        QVERIFY(behalten < alle);
    }

    // A counter without "}" on a line the update moves on is reported in the
    // debug log, though the line is not due.
    void zaehlerOhneKlammerImProtokoll()
    {
        TestUmgebung env;
        OrdnerInit();
        DateiPfadeSetzen();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        const QString pfad = env.root() + QStringLiteral("/zaehler.vrd");
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("..Delvorin 2026.120001\r\n20250101-   -   -         1J  Alle   Rate {ZyklusZ\xE4hler:3 ohne Klammer\r\n");
        f.close();
        const QDate tag(2027, 3, 15);
        Uhr::setFixed(QDateTime(tag, QTime(9, 0)));
        QStringList zeilen;
        QVERIFY(TagesZeilenLesen(pfad, tag, &zeilen));
        zeilen.removeFirst();
        TermineUpdateZyk(zeilen, 0);
        QVERIFY(TermineDesTages(zeilen, tag, 0).isEmpty());
        QVERIFY2(ReadFileText(DebugFile).contains(QStringLiteral("Zykluszähler ohne '}' bleibt")),
                 qPrintable(ReadFileText(DebugFile)));
    }

    // The header comes back even when it is the only line; an empty file has no lines.
    void kopfUndLeer()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/kopf.vrd");
        QVERIFY(QFile(pfad).open(QIODevice::WriteOnly));
        QStringList zeilen;
        qsizetype termine = -1;
        QVERIFY(TagesZeilenLesen(pfad, QDate(2027, 3, 15), &zeilen, &termine));
        QVERIFY(zeilen.isEmpty());
        QCOMPARE(termine, 0);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("..Delvorin 4.0 \x80");
        f.close();
        QVERIFY(TagesZeilenLesen(pfad, QDate(2027, 3, 15), &zeilen, &termine));
        QCOMPARE(zeilen, QStringList{QStringLiteral("..Delvorin 4.0 \u20AC")});
        QVERIFY(!TagesZeilenLesen(env.root() + QStringLiteral("/fehlt.vrd"), QDate(2027, 3, 15), &zeilen));
    }
};

DELVOR_TEST_MAIN(TestTageszeilenVergleich)
#include "test_tageszeilen_vergleich.moc"
