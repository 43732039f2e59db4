// The editor's start and end with the data reservation and its window place:
// another user's reservation answered OK gives a read-only window whose clock
// offers the restart when the reservation ends; an editor with write rights
// takes the reservation at load and releases it at close, storing its place;
// a refused start and a trial of another day write nothing.
#include "Datendatei.h"
#include "Dialog.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Main.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QLabel>
#include <QTest>

using Eingabe::Main;

class GuiReservierung : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    QStringList m_starts;
    QList<QStringList> m_argumente;
    QString m_daten;

    void vorbereiten(const QString &inhaber)
    {
        m_env = std::make_unique<TestUmgebung>();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        m_daten = m_env->root() + QStringLiteral("/Meine Daten");
        QDir().mkpath(m_daten);
        Kommandozeile::setText(Kommandozeile::fromArguments(
            {QStringLiteral("/OrdnerDat=") + m_daten, QStringLiteral("fenster=800,600")}));
        OrdnerInit();
        DateiPfadeSetzen();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        TestUmgebung::writeFile(DateiTermine, {TerminDateiKopf()});
        TestUmgebung::writeFile(NetWatchDatei(), {"[UserJetzt_]", "User=" + inhaber, "Seit=01.03.2026 08:00:00"});
        m_starts.clear();
        m_argumente.clear();
        Statistik::setProzessEnde([](int) {});
        // The program's end unloads the windows, as the real program does.
        Statistik::setFensterEntladen([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->close();
        });
        Statistik::setStarter([this](const QString &p, const QStringList &a) {
            m_starts.append(p);
            m_argumente.append(a);
            return true;
        });
    }

private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("DELVOR_NOW");
        Uhr::reset();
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
        // The new copy works on the same data folder with the same switches.
        QCOMPARE(m_argumente[0].size(), 3);
        QCOMPARE(m_argumente[0][0], QStringLiteral("/OrdnerDat=") + m_daten);
        QCOMPARE(m_argumente[0][1], QStringLiteral("fenster=800,600"));
        QVERIFY(m_argumente[0][2].startsWith(QStringLiteral("/Neustart=")));
        QVERIFY(ordnerDat.startsWith(m_daten));
        // Meanwhile Carl took the data: the read-only copy's end leaves his
        // reservation alone.
        IniWrite(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QStringLiteral("Carl"));
        w.close();
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Carl"));
    }

    void abgelehnt()
    {
        vorbereiten(QStringLiteral("Bert"));
        Dialog::queueAnswer(Dialog::Cancel);
        const QByteArray termine = testDateiBytes(DateiTermine);
        Main w;
        QVERIFY(!w.Form_Load());
        QCOMPARE(IniRead(NetWatchDatei(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bert"));
        // The end closed the window without the user's quit: no end
        // bookkeeping, no window place, the data untouched.
        for (const char *key : {"Stat_Starts", "Stat_RunMinutes", "Ver", "Dir", "DelvorEinForm_Höhe"})
            QVERIFY2(IniRead(QString(), QString(), QString::fromUtf8(key)).isEmpty(), key);
        QCOMPARE(testDateiBytes(DateiTermine), termine);
    }

    // DELVOR_NOW tries another day on the real data: they are only read, and
    // the status bar says so; the close archives and saves nothing.
    void probelauf()
    {
        vorbereiten(QString());
        TestUmgebung::writeFile(DateiTermine,
                                {TerminDateiKopf(), QStringLiteral("20260110-   -   -         -   Alle   Vorbei")});
        const QByteArray termine = testDateiBytes(DateiTermine);
        qputenv("DELVOR_NOW", "2026-03-01T09:00:00");
        Uhr::reset();
        Main w;
        QVERIFY(w.Form_Load());
        QVERIFY(Readonly);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Status"))->text(),
                 QStringLiteral("Probelauf mit dem 01.03.2026 – die Daten werden nur gelesen"));
        w.close();
        QCOMPARE(testDateiBytes(DateiTermine), termine);
        QVERIFY(!QFile::exists(DateiAlteTermine));
        // No start counter, no start time, no run minutes of a trial.
        for (const char *key : {"Stat_Starts", "Stat_StartFirst", "Stat_StartLast", "Stat_RunMinutes"})
            QVERIFY2(IniRead(QString(), QString(), QString::fromUtf8(key)).isEmpty(), key);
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
