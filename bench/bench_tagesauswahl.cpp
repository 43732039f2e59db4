// bench_tagesauswahl – times the selection of one day's appointments as the
// output program makes it: read the data file, bring the cycles up to date in
// memory, pick the appointments reported on the day and expand the formulas of
// their messages. Each data file is measured as given ("erzeugt") and as it
// stands after a save on the day ("gespeichert"). Runs in a private temporary
// folder.
//
// usage: bench_tagesauswahl [--tag yyyy-mm-dd] [--runden n] [--csv] FILE.vrd...
#include "BenchHilfe.h"
#include "Datendatei.h"
#include "Formel.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "Tagestermine.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zyklus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

struct Ergebnis
{
    qsizetype termine = 0;
    qsizetype faellig = 0;
    qsizetype zeichen = 0;
    qint64 phase[4] = {0, 0, 0, 0}; // ns: read, cycles, selection, formulas
};

// One whole selection: what the output program does for the day.
Ergebnis auswahl(const QString &pfad, const QDate &tag)
{
    Ergebnis e;
    QElapsedTimer t;
    t.start();
    QStringList zeilen;
    TerminZeilenLesen(pfad, &zeilen);
    if (!zeilen.isEmpty())
        zeilen.removeFirst(); // header
    e.termine = zeilen.size();
    e.phase[0] = t.nsecsElapsed();
    TermineUpdateZyk(zeilen, 0);
    e.phase[1] = t.nsecsElapsed();
    const QString tagesText = TermineDesTages(zeilen, tag, 0);
    e.phase[2] = t.nsecsElapsed();
    qsizetype a = 0;
    while (a < tagesText.size()) {
        qsizetype z = tagesText.indexOf(QLatin1String("\r\n"), a);
        if (z < 0)
            z = tagesText.size();
        const QString datum = tagesText.mid(a, 10);
        const QString meldung = tagesText.mid(a + 11, z - a - 11);
        e.zeichen += FormelnAuswerten(meldung, tag, datum).size();
        ++e.faellig;
        a = z + 2;
    }
    e.phase[3] = t.nsecsElapsed();
    for (int i = 3; i > 0; --i)
        e.phase[i] -= e.phase[i - 1];
    return e;
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    QDate tag(2027, 3, 15);
    int runden = 7;
    bool csv = false;
    QStringList dateien;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--tag") && i + 1 < args.size())
            tag = QDate::fromString(args[++i], Qt::ISODate);
        else if (args[i] == QLatin1String("--runden") && i + 1 < args.size())
            runden = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--csv"))
            csv = true;
        else
            dateien << args[i];
    }
    if (dateien.isEmpty() || !tag.isValid()) {
        std::fprintf(stderr, "usage: bench_tagesauswahl [--tag yyyy-mm-dd] [--runden n] [--csv] FILE.vrd...\n");
        return 2;
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Nothing of the user's is read or written.
    privatesZuhause(dir.path());
    Uhr::setFixed(QDateTime(tag, QTime(8, 0)));

    // For profiles: only the cycle update of the first file, many times.
    if (qEnvironmentVariableIsSet("BENCH_NUR_ZYKLEN")) {
        QStringList zeilen;
        TerminZeilenLesen(dateien.first(), &zeilen);
        zeilen.removeFirst(); // header
        qsizetype n = 0;
        for (int r = 0; r < 200; ++r) {
            QStringList kopie = zeilen;
            TermineUpdateZyk(kopie, 0);
            n += kopie.size();
        }
        std::printf("%lld\n", static_cast<long long>(n));
        return 0;
    }
    if (csv)
        std::printf("termine,form,faellig,median_ms,bestes_ms,cpu_median_ms,erster_ms\n");
    else
        std::printf("Im Prozess gemessen; nicht enthalten: Prozessstart, Laden der Bibliotheken, Qt-Anwendung "
                    "(ganzer Prozess: bench/prozess_vergleich.py). \"erster\": der erste Lauf jeder Datei, "
                    "bei der ersten Datei nach dem Laden im Editor.\n");
    for (const QString &datei : dateien) {
        // The file as saved on the day: loaded (cycles moved on, expired ones
        // archived in the temporary folder), sorted and written back.
        QFile::remove(DateiTermine);
        if (!QFile::copy(datei, DateiTermine))
            return 1;
        {
            // The editor's first load on the day archives every expired one.
            QFile::remove(DateiAlteTermine);
            QFile::remove(DateiAbgelaufen);
            TerminListe liste;
            QElapsedTimer t;
            t.start();
            if (!TermineLaden(liste))
                return 1;
            const double ladenMs = t.nsecsElapsed() / 1e6;
            const qsizetype archiviert = TextDatei::readLines(DateiAlteTermine).size();
            if (!csv)
                std::printf("%7lld Termine, TermineLaden im Editor mit Archiv: %.1f ms, %lld archiviert\n",
                            static_cast<long long>(liste.ListeTermine.size() + archiviert), ladenMs,
                            static_cast<long long>(archiviert));
            if (!TermineSpeichern(liste))
                return 1;
        }
        const QString gespeichert = dir.path() + QStringLiteral("/gespeichert.vrd");
        QFile::remove(gespeichert);
        QFile::rename(DateiTermine, gespeichert);

        const std::pair<const char *, QString> formen[] = {{"erzeugt", datei}, {"gespeichert", gespeichert}};
        for (const auto &[form, pfad] : formen) {
            std::vector<qint64> zeiten, cpu;
            Ergebnis e;
            // The first pass of the process (cold tables, the file's pages
            // not yet touched here); the runs after it are warm.
            QElapsedTimer kalt;
            kalt.start();
            auswahl(pfad, tag);
            const double ersterMs = kalt.nsecsElapsed() / 1e6;
            for (int r = 0; r < runden; ++r) {
                QElapsedTimer t;
                t.start();
                const qint64 c = cpuNs();
                e = auswahl(pfad, tag);
                zeiten.push_back(t.nsecsElapsed());
                cpu.push_back(cpuNs() - c);
            }
            const double best = *std::min_element(zeiten.begin(), zeiten.end()) / 1e6;
            if (csv)
                std::printf("%lld,%s,%lld,%.2f,%.2f,%.2f,%.2f\n", static_cast<long long>(e.termine), form,
                            static_cast<long long>(e.faellig), median(zeiten), best, median(cpu), ersterMs);
            else
                std::printf("%7lld Termine, %-11s: %5lld fällig, erster %8.2f ms, Median %8.2f ms, bestes %8.2f ms, "
                            "CPU %8.2f ms (lesen %.1f, Zyklen %.1f, Auswahl %.1f, Formeln %.1f ms)\n",
                            static_cast<long long>(e.termine), form, static_cast<long long>(e.faellig), ersterMs,
                            median(zeiten), best, median(cpu), e.phase[0] / 1e6, e.phase[1] / 1e6, e.phase[2] / 1e6,
                            e.phase[3] / 1e6);
            std::fflush(stdout);
        }
    }
    return 0;
}
