// Registry values under the product key, kept in the settings folder's store.
#include "Registry.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include "../../platform/Registry.h"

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
};

DELVOR_TEST_MAIN(TestRegistry)
#include "test_registry.moc"
