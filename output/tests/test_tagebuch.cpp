// The diary preview: plain and sealed entries, the password asked once per
// run, a wrong password or Cancel, the diary not installed, an invalid date,
// the preview's days and headings.
#include "Codepage.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Tagebuch.h"
#include "TestProzess.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

class TestTagebuch : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    QString m_daten;

    void eintrag(const QDate &tag, const QByteArray &inhalt)
    {
        const QString ordner = m_daten + u'/' + tag.toString(QStringLiteral("yyyy"));
        QDir().mkpath(ordner);
        QFile f(ordner + u'/' + tag.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        TagebuchKennwortVergessen();
        Dialog::clearScript();
        Dialog::clearShown();
        const QString prg = m_env->root() + QStringLiteral("/Ostrunek");
        testProgramm(prg, QStringLiteral("Ostrunek"));
        m_daten = m_env->root() + QStringLiteral("/Tagebuch");
        IniWrite(QString(), QStringLiteral("Ostrunek"), QStringLiteral("OrdnerPrg"), prg);
        IniWrite(QString(), QStringLiteral("Ostrunek"), QStringLiteral("OrdnerDat"), m_daten);
    }
    void cleanup() { m_env.reset(); }

    void nichtInstalliert()
    {
        IniWrite(QString(), QStringLiteral("Ostrunek"), QStringLiteral("OrdnerPrg"), m_env->root() + "/fehlt");
        const QString t = OstrunekEintragLesen(QDate(2027, 3, 1));
        QVERIFY(t.startsWith(QStringLiteral("Fehler: Das Zuvrigs-Ostrunek ist nicht installiert.\r\n"
                                            "Eine Downloadmöglichkeit finden Sie unter https://")));
    }

    void ungueltigesDatum()
    {
        QCOMPARE(OstrunekEintragLesen(QString()),
                 QStringLiteral("Fehler: Kein gültiges Datum zum Lesen des Zuvrigs-Ostruneks angegeben »«"));
        QCOMPARE(OstrunekEintragLesen(QStringLiteral("31.02.2027")),
                 QStringLiteral("Fehler: Kein gültiges Datum zum Lesen des Zuvrigs-Ostruneks angegeben »31.02.2027«"));
    }

    void klartext()
    {
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)), QString());
        eintrag(QDate(2027, 3, 1), Codepage::encode(QStringLiteral("Erste Zeile\r\nGrüße")));
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1), QStringLiteral(" ")),
                 QStringLiteral("Erste Zeile\r\nGrüße"));
        QVERIFY(Dialog::shown().isEmpty());
    }

    void versiegeltEinmalGefragt()
    {
        const QByteArray a = TagebuchVersiegeln(QStringLiteral("Geheim eins"), QStringLiteral("Kennwort"));
        QVERIFY(a.startsWith(Codepage::encode(TagebuchMarke())));
        QVERIFY(!a.contains("Geheim"));
        eintrag(QDate(2027, 3, 1), a);
        eintrag(QDate(2027, 3, 3), TagebuchVersiegeln(QStringLiteral("Geheim zwei"), QStringLiteral("Kennwort")));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Ostrunekvorschau"), QStringLiteral("3"));
        Dialog::queueText(QStringLiteral("Kennwort"));
        QCOMPARE(TagebuchVorschau(QDate(2027, 3, 1)),
                 QStringLiteral("\r\nZuvrigs-Ostrunek Eintrag vom 01.03.2027\r\nGeheim eins\r\n"
                                "\r\nZuvrigs-Ostrunek Eintrag vom 03.03.2027\r\nGeheim zwei\r\n"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].kind, QStringLiteral("Kennwort"));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Zuvrigs-Ostrunek, Eintrag benötigt Kennwort"));
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Zum Lesen des Ostrunek-Eintrags vom 01.03.2027 wird ein Kennwort benötigt."));
    }

    void falschesKennwortOderAbbruch()
    {
        eintrag(QDate(2027, 3, 1), TagebuchVersiegeln(QStringLiteral("Geheim"), QStringLiteral("richtig")));
        const QString fehler = QStringLiteral("Fehler: Es wird ein Kennwort zum Lesen des Zuvrigs-Ostruneks benötigt.");
        Dialog::queueText(QStringLiteral("falsch"));
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)), fehler);
        Dialog::queueText(QString()); // Cancel
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)), fehler);
        Dialog::queueText(QStringLiteral("richtig"));
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)), QStringLiteral("Geheim"));
        QCOMPARE(Dialog::shown().size(), 3);
    }

    void langesKennwort()
    {
        // Only the first 15 characters count, as the diary keeps them.
        eintrag(QDate(2027, 3, 1), TagebuchVersiegeln(QStringLiteral("Text"), QStringLiteral("123456789012345")));
        Dialog::queueText(QStringLiteral("12345678901234567890"));
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)), QStringLiteral("Text"));
    }

    void beschaedigt()
    {
        eintrag(QDate(2027, 3, 1), Codepage::encode(TagebuchMarke()) + "kein Siegel");
        Dialog::queueText(QStringLiteral("x"));
        QCOMPARE(OstrunekEintragLesen(QDate(2027, 3, 1)),
                 QStringLiteral("Fehler: Es wird ein Kennwort zum Lesen des Zuvrigs-Ostruneks benötigt."));
    }

    void vorschauAus()
    {
        eintrag(QDate(2027, 3, 1), "Eintrag");
        QCOMPARE(TagebuchVorschau(QDate(2027, 3, 1)), QString());
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Ostrunekvorschau"), QStringLiteral("-2"));
        QCOMPARE(TagebuchVorschau(QDate(2027, 3, 1)), QString());
    }

    // A value past a year of days is taken for none, not read day by day.
    void vorschauUnsinnig_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("367") << "367";
        QTest::newRow("1e12") << "1e12";
        QTest::newRow("&H7FFFFFFFFFFFFFFF") << "&H7FFFFFFFFFFFFFFF";
    }
    void vorschauUnsinnig()
    {
        QFETCH(QString, wert);
        eintrag(QDate(2027, 3, 1), "Eintrag");
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("Ostrunekvorschau"), wert);
        QCOMPARE(TagebuchVorschau(QDate(2027, 3, 1)), QString());
    }
};

DELVOR_TEST_MAIN(TestTagebuch)
#include "test_tagebuch.moc"
