// The editor's start and end with the data reservation and its window place:
// another user's reservation answered OK gives a read-only window whose clock
// offers the restart when the reservation ends; an editor with write rights
// takes the reservation at load and releases it at close, storing its place.
#include "Datendatei.h"
#include "Dialog.h"
#include "Ini.h"
#include "Main.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QtTest>

using Eingabe::Main;

class GuiReservierung : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    QStringList m_starts;

    void vorbereiten(const QString &inhaber)
    {
        m_env = std::make_unique<TestUmgebung>();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        OrdnerInit();
        DateiPfadeSetzen();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
        TestUmgebung::writeFile(NetWatchDatei(), {"[UserJetzt_]", "User=" + inhaber, "Seit=01.03.2026 08:00:00"});
        m_starts.clear();
        Statistik::setProzessEnde([](int) {});
        Statistik::setStarter([this](const QString &p, const QStringList &) {
            m_starts.append(p);
            return true;
        });
    }

private Q_SLOTS:
    void cleanup()
    {
        Statistik::zuruecksetzen();
        Reservierung::zuruecksetzen();
        m_env.reset();
    }

    void anderer()
    {
        vorbereiten(QStringLiteral("Bert"));
        Dialog::queueAnswer(Dialog::OK);
        Main w;
        QVERIFY(w.Form_Load());
        QVERIFY(Readonly);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - nur Leserechte")));
        Dialog::clearShown();
        w.Zeit_Timer();
        QVERIFY(Dialog::shown().isEmpty()); // still held
        IniWrite(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QString());
        Dialog::queueAnswer(Dialog::Yes);
        w.Zeit_Timer();
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown()[0].text.startsWith(
            QStringLiteral("Zuvrigs-Delvor wird nicht mehr von anderen Usern genutzt.")));
        QCOMPARE(m_starts.size(), 1);
        w.close();
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QString());
    }

    void abgelehnt()
    {
        vorbereiten(QStringLiteral("Bert"));
        Dialog::queueAnswer(Dialog::Cancel);
        Main w;
        QVERIFY(!w.Form_Load());
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bert"));
    }

    void schreibrechte()
    {
        vorbereiten(QString());
        Main w;
        QVERIFY(w.Form_Load());
        QVERIFY(!Readonly);
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Anna"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close();
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QString());
        QCOMPARE(IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_State")), QStringLiteral("0"));
        QVERIFY(!IniRead(QString(), QString(), QStringLiteral("DelvorEinForm_Weite")).isEmpty());
    }
};

DELVOR_TEST_GUI_MAIN(GuiReservierung)
#include "gui_reservierung.moc"
