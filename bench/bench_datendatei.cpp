// bench_datendatei – times TermineLaden (with update and sort),
// TermineSpeichern and the next load on a generated data file of 32,000
// appointments, a tenth of them cyclic and overdue, and on one of 50,000
// records with odd step codes. Runs in a private temporary folder.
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

// Times load, save and load again of the file, in rounds; prints the figures.
bool messenDatei(const QStringList &zeilen, int runden)
{
    std::vector<qint64> laden, speichern, ladenCpu, speichernCpu, wieder;
    for (int r = 0; r < runden; ++r) {
        TextDatei::writeLines(DateiTermine, zeilen);
        TerminListe liste;
        QElapsedTimer t;
        t.start();
        qint64 c = cpuNs();
        if (!TermineLaden(liste))
            return false;
        laden.push_back(t.nsecsElapsed());
        ladenCpu.push_back(cpuNs() - c);
        t.restart();
        c = cpuNs();
        if (!TermineSpeichern(liste))
            return false;
        speichern.push_back(t.nsecsElapsed());
        speichernCpu.push_back(cpuNs() - c);
        t.restart();
        TerminListe nochmal;
        if (!TermineLaden(nochmal))
            return false;
        wieder.push_back(t.nsecsElapsed());
    }
    std::printf("Erster Lauf im Prozess: Laden %.1f ms, Speichern %.1f ms\n", laden.front() / 1e6,
                speichern.front() / 1e6);
    std::printf("TermineLaden mit Update und Sortierung: Median %.1f ms, bestes %.1f ms (CPU: Median %.1f ms, bestes %.1f ms)\n",
                median(laden), bestes(laden), median(ladenCpu), bestes(ladenCpu));
    std::printf("TermineSpeichern mit Update und Sortierung: Median %.1f ms, bestes %.1f ms (CPU: Median %.1f ms, bestes %.1f ms)\n",
                median(speichern), bestes(speichern), median(speichernCpu), bestes(speichernCpu));
    std::printf("Wieder laden: Median %.1f ms\n", median(wieder));
    return true;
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
    std::printf("Termine: %d (davon %d zyklisch und überfällig)\n", kAnzahl, kAnzahl / 10);
    std::printf("Im Prozess gemessen; nicht enthalten: Prozessstart, Laden der Bibliotheken, Qt-Anwendung, Fenster "
                "(ganzer Prozess: bench/prozess_vergleich.py)\n");
    if (!messenDatei(zeilen, 11))
        return 1;

    // A file of records whose codes are no plain form ("0.6T", "1.5M",
    // "2.5W", a report-until "0.5M"), do not move the date ("0.1T", "0M"),
    // leave the calendar ("1E5J", "1E9T") or are no cycle ("9999" of
    // "9999T"), up to 25 years overdue: a record costs what a plain one costs.
    constexpr int kSeltsam = 50000;
    static const char *const seltsam[] = {"0.1T", "1E5J", "9999T", "0.6T", "1.5M", "2.5W", "0M", "1E9T", "1T"};
    static const char *const bisCodes[] = {"-   ", "1T  ", "0.5M", "3T  "};
    QStringList seltsameZeilen{zeilen.first()};
    for (int i = 0; i < kSeltsam; ++i) {
        const QDate d = heute.addDays(-1 - Zufall::between(0, 9000));
        seltsameZeilen.append(d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("1T  ")
                              + QString::fromLatin1(bisCodes[i % 4]) + QStringLiteral("-         ")
                              + QString::fromLatin1(seltsam[i % 9]).leftJustified(4, u' ', true)
                              + QStringLiteral("Alle   Seltsam %1").arg(i));
    }
    std::printf("\nSeltsame Zyklen (0.1T, 1E5J, 9999T, 0.6T, 1.5M, 2.5W, 0M, 1E9T, 1T; bis auch 0.5M), %d Termine:\n",
                kSeltsam);
    if (!messenDatei(seltsameZeilen, 3))
        return 1;
    return 0;
}
