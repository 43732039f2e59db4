// The one-time move of an older installation's data into the data folder.
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "SpezialOrdner.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QTest>

#include <cerrno>

namespace {

void datei(const QString &path, const QByteArray &inhalt = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}

QString marker() { return IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Update_2006_12"), QString()); }

// The log's lines without their time stamps.
QStringList logTexte()
{
    QStringList out;
    for (const QString &z : TextDatei::readLines(ordnerUpdateLog))
        out << z.mid(21);
    return out;
}

const QString kMaske = QStringLiteral("Delvor.vrd;Delvor.dat;Delvor.Txt;Delvor.old;Formeln.txt;*.daz;*.dci;e*.ini");

} // namespace

class TestDatenUmzug : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void moveFromDirDataWithLogAndMarker()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(7, 0)));
        const QString alt = env.root() + QStringLiteral("/AltDaten");
        datei(alt + QStringLiteral("/Delvor.vrd"), "..Delvorin 7\r\n");
        datei(alt + QStringLiteral("/Feiertag.dci"), "[Zyklisch]\r\n");
        datei(alt + QStringLiteral("/Liesmich.txt"));
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Delvor]", QStringLiteral("DirData=") + alt + QStringLiteral("\\")});
        OrdnerInit();
        const QString neu = ordnerDat;
        QCOMPARE(marker(), QStringLiteral("Done"));
        QVERIFY(QFile::exists(neu + QStringLiteral("/Delvor.vrd")));
        QVERIFY(QFile::exists(neu + QStringLiteral("/Feiertag.dci")));
        QVERIFY(!QFile::exists(alt + QStringLiteral("/Delvor.vrd")));
        QVERIFY(QFile::exists(alt + QStringLiteral("/Liesmich.txt"))); // not on the list

        const QString prg = SpezialOrdner::programFolder();
        QStringList erwartet{
            QStringLiteral("--> Update Start #2006.12 für Delvor_Eingabe Version: %1.%2.%3 || Ordner.prg: %4")
                .arg(DELVOR_VERSION_MAJOR).arg(DELVOR_VERSION_MINOR).arg(DELVOR_VERSION_PATCH).arg(prg),
            QStringLiteral("Ordner.alt || Ordner: '%1' || Maske: 2x %2 || Dateien: Delvor.vrd;Feiertag.dci;").arg(alt, kMaske),
            QStringLiteral("Ordner.neu || Ordner: '%1' || Maske: 0x %2 || Dateien:").arg(neu, kMaske)};
        const QStringList namen = kMaske.split(u';');
        for (const QString &n : namen) {
            erwartet << QStringLiteral("-- FileCopy2: %1 || %2 || %3 || Move Wahr ").arg(alt, neu, n) + QString(50, u'-');
            if (n == QLatin1String("Delvor.vrd"))
                erwartet << QStringLiteral("-   Q: %1/Delvor.vrd || 14 Bytes").arg(alt)
                         << QStringLiteral("-   Z: %1/Delvor.vrd || 14 Bytes").arg(neu);
            if (n == QLatin1String("*.dci"))
                erwartet << QStringLiteral("-   Q: %1/Feiertag.dci || 12 Bytes").arg(alt)
                         << QStringLiteral("-   Z: %1/Feiertag.dci || 12 Bytes").arg(neu);
        }
        erwartet << QStringLiteral("Ordner.alt || Ordner: '%1' || Maske: 0x %2 || Dateien:").arg(alt, kMaske)
                 << QStringLiteral("Ordner.neu || Ordner: '%1' || Maske: 2x %2 || Dateien: Delvor.vrd;Feiertag.dci;").arg(neu, kMaske)
                 << QStringLiteral("Update Ende ") + QString(99, u'-');
        QCOMPARE(logTexte(), erwartet);
        QVERIFY(TextDatei::readLines(ordnerUpdateLog).first().startsWith(QLatin1String("15.03.2027 07:00:00  --> ")));

        // A second start moves nothing and writes nothing.
        datei(alt + QStringLiteral("/Delvor.old"));
        OrdnerInit();
        QCOMPARE(logTexte().size(), erwartet.size());
        QVERIFY(QFile::exists(alt + QStringLiteral("/Delvor.old")));
    }

    void dirDataFromNetWatchWithAppDirPlaceholder()
    {
        TestUmgebung env;
        const QString neu = env.programFolder() + QStringLiteral("/Daten");
        datei(env.programFolder() + QStringLiteral("/Alt/Formeln.txt"));
        TestUmgebung::writeFile(neu + QStringLiteral("/NetWatch.ini"), {"[Ordner]", "DirData={APPDIR}\\Alt"});
        OrdnerInit();
        QVERIFY(QFile::exists(neu + QStringLiteral("/Formeln.txt")));
        QVERIFY(!QFile::exists(env.programFolder() + QStringLiteral("/Alt/Formeln.txt")));
        QVERIFY(logTexte().at(1).startsWith(QStringLiteral("Ordner.alt || Ordner: '%1/Alt' ").arg(env.programFolder())));
    }

    void noDirDataTakesProgramFolder()
    {
        TestUmgebung env;
        datei(env.programFolder() + QStringLiteral("/Delvor_Eingabe"));
        datei(env.programFolder() + QStringLiteral("/Termine.daz"));
        OrdnerInit();
        QVERIFY(QFile::exists(ordnerDat + QStringLiteral("/Termine.daz")));
        QVERIFY(QFile::exists(env.programFolder() + QStringLiteral("/Delvor_Eingabe")));
        QVERIFY(logTexte().at(1).startsWith(QStringLiteral("Ordner.alt || Ordner: '%1' ").arg(env.programFolder())));
    }

    // Regression: an old folder equal to the data folder lost its files.
    void sameFolderMovesNothing()
    {
        TestUmgebung env;
        const QString daten = env.root() + QStringLiteral("/Daten");
        datei(daten + QStringLiteral("/Delvor.vrd"), QByteArray(500, 'v'));
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Delvor]", QStringLiteral("OrdnerDat=") + daten, QStringLiteral("DirData=") + daten});
        OrdnerInit();
        QCOMPARE(marker(), QStringLiteral("Done"));
        QFile f(daten + QStringLiteral("/Delvor.vrd"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(500, 'v'));
        for (const QString &z : logTexte())
            QVERIFY2(!z.startsWith(QLatin1String("-   ")), qPrintable(z));
    }

    void failedMoveLeavesMarkerUnset_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner im Weg") << "ordner" << "an ihrer Stelle steht ein Ordner";
        QTest::newRow("Datenträger voll") << "voll" << "der Datenträger ist voll";
        QTest::newRow("Sync scheitert") << "sync" << "der Datenträger meldet einen Lese- oder Schreibfehler";
    }
    // Regression: a move onto a full disk left empty targets, counted them as
    // copied and deleted the sources.
    void failedMoveLeavesMarkerUnset()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString alt = env.root() + QStringLiteral("/Alt");
        const QByteArray vrd = "..Delvorin 7\r\n20270101-   -   -         -   Alle   Termin\r\n";
        const QByteArray old = "20260101 Abgelaufen\r\n";
        datei(alt + QStringLiteral("/Delvor.vrd"), vrd);
        datei(alt + QStringLiteral("/Delvor.old"), old);
        TestUmgebung::writeFile(env.settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Delvor]", QStringLiteral("DirData=") + alt});
        const QString daten = env.programFolder() + QStringLiteral("/Daten");
        if (art == QLatin1String("ordner")) {
            // A folder of the file's name in the data folder: the copy fails.
            QDir().mkpath(daten + QStringLiteral("/Delvor.vrd"));
        } else {
            const TextDatei::Schritt schritt = art == QLatin1String("voll") ? TextDatei::Schritt::Schreiben
                                                                            : TextDatei::Schritt::Sync;
            const int fehler = art == QLatin1String("voll") ? ENOSPC : EIO;
            TextDatei::setStoerung([=](TextDatei::Schritt s, const QString &pfad) {
                return s == schritt && pfad.startsWith(daten + u'/') && !pfad.endsWith(QLatin1String(".log")) ? fehler : 0;
            });
        }
        QString meldung;
        try {
            OrdnerInit();
        } catch (const Fehler &f) {
            meldung = f.beschreibung;
        }
        TextDatei::setStoerung({});
        QVERIFY2(meldung.contains(grund), qPrintable(meldung));
        QCOMPARE(marker(), QString());
        QFile v(alt + QStringLiteral("/Delvor.vrd"));
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), vrd);
        QFile o(alt + QStringLiteral("/Delvor.old"));
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(o.readAll(), old);
        // No empty or partial copy stays behind.
        for (const QFileInfo &fi : QDir(daten).entryInfoList(QDir::Files | QDir::Hidden))
            QVERIFY2(fi.fileName().endsWith(QLatin1String(".log")), qPrintable(fi.fileName()));
    }
};

DELVOR_TEST_MAIN(TestDatenUmzug)
#include "test_datenumzug.moc"
