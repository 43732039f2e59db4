// tag_prozess – one day's selection as a whole process, as the output
// program makes it: read the data file, bring the cycles up to date in
// memory (no archive), pick the appointments reported on the day, expand the
// formulas of their messages and print "dd.mm.yyyy text" per line (UTF-8).
// For the whole-process comparison with remind (bench/prozess_vergleich.py).
//
// usage: tag_prozess [--tag yyyy-mm-dd] [--allgemein] FILE.vrd
// --allgemein decodes and keeps every line (the general path) instead of the
// lines that may be due. Settings and folders are those below $HOME: run it
// with HOME set to a private folder.
#include "BenchHilfe.h"
#include "Schichten.h"
#include "Datendatei.h"
#include "Formel.h"
#include "Tagestermine.h"
#include "Uhr.h"
#include "Zyklus.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    QDate tag(2027, 3, 15);
    bool allgemein = false;
    QString datei;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--tag" && i + 1 < argc)
            tag = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
        else if (a == "--allgemein")
            allgemein = true;
        else
            datei = QFile::decodeName(a);
    }
    if (datei.isEmpty() || !tag.isValid()) {
        std::fprintf(stderr, "usage: tag_prozess [--tag yyyy-mm-dd] [--allgemein] FILE.vrd\n");
        return 2;
    }
    privatesZuhause(QDir::homePath());
    Uhr::setFixed(QDateTime(tag, QTime(8, 0)));

    QStringList zeilen;
    const bool gelesen = allgemein ? TerminZeilenLesen(datei, &zeilen) : TagesZeilenLesen(datei, tag, &zeilen);
    if (!gelesen) {
        std::fprintf(stderr, "%s: nicht lesbar\n", qPrintable(datei));
        return 1;
    }
    if (!zeilen.isEmpty())
        zeilen.removeFirst(); // header
    if (qEnvironmentVariableIsSet("BENCH_ZAEHLEN"))
        std::fprintf(stderr, "%lld Zeilen behalten\n", static_cast<long long>(zeilen.size()));
    try {
        TermineUpdateZyk(zeilen, 0);
    } catch (...) {
        // Skipped as the output run skips it: the lines after it stay as they are.
    }
    const QString tagesText = TermineDesTages(zeilen, tag, 0);
    QString aus;
    qsizetype a = 0;
    while (a < tagesText.size()) {
        qsizetype z = tagesText.indexOf(QLatin1String("\r\n"), a);
        if (z < 0)
            z = tagesText.size();
        const QString datum = tagesText.mid(a, 10);
        aus += datum + u' ' + FormelnAuswerten(tagesText.mid(a + 11, z - a - 11), tag, datum) + u'\n';
        a = z + 2;
    }
    const QByteArray bytes = aus.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    prozessEnde(0);
}
