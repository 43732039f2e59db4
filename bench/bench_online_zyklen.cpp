// bench_online_zyklen – the online program's cycle advance of a rebuild: ten
// daily records started on 1 January 100 brought up to a day of 2027, and
// the same with the day-by-day stepping the advance used before, for
// comparison. Median of several runs, thread CPU time.
#include "BenchHilfe.h"
#include "OnlinePruefung.h"
#include "Schichten.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString zeile(int i)
{
    return QStringLiteral("01000101-   -   -         1t  Alle   Täglich %1 {ZyklusZähler:1}").arg(i);
}

// Day by day through the step routine, as the advance did before.
void schrittweise(QStringList &liste, const QDate &heute)
{
    for (QString &r : liste) {
        QDate d = *SchluesselAlsDatum(r);
        while (d < heute)
            d = DatumPlusSchritt(QStringLiteral("1t"), d);
        SchluesselSetzen(r, d);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    QTemporaryDir ordner;
    privatesZuhause(ordner.path());
    const QDate heute(2027, 3, 15);
    QStringList vorlage;
    for (int i = 0; i < 10; ++i)
        vorlage << zeile(i);

    std::vector<qint64> neu, alt;
    for (int lauf = 0; lauf < 7; ++lauf) {
        QStringList a = vorlage;
        qint64 t = cpuNs();
        Online::ZyklenFortschreiben(a, heute);
        neu.push_back(cpuNs() - t);
        QStringList b = vorlage;
        t = cpuNs();
        schrittweise(b, heute);
        alt.push_back(cpuNs() - t);
        if (a.first().left(8) != b.first().left(8)) {
            std::fprintf(stderr, "verschieden: %s %s\n", qPrintable(a.first()), qPrintable(b.first()));
            return 1;
        }
    }
    std::printf("10 tägliche Termine ab dem Jahr 100, ein Neuaufbau: %.3f ms (Schritt für Schritt: %.1f ms)\n",
                median(neu), median(alt));
    return 0;
}
