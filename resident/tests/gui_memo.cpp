// gui_memo – the scheduler window with the test clock and the recording
// launcher: the start rule, one start, no second start within 60 s, the
// first show, the settings and the keys of the text boxes.
#include "MemoMain.h"

#include "Dialog.h"
#include "FensterTest.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

#include <optional>

namespace {

QString ini(const QString &schluessel)
{
    return IniRead(QString(), QString(), schluessel, QStringLiteral("<fehlt>"));
}

void setzen(const QString &schluessel, const QString &wert)
{
    IniWrite(QString(), QString(), schluessel, wert);
}

QList<Prozess::Aufruf> starts()
{
    QList<Prozess::Aufruf> s;
    for (const Prozess::Aufruf &a : Prozess::aufgezeichnet())
        if (a.art == QLatin1String("start"))
            s << a;
    return s;
}

// The window's state as it is first shown, and the state changes after.
class Zustaende : public QObject
{
public:
    explicit Zustaende(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    std::optional<Qt::WindowStates> beimZeigen;
    QList<Qt::WindowStates> danach;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show && !beimZeigen)
            beimZeigen = m_w->windowState();
        else if (e->type() == QEvent::WindowStateChange && beimZeigen)
            danach << m_w->windowState();
        return false;
    }

private:
    QWidget *m_w;
};

} // namespace

class GuiMemo : public FensterTest
{
    Q_OBJECT

