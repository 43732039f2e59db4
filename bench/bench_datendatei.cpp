// bench_datendatei – times TermineLaden (with update and sort) and
// TermineSpeichern on a generated data file of 32,000 appointments, a tenth of
// them cyclic and overdue. Runs in a private temporary folder.
#include "BenchHilfe.h"
#include "Datendatei.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zufall.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double bestes(const std::vector<qint64> &v)
{
    return *std::min_element(v.begin(), v.end()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Nothing of the user's is read or written.
    privatesZuhause(dir.path());
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    Zufall::seed(4711);

    constexpr int kAnzahl = 32000;
    static const char *const zyklen[] = {"1W  ", "1M  ", "1Q  ", "1J  ", "14T "};
    QStringList zeilen{QStringLiteral("..Delvorin 2026.120001")};
    const QDate heute = Uhr::today();
    for (int i = 0; i < kAnzahl; ++i) {
        const bool zyklisch = i % 10 == 0;
        const QDate d = zyklisch ? heute.addDays(-1 - Zufall::between(0, 700)) : heute.addDays(Zufall::between(0, 1500));
        zeilen.append(d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("1T  -   -         ")
                      + (zyklisch ? QString::fromLatin1(zyklen[i % 5]) : QStringLiteral("-   "))
                      + QStringLiteral("Alle   Termin Nummer %1 mit einem Text mittlerer Länge {ZyklusZähler:%2}")
                            .arg(i)
                            .arg(i % 50));
    }
    if (!TextDatei::writeLines(DateiTermine, zeilen))
        return 1;

    constexpr int kRunden = 11;
    std::vector<qint64> laden, speichern, ladenCpu, speichernCpu;
    for (int r = 0; r < kRunden; ++r) {
        TextDatei::writeLines(DateiTermine, zeilen);
        TerminListe liste;
        QElapsedTimer t;
        t.start();
        qint64 c = cpuNs();
        if (!TermineLaden(liste))
            return 1;
        laden.push_back(t.nsecsElapsed());
        ladenCpu.push_back(cpuNs() - c);
        if (liste.ListeTermine.size() != kAnzahl)
            return 1;
        t.restart();
        c = cpuNs();
        if (!TermineSpeichern(liste))
            return 1;
        speichern.push_back(t.nsecsElapsed());
        speichernCpu.push_back(cpuNs() - c);
    }
    std::printf("Termine: %d (davon %d zyklisch und überfällig), %d Runden\n", kAnzahl, kAnzahl / 10, kRunden);
    std::printf("Im Prozess gemessen; nicht enthalten: Prozessstart, Laden der Bibliotheken, Qt-Anwendung, Fenster "
                "(ganzer Prozess: bench/prozess_vergleich.py)\n");
    std::printf("Erster Lauf im Prozess: Laden %.1f ms, Speichern %.1f ms\n", laden.front() / 1e6,
                speichern.front() / 1e6);
    std::printf("TermineLaden mit Update und Sortierung: Median %.1f ms, bestes %.1f ms (CPU: Median %.1f ms, bestes %.1f ms)\n",
                median(laden), bestes(laden), median(ladenCpu), bestes(ladenCpu));
    std::printf("TermineSpeichern mit Update und Sortierung: Median %.1f ms, bestes %.1f ms (CPU: Median %.1f ms, bestes %.1f ms)\n",
                median(speichern), bestes(speichern), median(speichernCpu), bestes(speichernCpu));
    return 0;
}
