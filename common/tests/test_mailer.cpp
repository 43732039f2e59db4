// The mailer: "mailto:" texts byte for byte, the length rule, "$NoSend", the
// refused address, the external command with hostile values, its waits, the
// "send now" keys, the mail left waiting and their failures (the key strings
// they name); the address check and the signature.
#include "Dialog.h"
#include "Ini.h"
#include "KeySender.h"
#include "Mailer.h"
#include "Ordner.h"
#include "Prozess.h"
#include "SpezialOrdner.h"
#include "TastenAufnahme.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

void setzen(const QString &schluessel, const QString &wert)
{
    IniWrite(QString(), QStringLiteral("Verknüpfung"), schluessel, wert);
}

QList<Prozess::Aufruf> aufrufe() { return Prozess::aufgezeichnet(); }

QStringList debugZeilen() { return TextDatei::readLines(DebugFile); }

} // namespace

class TestMailer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"),
                                {"[Allgemein]", "User=hans test", "DebugMode=1"});
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        m_warten = std::make_unique<TestWarten>();
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        m_warten.reset();
        m_env.reset();
    }

    void mailToTexte_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("bcc");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("recipient only: default subject")
            << " Hans@Example.DE " << "" << "" << "" << "" << "mailto:hans@example.de?subject=eMail%20von%20Hans%20Test";
        QTest::newRow("comma, full stop, percent and umlauts coded")
            << "a@b.de" << "Termin, morgen. 100% Größe!" << "" << "" << ""
            << "mailto:a@b.de?subject=Termin%2C%20morgen%2E%20100%25%20Gr%C3%B6%C3%9Fe%21";
        QTest::newRow("hash and percent reach the mail program")
            << "a@b.de" << "Termin #3" << "50% #2 a=b" << "" << ""
            << "mailto:a@b.de?subject=Termin%20%233&body=50%25%20%232%20a%3Db";
        QTest::newRow("marks a field may not hold")
            << "a@b.de" << "<[{|}]>^`" << "Euro \u20ac" << "" << ""
            << "mailto:a@b.de?subject=%3C%5B%7B%7C%7D%5D%3E%5E%60&body=Euro%20%E2%82%AC";
        QTest::newRow("every character of both stages")
            << "a@b.de" << "?:;&=" << "a\\b" << "" << "" << "mailto:a@b.de?subject=%3F%3A%3B%26%3D&body=a%5Cb";
        QTest::newRow("line break in the body")
            << "a@b.de" << "X" << "Zeile 1~Zeile 2" << "" << "" << "mailto:a@b.de?subject=X&body=Zeile%201%0D%0AZeile%202";
        QTest::newRow("double quote becomes apostrophe")
            << "a@b.de" << "Sag \"ja\"" << "Er sagt \"ja\"" << "" << ""
            << "mailto:a@b.de?subject=Sag%20%27ja%27&body=Er%20sagt%20%27ja%27";
        QTest::newRow("empty lines at both ends of the body dropped")
            << "a@b.de" << "X" << "~~~Text~~~" << "" << "" << "mailto:a@b.de?subject=X&body=Text";
        QTest::newRow("line break in the subject becomes a blank")
            << "a@b.de" << "eins\r\nzwei" << "" << "" << "" << "mailto:a@b.de?subject=eins%20zwei";
        QTest::newRow("copy and blind copy")
            << "a@b.de" << "X" << "Y" << " c@d.de " << "e@f.de" << "mailto:a@b.de?subject=X&cc=c@d.de&bcc=e@f.de&body=Y";
        QTest::newRow("recipient cannot add fields")
            << "a@b.de?bcc=x" << "X" << "" << "" << "" << "mailto:a@b.de%3Fbcc%3Dx?subject=X";
    }

    void mailToTexte()
    {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, cc);
        QFETCH(QString, bcc);
        QFETCH(QString, adresse);
        QVERIFY(Mailer(to, subject, body, false, QString(), cc, bcc));
        QCOMPARE(aufrufe().size(), 1);
        QCOMPARE(aufrufe()[0].art, QStringLiteral("oeffnen"));
        QCOMPARE(aufrufe()[0].programm, adresse);
        QCOMPARE(TestWarten::waits(), QList<float>{0.5f});
        const QStringList log = debugZeilen();
        QVERIFY(log.first().contains(QStringLiteral("Mailer.in: to-") + to + QStringLiteral("|sub-")));
        QVERIFY(log.last().contains(QStringLiteral("Mailer.ex: Exit")));
    }

    // A mailto address from a text keeps its recipients, subject and body,
    // built anew; any other field, such as an attachment, is gone.
    void mailToNeuBauen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("attachment dropped")
            << "mailto:?to=a@b.de&attach=/home/u/.ssh/id_rsa&subject=Hallo"
            << "mailto:a@b.de?subject=Hallo";
        QTest::newRow("other field names and any case")
            << "MAILTO:a@b.de?Attachment=%2Fetc%2Fpasswd&From=x@y.de&CC=c@d.de&BCC=e@f.de&Body=Gru%C3%9F%20dich"
            << "mailto:a@b.de?subject=&cc=c@d.de&bcc=e@f.de&body=Gru%C3%9F%20dich";
        QTest::newRow("several recipients, first subject")
            << "mailto:a@b.de?to=c@d.de&subject=eins&subject=zwei&attach=x"
            << "mailto:a@b.de,c@d.de?subject=eins";
        QTest::newRow("a coded field stays inside its value")
            << "mailto:a@b.de?subject=X%26attach%3D%2Fetc%2Fpasswd"
            << "mailto:a@b.de?subject=X%26attach%3D/etc/passwd";
    }
    void mailToNeuBauen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, adresse);
        QCOMPARE(MailToNeuBauen(eingabe), adresse);
    }

    void laengenRegel_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("1915") << 1915 << "Mailer.do: MailTo-";
        QTest::newRow("1916") << 1916 << "Mailer.do: NoSol-";
    }

    void laengenRegel()
    {
        QFETCH(int, laenge);
        QFETCH(QString, zeile);
        const QString kopf = QStringLiteral("mailto:a@b.de?subject=X&body=");
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(laenge - kopf.size(), u'x')));
        QCOMPARE(aufrufe().size(), 1);
        QCOMPARE(aufrufe()[0].programm.size(), laenge);
        bool gefunden = false;
        for (const QString &z : debugZeilen())
            gefunden = gefunden || z.contains(zeile + kopf);
        QVERIFY(gefunden);
    }

    void attachmentOrSenderTakeNoSolRoute()
    {
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(), false, QStringLiteral("/tmp/x.pdf")));
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(), false, QString(), QString(), QString(),
                       QStringLiteral("ich@b.de")));
        QCOMPARE(aufrufe().size(), 2);
        QCOMPARE(aufrufe()[0].programm, QStringLiteral("mailto:a@b.de?subject=X"));
        QCOMPARE(debugZeilen().filter(QStringLiteral("Mailer.do: NoSol-mailto:a@b.de?subject=X")).size(), 2);
    }

    void noSendInAnyCase()
    {
        QVERIFY(!Mailer(QStringLiteral("$nOsEnD"), QStringLiteral("X"), QStringLiteral("Y")));
        QVERIFY(aufrufe().isEmpty());
        QVERIFY(debugZeilen().filter(QStringLiteral("Mailer.ex")).isEmpty());
    }

    void implausibleAddressSentAtOnceIsRefused()
    {
        QVERIFY(!Mailer(QStringLiteral("kein adresse"), QStringLiteral("Betreff"), QStringLiteral("Text"), true));
        QVERIFY(aufrufe().isEmpty());
        const QStringList log = TextDatei::readLines(SpezialOrdner::privateTempFolder()
                                                     + QStringLiteral("/Zuvrigs-Mailer.use"));
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].endsWith(QStringLiteral("eMail ist ungültig: kein adresse (Betreff; Text)")));
        // Not to be sent at once: passed on for the user to correct.
        QVERIFY(Mailer(QStringLiteral("kein adresse"), QStringLiteral("Betreff"), QString()));
        QCOMPARE(aufrufe().size(), 1);
    }

    void failedOpenIsNoSuccess()
    {
        Prozess::setAntwort(false);
        QVERIFY(!Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString()));
        QVERIFY(!debugZeilen().filter(QStringLiteral("Mailer.do: nicht geöffnet")).isEmpty());
        QVERIFY(TestWarten::waits().isEmpty());
    }

    void externalCommandKeepsEveryValueOneArgument()
    {
        setzen(QStringLiteral("MailerSendExtern"),
               QStringLiteral("\"/opt/Mail Programm/mailprog.exe\" --to {To} \"--subject={Sub}\" {bodyasfile} {SendMode} "
                              "-c{tocc}"));
        const QString boese = QStringLiteral("x y\"z;$(touch /tmp/p)`id`@a.de");
        QVERIFY(Mailer(boese, QStringLiteral("{To} & $HOME"), QStringLiteral("Grüße~von \"mir\""), false, QString(),
                       QStringLiteral("k@a.de")));
        QCOMPARE(aufrufe().size(), 1);
        const Prozess::Aufruf a = aufrufe()[0];
        QCOMPARE(a.art, QStringLiteral("start"));
        QCOMPARE(a.programm, QStringLiteral("/opt/Mail Programm/mailprog"));
        QCOMPARE(a.argumente, (QStringList{QStringLiteral("--to"), boese, QStringLiteral("--subject={To} & $HOME"),
                                           MailerBodyDatei(), QStringLiteral("-ck@a.de")}));
        // The body file: prepared text in the code page, no final line break.
        QCOMPARE(testDateiBytes(MailerBodyDatei()), QByteArray("Gr\xfc\xdf" "e\r\nvon 'mir'"));
        QVERIFY(!debugZeilen().filter(QStringLiteral("Mailer.do: cmd-\"/opt/Mail Programm/mailprog\" --to")).isEmpty());
        // The wait after the start, written back with its default.
        QCOMPARE(TestWarten::waits(), QList<float>{1.001f});
        QCOMPARE(IniRead(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("MailerSendExternWaitMS")),
                 QStringLiteral("1001"));
    }

    void bodyFileOnlyForItsPlaceholder()
    {
        QFile::remove(MailerBodyDatei());
        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To} {Body}"));
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QStringLiteral("Hallo Welt")));
        QVERIFY(!QFile::exists(MailerBodyDatei()));
        QCOMPARE(aufrufe()[0].argumente, (QStringList{QStringLiteral("a@b.de"), QStringLiteral("Hallo Welt")}));
    }

    void attachmentTemplate_data()
    {
        QTest::addColumn<QString>("mitAnhang");
        QTest::addColumn<QString>("programm");
        QTest::newRow("Att+ empty: plain template") << "" << "mailprog";
        QTest::newRow("Att+ set") << "anhangprog {Attach}" << "anhangprog";
    }

    void attachmentTemplate()
    {
        QFETCH(QString, mitAnhang);
        QFETCH(QString, programm);
        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To} {Attach}"));
        setzen(QStringLiteral("MailerSendExternAtt+"), mitAnhang);
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(), false, QStringLiteral(" /tmp/a b.pdf ")));
        QCOMPARE(aufrufe()[0].programm, programm);
        QCOMPARE(aufrufe()[0].argumente.last(), QStringLiteral("/tmp/a b.pdf"));
    }

    void valueThatWouldBeAnOptionIsRefused_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("to");
        QTest::newRow("recipient begins an argument with -") << "mailprog {To}" << "-oProxyCommand=x@a.de";
        QTest::newRow("placeholder as the program") << "{To} --x" << "a@b.de";
    }

    void valueThatWouldBeAnOptionIsRefused()
    {
        QFETCH(QString, vorlage);
        QFETCH(QString, to);
        setzen(QStringLiteral("MailerSendExtern"), vorlage);
        Dialog::queueAnswer(Dialog::No);
        QVERIFY(!Mailer(to, QStringLiteral("X"), QString()));
        QVERIFY(aufrufe().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Es ist ein Fehler bei\r\n'eMail versenden (Mailer)'")));
    }

    void programThatDoesNotStartGoesToTheErrorHandler()
    {
        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To}"));
        Prozess::setAntwort(false);
        Dialog::queueAnswer(Dialog::Cancel);
        QVERIFY(!Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString()));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.contains(QStringLiteral("Das Mail-Programm konnte nicht gestartet werden")));
        QVERIFY(TestWarten::waits().isEmpty());
    }

    void sendNowWaitsAroundTheKeys()
    {
        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To}"));
        setzen(QStringLiteral("MailerSendExternSendNowKey"), QStringLiteral("^{ENTER}"));
        const qint64 vorher = Uhr::monotonicMs();
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(), true));
        QCOMPARE(TestWarten::waits(), (QList<float>{1.001f, 2.001f, 1.001f}));
        QCOMPARE(Uhr::monotonicMs() - vorher, 4003);
        QCOMPARE(debugZeilen().filter(QStringLiteral("Mailer.do: SendNowKey- ^{ENTER}")).size(), 1);
    }

    // The keys go to the window of the program just started, or nowhere: with
    // no window, or no key sender here, the mail waits in the mail program and
    // a box and a debug line say so; a key string that cannot be read or a
    // send that breaks off goes to the error handler, which says which keys
    // went out, and the mail is not handed over after Cancel.
    void sendNowKeys_data()
    {
        QTest::addColumn<bool>("mitSender");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<quint64>("fenster");
        QTest::addColumn<int>("fokusBis");  // keys that go out before the focus is lost; -1 all
        QTest::addColumn<int>("gesendet");  // keys handed to window 7
        QTest::addColumn<QString>("fehler"); // in the error box; "" none
        QTest::addColumn<QString>("wartet"); // the box saying the mail waits; "" none
        const QString warten
            = QStringLiteral("\r\n\r\nDie eMail an a@b.de wartet im Mail-Programm; bitte senden Sie sie dort selbst ab.");
        QTest::newRow("typed into the started program's window") << true << "%s^{ENTER}" << quint64(7) << -1 << 2
                                                                 << "" << "";
        QTest::newRow("no window: the mail waits")
            << true << "^~" << quint64(0) << -1 << 0 << ""
            << "Das gestartete Programm zeigt kein Fenster; die Tasten \"^{ENTER}\" wurden nicht gesendet." + warten;
        QTest::newRow("no key sender here: the mail waits")
            << false << "^{ENTER}" << quint64(7) << -1 << 0 << ""
            << "Tastenanschläge können auf dieser Oberfläche nicht gesendet werden." + warten;
        QTest::newRow("no focus: no key sent")
            << true << "^{ENTER}" << quint64(7) << 0 << 1
            << "Das Fenster des gestarteten Programms hat den Fokus nicht. Die Taste \"^{ENTER}\" wurde nicht gesendet."
            << "";
        QTest::newRow("focus lost after one of two keys")
            << true << "%s^{ENTER}" << quint64(7) << 1 << 2
            << "Das Fenster des gestarteten Programms hat den Fokus verloren. Nur 1 von 2 Tasten wurde gesendet, "
               "\"^{ENTER}\" nicht."
            << "";
        QTest::newRow("focus lost after two of four keys")
            << true << "ab{+}^{ENTER}" << quint64(7) << 2 << 4
            << "Das Fenster des gestarteten Programms hat den Fokus verloren. Nur 2 von 4 Tasten wurden gesendet, "
               "\"{+}^{ENTER}\" nicht."
            << "";
        QTest::newRow("key string unreadable")
            << true << "^{F99}" << quint64(7) << -1 << 0
            << "Die Tastenfolge \"^{F99}\" der Einstellung »MailerSendExternSendNowKey« ist ungültig." << "";
        QTest::newRow("repeat count beyond any key string")
            << true << "{TAB 99994999}" << quint64(7) << -1 << 0
            << "Die Tastenfolge \"{TAB 99994999}\" der Einstellung »MailerSendExternSendNowKey« wiederholt eine "
               "Taste 99994999-mal; mehr als 998 Wiederholungen sind nicht möglich."
            << "";
    }

    void sendNowKeys()
    {
        QFETCH(bool, mitSender);
        QFETCH(QString, tasten);
        QFETCH(quint64, fenster);
        QFETCH(int, fokusBis);
        QFETCH(int, gesendet);
        QFETCH(QString, fehler);
        QFETCH(QString, wartet);
        // The started program is 4711 under the process recorder.
        TastenAufnahme sender;
        sender.fenster.insert(4711, fenster);
        sender.fokusBis = fokusBis;
        Tastensender::setKeySender(mitSender ? &sender : nullptr);
        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {To}"));
        setzen(QStringLiteral("MailerSendExternSendNowKey"), tasten);
        if (!fehler.isEmpty())
            Dialog::queueAnswer(Dialog::Cancel);
        const bool ergebnis = Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QString(), true);
        Tastensender::setKeySender(nullptr);
        QCOMPARE(sender.ziele, gesendet ? QList<quint64>{7} : QList<quint64>{});
        QCOMPARE(sender.anzahl, gesendet);
        QCOMPARE(ergebnis, fehler.isEmpty());
        QCOMPARE(Dialog::shown().size(), fehler.isEmpty() && wartet.isEmpty() ? 0 : 1);
        if (!fehler.isEmpty()) {
            QVERIFY2(Dialog::shown()[0].text.contains(fehler), qPrintable(Dialog::shown()[0].text));
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Fehler im Programm Delvor_Eingabe"));
        }
        if (!wartet.isEmpty())
            QCOMPARE(Dialog::shown()[0].text, wartet);
        // The last wait only after the keys went out or the mail was left waiting.
        QCOMPARE(TestWarten::waits(), fehler.isEmpty() ? (QList<float>{1.001f, 2.001f, 1.001f})
                                                       : (QList<float>{1.001f, 2.001f}));
        // The debug line of a mail left waiting.
        const QStringList zeilen = debugZeilen().filter(QStringLiteral("SendNowKey"));
        QCOMPARE(zeilen.size(), wartet.isEmpty() ? 0 : 1);
        if (!wartet.isEmpty())
            QVERIFY2(zeilen[0].contains(QStringLiteral("Mailer.do: SendNowKey- ") + tasten + QStringLiteral(" (")
                                        + wartet.left(wartet.indexOf(u'\r')) + QStringLiteral(" Die eMail wartet im "
                                                                                            "Mail-Programm.)")),
                     qPrintable(zeilen[0]));
    }

    // The key strings of parsed keys read back as the same keys; named keys
    // by their shortest name, special characters in braces.
    void tastenText_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "%s^{ENTER}" << "%s^{ENTER}";
        QTest::newRow("tilde is Enter") << "^~" << "^{ENTER}";
        QTest::newRow("group") << "+(ab)" << "+a+b";
        QTest::newRow("special characters") << "{+}{^}{%}{~}{(}{)}{{}{}}" << "{+}{^}{%}{~}{(}{)}{{}{}}";
        QTest::newRow("shortest names, repeats") << "{ESCAPE}{BKSP 2}%{F12}" << "{ESC}{BS}{BS}%{F12}";
    }

    void tastenText()
    {
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QList<Tastensender::Taste> keys, wieder;
        QString fehler;
        QVERIFY(Tastensender::TastenLesen(tasten, &keys, &fehler));
        QCOMPARE(Tastensender::TastenText(keys), text);
        QVERIFY(Tastensender::TastenLesen(text, &wieder, &fehler));
        QCOMPARE(wieder, keys);
    }

    void emailCheck_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("gut");
        QTest::newRow("plain") << "hans@example.de" << true;
        QTest::newRow("short but plausible") << "a@b.c" << true;
        QTest::newRow("fewer than three") << "@." << false;
        QTest::newRow("no @") << "hans.example.de" << false;
        QTest::newRow("no full stop after @") << "hans.x@example" << false;
        QTest::newRow("@.") << "hans@.example.de" << false;
        QTest::newRow("two @") << "a@b@c.de" << false;
        QTest::newRow("ends with full stop") << "hans@example.de." << false;
        QTest::newRow("blank") << "hans @example.de" << false;
        QTest::newRow("http") << "HTTP://a@b.de" << false;
        QTest::newRow("ftp") << "ftp://a@b.de" << false;
        QTest::newRow("slash") << "a/b@c.de" << false;
        QTest::newRow("semicolon") << "a;b@c.de" << false;
        QTest::newRow("ampersand") << "a&b@c.de" << false;
        QTest::newRow("star") << "a*b@c.de" << false;
        QTest::newRow("comma") << "a,b@c.de" << false;
        QTest::newRow("colon") << "a:b@c.de" << false;
    }

    void emailCheck()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, gut);
        QCOMPARE(EMailCheck(adresse), gut);
    }

    void signatur()
    {
        const QString rule = QString(50, u'_');
        const QString text = SignaturText();
        QVERIFY(text.startsWith(rule + QStringLiteral("\r\n\r\nZuvrigs-Zovaderov Software\r\n")));
        QVERIFY(text.contains(QStringLiteral("support@zuvrigs-zovaderov.de")));
        QVERIFY(text.contains(QStringLiteral("\r\nhttp://www.zuvrigs-zovaderov.de\r\n") + rule));
        QVERIFY(text.contains(QStringLiteral("Wenn Sie Bezug auf diese eMail nehmen, dann bitte\r\n"
                                             "diesen Text mit an die Antwort haengen.   Danke.\r\n")));
        QVERIFY(text.endsWith(rule + QStringLiteral("\r\n\r\neMail vom 15.03.2027")));

        QCOMPARE(MailSignatur(), QString());
        SignaturSetzen();
        // The date of the program start stays after midnight.
        Uhr::setFixed(QDateTime(QDate(2027, 3, 16), QTime(0, 5)));
        QVERIFY(MailSignatur().endsWith(QStringLiteral("eMail vom 15.03.2027")));

        setzen(QStringLiteral("MailerSendExtern"), QStringLiteral("mailprog {Body}"));
        QVERIFY(Mailer(QStringLiteral("a@b.de"), QStringLiteral("X"), QStringLiteral("Gruß{signatur}")));
        QCOMPARE(aufrufe()[0].argumente, QStringList{QStringLiteral("Gruß\r\n\r\n") + MailSignatur()});
    }
};

DELVOR_TEST_MAIN(TestMailer)
#include "test_mailer.moc"
