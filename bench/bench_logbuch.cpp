// bench_logbuch – times the log book's search (all lines, and two words) and
// its statistics (every kind, over the full list of 32,000 entries) on a
// generated call log of 200,000 lines. Runs in a private temporary folder.
#include "BenchHilfe.h"
#include "LogStatistik.h"
#include "LogbuchDaten.h"
#include "Schichten.h"
#include "TextDatei.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    privatesZuhause(dir.path());

    constexpr int kZeilen = 200000;
    QStringList zeilen;
    zeilen.reserve(kZeilen);
    QDateTime t(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < kZeilen; ++i) {
        t = t.addSecs(577 + (i * 7919) % 3600);
        zeilen << t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                      + QStringLiteral("  Nr: 0%1/%2 / Adapter: COM%3").arg(100 + i % 900).arg(i).arg(1 + i % 4);
    }
    const QString log = dir.path() + QStringLiteral("/Log_TeleWahl.txt");
    if (!TextDatei::writeLines(log, zeilen))
        return 1;
    const QStringList dateien = Logbuch::logDateien(dir.path(), QStringLiteral("log_telewahl*.txt"));

    constexpr int kRunden = 7;
    auto messen = [&](const char *name, const std::function<void()> &f) {
        std::vector<qint64> wand, cpu;
        for (int r = 0; r < kRunden; ++r) {
            QElapsedTimer uhr;
            const qint64 c0 = cpuNs();
            uhr.start();
            f();
            wand.push_back(uhr.nsecsElapsed());
            cpu.push_back(cpuNs() - c0);
        }
        std::printf("%-34s median %7.1f ms (CPU %7.1f ms)\n", name, median(wand), median(cpu));
    };

    Logbuch::Suchergebnis alle;
    messen("Suche, alle 200.000 Zeilen", [&] { alle = Logbuch::suchen(dateien, QString()); });
    messen("Suche \"com3 adapter\"", [&] { Logbuch::suchen(dateien, QStringLiteral("com3 adapter")); });
    const QList<bool> keine(alle.eintraege.size(), false);
    static const char *const arten[] = {"Tageszeit", "Wochentag", "Tage", "Monate", "Jahre", "Chronologie"};
    for (int a = 0; a < 6; ++a) {
        const QByteArray name = QByteArray("Statistik ") + arten[a] + " (32.000)";
        messen(name.constData(), [&] {
            Logbuch::statistik(alle.eintraege, keine, Logbuch::StatistikArt(a), QDate(2026, 12, 13),
                               [](int, int) {});
        });
    }
    std::printf("Zeilen gelesen: %lld, Liste: %lld\n", static_cast<long long>(alle.zeilenGesamt),
                static_cast<long long>(alle.eintraege.size()));
    return 0;
}
