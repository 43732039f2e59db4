// Registry values under the product key, kept in the settings folder's store.
#include "Registry.h"
#include "BelegteSperre.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include "../../platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Zuvrigs-Zovaderov\\Zuvrigs-Delvor");

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveCreatesKeyInSettingsFolder()
    {
        TestUmgebung env;
        QVERIFY(!RegReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Dir"), nullptr));
        QCOMPARE(RegSave(QString(), QStringLiteral("Dir"), QStringLiteral("/opt/Delvor")), QStringLiteral("/opt/Delvor"));
        QCOMPARE(Registry::datei(), env.settingsFolder() + QStringLiteral("/Registry.reg"));
        QVERIFY(Registry::keyExists(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\Zuvrigs-Zovaderov")));
        QVariant v;
        QVERIFY(RegReadValue(HKEY_CURRENT_USER, QStringLiteral("software\\zuvrigs-zovaderov\\ZUVRIGS-DELVOR"),
                             QStringLiteral("dir"), &v));
        QCOMPARE(v, QVariant(QStringLiteral("/opt/Delvor")));
        QVERIFY(TextDatei::readLines(Registry::datei())
                    .contains(QStringLiteral("[HKEY_CURRENT_USER\\SOFTWARE\\Zuvrigs-Zovaderov\\Zuvrigs-Delvor]")));
    }

    void twoLineValueRoundTrip()
    {
        TestUmgebung env;
        const QString zwei = QStringLiteral("erste Zeile\r\nzweite \"Zeile\" C:\\x   ");
        QCOMPARE(RegSave(QString(), QStringLiteral("Notiz"), zwei),
                 QStringLiteral("erste Zeile\r\nzweite \"Zeile\" C:\\x"));
        QVariant roh;
        QVERIFY(RegReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Notiz"), &roh));
        QCOMPARE(roh.toString(), QStringLiteral("erste Zeile°°zweite \"Zeile\" C:\\x"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("Notiz"), QStringLiteral("x")),
                 QStringLiteral("erste Zeile\r\nzweite \"Zeile\" C:\\x"));
    }

    void loadMissingGivesDefaultUnchanged()
    {
        TestUmgebung env;
        const QString def = QStringLiteral("a\r\nb ");
        QCOMPARE(RegLoad(QString(), QStringLiteral("Fehlt"), def), def);
        RegSave(QString(), QStringLiteral("Da"), QStringLiteral("1"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("Fehlt"), def), def);
        QCOMPARE(RegLoad(QStringLiteral("Andere"), QStringLiteral("Da"), def), def);
    }

    void emptyNameAndOtherSection()
    {
        TestUmgebung env;
        QCOMPARE(RegSave(QStringLiteral("Zuvrigs-Belmarix"), QStringLiteral("   "), QStringLiteral("w")), QStringLiteral("w"));
        QCOMPARE(RegLoad(QStringLiteral("Zuvrigs-Belmarix"), QStringLiteral("??? Key"), QString()), QStringLiteral("w"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("??? Key"), QStringLiteral("nein")), QStringLiteral("nein"));
    }

    void typedValues()
    {
        TestUmgebung env;
        QVERIFY(RegMakeKey(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Klasse")));
        QVERIFY(!RegMakeKey(HKEY_CURRENT_USER, QStringLiteral("software\\test"), QString()));
        QVERIFY(RegWriteValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Zahl"), QVariant(-42)));
        QVERIFY(RegWriteValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Kurz"),
                              QVariant::fromValue<short>(7)));
        // Another kind writes nothing and still succeeds; a missing key fails.
        QVERIFY(RegWriteValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Gleit"), QVariant(1.5)));
        QVERIFY(!RegWriteValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Fehlt"), QStringLiteral("x"), QVariant(1)));
        QVariant v;
        QVERIFY(RegReadValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Zahl"), &v));
        QCOMPARE(v, QVariant(-42));
        QVERIFY(RegReadValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Kurz"), &v));
        QCOMPARE(v, QVariant(7));
        QVERIFY(!RegReadValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Gleit"), &v));
        // A value of a third kind reads as true and leaves the argument alone.
        Registry::Wert bytes;
        bytes.typ = Registry::Typ::Bytes;
        bytes.bytes = QByteArray("\x01\xff", 2);
        QVERIFY(Registry::writeValue(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\Test"),
                                     QStringLiteral("Bin"), bytes));
        v = QStringLiteral("vorher");
        QVERIFY(RegReadValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Bin"), &v));
        QCOMPARE(v, QVariant(QStringLiteral("vorher")));
        const QStringList zeilen = TextDatei::readLines(Registry::datei());
        QVERIFY(zeilen.contains(QStringLiteral("\"Zahl\"=dword:ffffffd6")));
        QVERIFY(zeilen.contains(QStringLiteral("\"Bin\"=hex:01,ff")));
        Registry::Wert back;
        QVERIFY(Registry::readValue(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\Test"),
                                    QStringLiteral("bin"), &back));
        QCOMPARE(back.bytes, bytes.bytes);
    }

    void storeKeepsOtherValuesAndUmlauts()
    {
        TestUmgebung env;
        RegSave(QString(), QStringLiteral("Dir"), QStringLiteral("/home/jürgen/Delvor"));
        RegSave(QString(), QStringLiteral("Ver"), QStringLiteral("1"));
        RegSave(QString(), QStringLiteral("DIR"), QStringLiteral("/neu"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("Ver"), QString()), QStringLiteral("1"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("Dir"), QString()), QStringLiteral("/neu"));
        RegSave(QString(), QStringLiteral("Name"), QStringLiteral("Jürgen"));
        QCOMPARE(RegLoad(QString(), QStringLiteral("Name"), QString()), QStringLiteral("Jürgen"));
    }

    // A store whose lock does not come stays as it was, and the reason names
    // the lock's.
    void gesperrt()
    {
        TestUmgebung env;
        QCOMPARE(RegSave(QString(), QStringLiteral("Name"), QStringLiteral("Jürgen")), QStringLiteral("Jürgen"));
        const QStringList vorher = TextDatei::readLines(Registry::datei());
        QString warum;
        {
            const ErsetzteSperrdateien ersetzt;
            QVERIFY(!RegWriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Name"), QVariant(QStringLiteral("Anna")),
                                   &warum));
        }
        QCOMPARE(warum, QStringLiteral("Die Registrierungsdatei '%1' bleibt unverändert, denn die Datei '%1' lässt sich "
                                       "nicht sperren: andere Programme ersetzen sie in einem fort.")
                            .arg(Registry::datei()));
        QCOMPARE(TextDatei::readLines(Registry::datei()), vorher);
    }

    void abgelehnt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund"); // how the reason begins
        const QString unbekannt = QStringLiteral("Der Ordner der Registrierungsdatei ist unbekannt.");
        QTest::newRow("Zuhause an der Wurzel") << "Wurzel" << unbekannt;
        QTest::newRow("Zuhause fehlt") << "fehlt" << unbekannt;
        QTest::newRow("Schlüssel fehlt") << "Schlüssel"
                                         << "Der Schlüssel 'HKEY_CURRENT_USER\\SOFTWARE\\Zuvrigs-Zovaderov\\Fehlt' "
                                            "steht nicht in der Registrierungsdatei.";
        QTest::newRow("Ordner an ihrer Stelle") << "unlesbar" << "Die Datei '";
    }
    // A write that changes nothing says why. A home that is not known (the
    // file system's root, a folder that does not exist) leaves the store no
    // folder: nothing is made at the root.
    void abgelehnt()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString anDerWurzel = QStringLiteral("/Zuvrigs-Zovaderov");
        const bool warDa = QFileInfo::exists(anDerWurzel);
        const auto aufraeumen = qScopeGuard([&] {
            if (!warDa)
                QDir(anDerWurzel).removeRecursively();
        });
        if (art == u"Wurzel" || art == u"fehlt") {
            qunsetenv("XDG_CONFIG_HOME");
            qputenv("HOME", art == u"Wurzel" ? QByteArray("/") : QFile::encodeName(env.root() + QStringLiteral("/fehlt")));
            QCOMPARE(Registry::datei(), QString());
        } else if (art == u"unlesbar") {
            QVERIFY(QDir().mkpath(Registry::datei()));
        }
        const QString key = QStringLiteral("SOFTWARE\\Zuvrigs-Zovaderov\\") + (art == u"Schlüssel" ? "Fehlt" : "Test");
        QString warum;
        if (art != u"Schlüssel") {
            QVERIFY(!RegMakeKey(HKEY_CURRENT_USER, key, QString(), &warum));
            QVERIFY2(warum.startsWith(grund), qPrintable(warum));
            QCOMPARE(RegSave(QStringLiteral("Test"), QStringLiteral("Dir"), QStringLiteral("/opt/Delvor"), &warum),
                     QStringLiteral("???"));
            QVERIFY2(warum.startsWith(grund), qPrintable(warum));
        }
        QVERIFY(!RegWriteValue(HKEY_CURRENT_USER, key, QStringLiteral("x"), QVariant(1), &warum));
        QVERIFY2(warum.startsWith(grund), qPrintable(warum));
        QVERIFY(!RegWriteValue(HKEY_CURRENT_USER, key, QStringLiteral("x"), QVariant(1.5), &warum));
        QVERIFY(!warum.isEmpty());
        QCOMPARE(RegLoad(QStringLiteral("Test"), QStringLiteral("Dir"), QStringLiteral("vorgabe")), QStringLiteral("vorgabe"));
        QVERIFY(warDa || !QFileInfo::exists(anDerWurzel));
        QVERIFY(!QFileInfo::exists(env.root() + QStringLiteral("/fehlt")));
        // A write that went through clears the reason.
        if (art == u"Schlüssel") {
            QCOMPARE(RegSave(QString(), QStringLiteral("Dir"), QStringLiteral("/opt/Delvor"), &warum),
                     QStringLiteral("/opt/Delvor"));
            QCOMPARE(warum, QString());
        }
    }
};

DELVOR_TEST_MAIN(TestRegistry)
#include "test_registry.moc"
