// The settings store: file, section and key rules, line breaks, defaults,
// counters and section lists.
#include "DateiSperre.h"
#include "ImKind.h"
#include "Ini.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "Profil.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Weitergabe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

namespace {

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Settings with the debug log on; the folders set up.
void mitDebugLog(const QString &zuvrig)
{
    TestUmgebung::writeFile(zuvrig, {"[Allgemein]", "DebugMode=1", "[Delvor]", "Farbe=blau"});
    OrdnerInit();
}

QString debugText() { return TextDatei::readAll(DebugFile); }

// Another program's write of a settings key, which waits for the lock as
// every writer does; says "ja" or "nein <reason>".
const KindSchrittAnmeldung fremdSchreiben("fremdSchreiben", [](const QStringList &a) {
    QString meldung;
    const bool ok = Profil::write(a.value(0), QStringLiteral("Delvor"), a.value(1), a.value(2), &meldung);
    std::printf("%s\n", ok ? "ja" : ("nein " + meldung.toUtf8()).constData());
    std::fflush(stdout);
    return QByteArray();
});

bool istZaehler(const QString &schluessel)
{
    return schluessel == u"Stat_Starts" || schluessel == u"Stat_RunMinutes";
}

IniWeitergabe weitergabe(const QString &schluessel);

// Another program's value for another program (a counter's step), written
// as ours are into the test's section; it ends at once, leaving what it
// could not write to the journal. Says "ja" or "nein".
const KindSchrittAnmeldung fremdWeitergeben("fremdWeitergeben", [](const QStringList &a) {
    OrdnerInit();
    const IniWeitergabe ziel{QString(), a.value(2), a.value(0)};
    const bool ok = istZaehler(ziel.schluessel) ? (IniWeiterzaehlen(ziel, a.value(1).toDouble()), IniWeitergabenOffen() == 0)
                                                : IniWeitergeben(ziel, a.value(1));
    return QByteArray(ok ? "ja" : "nein");
});

IniWeitergabe weitergabe(const QString &schluessel)
{
    for (const IniWeitergabe *w : {&IniWeitergaben::OLneu, &IniWeitergaben::LetzteAusgabe, &IniWeitergaben::StatStarts,
                                   &IniWeitergaben::StatStartFirst, &IniWeitergaben::StatStartLast,
                                   &IniWeitergaben::StatRunMinutes})
        if (w->schluessel == schluessel)
            return *w;
    return {};
}

} // namespace

class TestIni : public QObject
{
    Q_OBJECT

