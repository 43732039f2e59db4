// The start-up window state of both programs, started as programs on an X
// server of their own: the main window takes the state the program was
// started in, normal too, over the one stored at its last end, unless
// NoWinStateSet is exactly "1". What the window manager is asked for is read
// from the window; what the program stores at its end follows it. Under a
// window manager a window that opens normal, at the first start or after a
// maximised end, shows and stores its designed size (11880 × 8340 twips,
// 792 × 556 pixels at 96 dpi) as its frame's size, centred.
#include "Datendatei.h"
#include "Ini.h"
#include "TestBildschirm.h"
#include "TestFenstermanager.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One run of a program on the test's X server, in a home of its own with
// these settings: started, its main window found, ended by the user.
class Lauf
{
public:
    Lauf(const TestXServer &x, const QString &programm, const QStringList &einstellungen, bool maximiertGestartet)
        : m_x(x), m_ausgabe(programm == QLatin1String("Delvor")), m_lauf(programm)
    {
        m_lauf.einstellungenSchreiben(QStringLiteral("0"),
                                      QStringList{QStringLiteral("DelvorAusBeiNix=0")} + einstellungen);
        m_lauf.termineSchreiben({TerminDateiKopf()});
        m_lauf.aufAnzeige(x);
        if (maximiertGestartet) {
            QProcessEnvironment env = m_lauf.prozess.processEnvironment();
            env.insert(QStringLiteral("DELVOR_FENSTERSTIL"), QStringLiteral("maximiert"));
            m_lauf.prozess.setProcessEnvironment(env);
        }
        if (m_lauf.starten({QStringLiteral("/n")}))
            m_id = x.fensterId(m_ausgabe ? QStringLiteral("Delvor Ausgabe") : QStringLiteral("Delvor Eingabe"));
    }

    // The main window's X id; "" when none came.
    QString id() const { return m_id; }
    QString fehlerausgabe() { return m_lauf.fehlerausgabe(); }

    // Ended by the user (the output by Escape, the editor by "Beenden");
    // true when the program ended by itself with 0.
    bool beenden()
    {
        if (!m_x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_id}))
            return false;
        QTest::qWait(200);
        const QStringList ende = m_ausgabe ? QStringList{QStringLiteral("Escape")}
                                           : QStringList{QStringLiteral("alt+d"), QStringLiteral("b")};
        for (const QString &taste : ende) {
            if (m_lauf.prozess.state() == QProcess::NotRunning)
                break;
            m_x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), taste});
            QTest::qWait(100);
        }
        return m_lauf.endet();
    }

    // A key of the program's section as the program left it.
    QString wert(const QString &schluessel) const
    {
        return IniRead(m_lauf.zuvrig(), QStringLiteral("Delvor"), schluessel);
    }

private:
    const TestXServer &m_x;
    const bool m_ausgabe;
    ProgrammLauf m_lauf;
    QString m_id;
};

QString platzname(const QString &programm)
{
    return programm == QLatin1String("Delvor") ? QStringLiteral("DelvorAus") : QStringLiteral("DelvorEin");
}

} // namespace

