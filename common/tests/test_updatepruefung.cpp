// The rules of the update check: version values, the tip, the list of
// changes, the check of a download, the addresses that may be fetched.
#include "Ini.h"
#include "TestUmgebung.h"
#include "Updatepruefung.h"

#include <QCryptographicHash>
#include <QTest>

class TestUpdatepruefung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tipp_data()
    {
        QTest::addColumn<QString>("installiert");
        QTest::addColumn<QString>("verfuegbar");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("tipp");
        QTest::newRow("same") << "2010.05.0042" << "2010.05.0042" << "" << "Die installierte Version ist aktuell.";
        QTest::newRow("newer build") << "2010.05.0042" << "2010.06.0001" << "" << "Eine neue Version kann installiert werden.";
        QTest::newRow("over a year") << "2009.05.0042" << "2010.06.0001" << "" << "Eine neue Version sollte installiert werden.";
        QTest::newRow("minimum above installed") << "2010.05.0042" << "2010.05.0042" << "2010.05.0043"
                                                 << "Eine neue Version sollte installiert werden!";
        QTest::newRow("minimum 1.0 counts 0") << "2010.05.0042" << "2010.05.0042" << "1.0" << "Die installierte Version ist aktuell.";
        QTest::newRow("nothing available") << "2010.05.0042" << "0000.00.0000" << "0000.00.0000"
                                           << "Die installierte Version ist aktuell.";
        QTest::newRow("no number") << "2010.05.0042" << "neu" << "" << "Die installierte Version ist aktuell.";
    }
    void tipp()
    {
        QFETCH(QString, installiert);
        QFETCH(QString, verfuegbar);
        QFETCH(QString, minimum);
        QFETCH(QString, tipp);
        QCOMPARE(VersionsTipp(VersionsWert(installiert), VersionsWert(verfuegbar), VersionsWert(minimum)), tipp);
    }

    void wert()
    {
        QCOMPARE(VersionsWert(QStringLiteral("2010.05.0042")), 2010050042);
        QCOMPARE(VersionsWert(QStringLiteral("1.0")), 0);
        QCOMPARE(VersionsWert(QString()), 0);
    }

    // Numbers beyond a 64-bit integer are refused, never converted.
    void zahlenGeprueft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passt");
        QTest::addColumn<qint64>("wert");
        QTest::newRow("version") << "2010.05.0042" << true << qint64(2010050042);
        QTest::newRow("largest that fits") << "9223372036854774784" << true << qint64(9223372036854774784LL);
        QTest::newRow("twenty digits") << "99999999999999999999" << false << qint64(0);
        QTest::newRow("huge version") << "9999.99.9999999999999999999999" << false << qint64(0);
        QTest::newRow("exponent") << "1e999" << false << qint64(0);
        QTest::newRow("negative huge") << "-99999999999999999999" << false << qint64(0);
    }
    void zahlenGeprueft()
    {
        QFETCH(QString, text);
        QFETCH(bool, passt);
        QFETCH(qint64, wert);
        bool ok = !passt;
        QCOMPARE(VersionsWert(text, &ok), wert);
        QCOMPARE(ok, passt);
        qint64 groesse = 0;
        QCOMPARE(GroesseLesen(QString(text).remove(u'.'), &groesse), passt);
        QCOMPARE(groesse, passt ? wert : qint64(-1));
    }

    // Tags are dropped in one pass with the result of dropping them one at
    // a time: a "<" without a ">" behind it keeps the rest as it is.
    void tagsInEinemDurchgang_data()
    {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain tags") << "<p>a</p><br>b" << "ab";
        QTest::newRow("unclosed at the end") << "<b>x</b> 1 < 2" << "x 1 < 2";
        QTest::newRow("a lone < reaches the next >") << "a < b <i>c</i>" << "a c";
        QTest::newRow("nested, the rest of > dropped later") << "x<a<b>y>z" << "xyz";
        QTest::newRow("closing first") << "a > b <i>c</i>" << "a b c";
    }
    void tagsInEinemDurchgang()
    {
        QFETCH(QString, seite);
        QFETCH(QString, text);
        const QString kopf = QStringLiteral("Die folgende Übersicht zeigt die chronologischen Änderungen des Programms:\r\n");
        QCOMPARE(AenderungenText(seite, QString()), kopf + text);
    }

    // A page of many tags: every one of them goes.
    void vieleTags()
    {
        QString seite;
        for (int i = 0; i < 32000; ++i)
            seite += QStringLiteral("<b>x</b>");
        const QString t = AenderungenText(seite, QString());
        QVERIFY(t.endsWith(QStringLiteral("\r\n") + QString(32000, u'x')));
    }

    // Only https pages (loopback http for tests) are opened, never a file.
    void seitenOeffnen_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("https") << "https://www.zuvrigs-zovaderov.de/index.htm" << true;
        QTest::newRow("local file") << "/etc/passwd" << false;
        QTest::newRow("file scheme") << "file:///etc/passwd" << false;
        QTest::newRow("http elsewhere") << "http://www.zuvrigs-zovaderov.de/index.htm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "index.htm" << false;
    }
    void seitenOeffnen()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, erlaubt);
        TestUmgebung env;
        QCOMPARE(SeiteOeffnenErlaubt(adresse), erlaubt);
    }

    void aenderungen()
    {
        const QString seite = QStringLiteral("<html><body><h1>Neu</h1>\n<p>Vorspann</p>\nSTART\n@2027.03.0002 &amp; mehr\n"
                                             "  Fehler behoben  \n@2027.02.0001\nErste Fassung\n\n\n\n</body></html>");
        const QString t = AenderungenText(seite, QStringLiteral("START"));
        QCOMPARE(t, QStringLiteral("Die folgende Übersicht zeigt die chronologischen Änderungen des Programms:\r\n"
                                   "\r\n\r\n@2027.03.0002 & mehr\r\nFehler behoben\r\n\r\n@2027.02.0001\r\nErste Fassung")
                        .replace(QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\r\n\r\n")));
        QCOMPARE(AenderungenText(QString(), QString()),
                 QStringLiteral("Die folgende Übersicht zeigt die chronologischen Änderungen des Programms:\r\n"
                                "Keine Was-Ist-Neu Daten gefunden!"));
        // Only rich text markup dropped, never interpreted.
        QVERIFY(!AenderungenText(QStringLiteral("<script>x</script><b>fett</b>"), QString()).contains(u'<'));
    }

    void download()
    {
        const QByteArray daten(150000, 'x');
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex());
        QVERIFY(DownloadGeprueft(daten, 150000, sha));
        QVERIFY(DownloadGeprueft(daten, 150000, sha.toUpper()));
        QVERIFY(!DownloadGeprueft(daten.left(149999), 150000, sha));
        QVERIFY(!DownloadGeprueft(daten, 150000, QString(64, u'0')));
        QVERIFY(!DownloadGeprueft(daten, 150000, QString()));
        QVERIFY(!DownloadGeprueft(daten, -1, sha));
    }

    void adressen_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("https") << "https://www.zuvrigs-zovaderov.de/delvor/versions_info.txt" << false << true;
        QTest::newRow("http refused") << "http://www.zuvrigs-zovaderov.de/x" << false << false;
        QTest::newRow("http refused even with the test setting") << "http://www.zuvrigs-zovaderov.de/x" << true << false;
        QTest::newRow("loopback http without the setting") << "http://127.0.0.1:8080/x" << false << false;
        QTest::newRow("loopback http with the setting") << "http://127.0.0.1:8080/x" << true << true;
        QTest::newRow("localhost with the setting") << "http://localhost/x" << true << true;
        QTest::newRow("look-alike host") << "http://127.0.0.1.example.org/x" << true << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void adressen()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, test);
        QFETCH(bool, erlaubt);
        TestUmgebung env;
        if (test)
            IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("UpdateHttpLokal"), QStringLiteral("1"));
        QCOMPARE(AdresseErlaubt(QUrl(adresse)), erlaubt);
    }
};

DELVOR_TEST_MAIN(TestUpdatepruefung)
#include "test_updatepruefung.moc"
