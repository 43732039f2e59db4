// The debug log's line format and rules, and the usage log.
#include "BelegteSperre.h"
#include "DateiSperre.h"
#include "Hinterlassenes.h"
#include "Ini.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <optional>

namespace {

const QDateTime kMoment(QDate(2027, 3, 15), QTime(8, 30, 5));

// A set-up program whose settings hold DebugMode = mode (none when null).
void einrichten(TestUmgebung &env, const char *mode)
{
    if (mode)
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Allgemein]", QStringLiteral("DebugMode=%1").arg(QLatin1String(mode))});
    OrdnerInit();
    Uhr::setFixed(kMoment, 1234567);
}

QStringList logZeilen() { return TextDatei::readLines(DebugFile); }

// The call log, "alt" in it, in a folder of its own; the folder's and the
// log's rights and the lock and write seams are restored at the end.
struct LogImOrdner
{
    explicit LogImOrdner(const TestUmgebung &env)
        : ordner(env.root() + QStringLiteral("/daten")), file(ordner + QStringLiteral("/Log_TeleWahl.txt"))
    {
        TestUmgebung::writeBytes(file, "alt\r\n");
    }
    ~LogImOrdner()
    {
        DateiSperre::setStoerung({});
        TextDatei::setStoerung({});
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    LogImOrdner(const LogImOrdner &) = delete;
    LogImOrdner &operator=(const LogImOrdner &) = delete;

    const QString ordner;
    const QString file;
};

} // namespace

