// The central error handler: number 0, a file error with its tip and record,
// the answers of the box as the trap sees them; the age of the version.
#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Klang.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QFile>
#include <QTest>

#include <stdexcept>

class TestFehler : public QObject
{
    Q_OBJECT

    QList<Klang::Piep> m_pieps;

    static QString fehler(const QString &key) { return IniRead(QString(), QStringLiteral("Fehler"), key); }

    // A day on which the running version counts as new: the box offers the report.
    static void versionsMonat()
    {
        Uhr::setFixed(QDateTime(QDate(DELVOR_VERSION_MAJOR, qBound(1, DELVOR_VERSION_MINOR, 12), 15), QTime(9, 41, 7)));
    }

private Q_SLOTS:
    void init()
    {
        m_pieps.clear();
        Klang::setPiepQuelle([this](Klang::Piep p) { m_pieps.append(p); });
    }

    void cleanup() { Klang::zuruecksetzen(); }

    void nummerNullMeldetNichts()
    {
        TestUmgebung env;
        QCOMPARE(ErrorHandler(Fehler{0, QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("Schritt")), 0);
        QCOMPARE(ErrorHandler(0, QString()), 0);
        QVERIFY(!QFile::exists(env.settingsFolder() + QStringLiteral("/Zuvrig.ini")));
        QVERIFY(m_pieps.isEmpty());
        QVERIFY(Dialog::shown().isEmpty());
    }

    void dateifehlerMitTippUndEintrag()
    {
        TestUmgebung env;
        versionsMonat();
        Dialog::queueAnswer(Dialog::No);
        const Fehler f{FehlerNr::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"), QStringLiteral("Laden"), 12};
        QCOMPARE(ErrorHandler(f, QStringLiteral("Es ist ein Fehler beim Laden der Daten aufgetreten.")), 5);

        QCOMPARE(m_pieps, QList<Klang::Piep>{Klang::Piep::Fehler});
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().first();
        QCOMPARE(box.title, QStringLiteral("Fehler im Programm Delvor_Eingabe"));
        QCOMPARE(box.style, Dialog::YesNoCancel | Dialog::Critical | Dialog::DefaultButton2 | Dialog::SystemModal
                                 | Dialog::AmEndeButton2);
        QCOMPARE(box.text, QStringLiteral("Es ist ein Fehler im Programm Delvor_Eingabe aufgetreten.\r\n\r\n"
                                          "Es ist ein Fehler beim Laden der Daten aufgetreten.\r\n\r\n"
                                          "Fehler »Datei nicht gefunden #53« in »Laden«.\r\n\r\n"
                                          "Tipp: Ist der Dateiname in Ordnung?\r\n\r\n"
                                          "Möchten Sie ein Fehlerprotokoll per eMail versenden?\r\n"
                                          "Evtl. ist es möglich, dass sich so das Problem beheben lässt."));

        QCOMPARE(fehler(QStringLiteral("Programm")), QStringLiteral("Delvor_Eingabe"));
        QVERIFY(fehler(QStringLiteral("Wann")).endsWith(QStringLiteral(" 09:41:07")));
        QCOMPARE(fehler(QStringLiteral("Nummer")), QStringLiteral("53, Datei nicht gefunden"));
        QCOMPARE(fehler(QStringLiteral("Pos")), QStringLiteral("12"));
        QCOMPARE(fehler(QStringLiteral("Txt1")), QStringLiteral("Es ist ein Fehler beim Laden der Daten aufgetreten.~~"));
        QCOMPARE(fehler(QStringLiteral("Txt2")), QStringLiteral("Fehler ´Datei nicht gefunden #53´ in ´Laden´.~~"));

        // A number without a tip and an empty step text: nothing stands between
        // the first sentence and the error text.
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::No);
        ErrorHandler(Fehler{424, QStringLiteral("Objekt erforderlich"), QStringLiteral("Main")}, QString());
        QVERIFY(Dialog::shown().first().text.startsWith(
            QStringLiteral("Es ist ein Fehler im Programm Delvor_Eingabe aufgetreten.\r\n\r\nFehler »Objekt erforderlich "
                           "#424« in »Main«.\r\n\r\nMöchten Sie")));
        QCOMPARE(fehler(QStringLiteral("Txt1")), QString());
        QCOMPARE(fehler(QStringLiteral("Nummer")), QStringLiteral("424, Objekt erforderlich"));
    }

    void antwortenGehenWeiterOderVerlassen_data()
    {
        QTest::addColumn<int>("antwort"); // 0: Enter, the default button
        QTest::addColumn<bool>("standardAusnahme");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("weiter");
        QTest::newRow("Enter answers No: next step") << 0 << false << 5 << true;
        QTest::newRow("Escape answers Cancel: leave") << int(Dialog::Cancel) << false << 2 << false;
        QTest::newRow("Yes carries out the offer and goes on") << int(Dialog::Yes) << false << 5 << true;
        QTest::newRow("standard exception, Escape") << int(Dialog::Cancel) << true << 2 << false;
    }

    void antwortenGehenWeiterOderVerlassen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, standardAusnahme);
        QFETCH(int, code);
        QFETCH(bool, weiter);
        TestUmgebung env;
        versionsMonat();
        const int stil = Dialog::YesNoCancel | Dialog::Critical | Dialog::DefaultButton2 | Dialog::SystemModal;
        Dialog::queueAnswer(antwort == 0 ? Dialog::defaultAnswer(stil) : antwort);