class GuiStartzustand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startzustand_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("noWinStateSet"); // null: not in the settings
        QTest::addColumn<bool>("gespeichertMaximiert");
        QTest::addColumn<bool>("maximiertGestartet"); // by the window style the start hands over
        QTest::addColumn<bool>("maximiert");
        const QString ohne;
        for (const QString &programm : {QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe")}) {
            const auto zeile = [&programm](const char *fall) -> QTestData & {
                return QTest::newRow(qPrintable(programm + QStringLiteral(": ") + QLatin1String(fall))) << programm;
            };
            zeile("normal start, stored maximised") << ohne << true << false << false;
            zeile("normal start, stored maximised, NoWinStateSet 01") << "01" << true << false << false;
            zeile("normal start, stored maximised, NoWinStateSet 1") << "1" << true << false << true;
            zeile("started maximised, stored normal") << ohne << false << true << true;
            zeile("started maximised, stored normal, NoWinStateSet 1") << "1" << false << true << false;
        }
    }
    void startzustand()
    {
        QFETCH(QString, programm);
        QFETCH(QString, noWinStateSet);
        QFETCH(bool, gespeichertMaximiert);
        QFETCH(bool, maximiertGestartet);
        QFETCH(bool, maximiert);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());

        const QString schluessel = platzname(programm) + QStringLiteral("Form_State");
        QStringList ini{schluessel + (gespeichertMaximiert ? QStringLiteral("=2") : QStringLiteral("=0"))};
        if (!noWinStateSet.isNull())
            ini << QStringLiteral("NoWinStateSet=") + noWinStateSet;
        Lauf lauf(x, programm, ini, maximiertGestartet);
        QVERIFY2(!lauf.id().isEmpty(), qPrintable(lauf.fehlerausgabe()));
        const QStringList zustand = schirm.netWmZustand(lauf.id().toULong());
        QCOMPARE(zustand.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")), maximiert);
        QCOMPARE(zustand.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")), maximiert);
        QVERIFY(lauf.beenden());
        QCOMPARE(lauf.wert(schluessel), maximiert ? QStringLiteral("2") : QStringLiteral("0"));
    }

    // Under openbox on a screen of 1280 × 1024 at 96 dpi: the first start
    // and a normal start after a maximised end show the designed size as the
    // frame's, centred, and store it.
    void designgroesse_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("gespeichertMaximiert");
        for (const QString &programm : {QStringLiteral("Delvor"), QStringLiteral("Delvor_Eingabe")}) {
            QTest::newRow(qPrintable(programm + QStringLiteral(": first start"))) << programm << false;
            QTest::newRow(qPrintable(programm + QStringLiteral(": normal start, stored maximised"))) << programm << true;
        }
    }
    void designgroesse()
    {
        QFETCH(QString, programm);
        QFETCH(bool, gespeichertMaximiert);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        TestFenstermanager wm(x.display());
        DELVOR_FENSTERMANAGER_NOETIG(wm.laeuft());
        TestBildschirm schirm(x.display());
        QVERIFY(schirm.offen());

        // Stored at a maximised end: the screen's size and place with state 2.
        const QString platz = platzname(programm);
        QStringList ini;
        if (gespeichertMaximiert)
            ini << platz + QStringLiteral("Form_Höhe= 15360") << platz + QStringLiteral("Form_Weite= 19200")
                << platz + QStringLiteral("Form_Links= 0") << platz + QStringLiteral("Form_Oben= 0")
                << platz + QStringLiteral("Form_State= 2");
        Lauf lauf(x, programm, ini, false);
        QVERIFY2(!lauf.id().isEmpty(), qPrintable(lauf.fehlerausgabe()));
        // Framed and settled: the designed size, centred on the screen.
        const QRect soll((1280 - 792) / 2, (1024 - 556) / 2, 792, 556);
        QTRY_COMPARE_WITH_TIMEOUT(schirm.rahmen(lauf.id().toULong()), soll, 5000);
        QVERIFY(lauf.beenden());
        const auto zahl = [&](const char *feld) { return lauf.wert(platz + QString::fromUtf8(feld)).trimmed(); };
        QCOMPARE(zahl("Form_Höhe"), QStringLiteral("8340"));
        QCOMPARE(zahl("Form_Weite"), QStringLiteral("11880"));
        QCOMPARE(zahl("Form_Links"), QString::number(soll.left() * 15));
        QCOMPARE(zahl("Form_Oben"), QString::number(soll.top() * 15));
        QCOMPARE(zahl("Form_State"), QStringLiteral("0"));
    }
};

DELVOR_TEST_GUI_MAIN(GuiStartzustand)
#include "gui_startzustand.moc"
