// bench_einstellungen – the settings write path as a start uses it: many
// IniWrite calls into a Zuvrig.ini of some hundred lines, each one locking,
// reading and (where the value changes) rewriting the file. Wall time per
// call (the lock's wait is wall time), the median of the rounds. Then one
// write that finds a journal of many kept changes (each of its own key), and
// one that finds a journal of 200 MB that holds no change.
//
// usage: bench_einstellungen [--aufrufe 500] [--runden 7] [--ohne-nachtrag]
#include "BenchHilfe.h"
#include "Ini.h"
#include "Profil.h"
#include "Schichten.h"
#include "TextDatei.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    int aufrufe = 500;
    int runden = 7;
    bool nachtrag = true;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--ohne-nachtrag")
            nachtrag = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--aufrufe")
            aufrufe = QByteArray(argv[++i]).toInt();
        else if (QByteArray(argv[i]) == "--runden")
            runden = QByteArray(argv[++i]).toInt();
    }
    QTemporaryDir dir;
    privatesZuhause(dir.path());
    // Some hundred lines in several sections, as a settings file grows.
    QStringList zeilen;
    for (const char *abschnitt : {"Allgemein", "Verknüpfung", "Fehler", "Delvor"}) {
        zeilen << QStringLiteral("[%1]").arg(QString::fromUtf8(abschnitt));
        for (int k = 0; k < 60; ++k)
            zeilen << QStringLiteral("Schluessel%1=Wert %1 mit etwas Text").arg(k);
        zeilen << QString();
    }
    const QString datei = dir.path() + QStringLiteral("/Zuvrig.ini");
    TextDatei::writeLines(datei, zeilen);

    const auto wand = [&](const std::function<void(int)> &f) {
        std::vector<qint64> zeiten;
        for (int r = 0; r < runden; ++r) {
            QElapsedTimer uhr;
            uhr.start();
            for (int i = 0; i < aufrufe; ++i)
                f(i);
            zeiten.push_back(uhr.nsecsElapsed() / aufrufe);
        }
        return median(zeiten) * 1000.0; // µs a call
    };
    const double geaendert = wand([](int i) {
        IniWrite(QString(), QString(), QStringLiteral("Schluessel30"), QString::number(i % 2));
    });
    const double gleich = wand([](int) {
        IniWrite(QString(), QString(), QStringLiteral("Schluessel31"), QStringLiteral("fest"));
    });
    const double gelesen = wand([](int) { IniRead(QString(), QString(), QStringLiteral("Schluessel32")); });
    std::printf("IniWrite, Wert geändert:  %8.1f µs\n", geaendert);
    std::printf("IniWrite, Wert gleich:    %8.1f µs\n", gleich);
    std::printf("IniRead:                  %8.1f µs\n", gelesen);
    if (!nachtrag)
        return 0;

    // One write, its journal made first: ms, and whether it was written.
    bool geschrieben = false;
    const auto mitNachtrag = [&](const std::function<void(QFile &)> &fuellen) {
        TextDatei::writeLines(datei, zeilen);
        QFile nachtrag(Profil::nachtragsDatei(datei));
        if (!nachtrag.open(QIODevice::WriteOnly))
            return -1.0;
        fuellen(nachtrag);
        nachtrag.close();
        QElapsedTimer uhr;
        uhr.start();
        IniWrite(QString(), QString(), QStringLiteral("Schluessel30"), QStringLiteral("nach dem Nachtrag"), &geschrieben);
        const double ms = uhr.nsecsElapsed() / 1e6;
        QFile::remove(nachtrag.fileName());
        return ms;
    };
    for (const int n : {1000, 17190}) {
        const double ms = mitNachtrag([n](QFile &f) {
            for (int i = 0; i < n; ++i)
                f.write(QStringLiteral("Setzen [Delvor]Vorgemerkt%1=Wert %1\r\n").arg(i).toUtf8());
        });
        std::printf("Nachtrag mit %5d Änderungen: %8.1f ms (%s)\n", n, ms, geschrieben ? "geschrieben" : "abgewiesen");
    }
    const double gross = mitNachtrag([](QFile &f) {
        const QByteArray zeile = QByteArray(98, 'x') + "\r\n";
        QByteArray block;
        for (int i = 0; i < 10000; ++i)
            block += zeile;
        for (int i = 0; i < 200; ++i)
            f.write(block);
    });
    std::printf("Nachtrag von 200 MB ohne Änderung: %8.1f ms (%s)\n", gross, geschrieben ? "geschrieben" : "abgewiesen");
    return 0;
}
