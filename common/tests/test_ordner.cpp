// The folder set-up on a first start, with the switch, with a configured data
// folder and with a temporary folder from the settings; folders that are not
// known.
#include "AlsNobody.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Schichten.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

QStringList g_meldungen;
void meldungMerken(const QString &text) { g_meldungen << text; }

// The home the user database names for nobody; "" where there is none.
QByteArray nobodysZuhause()
{
    const passwd *pw = ::getpwuid(65534);
    return pw && pw->pw_dir ? QByteArray(pw->pw_dir) : QByteArray();
}

// "ordnerFragen": the folders below the home, as the process finds them.
const KindSchrittAnmeldung ordnerFragen("ordnerFragen", [](const QStringList &) {
    return (QStringLiteral("Anwendungsdaten: ") + SpezialOrdner::appDataFolder() + QStringLiteral(", Benutzerdaten: ")
            + SpezialOrdner::userDataFolder() + QStringLiteral(", temporär: ") + SpezialOrdner::privateTempFolder())
        .toUtf8();
});

// "sonderordnerFragen" <number>: the special folder of that number, as the
// process finds it.
const KindSchrittAnmeldung sonderordnerFragen("sonderordnerFragen", [](const QStringList &argumente) {
    return GetSpecialFolder(argumente.value(0).toInt()).toUtf8();
});

} // namespace

