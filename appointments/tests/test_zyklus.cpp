// Cyclic advance, removal of expired appointments and the archive files.
#include "BelegteSperre.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Schritt.h"
#include "Termin.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"
#include "Zyklus.h"

#include <QProcess>
#include <QTest>

#include <cerrno>
#include <new>

namespace {

TerminRecord termin(const QString &datum, const QString &zyklus, const QString &meldung,
                    const QString &bis = QStringLiteral("-"))
{
    return TerminAusFeldern({datum, QStringLiteral("1T"), bis, QString(), zyklus, QString(), meldung});
}

void heute(int jahr, int monat, int tag)
{
    Uhr::setFixed(QDateTime(QDate(jahr, monat, tag), QTime(9, 0)));
}

void vorbereiten()
{
    OrdnerInit();
    DateiPfadeSetzen();
}

// Data folder ready, today 20.01.2007, advanced cycles archived too.
void archivierenAm20Januar2007()
{
    vorbereiten();
    heute(2007, 1, 20);
    IniWrite(QString(), QString(), QStringLiteral("SpeicherZyk"), QStringLiteral("1"));
}

QStringList alteTermine()
{
    return TextDatei::readLines(DateiAlteTermine);
}

} // namespace

class TestZyklus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vorruecken_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("erwartet");
        // Each step starts from the clamped date of the one before.
        QTest::newRow("Monat ab 31.01.") << "31.01.2007" << "1M" << "-" << QDate(2007, 3, 15) << "20070328";
        QTest::newRow("Woche") << "01.01.2007" << "1W" << "-" << QDate(2007, 1, 20) << "20070122";
        QTest::newRow("Fenster endet heute") << "10.01.2007" << "1M" << "2T" << QDate(2007, 1, 12) << "20070110";
        QTest::newRow("Fenster endete gestern") << "10.01.2007" << "1M" << "2T" << QDate(2007, 1, 13) << "20070210";
        QTest::newRow("Quartal") << "30.11.2006" << "1Q" << "-" << QDate(2007, 1, 1) << "20070228";
        QTest::newRow("Jahr") << "29.02.2008" << "1J" << "-" << QDate(2009, 3, 1) << "20100228";
        QTest::newRow("3 Tage") << "01.01.2007" << "3T" << "-" << QDate(2007, 1, 8) << "20070110";
    }
    void vorruecken()
    {
        QFETCH(QString, datum);
        QFETCH(QString, zyklus);
        QFETCH(QString, bis);
        QFETCH(QDate, heute);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        vorbereiten();
        Uhr::setFixed(QDateTime(heute, QTime(9, 0)));
        const TerminRecord alt = termin(datum, zyklus, QStringLiteral("Miete"), bis);
        QStringList liste{alt};
        TermineUpdateZyk(liste, -1);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0], erwartet + alt.mid(8));
        // SpeicherZyk is off: nothing archived.
        QVERIFY(!QFile::exists(DateiAlteTermine));
        QVERIFY(!QFile::exists(DateiAbgelaufen));
    }

    void einmaligAbgelaufen_data()
    {
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("gestern") << "-" << "14.03.2007" << false;
        QTest::newRow("heute") << "-" << "15.03.2007" << true;
        QTest::newRow("1D wie einmalig") << "1D" << "01.03.2007" << false;
        QTest::newRow("1Y wie einmalig") << "1Y" << "01.03.2007" << false;
        QTest::newRow("Zahl wie einmalig") << "14" << "01.03.2007" << false;
    }
    void einmaligAbgelaufen()
    {
        QFETCH(QString, zyklus);
        QFETCH(QString, datum);
        QFETCH(bool, bleibt);
        TestUmgebung env;
        vorbereiten();
        heute(2007, 3, 15);
        const TerminRecord r = termin(datum, zyklus, QStringLiteral("Zahnarzt"));
        QStringList liste{QStringLiteral("20991231-   -   -         -   Alle   später"), r};
        TermineUpdateZyk(liste, -1);
        QCOMPARE(liste.contains(r), bleibt);
        QVERIFY(liste.contains(QStringLiteral("20991231-   -   -         -   Alle   später")));
        const QStringList archiv = alteTermine();
        if (bleibt) {
            QVERIFY(archiv.isEmpty());
        } else {
            QCOMPARE(archiv, QStringList{datum + QStringLiteral(" Zahnarzt")});
            QCOMPARE(IniRead(DateiAbgelaufen, QStringLiteral("Einmalig"), datum), QStringLiteral("Zahnarzt"));
        }
    }

    // Archived once, not twice: neither a second update of an old copy of
    // the list nor a second call writes it again.
    void einmaligNurEinmalArchiviert()
    {
        TestUmgebung env;
        vorbereiten();
        heute(2026, 3, 15);
        const QStringList original{termin(QStringLiteral("01.03.2026"), QStringLiteral("-"), QStringLiteral("Arzt°°Befund"))};
        QStringList liste = original;
        TermineUpdateZyk(liste, -1);
        QVERIFY(liste.isEmpty());
        QStringList nochmal = original;
        TermineUpdateZyk(nochmal, -1);
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("1.3.2026"), QStringLiteral("arzt°°befund")));
        // The whole stored item in another case counts as archived too.
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.03.2026"), QStringLiteral("ARZT°°BEFUND")));
        QCOMPARE(alteTermine(), QStringList{QStringLiteral("01.03.2026 Arzt°°Befund")});
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.03.2026"), QStringLiteral("Rezept")));
        QCOMPARE(IniRead(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("01.03.2026")),
                 QStringLiteral("Arzt°°Befund~Rezept"));
        QCOMPARE(alteTermine().size(), 2);
        // Without the archive flag nothing is written.
        QStringList ohne{termin(QStringLiteral("02.03.2026"), QStringLiteral("-"), QStringLiteral("Bank"))};
        TermineUpdateZyk(ohne, 0);
        QVERIFY(ohne.isEmpty());
        QCOMPARE(alteTermine().size(), 2);
    }

    // An entry longer than a settings value may be read keeps all its texts.
    void langerEintragBleibtGanz()
    {
        TestUmgebung env;
        vorbereiten();
        const QString lang(1200, u'x');
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.03.2026"), lang));
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.03.2026"), QStringLiteral("kurz")));
        QCOMPARE(Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("01.03.2026"), QString()),
                 lang + QStringLiteral("~kurz"));
    }

    void speicherZyk_data()
    {
        QTest::addColumn<QString>("speicherZyk");
        QTest::addColumn<int>("archivFlag");
        QTest::addColumn<bool>("archiviert");
        QTest::newRow("an") << "1" << -1 << true;
        QTest::newRow("aus") << "0" << -1 << false;
        QTest::newRow("ohne Archiv") << "1" << 0 << false;
    }
    // A weekly appointment of 01.01.2007 on 20.01.2007 moves to 22.01.2007 and
    // archives the stored occurrence once, with OldCycAdd.
    void speicherZyk()
    {
        QFETCH(QString, speicherZyk);
        QFETCH(int, archivFlag);
        QFETCH(bool, archiviert);
        TestUmgebung env;
        vorbereiten();
        heute(2007, 1, 20);
        IniWrite(QString(), QString(), QStringLiteral("SpeicherZyk"), speicherZyk);
        IniWrite(QString(), QString(), QStringLiteral("OldCycAdd"), QStringLiteral("(erl.)"));
        QStringList liste{termin(QStringLiteral("01.01.2007"), QStringLiteral("1W"), QStringLiteral("Müll raus "))};
        TermineUpdateZyk(liste, archivFlag);
        QCOMPARE(liste[0].left(8), QStringLiteral("20070122"));
        if (archiviert) {
            QCOMPARE(alteTermine(), QStringList{QStringLiteral("01.01.2007 Müll raus(erl.)")});
            QCOMPARE(IniRead(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("01.01.2007")),
                     QStringLiteral("Müll raus(erl.)"));
        } else {
            QVERIFY(!QFile::exists(DateiAlteTermine));
            QVERIFY(!QFile::exists(DateiAbgelaufen));
        }
    }

    void zaehler_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("4 wird 5") << "Zahlung {ZyklusZähler:4} von 12" << "Zahlung {ZyklusZähler:5} von 12";
        QTest::newRow("andere Schreibung") << "{zykluszähler:9} und {ZYKLUSZÄHLER:9}"
                                           << "{ZyklusZähler:10} und {ZyklusZähler:10}";
        QTest::newRow("9999") << "{ZyklusZähler:9999}" << "{ZyklusZähler:10000}";
        QTest::newRow("10000 nur vier Ziffern") << "{ZyklusZähler:10000}" << "{ZyklusZähler:1001}";
        QTest::newRow("ohne Klammer zu") << "{ZyklusZähler:3 offen" << "{ZyklusZähler:3 offen";
    }
    // Raised once per advance, however many cycles it passed.
    void zaehler()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        vorbereiten();
        heute(2026, 6, 15);
        QStringList liste{termin(QStringLiteral("01.01.2026"), QStringLiteral("1M"), meldung)};
        TermineUpdateZyk(liste, -1);
        QCOMPARE(liste[0].left(8), QStringLiteral("20260701"));
        QCOMPARE(TRMeldung(liste[0]), erwartet);
        // Not yet expired again: no change on a second update.
        TermineUpdateZyk(liste, -1);
        QCOMPARE(TRMeldung(liste[0]), erwartet);
    }

    // A cycle whose count does not move the date on would advance forever:
    // the line stays as it is, is returned, and the debug log says so.
    void zyklusOhneAnzahl_data()
    {
        QTest::addColumn<QString>("zyklus");
        QTest::newRow("0M") << "0M";
        QTest::newRow("M") << "M";
        QTest::newRow("-1M") << "-1M";
        QTest::newRow("0.1T") << "0.1T";
    }
    void zyklusOhneAnzahl()
    {
        QFETCH(QString, zyklus);
        TestUmgebung env;
        vorbereiten();
        heute(2026, 6, 15);
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        TerminRecord r = termin(QStringLiteral("01.01.2026"), QStringLiteral("1M"), QStringLiteral("Hängt {ZyklusZähler:1}"));
        r.replace(26, 4, zyklus.leftJustified(4, u' ', true));
        const TerminRecord spaeter = termin(QStringLiteral("01.01.2026"), QStringLiteral("1J"), QStringLiteral("danach"));
        QStringList liste{r, spaeter};
        QCOMPARE(TermineUpdateZyk(liste, -1), QStringList{r});
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0], r);
        QCOMPARE(liste[1].left(8), QStringLiteral("20270101"));
        QVERIFY(!QFile::exists(DateiAlteTermine));
        const QString log = TextDatei::readAll(DebugFile);
        QVERIFY2(log.contains(QStringLiteral("rückt nicht vor")), qPrintable(log));
    }

    // A line whose date key is no date stays as it is and is returned; the
    // lines after it are updated all the same.
    void ungueltigesDatum()
    {
        TestUmgebung env;
        vorbereiten();
        heute(2026, 6, 15);
        const QString kaputt = QStringLiteral("2026XX01-   -   -         -   Alle   b");
        QStringList liste{termin(QStringLiteral("01.01.2026"), QStringLiteral("1J"), QStringLiteral("a")), kaputt,
                          QStringLiteral("garbage"),
                          termin(QStringLiteral("01.06.2026"), QStringLiteral("1W"), QStringLiteral("c"))};
        QCOMPARE(TermineUpdateZyk(liste, -1), (QStringList{kaputt, QStringLiteral("garbage")}));
        QCOMPARE(liste.size(), 4);
        QCOMPARE(liste[0].left(8), QStringLiteral("20270101"));
        QCOMPARE(liste[1], kaputt);
        QCOMPARE(liste[2], QStringLiteral("garbage"));
        QCOMPARE(liste[3].left(8), QStringLiteral("20260615"));
        QVERIFY(!QFile::exists(DateiAlteTermine));
    }

    // An archive that cannot be written keeps the appointment in the list.
    void archivNichtSchreibbar()
    {
        TestUmgebung env;
        vorbereiten();
        heute(2026, 6, 15);
        QVERIFY(QDir().mkpath(DateiAlteTermine));
        QVERIFY(QDir().mkpath(DateiAbgelaufen));
        const TerminRecord r = termin(QStringLiteral("01.06.2026"), QStringLiteral("-"), QStringLiteral("bleibt"));
        QStringList liste{r};
        TermineUpdateZyk(liste, -1);
        QCOMPARE(liste, QStringList{r});
        // The output program archives nothing and may drop it from its copy.
        TermineUpdateZyk(liste, 0);
        QVERIFY(liste.isEmpty());
    }

    void fremdeAusnahme_data()
    {
        QTest::addColumn<int>("bei");
        QTest::newRow("erste Zeile") << 0;
        QTest::newRow("mitten") << 2;
        QTest::newRow("letzte Zeile") << 3;
    }
    // An exception of any type that ends the update (here from the status
    // callback, which sees each line at debug level 1) leaves the list and
    // both archive files as they were: no cycle moved on without its archive
    // entry, no appointment archived that is still in the list.
    void fremdeAusnahme()
    {
        QFETCH(int, bei);
        TestUmgebung env;
        archivierenAm20Januar2007();
        const QStringList vorher{termin(QStringLiteral("01.01.2007"), QStringLiteral("1W"), QStringLiteral("Müll {ZyklusZähler:1}")),
                                 termin(QStringLiteral("05.01.2007"), QStringLiteral("-"), QStringLiteral("Arzt")),
                                 termin(QStringLiteral("02.01.2007"), QStringLiteral("1M"), QStringLiteral("Miete")),
                                 termin(QStringLiteral("03.01.2007"), QStringLiteral("1T"), QStringLiteral("Zeitung"))};
        QStringList liste = vorher;
        const int stufe = DebugLevel;
        DebugLevel = 1;
        const QString wo = QStringLiteral("TermineUpdateZyk: %1 ").arg(bei, 4, 10, QLatin1Char('0'));
        const auto status = [&wo](const QString &text) {
            if (text.startsWith(wo))
                throw std::bad_alloc();
        };
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, TermineUpdateZyk(liste, -1, status));
        DebugLevel = stufe;
        QCOMPARE(liste, vorher);
        QVERIFY(!QFile::exists(DateiAlteTermine));
        QVERIFY(!QFile::exists(DateiAbgelaufen));
        // The next update does it all, once.
        TermineUpdateZyk(liste, -1);
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste[0].left(8), QStringLiteral("20070122"));
        QCOMPARE(TRMeldung(liste[0]), QStringLiteral("Müll {ZyklusZähler:2}"));
        QCOMPARE(alteTermine(), (QStringList{QStringLiteral("01.01.2007 Müll {ZyklusZähler:1}"), QStringLiteral("05.01.2007 Arzt"),
                                             QStringLiteral("02.01.2007 Miete"), QStringLiteral("03.01.2007 Zeitung")}));
    }

    // A full disk: no appointment leaves and no cycle moves on without its
    // archive entry, and the caller learns why in German.
    void archivVoll()
    {
        TestUmgebung env;
        archivierenAm20Januar2007();
        const QStringList vorher{termin(QStringLiteral("01.01.2007"), QStringLiteral("1W"), QStringLiteral("Müll")),
                                 termin(QStringLiteral("05.01.2007"), QStringLiteral("-"), QStringLiteral("Arzt")),
                                 termin(QStringLiteral("01.01.2008"), QStringLiteral("-"), QStringLiteral("später"))};
        QStringList liste = vorher;
        const QString alt = DateiAlteTermine;
        TextDatei::setStoerung([alt](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad == alt ? ENOSPC : 0;
        });
        QString grund;
        TermineUpdateZyk(liste, -1, {}, &grund);
        TextDatei::setStoerung({});
        QCOMPARE(liste, vorher);
        QCOMPARE(grund, QStringLiteral("Die Datei '") + alt + QStringLiteral("' konnte nicht geschrieben werden: der Datenträger ist voll."));
        QVERIFY(!QFile::exists(DateiAbgelaufen));
        // With room again.
        grund.clear();
        TermineUpdateZyk(liste, -1, {}, &grund);
        QVERIFY(grund.isEmpty());
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].left(8), QStringLiteral("20070122"));
        QCOMPARE(alteTermine().size(), 2);
    }

    // The archive's lock does not come: no appointment leaves and no cycle
    // moves on, and the caller learns the lock's reason.
    void archivGesperrt()
    {
        TestUmgebung env;
        archivierenAm20Januar2007();
        const QStringList vorher{termin(QStringLiteral("01.01.2007"), QStringLiteral("1W"), QStringLiteral("Müll")),
                                 termin(QStringLiteral("05.01.2007"), QStringLiteral("-"), QStringLiteral("Arzt"))};
        QStringList liste = vorher;
        QString grund;
        {
            const ErsetzteSperrdateien ersetzt;
            TermineUpdateZyk(liste, -1, {}, &grund);
        }
        QCOMPARE(liste, vorher);
        QCOMPARE(grund, QStringLiteral("Das Archiv '%1' bleibt unverändert, denn die Datei '%1' lässt sich nicht sperren: "
                                       "andere Programme ersetzen sie in einem fort.")
                            .arg(DateiAlteTermine));
        QVERIFY(!QFile::exists(DateiAlteTermine));
        QVERIFY(!QFile::exists(DateiAbgelaufen));
    }

    // Two programs archiving at once lose no entry of either file.
    void gleichzeitigArchivieren()
    {
        TestUmgebung env;
        vorbereiten();
        constexpr int kAnzahl = 40;
        QProcess a, b;
        a.start(QStringLiteral(TERMIN_HELFER), {QStringLiteral("archiv"), ordnerDat, QStringLiteral("A"), QString::number(kAnzahl)});
        b.start(QStringLiteral(TERMIN_HELFER), {QStringLiteral("archiv"), ordnerDat, QStringLiteral("B"), QString::number(kAnzahl)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const QStringList zeilen = alteTermine();
        QCOMPARE(zeilen.size(), 2 * kAnzahl);
        const QString eintrag = Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("24.12.2026"), QString());
        const QStringList texte = eintrag.split(u'~');
        QCOMPARE(texte.size(), 2 * kAnzahl);
        for (int i = 0; i < kAnzahl; ++i) {
            QVERIFY(texte.contains(QStringLiteral("A%1").arg(i)));
            QVERIFY(zeilen.contains(QStringLiteral("24.12.2026 B%1").arg(i)));
        }
    }
};

DELVOR_TEST_MAIN(TestZyklus)
#include "test_zyklus.moc"
