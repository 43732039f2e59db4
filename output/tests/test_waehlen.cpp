// The dialling rules without a window: the aid's name, the number filters,
// the checks of a request, the method, the port and its device, the call-log
// text, the escaping for key strings, the key strings read into keys, and the
// aid's command line split without a shell.
#include "Ini.h"
#include "KeySender.h"
#include "Ordner.h"
#include "TastenWahl.h"
#include "TestUmgebung.h"
#include "Waehlen.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace Waehlen;
using namespace Tastensender;

namespace {

// A part of the German layout as XKB describes it: q with "@" on AltGr, ß
// with "\\", < with "|", 1 with "!", and the key left of 1 whose first level
// is the dead circumflex, so that "^" itself is on no key.
QList<TastenBelegung> deutsch()
{
    const TastenTyp vierStufen{ModShift | ModMod5, {{ModShift, 1}, {ModMod5, 2}, {ModShift | ModMod5, 3}}};
    const TastenTyp halbAlphabetisch{ModShift | ModLock | ModMod5,
                                     {{ModShift, 1}, {ModLock, 1}, {ModMod5, 2}, {ModShift | ModMod5, 3},
                                      {ModLock | ModMod5, 2}, {ModShift | ModLock | ModMod5, 3}}};
    return {
        {10, vierStufen, {0x31, 0x21, 0xb9, 0xa1}},                  // 1 ! ¹ ¡
        {20, vierStufen, {0xdf, 0x3f, 0x5c, 0xbf}},                  // ß ? \ ¿
        {24, halbAlphabetisch, {0x71, 0x51, 0x40, 0x7d9}},           // q Q @ Ω
        {49, vierStufen, {0xfe52, 0xb0, 0xac, 0}},                   // dead_circumflex °
        {94, vierStufen, {0x3c, 0x3e, 0x7c, 0xfe68}},                // < > |
        {255, TastenTyp{}, {}},                                      // no keysym: free
    };
}

} // namespace

