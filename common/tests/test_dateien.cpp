// Paths split by PathPart, files found, counted, copied and moved, and the
// backup before a rewrite.
#include "Hinterlassenes.h"
#include "Dateien.h"
#include "Fehler.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QTest>

#include <cerrno>

namespace {

QString datei(const QString &path, qsizetype bytes, char fill = 'x')
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, fill));
    return path;
}

QStringList sortiert(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TestDateien : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathPart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("parts"); // codes -2, -1, 0, 1, 2, 3
        QTest::newRow("Windows") << "C:\\Daten\\Briefe\\Brief.neu.txt"
                                 << QStringList{"C:", "C:\\Daten\\Briefe", "C:\\Daten\\Briefe\\", "Brief.neu", "txt",
                                                "Brief.neu.txt"};
        QTest::newRow("UNC") << "\\\\server\\share\\Ordner\\Datei.dci"
                             << QStringList{"\\\\server\\share", "\\\\server\\share\\Ordner",
                                            "\\\\server\\share\\Ordner\\", "Datei", "dci", "Datei.dci"};
        QTest::newRow("UNC without share folder") << "\\\\server"
                                                  << QStringList{"\\\\server", "\\\\server", "\\\\server", "", "", ""};
        QTest::newRow("Linux") << "/home/anna/Daten/Delvor.vrd"
                               << QStringList{"", "/home/anna/Daten", "/home/anna/Daten/", "Delvor", "vrd",
                                              "Delvor.vrd"};
        QTest::newRow("Linux root") << "/Delvor.vrd" << QStringList{"", "/", "/", "Delvor", "vrd", "Delvor.vrd"};
        QTest::newRow("Linux with blanks") << " /home/anna/Meine Daten/x.txt "
                                           << QStringList{"", "/home/anna/Meine Daten", "/home/anna/Meine Daten/", "x",
                                                          "txt", "x.txt"};
        QTest::newRow("mixed separators") << "C:/Daten\\a.b" << QStringList{"C:", "C:/Daten", "C:/Daten\\", "a", "b", "a.b"};
        QTest::newRow("switch behind blank") << "C:\\Prg\\edit.exe /x"
                                             << QStringList{"C:", "C:\\Prg", "C:\\Prg\\", "edit", "exe ", "edit.exe "};
        QTest::newRow("Linux program with switch") << "/usr/bin/edit.sh /n /i"
                                                   << QStringList{"", "/usr/bin", "/usr/bin/", "edit", "sh ", "edit.sh "};
        QTest::newRow("drive without folder") << "C:Brief.txt" << QStringList{"C:", "C:", "C:", "Brief", "txt", "Brief.txt"};
        QTest::newRow("bare name") << "Notizen" << QStringList{"", "", "", "Notizen", "", "Notizen"};
        QTest::newRow("dot name") << ".profil" << QStringList{"", "", "", "", "profil", ".profil"};
        QTest::newRow("empty") << "" << QStringList{"", "", "", "", "", ""};
    }
    void pathPart()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, parts);
        const int codes[] = {-2, -1, 0, 1, 2, 3};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(PathPart(path, codes[i]), parts[i]);
        QCOMPARE(PathPart(path, 4), QString());
        QCOMPARE(PathPart(path, -3), QString());
    }

    void fileFindWithoutCase()
    {
        TestUmgebung env;
        OrdnerInit();
        datei(ordnerDat + QStringLiteral("/Feiertag.DCI"), 10);
        datei(ordnerPrg + QStringLiteral("/feiertag.dci"), 10);
        datei(ordnerPrg + QStringLiteral("/Kuerzel.lst"), 10);
        datei(WindowsFolder() + QStringLiteral("/Win.INI"), 10);
        QCOMPARE(FileFind(QStringLiteral("feiertag.dci")), ordnerDat + QStringLiteral("/Feiertag.DCI"));
        QCOMPARE(FileFind(QStringLiteral("KUERZEL.LST")), ordnerPrg + QStringLiteral("/Kuerzel.lst"));
        QCOMPARE(FileFind(QStringLiteral("win.ini")), WindowsFolder() + QStringLiteral("/Win.INI"));
        QCOMPARE(FileFind(QStringLiteral("fehlt.txt")), QString());
        QCOMPARE(Sanduhr::tiefe(), 0);
    }

    void filesCount()
    {
        TestUmgebung env;
        const QString dir = env.root() + QStringLiteral("/Kal");
        datei(dir + QStringLiteral("/Feiertag.dci"), 1);
        datei(dir + QStringLiteral("/Astro.DCI"), 1);
        datei(dir + QStringLiteral("/.versteckt.dci"), 1);
        datei(dir + QStringLiteral("/ohne"), 1);
        QCOMPARE(FilesCount(dir, QStringLiteral("*.dci;Feiertag.dci"), QString()), QStringLiteral("4"));
        QCOMPARE(FilesCount(dir + u'/', QStringLiteral("Feiertag.dci"), QStringLiteral(";")), QStringLiteral("Feiertag.dci;"));
        QCOMPARE(sortiert(FilesCount(dir, QStringLiteral("*.dci;;Feiertag.dci"), QStringLiteral(";"))
                              .split(u';', Qt::SkipEmptyParts)),
                 QStringList({".versteckt.dci", "Astro.DCI", "Feiertag.dci", "Feiertag.dci"}));
        QCOMPARE(FilesCount(dir, QString(), QString()), QStringLiteral("4")); // "*.*" is every file
        QCOMPARE(FilesCount(dir, QStringLiteral("*.vrd"), QStringLiteral(";")), QString());
        QVERIFY_THROWS_EXCEPTION(Fehler, FilesCount(env.root() + QStringLiteral("/fehlt"), QString(), QString()));
    }

    void fileCopy2MoveWithLog()
    {
        TestUmgebung env;
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(9, 0)));
        const QString von = env.root() + QStringLiteral("/alt");
        const QString nach = env.root() + QStringLiteral("/neu");
        QDir().mkpath(nach);
        datei(von + QStringLiteral("/Feiertag.dci"), 12);
        datei(von + QStringLiteral("/Astro.dci"), 7);
        datei(von + QStringLiteral("/Delvor.vrd"), 3);
        datei(nach + QStringLiteral("/astro.DCI"), 99); // replaced, keeping its spelling
        const QString log = env.root() + QStringLiteral("/copy.log");
        QCOMPARE(FileCopy2(von + u'/', nach + u'/', QStringLiteral("*.dci"), true, log), 2);
        QCOMPARE(sortiert(QDir(von).entryList(QDir::Files)), QStringList({"Delvor.vrd"}));
        QCOMPARE(sortiert(QDir(nach).entryList(QDir::Files)), QStringList({"Feiertag.dci", "astro.DCI"}));
        QCOMPARE(QFileInfo(nach + QStringLiteral("/astro.DCI")).size(), 7);
        const QStringList z = TextDatei::readLines(log);
        QCOMPARE(z.size(), 5);
        QCOMPARE(z[0], QStringLiteral("15.03.2027 09:00:00  -- FileCopy2: %1 || %2 || *.dci || Move Wahr ").arg(von, nach)
                           + QString(50, u'-'));
        QStringList paare = z.mid(1);
        const bool astroErst = paare[0].contains(QLatin1String("Astro"));
        const QString astroQ = QStringLiteral("15.03.2027 09:00:00  -   Q: %1/Astro.dci || 7 Bytes").arg(von);
        const QString astroZ = QStringLiteral("15.03.2027 09:00:00  -   Z: %1/astro.DCI || 7 Bytes").arg(nach);
        const QString feierQ = QStringLiteral("15.03.2027 09:00:00  -   Q: %1/Feiertag.dci || 12 Bytes").arg(von);
        const QString feierZ = QStringLiteral("15.03.2027 09:00:00  -   Z: %1/Feiertag.dci || 12 Bytes").arg(nach);
        QCOMPARE(paare, astroErst ? QStringList({astroQ, astroZ, feierQ, feierZ}) : QStringList({feierQ, feierZ, astroQ, astroZ}));
    }

    void fileCopy2CopyKeepsSourceAndLogsNothingWithoutLog()
    {
        TestUmgebung env;
        OrdnerInit();
        const QString von = env.root() + QStringLiteral("/alt");
        const QString nach = env.root() + QStringLiteral("/neu");
        QDir().mkpath(nach);
        datei(von + QStringLiteral("/a.txt"), 5);
        QCOMPARE(FileCopy2(von, nach, QString(), false), 1);
        QVERIFY(QFile::exists(von + QStringLiteral("/a.txt")));
        QVERIFY(QFile::exists(nach + QStringLiteral("/a.txt")));
        QVERIFY(!QFile::exists(UseLogDatei()));
    }

    // Regression: a copy onto the same file deleted the only copy in move mode.
    void fileCopy2OntoItselfKeepsTheOnlyCopy()
    {
        TestUmgebung env;
        OrdnerInit();
        const QString dir = env.root() + QStringLiteral("/Daten");
        datei(dir + QStringLiteral("/Delvor.vrd"), 300, 'd');
        QCOMPARE(FileCopy2(dir, dir + u'/', QStringLiteral("*.vrd"), true), 0);
        QCOMPARE(FileCopy2(dir, env.root() + QStringLiteral("/daten/../Daten"), QString(), true), 0);
        QFile f(dir + QStringLiteral("/Delvor.vrd"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(300, 'd'));
    }

    void fileCopy2FailureReachesCaller()
    {
        TestUmgebung env;
        OrdnerInit();
        const QString von = env.root() + QStringLiteral("/alt");
        datei(von + QStringLiteral("/a.txt"), 5);
        QVERIFY_THROWS_EXCEPTION(Fehler, FileCopy2(von, env.root() + QStringLiteral("/gibtsnicht"), QString(), true));
        QVERIFY(QFile::exists(von + QStringLiteral("/a.txt")));
    }

    // Regression: a move onto a full disk left empty targets, counted them as
    // copied and deleted the sources.
    void fileCopy2FullDisk_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("schritt");
        QTest::newRow("move, write") << true << int(TextDatei::Schritt::Schreiben);
        QTest::newRow("move, sync") << true << int(TextDatei::Schritt::Sync);
        QTest::newRow("copy, close") << false << int(TextDatei::Schritt::Schliessen);
    }
    void fileCopy2FullDisk()
    {
        QFETCH(bool, move);
        QFETCH(int, schritt);
        TestUmgebung env;
        OrdnerInit();
        const QString von = env.root() + QStringLiteral("/alt");
        const QString nach = env.root() + QStringLiteral("/neu");
        QDir().mkpath(nach);
        datei(von + QStringLiteral("/Delvor.vrd"), 400, 'v');
        datei(nach + QStringLiteral("/Delvor.vrd"), 30, 'n'); // an older copy there stays as it was
        TextDatei::setStoerung([=](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt(schritt) && pfad.startsWith(nach) ? ENOSPC : 0;
        });
        QString meldung;
        try {
            FileCopy2(von, nach, QStringLiteral("*.vrd"), move);
        } catch (const Fehler &f) {
            meldung = f.beschreibung;
        }
        TextDatei::setStoerung({});
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1/Delvor.vrd' konnte nicht geschrieben werden: der Datenträger ist voll.").arg(nach));
        QFile q(von + QStringLiteral("/Delvor.vrd"));
        QVERIFY(q.open(QIODevice::ReadOnly));
        QCOMPARE(q.readAll(), QByteArray(400, 'v'));
        QFile z(nach + QStringLiteral("/Delvor.vrd"));
        QVERIFY(z.open(QIODevice::ReadOnly));
        QCOMPARE(z.readAll(), QByteArray(30, 'n'));
        QCOMPARE(QDir(nach).entryList(QDir::Files | QDir::Hidden), QStringList{"Delvor.vrd"});
    }

    // Regression: the old backup was deleted before the new one was copied;
    // a copy that fails now leaves the old backup whole.
    void fileBakFailureKeepsOldBackup()
    {
        TestUmgebung env;
        OrdnerInit();
        const QString path = datei(ordnerDat + QStringLiteral("/Delvor.vrd"), 300, 'n');
        const QString bak = TempOrdner() + QStringLiteral("/Delvor.bak");
        datei(bak, 200, 'o');
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad.endsWith(QLatin1String(".bak")) ? ENOSPC : 0;
        });
        File_Bak(path, 1);
        TextDatei::setStoerung({});
        QFile f(bak);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(200, 'o'));
        File_Bak(path, 1);
        QCOMPARE(QFileInfo(bak).size(), 300);
    }

    // A backup copy killed half-way left its temporary file in the private
    // temporary folder: the next backup removes it, not a young one nor a
    // file of another name.
    void fileBakRaeumtReste()
    {
        TestUmgebung env;
        OrdnerInit();
        const QString path = datei(ordnerDat + QStringLiteral("/Delvor.vrd"), 300, 'n');
        const QString bak = TempOrdner() + QStringLiteral("/Delvor.bak");
        const QString rest = alterTempRest(bak + QStringLiteral(".~Ab12Cd"));
        const QString jung = datei(bak + QStringLiteral(".~Qw34Er"), 10);
        const QString aehnlich = alterTempRest(bak + QStringLiteral(".~Ab12Cd.alt"));
        File_Bak(path, 1);
        QCOMPARE(QFileInfo(bak).size(), 300);
        QVERIFY(!QFileInfo::exists(rest));
        QVERIFY(QFileInfo::exists(jung));
        QVERIFY(QFileInfo::exists(aehnlich));
    }

    void fileBak_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("149 bytes") << 149 << 1 << false;
        QTest::newRow("150 bytes") << 150 << 1 << true;
        QTest::newRow("150 bytes, mode 0 only deletes") << 150 << 0 << true;
    }
    void fileBak()
    {
        QFETCH(int, bytes);
        QFETCH(int, mode);
        QFETCH(bool, replaced);
        TestUmgebung env;
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Allgemein]", "DebugMode=1"});
        OrdnerInit();
        const QString path = datei(ordnerDat + QStringLiteral("/Delvor.vrd"), bytes, 'n');
        const QString bak = TempOrdner() + QStringLiteral("/Delvor.bak");
        datei(bak, 10, 'o');
        File_Bak(path, mode);
        QCOMPARE(Sanduhr::tiefe(), 0);
        QStringList texte;
        for (const QString &z : TextDatei::readLines(DebugFile))
            texte << z.split(u'\t').at(2);
        QCOMPARE(texte.first(), QStringLiteral("File_Bak: Init '%1' %2").arg(path).arg(mode));
        if (!replaced) {
            QCOMPARE(texte.size(), 1);
            QCOMPARE(QFileInfo(bak).size(), 10);
            return;
        }
        // The new backup replaces the old one only when it is whole: no delete first.
        QStringList erwartet{QStringLiteral("File_Bak: Init '%1' %2").arg(path).arg(mode),
                             QStringLiteral("File_Bak: New Bak '%1'").arg(bak)};
        if (mode == 1)
            erwartet << QStringLiteral("File_Bak: Copy '%1' -> '%2'").arg(path, bak);
        else
            erwartet << QStringLiteral("File_Bak: Kill old '%1'").arg(bak);
        QCOMPARE(texte, erwartet);
        QCOMPARE(QFile::exists(bak), mode == 1);
        if (mode == 1)
            QCOMPARE(QFileInfo(bak).size(), bytes);
    }

    void fileBakMissingFile()
    {
        TestUmgebung env;
        OrdnerInit();
        File_Bak(ordnerDat + QStringLiteral("/fehlt.vrd"), 1);
        QCOMPARE(Sanduhr::tiefe(), 0);
    }

    // Regression: the backup went under a fixed name into a shared folder.
    void backupNeverInSharedFolder()
    {
        TestUmgebung env;
        const QString shared = env.root() + QStringLiteral("/shared");
        QDir().mkpath(shared);
        QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)); // rwx for everyone
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Verknüpfung]", QStringLiteral("TmpSrv=") + shared});
        OrdnerInit();
        QCOMPARE(ordnerTmp, shared);
        QCOMPARE(TempOrdner(), SpezialOrdner::privateTempFolder());
        const QString path = datei(ordnerDat + QStringLiteral("/Delvor.vrd"), 200);
        File_Bak(path, 1);
        QVERIFY(!QFile::exists(shared + QStringLiteral("/Delvor.bak")));
        QVERIFY(QFile::exists(SpezialOrdner::privateTempFolder() + QStringLiteral("/Delvor.bak")));
        // A folder of the user's own that others cannot write stays the temporary folder.
        const QString eigen = env.root() + QStringLiteral("/eigen");
        QDir().mkpath(eigen);
        QFile::setPermissions(eigen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ordnerTmp = eigen + u'/';
        QCOMPARE(TempOrdner(), eigen);
    }
};

DELVOR_TEST_MAIN(TestDateien)
#include "test_dateien.moc"
