// bench_aenderungen – times the list of changes of the update check on pages
// full of tags: 32,000 tags, and a page of 1 MiB (the most a page may hold)
// that is tags only. Runs in a private temporary folder.
#include "BenchHilfe.h"
#include "Schichten.h"
#include "Updatepruefung.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

double median3(const QString &seite, qsizetype *summe)
{
    std::vector<qint64> zeiten;
    for (int r = 0; r < 3; ++r) {
        const qint64 a = cpuNs();
        *summe += AenderungenText(seite, QString()).size();
        zeiten.push_back(cpuNs() - a);
    }
    return median(zeiten);
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    privatesZuhause(dir.path());

    qsizetype summe = 0;
    const QString tags = QStringLiteral("<b>x</b>\n").repeated(16000);
    std::printf("Änderungsseite mit 32.000 Tags: %.1f ms\n", median3(tags, &summe));
    const QString voll = QStringLiteral("<p>").repeated(int(kSeitenGrenze / 3));
    std::printf("Änderungsseite 1 MiB nur Tags: %.1f ms\n", median3(voll, &summe));
    return summe > 0 ? 0 : 1;
}
