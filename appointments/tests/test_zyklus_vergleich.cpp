// The cycle update and the archive against the step-by-step way they were
// worked out before (kept here as the reference): the same lines, the same
// faults and byte for byte the same archive files, on random records.
#include "Datumlesen.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Schritt.h"
#include "Tagestermine.h"
#include "Termin.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"
#include "Zyklus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace Referenz {

QDate datumDerZeile(const QString &zeile)
{
    if (zeile.size() >= 8) {
        bool ok = true;
        for (int k = 0; k < 8; ++k)
            ok = ok && zeile[k].isDigit() && zeile[k].unicode() < 128;
        if (ok) {
            const QDate d(zeile.left(4).toInt(), zeile.mid(4, 2).toInt(), zeile.mid(6, 2).toInt());
            if (d.isValid() && d.year() >= 100)
                return d;
        }
    }
    const QString text = DatumPlusSchritt(QStringLiteral("-"), SchluesselZuDatum(zeile));
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

bool istZyklisch(const QString &zyklus)
{
    return !zyklus.isEmpty() && QStringLiteral("jqmwt").contains(zyklus.back().toLower());
}

QString zaehlerErhoehen(const QString &zeile)
{
    const QString kZaehler = QStringLiteral("{ZyklusZähler:");
    const qsizetype p = zeile.indexOf(kZaehler, 37, Qt::CaseInsensitive);
    if (p < 0)
        return zeile;
    const qsizetype q = zeile.indexOf(u'}', p);
    if (q < 0)
        return zeile;
    qint64 n = 0;
    for (const QChar c : zeile.mid(p + kZaehler.size(), 4)) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    ++n;
    return ReplaceNoCase(zeile, zeile.mid(p, q - p + 1), kZaehler + QString::number(n) + u'}');
}

// The reference: the update worked out step by step (two DatumPlusSchritt a
// cycle), archiving one entry at a time and removing the expired lines one
// by one, under the rules the update follows today: a line that fails (a
// date key that is no date, a step past the calendar's end) stays as it is
// and archives nothing; a cycle that does not move the date on stays; a
// one-time appointment leaves only once the archive has it.
void TermineUpdateZyk(QStringList &liste, int archivFlag)
{
    const QDate heute = Uhr::today();
    const bool archivieren = archivFlag == -1;
    bool speicherZyk = false;
    QString oldCycAdd;
    if (archivieren) {
        speicherZyk = Val(IniRead(QString(), QString(), QStringLiteral("SpeicherZyk"), QStringLiteral("0"))) != 0;
        if (speicherZyk)
            oldCycAdd = IniReadDefault(QString(), QString(), QStringLiteral("OldCycAdd"), QString());
    }
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString zeile = liste.at(i);
        // A line that cannot be read or moved on stays as it is and archives
        // nothing.
        bool weg = false;
        try {
            QDate datum = datumDerZeile(zeile);
            const QString bis = TrimBlanksRight(TRMeldenBis(zeile));
            QDate bisDatum = DatumPlusSchritt(bis, datum);
            if (!(bisDatum < heute))
                continue;
            const QString zyklus = TRZyklus(zeile).trimmed();
            if (istZyklisch(zyklus)) {
                bool archiviert = false;
                bool steht = false;
                while (bisDatum < heute) {
                    const QDate weiter = DatumPlusSchritt(zyklus, datum);
                    if (!(datum < weiter)) {
                        steht = true;
                        break;
                    }
                    datum = weiter;
                    bisDatum = DatumPlusSchritt(bis, datum);
                    if (speicherZyk)
                        archiviert = true;
                }
                if (archiviert)
                    AbgelaufenesSpeichern(SchluesselZuDatum(zeile), TRMeldung(zeile) + oldCycAdd);
                if (steht)
                    continue;
                QString neu = zaehlerErhoehen(zeile);
                neu.replace(0, 8, DatumZuSchluessel(Schritt::datumText(datum)));
                liste[i] = neu;
                continue;
            }
            weg = !archivieren || AbgelaufenesSpeichern(SchluesselZuDatum(zeile), TRMeldung(zeile));
        } catch (const Fehler &) {
            continue;
        }
        if (weg) {
            liste.removeAt(i);
            --i;
        }
    }
}