class TestOrdner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStart()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(env.windowsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Alt=1"});
        TestUmgebung::writeFile(env.windowsFolder() + QStringLiteral("/Zuvr_Prn.ini"), {"[Drucker]"});
        OrdnerInit();
        QCOMPARE(ordnerSub, env.settingsFolder());
        QCOMPARE(ordnerPrg, env.programFolder());
        QCOMPARE(ordnerDat, env.programFolder() + QStringLiteral("/Daten"));
        QCOMPARE(ordnerCfg, ordnerDat);
        QVERIFY(QFileInfo(ordnerDat).isDir());
        QCOMPARE(DebugFile, ordnerDat + QStringLiteral("/Debug.txt"));
        QCOMPARE(ordnerDatHerkunft, QStringLiteral("Per default unterhalb des Programm-Ordners gesetzt: {AppDir}/Daten"));
        QVERIFY(QFile::exists(ordnerSub + QStringLiteral("/Zuvr_Prn.ini")));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Alt")), QStringLiteral("1"));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OrdnerDat"), QStringLiteral("fehlt")), QString());
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OrdnerDat#")), ordnerDat);
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OrdnerPrg")), ordnerPrg);
        QVERIFY(QFileInfo(ordnerTmp).isDir());
        QCOMPARE(QFileInfo(ordnerTmp).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), QFile::Permissions());
        // A second start copies nothing: the folder holds files now.
        TestUmgebung::writeFile(env.windowsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Alt=2"});
        OrdnerInit();
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("Alt")), QStringLiteral("1"));
    }

    void firstSettingsAccessRunsSetUp()
    {
        TestUmgebung env(QStringLiteral("Delvor_Online"));
        QVERIFY(ordnerSub.isEmpty());
        IniRead(QString(), QString(), QStringLiteral("x"));
        QCOMPARE(ordnerDat, env.programFolder() + QStringLiteral("/Daten"));
    }

    void switchWithBlanks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("blank") << "Meine Daten";
        // Regression: a double quote inside the value cut the value short.
        QTest::newRow("quote") << "a\"b c";
    }
    void switchWithBlanks()
    {
        QFETCH(QString, name);
        TestUmgebung env;
        const QString folder = env.root() + u'/' + name;
        Kommandozeile::setText(Kommandozeile::fromArguments({QStringLiteral("/n"), QStringLiteral("/ORDNERDAT=") + folder}));
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OrdnerDat=/woanders"});
        OrdnerInit();
        QCOMPARE(ordnerDat, folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(ordnerDatHerkunft, QStringLiteral("Per Parameter übergeben /OrdnerDat=\"%1\"").arg(folder));
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("OrdnerDat")), QStringLiteral("/woanders"));
        // The switch holds for the whole run, even when the command line changes.
        Kommandozeile::setText(QStringLiteral(""));
        OrdnerInit();
        QCOMPARE(ordnerDat, folder);
    }

    void configuredFolderWithAppDir()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OrdnerDat={appdir}\\Meine"});
        OrdnerInit();
        QCOMPARE(ordnerDat, env.programFolder() + QStringLiteral("/Meine"));
        QCOMPARE(ordnerDatHerkunft, QStringLiteral("Per Ini gesetzt: {appdir}\\Meine"));
    }

    void tempFolderFromSettings()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Verknüpfung]", "TmpSrv=/srv/tmp/"});
        OrdnerInit();
        QCOMPARE(ordnerTmp, QStringLiteral("/srv/tmp"));
        qputenv("Tmp", "/von/tmp\\");
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Verknüpfung]", "TmpSrv="});
        OrdnerInit();
        QCOMPARE(ordnerTmp, QStringLiteral("/von/tmp"));
        qunsetenv("Tmp");
    }

    void unbekannteOrdner_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("datei");   // the settings file written; "" none
        QTest::addColumn<QString>("meldung"); // the debug log's line of the refused write
        QTest::newRow("Einstellungsordner") << "Einstellungen" << ""
                                            << "IniWrite: [Delvor] x in 'Zuvrig.ini' nicht geschrieben: ihr Ordner "
                                               "ist unbekannt";
        QTest::newRow("Windows-Ordner ohne Zuhause") << "Zuhause" << "Export"
                                                     << "IniWrite: [Delvor] x in 'Export' nicht geschrieben: ihr "
                                                        "Ordner ist unbekannt";
        QTest::newRow("Windows-Ordner, Zuhause fehlt") << "ZuhauseFehlt" << "Export"
                                                       << "IniWrite: [Delvor] x in 'Export' nicht geschrieben: ihr "
                                                          "Ordner ist unbekannt";
        QTest::newRow("temporärer Ordner fehlt") << "Temp" << "" << "";
        QTest::newRow("Zuhause der Benutzerdatenbank fehlt") << "Benutzerdatenbank" << "" << "";
    }
    // A folder that is not known (the settings folder before the set-up, a
    // home that is the root, none or no folder that exists, a temporary
    // folder that is gone) is no place for a file: a write names the
    // reason, a read gives its default, nothing lands at the file system's
    // root, and a home that does not exist is not made. Without $HOME, the
    // user database's home counts (nobody's "/nonexistent").
    void unbekannteOrdner()
    {
        QFETCH(QString, art);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        TestUmgebung env;
        const QString uid = QString::number(::getuid());
        const QStringList anDerWurzel{QStringLiteral("/Zuvrig.ini"), QStringLiteral("/Export.ini"),
                                      QStringLiteral("/delvor-") + uid, QStringLiteral("/.cache"),
                                      QStringLiteral("/.config"), QStringLiteral("/.local")};
        QStringList vorher;
        for (const QString &p : anDerWurzel)
            if (QFileInfo::exists(p))
                vorher << p;
        constexpr const char *kVariablen[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                              "XDG_CACHE_HOME", "DELVOR_WINDIR",   "TMPDIR"};
        QList<std::optional<QByteArray>> werte;
        for (const char *name : kVariablen)
            werte << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        g_meldungen.clear();
        IniMeldungHookSetzen(meldungMerken);
        const auto zurueck = qScopeGuard([&] {
            for (qsizetype i = 0; i < werte.size(); ++i)
                werte[i] ? (void)qputenv(kVariablen[i], *werte[i]) : (void)qunsetenv(kVariablen[i]);
            SchichtenVerbinden();
            // What a broken rule left at the root goes again.
            for (const QString &p : anDerWurzel)
                if (!vorher.contains(p))
                    QDir(p).exists() ? (void)QDir(p).removeRecursively() : (void)QFile::remove(p);
        });
        const QString fehlt = env.root() + QStringLiteral("/fehlt");
        if (art == u"Einstellungen") {
            IniOrdnerHooksSetzen(nullptr, [] { return QString(); });
        } else {
            // A home at the root, one that does not exist, or none, and no
            // folders named past it.
            for (const char *name : kVariablen)
                qunsetenv(name);
            if (art == u"ZuhauseFehlt")
                qputenv("HOME", QFile::encodeName(fehlt));
            else if (art != u"Benutzerdatenbank")
                qputenv("HOME", "/");
            qputenv("TMPDIR", QFile::encodeName(env.root() + QStringLiteral("/weg")));
        }
        if (art == u"Benutzerdatenbank") {
            const QByteArray zuhause = nobodysZuhause();
            if (zuhause.isEmpty() || QFileInfo::exists(QFile::decodeName(zuhause)))
                QSKIP("Das Zuhause von nobody gibt es hier.");
            const std::optional<QByteArray> antwort = alsBenutzerNobody(QStringLiteral("ordnerFragen"), {});
            if (!antwort)
                QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
            QCOMPARE(*antwort, QByteArray("Anwendungsdaten: , Benutzerdaten: , temporär: "));
            QVERIFY(!QFileInfo::exists(QFile::decodeName(zuhause)));
        } else if (art == u"Temp") {
            QCOMPARE(SpezialOrdner::privateTempFolder(), QString());
            OrdnerInit();
            QCOMPARE(ordnerTmp, QString());
            // With a cache folder named, the folder is there.
            qputenv("XDG_CACHE_HOME", QFile::encodeName(env.root() + QStringLiteral("/cache")));
            QCOMPARE(SpezialOrdner::privateTempFolder(), env.root() + QStringLiteral("/cache/delvor-") + uid);
        } else {
            bool geschrieben = true;
            IniWrite(datei, QStringLiteral("Delvor"), QStringLiteral("x"), QStringLiteral("1"), &geschrieben);
            QVERIFY(!geschrieben);
            QCOMPARE(g_meldungen, QStringList{meldung});
            QCOMPARE(IniRead(datei, QStringLiteral("Delvor"), QStringLiteral("x"), QStringLiteral("vorgabe")),
                     QStringLiteral("vorgabe"));
            if (art != u"Einstellungen") {
                // The settings lie in the program folder.
                OrdnerInit();
                QCOMPARE(ordnerSub, env.programFolder());
            }
        }
        QVERIFY(!QFileInfo::exists(fehlt));
        for (const QString &p : anDerWurzel)
            QVERIFY2(vorher.contains(p) || !QFileInfo::exists(p), qPrintable(p));
    }

    void sonderordnerOhneZuhause_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("leer"); // $HOME empty; else not set
        const struct {
            const char *name;
            int nummer;
        } ordner[] = {{"Desktop", 0},        {"Dokumente", 5},     {"Anwendungsdaten", 26},
                      {"lokale Daten", 28}, {"Windows-Ordner", 36}, {"System-Ordner", 37}};
        for (const auto &o : ordner)
            for (const bool leer : {false, true})
                QTest::addRow("%s, HOME %s", o.name, leer ? "leer" : "nicht gesetzt") << o.nummer << leer;
    }
    // Without $HOME (not set or empty) and no XDG folders the user
    // database's home counts: nobody's "/nonexistent" is no home, so no
    // special folder lies below it, none relative to "" at the file
    // system's root.
    void sonderordnerOhneZuhause()
    {
        QFETCH(int, nummer);
        QFETCH(bool, leer);
        const QByteArray zuhause = nobodysZuhause();
        QVERIFY2(!zuhause.isEmpty() && !QFileInfo::exists(QFile::decodeName(zuhause)),
                 "Das Zuhause von nobody gibt es hier.");
        constexpr const char *kVariablen[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                              "DELVOR_WINDIR"};
        QList<std::optional<QByteArray>> werte;
        for (const char *name : kVariablen) {
            werte << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        const auto zurueck = qScopeGuard([&] {
            for (qsizetype i = 0; i < werte.size(); ++i)
                werte[i] ? (void)qputenv(kVariablen[i], *werte[i]) : (void)qunsetenv(kVariablen[i]);
        });
        if (leer)
            qputenv("HOME", "");
        const std::optional<QByteArray> antwort =
            alsBenutzerNobody(QStringLiteral("sonderordnerFragen"), {QString::number(nummer)});
        if (!antwort)
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
        QCOMPARE(*antwort, QByteArray());
    }

    void unwritableDataFolderThrows()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(env.root() + QStringLiteral("/datei"), {"x"});
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "OrdnerDat=" + env.root() + "/datei/unter"});
        bool thrown = false;
        try {
            OrdnerInit();
        } catch (const Fehler &f) {
            thrown = f.nummer == 75;
        }
        QVERIFY(thrown);
        QVERIFY(DebugFile.isEmpty());
    }

    void programFolderOfOthers()
    {
        TestUmgebung env;
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"), {
            "[Belmarix]", "OrdnerPrg=/opt/belmarix\\", "OrdnerDat={AppDir}\\Daten", "[Alt]", "Dir=/alt", "DirData=/alt/dat"});
        QCOMPARE(GetProgramFolder(QStringLiteral("Belmarix"), QStringLiteral("Daten")), QStringLiteral("/opt/belmarix/Daten"));
        QCOMPARE(GetProgramFolder(QStringLiteral("Belmarix"), QStringLiteral("Prg")), QStringLiteral("/opt/belmarix"));
        QCOMPARE(GetProgramFolder(QStringLiteral("Alt"), QStringLiteral("DAT")), QStringLiteral("/alt/dat"));
        QCOMPARE(GetProgramFolder(QStringLiteral("Alt"), QStringLiteral("p")), QStringLiteral("/alt"));
        QCOMPARE(GetProgramFolder(QStringLiteral("Keins"), QStringLiteral("Prg")), QString());
    }
};

DELVOR_TEST_MAIN(TestOrdner)
#include "test_ordner.moc"