class TestWaehlen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
    }
    void cleanup() { m_env.reset(); }

    void worteGross_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gross");
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("ein Zeichen") << QStringLiteral("d") << QStringLiteral("D");
        QTest::newRow("Bindestrich") << QStringLiteral("phone-dialer") << QStringLiteral("Phone-Dialer");
        QTest::newRow("gemischt") << QStringLiteral("mEIN wähler(x)y") << QStringLiteral("Mein Wähler(X)Y");
        QTest::newRow("Grad und Anführung") << QStringLiteral("a°b\"c") << QStringLiteral("A°B\"C");
        QTest::newRow("Steuerzeichen") << QStringLiteral("ab\tcd") << QStringLiteral("Ab\tCd");
    }
    void worteGross()
    {
        QFETCH(QString, text);
        QFETCH(QString, gross);
        QCOMPARE(WorteGross(text), gross);
    }

    // The program of the command line, as a start splits it, without folder,
    // extension and the rest of the line.
    void hilfeName_data()
    {
        QTest::addColumn<QString>("befehlszeile");
        QTest::addColumn<QString>("name");
        QTest::newRow("Windows") << QStringLiteral("C:\\Tools\\phone-dialer.exe {Nummer}") << QStringLiteral("Phone-Dialer");
        QTest::newRow("Schalter") << QStringLiteral("/opt/tools/phone-dialer /n={Nummer}") << QStringLiteral("Phone-Dialer");
        QTest::newRow("Nummer") << QStringLiteral("/opt/werkzeuge/wahl {Nummer}") << QStringLiteral("Wahl");
        QTest::newRow("Anführung") << QStringLiteral("\"/opt/meine wahl/dial.sh\" -x") << QStringLiteral("Dial");
        QTest::newRow("allein") << QStringLiteral("wahl") << QStringLiteral("Wahl");
        QTest::newRow("leer") << QString() << QString();
    }
    void hilfeName()
    {
        QFETCH(QString, befehlszeile);
        QFETCH(QString, name);
        QCOMPARE(HilfeName(befehlszeile), name);
    }

    void maskieren_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("maskiert");
        QTest::newRow("Hütchen") << QStringLiteral("01234^5") << QStringLiteral("01234{^}5");
        QTest::newRow("Klammern") << QStringLiteral("(0123) 45+6") << QStringLiteral("{(}0123{)} 45{+}6");
        QTest::newRow("Klammern weg") << QStringLiteral("{F4}%~") << QStringLiteral("F4{%}{~}");
        QTest::newRow("sonst gleich") << QStringLiteral("AB#*$,9") << QStringLiteral("AB#*$,9");
    }
    void maskieren()
    {
        QFETCH(QString, text);
        QFETCH(QString, maskiert);
        QCOMPARE(SendKeysMaskieren(text), maskiert);
        QCOMPARE(ZeichenEntfernen(text, QStringLiteral("xyz")), text);
    }

    void nummer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("Semikolon") << QStringLiteral("0123 4567;Büro") << QStringLiteral("01234567");
        QTest::newRow("Name") << QStringLiteral("Herr Maier") << QStringLiteral("EAE");
        QTest::newRow("klein") << QStringLiteral("abc") << QStringLiteral("ABC");
        QTest::newRow("Zeichen") << QStringLiteral("0123/456 78-90 #*$^") << QStringLiteral("01234567890#*$^");
    }
    void nummer()
    {
        QFETCH(QString, text);
        QFETCH(QString, nummer);
        QCOMPARE(NummerFiltern(text, kFilterVorgabe), nummer);
        QCOMPARE(ZweiteFilterung(nummer, kFilterVorgabe), nummer);
    }

    void pruefen_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<bool>("filterGelesen");
        QTest::newRow("Port leer") << "1" << "   " << "AT DT" << "Bitte legen Sie einen Modem-Anschluss fest." << false;
        QTest::newRow("COM ohne Befehl") << "1" << "COM1" << " ; nur Kommentar"
                                         << "Bitte legen Sie einen Wählstring fest." << false;
        QTest::newRow("com klein") << "1" << "com3" << "" << "Bitte legen Sie einen Wählstring fest." << false;
        QTest::newRow("TipKom ohne Befehl") << "1" << "TipKom 195 (Tiptel 195)" << "" << "" << true;
        QTest::newRow("Windows ohne Befehl") << "1" << "Windows-Wählhilfe" << "" << "" << true;
        QTest::newRow("Nummer leer") << "Kino" << "COM2" << "AT DT" << "Bitte geben Sie eine Telefonnummer ein." << true;
        QTest::newRow("gut") << "0123" << " COM2 " << "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt" << "" << true;
    }
    void pruefen()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, port);
        QFETCH(QString, befehl);
        QFETCH(QString, warnung);
        QFETCH(bool, filterGelesen);
        bool gelesen = false;
        const Anfrage a = Pruefen(nummer, port, befehl, [&] {
            gelesen = true;
            return kFilterVorgabe;
        });
        QCOMPARE(a.warnung, warnung);
        QCOMPARE(gelesen, filterGelesen);
        if (QByteArray(QTest::currentDataTag()) == "gut") {
            QCOMPARE(a.port, QStringLiteral("COM2"));
            QCOMPARE(a.befehl, QStringLiteral("AT X3 DT0,"));
            QCOMPARE(a.nummer, QStringLiteral("0123"));
        }
    }

    void methode_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("methode");
        QTest::addColumn<bool>("befehlAktiv");
        QTest::newRow("Windows") << "Windows-Wählhilfe" << int(Methode::Windows) << true;
        QTest::newRow("windows klein") << "windows-wählhilfe" << int(Methode::Modem) << true;
        QTest::newRow("TipKom") << "TipKom 195 (Tiptel 195)" << int(Methode::TipKom) << false;
        QTest::newRow("Extern kurz") << "Externe Wählhilfe" << int(Methode::Extern) << true;
        QTest::newRow("Extern") << "Externe Telfonwählhilfe (Dial)" << int(Methode::Extern) << false;
        QTest::newRow("extern klein") << "externe telfonwählhilfe" << int(Methode::Modem) << false;
        QTest::newRow("COM") << "COM3" << int(Methode::Modem) << true;
    }
    void methode()
    {
        QFETCH(QString, port);
        QFETCH(int, methode);
        QFETCH(bool, befehlAktiv);
        QCOMPARE(int(MethodeFuer(port)), methode);
        QCOMPARE(BefehlAktiv(port), befehlAktiv);
    }

    void portUndGeraet()
    {
        QCOMPARE(PortNummer(QStringLiteral("COM3")), 3);
        QCOMPARE(PortNummer(QStringLiteral("COM12")), 2);
        QCOMPARE(PortNummer(QStringLiteral("COMx")), 0);
        QCOMPARE(PortGeraet(0), QString());
        QCOMPARE(PortGeraet(3), QStringLiteral("/dev/ttyS2"));
        IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("COM3Gerät"), QStringLiteral("/dev/pts/9"));
        QCOMPARE(PortGeraet(3), QStringLiteral("/dev/pts/9"));
        QCOMPARE(PortGeraet(4), QStringLiteral("/dev/ttyS3"));
        QCOMPARE(AnruflogText(QStringLiteral("0123/456 78-90"), QStringLiteral("COM2")),
                 QStringLiteral("Nr: 0123/456 78-90 / Adapter: COM2"));
    }

    void aufrufOhneShell()
    {
        qputenv("DELVOR_WAHL_ORDNER", "/opt/wahl programme");
        Aufruf a = AufrufAus(QStringLiteral("\"%DELVOR_WAHL_ORDNER%/dial\" /n={NUMMER}"), QStringLiteral("0123$*#^"));
        QCOMPARE(a.programm, QStringLiteral("/opt/wahl programme/dial"));
        QCOMPARE(a.argumente, QStringList{QStringLiteral("/n=0123$*#^")});
        // A value with blanks and shell characters stays one argument.
        qputenv("DELVOR_WAHL_WERT", "a b; rm -rf x");
        a = AufrufAus(QStringLiteral("C:\\Tools\\dial.exe %DELVOR_WAHL_WERT% {nummer}"), QStringLiteral("01"));
        QCOMPARE(a.programm, QStringLiteral("C:/Tools/dial.exe"));
        QCOMPARE(a.argumente, QStringList({QStringLiteral("a b; rm -rf x"), QStringLiteral("01")}));
        QCOMPARE(ZahlWert(QStringLiteral("1,5")), 1.0);
        QCOMPARE(ZahlWert(QStringLiteral("abc")), 0.0);
    }

    void tastenLesen_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QList<Taste>>("erwartet");
        const auto z = [](char c, Qt::KeyboardModifiers m = {}) { return Taste{0, QChar::fromLatin1(c), m}; };
        QTest::newRow("Zeichen") << "ADa0" << QList<Taste>{z('A'), z('D'), z('a'), z('0')};
        QTest::newRow("Alt F4 Enter") << "%{F4}~"
                                      << QList<Taste>{Taste{Qt::Key_F4, {}, Qt::AltModifier},
                                                      Taste{Qt::Key_Return, {}, {}}};
        QTest::newRow("wörtlich") << "{^}{+}{}}{~}" << QList<Taste>{z('^'), z('+'), z('}'), z('~')};
        QTest::newRow("Gruppe") << "+(ab)c" << QList<Taste>{z('a', Qt::ShiftModifier), z('b', Qt::ShiftModifier), z('c')};
        QTest::newRow("Strg") << "^v{TAB 2}"
                              << QList<Taste>{z('v', Qt::ControlModifier), Taste{Qt::Key_Tab, {}, {}},
                                              Taste{Qt::Key_Tab, {}, {}}};
        QTest::newRow("leer") << "" << QList<Taste>{};
    }
    void tastenLesen()
    {
        QFETCH(QString, tasten);
        QFETCH(QList<Taste>, erwartet);
        QList<Taste> l;
        QString fehler;
        QVERIFY2(TastenLesen(tasten, &l, &fehler), qPrintable(fehler));
        QCOMPARE(l, erwartet);
    }

    // The key and level modifiers for each character on the German layout:
    // AltGr characters with AltGr, never the plain key; "^" behind the dead
    // key on no key at all; Caps Lock turning the letters' levels round.
    void tasteWaehlen_data()
    {
        QTest::addColumn<unsigned>("druckbar");
        QTest::addColumn<unsigned>("gesperrt");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("code"); // 0: on no key
        QTest::addColumn<unsigned>("mods");
        const unsigned beide = ModShift | ModMod5;
        QTest::newRow("q") << beide << 0u << quint32(0x71) << 24 << 0u;
        QTest::newRow("Q") << beide << 0u << quint32(0x51) << 24 << unsigned(ModShift);
        QTest::newRow("@ mit AltGr") << beide << 0u << quint32(0x40) << 24 << unsigned(ModMod5);
        QTest::newRow("Backslash mit AltGr") << beide << 0u << quint32(0x5c) << 20 << unsigned(ModMod5);
        QTest::newRow("| mit AltGr") << beide << 0u << quint32(0x7c) << 94 << unsigned(ModMod5);
        QTest::newRow("!") << beide << 0u << quint32(0x21) << 10 << unsigned(ModShift);
        QTest::newRow("Grad") << beide << 0u << quint32(0xb0) << 49 << unsigned(ModShift);
        QTest::newRow("^ hinter der toten Taste") << beide << 0u << quint32(0x5e) << 0 << 0u;
        QTest::newRow("q bei Feststelltaste") << beide << unsigned(ModLock) << quint32(0x71) << 24 << unsigned(ModShift);
        QTest::newRow("Q bei Feststelltaste") << beide << unsigned(ModLock) << quint32(0x51) << 24 << 0u;
        QTest::newRow("@ bei Feststelltaste") << beide << unsigned(ModLock) << quint32(0x40) << 24 << unsigned(ModMod5);
        QTest::newRow("1 bei Feststelltaste") << beide << unsigned(ModLock) << quint32(0x31) << 10 << 0u;
        QTest::newRow("@ ohne AltGr-Taste") << unsigned(ModShift) << 0u << quint32(0x40) << 0 << 0u;
    }
    void tasteWaehlen()
    {
        QFETCH(unsigned, druckbar);
        QFETCH(unsigned, gesperrt);
        QFETCH(quint32, keysym);
        QFETCH(int, code);
        QFETCH(unsigned, mods);
        const std::optional<TastenWahl> w = TasteWaehlen(deutsch(), druckbar, gesperrt, keysym);
        if (code == 0) {
            QVERIFY(!w);
            return;
        }
        QVERIFY(w);
        QCOMPARE(w->code, unsigned(code));
        QCOMPARE(w->mods, mods);
    }

    void freieTaste()
    {
        QCOMPARE(FreieTaste(deutsch(), 8, 255), 255u);
        QList<TastenBelegung> t = deutsch();
        t.last().zeichen = {0x5e};
        QCOMPARE(FreieTaste(t, 8, 255), 254u);
        QCOMPARE(FreieTaste(t, 94, 94), 0u);
    }

    // A repeat count up to the longest key string a setting can hold gives
    // that many keys; one more is refused before any key is built.
    void tastenWiederholung_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<int>("anzahl"); // -1: refused
        QTest::newRow("998") << "{x 998}" << 998;
        QTest::newRow("998 Tabulatoren") << "a{TAB 998}" << 999;
        QTest::newRow("999") << "{x 999}" << -1;
        QTest::newRow("99994999") << "^{ENTER 99994999}" << -1;
    }
    void tastenWiederholung()
    {
        QFETCH(QString, tasten);
        QFETCH(int, anzahl);
        QList<Taste> l{Taste{0, QChar(u'v'), {}}};
        QString fehler;
        QElapsedTimer uhr;
        uhr.start();
        const bool gelesen = TastenLesen(tasten, &l, &fehler, QStringLiteral("WählhilfeCode1"));
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
        if (anzahl >= 0) {
            QVERIFY2(gelesen, qPrintable(fehler));
            QCOMPARE(l.size(), anzahl);
            return;
        }
        QVERIFY(!gelesen);
        QCOMPARE(l.size(), 1); // untouched
        const QString mal = tasten.mid(tasten.lastIndexOf(u' ') + 1).chopped(1);
        QCOMPARE(fehler, QStringLiteral("Die Tastenfolge \"") + tasten
                             + QStringLiteral("\" der Einstellung »WählhilfeCode1« wiederholt eine Taste ") + mal
                             + QStringLiteral("-mal; mehr als 998 Wiederholungen sind nicht möglich."));
    }

    void tastenFehler_data()
    {
        QTest::addColumn<QString>("tasten");
        for (const char *t : {"{F99}", "{abc", "(a", "a)", "+", "}", "{}"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void tastenFehler()
    {
        QFETCH(QString, tasten);
        QList<Taste> l;
        QString fehler;
        QVERIFY(!TastenLesen(tasten, &l, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("ungültig")));
        // Without a sender every send is refused with a message.
        setKeySender(nullptr);
        QVERIFY(!TastenSenden(QStringLiteral("a"), 4711, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("nicht gesendet")));
        QVERIFY(TastenSenden(QString(), 4711, &fehler));
    }
};

DELVOR_TEST_MAIN(TestWaehlen)
#include "test_waehlen.moc"
