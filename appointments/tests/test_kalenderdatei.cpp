// Calendar files: the holiday text of a day, the information lines of a day
// and the holiday file shipped with the programs.
#include "Kalenderdatei.h"
#include "Fehler.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QFile>
#include <QTest>

namespace {

QString imDatenordner(const QString &name, const QStringList &zeilen)
{
    return TestUmgebung::writeFile(ordnerDat + u'/' + name, zeilen);
}

// Easter Sunday by the Gregorian computus (Meeus/Jones/Butcher).
QDate ostersonntag(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    return QDate(y, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1);
}

QString ausgeliefert()
{
    return qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/../../../data/Feiertag.dci");
}

} // namespace

class TestKalenderdatei : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    }
    void cleanup() { m_env.reset(); }

    void feiertagName()
    {
        QCOMPARE(FeiertagName(QDate(2026, 12, 24)), QString()); // no file
        imDatenordner(QStringLiteral("feiertag.DCI"), {"[Zyklisch]", "24.12=A~B", "26.12=C~", "01.01=  Neujahr  ",
                                                       "[Einmalig]", "24.12.2027=Nur 2027", "01.01.2027=   "});
        QCOMPARE(FeiertagName(QDate(2026, 12, 24)), QStringLiteral("A\r\nB"));
        QCOMPARE(FeiertagName(QStringLiteral("24.12.2027")), QStringLiteral("Nur 2027"));
        QCOMPARE(FeiertagName(QStringLiteral("26.12.2026 18:00")), QStringLiteral("C"));
        QCOMPARE(FeiertagName(QDate(2027, 1, 1)), QStringLiteral("Neujahr")); // blank one-time entry replaces nothing
        QCOMPARE(FeiertagName(QDate(2026, 12, 23)), QString());
        QVERIFY_THROWS_EXCEPTION(Fehler, FeiertagName(QStringLiteral("kein Datum")));
    }

    void monatsZeilen()
    {
        imDatenordner(QStringLiteral("Monat.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "[Zyklisch]", "Dez=Winter",
                                                    "M:12=Advent", "m:11=November"});
        for (int tag : {1, 15, 31})
            QCOMPARE(DciText(QStringLiteral("Monat.dci"), QDate(2026, 12, tag).toString(QStringLiteral("dd.MM.yyyy"))),
                     QStringLiteral("Winter\r\nAdvent"));
        QCOMPARE(DciText(QStringLiteral("monat.dci"), QStringLiteral("30.11.2026")), QStringLiteral("November"));
        QCOMPARE(DciText(QStringLiteral("Monat.dci"), QStringLiteral("01.01.2027")), QString());
    }

    void alleElfSchluessel()
    {
        const QStringList formen = {"01.05=a", "01.05.=b", "Mai=c", "M:05=d", "01.05.2026 e", "2026-05-01: f",
                                    "01-05-2026\tg", "01.05.26=h", "1.5.26 i", "1.5.2026 j", "05.2026 k"};
        imDatenordner(QStringLiteral("Alle.dci"), QStringList{"[Allgemein]", "TextVor=", "TextNach="} + formen);
        QCOMPARE(DciText(QStringLiteral("Alle.dci"), QStringLiteral("1.5.2026")),
                 QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk"));
        QCOMPARE(DciText(QStringLiteral("Alle.dci"), QStringLiteral("02.05.2026")), QStringLiteral("c\r\nd\r\nk"));
    }

    void kurzesJahrNimmtKeinLangesJahr()
    {
        // On 01.05.2020 the keys 01.05.20 and 1.5.20 must not take the lines of 2099.
        imDatenordner(QStringLiteral("Jahr.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "01.05.2099 fern",
                                                   "1.5.2099 auch fern", "01.05.20 nah", "01.05.2020 genau"});
        QCOMPARE(DciText(QStringLiteral("Jahr.dci"), QStringLiteral("01.05.2020")), QStringLiteral("nah\r\ngenau"));
    }

    void offsetTage()
    {
        imDatenordner(QStringLiteral("Versatz.dci"), {"[Allgemein]", "OffsetTage=1 Tag", "TextVor=", "TextNach=",
                                                      "[Zyklisch]", "25.12=X", "24.12=Y"});
        QCOMPARE(DciText(QStringLiteral("Versatz.dci"), QStringLiteral("24.12.2026 10:00")), QStringLiteral("X"));
        imDatenordner(QStringLiteral("Zurueck.dci"), {"[Allgemein]", "OffsetTage=-1.0", "TextVor=", "TextNach=",
                                                      "[Zyklisch]", "23.12=Z"});
        QCOMPARE(DciText(QStringLiteral("Zurueck.dci"), QStringLiteral("24.12.2026")), QStringLiteral("Z"));
    }

    void ueberschriftenUndVariablen()
    {
        QVERIFY(QFile::copy(qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/Planeten.dci"),
                            ordnerDat + QStringLiteral("/Planeten.dci")));
        QCOMPARE(DciText(QStringLiteral("planeten.DCI"), QStringLiteral("24.12.2026")),
                 QStringLiteral("Planeten: Mars nahe Mond (Sternwarte um 22 Uhr)\r\nPlaneten: Wintersechseck\r\n"
                                "Mond Vollmond über Sternwarte"));
        QCOMPARE(DciText(QStringLiteral("Planeten.dci"), QStringLiteral("25.12.2026")),
                 QStringLiteral("Planeten: Wintersechseck\r\nMond Neumond"));
    }

    void textVorNachUndInfo()
    {
        imDatenordner(QStringLiteral("Info.dci"), {"[Allgemein]", "TextVor=-[v]", "TextNach=!", "Info1=<[v]",
                                                   "Info2=>", "Info0=nichts", "[Variablen]", "v=V",
                                                   "[Zyklisch]", "24.12=X", "24.12.=Y"});
        QCOMPARE(DciText(QStringLiteral("Info.dci"), QStringLiteral("24.12.2026")),
                 QStringLiteral("<[v]-VX!\r\n-VY!>"));
        QCOMPARE(DciText(QStringLiteral("Info.dci"), QStringLiteral("23.12.2026")), QStringLiteral("nichts"));
        imDatenordner(QStringLiteral("Ohne.dci"), {"[Allgemein]", "TextVor=", "TextNach="});
        QCOMPARE(DciText(QStringLiteral("Ohne.dci"), QStringLiteral("23.12.2026")), QString());
    }

    void unaufloesbareNamen()
    {
        imDatenordner(QStringLiteral("Var.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "[Variablen]", "a=1",
                                                  "b=[a]2", "[Zyklisch]", "24.12=[b]", "25.12=[x] [a]", "26.12=[a ohne Ende"});
        QCOMPARE(DciText(QStringLiteral("Var.dci"), QStringLiteral("24.12.2026")), QStringLiteral("12"));
        QCOMPARE(DciText(QStringLiteral("Var.dci"), QStringLiteral("25.12.2026")), QStringLiteral("[x] [a]"));
        QCOMPARE(DciText(QStringLiteral("Var.dci"), QStringLiteral("26.12.2026")), QStringLiteral("[a ohne Ende"));
    }

    // A value that names itself twice would double the text with every pass.
    void selbstverdoppelnderName()
    {
        imDatenordner(QStringLiteral("Doppelt.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "[Variablen]",
                                                      "a=[a][a]", "b=x[b]", "[Zyklisch]", "24.12=[a]", "25.12=[b]"});
        const QString text = DciText(QStringLiteral("Doppelt.dci"), QStringLiteral("24.12.2026"));
        QVERIFY(text.size() <= 65536);
        QVERIFY(text.size() > 32768);
        QCOMPARE(text.count(QStringLiteral("[a]")), text.size() / 3);
        // A value that grows the text by itself only is resolved 256 times, as before.
        QCOMPARE(DciText(QStringLiteral("Doppelt.dci"), QStringLiteral("25.12.2026")),
                 QString(256, u'x') + QStringLiteral("[b]"));
    }

    void zeichenUndNotation()
    {
        imDatenordner(QStringLiteral("Zeichen.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "[Zyklisch]",
                                                      "24.12=Stille_Nacht^tam\t{datum}", "25.12=´Fest´~zweite Zeile"});
        QCOMPARE(DciText(QStringLiteral("Zeichen.dci"), QStringLiteral("24.12.2026")),
                 QStringLiteral("Stille Nacht\tam 01.12.2026"));
        QCOMPARE(DciText(QStringLiteral("Zeichen.dci"), QStringLiteral("25.12.2026")),
                 QStringLiteral("»Fest«\r\nzweite Zeile"));
    }

    void leererNameIstAstro()
    {
        imDatenordner(QStringLiteral("Astro.dci"), {"[Allgemein]", "TextVor=", "TextNach=", "24.12.2026=Sonnenwende vorbei"});
        QString name;
        QCOMPARE(DciText(&name, QStringLiteral("24.12.2026")), QStringLiteral("Sonnenwende vorbei"));
        QCOMPARE(name, QStringLiteral("Astro.dci"));
        // The default of DCIout writes the name in small letters.
        QCOMPARE(DciText(QStringLiteral("astro.dci"), QStringLiteral("24.12.2026")), QStringLiteral("Sonnenwende vorbei"));
    }

    void fehlendeDateiUndKeinDatum()
    {
        QCOMPARE(DciText(QStringLiteral("Fehlt.dci"), QStringLiteral("kein Datum")), QString());
        imDatenordner(QStringLiteral("Da.dci"), {"[Zyklisch]"});
        QVERIFY_THROWS_EXCEPTION(Fehler, DciText(QStringLiteral("Da.dci"), QStringLiteral("kein Datum")));
    }

    void fehlendeTextVorWirdAngelegt()
    {
        const QString pfad = imDatenordner(QStringLiteral("Neu.dci"), {"[Allgemein]", "Beschreibung=neu", "[Zyklisch]", "24.12=X"});
        QCOMPARE(DciText(QStringLiteral("Neu.dci"), QStringLiteral("24.12.2026")), QStringLiteral("X"));
        const QStringList zeilen = TextDatei::readLines(pfad);
        QVERIFY(zeilen.contains(QStringLiteral("TextVor=")));
        QVERIFY(zeilen.contains(QStringLiteral("TextNach=")));
        // Without a matching line nothing is written.
        const QString pfad2 = imDatenordner(QStringLiteral("Still.dci"), {"[Allgemein]", "[Zyklisch]", "24.12=X"});
        DciText(QStringLiteral("Still.dci"), QStringLiteral("23.12.2026"));
        QCOMPARE(TextDatei::readLines(pfad2).size(), 3);
    }

    void ausgelieferteFeiertage()
    {
        QVERIFY(QFile::copy(ausgeliefert(), ordnerDat + QStringLiteral("/Feiertag.dci")));
        struct Fest {
            int versatz;
            const char *name;
        };
        const Fest bewegliche[] = {{-2, "Karfreitag"}, {1, "Ostermontag"}, {39, "Christi Himmelfahrt"}, {50, "Pfingstmontag"}};
        for (int jahr = 2025; jahr <= 2035; ++jahr) {
            const QDate ostern = ostersonntag(jahr);
            for (const Fest &f : bewegliche)
                QCOMPARE(FeiertagName(ostern.addDays(f.versatz)), QString::fromLatin1(f.name));
            QCOMPARE(FeiertagName(ostern), QString());
            QCOMPARE(FeiertagName(QDate(jahr, 1, 1)), QStringLiteral("Neujahr"));
            QCOMPARE(FeiertagName(QDate(jahr, 5, 1)), QStringLiteral("Tag der Arbeit"));
            QCOMPARE(FeiertagName(QDate(jahr, 10, 3)), QStringLiteral("Tag der Deutschen Einheit"));
            QCOMPARE(FeiertagName(QDate(jahr, 12, 25)), QStringLiteral("1. Weihnachtstag"));
            QCOMPARE(FeiertagName(QDate(jahr, 12, 26)), QStringLiteral("2. Weihnachtstag"));
            QCOMPARE(FeiertagName(QDate(jahr, 12, 24)), QString());
        }
        QCOMPARE(ostersonntag(2026), QDate(2026, 4, 5)); // the computus itself
        // The one-time entries reach 2040; the file keeps its lines when read.
        QCOMPARE(FeiertagName(QDate(2040, 5, 21)), QStringLiteral("Pfingstmontag"));
        const QString pfad = ordnerDat + QStringLiteral("/Feiertag.dci");
        const QByteArray vorher = [&] { QFile f(pfad); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QCOMPARE(DciText(QStringLiteral("Feiertag.dci"), QStringLiteral("25.12.2026")), QStringLiteral("1. Weihnachtstag"));
        QCOMPARE(DciText(QStringLiteral("Feiertag.dci"), QStringLiteral("03.04.2026")), QStringLiteral("Karfreitag"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray nachher = f.readAll();
        QCOMPARE(nachher, vorher);
        QCOMPARE(nachher.count("\r\n"), nachher.count('\n'));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestKalenderdatei)
#include "test_kalenderdatei.moc"