        QStringList schritte;
        Versuch v(QStringLiteral("Es ist ein Fehler beim Testen aufgetreten."));
        v([&] { schritte << QStringLiteral("eins"); });
        const bool geht = v([&] {
            if (standardAusnahme)
                throw std::runtime_error("kaputt");
            FehlerAusloesen(FehlerNr::ZugriffVerweigert, QStringLiteral("Zugriff verweigert"), QStringLiteral("Test"));
        });
        if (geht)
            v([&] { schritte << QStringLiteral("drei"); });

        QCOMPARE(geht, weiter);
        QCOMPARE(v.antwort(), code);
        QCOMPARE(v.verlassen(), !weiter);
        const QStringList erwartet = weiter ? QStringList{QStringLiteral("eins"), QStringLiteral("drei")}
                                            : QStringList{QStringLiteral("eins")};
        QCOMPARE(schritte, erwartet);
        // Yes offers the mailed report; with no mail program here a second box says so.
        QCOMPARE(Dialog::shown().size(), antwort == Dialog::Yes ? 2 : 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Es ist ein Fehler beim Testen aufgetreten.")));
        if (antwort == Dialog::Yes)
            QVERIFY(Dialog::shown().last().text.startsWith(QStringLiteral("Das Mail-Programm ließ sich nicht öffnen")));
        QCOMPARE(fehler(QStringLiteral("Nummer")).section(u',', 0, 0), standardAusnahme ? QStringLiteral("5") : QStringLiteral("70"));
        // Once left, no further step runs.
        QCOMPARE(v([&] { schritte << QStringLiteral("vier"); }), weiter);
    }

    void versionsalter_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<float>("alter");
        QTest::addColumn<bool>("veraltet"); // more than 2/12 year: the box offers the update
        QTest::newRow("2012.4 in June 2012") << 2012 << 4 << QDate(2012, 6, 30) << 2.0f / 13 << false;
        QTest::newRow("2012.4 in July 2012") << 2012 << 4 << QDate(2012, 7, 1) << 3.0f / 13 << true;
        QTest::newRow("2011.11 in December 2011") << 2011 << 11 << QDate(2011, 12, 31) << 1.0f / 13 << false;
        QTest::newRow("2011.11 in January 2012") << 2011 << 11 << QDate(2012, 1, 1) << 3.0f / 13 << true;
        QTest::newRow("major counted from 2000") << 7 << 4 << QDate(2007, 7, 1) << 3.0f / 13 << true;
        QTest::newRow("newer than the calendar") << 2013 << 1 << QDate(2012, 12, 1) << 0.0f << false;
    }

    void versionsalter()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QDate, heute);
        QFETCH(float, alter);
        QFETCH(bool, veraltet);
        const float a = VersionAge(major, minor, heute);
        QVERIFY2(qAbs(a - alter) < 1e-3f, qPrintable(QString::number(a)));
        QCOMPARE(a > 2.0f / 12.0f, veraltet);
    }
};

DELVOR_TEST_MAIN(TestFehler)
#include "test_fehler.moc"
