// The diagnostic report with a fake screen, printer and settings: its five
// parts, headings and aligned labels, the "!" marks, the write tests leaving
// no file behind, the module lines, the Windows names, and the debug log's
// commands "clr" and "inf" with their header.
#include "Diagnose.h"
#include "FehlerBericht.h"
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Regional.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QDirIterator>
#include <QTest>

Q_DECLARE_METATYPE(WindowsVersionsInfo)

namespace {

const QDateTime kJetzt(QDate(2026, 12, 11), QTime(14, 5, 9));

DiagnoseFakten schirm(int breite, int hoehe, double dpi)
{
    DiagnoseFakten f;
    f.titel = QStringLiteral("Delvor Eingabe");
    f.breitePixel = breite;
    f.hoehePixel = hoehe;
    f.twipsProPixelX = f.twipsProPixelY = 1440.0 / dpi;
    f.druckerDa = true;
    f.schriftenBildschirm = 42;
    f.schriftenDrucker = 42;
    f.druckerName = QStringLiteral("PDF");
    return f;
}

// The line of the report that begins with the label; "" when none.
QString zeile(const QString &bericht, const QString &label)
{
    for (const QString &z : bericht.split(QStringLiteral("\r\n")))
        if (z.startsWith(label))
            return z;
    return QString();
}

// Every file below the folder, relative.
QStringList dateien(const QString &ordner)
{
    QStringList liste;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste.append(it.next());
    liste.sort();
    return liste;
}

} // namespace

class TestDiagnose : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

    void vorbereiten(const DiagnoseFakten &f = schirm(1024, 768, 96))
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor_Eingabe"));
        OrdnerSicherstellen();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        Uhr::setFixed(kJetzt);
        setDiagnoseFakten([f] { return f; });
    }

