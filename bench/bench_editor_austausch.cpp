// bench_editor_austausch – "Termin(e) laden..." of the editor's main window,
// offscreen, with exchange files of 2,000 and 8,000 records and the pause
// after each record set to 0: the time from the menu command to its end, the
// records appended, the last one shown and made current. Runs in a private temporary folder.
#include "Austauschladen.h"
#include "BenchHilfe.h"
#include "Dialog.h"
#include "Kommandozeile.h"
#include "Main.h"
#include "Schichten.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

QStringList austauschZeilen(int anzahl)
{
    QStringList zeilen;
    zeilen.reserve(anzahl);
    const QDate start(2026, 3, 1);
    for (int i = 0; i < anzahl; ++i)
        zeilen.append(start.addDays(i % 900).toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral("1T  -   -         -   Alle   Austausch Nummer %1 mit einem Text mittlerer Länge")
                            .arg(i));
    return zeilen;
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    privatesZuhause(dir.path());
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    Kommandozeile::setText(Kommandozeile::fromArguments({QStringLiteral("/OrdnerDat=") + dir.path()}));
    OrdnerInit();
    DateiPfadeSetzen();
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));

    QStringList daten{QStringLiteral("..Delvorin 2026.120001")};
    daten += austauschZeilen(100);
    if (!TextDatei::writeLines(DateiTermine, daten))
        return 1;
    // The half-second pause after each record is the user's to watch, not
    // the load's work: without it the load takes every record in one step.
    Eingabe::Main w(nullptr, 0);
    if (!w.Form_Load())
        return 1;
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    QCoreApplication::processEvents();
    auto *laden = w.findChild<QAction *>(QStringLiteral("mnuTaustauschLoad"));
    auto *liste = w.findChild<QListView *>(QStringLiteral("ListeAnzeige"));
    if (!laden || !liste)
        return 1;

    for (const int anzahl : {2000, 8000}) {
        const QString datei = dir.path() + QStringLiteral("/Bench%1.dx$").arg(anzahl);
        if (!TextDatei::writeLines(datei, austauschZeilen(anzahl)))
            return 1;
        const int vorher = int(w.liste().ListeTermine.size());
        Dialog::queueText(datei);
        QElapsedTimer uhr;
        uhr.start();
        const qint64 cpu = cpuNs();
        laden->trigger();
        QCoreApplication::processEvents();
        const double cpuMs = (cpuNs() - cpu) / 1e6;
        const double wandMs = uhr.nsecsElapsed() / 1e6;
        if (w.liste().ListeTermine.size() != vorher + anzahl || liste->model()->rowCount() != vorher + anzahl
            || liste->currentIndex().row() != vorher + anzahl - 1)
            return 1;
        std::printf("Terminaustausch laden, %d Termine (Liste vorher %d): %.0f ms (CPU %.0f ms)\n", anzahl, vorher,
                    wandMs, cpuMs);
    }
    w.liste().Unsaved = 0;
    prozessEnde(0);
}
