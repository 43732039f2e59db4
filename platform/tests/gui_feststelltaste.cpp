// Caps Lock on a real X server of the test's own: the lock is read from the
// XKB state, and while it is on an "@" message starts nothing, in the output
// program's run and in a pop-up of the online program; off, it starts.
#include "Codepage.h"
#include "Tasten.h"
#include "TastenQt.h"
#include "TastenX11.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <memory>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

QString dateiText(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

// One run of a program in a private home on the test's display, with one
// message that names a program writing its arguments to a file: an "@"
// message of the day for the output program, one due now for the online
// program.
struct Lauf : ProgrammLauf
{
    QString spur = umgebung.root() + QStringLiteral("/gestartet");

    explicit Lauf(const QString &programm)
        : ProgrammLauf(programm, QStringLiteral("/daten"))
    {
    }

    bool mitMeldungStarten(const TestXServer &x)
    {
        const QString befehl = umgebung.root() + QStringLiteral("/werkzeug");
        QFile skript(befehl);
        if (!skript.open(QIODevice::WriteOnly)
            || skript.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/gestartet\"\n") < 0 || !skript.flush()
            || !skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner))
            return false;
        einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("DelvorAusBeiNix=0")});
        // The online message is for the next minute: due already, and not
        // past when the program reads it. A run begun in the last minutes
        // of a day waits for the next.
        while (QTime::currentTime() >= QTime(23, 58))
            QTest::qWait(1000);
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QString zeit = programm() == QLatin1String("Delvor_Online")
                                 ? jetzt.addSecs(60).toString(QStringLiteral("HH:mm "))
                                 : QString();
        const QString satz = jetzt.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-   -   -         -   Alle   ")
                             + zeit + u'@' + befehl + QStringLiteral(" eins");
        termineSchreiben({QStringLiteral("..Delvorin 2026.12"), satz});
        aufAnzeige(x);
        return starten();
    }
};

} // namespace

class GuiFeststelltaste : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestXServer> m_server;
    QString m_anzeige;
    Display *m_x = nullptr;

    // Locks exactly these modifiers of the test display's keyboard.
    bool sperren(unsigned maske)
    {
        if (!XkbLockModifiers(m_x, XkbUseCoreKbd, LockMask | Mod2Mask, maske))
            return false;
        XSync(m_x, False);
        return true;
    }

private Q_SLOTS:
    // An X server of our own on a free display. Our connection stays open,
    // so the server keeps its lock state when a program leaves.
    void initTestCase()
    {
        m_server = std::make_unique<TestXServer>();
        DELVOR_X_SERVER_NOETIG(*m_server);
        m_anzeige = m_server->display();
        m_x = XOpenDisplay(m_anzeige.toLatin1().constData());
        QVERIFY(m_x);
    }
    void cleanupTestCase()
    {
        if (m_x)
            XCloseDisplay(m_x);
        m_server.reset();
    }
    void cleanup()
    {
        if (m_x)
            sperren(0);
    }

    // Only the Lock modifier is Caps Lock; Num Lock is none.
    void lesen_data()
    {
        QTest::addColumn<unsigned>("maske");
        QTest::addColumn<bool>("caps");
        QTest::newRow("nichts") << 0u << false;
        QTest::newRow("Feststelltaste") << unsigned(LockMask) << true;
        QTest::newRow("Num") << unsigned(Mod2Mask) << false;
        QTest::newRow("beide") << unsigned(LockMask | Mod2Mask) << true;
    }
    void lesen()
    {
        QFETCH(unsigned, maske);
        QFETCH(bool, caps);
        QVERIFY(sperren(maske));
        QCOMPARE(TastenX11::capsLock(m_x), caps);
        QVERIFY(!TastenX11::capsLock(nullptr));
    }

    // Offscreen no lock state can be read: Caps Lock counts as off, also
    // with a display named whose lock is on.
    void offscreenAus()
    {
        QVERIFY(sperren(LockMask));
        const bool gesetzt = qEnvironmentVariableIsSet("DISPLAY");
        const QByteArray vorher = qgetenv("DISPLAY");
        qputenv("DISPLAY", m_anzeige.toLatin1());
        TastenQt::install();
        const bool caps = Tasten::capsLock();
        Tasten::setQuelle(nullptr);
        if (gesetzt)
            qputenv("DISPLAY", vorher);
        else
            qunsetenv("DISPLAY");
        QVERIFY(!caps);
    }

    void startNurOhneFeststelltaste_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("caps");
        for (const char *programm : {"Delvor", "Delvor_Online"}) {
            QTest::addRow("%s, Feststelltaste an", programm) << QString::fromLatin1(programm) << true;
            QTest::addRow("%s, Feststelltaste aus", programm) << QString::fromLatin1(programm) << false;
        }
    }
    void startNurOhneFeststelltaste()
    {
        QFETCH(QString, programm);
        QFETCH(bool, caps);
        QVERIFY(sperren(caps ? LockMask : 0));
        Lauf lauf(programm);
        QVERIFY(lauf.mitMeldungStarten(*m_server));
        if (caps) {
            const auto gehalten = [&] { return lauf.log().contains(QStringLiteral("nichts gestartet")); };
            lauf.warteBis([&] { return gehalten() || QFile::exists(lauf.spur); });
            QVERIFY(!QFile::exists(lauf.spur));
            QVERIFY2(gehalten(), qPrintable(lauf.log() + lauf.fehlerausgabe()));
        } else {
            QVERIFY2(lauf.warteBis([&] { return QFile::exists(lauf.spur) && !dateiText(lauf.spur).isEmpty(); }),
                     qPrintable(lauf.log() + lauf.fehlerausgabe()));
            QCOMPARE(dateiText(lauf.spur), QStringLiteral("eins\n"));
        }
    }
};

DELVOR_TEST_GUI_MAIN(GuiFeststelltaste)
#include "gui_feststelltaste.moc"