private Q_SLOTS:
    void cleanup()
    {
        setDiagnoseFakten(nullptr);
        setDebugLogBefehle(nullptr);
        FehlerBerichtDiagnoseSetzen(nullptr);
        Regional::reset();
        m_env.reset();
    }

    void aufbau()
    {
        vorbereiten();
        TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/Delvor_Eingabe"), {"x"});
        IniWrite(QString(), QString(), QStringLiteral("Stat_StartFirst"), QStringLiteral("01.02.2020"));
        IniWrite(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("1234"));
        IniWrite(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QStringLiteral("600"));
        const QString b = DebugInfos();
        QVERIFY(b.startsWith(QStringLiteral("\r\nProgramm: ")));
        QVERIFY(!b.endsWith(QStringLiteral("\r\n")));
        const QStringList z = b.split(QStringLiteral("\r\n"));

        // Headings, each after an empty line, in order.
        const QStringList titel{"*** Ordner-Übersicht ***", "*** Datei-Übersicht ***", "*** Kontrollen ***",
                                "*** Module (DLLs, OCXs) Übersicht ***"};
        qsizetype vorige = 0;
        for (const QString &t : titel) {
            const qsizetype i = z.indexOf(t);
            QVERIFY2(i > vorige, qPrintable(t));
            QCOMPARE(z[i - 1], QString());
            vorige = i;
        }

        // Program, version, user, system.
        QCOMPARE(z[1], QStringLiteral("Programm: Delvor Eingabe | ") + ordnerPrg + QStringLiteral("/Delvor_Eingabe"));
        QVERIFY(z[2].startsWith(QStringLiteral("Version: ") + VerTextDotted + QStringLiteral(" | vom: ")));
        QVERIFY(z[2].endsWith(QStringLiteral(" | Größe: 3 Bytes")));
        QVERIFY(z[3].startsWith(QStringLiteral("User: 'Anna' | GUID: '{")));
        QVERIFY(z[3].contains(QStringLiteral("' | Login: '")));
        QVERIFY(z[4].startsWith(QStringLiteral("System: ")));

        // Folders: labels aligned to 11 characters.
        const QStringList ordner{
            QStringLiteral("Programm   '") + ordnerPrg + QStringLiteral("' [ordnerPrg] "),
            QStringLiteral("Daten.Sub  '") + ordnerSub + QStringLiteral("' ; [ordnerSub] Zuvrig.ini"),
            QStringLiteral("Daten      '") + ordnerDat
                + QStringLiteral("' ; [ordnerDat] Delvor.vrd;Delvor.old;Delvor.txt;Delvor.dat;*.daz;*.dci"),
            QStringLiteral("Konfig     '") + ordnerCfg + QStringLiteral("' ; [ordnerCfg] ***unused***"),
            QStringLiteral("Temporär   '") + ordnerTmp + QStringLiteral("' ; [ordnerTmp] "),
            QStringLiteral("Windows    '") + WindowsFolder() + u'\'',
            QStringLiteral("System     '") + SystemFolder() + u'\'',
            QStringLiteral("Command$   ''"),
        };
        const qsizetype teil2 = z.indexOf(titel[0]);
        QVERIFY(z[teil2 + 1].startsWith(QStringLiteral("Aktuell    '")));
        QVERIFY(z[teil2 + 1].endsWith(QStringLiteral("' [$CurDir]")));
        QCOMPARE(z.mid(teil2 + 2, ordner.size()), ordner);
        QVERIFY(zeile(b, QStringLiteral("Daten.Para")).isEmpty());

        // Settings files.
        const qsizetype teil3 = z.indexOf(titel[1]);
        QVERIFY(z[teil3 + 1].startsWith(QStringLiteral("Zuvrig.ini   '") + ordnerSub
                                        + QStringLiteral("/Zuvrig.ini' | exist=true | ")));
        QVERIFY(z[teil3 + 1].contains(QStringLiteral(" Bytes | ")));
        QVERIFY(z[teil3 + 1].contains(QStringLiteral(" | Alter: ")));
        QCOMPARE(z[teil3 + 2], QStringLiteral("Zuvr_Prn.ini '") + ordnerSub
                                   + QStringLiteral("/Zuvr_Prn.ini' | exist=false !"));

        // Checks, in order.
        const QStringList kontrollen{
            "Check-Num    : 3333,33333333333 IsNum=true | 3.333,3 IsNum=true",
            "Check-Font   : 42 x Screen | 42 x Printer (PDF)",
            "Check-Scr.Pix: 1024 x 768 Pix",
            "Check-Scr.DPI: 15x15 TpP = 96 DPI",
            "Check-Zeit   : formatiert='11.12.2026 14:05:09 Freitag' | unformatiert='11.12.26 14:05:09' | IsDate=true",
            "Check-Wrt.prg: " + ordnerPrg + " | write=true",
            "Check-Wrt.ini: " + ordnerSub + "/Zuvrig.ini | write=true",
            "Check-Wrt.dat: " + ordnerDat + " | write=true",
            "Check-Wrt.tmp: " + ordnerTmp + " | write=true",
            "Readonly     : false",
        };
        const qsizetype teil4 = z.indexOf(titel[2]);
        QCOMPARE(z.mid(teil4 + 1, kontrollen.size()), kontrollen);
        QCOMPARE(z[teil4 + 11], QStringLiteral("Sys UpTime   : 16,7 Min")); // the fixed clock's 1,000,000 ticks
        QCOMPARE(z[teil4 + 12], QStringLiteral("Stat         : 01.02.2020 · 1.234x · 10h"));
        QCOMPARE(z[teil4 + 13], QString());
        // The settings write test leaves its GUID.
        QVERIFY(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")).startsWith(u'{'));

        // A data folder from the command line gets its line.
        ordnerDatParam = QStringLiteral("/srv/daten");
        QCOMPARE(zeile(DebugInfos(), QStringLiteral("Daten.Para")),
                 QStringLiteral("Daten.Para '/srv/daten' ; [ordnerDat] per Parameter gesetzt"));
    }

    void bildschirm_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("pix");
        QTest::addColumn<QString>("dpiZeile");
        QTest::newRow("1024 x 768, 96 dpi") << 1024 << 768 << 96.0 << "Check-Scr.Pix: 1024 x 768 Pix"
                                            << "Check-Scr.DPI: 15x15 TpP = 96 DPI";
        QTest::newRow("800 x 600") << 800 << 600 << 96.0 << "Check-Scr.Pix: 800 x 600 Pix"
                                   << "Check-Scr.DPI: 15x15 TpP = 96 DPI";
        QTest::newRow("640 x 480") << 640 << 480 << 96.0 << "Check-Scr.Pix: 640 x 480 Pix!"
                                   << "Check-Scr.DPI: 15x15 TpP = 96 DPI";
        QTest::newRow("799 wide") << 799 << 1000 << 96.0 << "Check-Scr.Pix: 799 x 1000 Pix!"
                                  << "Check-Scr.DPI: 15x15 TpP = 96 DPI";
        QTest::newRow("120 dpi") << 1920 << 1080 << 120.0 << "Check-Scr.Pix: 1920 x 1080 Pix"
                                 << "Check-Scr.DPI: 12x12 TpP = 120 DPI";
        QTest::newRow("110 dpi") << 1920 << 1080 << 110.0 << "Check-Scr.Pix: 1920 x 1080 Pix"
                                 << "Check-Scr.DPI: 13,09091x13,09091 TpP = 110 DPI";
        QTest::newRow("144 dpi") << 2560 << 1440 << 144.0 << "Check-Scr.Pix: 2560 x 1440 Pix"
                                 << "Check-Scr.DPI: 10x10 TpP = 144 DPI!";
        QTest::newRow("72 dpi") << 1024 << 768 << 72.0 << "Check-Scr.Pix: 1024 x 768 Pix"
                                << "Check-Scr.DPI: 20x20 TpP = 72 DPI!";
    }

    void bildschirm()
    {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(double, dpi);
        QFETCH(QString, pix);
        QFETCH(QString, dpiZeile);
        vorbereiten(schirm(breite, hoehe, dpi));
        const QString b = DebugInfos();
        QCOMPARE(zeile(b, QStringLiteral("Check-Scr.Pix")), pix);
        QCOMPARE(zeile(b, QStringLiteral("Check-Scr.DPI")), dpiZeile);
    }

    void drucker()
    {
        DiagnoseFakten f = schirm(1024, 768, 96);
        f.schriftenDrucker = 0;
        vorbereiten(f);
        QCOMPARE(zeile(DebugInfos(), QStringLiteral("Check-Font")),
                 QStringLiteral("Check-Font   : 42 x Screen | 0 x Printer (PDF) !"));
        f.druckerDa = false;
        setDiagnoseFakten([f] { return f; });
        QVERIFY(zeile(DebugInfos(), QStringLiteral("Check-Font")).isEmpty());
    }

    void regionaleZahlen()
    {
        vorbereiten();
        Regional::setLocale(QLocale::c());
        QCOMPARE(zeile(DebugInfos(), QStringLiteral("Check-Num")),
                 QStringLiteral("Check-Num    : 3333.33333333333 IsNum=false ! | 3,333.3 IsNum=false !"));
    }

    void schreibtestsOhneRest()
    {
        vorbereiten();
        DebugInfos(); // the settings file and its lock exist from here on
        const QStringList vorher = dateien(m_env->root());
        const QString b = DebugInfos();
        QCOMPARE(dateien(m_env->root()), vorher);
        QCOMPARE(zeile(b, QStringLiteral("Check-Wrt.tmp")), QStringLiteral("Check-Wrt.tmp: ") + ordnerTmp
                                                                 + QStringLiteral(" | write=true"));
        // A folder that cannot be written: "false !", and the report goes on.
        const QString datei = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/eine Datei"), {"x"});
        ordnerTmp = datei + QStringLiteral("/unter");
        Readonly = true;
        const QString c = DebugInfos();
        QCOMPARE(zeile(c, QStringLiteral("Check-Wrt.tmp")), QStringLiteral("Check-Wrt.tmp: ") + ordnerTmp
                                                                 + QStringLiteral(" | write=false !"));
        QCOMPARE(zeile(c, QStringLiteral("Readonly")), QStringLiteral("Readonly     : true !"));
        QVERIFY(c.contains(QStringLiteral("*** Module (DLLs, OCXs) Übersicht ***")));
    }

    void module()
    {
        TestUmgebung env;
        Uhr::setFixed(kJetzt);
        const QString o = env.root();
        const QString gleich = TestUmgebung::writeFile(o + QStringLiteral("/libQt6Gleich.so.6.00.9802"), {"abcd"});
        const qint64 groesse = QFileInfo(gleich).size();
        const QString datum = QFileInfo(gleich).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        const QString anfang = QStringLiteral("libQt6Gleich.so\t") + datum + QStringLiteral("   ")
                               + QString::number(groesse).rightJustified(7, u' ') + QStringLiteral(" Bytes   Version ");
        QCOMPARE(ModulZeile({gleich, groesse, QStringLiteral("6.00.9802")}), anfang + QStringLiteral("6.00.9802"));
        QCOMPARE(ModulZeile({gleich, 0, QStringLiteral("6.00.9802")}), anfang + QStringLiteral("6.00.9802"));
        QCOMPARE(ModulZeile({gleich, groesse + 1, QStringLiteral("6.00.9802")}),
                 anfang + QStringLiteral("6.00.9802     (soll=") + QString::number(groesse + 1)
                     + QStringLiteral(" <!!!)"));
        QCOMPARE(ModulZeile({gleich, groesse - 1, QStringLiteral("6.01")}),
                 anfang + QStringLiteral("6.00.9802     (soll=") + QString::number(groesse - 1)
                     + QStringLiteral(" >!) (soll=6.01 <!!!)"));
        const QString alt = TestUmgebung::writeFile(o + QStringLiteral("/Alt.so.6.00.8169"), {"abcd"});
        QVERIFY(ModulZeile({alt, 0, QStringLiteral("6.00.9802")})
                    .endsWith(QStringLiteral("Version 6.00.8169     (soll=6.00.9802 <!!!)")));
        QVERIFY(ModulZeile({alt, 0, QStringLiteral("6.00.8168")}).endsWith(QStringLiteral("(soll=6.00.8168 >!)")));
        const QString ohne = TestUmgebung::writeFile(o + QStringLiteral("/libOhne.so"), {"abcd"});
        QVERIFY(ModulZeile({ohne, 0, QStringLiteral("6.4.2")}).endsWith(QStringLiteral("Version ?     (soll=6.4.2 >!)")));
        QCOMPARE(ModulZeile({o + QStringLiteral("/libQt6SehrLangerName.so.6"), 0, QStringLiteral("6.4.2")}),
                 QStringLiteral("libQt6SehrLange\t     ? nicht gefunden !"));
        QCOMPARE(ModulZeile({o + QStringLiteral("/kurz.so"), 0, QStringLiteral("6.4.2")}),
                 QStringLiteral("kurz.so        \t     ? nicht gefunden !"));

        // This process's Qt libraries, at the version it was built with.
        const QList<Modul> tabelle = Modultabelle();
        QVERIFY(!tabelle.isEmpty());
        bool kern = false;
        for (const Modul &m : tabelle) {
            QVERIFY(QFileInfo(m.pfad).fileName().startsWith(QLatin1String("libQt6")));
            QCOMPARE(m.minimum, QStringLiteral(QT_VERSION_STR));
            if (m.pfad.contains(QLatin1String("libQt6Core"))) {
                kern = true;
                QVERIFY(ModulZeile(m).contains(QStringLiteral("Version ") + QString::fromLatin1(qVersion())));
            }
        }
        QVERIFY(kern);
    }

    void dateiVersion()
    {
        TestUmgebung env;
        const QString echt = TestUmgebung::writeFile(env.root() + QStringLiteral("/libQt6X.so.6.4.2"), {"x"});
        QVERIFY(QFile::link(echt, env.root() + QStringLiteral("/libQt6X.so.6")));
        QCOMPARE(GetFileVersion(env.root() + QStringLiteral("/libQt6X.so.6")), QStringLiteral("6.4.2"));
        const QString null = TestUmgebung::writeFile(env.root() + QStringLiteral("/libY.so.06.1."), {"x"});
        QCOMPARE(GetFileVersion(null), QStringLiteral("6.1"));
        QCOMPARE(GetFileVersion(env.root() + QStringLiteral("/Delvor.vrd")), QStringLiteral("?"));
    }

    void windowsVersion_data()
    {
        QTest::addColumn<WindowsVersionsInfo>("info");
        QTest::addColumn<QString>("text");
        QTest::newRow("XP SP3") << WindowsVersionsInfo{2, 5, 1, 2600, QStringLiteral("Service Pack 3")}
                                << "XP service pack 3 5.01.2600";
        QTest::newRow("7 is named Vista") << WindowsVersionsInfo{2, 6, 1, 7601, QString()} << "Vista 6.01.7601";
        QTest::newRow("Vista") << WindowsVersionsInfo{2, 6, 0, 6002, QString::fromLatin1("Service Pack 2\0x", 16)}
                               << "Vista service pack 2 6.00.6002";
        QTest::newRow("10") << WindowsVersionsInfo{2, 10, 0, 19045, QString()} << "'Win_10' 10.00.19045";
        QTest::newRow("2000") << WindowsVersionsInfo{2, 5, 0, 2195, QStringLiteral(" SP4 ")} << "2000 sp4 5.00.2195";
        QTest::newRow("NT 4") << WindowsVersionsInfo{2, 4, 0, 1381, QString()} << "NT 4.00.1381";
        QTest::newRow("95") << WindowsVersionsInfo{1, 4, 0, 950, QString()} << "95 4.00.0950";
        QTest::newRow("98, low 16 bits of the build") << WindowsVersionsInfo{1, 4, 10, 0x040A07CE, QString()}
                                                      << "98 4.10.1998";
        QTest::newRow("Win32s") << WindowsVersionsInfo{0, 3, 10, 0, QString()} << "3.1 Win32s 3.10.0000";
        QTest::newRow("other platform") << WindowsVersionsInfo{3, 5, 0, 1, QString()} << "Win ID#3 5.00.0001";
    }

    void windowsVersion()
    {
        QFETCH(WindowsVersionsInfo, info);
        QFETCH(QString, text);
        QCOMPARE(WindowsVersion(info), text);
        QCOMPARE(WindowsVersion(), QString()); // no Windows answers here
    }

    void fileInfoLine()
    {
        vorbereiten();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        const QString pfad = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/versions_info.txt"), {"12345"});
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(kJetzt.addSecs(-90), QFileDevice::FileModificationTime));
        }
        const QString z = FileInfoLine(QStringLiteral("Versionsprüfung: Lokal"), pfad, true);
        const QString info = u'\'' + pfad + QStringLiteral("' | exist=true | 7 Bytes | 11.12.2026 14:03:39 | Alter: ")
                             + QStringLiteral("1,5 Min");
        QCOMPARE(z, QStringLiteral("Versionsprüfung: Lokal ") + info);
        const QStringList log = TextDatei::readLines(DebugFile);
        QVERIFY(log.last().contains(QStringLiteral("\tVersionsprüfung: Lokal ") + info + u'\t'));
        QCOMPARE(FileInfoLine(QString(), ordnerDat + QStringLiteral("/fehlt.txt"), false),
                 QStringLiteral("fehlt.txt    '") + ordnerDat + QStringLiteral("/fehlt.txt' | exist=false !"));
    }

    void debugLogBefehle()
    {
        vorbereiten();
        DiagnoseEinrichten();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        DebugLog(QStringLiteral("vorher"));
        DebugLog(QStringLiteral("inf"));
        QStringList log = TextDatei::readLines(DebugFile);
        QVERIFY(log[0].contains(QStringLiteral("\tvorher\t")));
        const QStringList kopf = log.mid(1);
        QCOMPARE(kopf[0], QString());
        QCOMPARE(kopf[1], QString(1500, u'='));
        QCOMPARE(kopf[2], QString());
        QCOMPARE(kopf[3], QStringLiteral("Das Debug-Logbuch enthält Hinweise zum internen Ablauf des Programms."));
        QCOMPARE(kopf[4], QStringLiteral("Die Daten sollen helfen Probleme zu lösen und sind nur für den Notfall gedacht."));
        QCOMPARE(kopf[5], QString());
        QCOMPARE(kopf[6], QStringLiteral("Sie können nach Absprache die Datei"));
        QCOMPARE(kopf[7], DebugFile);
        QCOMPARE(kopf[8], QStringLiteral("als eMail-Anhang an support@zuvrigs-zovaderov.de senden."));
        QCOMPARE(kopf[9], QString());
        QCOMPARE(kopf[10], QStringLiteral("Datei erstellt am 11.12.26 14:05:09"));
        QCOMPARE(kopf[11], QString());
        QCOMPARE(kopf[12], QString(1500, u'-'));
        QCOMPARE(kopf[13], QString()); // the report begins with a line break
        QVERIFY(kopf[14].startsWith(QStringLiteral("Programm: ")));
        const qsizetype ende = kopf.lastIndexOf(QString(1500, u'-'));
        QVERIFY(ende > 14);
        QCOMPARE(kopf.size(), ende + 4);
        QCOMPARE(kopf[ende + 1], QString());
        QCOMPARE(kopf[ende + 2], QStringLiteral("System-Datum/Zeit\tSys-Tick\tProzedur"));
        // One empty-text line after the header: date, time, tick, no text.
        QVERIFY(kopf[ende + 3].startsWith(QStringLiteral("26-12-11 14:05:09\t")));
        QCOMPARE(kopf[ende + 3].split(u'\t').value(2), QString());

        // "clr" empties the file first; in capitals it is a text.
        DebugLog(QStringLiteral("clr"));
        log = TextDatei::readLines(DebugFile);
        QCOMPARE(log.size(), kopf.size());
        QCOMPARE(log[1], QString(1500, u'='));
        DebugLog(QStringLiteral("CLR"));
        QVERIFY(TextDatei::readLines(DebugFile).last().contains(QStringLiteral("\tCLR\t")));

        // Read-only: nothing is emptied or written.
        const qsizetype zeilen = TextDatei::readLines(DebugFile).size();
        Readonly = true;
        DebugLog(QStringLiteral("clr"));
        QCOMPARE(TextDatei::readLines(DebugFile).size(), zeilen);
        // Log off: no command either.
        Readonly = false;
        DebugLevel = -1;
        DebugLog(QStringLiteral("clr"));
        QCOMPARE(TextDatei::readLines(DebugFile).size(), zeilen);
    }

    void fehlerbericht()
    {
        vorbereiten();
        DiagnoseEinrichten();
        const QString text = FehlerBerichtText(QStringLiteral("Kopf\r\n\r\n"));
        QVERIFY(text.startsWith(QStringLiteral("Kopf\r\n\r\n\r\nProgramm: ")));
        QVERIFY(text.contains(QStringLiteral("\r\n*** Kontrollen ***\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("\r\n-")));
    }
};

DELVOR_TEST_MAIN(TestDiagnose)
#include "test_diagnose.moc"
