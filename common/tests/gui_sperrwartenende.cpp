// A signal that asks for the end comes while a write waits for a lock that
// another program holds and works on: the wait ends within its short bound,
// as once the end is announced, though the thread it holds could not
// announce it.
#include "ImKind.h"
#include "Profil.h"
#include "Programmende.h"
#include "Signalende.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <optional>
#include <thread>

#include <signal.h>

namespace {

// How long a step may take before it counts as hung: a start on a busy
// machine, the signal's wait, far below the wait for a holder that works.
constexpr int kSchrittMs = 15000;

// The program's end as the programs set it up; says "bereit", then writes
// <file>'s settings on the main thread (<faden> "Haupt") or another one:
// the milliseconds of the write and its message.
const KindSchrittAnmeldung schreibenBisZumSignal("schreibenBisZumSignal", [](const QStringList &a) {
    Programmende::einrichten();
    if (!Signalende::abfangen([] {}))
        return QByteArray("Die Signale lassen sich nicht abfangen.");
    std::printf("bereit\n");
    std::fflush(stdout);
    QByteArray antwort;
    const auto schreiben = [&] {
        QElapsedTimer uhr;
        uhr.start();
        QString meldung;
        const bool ok =
            Profil::write(a.value(0), QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("grün"), &meldung);
        antwort = QByteArray::number(uhr.elapsed()) + ' ' + (ok ? QByteArray("geschrieben") : meldung.toUtf8());
    };
    if (a.value(1) == u"Haupt")
        schreiben();
    else
        std::thread(schreiben).join();
    std::printf("%s\n", antwort.constData());
    std::fflush(stdout);
    return QByteArray();
});

} // namespace

class GuiSperrwartenende : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalImWarten_data()
    {
        QTest::addColumn<QString>("faden");
        QTest::newRow("Hauptfaden") << "Haupt";
        QTest::newRow("anderer Faden") << "anderer";
    }
    // The holder works on for ever: without the end a write waits for it up
    // to ten times its bound. SIGTERM comes while the write waits, on the
    // main thread whose event loop would announce the end, or on another:
    // the write waits no longer than its bound in all, and is refused with
    // the reason.
    void signalImWarten()
    {
        QFETCH(QString, faden);
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        QString warum;
        const auto halter = riegelHalter(datei, &warum, kRiegelWarteMs, Halteweise::Arbeitet);
        QVERIFY2(halter, qPrintable(warum));
        KindProzess schreiber(QStringLiteral("schreibenBisZumSignal"), {datei, faden});
        QCOMPARE(schreiber.zeile(kSchrittMs).value_or("-"), QByteArray("bereit"));
        QTest::qSleep(500);
        QCOMPARE(::kill(pid_t(schreiber.pid()), SIGTERM), 0);
        const QByteArray antwort = schreiber.zeile(kSchrittMs).value_or("-");
        const qsizetype blank = antwort.indexOf(' ');
        const int ms = antwort.left(blank).toInt();
        qInfo("Schreiben nach %d ms", ms);
        QCOMPARE(QString::fromUtf8(antwort.mid(blank + 1)),
                 QStringLiteral("Die Datei '") + datei
                     + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm schreibt seit 3 Sekunden in die "
                                      "Datei und gibt ihre Sperre nicht frei."));
        QVERIFY2(ms >= Profil::kEinstellungenWarteMs && ms < 2 * Profil::kEinstellungenWarteMs,
                 qPrintable(QString::number(ms)));
        QCOMPARE(TextDatei::readLines(datei), QStringList{"[Delvor]"});
    }
};

DELVOR_TEST_GUI_MAIN(GuiSperrwartenende)
#include "gui_sperrwartenende.moc"
