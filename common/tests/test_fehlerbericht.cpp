// The error box's Yes: the mailed report (the clipboard text and the mail to
// support) and, for an outdated version, the download page alone; a box when
// neither opens.
#include "Dialog.h"
#include "Fehler.h"
#include "FehlerBericht.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "Uhr.h"
#include "Zwischenablage.h"

#include <QTest>

#include <memory>

namespace {

QString diagnose() { return QStringLiteral("\r\nProgramm: Delvor Eingabe\r\nVersion: 1.0"); }

const Fehler kFehler{FehlerNr::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"), QStringLiteral("Laden"), 0};

} // namespace

class TestFehlerBericht : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;

    // A day on which the running version is new (report) or outdated (update).
    static void tag(bool veraltet)
    {
        const QDate d(DELVOR_VERSION_MAJOR, qBound(1, DELVOR_VERSION_MINOR, 12), 15);
        Uhr::setFixed(QDateTime(veraltet ? d.addYears(1) : d, QTime(10, 0)));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        m_warten = std::make_unique<TestWarten>();
        Zwischenablage::zuruecksetzen();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        FehlerBerichtDiagnoseSetzen(diagnose);
    }
    void cleanup()
    {
        FehlerBerichtDiagnoseSetzen(nullptr);
        m_aufzeichnung.reset();
        Zwischenablage::zuruecksetzen();
        m_warten.reset();
        m_env.reset();
    }

    void yesMailsTheReport()
    {
        tag(false);
        Zwischenablage::setText(QStringLiteral("alt"));
        Dialog::queueAnswer(Dialog::Yes);
        QCOMPARE(ErrorHandler(kFehler, QStringLiteral("Es ist ein Fehler beim Laden aufgetreten.")), 5);

        const QString kopf = QStringLiteral("Es ist ein Fehler im Programm Delvor_Eingabe aufgetreten.\r\n\r\n"
                                            "Es ist ein Fehler beim Laden aufgetreten.\r\n\r\n"
                                            "Fehler »Datei nicht gefunden #53« in »Laden«.\r\n\r\n"
                                            "Tipp: Ist der Dateiname in Ordnung?\r\n\r\n\r\n\r\n");
        QCOMPARE(Zwischenablage::text(), kopf + diagnose() + QStringLiteral("\r\n-"));
        QVERIFY(Zwischenablage::text().endsWith(QStringLiteral("\r\n-")));
        QCOMPARE(Zwischenablage::schreibzugriffe(), 3); // the old text, emptied, the report
        QCOMPARE(Dialog::shown().size(), 1); // the mail opened: no further box
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm,
                 QStringLiteral("mailto:support@zuvrigs-zovaderov.de?subject=Vertrieb%20-%20Probleme%20(Diagnose-Bericht)"
                                "&body=F%C3%BCgen%20Sie%20hier%20bitte%20den%20Fehler-Bericht%20aus%20der%20Zwischenablage%20"
                                "per%20Strg-V%20ein%2E"));
    }

    void supportAddressIsASetting()
    {
        tag(false);
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("SupportMail"), QStringLiteral("hilfe@beispiel.de"));
        FehlerAngebotAusfuehren(false, QStringLiteral("Kopf\r\n\r\n"));
        QVERIFY(Prozess::aufgezeichnet().value(0).programm.startsWith(QStringLiteral("mailto:hilfe@beispiel.de?subject=")));
        // Without a diagnostic report the head stands alone.
        FehlerBerichtDiagnoseSetzen(nullptr);
        QCOMPARE(FehlerBerichtText(QStringLiteral("Kopf\r\n\r\n")), QStringLiteral("Kopf\r\n\r\n\r\n-"));
    }

    void yesOnAnOutdatedVersionOpensTheDownloadPage()
    {
        tag(true);
        Zwischenablage::setText(QStringLiteral("alt"));
        Dialog::queueAnswer(Dialog::Yes);
        QCOMPARE(ErrorHandler(kFehler, QString()), 5);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Download-Möglichkeiten")));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, QStringLiteral("http://www.zuvrigs-zovaderov.de/download.htm"));
        QCOMPARE(Zwischenablage::text(), QStringLiteral("alt"));
        QCOMPARE(Zwischenablage::schreibzugriffe(), 1);
    }

    // Yes when no browser or mail program opens: a box says so, the answer
    // stays 5.
    void failedOfferSaysSo_data()
    {
        QTest::addColumn<bool>("veraltet");
        QTest::addColumn<QString>("box");
        QTest::newRow("no browser for the download page")
            << true
            << "»www.zuvrigs-zovaderov.de/download.htm« ließ sich nicht öffnen.\r\n\r\nAuf diesem Rechner ist kein "
               "Programm eingerichtet, das diese Datei oder Adresse öffnet.";
        QTest::newRow("no mail program for the report")
            << false
            << "Das Mail-Programm ließ sich nicht öffnen; der Fehler-Bericht wurde nicht versendet.\r\n\r\nEr steht in "
               "der Zwischenablage: Bitte fügen Sie ihn per Strg-V in eine eMail an support@zuvrigs-zovaderov.de ein.";
    }

    void failedOfferSaysSo()
    {
        QFETCH(bool, veraltet);
        QFETCH(QString, box);
        tag(veraltet);
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::Yes);
        QCOMPARE(ErrorHandler(kFehler, QString()), 5);
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Dialog::shown().size(), 2);
        QCOMPARE(Dialog::shown()[1].text, box);
        QCOMPARE(Dialog::shown()[1].style, int(Dialog::Exclamation));
        QCOMPARE(Zwischenablage::text().endsWith(QStringLiteral("\r\n-")), !veraltet);
    }

    void failureInsideTheOfferOffersNothingAgain()
    {
        tag(false);
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To}"));
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::Yes); // the first failure
        Dialog::queueAnswer(Dialog::Yes); // the mail program that does not start
        QCOMPARE(ErrorHandler(kFehler, QString()), 5);
        QCOMPARE(Dialog::shown().size(), 3);
        QVERIFY(Dialog::shown()[1].text.contains(QStringLiteral("Das Mail-Programm konnte nicht gestartet werden")));
        // The second Yes offers nothing; the last box says the report was not sent.
        QVERIFY(Dialog::shown()[2].text.startsWith(QStringLiteral("Das Mail-Programm ließ sich nicht öffnen")));
        QCOMPARE(Dialog::pendingAnswers(), 0);
    }

    void noOpensNothing()
    {
        tag(false);
        Dialog::queueAnswer(Dialog::No);
        QCOMPARE(ErrorHandler(kFehler, QString()), 5);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QCOMPARE(Zwischenablage::schreibzugriffe(), 0);
    }
};

DELVOR_TEST_MAIN(TestFehlerBericht)
#include "test_fehlerbericht.moc"