// The day's appointments as they were picked: every key read back through a
// date text, every message copied.
QString TermineDesTages(const QStringList &liste, const QDate &tag, int modus)
{
    QString ergebnis;
    for (const TerminRecord &zeile : liste) {
        const QString datumText = SchluesselZuDatum(zeile);
        const std::optional<QDate> d = DatumLesen(datumText);
        if (!d)
            FehlerAusloesen(FehlerNr::TypenUnvertraeglich, FehlerText(FehlerNr::TypenUnvertraeglich),
                            QStringLiteral("TermineDesTages"));
        const QDate datum = *d;
        QString meldung = TRMeldung(zeile);
        while (meldung.startsWith(u' '))
            meldung.remove(0, 1);
        while (meldung.endsWith(u' '))
            meldung.chop(1);
        bool nehmen;
        if (modus == 0) {
            const QDate ab = DatumPlusSchritt(u'-' + TRMeldenAb(zeile).trimmed(), datum);
            const QDate bis = DatumPlusSchritt(TRMeldenBis(zeile).trimmed(), datum);
            nehmen = ab <= tag && tag <= bis;
        } else {
            nehmen = datum == tag;
        }
        if (nehmen && !meldung.startsWith(u'@') && !meldung.contains(QLatin1String("-------")))
            ergebnis += datumText + u' ' + meldung + QStringLiteral("\r\n");
    }
    return ergebnis;
}

} // namespace Referenz

namespace {

void vorbereiten()
{
    OrdnerInit();
    DateiPfadeSetzen();
}

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A random record; codes from the plain forms of records and from odd ones.
QString zufallsTermin(QRandomGenerator &z, int nr)
{
    static const char *const zyklen[] = {"-",  "1T", "3T", "14T", "1W", "2W",  "1M",  "2M",  "1Q", "1J", "2J",
                                         "12M", "48M", "5",  "0M", "M",  "-1M", "0.5J", "1.5M", "1Y", "10D", "3 T",
                                         "1m", "1q", "1j", "1w", "1t", "X", "0.1T", "0.6T", "1E5J", "9999", "2.5W",
                                         "1E3T", "+1M", "1.0M", "1E9T", "1 M"};
    static const char *const bisCodes[] = {"-", "1T", "3T", "1W", "1M", "2J", "-2T", "0T", "", "X", "1Q", "7", "1.5T",
                                           "0.5M", "1E9T", "2.5W"};
    const int jahr = z.bounded(400) == 0 ? 100 + z.bounded(3) : 1990 + z.bounded(45);
    const int monat = 1 + z.bounded(12);
    const int tag = z.bounded(3) == 0 ? 28 + z.bounded(4) : 1 + z.bounded(28);
    QDate d(jahr, monat, tag);
    if (!d.isValid())
        d = QDate(jahr, monat, 1).addDays(QDate(jahr, monat, 1).daysInMonth() - 1);
    QString zeile = d.toString(QStringLiteral("yyyyMMdd"));
    if (z.bounded(200) == 0)
        zeile = QStringLiteral("2026XX01");
    const auto spalte = [](const char *t, int breite) { return QString::fromLatin1(t).leftJustified(breite, u' ', true); };
    zeile += spalte(bisCodes[z.bounded(int(std::size(bisCodes)))], 4);
    zeile += spalte(bisCodes[z.bounded(int(std::size(bisCodes)))], 4);
    zeile += spalte("-", 10);
    zeile += spalte(zyklen[z.bounded(int(std::size(zyklen)))], 4);
    zeile += spalte("Alle", 7);
    switch (z.bounded(4)) {
    case 0: zeile += QStringLiteral("Zahlung {ZyklusZähler:%1} von %2").arg(z.bounded(20)).arg(nr); break;
    case 1: zeile += QStringLiteral("Termin %1").arg(nr % 7); break;
    case 2: zeile += QStringLiteral("Termin %1 lang").arg(nr % 7); break;
    default: zeile += QStringLiteral("Geburtstag {diffja2:01.01.1950} Nr. %1").arg(nr); break;
    }
    return zeile;
}

QDate zufallsTag(QRandomGenerator &z)
{
    return QDate(2000, 1, 1).addDays(z.bounded(12000));
}

struct Lauf
{
    QStringList liste;
    QString fehler;
};

Lauf laufen(const std::function<void(QStringList &)> &f, QStringList liste)
{
    Lauf l;
    try {
        f(liste);
    } catch (const Fehler &e) {
        l.fehler = QString::number(e.nummer) + u' ' + e.beschreibung;
    }
    l.liste = liste;
    return l;
}

} // namespace

