// bench_ausdruck – times the calculation pass over 100,000 message texts with
// one or two calculations each.
#include "Ausdruck.h"
#include "Berechnung.h"
#include "Schichten.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList vorlagen{
        QStringLiteral("Noch [%1/7;0] Wochen bis zum Termin"),
        QStringLiteral("Zinsen: [%1*1,5/100;#,##0.00] Euro"),
        QStringLiteral("Alter [(%1-1950)\\1;0] Jahre, Rest [%1 MOD 12;0]"),
        QStringLiteral("Wurzel [(SQR(%1))+2^3!;0.000]"),
        QStringLiteral("Gerade: [(%1 MOD 2=0)AND(%1>10);0]"),
    };
    // Texts the direct way refuses and leaves to the general evaluator
    // (constants, today's date, a placeholder left in the text), in the share
    // of the workload's messages that hold placeholders: 30 of 100.
    const QStringList allgemeine{
        QStringLiteral("Wachstum [e^(%1/100000);0.000]"),
        QStringLiteral("Kreis [PI*%1^2;0.0]"),
        QStringLiteral("Tage seit [@TODAY-%1;0]"),
        QStringLiteral("Woche [{kw}+%1;0]"),
    };
    constexpr int Anzahl = 100000;
    constexpr int AllgemeinJeHundert = 30;
    QStringList texte;
    texte.reserve(Anzahl);
    for (int i = 0; i < Anzahl; ++i)
        texte << (i % 100 < AllgemeinJeHundert ? allgemeine.at(i % allgemeine.size())
                                               : vorlagen.at(i % vorlagen.size()))
                     .arg(i + 1);

    timespec c0{}, c1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
    QElapsedTimer uhr;
    uhr.start();
    qsizetype summe = 0;
    qsizetype rechnungen = 0;
    for (QString &t : texte) {
        rechnungen += t.count(u'[');
        summe += BerechnungenAuswerten(t).size();
    }
    const qint64 ms = uhr.elapsed();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
    const double cpuMs = (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
    std::printf("%d message texts with one or two calculations: %lld ms (%.2f us per text), %lld characters out\n",
                Anzahl, static_cast<long long>(ms), double(ms) * 1000.0 / Anzahl, static_cast<long long>(summe));
    std::printf("CPU time of the pass: %.0f ms\n", cpuMs);
    std::printf("sample: %s\n", qPrintable(texte.at(3)));
    const quint64 direkt = AusdruckDirektGerechnet();
    std::printf("texts the direct way refuses (constants, today's date, placeholders): %d of 100, as the "
                "workload's share of messages with placeholders (30.4 %%)\n", AllgemeinJeHundert);
    std::printf("calculations: %lld; worked out directly: %llu; left to the general evaluator: %.1f %%\n",
                static_cast<long long>(rechnungen), static_cast<unsigned long long>(direkt),
                100.0 * double(rechnungen - qint64(direkt)) / double(rechnungen));
    std::printf("In process, warm; left out: process start, loading the libraries, the Qt application "
                "(first pass: the texts are new to the process, so the pass is its first)\n");
    return 0;
}
