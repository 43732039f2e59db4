// test_adressliste – the address lists of Belmarix: names, fields, birthday
// entries and appointments, the check against the appointment list, the
// phone lines.
#include "Adressliste.h"
#include "Ini.h"
#include "Muster.h"
#include "Ordner.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace Adressliste;

namespace {

QString fixture() { return qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/Freunde.Dat"); }

// The entry matched line by line: "*" + date part + "*" (29.02.???? also as
// 28.02.????) and "*" + name + "*", the name's wildcard characters in
// brackets, both in lower case.
bool perMuster(const QString &eintrag, const QStringList &zeilen)
{
    const QString e = eintrag.toLower();
    QString name;
    for (const QChar c : e.mid(11).trimmed())
        name += QStringLiteral("[*?#").contains(c) ? u'[' + QString(c) + u']' : QString(c);
    QStringList daten{e.left(10).trimmed()};
    if (daten.first() == u"29.02.????")
        daten << QStringLiteral("28.02.????");
    const Muster n(u'*' + name + u'*', Qt::CaseInsensitive);
    for (const QString &d : daten) {
        const Muster m(u'*' + d + u'*', Qt::CaseInsensitive);
        for (const QString &z : zeilen)
            if (m.passt(z) && n.passt(z))
                return true;
    }
    return false;
}

} // namespace

class TestAdressliste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namenOhneRuecksichtAufGross()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/Belmarix");
        QDir().mkpath(ordner + QStringLiteral("/Ordner.dat"));
        for (const char *n : {"Kunden.DAT", "freunde.dat", "Alt.Dat", "notiz.txt", ".dat"})
            TestUmgebung::writeFile(ordner + u'/' + QString::fromLatin1(n), {QStringLiteral("x")});
        QCOMPARE(Namen(ordner), (QStringList{QStringLiteral("Alt"), QStringLiteral("freunde"), QStringLiteral("Kunden")}));
        QCOMPARE(Namen(QString()), QStringList());
        QCOMPARE(Namen(ordner + QStringLiteral("/fehlt")), QStringList());
        QCOMPARE(Pfad(ordner, QStringLiteral("Alt")), ordner + QStringLiteral("/Alt.Dat"));
        QCOMPARE(Pfad(ordner, QStringLiteral("alt")), ordner + QStringLiteral("/Alt.Dat"));
        QCOMPARE(Pfad(ordner, QStringLiteral("Neu")), ordner + QStringLiteral("/Neu.dat"));
    }

    void ordnerAusDenEinstellungen()
    {
        TestUmgebung env;
        OrdnerInit();
        QCOMPARE(Ordner(), QString());
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"),
                 env.root() + QStringLiteral("/B"));
        QCOMPARE(Ordner(), env.root() + QStringLiteral("/B"));
    }

    void felder_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("getrimmt") << QStringLiteral(" a \t b\tc ") << QStringList{"a", "b", "c", ""};
        QTest::newRow("leer") << QString() << QStringList{"", "", "", ""};
        QTest::newRow("mehr") << QStringLiteral("a\tb\tc\td\te\tf") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("leere Felder") << QStringLiteral("\t\tc") << QStringList{"", "", "c", ""};
    }
    void felder()
    {
        QFETCH(QString, zeile);
        QFETCH(QStringList, erwartet);
        QCOMPARE(Felder(zeile, 4), erwartet);
    }

    void geburtstagsEintraegeAusDerListe()
    {
        QCOMPARE(GeburtstagsEintraege(fixture()),
                 (QStringList{QStringLiteral("17.05.1975 Max Mustermann"), QStringLiteral("03.11.???? Jürgen Müller"),
                              QStringLiteral("01.02.1980 Solo"), QStringLiteral("29.02.???? Tag Schalt"),
                              QStringLiteral("25.12.1990 Eva Weber [Büro]")}));
    }

    void geburtstag_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("vollständig") << QStringLiteral("17.05.1975") << QStringLiteral("17.05.1975 A B");
        QTest::newRow("kurz geschrieben") << QStringLiteral("17.5.75") << QStringLiteral("17.05.1975 A B");
        QTest::newRow("ohne Jahr") << QStringLiteral("17.05.????") << QStringLiteral("17.05.???? A B");
        QTest::newRow("Tag und Monat") << QStringLiteral("17.05.") << QStringLiteral("17.05.???? A B");
        QTest::newRow("ohne Punkt") << QStringLiteral("7.5") << QStringLiteral("07.05.???? A B");
        QTest::newRow("Schalttag") << QStringLiteral("29.02.") << QStringLiteral("29.02.???? A B");
        QTest::newRow("Schalttag ????") << QStringLiteral("29.02.????") << QStringLiteral("29.02.???? A B");
        QTest::newRow("kein Tag") << QStringLiteral("31.02.") << QString();
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("Text") << QStringLiteral("Sommer") << QString();
    }
    void geburtstag()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eintrag);
        QStringList f(21);
        f[1] = QStringLiteral("B");
        f[2] = QStringLiteral("A");
        f[20] = feld;
        QCOMPARE(GeburtstagsEintrag(f).value_or(QString()), eintrag);
    }

    void nameOhneLeerzeichen()
    {
        QStringList f(21);
        f[20] = QStringLiteral("01.01.2000");
        f[2] = QStringLiteral("Anna");
        QCOMPARE(*GeburtstagsEintrag(f), QStringLiteral("01.01.2000 Anna"));
        f[2].clear();
        f[1] = QStringLiteral("Berg");
        QCOMPARE(*GeburtstagsEintrag(f), QStringLiteral("01.01.2000 Berg"));
    }

    void termin_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("vollständig") << QStringLiteral("17.05.1975 Max Mustermann") << 2026 << QStringLiteral("17.05.1975")
                                     << QStringLiteral("Geburtstag: Max Mustermann wird {DiffJa:17.05.1975} alt");
        QTest::newRow("ohne Jahr") << QStringLiteral("17.05.???? Max Mustermann") << 2026 << QStringLiteral("17.05.2026")
                                   << QStringLiteral("Geburtstag: Max Mustermann");
        QTest::newRow("29.02. Schaltjahr") << QStringLiteral("29.02.???? Tag Schalt") << 2028
                                           << QStringLiteral("29.02.2028") << QStringLiteral("Geburtstag: Tag Schalt");
        QTest::newRow("29.02. sonst") << QStringLiteral("29.02.???? Tag Schalt") << 2026 << QStringLiteral("28.02.2026")
                                      << QStringLiteral("Geburtstag: Tag Schalt");
        QTest::newRow("ohne Namen") << QStringLiteral("01.01.2000 ") << 2026 << QStringLiteral("01.01.2000")
                                    << QStringLiteral("Geburtstag:  wird {DiffJa:01.01.2000} alt");
        // A name from another program's list starts nothing: "???" before an
        // "@" that could act, a mail address as it is.
        QTest::newRow("Befehl im Namen") << QStringLiteral("17.05.1975 Max @/usr/bin/xcalc") << 2026
                                         << QStringLiteral("17.05.1975")
                                         << QStringLiteral("Geburtstag: Max ???@/usr/bin/xcalc wird {DiffJa:17.05.1975} alt");
        QTest::newRow("Befehl ohne Jahr") << QStringLiteral("17.05.???? @/usr/bin/xcalc") << 2026
                                          << QStringLiteral("17.05.2026") << QStringLiteral("Geburtstag: ???@/usr/bin/xcalc");
        QTest::newRow("Mail im Namen") << QStringLiteral("17.05.???? max@beispiel.de") << 2026
                                       << QStringLiteral("17.05.2026") << QStringLiteral("Geburtstag: max@beispiel.de");
    }
    void termin()
    {
        QFETCH(QString, eintrag);
        QFETCH(int, jahr);
        QFETCH(QString, datum);
        QFETCH(QString, meldung);
        const GeburtstagsTermin t = TerminAusEintrag(eintrag, jahr);
        QCOMPARE(t.datum, datum);
        QCOMPARE(t.meldung, meldung);
    }

    void schonImKalender_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("drin");
        const QString frueher = QStringLiteral("17.05.2026 So: Geburtstag: Max Mustermann wird {DiffJa:17.05.1975} alt");
        QTest::newRow("früherer Import") << QStringLiteral("17.05.1975 Max Mustermann") << frueher << true;
        QTest::newRow("Gross und klein") << QStringLiteral("17.05.1975 max MUSTERMANN") << frueher << true;
        QTest::newRow("anderes Jahr") << QStringLiteral("17.05.1976 Max Mustermann") << frueher << false;
        QTest::newRow("anderer Name") << QStringLiteral("17.05.1975 Moritz Mustermann") << frueher << false;
        QTest::newRow("ohne Jahr") << QStringLiteral("17.05.???? Max Mustermann")
                                   << QStringLiteral("17.05.2026 So: Geburtstag: Max Mustermann") << true;
        QTest::newRow("ohne Jahr, anderer Tag") << QStringLiteral("18.05.???? Max Mustermann")
                                                << QStringLiteral("17.05.2026 So: Geburtstag: Max Mustermann") << false;
        QTest::newRow("Klammer im Namen") << QStringLiteral("25.12.1990 Eva Weber [Büro]")
                                          << QStringLiteral("25.12.2026 Fr: Geburtstag: Eva Weber [Büro] wird {DiffJa:25.12.1990} alt")
                                          << true;
        QTest::newRow("Raute im Namen") << QStringLiteral("25.12.???? Team #1")
                                        << QStringLiteral("25.12.2026 Fr: Geburtstag: Team #1") << true;
        QTest::newRow("Raute passt nicht auf Ziffer") << QStringLiteral("25.12.???? Team #1")
                                                      << QStringLiteral("25.12.2026 Fr: Geburtstag: Team 11") << false;
        QTest::newRow("Fragezeichen im Namen") << QStringLiteral("25.12.???? Wer?")
                                               << QStringLiteral("25.12.2026 Fr: Geburtstag: Werk") << false;
        // A day without year on 29 February is imported on 28 February in a
        // year without leap day, and must be found there.
        QTest::newRow("29.02. als 28.02.") << QStringLiteral("29.02.???? Lea Lang")
                                           << QStringLiteral("28.02.2027 So: Geburtstag: Lea Lang") << true;
        QTest::newRow("29.02. im Schaltjahr") << QStringLiteral("29.02.???? Lea Lang")
                                              << QStringLiteral("29.02.2028 Di: Geburtstag: Lea Lang") << true;
        QTest::newRow("29.02. nicht am 27.02.") << QStringLiteral("29.02.???? Lea Lang")
                                                << QStringLiteral("27.02.2027 Sa: Geburtstag: Lea Lang") << false;
        QTest::newRow("28.02. nicht als 29.02.") << QStringLiteral("28.02.???? Lea Lang")
                                                 << QStringLiteral("29.02.2028 Di: Geburtstag: Lea Lang") << false;
        QTest::newRow("29.02.1980 bleibt genau") << QStringLiteral("29.02.1980 Lea Lang")
                                                 << QStringLiteral("28.02.2027 So: Geburtstag: Lea Lang") << false;
        // The import wrote the name neutralised.
        QTest::newRow("Befehl im Namen") << QStringLiteral("17.05.???? Max @/usr/bin/xcalc")
                                         << QStringLiteral("17.05.2026 So: Geburtstag: Max ???@/usr/bin/xcalc") << true;
    }
    void schonImKalender()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, zeile);
        QFETCH(bool, drin);
        QCOMPARE(SchonImKalender({eintrag}, {QStringLiteral("01.01.2026 Do: anderes"), zeile}), QList<bool>{drin});
    }

    // The date index finds just what matching every entry against every line
    // by its two patterns finds, on mixed entries and lines.
    void schonImKalenderWieMusterVergleich()
    {
        QRandomGenerator zufall(4711);
        const QStringList namen{"Max Mustermann", "max", "Eva [Büro]", "Team #1", "Wer?", "*", "Ärger Öz", "a", "",
                                "Lea Lang", "ß", "Straße", "A*B"};
        const QStringList tage{"17.05.", "29.02.", "28.02.", "01.01.", "31.12.", "1.5.", "17.5.", "x7.05."};
        const auto wahl = [&](const QStringList &l) { return l.at(int(zufall.bounded(l.size()))); };
        const auto jahr = [&] {
            const int r = int(zufall.bounded(5));
            return r == 0 ? QStringLiteral("????") : r == 1 ? QStringLiteral("19") : QString::number(1970 + r);
        };
        int treffer = 0, keine = 0;
        for (int runde = 0; runde < 30; ++runde) {
            QStringList zeilen, eintraege;
            for (int i = 0; i < 60; ++i) {
                QString z = wahl(tage) + jahr() + u' ' + (zufall.bounded(2) ? QStringLiteral("Geburtstag: ") : QString())
                          + wahl(namen);
                if (zufall.bounded(3) == 0)
                    z += QStringLiteral(" wird {DiffJa:") + wahl(tage) + jahr() + QStringLiteral("} alt");
                if (zufall.bounded(4) == 0)
                    z = z.toUpper();
                if (zufall.bounded(5) == 0)
                    z = z.left(int(zufall.bounded(z.size() + 1)));
                zeilen.append(z);
                eintraege.append(wahl(tage) + jahr() + u' ' + wahl(namen));
            }
            QList<bool> erwartet;
            for (const QString &e : eintraege)
                erwartet.append(perMuster(e, zeilen));
            QCOMPARE(SchonImKalender(eintraege, zeilen), erwartet);
            treffer += int(erwartet.count(true));
            keine += int(erwartet.count(false));
        }
        QVERIFY2(treffer > 100 && keine > 100, qPrintable(QStringLiteral("%1 / %2").arg(treffer).arg(keine)));
    }

    void importMeldung()
    {
        QVERIFY(ImportMeldung(1).startsWith(QStringLiteral("Es wurde 1 Geburtstag am Ende der Termin-Liste eingefügt.\n")));
        QCOMPARE(ImportMeldung(3), QStringLiteral("Es wurden 3 Geburtstage am Ende der Termin-Liste eingefügt.\n"
                                                  "Wenn Sie Ihre Daten speichern, werden die neuen Termine automatisch "
                                                  "einsortiert."));
    }

    void telefonZeilen()
    {
        QCOMPARE(TelefonZeilen(fixture()),
                 (QStringList{QStringLiteral("Mustermann, Max - 030 1234 oder 0171 999"),
                              QStringLiteral("Müller, Jürgen - 089 2"), QStringLiteral("Solo - 040 111")}));
    }

    // The phone line goes into a message: a name or number from the list
    // starts nothing.
    void telefonZeileEntschaerft()
    {
        QStringList f(kFelderTelefon);
        f[1] = QStringLiteral("@/usr/bin/xcalc");
        f[2] = QStringLiteral("max@beispiel.de");
        f[7] = QStringLiteral("030 1");
        QCOMPARE(TelefonZeile(f), QStringLiteral("???@/usr/bin/xcalc, max@beispiel.de - 030 1"));
    }

    void unlesbareListeIstLeer()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/Ordner.dat");
        QDir().mkpath(ordner);
        bool ok = true;
        QVERIFY(Lesen(ordner, 21, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(GeburtstagsEintraege(ordner).isEmpty());
        QVERIFY(TelefonZeilen(env.root() + QStringLiteral("/fehlt.dat")).isEmpty());
    }
};

DELVOR_TEST_MAIN(TestAdressliste)
#include "test_adressliste.moc"