    std::unique_ptr<TestAufzeichnung> m_aufzeichnung;
    QString m_delvor;

private Q_SLOTS:
    void init()
    {
        fensterTestBeginnen(QStringLiteral("Delvor_Memo"), true);
        m_aufzeichnung = std::make_unique<TestAufzeichnung>();
        m_delvor = testProgramm(m_umgebung->programFolder(), QStringLiteral("Delvor"));
        testProgramm(m_umgebung->programFolder(), QStringLiteral("Delvor_Eingabe"));
        OrdnerSicherstellen();
        IniWrite(QStringLiteral("Allgemein"), QString(), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
        setzen(QStringLiteral("MemoStartAsSym"), QStringLiteral("0"));
    }
    void cleanup()
    {
        m_aufzeichnung.reset();
        fensterTestBeenden();
    }

    void startRuleWithRecordingLauncher()
    {
        setzen(QStringLiteral("letzte_Ausgabe"), QStringLiteral("01.02.2024 08:00:00"));
        setzen(QStringLiteral("MemoNextRel"), QStringLiteral("12"));
        setzen(QStringLiteral("MemoNextAbs"), QStringLiteral("01:00:00"));
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 0, 0)));
        Memo::Main w;
        w.laden();
        w.show();
        // The first check runs once after the first show.
        QTRY_VERIFY(w.zeit()->isActive());
        QCOMPARE(w.zeit()->interval(), 5000);
        auto *bez = w.findChild<QLabel *>(QStringLiteral("bezLastTime"));
        QCOMPARE(bez->text(), QStringLiteral("vor 12,0 Stunden."));
        QVERIFY(starts().isEmpty());

        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 0, 5)));
        w.startPruefung();
        QCOMPARE(starts().size(), 1);
        QCOMPARE(starts().first().programm, m_delvor);
        QCOMPARE(starts().first().argumente, QStringList{QStringLiteral("/n")});
        QCOMPARE(starts().first().ordner, m_umgebung->programFolder());

        // The output program did not record itself: no new start within 60 s.
        for (int s : {10, 15, 30, 64}) {
            Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 0, 5).addSecs(s - 5)));
            w.startPruefung();
        }
        QCOMPARE(starts().size(), 1);
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 1, 5)));
        w.startPruefung();
        QCOMPARE(starts().size(), 2);
    }

    void checkAfterFirstShowNeverFromPaint()
    {
        setzen(QStringLiteral("letzte_Ausgabe"), QStringLiteral("01.02.2024 08:00:00"));
        setzen(QStringLiteral("MemoNextRel"), QStringLiteral("1"));
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 0, 0)));
        Memo::Main w;
        w.laden();
        QVERIFY(starts().isEmpty());
        w.show();
        QTRY_COMPARE(starts().size(), 1);
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(20, 5, 0)));
        for (int i = 0; i < 3; ++i) {
            w.repaint();
            QCoreApplication::processEvents();
        }
        QCOMPARE(starts().size(), 1);
        // The timer's tick checks.
        w.zeit()->setInterval(10);
        QTRY_COMPARE(starts().size(), 2);
    }

    void timeOfDayOncePerMinute()
    {
        setzen(QStringLiteral("letzte_Ausgabe"), QStringLiteral("31.01.2024 20:00:00"));
        setzen(QStringLiteral("MemoNextRel"), QStringLiteral("12"));
        setzen(QStringLiteral("MemoNextAbs"), QStringLiteral("01:00:00"));
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(0, 59, 55)));
        Memo::Main w;
        w.laden();
        for (int s = 0; s < 65; s += 5) {
            Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(0, 59, 55).addSecs(s)));
            w.startPruefung();
            if (starts().size() == 1 && ini(QStringLiteral("letzte_Ausgabe")).startsWith(QStringLiteral("31.")))
                // The output program records its start.
                setzen(QStringLiteral("letzte_Ausgabe"), QStringLiteral("01.02.2024 01:00:00"));
        }
        QCOMPARE(starts().size(), 1);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("bezLastTime"))->text(), QStringLiteral("vor 55 Sekunden."));
    }

    void noLastOutputNoStart()
    {
        setzen(QStringLiteral("MemoNextAbs"), QStringLiteral("01:00:00"));
        Uhr::setFixed(QDateTime(QDate(2024, 2, 1), QTime(1, 0, 0)));
        Memo::Main w;
        w.laden();
        w.startPruefung();
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("bezLastTime"))->text(), QStringLiteral("?"));
        QVERIFY(starts().isEmpty());
    }

    // An output that never records its start (switched off for today): three
    // starts a minute apart, then an hour of rest, its reason in the debug log.
    void failingOutputRestsAnHour()
    {
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        DebugLevel = 0; // read anew
        setzen(QStringLiteral("letzte_Ausgabe"), QStringLiteral("01.07.2024 08:00:00"));
        setzen(QStringLiteral("MemoNextRel"), QStringLiteral("12"));
        const QDateTime anfang(QDate(2024, 7, 1), QTime(20, 0, 5));
        Uhr::setFixed(anfang);
        Memo::Main w;
        w.laden();
        for (int sek = 0; sek <= 3780; sek += 5) {
            Uhr::setFixed(anfang.addSecs(sek));
            w.startPruefung();
        }
        QCOMPARE(starts().size(), 4);
        QCOMPARE(w.letzterVersuch(), anfang.addSecs(3780));
        const QString log = TextDatei::readAll(DebugFile);
        QVERIFY2(log.contains(QStringLiteral("3 Starts der Terminausgabe ohne neue letzte_Ausgabe")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("21:03 Uhr")));
    }

    void missingProgramReported()
    {
        QFile::remove(m_delvor);
        Memo::Main w;
        w.laden();
        Dialog::clearShown();
        w.findChild<QAction *>(QStringLiteral("mnuDelvor"))->trigger();
        QVERIFY(starts().isEmpty());
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
    }

    void editorStart()
    {
        Memo::Main w;
        w.laden();
        w.findChild<QAction *>(QStringLiteral("mnuDelvorin"))->trigger();
        QCOMPARE(starts().size(), 1);
        QVERIFY(starts().first().programm.endsWith(QStringLiteral("/Delvor_Eingabe")));
        QVERIFY(starts().first().argumente.isEmpty());
    }

    void settingsAndKeys()
    {
        Memo::Main w;
        w.laden();
        auto *abs = w.findChild<QLineEdit *>(QStringLiteral("txtOutAbs"));
        auto *rel = w.findChild<QLineEdit *>(QStringLiteral("txtOutRel"));
        QCOMPARE(abs->text(), QStringLiteral("01:00:00"));
        QCOMPARE(rel->text(), QStringLiteral("12"));
        QVERIFY(w.findChild<QAction *>(QStringLiteral("mnuSym2Tray"))->isChecked());
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("mnuStartAsSym"))->isChecked());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        rel->clear();
        rel->setFocus();
        QTest::keyClicks(rel, QStringLiteral("1,5"));
        QCOMPARE(rel->text(), QStringLiteral("1.5"));
        abs->setText(QStringLiteral("  07:30:00 "));
        w.findChild<QAction *>(QStringLiteral("mnuSym2Tray"))->trigger();
        w.findChild<QAction *>(QStringLiteral("mnuEnde"))->trigger();
        QCOMPARE(m_enden, 1);
        QCOMPARE(ini(QStringLiteral("MemoNextRel")), QStringLiteral("1.5"));
        QCOMPARE(ini(QStringLiteral("MemoNextAbs")), QStringLiteral("07:30:00"));
        QCOMPARE(ini(QStringLiteral("MemoSym2Tray")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("MemoStartAsSym")), QStringLiteral("0"));
    }

    // The start state is the window's from its first show on: no minimise
    // follows once it is on the screen, where a window manager still framing
    // it as a normal window would lose it.
    void startStateFromTheFirstShow_data()
    {
        QTest::addColumn<bool>("alsSymbol");
        QTest::newRow("as an icon") << true;
        QTest::newRow("normal") << false;
    }
    void startStateFromTheFirstShow()
    {
        QFETCH(bool, alsSymbol);
        systembereichInstallieren(false);
        setzen(QStringLiteral("MemoStartAsSym"), alsSymbol ? QStringLiteral("1") : QStringLiteral("0"));
        Memo::Main w;
        w.laden();
        Zustaende zustaende(&w);
        w.show();
        // The first show's check has run.
        QVERIFY(QTest::qWaitFor([&] { return w.zeit()->isActive(); }, 5000));
        QVERIFY(zustaende.beimZeigen);
        QCOMPARE(*zustaende.beimZeigen, alsSymbol ? Qt::WindowMinimized : Qt::WindowNoState);
        QVERIFY2(zustaende.danach.isEmpty(), "der Zustand wechselte nach dem ersten Zeigen");
        QCOMPARE(w.isMinimized(), alsSymbol);
    }

    void startsAsIconInTheNotificationArea()
    {
        setzen(QStringLiteral("MemoStartAsSym"), QStringLiteral("1"));
        setzen(QStringLiteral("MemoSym2Tray"), QStringLiteral("1"));
        Memo::Main w;
        w.laden();
        w.show();
        QTRY_VERIFY(FakeTray::letzter->angezeigt);
        QVERIFY(!w.isVisible());
        FakeTray::letzter->geklickt();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
    }

    void withoutNotificationAreaStaysOnTheTaskBar()
    {
        systembereichInstallieren(false);
        setzen(QStringLiteral("MemoStartAsSym"), QStringLiteral("1"));
        setzen(QStringLiteral("MemoSym2Tray"), QStringLiteral("1"));
        Memo::Main w;
        w.laden();
        w.show();
        QTRY_VERIFY(w.zeit()->isActive());
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        QVERIFY(!FakeTray::letzter->angezeigt);
    }
};

DELVOR_TEST_GUI_MAIN(GuiMemo)
#include "gui_memo.moc"