class TestProtokoll : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineFormatAndElapsedTime()
    {
        TestUmgebung env;
        einrichten(env, "2");
        DebugLog(QStringLiteral("Hallo Welt"));
        Uhr::advance(250);
        DebugLog(QStringLiteral("  Größe geprüft  "));
        const QStringList z = logZeilen();
        QCOMPARE(z.size(), 2);
        QCOMPARE(z[0], QStringLiteral("27-03-15 08:30:05\t01234567\tHallo Welt\t"));
        QCOMPARE(z[1], QStringLiteral("27-03-15 08:30:05\t01234817\tGröße geprüft\t[250 ms]"));
        // Written in the system's code page with CR LF.
        QFile f(DebugFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("Gr\xf6\xdf" "e"));
        QVERIFY(bytes.endsWith("[250 ms]\r\n"));
    }

    void elapsedAcrossTickWrap()
    {
        TestUmgebung env;
        einrichten(env, "1");
        Uhr::setFixed(kMoment, 0xFFFFFF00u);
        DebugLog(QStringLiteral("vor"));
        Uhr::advance(0x200);
        DebugLog(QStringLiteral("nach"));
        QVERIFY(logZeilen().last().endsWith(QStringLiteral("\tnach\t[512 ms]")));
    }

    void textRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("section line") << "[]Daten" << QStringLiteral("Daten ") + QString(74, u'-');
        QTest::newRow("section line trimmed") << "[]  Daten  " << QStringLiteral("Daten ") + QString(74, u'-');
        QTest::newRow("blank before [] is no section") << " []Daten" << "[]Daten";
        QTest::newRow("CR LF") << "eins\r\nzwei" << "eins~zwei";
        QTest::newRow("LF, CR, form feed") << "a\nb\rc\fd" << "a~b~c~d";
        QTest::newRow("1500 kept") << QString(1500, u'x') << QString(1500, u'x');
        QTest::newRow("1600 cut") << QString(1600, u'x') << QString(1497, u'x') + QStringLiteral("...");
        QTest::newRow("clr is no command yet") << "clr" << "clr";
    }
    void textRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestUmgebung env;
        einrichten(env, "2");
        DebugLog(text);
        const QStringList z = logZeilen();
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0].split(u'\t').at(2), expected);
    }

    void blankTextWritesNothingAndKeepsTick()
    {
        TestUmgebung env;
        einrichten(env, "2");
        DebugLog(QStringLiteral("eins"));
        Uhr::advance(100);
        DebugLog(QStringLiteral("   "));
        Uhr::advance(100);
        DebugLog(QStringLiteral("zwei"));
        const QStringList z = logZeilen();
        QCOMPARE(z.size(), 2);
        QVERIFY(z[1].endsWith(QStringLiteral("[200 ms]")));
    }

    void markerSuppressesElapsedButMovesTick()
    {
        TestUmgebung env;
        einrichten(env, "2");
        DebugLog(QStringLiteral("eins"));
        Uhr::advance(40);
        DebugLog(QStringLiteral("Zeit $T- aus"));
        Uhr::advance(60);
        DebugLog(QStringLiteral("drei"));
        const QStringList z = logZeilen();
        QCOMPARE(z[1].split(u'\t').mid(2), QStringList({"Zeit $T- aus", ""}));
        QVERIFY(z[2].endsWith(QStringLiteral("[60 ms]")));
    }

    void debugMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("written");
        QTest::newRow("2") << "2" << true;
        QTest::newRow("1.5 rounds to 2") << "1.5" << true;
        QTest::newRow("0.5 rounds to 0") << "0.5" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("word") << "an" << false;
        QTest::newRow("number then word") << "3 Zeilen" << true;
    }
    void debugMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, written);
        TestUmgebung env;
        einrichten(env, mode.toUtf8().constData());
        DebugLog(QStringLiteral("Test"));
        QCOMPARE(QFile::exists(DebugFile), written);
        QCOMPARE(DebugLevel > 0, written);
    }

    void missingDebugModeIsWrittenAndNothingLogged()
    {
        TestUmgebung env;
        einrichten(env, nullptr);
        DebugLog(QStringLiteral("Test"));
        QVERIFY(!QFile::exists(DebugFile));
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("fehlt")),
                 QStringLiteral("0"));
        QCOMPARE(DebugLevel, -1);
        // Settled for the run: a later change of the setting is not seen.
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        DebugLog(QStringLiteral("Test"));
        QVERIFY(!QFile::exists(DebugFile));
    }

    void levelSetByCallerSwitchesLogOn()
    {
        TestUmgebung env;
        einrichten(env, "0");
        DebugLevel = 1;
        DebugLog(QStringLiteral("Titel"));
        QCOMPARE(logZeilen().size(), 1);
    }

    void readonlyWritesNeitherLog()
    {
        TestUmgebung env;
        einrichten(env, "2");
        Readonly = true;
        DebugLog(QStringLiteral("Test"));
        QVERIFY(UseLog(QStringLiteral("Test"))); // nothing to write is no failure
        QVERIFY(!QFile::exists(DebugFile));
        QVERIFY(!QFile::exists(UseLogDatei()));
    }

    void useLog()
    {
        TestUmgebung env;
        einrichten(env, "0");
        QCOMPARE(UseLogDatei(), ordnerDat + QStringLiteral("/Delvor_Eingabe.use"));
        QVERIFY(UseLog(QStringLiteral("  Ordner gesetzt  ")));
        QVERIFY(UseLog(QString()));
        UseLog(QStringLiteral("zwei\r\nZeilen"));
        UseLog(QString(1200, u'a'));
        const QStringList z = TextDatei::readLines(UseLogDatei());
        QCOMPARE(z.size(), 4);
        QCOMPARE(z[0], QStringLiteral("15.03.2027 08:30:05  Ordner gesetzt"));
        QCOMPARE(z[1], QString());
        QCOMPARE(z[2], QStringLiteral("15.03.2027 08:30:05  zwei Zeilen"));
        QCOMPARE(z[3], QStringLiteral("15.03.2027 08:30:05  ") + QString(999, u'a'));
    }

    void useLogToNamedFile()
    {
        TestUmgebung env;
        einrichten(env, "0");
        const QString file = env.root() + QStringLiteral("/Mailer.use");
        UseLog(QStringLiteral("gesendet"), file);
        QCOMPARE(TextDatei::readLines(file), QStringList({"15.03.2027 08:30:05  gesendet"}));
        QVERIFY(!QFile::exists(UseLogDatei()));
    }

    // No CR or LF of the text reaches the file: one line per call, never a
    // second, forged one.
    void useLogOneLineOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("CR LF") << QStringLiteral("zwei\r\nZeilen") << QStringLiteral("zwei Zeilen");
        QTest::newRow("lone CR") << QStringLiteral("Nr: 1\r15.03.2027 09:00:00  Nr: 2")
                                 << QStringLiteral("Nr: 1 15.03.2027 09:00:00  Nr: 2");
        QTest::newRow("lone LF") << QStringLiteral("Nr: 1\n\nAdapter") << QStringLiteral("Nr: 1  Adapter");
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb") << QStringLiteral("a  b");
    }
    void useLogOneLineOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, zeile);
        TestUmgebung env;
        einrichten(env, "0");
        const QString file = env.root() + QStringLiteral("/Log_TeleWahl.txt");
        UseLog(text, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("15.03.2027 08:30:05  ") + zeile.toLatin1() + "\r\n");
    }

    // A last line left without its end by another writer stays a line of its own.
    void useLogEndsLastLine()
    {
        TestUmgebung env;
        einrichten(env, "0");
        const QString file = env.root() + QStringLiteral("/Log_TeleWahl.txt");
        TestUmgebung::writeBytes(file, "alt\r\nohne Ende");
        UseLog(QStringLiteral("neu"), file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alt\r\nohne Ende\r\n15.03.2027 08:30:05  neu\r\n"));
        QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
    }

    void useLogOhneSperrdatei_data()
    {
        QTest::addColumn<bool>("ordnerGeschuetzt");
        QTest::newRow("Sperrdatei scheitert") << false;
        QTest::newRow("Ordner ohne Schreibrecht") << true;
    }
    // A writable log in a folder where no lock file can be made still gets
    // its line: no rewrite can replace the log there either.
    void useLogOhneSperrdatei()
    {
        QFETCH(bool, ordnerGeschuetzt);
        TestUmgebung env;
        einrichten(env, "0");
        const LogImOrdner log(env);
        const QString &ordner = log.ordner;
        const QString &file = log.file;
        if (ordnerGeschuetzt)
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        else
            DateiSperre::setStoerung([](const QString &) { return EACCES; });
        {
            OhneDacOverride ohne;
            UseLog(QStringLiteral("Nr: 0123 / Adapter: COM2"), file);
        }
        QCOMPARE(testDateiBytes(file), QByteArray("alt\r\n15.03.2027 08:30:05  Nr: 0123 / Adapter: COM2\r\n"));
        QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
    }

    // A line the disk has no room for is named in the debug log with the
    // reason; the log stays as it was.
    void useLogVoll()
    {
        TestUmgebung env;
        einrichten(env, "1");
        const QString file = env.root() + QStringLiteral("/Log_TeleWahl.txt");
        TestUmgebung::writeBytes(file, "alt\r\n");
        TextDatei::setStoerung([](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Schreiben && pfad.endsWith(QLatin1String("/Log_TeleWahl.txt")) ? ENOSPC : 0;
        });
        UseLog(QStringLiteral("Nr: 0123 / Adapter: COM2"), file);
        TextDatei::setStoerung({});
        QCOMPARE(testDateiBytes(file), QByteArray("alt\r\n"));
        const QStringList z = logZeilen();
        QCOMPARE(z.size(), 1);
        QVERIFY2(z[0].contains(QStringLiteral("\tUseLog: Die Datei '%1' konnte nicht geschrieben werden: der Datenträger "
                                               "ist voll. Die Zeile fehlt: 15.03.2027 08:30:05  Nr: 0123 / Adapter: COM2\t")
                                   .arg(file)),
                 qPrintable(z[0]));
    }

    void useLogMeldetFehlschlag_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Datenträger voll") << "voll" << "Die Datei '%1' konnte nicht geschrieben werden: der Datenträger ist voll.";
        QTest::newRow("Log und Ordner schreibgeschützt")
            << "nurLesbar" << "Die Datei '%1' konnte nicht geschrieben werden: die Datei ist schreibgeschützt.";
        QTest::newRow("Sperrdatei eines anderen Benutzers")
            << "fremd"
            << "Die Datei '%1' konnte nicht geschrieben werden, denn die Sperrdatei '%1.lock' gehört dem Benutzer "
               "'nobody' und kann nicht geöffnet werden.";
        QTest::newRow("Sperrdatei ständig ersetzt")
            << "ersetzt"
            << "Die Datei '%1' konnte nicht geschrieben werden, denn die Datei '%1' lässt sich nicht sperren: andere "
               "Programme ersetzen sie in einem fort.";
    }
    // A line that goes nowhere (debug log off) is reported to the caller with
    // its reason, at once; the log stays as it was.
    void useLogMeldetFehlschlag()
    {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        TestUmgebung env;
        einrichten(env, "0");
        const LogImOrdner log(env);
        const QString &file = log.file;
        std::optional<ErsetzteSperrdateien> ersetzt;
        if (art == QLatin1String("voll")) {
            TextDatei::setStoerung([](TextDatei::Schritt s, const QString &) {
                return s == TextDatei::Schritt::Schreiben ? ENOSPC : 0;
            });
        } else if (art == QLatin1String("nurLesbar")) {
            QFile::setPermissions(file, QFile::ReadOwner);
            QFile::setPermissions(log.ordner, QFile::ReadOwner | QFile::ExeOwner);
        } else if (art == QLatin1String("ersetzt")) {
            ersetzt.emplace();
        } else {
            FREMDE_SPERRDATEI(DateiSperre::fuer(file));
        }
        QElapsedTimer uhr;
        uhr.start();
        QString grund;
        {
            OhneDacOverride ohne;
            QVERIFY(!UseLog(QStringLiteral("Nr: 0123 / Adapter: COM2"), file, &grund));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QCOMPARE(grund, meldung.arg(file));
        QCOMPARE(testDateiBytes(file), QByteArray("alt\r\n"));
        QVERIFY(!QFile::exists(DebugFile));
    }

    void useLogNamesProgramInWordCase()
    {
        TestUmgebung env(QStringLiteral("delvor"));
        einrichten(env, "0");
        UseLog(QStringLiteral("x"));
        QVERIFY(QFile::exists(ordnerDat + QStringLiteral("/Delvor.use")));
    }
};

DELVOR_TEST_MAIN(TestProtokoll)
#include "test_protokoll.moc"
