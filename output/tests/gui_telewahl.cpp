// The dialling dialog: its load, the enabling rule, each request warning, the
// call-log line, the settings written on close, the modem on a
// pseudo-terminal through the dialog, a failing port, the dialler's keys, the
// external aid's program and status texts, the tel: address, the log book
// opener, requests refused and closing aborting while a run waits, the keys
// that an open list or menu takes, the caption, boxes, list entries and status
// texts shown whole, and the output window's dial command.
#include "Telewahl.h"

#include "Dialog.h"
#include "DialogQt.h"
#include "Ini.h"
#include "KeySender.h"
#include "Logbuch.h"
#include "Main.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TastenAufnahme.h"
#include "TestModem.h"
#include "TestTooltip.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "XTestKeySender.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QTest>

#include <cerrno>
#include <memory>

using Ausgabe::Telewahl;

class GuiTelewahl : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Telewahl> m_w;
    // The recorder's started program (4711) has a window unless a test takes it away.
    TastenAufnahme m_tasten;
    QStringList m_status;

    template <class T>
    T *feld(const QString &name) const
    {
        T *t = m_w->findChild<T *>(name);
        if (!t)
            qFatal("missing control %s", qPrintable(name));
        return t;
    }
    QComboBox *combo(const char *name) const { return feld<QComboBox>(QString::fromUtf8(name)); }
    void neu()
    {
        m_w = std::make_unique<Telewahl>();
        m_w->statusAusgabe = [this](const QString &t) { m_status << t; };
    }
    void eingeben(const QString &nummer, const QString &port, const QString &befehl)
    {
        combo("txtNummer")->setEditText(nummer);
        combo("kombiModem")->setEditText(port);
        combo("kombiString")->setEditText(befehl);
    }
    // The dialog shown, as the opener shows it, so its lists and menus open.
    void zeigen()
    {
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    // The dialog shown with a number that Return would dial, its "Datei" menu open.
    QMenu *dateiMenueOeffnen()
    {
        zeigen();
        eingeben(QStringLiteral("0123"), QStringLiteral("Windows-Wählhilfe"), QString());
        auto *leiste = m_w->findChild<QMenuBar *>();
        auto *datei = leiste->findChild<QMenu *>();
        leiste->setActiveAction(datei->menuAction());
        static_cast<void>(QTest::qWaitFor([datei] { return datei->isVisible(); })); // the caller verifies it
        return datei;
    }
    // Nothing dialled, logged, asked or stored; the dialog still open.
    void nichtsGewaehlt() const
    {
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
        QVERIFY(m_tasten.gesendet.isEmpty());
        QVERIFY(anrufLog().isEmpty());
        QVERIFY(Dialog::shown().isEmpty());
        QVERIFY(m_w->isVisible());
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("<fehlt>"));
    }
    QStringList anrufLog() const
    {
        return TextDatei::readLines(ordnerDat + QStringLiteral("/Log_TeleWahl.txt"));
    }
    QString ini(const QString &abschnitt, const QString &schluessel) const
    {
        return IniRead(QString(), abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        Dialog::clearScript();
        Dialog::clearShown();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        Prozess::aufzeichnen(true);
        Prozess::aufzeichnungLoeschen();
        Prozess::setAntwort(true);
        m_tasten.gesendet.clear();
        m_tasten.ziele.clear();
        m_tasten.fenster = {{4711, 0x2a00007}};
        Tastensender::setKeySender(&m_tasten);
        m_status.clear();
    }
    void cleanup()
    {
        m_w.reset();
        Tastensender::setKeySender(nullptr);
        Prozess::aufzeichnen(false);
        Uhr::reset();
        m_env.reset();
    }

    void laden()
    {
        neu();
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Telefonnummer wählen"));
        QCOMPARE(combo("kombiString")->count(), 7);
        QCOMPARE(combo("kombiString")->itemText(3), QStringLiteral("AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt"));
        QCOMPARE(combo("kombiString")->itemText(5), QString());
        QCOMPARE(combo("kombiModem")->count(), 5);
        QCOMPARE(combo("kombiModem")->itemText(4), QStringLiteral("Externe Telfonwählhilfe ()"));
        QCOMPARE(combo("kombiModem")->currentText(), QStringLiteral("COM2"));
        QCOMPARE(feld<QPushButton>(QStringLiteral("befWählen"))->text(), QStringLiteral("&Wählen"));
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isDefault());
        QCOMPARE(feld<QAction>(QStringLiteral("mnuLogbuch"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(feld<QAction>(QStringLiteral("mnuZurück"))->shortcut(), QKeySequence(Qt::Key_F12));

        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("TipKom195"), QStringLiteral("tipkom"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"),
                 QStringLiteral("C:\\Tools\\phone-dialer.exe {Nummer}"));
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("COM2Dial"), QStringLiteral("2"));
        neu();
        QCOMPARE(combo("kombiModem")->count(), 6);
        QCOMPARE(combo("kombiModem")->itemText(4), QStringLiteral("TipKom 195 (Tiptel 195)"));
        QCOMPARE(combo("kombiModem")->itemText(5), QStringLiteral("Externe Telfonwählhilfe (Phone-Dialer)"));
        QCOMPARE(combo("kombiModem")->currentText(), QStringLiteral("COM2"));
        QVERIFY(combo("kombiString")->isEnabled());

        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("COM2Dial"),
                 QStringLiteral("Externe Telfonwählhilfe (Dial)"));
        neu();
        QVERIFY(!combo("kombiString")->isEnabled());
        QVERIFY(feld<QLabel>(QStringLiteral("Label4"))->isHidden());
        combo("kombiModem")->setEditText(QStringLiteral("Externe Wählhilfe"));
        QVERIFY(combo("kombiString")->isEnabled());
        QVERIFY(!feld<QLabel>(QStringLiteral("Label4"))->isHidden());
    }

    void warnungen_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("warnung");
        QTest::newRow("Port") << "0123" << "  " << "AT DT" << "Bitte legen Sie einen Modem-Anschluss fest.";
        QTest::newRow("Befehl") << "0123" << "com1" << "" << "Bitte legen Sie einen Wählstring fest.";
        QTest::newRow("Nummer") << "Kino" << "COM1" << "AT DT" << "Bitte geben Sie eine Telefonnummer ein.";
    }
    void warnungen()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, port);
        QFETCH(QString, befehl);
        QFETCH(QString, warnung);
        neu();
        eingeben(nummer, port, befehl);
        feld<QPushButton>(QStringLiteral("befWählen"))->click();
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, warnung);
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Telewahl"));
        QCOMPARE(Dialog::shown()[0].style, int(Dialog::Exclamation));
        QVERIFY(anrufLog().isEmpty());
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isEnabled());
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("<fehlt>"));
    }

    void abbrechenSchreibt()
    {
        neu();
        eingeben(QStringLiteral("1"), QStringLiteral("com9x"), QStringLiteral("AT DP ; Pulswahl"));
        feld<QPushButton>(QStringLiteral("befAbbrechen"))->click();
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("com9x"));
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("DialString")), QStringLiteral("AT DP ; Pulswahl"));
        QCOMPARE(m_w->result(), int(QDialog::Accepted));
    }

    void modemUeberDenDialog()
    {
        TestWarten warten;
        TestModem modem{TestModem::Art::Ok};
        DELVOR_MODEM_NOETIG(modem);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("COM3Gerät"), modem.geraet());
        neu();
        eingeben(QStringLiteral("0123/456 7"), QStringLiteral("COM3"), QStringLiteral("AT DT ; Tonwahl"));
        Dialog::queueAnswer(Dialog::OK);
        feld<QPushButton>(QStringLiteral("befWählen"))->click();
        QCOMPARE(modem.roh(), QByteArray("AT DT01234567;\rATH0\r"));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text, QStringLiteral("Bitte jetzt den Telefonhörer abnehmen und ENTER drücken."));
        QCOMPARE(anrufLog(), QStringList{QStringLiteral("15.03.2027 08:30:00  Nr: 0123/456 7 / Adapter: COM3")});
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("COM3"));
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("DialString")), QStringLiteral("AT DT ; Tonwahl"));
        QCOMPARE(ini(QStringLiteral("Delvor"), QStringLiteral("TeleNoFilter")), QStringLiteral("0123456789,ABCDEFabcdef#*$^"));
    }

    void stillesModem()
    {
        TestWarten warten;
        TestModem modem{TestModem::Art::Still};
        DELVOR_MODEM_NOETIG(modem);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("COM3Gerät"), modem.geraet());
        neu();
        eingeben(QStringLiteral("555"), QStringLiteral("COM3"), QStringLiteral("AT DT"));
        m_w->befWaehlen_Click();
        QCOMPARE(modem.zeilen(), QList<QByteArray>({"AT DT555;", "ATH0"}));
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("COM3"));
    }

    void portFehlschlag()
    {
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("COM4Gerät"), m_env->root() + QStringLiteral("/nichts"));
        neu();
        eingeben(QStringLiteral("555"), QStringLiteral("COM4"), QStringLiteral("AT DT"));
        Dialog::queueAnswer(Dialog::Cancel);
        m_w->befWaehlen_Click();
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isEnabled());
        QVERIFY(feld<QPushButton>(QStringLiteral("befAbbrechen"))->isEnabled());
        QVERIFY(!Dialog::shown().isEmpty());
        const Dialog::Shown box = Dialog::shown().last();
        QVERIFY2(box.text.contains(QStringLiteral("Es ist ein Fehler beim Wählen per Modem aufgetreten.")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("/nichts")), qPrintable(box.text));
        // The failed dialling is logged; the dialog stays open and writes nothing.
        QCOMPARE(anrufLog().size(), 1);
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("<fehlt>"));
    }

    void waehrendDesLaufs()
    {
        TestModem modem{TestModem::Art::Stumm};
        DELVOR_MODEM_NOETIG(modem);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("COM3Gerät"), modem.geraet());
        neu();
        bool logbuchGezeigt = false;
        m_w->logbuchZeigen = [&](Ausgabe::Logbuch &) { logbuchGezeigt = true; };
        eingeben(QStringLiteral("555"), QStringLiteral("COM3"), QStringLiteral("AT DT"));
        QTimer::singleShot(50, m_w.get(), [&] {
            QVERIFY(m_w->laeuft());
            m_w->befWaehlen_Click();
            m_w->mnuLogbuch_Click();
            m_w->close();
        });
        m_w->befWaehlen_Click();
        QVERIFY(!m_w->laeuft());
        QVERIFY(!logbuchGezeigt);
        // The hang-up went out before the port closed.
        QTRY_COMPARE(modem.zeilen(), QList<QByteArray>({"AT DT555;", "ATH0"}));
        QCOMPARE(anrufLog().size(), 1);
        // Closing ended the run and then the dialog.
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("COM3"));
        QVERIFY(Dialog::shown().isEmpty());
    }

    void dialerTasten()
    {
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("Dialer"), QStringLiteral("/opt/dialer"));
        neu();
        eingeben(QStringLiteral("0123 45^6"), QStringLiteral("Windows-Wählhilfe"), QStringLiteral("AT DT ; Tonwahl"));
        m_w->befWaehlen_Click();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, QStringLiteral("/opt/dialer"));
        QCOMPARE(m_tasten.gesendet, QStringList{QStringLiteral("ADa012345^6")});
        // Into the started program's window only.
        QCOMPARE(m_tasten.ziele, QList<quint64>{0x2a00007});
        QCOMPARE(TestWarten::waits(), QList<float>{1.0f});
    }

    void anrufNichtImLog_data()
    {
        QTest::addColumn<bool>("voll");
        QTest::newRow("Datenträger voll") << true;
        QTest::newRow("Log und Ordner schreibgeschützt") << false;
    }
    // A call-log line that cannot be written is told in a box, with the
    // reason; the dialling goes on.
    void anrufNichtImLog()
    {
        QFETCH(bool, voll);
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("Dialer"), QStringLiteral("/opt/dialer"));
        const QString log = ordnerDat + QStringLiteral("/Log_TeleWahl.txt");
        TestUmgebung::writeBytes(log, "alt\r\n");
        const auto zurueck = qScopeGuard([&] {
            TextDatei::setStoerung({});
            QFile::setPermissions(ordnerDat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        });
        if (voll) {
            TextDatei::setStoerung([](TextDatei::Schritt s, const QString &pfad) {
                return s == TextDatei::Schritt::Schreiben && pfad.endsWith(QLatin1String("/Log_TeleWahl.txt")) ? ENOSPC : 0;
            });
        } else {
            QFile::setPermissions(log, QFile::ReadOwner);
            QFile::setPermissions(ordnerDat, QFile::ReadOwner | QFile::ExeOwner);
        }
        neu();
        eingeben(QStringLiteral("0123"), QStringLiteral("Windows-Wählhilfe"), QString());
        {
            OhneDacOverride ohne;
            m_w->befWaehlen_Click();
        }
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown()[0].text,
                 QStringLiteral("Der Anruf wird nicht im Logbuch vermerkt.\n\nDie Datei '%1' konnte nicht geschrieben "
                                "werden: %2.")
                     .arg(log, voll ? QStringLiteral("der Datenträger ist voll")
                                    : QStringLiteral("die Datei ist schreibgeschützt")));
        QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Telewahl"));
        QCOMPARE(Dialog::shown()[0].style, int(Dialog::Exclamation));
        QCOMPARE(anrufLog(), QStringList{QStringLiteral("alt")});
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(m_tasten.gesendet, QStringList{QStringLiteral("0123")});
    }

    // A dialler that shows no window within the wait gets no keys: the run
    // ends with the error, nothing is typed anywhere, and the port box keeps
    // its text, so closing stores it unchanged.
    void ohneFensterKeineTasten_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("programm");
        QTest::newRow("Windows-Wählhilfe") << QStringLiteral("Windows-Wählhilfe") << QStringLiteral("Dialer")
                                          << QStringLiteral("/opt/dialer");
        QTest::newRow("TipKom") << QStringLiteral("TipKom 195 (Tiptel 195)") << QStringLiteral("TipKom195")
                                << QStringLiteral("/opt/tipkom");
    }
    void ohneFensterKeineTasten()
    {
        QFETCH(QString, port);
        QFETCH(QString, schluessel);
        QFETCH(QString, programm);
        TestWarten warten;
        m_tasten.fenster.clear();
        IniWrite(QString(), QStringLiteral("Verknüpfung"), schluessel, programm);
        neu();
        eingeben(QStringLiteral("01234567890"), port, QStringLiteral("AT DT ; Tonwahl"));
        combo("kombiModem")->setFocus();
        Dialog::queueAnswer(Dialog::Cancel);
        m_w->befWaehlen_Click();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QVERIFY(m_tasten.gesendet.isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().last().text.contains(QStringLiteral("Es ist ein Fehler beim Wählen per Modem aufgetreten.")));
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isEnabled());
        QCOMPARE(combo("kombiModem")->currentText(), port);
        m_w->befAbbrechen_Click();
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), port);
    }

    void ohneDialerTel()
    {
        neu();
        eingeben(QStringLiteral("0123#4"), QStringLiteral("Windows-Wählhilfe"), QString());
        m_w->befWaehlen_Click();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].art, QStringLiteral("oeffnen"));
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, QStringLiteral("tel:0123%234"));
        QVERIFY(m_tasten.gesendet.isEmpty());
    }

    void externeHilfe()
    {
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"),
                 QStringLiteral("/opt/tools/dial /n={NUMMER}"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode1"), QStringLiteral("{nummer}~"));
        neu();
        // The name is the program's alone, without the rest of the line.
        QCOMPARE(combo("kombiModem")->itemText(4), QStringLiteral("Externe Telfonwählhilfe (Dial)"));
        eingeben(QStringLiteral("0123$4"), combo("kombiModem")->itemText(4), QString());
        m_w->befWaehlen_Click();
        QVERIFY(anrufLog().last().endsWith(QStringLiteral("Nr: 0123$4 / Adapter: Externe Telfonwählhilfe (Dial)")));
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("Externe Telfonwählhilfe (Dial)"));
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, QStringLiteral("/opt/tools/dial"));
        QCOMPARE(Prozess::aufgezeichnet()[0].argumente, QStringList{QStringLiteral("/n=0123$4")});
        QCOMPARE(m_tasten.gesendet, QStringList{QStringLiteral("0123$4{1000004:0}")});
        QCOMPARE(m_status, QStringList({QStringLiteral("Externe Telfonwählhilfe /opt/tools/dial /n=0123$4 ... starte"),
                                        QStringLiteral("Externe Telfonwählhilfe /opt/tools/dial /n=0123$4 ... warte auf 0,50 Sek. Leerlauf"),
                                        QStringLiteral("Externe Telfonwählhilfe, Tasten 1.) 0,1 Sec - 0123$4~"),
                                        QStringLiteral("Externe Telfonwählhilfe, Tasten 2.) 0,1 Sec - "),
                                        QStringLiteral("Externe Telfonwählhilfe, Tasten 3.) 0,1 Sec - "),
                                        QStringLiteral("Bereit")}));
        QCOMPARE(TestWarten::waits(), QList<float>({0.5f, 0.1f, 0.1f, 0.1f}));
    }

    // A key string of the aid's settings with a repeat count no key string
    // can mean: the run stops at its step with a box naming the setting, and
    // no key goes out.
    void externeHilfeWiederholung_data()
    {
        QTest::addColumn<int>("schritt");
        for (int s : {1, 3})
            QTest::addRow("WählhilfeCode%d", s) << s;
    }
    void externeHilfeWiederholung()
    {
        QFETCH(int, schritt);
        TestWarten warten;
        const QString einstellung = QStringLiteral("WählhilfeCode%1").arg(schritt);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"), QStringLiteral("/opt/tools/dial"));
        IniWrite(QString(), QStringLiteral("Delvor"), einstellung, QStringLiteral("{x 99994999}"));
        neu();
        eingeben(QStringLiteral("0123"), combo("kombiModem")->itemText(4), QString());
        Dialog::queueAnswer(Dialog::Cancel);
        m_w->befWaehlen_Click();
        QVERIFY(m_tasten.gesendet.isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        const QString text = Dialog::shown().last().text;
        QVERIFY2(text.contains(QStringLiteral("Es ist ein Fehler beim Wählen per Modem aufgetreten.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Die Tastenfolge \"{x 99994999}\" der Einstellung »") + einstellung
                               + QStringLiteral("« wiederholt eine Taste 99994999-mal; mehr als 998 Wiederholungen "
                                                "sind nicht möglich.")),
                 qPrintable(text));
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isEnabled());
    }

    void tipKom()
    {
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("TipKom195"), QStringLiteral("/opt/tipkom -x"));
        neu();
        eingeben(QStringLiteral("01^2"), QStringLiteral("TipKom 195 (Tiptel 195)"), QString());
        m_w->befWaehlen_Click();
        QCOMPARE(Prozess::aufgezeichnet().size(), 1);
        QCOMPARE(Prozess::aufgezeichnet()[0].programm, QStringLiteral("/opt/tipkom"));
        QCOMPARE(Prozess::aufgezeichnet()[0].argumente, QStringList{QStringLiteral("-x")});
        // One key at a time, then Alt+F4 and Enter.
        QCOMPARE(m_tasten.gesendet, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("^"),
                                                 QStringLiteral("2"), QStringLiteral("{1000033:8000000}"),
                                                 QStringLiteral("{1000004:0}")}));
        QCOMPARE(TestWarten::waits(), QList<float>({0.9f, 0.01f, 0.01f, 0.01f, 0.01f, 0.3f, 0.3f}));
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("TipKom 195 (Tiptel 195)"));
    }

    void xtestNurUnterX11()
    {
        // Offscreen there is no X display to type into: refused with a message.
        Tastensender::XTestKeySender sender;
        QString fehler;
        QCOMPARE(sender.programmFenster(4711, &fehler), quint64(0));
        QCOMPARE(fehler, QStringLiteral("Tastenanschläge können auf dieser Oberfläche nicht gesendet werden."));
        fehler.clear();
        QVERIFY(!sender.senden({Tastensender::Taste{0, QChar(u'1'), {}}}, 1, &fehler));
        QCOMPARE(fehler, QStringLiteral("Tastenanschläge können auf dieser Oberfläche nicht gesendet werden."));
    }

    void tastenOhneSender()
    {
        TestWarten warten;
        Tastensender::setKeySender(nullptr);
        IniWrite(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("Dialer"), QStringLiteral("/opt/dialer"));
        neu();
        eingeben(QStringLiteral("1"), QStringLiteral("Windows-Wählhilfe"), QString());
        Dialog::queueAnswer(Dialog::Cancel);
        m_w->befWaehlen_Click();
        QVERIFY(feld<QPushButton>(QStringLiteral("befWählen"))->isEnabled());
        QVERIFY(Dialog::shown().last().text.contains(QStringLiteral("nicht gesendet")));
    }

    void logbuchOeffner()
    {
        neu();
        QString titel;
        QStringList eintraege;
        QStringList dateien;
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Log_TeleWahl.txt"), {QStringLiteral("x")});
        m_w->logbuchZeigen = [&](Ausgabe::Logbuch &l) {
            titel = l.windowTitle();
            auto *suche = l.findChild<QComboBox *>(QStringLiteral("txtSuche"));
            for (int i = 0; i < suche->count(); ++i)
                eintraege << suche->itemText(i);
            dateien = l.dateien();
        };
        m_w->mnuLogbuch_Click();
        QCOMPARE(titel, QStringLiteral("Logbuch - Telefonnummer wählen"));
        QCOMPARE(eintraege, QStringList({QString(), QStringLiteral("2027"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                                         QStringLiteral("COM3"), QStringLiteral("COM4"),
                                         QStringLiteral("Externe Telfonwählhilfe ()")}));
        QCOMPARE(dateien, QStringList{ordnerDat + QStringLiteral("/Log_TeleWahl.txt")});
    }

    // Return and Esc in an open list belong to the list: Return chooses the
    // entry (the external aid's too) and dials nothing, Esc closes only the
    // list. The keys go the way of a real key: the list shuts on the key's
    // shortcut check, before the key itself arrives.
    void tasteInDerListe_data()
    {
        QTest::addColumn<QString>("kombi");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("danach");
        QTest::newRow("aid, Return") << "kombiModem" << int(Qt::Key_Return) << 4
                                     << "Externe Telfonwählhilfe (Dial)";
        QTest::newRow("aid, Enter") << "kombiModem" << int(Qt::Key_Enter) << 4 << "Externe Telfonwählhilfe (Dial)";
        QTest::newRow("port, Esc") << "kombiModem" << int(Qt::Key_Escape) << 4 << "COM2";
        QTest::newRow("command, Return") << "kombiString" << int(Qt::Key_Return) << 1 << "AT DP ; Pulswahl";
        QTest::newRow("command, Esc") << "kombiString" << int(Qt::Key_Escape) << 1 << "";
    }
    void tasteInDerListe()
    {
        QFETCH(QString, kombi);
        QFETCH(int, taste);
        QFETCH(int, eintrag);
        QFETCH(QString, danach);
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"), QStringLiteral("/opt/tools/dial {Nummer}"));
        neu();
        zeigen();
        eingeben(QStringLiteral("0123"), QStringLiteral("COM2"), QString());
        QComboBox *c = combo(qPrintable(kombi));
        c->setFocus();
        c->showPopup();
        QAbstractItemView *liste = c->view();
        QTRY_VERIFY(liste->isVisible());
        liste->setCurrentIndex(liste->model()->index(eintrag, 0));
        QTest::keyClick(liste, Qt::Key(taste));
        QTRY_VERIFY(!liste->isVisible());
        QCOMPARE(c->currentText(), danach);
        nichtsGewaehlt();
    }

    // Return on "Logbuch..." in the open "Datei" menu opens the log book, Esc
    // closes only the menu; neither dials nor closes the dialog.
    void tasteImMenue_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("logbuch");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void tasteImMenue()
    {
        QFETCH(int, taste);
        QFETCH(bool, logbuch);
        neu();
        bool gezeigt = false;
        m_w->logbuchZeigen = [&](Ausgabe::Logbuch &) { gezeigt = true; };
        QMenu *datei = dateiMenueOeffnen();
        QVERIFY(datei->isVisible());
        datei->setActiveAction(feld<QAction>(QStringLiteral("mnuLogbuch")));
        QTest::keyClick(datei, Qt::Key(taste));
        QTRY_VERIFY(!datei->isVisible());
        QCOMPARE(gezeigt, logbuch);
        nichtsGewaehlt();
    }

    // Esc in the open menu hands the keys to the menu bar, where Return opens
    // the menu again instead of dialling.
    void tasteInDerMenueleiste()
    {
        neu();
        QMenu *datei = dateiMenueOeffnen();
        QVERIFY(datei->isVisible());
        auto *leiste = m_w->findChild<QMenuBar *>();
        QTest::keyClick(datei, Qt::Key_Escape);
        QTRY_VERIFY(!datei->isVisible());
        QCOMPARE(QApplication::focusWidget(), leiste);
        QTest::keyClick(leiste, Qt::Key_Return);
        QTRY_VERIFY(datei->isVisible());
        QTest::keyClick(datei, Qt::Key_Escape);
        QTest::keyClick(leiste, Qt::Key_Escape);
        QVERIFY(QApplication::focusWidget() != leiste);
        nichtsGewaehlt();
    }

    // With no list or menu open, Return in a box dials and Esc closes.
    void tasteOhneListe_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QStringList>("gestartet");
        QTest::newRow("Return") << int(Qt::Key_Return) << QStringList{QStringLiteral("tel:0123")};
        QTest::newRow("Esc") << int(Qt::Key_Escape) << QStringList();
    }
    void tasteOhneListe()
    {
        QFETCH(int, taste);
        QFETCH(QStringList, gestartet);
        neu();
        zeigen();
        eingeben(QStringLiteral("0123"), QStringLiteral("Windows-Wählhilfe"), QString());
        QTest::keyClick(combo("txtNummer")->lineEdit(), Qt::Key(taste));
        QStringList programme;
        for (const auto &a : Prozess::aufgezeichnet())
            programme << a.programm;
        QCOMPARE(programme, gestartet);
        QCOMPARE(anrufLog().size(), gestartet.size());
        QVERIFY(!m_w->isVisible());
        QCOMPARE(ini(QStringLiteral("Allgemein"), QStringLiteral("COM2Dial")), QStringLiteral("Windows-Wählhilfe"));
    }

    // Ctrl+W dials once from anywhere in the dialog, an open list included,
    // though the key passes the box and its parents on its way.
    void strgW_data()
    {
        QTest::addColumn<bool>("offeneListe");
        QTest::newRow("number box") << false;
        QTest::newRow("open list") << true;
    }
    void strgW()
    {
        QFETCH(bool, offeneListe);
        neu();
        zeigen();
        eingeben(QStringLiteral("0123"), QStringLiteral("Windows-Wählhilfe"), QString());
        QWidget *ziel = combo("txtNummer")->lineEdit();
        if (offeneListe) {
            QComboBox *c = combo("kombiModem");
            c->setFocus();
            c->showPopup();
            QTRY_VERIFY(c->view()->isVisible());
            ziel = c->view();
        }
        QTest::keyClick(ziel, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(anrufLog().size(), 1);
    }

    // The caption, the port box holding the aid's entry and that entry in
    // the open list are shown whole, however long the aid's name.
    void ganzeTexte_data()
    {
        QTest::addColumn<QString>("hilfe");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("Phone-Dialer") << "C:\\Tools\\phone-dialer.exe {Nummer}"
                                      << "Externe Telfonwählhilfe (Phone-Dialer)";
        QTest::newRow("long") << "/opt/Wählhilfen/telefonanlage-wählhilfe-mit-kurzwahl-und-rückruf /n={Nummer}"
                              << "Externe Telfonwählhilfe (Telefonanlage-Wählhilfe-Mit-Kurzwahl-Und-Rückruf)";
    }
    void ganzeTexte()
    {
        QFETCH(QString, hilfe);
        QFETCH(QString, eintrag);
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"), hilfe);
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("COM2Dial"), eintrag);
        neu();
        zeigen();
        QVERIFY2(m_w->width() >= DialogQt::titelBreite(m_w->windowTitle()), qPrintable(QString::number(m_w->width())));
        QComboBox *c = combo("kombiModem");
        QCOMPARE(c->itemText(c->count() - 1), eintrag);
        QCOMPARE(c->currentText(), eintrag);
        // A line edit keeps two pixels on either side of its text and one for the caret.
        QLineEdit *zeile = c->lineEdit();
        const int raum = zeile->contentsRect().width() - 5;
        QVERIFY2(raum >= zeile->fontMetrics().horizontalAdvance(eintrag),
                 qPrintable(QStringLiteral("%1 < %2").arg(raum).arg(zeile->fontMetrics().horizontalAdvance(eintrag))));
        c->showPopup();
        QAbstractItemView *liste = c->view();
        QTRY_VERIFY(liste->isVisible());
        QVERIFY2(liste->viewport()->width() >= liste->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 < %2").arg(liste->viewport()->width()).arg(liste->sizeHintForColumn(0))));
        c->hidePopup();
    }

    // The aid's status texts in the output window, with a long command line:
    // the panel holds each whole or shows it whole as its tooltip, and the
    // window keeps its width.
    void langerStatusInDerAusgabe()
    {
        TestWarten warten;
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("WählhilfeCode0"),
                 QStringLiteral("/opt/Wählhilfen/telefonanlage-wählhilfe-mit-kurzwahl /n={Nummer} /leitung=2 /protokoll=an"));
        Ausgabe::Main main;
        auto *ausgabe = main.findChild<QPlainTextEdit *>();
        ausgabe->setPlainText(QStringLiteral("Tel. 0123"));
        ausgabe->selectAll();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const int breite = main.width();
        auto *panel = main.findChild<QLabel *>(QStringLiteral("Status"));
        QStringList gezeigt;
        main.telewahlZeigen = [&](Telewahl &d) {
            const auto weiter = d.statusAusgabe;
            d.statusAusgabe = [&, weiter](const QString &t) {
                weiter(t);
                QApplication::processEvents();
                QCOMPARE(panel->text(), t);
                QCOMPARE(main.width(), breite);
                const bool passt = panel->fontMetrics().horizontalAdvance(t) <= panel->contentsRect().width();
                gezeigt << (passt ? t : TestTooltip(panel));
            };
            d.findChild<QComboBox *>(QStringLiteral("kombiModem"))->setCurrentIndex(4);
            d.befWaehlen_Click();
        };
        main.findChild<QAction *>(QStringLiteral("mnuTeleWählen"))->trigger();
        QToolTip::hideText();
        QCOMPARE(gezeigt.size(), 6);
        QCOMPARE(gezeigt.first(), QStringLiteral("Externe Telfonwählhilfe /opt/Wählhilfen/telefonanlage-wählhilfe-mit-kurzwahl "
                                                 "/n=0123 /leitung=2 /protokoll=an ... starte"));
        QVERIFY(gezeigt[1].endsWith(QStringLiteral("/protokoll=an ... warte auf 0,50 Sek. Leerlauf")));
    }

    void ausDerAusgabe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<int>("hinweise");
        QTest::newRow("Nummer") << "Tel. 0123/456 78-90" << "01234567890" << 0;
        QTest::newRow("Name") << "Herr Maier" << "" << 1;
    }
    void ausDerAusgabe()
    {
        QFETCH(QString, text);
        QFETCH(QString, nummer);
        QFETCH(int, hinweise);
        Ausgabe::Main main;
        auto *ausgabe = main.findChild<QPlainTextEdit *>();
        QVERIFY(ausgabe);
        ausgabe->setPlainText(text);
        ausgabe->selectAll();
        QString gezeigt = QStringLiteral("<nicht>");
        main.telewahlZeigen = [&](Telewahl &d) {
            gezeigt = d.findChild<QComboBox *>(QStringLiteral("txtNummer"))->currentText();
        };
        auto *menue = main.findChild<QAction *>(QStringLiteral("mnuTeleWählen"));
        QVERIFY(menue->isEnabled());
        QCOMPARE(menue->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        menue->trigger();
        QCOMPARE(gezeigt, nummer);
        QCOMPARE(Dialog::shown().size(), hinweise);
        if (hinweise)
            QCOMPARE(Dialog::shown()[0].title, QStringLiteral("Telefonnummer wählen"));
    }
};

DELVOR_TEST_GUI_MAIN(GuiTelewahl)
#include "gui_telewahl.moc"
