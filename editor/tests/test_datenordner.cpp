// The data folder overview without a window: the listing by patterns, the
// write tests on writable and read-only targets (nothing left behind), the
// report's layout and the debug-log record.
#include "DatenOrdner.h"
#include "Ini.h"
#include "OhneDacOverride.h"
#include "OrdnerTest.h"
#include "Ordner.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Eingabe;

class TestDatenOrdner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
    }
    void cleanup() { m_env.reset(); }

    // Only the pattern's files, any letter case, sorted; no folders.
    void dateien()
    {
        const QString ordner = m_env->root() + QStringLiteral("/daten");
        anlegen(ordner, {QStringLiteral("delvor.vrd"), QStringLiteral("Delvor.old"), QStringLiteral("Feiertag.dci"),
                         QStringLiteral("astro.DCI"), QStringLiteral("Export.ini"), QStringLiteral("Zuvrig.ini"),
                         QStringLiteral("notiz.txt"), QStringLiteral("Formeln.txt"), QStringLiteral("a.daz"),
                         QStringLiteral("Delvor.vrd.bak")});
        QDir().mkpath(ordner + QStringLiteral("/ordner.dci"));
        QCOMPARE(OrdnerDateien(ordner, kDatenMuster),
                 (QStringList{QStringLiteral("a.daz"), QStringLiteral("astro.DCI"), QStringLiteral("Delvor.old"),
                              QStringLiteral("delvor.vrd"), QStringLiteral("Export.ini"),
                              QStringLiteral("Feiertag.dci"), QStringLiteral("Formeln.txt")}));
        // "*.*" lists every file, also one without a dot.
        anlegen(ordner, {QStringLiteral("LIESMICH")});
        QCOMPARE(OrdnerDateien(ordner, QStringLiteral("*.*")).size(), 11);
        QVERIFY(OrdnerDateien(m_env->root() + QStringLiteral("/fehlt"), QStringLiteral("*.*")).isEmpty());
    }

    void schreibtestOrdner()
    {
        const QString ordner = m_env->root() + QStringLiteral("/installiert");
        anlegen(ordner, {QStringLiteral("Delvor_Eingabe")});
        QVERIFY(SchreibtestOrdner(ordner));
        QCOMPARE(inhalt(ordner).join(u' '), QStringLiteral("Delvor_Eingabe"));
        {
            Schreibschutz schutz(ordner);
            OhneDacOverride ohne;
            QVERIFY(!SchreibtestOrdner(ordner));
        }
        QCOMPARE(inhalt(ordner), QStringList{QStringLiteral("Delvor_Eingabe")});
        QVERIFY(!SchreibtestOrdner(m_env->root() + QStringLiteral("/fehlt")));
        QVERIFY(!QDir(m_env->root() + QStringLiteral("/fehlt")).exists());
    }

    // The settings file keeps the key; a read-only one fails and stays whole.
    void schreibtestDatei()
    {
        const QString datei = ordnerSub + QStringLiteral("/Zuvrig.ini");
        IniWrite(datei, QStringLiteral("Delvor"), QStringLiteral("A"), QStringLiteral("1"));
        QVERIFY(SchreibtestDatei(datei));
        QVERIFY(!IniRead(datei, QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")).isEmpty());
        const QStringList vorher = inhalt(ordnerSub);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        {
            Schreibschutz schutz(datei);
            OhneDacOverride ohne;
            QVERIFY(!SchreibtestDatei(datei));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QCOMPARE(inhalt(ordnerSub), vorher);
    }

    // Program folder, data folder, settings file; errors only where there are
    // any; no list for the settings file; an empty list keeps its line.
    void bericht()
    {
        std::array<OrdnerRahmen, 3> r;
        r[0] = {QStringLiteral("Einstellungs-Datei"), QStringLiteral("In dieser Datei …:"),
                QStringLiteral("/h/.config/Zuvrigs-Zovaderov/Zuvrig.ini"),
                QStringLiteral("Keine Schreibrechte in dieser Datei !!!"), {QStringLiteral("Zuvrig.ini")}, false};
        r[1] = {QStringLiteral("Programm-Ordner"), QStringLiteral("Programm:"), QStringLiteral("/opt/delvor"),
                QString(), {QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe")}, true};
        r[2] = {QStringLiteral(" Daten-Ordner "), QStringLiteral("Daten:"), QStringLiteral("/h/daten"), QString(),
                {}, true};
        const QString strich = QString(80, u'-');
        const QString erwartet =
            QStringLiteral("Das Programm X erwartet~~~")
            + QStringLiteral("--- ") + (QStringLiteral("Programm-Ordner ") + strich).left(80) + QStringLiteral("~~")
            + QStringLiteral("Programm:~~/opt/delvor~~Folgende Dateien gefunden:~~Delvor; Delvor_Eingabe~~~")
            + QStringLiteral("--- ") + (QStringLiteral("Daten-Ordner ") + strich).left(80) + QStringLiteral("~~")
            + QStringLiteral("Daten:~~/h/daten~~Folgende Dateien gefunden:~~~~~")
            + QStringLiteral("--- ") + (QStringLiteral("Einstellungs-Datei ") + strich).left(80)
            + QStringLiteral("~~In dieser Datei …:~~/h/.config/Zuvrigs-Zovaderov/Zuvrig.ini~~"
                             "Keine Schreibrechte in dieser Datei !!!~~~~~")
            + QStringLiteral("--- Sonstiges ") + strich + QStringLiteral("~~")
            + QStringLiteral("Herkunft~~~--- ") + (QStringLiteral("Debug ") + strich).left(80)
            + QStringLiteral("~~Diagnose~~");
        QCOMPARE(OrdnerBericht(QStringLiteral("Das Programm X\nerwartet"), r, QStringLiteral("Herkunft"),
                               QStringLiteral("Diagnose")),
                 erwartet);
        QCOMPARE(OrdnerProtokoll(r),
                 (QStringList{QString(), QStringLiteral("*** Daten-Ordner // Einstellungs-Datei ***"),
                              QStringLiteral("In dieser Datei …:"), QStringLiteral("/h/.config/Zuvrigs-Zovaderov/Zuvrig.ini"),
                              QStringLiteral("Zuvrig.ini|"), QString(),
                              QStringLiteral("*** Daten-Ordner // Programm-Ordner ***"), QStringLiteral("Programm:"),
                              QStringLiteral("/opt/delvor"), QStringLiteral("Delvor|Delvor_Eingabe|"), QString(),
                              QStringLiteral("*** Daten-Ordner // Daten-Ordner ***"), QStringLiteral("Daten:"),
                              QStringLiteral("/h/daten"), QString()}));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestDatenOrdner)
#include "test_datenordner.moc"
