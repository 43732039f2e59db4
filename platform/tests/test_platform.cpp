// The platform layer: code page, text files, paths, INI engine, command line,
// environment, clock and the dialog script.
#include "Codepage.h"
#include "Dialog.h"
#include "Kommandozeile.h"
#include "Pfad.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Umgebung.h"
#include "Zufall.h"

#include <QDir>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Switches are whole arguments; a path holding "/p" or "/n" sets none.
    void geheZuUndSchalter_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("gesetzt");
        QTest::addColumn<QString>("geheZu"); // null: no such switch
        QTest::newRow("ein Wort") << QStringList{"/GeheZu:Zahnarzt"} << QStringList{} << "Zahnarzt";
        QTest::newRow("zwei Wörter") << QStringList{"/GEHEZU:Zahnarzt", "Termin"} << QStringList{} << "Zahnarzt";
        QTest::newRow("in Anführung") << QStringList{"/GeheZu:\"Zahnarzt Termin\""} << QStringList{}
                                      << "Zahnarzt Termin";
        QTest::newRow("ein Argument mit Blank") << QStringList{"/GeheZu:Zahnarzt Termin"} << QStringList{}
                                                << "Zahnarzt Termin";
        QTest::newRow("zwei Schalter") << QStringList{"/GeheZu:eins", "/gehezu:zwei"} << QStringList{} << "zwei";
        QTest::newRow("ein Argument mit Komma") << QStringList{"/GeheZu:a,b"} << QStringList{} << "a,b";
        QTest::newRow("leer") << QStringList{"/GeheZu:"} << QStringList{} << "";
        QTest::newRow("Groß und klein") << QStringList{"/AutoPrint", "/einstellungen"}
                                        << QStringList{"autoprint", "Einstellungen"} << QString();
        QTest::newRow("Pfad mit /p und /n")
            << QStringList{"/OrdnerDat=/home/p/n/autoprint", "/daten/p/n/einstellungen/GeheZu:x"} << QStringList{}
            << QString();
        QTest::newRow("im längeren Wort") << QStringList{"/autoprinter", "x/autoprint"} << QStringList{} << QString();
    }
    void geheZuUndSchalter()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, gesetzt);
        QFETCH(QString, geheZu);
        TestUmgebung env;
        Kommandozeile::setText(Kommandozeile::fromArguments(args));
        for (const QString &s : QStringList{"autoprint", "einstellungen", "n", "p", "i"})
            QCOMPARE(Kommandozeile::hatSchalter(s), gesetzt.contains(s, Qt::CaseInsensitive));
        const QString wert = Kommandozeile::schalterWert(QStringLiteral("/GeheZu:"));
        QCOMPARE(wert.isNull(), geheZu.isNull());
        QCOMPARE(wert, geheZu);
    }

    void codepage()
    {
        const QString text = QStringLiteral("Grüße € „x“ – ©");
        bool lossless = false;
        const QByteArray bytes = Codepage::encode(text, &lossless);
        QVERIFY(lossless);
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(uchar(bytes[2]), uchar(0xFC));  // ü
        QCOMPARE(uchar(bytes[6]), uchar(0x80));  // €
        QCOMPARE(Codepage::decode(bytes), text);
        // Not in the code page: one "?" per character, a surrogate pair included.
        QCOMPARE(Codepage::encode(QStringLiteral("a\u4E2Db😀c"), &lossless), QByteArray("a?b?c"));
        QVERIFY(!lossless);
        QCOMPARE(Codepage::keepEncodable(QStringLiteral("a\u4E2Db")), QStringLiteral("ab"));
        QVERIFY(!Codepage::canEncode(QStringLiteral("\u4E2D")));
        // What it cannot hold, each character once, a surrogate pair as one.
        QCOMPARE(Codepage::unencodable(QStringLiteral("a\u4E2Db😀c\u4E2D€😀")), QStringLiteral("\u4E2D😀"));
        QCOMPARE(Codepage::unencodable(QStringLiteral("Grüße €")), QString());
    }

    void textDatei()
    {
        TestUmgebung env;
        const QString path = env.root() + QStringLiteral("/t.txt");
        QVERIFY(TextDatei::writeLines(path, {QStringLiteral("eins"), QStringLiteral("zwei ä")}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eins\r\nzwei \xE4\r\n"));
        f.close();
        // LF, CR LF and a missing final line end read alike.
        QFile g(path);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("a\nb\r\n\r\nc");
        g.close();
        QCOMPARE(TextDatei::readLines(path), (QStringList{"a", "b", "", "c"}));
        bool ok = true;
        TextDatei::readLines(env.root() + QStringLiteral("/fehlt.txt"), &ok);
        QVERIFY(!ok);
        QVERIFY(!TextDatei::writeLines(env.root() + QStringLiteral("/kein/ordner.txt"), {"x"}));
    }

    void pfad()
    {
        TestUmgebung env;
        QDir().mkpath(env.root() + QStringLiteral("/Daten/Unter"));
        TextDatei::writeLines(env.root() + QStringLiteral("/Daten/Unter/Astro.dci"), {"x"});
        QCOMPARE(Pfad::findNoCase(env.root() + QStringLiteral("\\daten\\unter\\astro.DCI")),
                 env.root() + QStringLiteral("/Daten/Unter/Astro.dci"));
        QCOMPARE(Pfad::findNoCase(env.root() + QStringLiteral("/daten/neu.txt")), env.root() + QStringLiteral("/daten/neu.txt"));
        // Two spellings of one name: the one the sorted listing names first.
        TextDatei::writeLines(env.root() + QStringLiteral("/Daten/Unter/astro.dci"), {"y"});
        const QStringList namen = QDir(env.root() + QStringLiteral("/Daten/Unter")).entryList(QDir::Files);
        QCOMPARE(namen.size(), 2);
        QCOMPARE(Pfad::findNoCase(env.root() + QStringLiteral("/daten/unter/ASTRO.dci")),
                 env.root() + QStringLiteral("/Daten/Unter/") + namen.first());
        QCOMPARE(Pfad::join(QStringLiteral("a\\b\\"), QStringLiteral("\\c")), QStringLiteral("a/b/c"));
    }

    void profilLesen_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << "Delvor" << "Name" << "Wert" << true;
        QTest::newRow("section and key in other case") << "DELVOR" << "nAME" << "Wert" << true;
        QTest::newRow("umlaut key any case") << "delvor" << "TAGEFRÜHER" << "3" << true;
        QTest::newRow("first of two wins") << "Delvor" << "Doppel" << "erst" << true;
        QTest::newRow("blanks and quotes") << "Delvor" << "Zitat" << " a b " << true;
        QTest::newRow("empty value") << "Delvor" << "Leer" << "" << true;
        QTest::newRow("second section") << "Allgemein" << "DebugMode" << "1" << true;
        QTest::newRow("umlaut section") << "verknüpfung" << "TmpSrv" << "/x" << true;
        QTest::newRow("missing key") << "Delvor" << "Fehlt" << "def" << false;
        QTest::newRow("missing section") << "Nichts" << "Name" << "def" << false;
    }
    void profilLesen()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        TestUmgebung env;
        const QString file = TestUmgebung::writeFile(env.root() + QStringLiteral("/z.ini"), {
            "; Kommentar", "[Delvor]", "Name = Wert", "Tagefrüher=3", "Doppel=erst", "doppel=zweit",
            "Zitat=\" a b \"", "Leer=", "", "[Allgemein]", "DebugMode=1", "[Verknüpfung]", "TmpSrv=/x"});
        bool f = !found;
        QCOMPARE(Profil::read(file, section, key, QStringLiteral("def"), &f), expected);
        QCOMPARE(f, found);
    }

    void profilSchreiben()
    {
        TestUmgebung env;
        const QString file = TestUmgebung::writeFile(env.root() + QStringLiteral("/z.ini"), {
            "; oben", "[Delvor]", "A=1", "b=2", "", "[Andere]", "X=9"});
        QVERIFY(Profil::write(file, QStringLiteral("delvor"), QStringLiteral("B"), QStringLiteral("neu")));
        QVERIFY(Profil::write(file, QStringLiteral("Delvor"), QStringLiteral("C"), QStringLiteral("3")));
        QVERIFY(Profil::write(file, QStringLiteral("Neu"), QStringLiteral("K"), QStringLiteral("v")));
        QVERIFY(Profil::write(file, QStringLiteral("Andere"), QStringLiteral("X"), QString())); // removes
        QCOMPARE(TextDatei::readLines(file), (QStringList{"; oben", "[Delvor]", "A=1", "B=neu", "C=3", "",
                                                          "[Andere]", "", "[Neu]", "K=v"}));
        // A new file is created; a missing folder is a failed write.
        const QString fresh = env.root() + QStringLiteral("/neu.ini");
        QVERIFY(Profil::write(fresh, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(TextDatei::readLines(fresh), (QStringList{"[S]", "k=v"}));
        QVERIFY(!Profil::write(env.root() + QStringLiteral("/fehlt/x.ini"), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(Profil::sections(file), (QStringList{"Delvor", "Andere", "Neu"}));
        QCOMPARE(Profil::keys(file, QStringLiteral("DELVOR")), (QStringList{"A", "B", "C"}));
        // The writes leave no lock file beside the settings.
        QCOMPARE(QDir(env.root()).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void kommandozeile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain switches") << QStringList{"/n", "/i"} << "/n /i";
        QTest::newRow("linux path value") << QStringList{"/OrdnerDat=/home/a b/Daten"} << "/OrdnerDat=\"/home/a b/Daten\"";
        QTest::newRow("colon value") << QStringList{"/GeheZu:Zahnarzt Termin"} << "/GeheZu:\"Zahnarzt Termin\"";
        QTest::newRow("already quoted") << QStringList{"/OrdnerDat=\"x y\""} << "/OrdnerDat=\"x y\"";
        QTest::newRow("bare path") << QStringList{"/tmp/x"} << "/tmp/x";
        QTest::newRow("word with blank") << QStringList{"fenster=1 2"} << "\"fenster=1 2\"";
        QTest::newRow("quote in value") << QStringList{"/OrdnerDat=/daten/a\"b c"} << "/OrdnerDat=\"/daten/a\"\"b c\"";
        QTest::newRow("lone quote") << QStringList{"/x=a\"b"} << "/x=\"a\"\"b\"";
    }
    void kommandozeile()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(Kommandozeile::fromArguments(args), expected);
    }

    void schalter_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("readonly");
        QTest::newRow("bare word, any case") << "ReadOnly" << true;
        QTest::newRow("slash") << "/n /READONLY" << true;
        QTest::newRow("dash") << "-readonly" << true;
        QTest::newRow("inside a path") << "/OrdnerDat=/srv/readonly" << false;
        QTest::newRow("quoted path with blank") << "\"/a b/readonly\"" << false;
        QTest::newRow("longer word") << "/readonlyx" << false;
        QTest::newRow("none") << "" << false;
    }
    void schalter()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, readonly);
        Kommandozeile::setText(zeile);
        QCOMPARE(Kommandozeile::hatSchalter(QStringLiteral("readonly")), readonly);
        Kommandozeile::setText(QString());
        QCOMPARE(Kommandozeile::tokens(QStringLiteral("/a \"b c\"  fenster=\"1,2\"")),
                 (QStringList{"/a", "b c", "fenster=1,2"}));
    }

    void umgebung()
    {
        qputenv("DelvorTestVar", "wert");
        QCOMPARE(Umgebung::value(QStringLiteral("DELVORTESTVAR")), QStringLiteral("wert"));
        QCOMPARE(Umgebung::value(QStringLiteral("DelvorTestVar")), QStringLiteral("wert"));
        QVERIFY(Umgebung::value(QStringLiteral("DelvorGibtsNicht")).isEmpty());
    }

    void uhrUndZufall()
    {
        const QDateTime t(QDate(2026, 12, 11), QTime(8, 5, 9));
        Uhr::setFixed(t, 4000000000u);
        QCOMPARE(Uhr::now(), t);
        QCOMPARE(Uhr::today(), QDate(2026, 12, 11));
        Uhr::advance(400000000);
        QCOMPARE(Uhr::tickCount(), quint32(4000000000u + 400000000u)); // wraps like the system's
        Uhr::setRunningFrom(t);
        QVERIFY(qAbs(Uhr::now().secsTo(t)) < 5);
        Uhr::reset();
        Zufall::seed(42);
        const double a = Zufall::rnd();
        Zufall::seed(42);
        QCOMPARE(Zufall::rnd(), a);
        QVERIFY(a >= 0 && a < 1);
    }

    void dialogScript()
    {
        Dialog::clearShown();
        // Unattended: the default button answers.
        QCOMPARE(Dialog::msgBox(QStringLiteral("Frage"), Dialog::YesNoCancel | Dialog::DefaultButton2, QStringLiteral("T")), int(Dialog::No));
        QCOMPARE(Dialog::msgBox(QStringLiteral("x"), Dialog::OKCancel), int(Dialog::OK));
        Dialog::queueAnswer(Dialog::Cancel);
        Dialog::queueText(QStringLiteral("Eingabe"));
        Dialog::queueText(QString());
        QCOMPARE(Dialog::msgBox(QStringLiteral("y"), Dialog::OKCancel), int(Dialog::Cancel));
        QString v = QStringLiteral("alt");
        QVERIFY(Dialog::inputBox(QStringLiteral("Name?"), QStringLiteral("T"), &v));
        QCOMPARE(v, QStringLiteral("Eingabe"));
        QVERIFY(!Dialog::inputBox(QStringLiteral("Name?"), QStringLiteral("T"), &v));
        QCOMPARE(Dialog::shown().size(), 5);
        QCOMPARE(Dialog::shown().first().text, QStringLiteral("Frage"));
        QCOMPARE(Dialog::pendingAnswers(), 0);
    }

    // The password box: a scripted answer is taken, a non-text one cancels, and
    // unattended it cancels; only the prompt is recorded, never the answer.
    void dateiFilter_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("qt");
        QTest::newRow("Qt-Form bleibt") << "Ton (*.wav)" << "Ton (*.wav)";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Gruppen") << "Alles|*.*|Dokumente|*.txt;*.doc|Musik|*.mp3"
                                 << "Alles (*);;Dokumente (*.txt *.doc);;Musik (*.mp3)";
        QTest::newRow("Programme") << "Zovaderov|*.exe;*.com|Text|*.txt" << "Zovaderov (*.exe *.com *);;Text (*.txt)";
        QTest::newRow("Strich am Ende") << "Text|*.txt|" << "Text (*.txt)";
    }
    // The old filter form reaches the file dialog in Qt's form, and the
    // record shows what the dialog got.
    void dateiFilter()
    {
        QFETCH(QString, alt);
        QFETCH(QString, qt);
        QCOMPARE(Dialog::dateiFilter(alt), qt);
        Dialog::clearShown();
        Dialog::queueText(QString());
        Dialog::openFile(QStringLiteral("Öffnen"), QString(), alt);
        Dialog::queueText(QString());
        Dialog::saveFile(QStringLiteral("Speichern"), QString(), alt);
        QCOMPARE(Dialog::shown().size(), 2);
        QCOMPARE(Dialog::shown()[0].filter, qt);
        QCOMPARE(Dialog::shown()[1].filter, qt);
    }

    void kennwortScript()
    {
        Dialog::clearShown();
        const QString geheim = QStringLiteral("Geheim-42");
        Dialog::queueText(geheim);
        Dialog::queueText(QString());
        QString v = QStringLiteral("alt");
        QVERIFY(Dialog::kennwortBox(QStringLiteral("Kennwort?"), QStringLiteral("T"), &v));
        QCOMPARE(v, geheim);
        v = QStringLiteral("alt");
        QVERIFY(!Dialog::kennwortBox(QStringLiteral("Kennwort?"), QStringLiteral("T"), &v));
        QCOMPARE(v, QStringLiteral("alt"));
        QVERIFY(!Dialog::kennwortBox(QStringLiteral("Kennwort?"), QStringLiteral("T"), &v));
        QCOMPARE(v, QStringLiteral("alt"));
        QCOMPARE(Dialog::shown().size(), 3);
        for (const Dialog::Shown &s : Dialog::shown()) {
            QCOMPARE(s.kind, QStringLiteral("Kennwort"));
            QCOMPARE(s.text, QStringLiteral("Kennwort?"));
            QVERIFY(!s.title.contains(geheim));
        }
    }

    // Font and colour dialogs: scripted choices and cancels; unattended a cancel
    // that leaves the start values.
    void schriftUndFarbeScript()
    {
        Dialog::clearShown();
        Dialog::Schriftwahl start;
        start.name = QStringLiteral("Sans");
        Dialog::Schriftwahl w = start;
        QVERIFY(!Dialog::font(QStringLiteral("Schriftart"), &w));
        QCOMPARE(w, start);
        qint32 farbe = 42;
        QVERIFY(!Dialog::colour(QStringLiteral("Farbe"), &farbe));
        QCOMPARE(farbe, 42);

        Dialog::Schriftwahl gewaehlt = start;
        gewaehlt.groesse = 14;
        gewaehlt.durchgestrichen = true;
        Dialog::queueFont(gewaehlt);
        Dialog::queueText(QString());
        Dialog::queueAnswer(0xFF);
        Dialog::queueText(QString());
        QVERIFY(Dialog::font(QStringLiteral("Schriftart"), &w));
        QCOMPARE(w, gewaehlt);
        QVERIFY(!Dialog::font(QStringLiteral("Schriftart"), &w));
        QCOMPARE(w, gewaehlt);
        QVERIFY(Dialog::colour(QStringLiteral("Farbe"), &farbe));
        QCOMPARE(farbe, 0xFF);
        QVERIFY(!Dialog::colour(QStringLiteral("Farbe"), &farbe));
        QCOMPARE(farbe, 0xFF);
        QCOMPARE(Dialog::shown().size(), 6);
        QCOMPARE(Dialog::shown()[0].kind, QStringLiteral("Font"));
        QCOMPARE(Dialog::shown()[1].kind, QStringLiteral("Colour"));
    }
};

DELVOR_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