    QString zuvrig(const TestUmgebung &env) { return env.settingsFolder() + QStringLiteral("/Zuvrig.ini"); }

private Q_SLOTS:
    void defaultsFileAndSection()
    {
        for (const QString &prog : {QStringLiteral("Delvor_Eingabe"), QStringLiteral("Delvor"),
                                   QStringLiteral("Delvor_Online"), QStringLiteral("Delvor_Memo")}) {
            TestUmgebung env(prog);
            IniWrite(QString(), QString(), QStringLiteral("Farbe"), QStringLiteral("rot"));
            QCOMPARE(IniRead(QStringLiteral("Zuvrig.ini"), QStringLiteral("DELVOR"), QStringLiteral("farbe")), QStringLiteral("rot"));
            QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("[Delvor]")));
        }
        TestUmgebung env(QStringLiteral("Belmarix"));
        IniWrite(QString(), QString(), QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(IniRead(QString(), QStringLiteral("Belmarix"), QStringLiteral("k")), QStringLiteral("v"));
    }

    void lineBreaksAndTrim()
    {
        TestUmgebung env;
        QCOMPARE(IniWrite(QString(), QString(), QStringLiteral("Zwei"), QStringLiteral("  eins\r\nzwei  ")), QStringLiteral("eins**zwei"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Zwei")), QStringLiteral("eins\r\nzwei"));
        QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("Zwei=eins**zwei")));
        // Written by hand into the section (the times of values for other
        // programs may follow it).
        QStringList zeilen = TextDatei::readLines(zuvrig(env));
        zeilen.insert(zeilen.indexOf(QStringLiteral("[Delvor]")) + 1, QStringLiteral("Drei=a***b"));
        TestUmgebung::writeFile(zuvrig(env), zeilen);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Drei")), QStringLiteral("a\r\n*b"));
        // The default comes back with its line breaks, trimmed on the right only.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Fehlt"), QStringLiteral(" x\r\ny ")), QStringLiteral(" x\r\ny"));
        // Only blanks are trimmed: a line break at the end stays.
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Fehlt"), QStringLiteral("x\n ")), QStringLiteral("x\r\n"));
        // An empty key is NoKey; a null key reads nothing.
        IniWrite(QString(), QString(), QStringLiteral("  "), QStringLiteral("leer"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("NoKey")), QStringLiteral("leer"));
        QCOMPARE(IniRead(QString(), QString(), QString(), QStringLiteral("d")), QString());
        // A long value is cut to 998 characters.
        IniWrite(QString(), QString(), QStringLiteral("Lang"), QString(1200, u'x'));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Lang")).size(), 998);
    }

    // Every line break of a value is stored as "**" and read back as CR LF;
    // only blanks are trimmed, so a value ending in a line break keeps it.
    void lineBreaksInValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("LF") << "Zeile1\nZeile2" << "Zeile1**Zeile2" << "Zeile1\r\nZeile2";
        QTest::newRow("CR") << "a\rb" << "a**b" << "a\r\nb";
        QTest::newRow("CR LF") << "a\r\nb" << "a**b" << "a\r\nb";
        QTest::newRow("LF CR") << "a\n\rb" << "a****b" << "a\r\n\r\nb";
        QTest::newRow("ends in a line break") << "abc\n" << "abc**" << "abc\r\n";
        QTest::newRow("blanks around a line break") << "  a\r\n  " << "a**" << "a\r\n";
        QTest::newRow("injected section") << "a\n[Verknüpfung]\nPrgTxtEdit=sh -c \"touch X\"\nb"
                                          << "a**[Verknüpfung]**PrgTxtEdit=sh -c \"touch X\"**b"
                                          << "a\r\n[Verknüpfung]\r\nPrgTxtEdit=sh -c \"touch X\"\r\nb";
    }
    void lineBreaksInValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        TestUmgebung env;
        QCOMPARE(IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Notiz"), value), stored);
        QCOMPARE(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Notiz")), readBack);
        // The file keeps its one section (beside the times of the values
        // for other programs); the value is one line.
        const QStringList zeilen = TextDatei::readLines(IniFileName(QString()));
        QVERIFY(zeilen.contains("Notiz=" + stored));
        QCOMPARE(zeilen.filter(QRegularExpression(QStringLiteral("^\\[(?!Weitergabezeiten\\])|^PrgTxtEdit"))),
                 QStringList{"[Delvor]"});
    }

    // A key or section that would break the file's lines is never written:
    // the file stays as it was and the debug log says so.
    void badNamesNeverWritten_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("LF in key") << "Delvor" << "a\n[Verknüpfung]\nPrgTxtEdit=sh -c \"touch X\"\nb";
        QTest::newRow("CR in key") << "Delvor" << "a\rb";
        QTest::newRow("= in key") << "Delvor" << "PrgTxtEdit=sh";
        QTest::newRow("key as a section") << "Delvor" << "[Verknüpfung]";
        QTest::newRow("] in section") << "Delvor]\n[Verknüpfung" << "k";
        QTest::newRow("] alone in section") << "A]B" << "k";
    }
    void badNamesNeverWritten()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const QByteArray vorher = lesen(zuvrig(env));
        QCOMPARE(IniWrite(QString(), section, key, QStringLiteral("1")), QStringLiteral("1"));
        IniAdd(QString(), section, key, 1);
        QCOMPARE(lesen(zuvrig(env)), vorher);
        QVERIFY2(debugText().contains(QStringLiteral("nicht geschrieben: Ungültiger Eintrag")), qPrintable(debugText()));
    }

    // A full disk: IniWrite keeps its silent contract, the file stays whole
    // and the debug log names the file and the full disk.
    void fullDisk()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const QString datei = zuvrig(env);
        const QByteArray vorher = lesen(datei);
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad.endsWith(QLatin1String("Zuvrig.ini")) ? ENOSPC : 0;
        });
        QCOMPARE(IniWrite(QString(), QString(), QStringLiteral("Farbe"), QStringLiteral("grün")), QStringLiteral("grün"));
        QCOMPARE(IniAdd(QString(), QString(), QStringLiteral("Zahl"), 1), 1.0);
        TextDatei::setStoerung({});
        QCOMPARE(lesen(datei), vorher);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Farbe")), QStringLiteral("blau"));
        const QString erwartet = QStringLiteral("IniWrite: [Delvor] Farbe in '%1' nicht geschrieben: Die Datei '%1' konnte "
                                                "nicht geschrieben werden: der Datenträger ist voll.")
                                     .arg(datei);
        QVERIFY2(debugText().contains(erwartet), qPrintable(debugText()));
    }

    // A settings file whose file system locks nothing (as an NFS mount
    // without its lock service) is written without the lock, and the debug
    // log says why.
    void ohneSperreImDebugLog()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const QString datei = zuvrig(env);
        DateiRiegel::setStoerung([datei](const QString &pfad) { return pfad == datei ? ENOLCK : 0; });
        const auto zurueck = qScopeGuard([] { DateiRiegel::setStoerung({}); });
        IniWrite(QString(), QString(), QStringLiteral("Farbe"), QStringLiteral("grün"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Farbe")), QStringLiteral("grün"));
        QVERIFY2(debugText().contains(QStringLiteral("Schreiben ohne Sperre, denn die Datei '%1' lässt sich nicht "
                                                     "sperren: ihr Dateisystem führt keine Sperren.")
                                          .arg(datei)),
                 qPrintable(debugText()));
    }

    // A settings file that cannot be read is never rebuilt from the one key
    // written: the write is refused, the file keeps every key, the debug log
    // names the file and the reason.
    void unreadableFileRefusesWrite()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Andere.ini"),
                                                      {"[Delvor]", "Eins=1", "Zwei=2", "[Drucker]", "Name=PDF"});
        const QByteArray vorher = lesen(datei);
        QVERIFY(QFile::setPermissions(datei, QFileDevice::WriteOwner));
        {
            OhneDacOverride ohneRechte;
            QCOMPARE(IniWrite(datei, QStringLiteral("Delvor"), QStringLiteral("Neu"), QStringLiteral("3")), QStringLiteral("3"));
            IniAdd(datei, QStringLiteral("Delvor"), QStringLiteral("Zahl"), 1);
        }
        QVERIFY(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(lesen(datei), vorher);
        QVERIFY2(debugText().contains(QStringLiteral("IniWrite: [Delvor] Neu in '%1' nicht geschrieben: Die Datei '%1' "
                                                     "konnte nicht gelesen werden: es fehlt die Berechtigung; sie bleibt "
                                                     "unverändert.").arg(datei)),
                 qPrintable(debugText()));
    }

    // Tabs are part of a value: stored with them, read back with them; only
    // blanks around the value go.
    void tabsKept_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("tab at both ends") << "\tmitte\t" << "\tmitte\t";
        QTest::newRow("blanks outside tabs") << "  \ta\t  " << "\ta\t";
        QTest::newRow("only a tab") << "\t" << "\t";
    }
    void tabsKept()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        TestUmgebung env;
        IniWrite(QString(), QString(), QStringLiteral("Tab"), value);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Tab")), readBack);
    }

    // Four programs counting on one key lose no step.
    void addInParallel()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zaehler.ini"), {"[Delvor]", "Zahl=0"});
        QProcess kinder[4];
        for (QProcess &p : kinder)
            p.start(QStringLiteral(INI_HELFER), {QStringLiteral("add"), datei, QStringLiteral("250")});
        for (QProcess &p : kinder) {
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitCode(), 0);
        }
        QCOMPARE(IniRead(datei, QStringLiteral("Delvor"), QStringLiteral("Zahl")), QStringLiteral("1000"));
    }

    // A settings write killed at any moment leaves the old or the new file,
    // never a broken one.
    void writeKilled()
    {
        TestUmgebung env;
        QStringList vorlage;
        for (const char *a : {"A", "B", "C"}) {
            vorlage << QStringLiteral("[%1]").arg(QLatin1String(a)) << QStringLiteral("Fest=%1").arg(QLatin1String(a));
            for (int i = 0; i < 200; ++i)
                vorlage << QStringLiteral("Schluessel%1=Wert %1 mit etwas Text").arg(i);
            vorlage << QStringLiteral("Wert=Runde 0") << QString();
        }
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Gross.ini"), vorlage);
        const QRegularExpression runde(QStringLiteral("^Wert=Runde \\d+$"));
        const int pausen[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, 55};
        for (int pause : pausen) {
            QProcess kind;
            kind.start(QStringLiteral(INI_HELFER), {QStringLiteral("schreiben"), datei, QStringLiteral("1000000")});
            QVERIFY(kind.waitForReadyRead(60000));
            QTest::qWait(pause);
            kind.kill();
            QVERIFY(kind.waitForFinished(10000));
            QStringList zeilen = TextDatei::readLines(datei);
            for (QString &z : zeilen)
                if (runde.match(z).hasMatch())
                    z = QStringLiteral("Wert=Runde 0");
            QVERIFY2(zeilen == vorlage, qPrintable(QStringLiteral("Pause %1: %2 Zeilen").arg(pause).arg(zeilen.size())));
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // relative to the test root; "=" means unchanged
        QTest::newRow("settings file in capitals") << "ZUVRIG.INI" << "home/.config/Zuvrigs-Zovaderov/Zuvrig.ini"; // the existing file, any case
        QTest::newRow("printer file") << "zuvr_prn" << "home/.config/Zuvrigs-Zovaderov/zuvr_prn.ini";
        QTest::newRow("win.ini to windows folder") << "Win.ini" << "windows/Win.ini";
        QTest::newRow("bare name gets .ini, windows folder") << "Export" << "windows/Export.ini";
        QTest::newRow("two-letter extension") << "abc.xy" << "windows/abc.xy.ini";
        QTest::newRow("calendar file kept") << "/x/Feiertag.dci" << "=";
        QTest::newRow("full path of a settings file name") << "/x/Zuvrig.ini" << "=";
    }
    void fileNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        TestUmgebung env;
        IniRead(QString(), QString(), QStringLiteral("x")); // folder set-up
        const QString want = expected == QLatin1String("=") ? file : env.root() + u'/' + expected;
        QCOMPARE(IniFileName(file), want);
    }

    void readDefault()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "Leer=", "Null=0"});
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Leer"), QStringLiteral(" 5 ")), QStringLiteral("5"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Leer")), QStringLiteral("5"));
        const QStringList before = TextDatei::readLines(zuvrig(env));
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Null"), QStringLiteral("7")), QStringLiteral("0"));
        QCOMPARE(TextDatei::readLines(zuvrig(env)), before);
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Neu"), QStringLiteral("1")), QStringLiteral("1"));
        QVERIFY(TextDatei::readLines(zuvrig(env)).contains(QStringLiteral("Neu=1")));
    }

    void add_data()
    {
        QTest::addColumn<QString>("stored"); // null: key missing
        QTest::addColumn<double>("addend");
        QTest::addColumn<double>("result");
        QTest::addColumn<QString>("written");
        QTest::newRow("missing key") << QString() << 1.0 << 1.0 << "1";
        QTest::newRow("no number") << "abc" << 1.0 << 1.0 << "1";
        QTest::newRow("fraction on 2") << "2" << 0.6 << 2.6 << "3";
        QTest::newRow("empty value") << "" << 2.0 << 2.0 << "2";
        QTest::newRow("german decimal") << "1,5" << 0.0 << 1.5 << "2";
    }
    void add()
    {
        QFETCH(QString, stored);
        QFETCH(double, addend);
        QFETCH(double, result);
        QFETCH(QString, written);
        TestUmgebung env;
        if (!stored.isNull())
            TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "Zahl=" + stored});
        QCOMPARE(IniAdd(QString(), QString(), QStringLiteral("Zahl"), addend), result);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Zahl")), written);
    }

    // A value for another program whose write another program's lock
    // refuses is kept, not written beside the holder, and written by the
    // timer once the lock lets go: a later value in place of the kept one,
    // a counter's steps added up.
    void weitergabeNachFreigabe_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("zaehler");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QStringList>("werte"); // written one after another; a counter's steps
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("OLneu") << "OLneu" << false << "0" << QStringList{"1"} << "1";
        QTest::newRow("letzte_Ausgabe, abgelöst")
            << "letzte_Ausgabe" << false << "01.03.2027 08:00:00"
            << QStringList{"14.03.2027 08:00:00", "15.03.2027 08:00:00"} << "15.03.2027 08:00:00";
        QTest::newRow("Stat_StartFirst") << "Stat_StartFirst" << false << "" << QStringList{"15.03.2027"}
                                         << "15.03.2027";
        QTest::newRow("Stat_StartLast") << "Stat_StartLast" << false << "01.03.2027 08:00:00"
                                        << QStringList{"15.03.2027 08:00:00"} << "15.03.2027 08:00:00";
        QTest::newRow("Stat_Starts") << "Stat_Starts" << true << "41" << QStringList{"1", "1"} << "43";
        QTest::newRow("Stat_RunMinutes") << "Stat_RunMinutes" << true << "100" << QStringList{"5", "7"} << "112";
    }
    void weitergabeNachFreigabe()
    {
        QFETCH(QString, schluessel);
        QFETCH(bool, zaehler);
        QFETCH(QString, alt);
        QFETCH(QStringList, werte);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] { IniWeitergabenAmEnde(); });
        const IniWeitergabe ziel = weitergabe(schluessel);
        IniWrite(ziel.datei, ziel.abschnitt, ziel.schluessel, alt);
        QString warum;
        const auto halter = riegelHalter(zuvrig(env), &warum);
        QVERIFY2(halter, qPrintable(warum));
        const QByteArray vorher = lesen(zuvrig(env));
        for (const QString &wert : std::as_const(werte)) {
            if (zaehler)
                IniWeiterzaehlen(ziel, wert.toDouble());
            else
                QVERIFY(!IniWeitergeben(ziel, wert));
        }
        QCOMPARE(IniWeitergabenOffen(), 1);
        QCOMPARE(lesen(zuvrig(env)), vorher);
        QVERIFY(halter->ende(10000).has_value());
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(IniRead(ziel.datei, ziel.abschnitt, ziel.schluessel), erwartet);
    }

    // Whatever the order of holds, retries and programs, the file ends with
    // the value of the latest call of any program, and a counter adds each
    // step once. Steps while another program holds the lock: "hier=V" this
    // program's value, "kind=V" another program's (which ends at once),
    // "fremd=V" another program's plain write queued behind the holder;
    // "hier=V" after the holder let go.
    void weitergabeNeuesteGewinnt_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QStringList>("gesperrt");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QString>("erwartet");
        const QString t1 = QStringLiteral("15.03.2027 08:00:00");
        const QString t2 = QStringLiteral("15.03.2027 09:00:00");
        const QString alt = QStringLiteral("01.03.2027 08:00:00");
        const QString a = QStringLiteral("letzte_Ausgabe");
        QTest::newRow("niemand") << a << QStringList{"hier=" + t1} << QStringList() << t1;
        QTest::newRow("ein anderes Programm danach") << a << QStringList{"hier=" + t1, "fremd=" + t2} << QStringList()
                                                     << t2;
        QTest::newRow("ein anderes Programm danach, den alten Wert")
            << a << QStringList{"hier=" + t1, "fremd=" + alt} << QStringList() << alt;
        QTest::newRow("dieses Programm danach, den alten Wert") << a << QStringList{"hier=" + t1}
                                                                << QStringList{"hier=" + alt} << alt;
        QTest::newRow("zwei Programme, das andere zuletzt") << a << QStringList{"hier=" + t1, "kind=" + t2}
                                                            << QStringList() << t2;
        QTest::newRow("zwei Programme, dieses zuletzt") << a << QStringList{"kind=" + t2, "hier=" + t1}
                                                        << QStringList() << t1;
        QTest::newRow("Zähler zweier Programme") << "Stat_Starts" << QStringList{"hier=1", "kind=2", "hier=1"}
                                                 << QStringList() << "45";
    }
    void weitergabeNeuesteGewinnt()
    {
        QFETCH(QString, schluessel);
        QFETCH(QStringList, gesperrt);
        QFETCH(QStringList, danach);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] { IniWeitergabenAmEnde(); });
        const IniWeitergabe ziel = weitergabe(schluessel);
        IniWrite(ziel.datei, ziel.abschnitt, ziel.schluessel, istZaehler(schluessel) ? "41" : "01.03.2027 08:00:00");
        const auto hier = [&](const QString &wert) {
            if (!istZaehler(schluessel))
                return IniWeitergeben(ziel, wert);
            IniWeiterzaehlen(ziel, wert.toDouble());
            return IniWeitergabenOffen() == 0;
        };
        QString warum;
        auto halter = riegelHalter(zuvrig(env), &warum);
        QVERIFY2(halter, qPrintable(warum));
        const QByteArray vorher = lesen(zuvrig(env));
        std::unique_ptr<KindProzess> fremd;
        for (const QString &schritt : std::as_const(gesperrt)) {
            const QString wer = schritt.section(u'=', 0, 0);
            const QString wert = schritt.section(u'=', 1);
            if (wer == u"hier") {
                QVERIFY(!hier(wert));
            } else if (wer == u"kind") {
                QCOMPARE(imKind(QStringLiteral("fremdWeitergeben"),
                                {schluessel, wert, IniSectionName(ziel.abschnitt)}, 20000).value_or("-"),
                         QByteArray("nein"));
            } else {
                // Queued behind the holder, it writes as soon as the holder lets go.
                fremd = std::make_unique<KindProzess>(QStringLiteral("fremdSchreiben"),
                                                      QStringList{zuvrig(env), schluessel, wert});
                QTest::qWait(300);
            }
        }
        QCOMPARE(lesen(zuvrig(env)), vorher);
        halter.reset();
        if (fremd)
            QCOMPARE(fremd->zeile(10000).value_or("-"), QByteArray("ja"));
        for (const QString &schritt : std::as_const(danach))
            QVERIFY(hier(schritt.section(u'=', 1)));
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(IniRead(ziel.datei, ziel.abschnitt, ziel.schluessel), erwartet);
        QVERIFY(!QFileInfo::exists(Profil::nachtragsDatei(zuvrig(env))));
    }

    void weitergabeWartetKaum_data()
    {
        QTest::addColumn<QString>("weise"); // how the holder keeps the lock
        QTest::addColumn<bool>("zaehler");
        QTest::newRow("schläft, Wert") << "schläft" << false;
        QTest::newRow("schläft, Zähler") << "schläft" << true;
        QTest::newRow("arbeitet, Wert") << "arbeitet" << false;
        QTest::newRow("arbeitet, Zähler") << "arbeitet" << true;
    }
    // A value for another program waits for no holder of the lock beyond a
    // moment, however the holder works, and a round of its retries waits not
    // at all: it is kept and written once the lock is let go.
    void weitergabeWartetKaum()
    {
        QFETCH(QString, weise);
        QFETCH(bool, zaehler);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] { IniWeitergabenAmEnde(); });
        QString warum;
        auto halter = riegelHalter(zuvrig(env), &warum, kRiegelWarteMs,
                                   weise == u"arbeitet" ? Halteweise::Arbeitet : Halteweise::Schlaeft);
        QVERIFY2(halter, qPrintable(warum));
        QElapsedTimer uhr;
        uhr.start();
        if (zaehler)
            IniWeiterzaehlen(IniWeitergaben::StatStarts, 1);
        else
            QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(IniWeitergabenOffen(), 1);
        uhr.restart();
        IniWeitergabenNachreichen();
        QVERIFY2(uhr.elapsed() < Profil::kKurzWarteMs, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(IniWeitergabenOffen(), 1);
        halter.reset();
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(IniRead(QString(), QString(), zaehler ? QStringLiteral("Stat_Starts") : QStringLiteral("OLneu")),
                 QStringLiteral("1"));
    }

    // While the same hold lasts, the retries come less often (each a single
    // try of the lock), yet the value arrives within seconds once it ends.
    void weitergabeSeltenerBeiLangemHalten()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const QString datei = zuvrig(env);
        int versuche = 0;
        const auto aufraeumen = qScopeGuard([] {
            DateiRiegel::setStoerung({});
            IniWeitergabenAmEnde();
        });
        QString warum;
        auto halter = riegelHalter(datei, &warum);
        QVERIFY2(halter, qPrintable(warum));
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        DateiRiegel::setStoerung([&versuche, datei](const QString &pfad) {
            versuche += pfad == datei;
            return 0;
        });
        // At a second, then after two and four more: three tries in seven
        // seconds, where a try each second would be seven.
        QTest::qWait(7500);
        QVERIFY2(versuche >= 2 && versuche <= 3, qPrintable(QString::number(versuche)));
        QElapsedTimer uhr;
        uhr.start();
        halter.reset();
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QVERIFY2(uhr.elapsed() <= kIniNachreichenHoechstensMs + 2000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
    }

    // A write for another program gives up on a holder after a moment, but
    // notes none: a normal write after it waits for the same holder as any
    // (here: until it lets go a second later), never refused at once.
    void kurzesWartenMerktKeinenHalter()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] { IniWeitergabenAmEnde(); });
        QString warum;
        auto halter = riegelHalter(zuvrig(env), &warum);
        QVERIFY2(halter, qPrintable(warum));
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        const pid_t pid = pid_t(halter->pid());
        std::thread loslassen([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            ::kill(pid, SIGKILL);
        });
        bool geschrieben = false;
        QString grund;
        IniWrite(QString(), QString(), QStringLiteral("Farbe"), QStringLiteral("grün"), &geschrieben, &grund);
        loslassen.join();
        QVERIFY2(geschrieben, qPrintable(grund));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Farbe")), QStringLiteral("grün"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
    }

    // A value whose write fails for another reason than a lock (a full
    // disk) is said once in the debug log and tried seldom, not each round;
    // the end tries it once more. Another program's write meanwhile is
    // newer and stays.
    void weitergabeFehlerSelten()
    {
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] {
            TextDatei::setStoerung({});
            IniWeitergabenAmEnde();
        });
        int versuche = 0;
        const auto vollePlatte = [&versuche](TextDatei::Schritt s, const QString &pfad) {
            if (s != TextDatei::Schritt::Schreiben || !pfad.contains(QLatin1String("Zuvrig.ini")))
                return 0;
            ++versuche;
            return ENOSPC;
        };
        TextDatei::setStoerung(vollePlatte);
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        QCOMPARE(versuche, 1);
        QCOMPARE(IniWeitergabenOffen(), 1);
        for (int i = 0; i < 3; ++i)
            IniWeitergabenNachreichen();
        QTest::qWait(2 * kIniNachreichenMs);
        QCOMPARE(versuche, 1);
        QCOMPARE(debugText().count(QStringLiteral("OLneu in '")), 1);
        TextDatei::setStoerung({});
        IniWeitergabenAmEnde();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));

        // Once more, and another program writes the key before the end.
        TextDatei::setStoerung(vollePlatte);
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("2")));
        QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {zuvrig(env), QStringLiteral("OLneu"), QStringLiteral("3")},
                        20000)
                     .value_or("-"),
                 QByteArray("ja\n"));
        TextDatei::setStoerung({});
        IniWeitergabenAmEnde();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("3"));
        const QString verworfen = QStringLiteral("OLneu in '%1': zurückgehaltenen Wert »2« verworfen, denn ein anderes "
                                                 "Programm schrieb inzwischen »3«.")
                                      .arg(zuvrig(env));
        QVERIFY2(debugText().contains(verworfen), qPrintable(debugText()));
        QVERIFY(!QFileInfo::exists(Profil::nachtragsDatei(zuvrig(env))));
    }

    // Where the journal's lock is held too, the value waits in this
    // process and is written once both let go, unless another program wrote
    // the key meanwhile.
    void weitergabeJournalGesperrt_data()
    {
        QTest::addColumn<bool>("fremd");
        QTest::newRow("niemand schreibt dazwischen") << false;
        QTest::newRow("ein anderes Programm schreibt dazwischen") << true;
    }
    void weitergabeJournalGesperrt()
    {
        QFETCH(bool, fremd);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        const auto aufraeumen = qScopeGuard([] { IniWeitergabenAmEnde(); });
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        // A line no program can read: the first write sets it aside.
        const QString journal = Profil::nachtragsDatei(zuvrig(env));
        TestUmgebung::writeFile(journal, {"unlesbar"});
        QString warum;
        auto halter = riegelHalter(zuvrig(env), &warum);
        QVERIFY2(halter, qPrintable(warum));
        auto journalHalter = riegelHalter(journal, &warum);
        QVERIFY2(journalHalter, qPrintable(warum));
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        QCOMPARE(IniWeitergabenOffen(), 1);
        journalHalter.reset();
        halter.reset();
        if (fremd)
            QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {zuvrig(env), QStringLiteral("OLneu"), QStringLiteral("3")},
                            20000)
                         .value_or("-"),
                     QByteArray("ja\n"));
        QTRY_COMPARE_WITH_TIMEOUT(IniWeitergabenOffen(), 0, 10000);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), fremd ? QStringLiteral("3") : QStringLiteral("1"));
        // The line no program can read went aside.
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(TextDatei::readLines(Profil::beiseiteDatei(zuvrig(env))), QStringList{"unlesbar"});
    }

    // At the program's end what is kept is tried once more: written when the
    // lock was let go meanwhile; else it stays in the journal, and the next
    // write of the file by any program makes it.
    void weitergabeAmEnde_data()
    {
        QTest::addColumn<bool>("loslassen");
        QTest::newRow("gesperrt") << false;
        QTest::newRow("freigegeben") << true;
    }
    void weitergabeAmEnde()
    {
        QFETCH(bool, loslassen);
        TestUmgebung env;
        mitDebugLog(zuvrig(env));
        IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"));
        QString warum;
        auto halter = riegelHalter(zuvrig(env), &warum);
        QVERIFY2(halter, qPrintable(warum));
        QVERIFY(!IniWeitergeben(IniWeitergaben::OLneu, QStringLiteral("1")));
        if (loslassen)
            QVERIFY(halter->ende(10000).has_value());
        IniWeitergabenAmEnde();
        QCOMPARE(IniWeitergabenOffen(), 0);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), loslassen ? QStringLiteral("1") : QStringLiteral("0"));
        const QString zeile = QStringLiteral("IniWrite: Vorgemerktes für '%1' beim Programmende nicht nachgetragen; es "
                                             "bleibt in '%1.nachtrag', bis ein Programm die Datei wieder schreibt.")
                                  .arg(zuvrig(env));
        QVERIFY2(debugText().contains(zeile) != loslassen, qPrintable(debugText()));
        if (loslassen)
            return;
        // Another program's write of another key, once the holder let go.
        halter.reset();
        QCOMPARE(imKind(QStringLiteral("fremdSchreiben"), {zuvrig(env), QStringLiteral("Farbe"), QStringLiteral("rot")},
                        20000)
                     .value_or("-"),
                 QByteArray("ja\n"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OLneu")), QStringLiteral("1"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Farbe")), QStringLiteral("rot"));
    }

    // A trial of another day changes no value of a file, only adds a missing
    // key: the process reads its own writes until another program changes
    // that value in the file.
    void trialWritesNothing()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "OLneu=1", "Zahl=41", "Ort=Kiel"});
        const QByteArray vorher = lesen(zuvrig(env));
        struct Probe {
            Probe() { qputenv("DELVOR_NOW", "2027-03-15T08:30:00"); Uhr::reset(); }
            ~Probe() { qunsetenv("DELVOR_NOW"); Uhr::reset(); }
        } probe;
        QVERIFY(Probelauf());
        const auto lies = [](const char *k) { return IniRead(QString(), QString(), QString::fromLatin1(k)); };
        IniWrite(QString(), QString(), QStringLiteral("olneu"), QStringLiteral("0"));
        IniAdd(QString(), QString(), QStringLiteral("Zahl"), 1);
        QCOMPARE(IniAdd(QString(), QStringLiteral("DELVOR"), QStringLiteral("ZAHL"), 1), 43.0);
        QCOMPARE(IniReadDefault(QString(), QString(), QStringLiteral("Neu"), QStringLiteral("5")), QStringLiteral("5"));
        QCOMPARE(lies("OLneu"), QStringLiteral("0"));
        QCOMPARE(lies("Zahl"), QStringLiteral("43"));
        QCOMPARE(lies("Neu"), QStringLiteral("5"));
        const QByteArray danach = lesen(zuvrig(env));
        QVERIFY2(danach.startsWith(vorher), danach.constData());
        QVERIFY(danach.contains("\r\nNeu=5\r\n"));

        TestUmgebung::writeFile(zuvrig(env), {"[Delvor]", "OLneu=1", "Zahl=50", "Ort=Kiel"});
        QCOMPARE(lies("Zahl"), QStringLiteral("50"));
        QCOMPARE(IniAdd(QString(), QString(), QStringLiteral("Zahl"), 1), 51.0);
        QCOMPARE(lies("OLneu"), QStringLiteral("0"));
        QVERIFY(lesen(zuvrig(env)).contains("Zahl=50"));
    }

    void sectionList()
    {
        TestUmgebung env;
        const QString file = TestUmgebung::writeFile(env.root() + QStringLiteral("/Liste.ini"), {
            "[Vorher]", "v=1", "[Zeilen]", "a", "", "b", "[Schluessel]", "x=1", "y", "=2", "[Ende]"});
        QCOMPARE(IniSectionList(file, QStringLiteral("zeilen"), QStringLiteral(";"), false), QStringLiteral("a;;b"));
        QCOMPARE(IniSectionList(file, QStringLiteral("Schluessel"), QString(), true), QStringLiteral("x"));
        QCOMPARE(IniSectionList(env.root() + QStringLiteral("/LISTE.INI"), QStringLiteral("Vorher"), QStringLiteral("|"), false), QStringLiteral("v=1"));
        QCOMPARE(IniSectionList(env.root() + QStringLiteral("/fehlt.ini"), QStringLiteral("Zeilen"), QString(), false), QString());
    }
};

DELVOR_TEST_MAIN(TestIni)
#include "test_ini.moc"
