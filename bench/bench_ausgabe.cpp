// bench_ausgabe – the whole output run for one day, in process, on the data
// files of the shared workload generator (as generated, and as the editor
// saves them on the day), beside the command-line reminder program `remind`
// on the same appointments.
//
// usage: bench_ausgabe WORKLOAD_DIR [--day 2027-03-15] [--runs 7] [--generated-only | --saved-only]
//                     [--text PREFIX]
// --text writes each measured output text to PREFIX<n>_<generated|saved>.txt.
// WORKLOAD_DIR holds tage_<n>.vrd, tage_<n>.rem and tage_<n>.due as written by
// workload.py; every size found there is measured. Runs in a private
// temporary folder; nothing of the user's is read or written.
#include "AusgabeLauf.h"

#include "Datendatei.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

// CPU time of this thread in ms: less disturbed by a busy machine than the wall clock.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// User and system CPU time of the ended child processes in ms.
double kinderCpuMs()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

struct Messung
{
    double wand = 0; // wall ms
    double cpu = 0;  // CPU ms
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times of the whole output run on the data file; *anzahl gets the number of
// messages.
Messung ausgabe(int *anzahl, QString *text)
{
    Ausgabe::AusgabeLauf lauf;
    QElapsedTimer t;
    static const bool phasen = qEnvironmentVariableIsSet("BENCH_PHASEN");
    if (phasen)
        lauf.rueckrufe.phase = [c = cpuMs()](const QString &p) {
            std::fprintf(stderr, "%8.1f %s\n", cpuMs() - c, qPrintable(p));
        };
    const double c0 = cpuMs();
    t.start();
    lauf.TerminAusgabe();
    const Messung m{t.nsecsElapsed() / 1e6, cpuMs() - c0};
    *anzahl = lauf.AnzahlMeldungen;
    *text = lauf.Text;
    return m;
}

// Times of one remind process for the day (its own CPU time); *zeilen gets
// its output lines.
Messung remind(const QString &rem, const QString &tag, int *zeilen)
{
    QProcess p;
    QElapsedTimer t;
    const double c0 = kinderCpuMs();
    t.start();
    p.start(QStringLiteral("remind"), {QStringLiteral("-q"), QStringLiteral("-r"), rem, tag});
    p.waitForFinished(-1);
    const Messung m{t.nsecsElapsed() / 1e6, kinderCpuMs() - c0};
    *zeilen = int(p.readAllStandardOutput().count('\n'));
    return m;
}

// The data file as the editor writes it after loading it on the day.
bool gespeichertAmTag(const QString &quelle)
{
    QFile::remove(DateiTermine);
    if (!QFile::copy(quelle, DateiTermine))
        return false;
    TerminListe liste;
    // The archive of the expired appointments is not part of what is
    // measured: loading in read-only mode leaves it out.
    Readonly = true;
    const bool geladen = TermineLaden(liste);
    Readonly = false;
    return geladen && TermineSpeichern(liste);
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_ausgabe WORKLOAD_DIR [--day 2027-03-15] [--runs 7]\n");
        return 2;
    }
    const QString quelle = args.at(1);
    QString tag = QStringLiteral("2027-03-15");
    int laeufe = 7;
    QString textPraefix;
    const bool nurGeneriert = args.contains(QStringLiteral("--generated-only"));
    const bool nurGespeichert = args.contains(QStringLiteral("--saved-only"));
    for (int i = 2; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--day"))
            tag = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--runs"))
            laeufe = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--text"))
            textPraefix = args.at(i + 1);
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/cfg")));
    OrdnerInit();
    ordnerDat = dir.path();
    ordnerTmp = dir.path();
    DateiPfadeSetzen();
    Uhr::setFixed(QDateTime(QDate::fromString(tag, Qt::ISODate), QTime(8, 0)));
    // The workload's appointments are for everybody; no calendar files.
    IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Bench"));
    IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("DCIout"), QStringLiteral("*"));

    QList<int> groessen;
    const QStringList vrd = QDir(quelle).entryList({QStringLiteral("tage_*.vrd")}, QDir::Files);
    for (const QString &name : vrd)
        groessen.append(QString(name).remove(QRegularExpression(QStringLiteral("\\D"))).toInt());
    std::sort(groessen.begin(), groessen.end());

    std::printf("Output run for %s, median of %d runs in ms (CPU, wall), beside remind -q -r on the same day\n",
                qPrintable(tag), laeufe);
    std::printf("In process: left out are the process start, loading the libraries, the Qt application, the window "
                "and its repaints (whole process: bench/prozess_vergleich.py); \"first\" is the first run of each "
                "file in this process\n");
    std::printf("%-8s %-10s %9s %9s %9s %7s %9s %9s %7s %6s %6s %6s\n", "records", "file", "first", "ours cpu",
                "rem cpu", "ratio", "ours wall", "rem wall", "ratio", "msgs", "due", "lines");
    for (int n : groessen) {
        const QString basis = quelle + QStringLiteral("/tage_") + QString::number(n);
        QFile due(basis + QStringLiteral(".due"));
        const int faellig = due.open(QIODevice::ReadOnly) ? due.readAll().trimmed().toInt() : -1;
        for (const bool gespeichert : {false, true}) {
            if ((gespeichert && nurGeneriert) || (!gespeichert && nurGespeichert))
                continue;
            if (gespeichert) {
                if (!gespeichertAmTag(basis + QStringLiteral(".vrd"))) {
                    std::fprintf(stderr, "could not save the data file of %d\n", n);
                    return 1;
                }
            } else {
                QFile::remove(DateiTermine);
                QFile::copy(basis + QStringLiteral(".vrd"), DateiTermine);
            }
            std::vector<double> unsereCpu, unsereWand, ihreCpu, ihreWand;
            int anzahl = 0, zeilen = 0;
            QString text;
            for (int i = 0; i < laeufe; ++i) {
                const Messung a = ausgabe(&anzahl, &text);
                const Messung b = remind(basis + QStringLiteral(".rem"), tag, &zeilen);
                unsereCpu.push_back(a.cpu);
                unsereWand.push_back(a.wand);
                ihreCpu.push_back(b.cpu);
                ihreWand.push_back(b.wand);
            }
            if (!textPraefix.isEmpty()) {
                QFile f(textPraefix + QString::number(n) + (gespeichert ? QStringLiteral("_saved.txt")
                                                                          : QStringLiteral("_generated.txt")));
                if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.flush())
                    std::fprintf(stderr, "could not write %s\n", qPrintable(f.fileName()));
            }
            const double ac = median(unsereCpu), bc = median(ihreCpu);
            const double aw = median(unsereWand), bw = median(ihreWand);
            std::printf("%-8d %-10s %9.1f %9.1f %9.1f %7.2f %9.1f %9.1f %7.2f %6d %6d %6d\n", n,
                        gespeichert ? "saved" : "generated", unsereWand.front(), ac, bc, ac / bc, aw, bw, aw / bw, anzahl, faellig, zeilen);
        }
    }
    return 0;
}
