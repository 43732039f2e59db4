// The template export: switched on and off, the blank and line-break formats,
// the placeholders, the result file byte for byte, the pictures where their
// keys name a path, the result that ends the program, the opener.
#include "Benutzer.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "VorlagenExport.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

#include <memory>

namespace {

void setzen(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    IniWrite(VorlagenExportDatei(), abschnitt, schluessel, wert);
}

QStringList teile()
{
    QStringList t;
    for (int i = 0; i < 10; ++i)
        t << QStringLiteral("T%1").arg(i);
    t[0] = QStringLiteral("Montag, 15. März 2027\r\nMeldungen für anna.");
    t[2] = QStringLiteral("a b\r\nc");
    return t;
}

QImage bild()
{
    QImage b(8, 6, QImage::Format_ARGB32);
    b.fill(Qt::yellow);
    return b;
}

} // namespace

class TestVorlagenExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;
    QString m_vorlage;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        Benutzer::setLoginName(QStringLiteral("anna"));
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        m_vorlage = TestUmgebung::writeFile(
            ordnerDat + QStringLiteral("/vorlage.htm"),
            {QStringLiteral("<p>{Kopfzeile}</p>"), QStringLiteral("<p>{MELDUNGENHEUTE}|{MeldungenVergangenheit}|"
                                                                   "{MeldungenZukunft}|{MeldungenDCI}</p>"),
             QStringLiteral("<p>{MeldungenMond}{MeldungenSonne}{PrgInfos}</p>")});
        setzen(QStringLiteral("Dateien"), QStringLiteral("Vorlage"), QStringLiteral("{ordner_dat}\\vorlage.htm"));
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_env.reset();
    }

    void abschnitt()
    {
        QCOMPARE(VorlagenExportAbschnitt(QStringLiteral("a b\r\nc"), QStringLiteral("<BR>"), QStringLiteral("&nbsp;")),
                 QStringLiteral("a&nbsp;b<BR>c"));
        // A format holding a line break is applied again in every pass.
        QCOMPARE(VorlagenExportAbschnitt(QStringLiteral("a\r\nb"), QStringLiteral("<BR>\r\n"), QStringLiteral(" ")),
                 QStringLiteral("a") + QStringLiteral("<BR>").repeated(15) + QStringLiteral("\r\nb"));
    }

    void ausgeschaltet_data()
    {
        QTest::addColumn<QString>("aktiviert");
        QTest::addColumn<QString>("deaktiviertFuer");
        QTest::addColumn<bool>("schreibt");
        QTest::newRow("Aktiviert missing") << QString() << QString() << false;
        QTest::newRow("Aktiviert 0") << "0" << QString() << false;
        QTest::newRow("off for .Anna.") << "1" << ".bernd.Anna." << false;
        QTest::newRow("Anna without points") << "1" << "Anna" << true;
    }
    void ausgeschaltet()
    {
        QFETCH(QString, aktiviert);
        QFETCH(QString, deaktiviertFuer);
        QFETCH(bool, schreibt);
        if (!aktiviert.isNull())
            setzen(QStringLiteral("Allgemein"), QStringLiteral("Aktiviert"), aktiviert);
        setzen(QStringLiteral("Allgemein"), QStringLiteral("DeaktiviertFür"), deaktiviertFuer);
        QVERIFY(TerminAusgabe_Export(teile(), bild(), bild()));
        QCOMPARE(QFile::exists(ordnerDat + QStringLiteral("/TerminAusgabe_Export.htm")), schreibt);
    }

    void seiteUndBilder()
    {
        setzen(QStringLiteral("Allgemein"), QStringLiteral("Aktiviert"), QStringLiteral("1"));
        setzen(QStringLiteral("Dateien"), QStringLiteral("Pic_Mond"), QString());
        QVERIFY(TerminAusgabe_Export(teile(), bild(), bild()));
        QCOMPARE(testDateiBytes(ordnerDat + QStringLiteral("/TerminAusgabe_Export.htm")),
                 QByteArray("<p>Montag,&nbsp;15.&nbsp;M\xe4rz&nbsp;2027<BR>Meldungen&nbsp;f\xfcr&nbsp;anna.</p>\r\n"
                            "<p>a&nbsp;b<BR>c|T1|T3|T5</p>\r\n<p>T6T7</p>\r\n\r\n"));
        QImageReader sonne(ordnerDat + QStringLiteral("/TerminAusgabe_BildSonne.bmp"));
        QCOMPARE(sonne.format(), QByteArray("bmp"));
        QCOMPARE(sonne.read().size(), QSize(8, 6));
        QVERIFY(!QFile::exists(ordnerDat + QStringLiteral("/TerminAusgabe_BildMond.bmp")));
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    void zeilenumbruchImFormat()
    {
        // "**" in the settings file is a line break: each pass replaces it again.
        TestUmgebung::writeFile(VorlagenExportDatei(),
                                {QStringLiteral("[Allgemein]"), QStringLiteral("Aktiviert=1"), QStringLiteral("[Dateien]"),
                                 QStringLiteral("Vorlage={ordner_dat}/vorlage.htm"), QStringLiteral("[Format]"),
                                 QStringLiteral("CR=<BR>**")});
        TestUmgebung::writeFile(m_vorlage, {QStringLiteral("{MeldungenHeute}")});
        QVERIFY(TerminAusgabe_Export(teile(), bild(), bild()));
        QCOMPARE(testDateiBytes(ordnerDat + QStringLiteral("/TerminAusgabe_Export.htm")),
                 "a&nbsp;b" + QByteArray("<BR>").repeated(15) + "\r\nc\r\n\r\n");
    }

    void ohneVorlageUndProgrammEnde()
    {
        setzen(QStringLiteral("Allgemein"), QStringLiteral("Aktiviert"), QStringLiteral("1"));
        setzen(QStringLiteral("Allgemein"), QStringLiteral("ZeigeDelvor"), QStringLiteral("0"));
        setzen(QStringLiteral("Allgemein"), QStringLiteral("ZeigeExport"), QStringLiteral("1"));
        setzen(QStringLiteral("Dateien"), QStringLiteral("Vorlage"), QStringLiteral("/gibt/es/nicht.htm"));
        setzen(QStringLiteral("Dateien"), QStringLiteral("Ausgabe"), QStringLiteral("{ordner_dat}/aus.htm"));
        QVERIFY(!TerminAusgabe_Export(teile(), bild(), bild()));
        QCOMPARE(testDateiBytes(ordnerDat + QStringLiteral("/aus.htm")), QByteArray("\r\n"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].art, QStringLiteral("oeffnen"));
    }

    void ergebnisNichtSchreibbar()
    {
        setzen(QStringLiteral("Allgemein"), QStringLiteral("Aktiviert"), QStringLiteral("1"));
        setzen(QStringLiteral("Dateien"), QStringLiteral("Ausgabe"), m_env->root() + QStringLiteral("/fehlt/aus.htm"));
        bool geworfen = false;
        try {
            TerminAusgabe_Export(teile(), bild(), bild());
        } catch (const Fehler &f) {
            geworfen = true;
            QVERIFY(f.beschreibung.contains(QStringLiteral("/fehlt/aus.htm")));
        }
        QVERIFY(geworfen);
        QVERIFY(!QFile::exists(ordnerDat + QStringLiteral("/TerminAusgabe_BildSonne.bmp")));
    }
};

DELVOR_TEST_MAIN(TestVorlagenExport)
#include "test_vorlagenexport.moc"
