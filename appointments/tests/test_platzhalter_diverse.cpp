// The placeholders that do not come from the clock: random numbers and
// choices, counters, cycling indexes, settings values, variables, two
// spellings of a text, files by mask, folders and program names.
#include "Ini.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zufall.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTest>

#include <cmath>

namespace {

const QString kVariablen = QStringLiteral("Variablen");

// Keeps the current folder of the process for the life of a test.
struct Arbeitsordner {
    QString alt = QDir::currentPath();
    explicit Arbeitsordner(const QString &neu) { QDir::setCurrent(neu); }
    ~Arbeitsordner() { QDir::setCurrent(alt); }
};

QString fixtur() { return qEnvironmentVariable("DELVOR_TEST_DATA") + QStringLiteral("/dateien"); }

} // namespace

class TestPlatzhalterDiverse : public QObject
{
    Q_OBJECT

    static void fixeUhr() { Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(8, 5, 9)), 1000); }

private Q_SLOTS:
    void zufallszahlen_data()
    {
        QTest::addColumn<int>("stellen");
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("zufall%d", n) << n;
    }

    void zufallszahlen()
    {
        QFETCH(int, stellen);
        TestUmgebung env;
        Zufall::seed(4711);
        const double r = Zufall::rnd();
        const QString erwartet = QString::number(std::floor(r * std::pow(10.0, stellen) + 0.5), 'f', 0)
                                     .rightJustified(stellen, u'0');
        Zufall::seed(4711);
        const QString name = QStringLiteral("{zufall%1}").arg(stellen);
        // One draw per placeholder: both occurrences show the same number.
        QCOMPARE(VarioErsetzen(name + u'/' + name.toUpper()), erwartet + u'/' + erwartet);
    }

    void zufallswahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("moeglich");
        QTest::newRow("drei") << "{zufall$Rot,Grün,Blau}" << QStringList{"rot", "grün", "blau"};
        QTest::newRow("leere Stücke") << "{ZUFALL$,a,,b,}" << QStringList{"a", "b"};
        QTest::newRow("nur Kommas") << "<{zufall$,,}>" << QStringList{"<>"};
        QTest::newRow("eins") << "{zufall$Nur}" << QStringList{"nur"};
        QTest::newRow("ohne Schluss") << "{zufall$a,b" << QStringList{"{zufall$a,b"};
        QTest::newRow("zufall1 zuerst") << "{zufall1}" << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    }

    void zufallswahl()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, moeglich);
        TestUmgebung env;
        Zufall::seed(1);
        for (int i = 0; i < 50; ++i)
            QVERIFY2(moeglich.contains(VarioErsetzen(text)), qPrintable(text));
    }

    void zufallswahlVerteilung()
    {
        TestUmgebung env;
        Zufall::seed(99);
        QMap<QString, int> anzahl;
        const int n = 4000;
        for (int i = 0; i < n; ++i)
            ++anzahl[VarioErsetzen(QStringLiteral("{zufall$Rot,Grün,Blau} {zufall$Rot,Grün,Blau}"))];
        // Both occurrences are one token and get one alternative.
        QCOMPARE(anzahl.size(), 3);
        // rot and grün 40 % each, blau 20 %.
        QVERIFY(std::abs(anzahl.value(QStringLiteral("blau blau")) - n / 5) < n / 20);
        QVERIFY(std::abs(anzahl.value(QStringLiteral("rot rot")) - 2 * n / 5) < n / 20);

        // Of twelve alternatives only the first ten take part.
        QSet<QString> gesehen;
        for (int i = 0; i < 2000; ++i)
            gesehen.insert(VarioErsetzen(QStringLiteral("{zufall$a,b,c,d,e,f,g,h,i,j,k,l}")));
        QCOMPARE(gesehen.size(), 10);
        QVERIFY(!gesehen.contains(QStringLiteral("k")) && !gesehen.contains(QStringLiteral("l")));
    }

    void zaehler()
    {
        TestUmgebung env;
        for (int erwartet = 1; erwartet <= 3; ++erwartet)
            QCOMPARE(VarioErsetzen(QStringLiteral("Nr. {Counter7}")), QStringLiteral("Nr. %1").arg(erwartet));
        const QString datei = env.settingsFolder() + QStringLiteral("/Zuvrig.ini");
        QCOMPARE(Profil::read(datei, kVariablen, QStringLiteral("VarioCount7"), QString()), QStringLiteral("3"));
        // Two occurrences show one number; the counter rises by one.
        QCOMPARE(VarioErsetzen(QStringLiteral("{counter7}={COUNTER7}")), QStringLiteral("4=4"));
        QCOMPARE(IniRead(QString(), kVariablen, QStringLiteral("VarioCount7")), QStringLiteral("4"));
        // Only the first counter of a text is stepped.
        QCOMPARE(VarioErsetzen(QStringLiteral("{Counter8} {Counter9}")), QStringLiteral("1 {Counter9}"));
    }

    void zaehlerOhneZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("keine Zahl") << "[{CounterX}]" << "[]";
        QTest::newRow("zu groß") << "[{Counter40000}]" << "[]";
        QTest::newRow("ohne Schluss") << "[{Counter7" << "[{Counter7";
        QTest::newRow("leer") << "[{Counter}]" << "[{Counter}]";
    }

    void zaehlerOhneZahl()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(VarioErsetzen(text), erwartet);
        QCOMPARE(IniSectionList(QString(), kVariablen, QString(), true), QString());
    }

    void index()
    {
        TestUmgebung env;
        QStringList folge;
        for (int i = 0; i < 4; ++i)
            folge << VarioErsetzen(QStringLiteral("{index:x,5,7}"));
        QCOMPARE(folge, (QStringList{"5", "6", "7", "5"}));
        QCOMPARE(IniRead(QString(), kVariablen, QStringLiteral("VarioIndex_x")), QStringLiteral("5"));
        IniWrite(QString(), kVariablen, QStringLiteral("VarioIndex_x"), QStringLiteral("9"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{INDEX:x,5,7}")), QStringLiteral("5"));
        // Without a highest value always the lowest.
        QCOMPARE(VarioErsetzen(QStringLiteral("{index:Tipp,1}")), QStringLiteral("1"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{index:Tipp,1}")), QStringLiteral("1"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{index:y,1,3")), QStringLiteral("{index:y,1,3"));
    }

    // Regression: a message text could write a section of its own into the
    // settings through the name of an index.
    void indexSchreibtKeinenAbschnitt()
    {
        TestUmgebung env;
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("blau"));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        const QString datei = IniFileName(QString());
        const QStringList vorher = Profil::sections(datei);
        VarioErsetzen(QStringLiteral("{index:a\n[Verknüpfung]\nPrgTxtEdit=sh -c \"touch X\"\nb,1,5}"));
        VarioErsetzen(QStringLiteral("{index:a\r[Verknüpfung]\rPrgTxtEdit=sh,1,5}"));
        VarioErsetzen(QStringLiteral("{index:PrgTxtEdit=sh,1,5}"));
        QCOMPARE(Profil::sections(datei), vorher);
        QVERIFY(!Profil::sections(datei).contains(QStringLiteral("Verknüpfung")));
        QCOMPARE(IniRead(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("PrgTxtEdit"), QStringLiteral("-")),
                 QStringLiteral("-"));
        QVERIFY(IniSectionList(QString(), kVariablen, QString(), true).isEmpty());
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Farbe")), QStringLiteral("blau"));
    }

    // Four programs stepping one index lose no step: read, step and write
    // run under the settings file's lock.
    void indexParallel()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/Daten");
        QDir().mkpath(ordner);
        QProcess kinder[4];
        for (QProcess &p : kinder)
            p.start(QStringLiteral(TERMIN_HELFER), {QStringLiteral("index"), ordner, QStringLiteral("100")});
        for (QProcess &p : kinder) {
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
        }
        QCOMPARE(Profil::read(ordner + QStringLiteral("/Zuvrig.ini"), kVariablen, QStringLiteral("VarioIndex_Parallel"),
                              QString()),
                 QStringLiteral("400"));
    }

    void iniLesen()
    {
        TestUmgebung env;
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,Delvor,Tagefrüher,0}")), QStringLiteral("0"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Tagefrüher"), QStringLiteral("3"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{IniRead,,delvor,TAGEFRÜHER,0}")), QStringLiteral("3"));
        // An empty section is the program's own section.
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,,Tagefrüher}")), QStringLiteral("3"));
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/eigen.ini"),
                                                      {QStringLiteral("[Farben]"), QStringLiteral("Hinten=Blau")});
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,%1,Farben,Hinten,Weiß}/{iniread,%1,Farben,Vorn,Weiß}").arg(datei)),
                 QStringLiteral("Blau/{iniread,%1,Farben,Vorn,Weiß}").arg(datei));
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,Delvor,Fehlt")), QStringLiteral("{iniread,,Delvor,Fehlt"));
    }

    // A value read from any file, and a file name from any folder, is text
    // from outside: an "@" in it that could act gets "???", a mail address
    // stays.
    void dateiTexteEntschaerft()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/fremd");
        TestUmgebung::writeFile(ordner + QStringLiteral("/@xcalc"), {});
        const QString ini = TestUmgebung::writeFile(
            ordner + QStringLiteral("/fremd.ini"),
            {QStringLiteral("[Aussen]"), QStringLiteral("Befehl=@/usr/bin/xcalc"), QStringLiteral("Mail=max@beispiel.de")});
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,%1,Aussen,Befehl,}").arg(ini)), QStringLiteral("???@/usr/bin/xcalc"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,%1,Aussen,Mail,}").arg(ini)), QStringLiteral("max@beispiel.de"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{&%1/*}").arg(ordner)), QStringLiteral("???@xcalc fremd.ini"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{$%1/@*}").arg(ordner)), QStringLiteral("???@xcalc"));
    }

    void variable()
    {
        TestUmgebung env;
        QCOMPARE(VarioErsetzen(QStringLiteral("{variable:Gruss}")), QStringLiteral("Gruss"));
        IniWrite(QString(), kVariablen, QStringLiteral("Gruss"), QStringLiteral("Hallo Welt ; Begrüßung"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{Variable:GRUSS}, Anna")), QStringLiteral("Hallo Welt, Anna"));
    }

    void schreibweisen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("a7b") << "{a7b:Müller & Söhne, Köln}" << "mueller soehne koeln";
        QTest::newRow("a7b Zeichen") << "{A7B:Ärger!?}" << "aerger";
        QTest::newRow("aig") << "{aig: Köln }" << "KÖLN";
        QTest::newRow("aig ohne Schluss") << "{aig:köln" << "{aig:köln";
        QTest::newRow("beide") << "{a7b:Straße} {aig:straße}" << "strasse STRASSE";
    }

    void schreibweisen()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        QCOMPARE(VarioErsetzen(text), erwartet);
    }

    void dateiliste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("txt") << "{&*.txt}" << "a.txt b.txt C.TXT";
        QTest::newRow("alle") << "{&*.*}" << "a.txt b.txt C.TXT notiz.md";
        QTest::newRow("Fragezeichen") << "{&?.TXT}" << "a.txt b.txt C.TXT";
        QTest::newRow("keine") << "{&*.xyz}" << "KeinName.Txt";
        QTest::newRow("Unterordner") << "{&ordner.txt\\*.txt}" << "unter.txt";
        QTest::newRow("Unterordner gross") << "{&ORDNER.TXT/*.txt}" << "unter.txt";
        QTest::newRow("fremdes Laufwerk") << "{&Q:\\nirgends\\*.txt}" << "KeinName.Txt";
        QTest::newRow("zufällige keine") << "{$*.xyz}" << "KeinName.Txt";
    }

    void dateiliste()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        Arbeitsordner ordner(fixtur());
        QCOMPARE(VarioErsetzen(text), erwartet);
    }

    void zufaelligeDatei()
    {
        TestUmgebung env;
        fixeUhr();
        Arbeitsordner ordner(fixtur());
        // Seeded from the seconds since midnight (08:05:09), then one draw.
        Zufall::seed(8 * 3600 + 5 * 60 + 9);
        const qsizetype k = qsizetype(std::floor(Zufall::rnd() * 3 + 0.5));
        const QString erwartet = QStringList{"a.txt", "b.txt", "C.TXT"}[qMax<qsizetype>(k, 1) - 1];
        Zufall::seed(1);
        QCOMPARE(VarioErsetzen(QStringLiteral("{$*.txt}|{&*.txt}|{$*.TXT}")),
                 erwartet + QStringLiteral("|a.txt b.txt C.TXT|") + erwartet);
        QCOMPARE(VarioErsetzen(QStringLiteral("{$%1/*.md}").arg(fixtur())), QStringLiteral("notiz.md"));

        // The first file comes up about three times as often as the last.
        QMap<QString, int> anzahl;
        for (int s = 0; s < 3000; ++s) {
            Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(0, 0).addSecs(s)));
            ++anzahl[VarioErsetzen(QStringLiteral("{$*.txt}"))];
        }
        QVERIFY(anzahl.value(QStringLiteral("a.txt")) > 2 * anzahl.value(QStringLiteral("C.TXT")));
        QVERIFY(anzahl.value(QStringLiteral("b.txt")) > anzahl.value(QStringLiteral("C.TXT")));
    }

    void ordnerUndNamen()
    {
        TestUmgebung env(QStringLiteral("Delvor_Online"));
        QTemporaryDir aktuell;
        Arbeitsordner ordner(aktuell.path());
        const QString cur = QDir::currentPath();
        QCOMPARE(VarioErsetzen(QStringLiteral("{pfad}|{ORDNER_CUR}")), cur + u'|' + cur);
        QCOMPARE(VarioErsetzen(QStringLiteral("{laufwerk}")), QStorageInfo(cur).rootPath());
        QVERIFY(!VarioErsetzen(QStringLiteral("{label}")).contains(u'{'));
        QCOMPARE(VarioErsetzen(QStringLiteral("{ordner_win}|{ordner_sys}")),
                 env.windowsFolder() + u'|' + env.windowsFolder() + QStringLiteral("/System"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{ordner_prg}|{ordner_app}")), env.programFolder() + u'|' + env.programFolder());
        QCOMPARE(VarioErsetzen(QStringLiteral("{ordner_dat}")), ordnerDat);
        QVERIFY(!ordnerDat.isEmpty());
        QCOMPARE(VarioErsetzen(QStringLiteral("{zuvrig.ini}")), env.settingsFolder() + QStringLiteral("/Zuvrig.ini"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{PrgTitel}: {prgname}")), QStringLiteral("Zuvrigs-Delvor: Delvor"));
    }

    void kennungen()
    {
        TestUmgebung env;
        fixeUhr();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        QCOMPARE(VarioErsetzen(QStringLiteral("Hallo {UserName}")), QStringLiteral("Hallo Anna"));

        const QString g = VarioErsetzen(QStringLiteral("{guid} {GUID}"));
        QVERIFY(QRegularExpression(QStringLiteral("^(\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}) \\1$")).match(g).hasMatch());
        QVERIFY(VarioErsetzen(QStringLiteral("{guid}")) != g.left(38));

        // Seconds since 1.1.1901 plus 1000 ticks plus at most 99.
        const double basis = 3974429109.0 + 1000.0;
        const double id = VarioErsetzen(QStringLiteral("{id}")).toDouble();
        QVERIFY(id >= basis && id <= basis + 99);
    }
};

DELVOR_TEST_MAIN(TestPlatzhalterDiverse)
#include "test_platzhalter_diverse.moc"
