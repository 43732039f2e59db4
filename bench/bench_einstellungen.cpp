// bench_einstellungen – the settings write path as a start uses it: many
// IniWrite calls into a Zuvrig.ini of some hundred lines, each one locking,
// reading and (where the value changes) rewriting the file. Wall time per
// call (the lock's wait is wall time), the median of the rounds.
//
// usage: bench_einstellungen [--aufrufe 500] [--runden 7]
#include "BenchHilfe.h"
#include "Ini.h"
#include "Schichten.h"
#include "TextDatei.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    int aufrufe = 500;
    int runden = 7;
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
    return 0;
}