class TestZyklusVergleich : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Random lists without archive: the same lines and the same faults.
    void gleicheZeilen()
    {
        TestUmgebung env;
        vorbereiten();
        QRandomGenerator z(20270315);
        for (int runde = 0; runde < 200; ++runde) {
            Uhr::setFixed(QDateTime(zufallsTag(z), QTime(9, 0)));
            QStringList liste;
            for (int i = 0; i < 40; ++i)
                liste << zufallsTermin(z, i);
            const Lauf neu = laufen([](QStringList &l) { TermineUpdateZyk(l, 0); }, liste);
            const Lauf alt = laufen([](QStringList &l) { Referenz::TermineUpdateZyk(l, 0); }, liste);
            QCOMPARE(neu.fehler, alt.fehler);
            QCOMPARE(neu.liste, alt.liste);
        }
    }

    // With archive (SpeicherZyk on): the same lines and byte for byte the
    // same Delvor.old and Abgelaufenes.dci as archiving one by one.
    void gleichesArchiv()
    {
        QRandomGenerator z(4711);
        for (int runde = 0; runde < 6; ++runde) {
            QByteArray archivNeu[2], archivAlt[2];
            Lauf neu, alt;
            const QDate tag = QDate(2026, 1, 1).addDays(z.bounded(700));
            QStringList liste;
            for (int i = 0; i < 60; ++i)
                liste << zufallsTermin(z, i);
            for (int seite = 0; seite < 2; ++seite) {
                TestUmgebung env;
                vorbereiten();
                Uhr::setFixed(QDateTime(tag, QTime(9, 0)));
                IniWrite(QString(), QString(), QStringLiteral("SpeicherZyk"), QStringLiteral("1"));
                IniWrite(QString(), QString(), QStringLiteral("OldCycAdd"), QStringLiteral(" (erl.)"));
                // An archive that already holds entries of some of the days.
                QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.01.2026"), QStringLiteral("Neujahr")));
                QVERIFY(AbgelaufenesSpeichern(SchluesselZuDatum(liste[3]), TRMeldung(liste[3])));
                if (seite == 0)
                    neu = laufen([](QStringList &l) { TermineUpdateZyk(l, -1); }, liste);
                else
                    alt = laufen([](QStringList &l) { Referenz::TermineUpdateZyk(l, -1); }, liste);
                (seite == 0 ? archivNeu : archivAlt)[0] = inhalt(DateiAlteTermine);
                (seite == 0 ? archivNeu : archivAlt)[1] = inhalt(DateiAbgelaufen);
            }
            QCOMPARE(neu.fehler, alt.fehler);
            QCOMPARE(neu.liste, alt.liste);
            QCOMPARE(archivNeu[0], archivAlt[0]);
            QCOMPARE(archivNeu[1], archivAlt[1]);
        }
    }

    // Step codes of every form give exactly what DatumPlusSchritt gives.
    void schrittCodes()
    {
        QRandomGenerator z(99);
        const QStringList codes{QStringLiteral(""),    QStringLiteral("-"),    QStringLiteral("--"),  QStringLiteral("3T"),
                                QStringLiteral("-3T"), QStringLiteral("2W"),   QStringLiteral("-1M"), QStringLiteral("1Q"),
                                QStringLiteral("1J"),  QStringLiteral("1y"),   QStringLiteral("10d"), QStringLiteral("7"),
                                QStringLiteral("1M "), QStringLiteral("0T"),   QStringLiteral("999999J"), QStringLiteral("48M"),
                                QStringLiteral("1E"),  QStringLiteral("-"),    QStringLiteral("1.5M"), QStringLiteral("3 T"),
                                QStringLiteral("-12M"), QStringLiteral("-5J"), QStringLiteral("-1Q"), QStringLiteral("13M"),
                                QStringLiteral("119999M"), QStringLiteral("-9999J"), QStringLiteral("0.1T"),
                                QStringLiteral("0.6T"), QStringLiteral("1E5J"), QStringLiteral("2.5W"), QStringLiteral("1E9T"),
                                QStringLiteral("1E3T"), QStringLiteral("+2M"), QStringLiteral("1.0M"), QStringLiteral("-0.5J"),
                                QStringLiteral("1.5"), QStringLiteral(" 1M"), QStringLiteral("1 M"), QStringLiteral("-1.5Q"),
                                QStringLiteral("3999999T"), QStringLiteral("4000001T"), QStringLiteral("1E6J")};
        for (int i = 0; i < 20000; ++i) {
            const QString code = codes[z.bounded(int(codes.size()))];
            QDate d = QDate(100, 1, 1).addDays(z.bounded(3652000));
            if (z.bounded(4) == 0)
                d = QDate(z.bounded(2) ? 100 : 9999, 1 + z.bounded(12), 1 + z.bounded(28));
            QString alt, neu;
            try {
                alt = DatumPlusSchritt(code, d).toString(Qt::ISODate);
            } catch (const Fehler &e) {
                alt = QString::number(e.nummer);
            }
            try {
                neu = DatumPlusSchritt(SchrittCodeLesen(code), d).toString(Qt::ISODate);
            } catch (const Fehler &e) {
                neu = QString::number(e.nummer);
            }
            QVERIFY2(alt == neu, qPrintable(code + u' ' + d.toString(Qt::ISODate) + u' ' + alt + u' ' + neu));
        }
    }

    // The day's selection picks the same records with the same texts and faults.
    void gleicheTagesauswahl()
    {
        TestUmgebung env;
        vorbereiten();
        QRandomGenerator z(1503);
        for (int runde = 0; runde < 400; ++runde) {
            const QDate tag = zufallsTag(z);
            Uhr::setFixed(QDateTime(tag, QTime(9, 0)));
            QStringList liste;
            for (int i = 0; i < 30; ++i) {
                QString zeile = zufallsTermin(z, i);
                if (z.bounded(10) == 0)
                    zeile.replace(37, 0, z.bounded(2) ? QStringLiteral("  @") : QStringLiteral("------- "));
                if (z.bounded(50) == 0)
                    zeile.truncate(z.bounded(40));
                liste << zeile;
            }
            for (int modus = 0; modus < 2; ++modus) {
                QString neu, alt;
                try {
                    neu = TermineDesTages(liste, tag, modus);
                } catch (const Fehler &e) {
                    neu = QStringLiteral("Fehler %1").arg(e.nummer);
                }
                try {
                    alt = Referenz::TermineDesTages(liste, tag, modus);
                } catch (const Fehler &e) {
                    alt = QStringLiteral("Fehler %1").arg(e.nummer);
                }
                QCOMPARE(neu, alt);
            }
        }
    }

    void ausDemJahr100_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QList<int>>("vergleich"); // the lines compared with the reference
        QTest::addColumn<int>("heuteZeile");       // a line that reaches today
        QStringList tage;
        for (int i = 0; i < 10; ++i)
            tage << QStringLiteral("01000101-   -   -         1T  Alle   Täglich %1").arg(i);
        tage << QStringLiteral("01000131-   -   -         1M  Alle   Monatlich")
             << QStringLiteral("01040229-   3T  -         4J  Alle   Schaltjahr")
             << QStringLiteral("01000105-   -   -         2W  Alle   Zweiwöchentlich");
        QTest::newRow("Tageszyklen") << tage << QList<int>{0, 10, 11, 12} << 9;
        // A line costs the same whatever its cycle: a fraction of a day,
        // weeks or months, a report-until code in another form.
        QStringList seltsam;
        for (int i = 0; i < 10; ++i)
            seltsam << QStringLiteral("01000101-   -   -         0.6TAlle   Täglich %1").arg(i)
                    << QStringLiteral("01000103-   -   -         2.5WAlle   Zweieinhalb Wochen %1").arg(i)
                    << QStringLiteral("01000131-   -   -         1.5MAlle   Anderthalb Monate %1").arg(i)
                    << QStringLiteral("01000101-   0.5M-         1T  Alle   Bis halber Monat %1").arg(i)
                    << QStringLiteral("01000101-   -   -         1E3TAlle   Tausend Tage %1").arg(i);
        QTest::newRow("seltsame Zyklen") << seltsam << QList<int>{0, 1, 2, 3, 4} << 0;
    }
    // Appointments of the year 0100 are brought up to date at once.
    void ausDemJahr100()
    {
        QFETCH(QStringList, liste);
        QFETCH(QList<int>, vergleich);
        QFETCH(int, heuteZeile);
        TestUmgebung env;
        vorbereiten();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(9, 0)));
        QStringList referenz;
        for (int i : vergleich)
            referenz << liste[i];
        const qsizetype zeilen = liste.size();
        QElapsedTimer t;
        t.start();
        const qint64 schritteVorher = DatumSchritte();
        TermineUpdateZyk(liste, 0);
        const qint64 schritte = DatumSchritte() - schritteVorher;
        const qint64 ms = t.elapsed();
        Referenz::TermineUpdateZyk(referenz, 0);
        QStringList neu;
        for (int i : vergleich)
            neu << liste[i];
        QCOMPARE(neu, referenz);
        QCOMPARE(liste[heuteZeile].left(8), QStringLiteral("20270315"));
        // A few steps a line, however many cycles it passes: step by step a
        // line of the year 0100 takes one for each of its hundreds to
        // hundreds of thousands of cycles, on any machine.
        QVERIFY2(schritte <= 20 * zeilen, qPrintable(QStringLiteral("%1 Schritte für %2 Zeilen").arg(schritte).arg(zeilen)));
        // Step by step this took seconds; the bound is far above the real time.
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    }
};

DELVOR_TEST_MAIN(TestZyklusVergleich)
#include "test_zyklus_vergleich.moc"
