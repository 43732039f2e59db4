// bench_textlaenge – times the passes whose cost grows with the length of a
// text or a file: 1 MB of placeholders or of "%" through the placeholder
// expansion, a calendar file of 20,000 matching lines, and the load of a data
// file holding ten daily appointments of the year 0100. Runs in a private
// temporary folder.
#include "BenchHilfe.h"
#include "Datendatei.h"
#include "Kalenderdatei.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Best of a few runs, in milliseconds.
double bestes(int runden, const std::function<void()> &f)
{
    std::vector<qint64> zeiten;
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        zeiten.push_back(t.nsecsElapsed());
    }
    return *std::min_element(zeiten.begin(), zeiten.end()) / 1e6;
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
    Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 0)));

    qsizetype n = 0;
    const QString prozent(1 << 20, u'%');
    std::printf("1 MB \"%%\" durch VarioErsetzen: %.1f ms\n", bestes(3, [&] { n += VarioErsetzen(prozent).size(); }));
    std::printf("1 MB \"%%\" durch ReplaceNoCase: %.1f ms\n",
                bestes(3, [&] { n += ReplaceNoCase(prozent, QStringLiteral("%%"), QString()).size(); }));
    const QString datum = QStringLiteral("{datum}").repeated((1 << 20) / 7);
    std::printf("1 MB {datum} durch VarioErsetzen: %.1f ms\n", bestes(3, [&] { n += VarioErsetzen(datum).size(); }));

    QStringList dci{QStringLiteral("[Allgemein]"), QStringLiteral("TextVor=> "), QStringLiteral("TextNach= <"),
                    QStringLiteral("Info1=Heute:~"), QStringLiteral("Info2=~Ende"), QStringLiteral("[Daten]")};
    for (int i = 0; i < 20000; ++i)
        dci << QStringLiteral("15.03.2027 Eintrag %1 des Tages").arg(i);
    TextDatei::writeLines(dir.path() + QStringLiteral("/Gross.dci"), dci);
    std::printf("Kalenderdatei mit 20.000 passenden Zeilen, DciText: %.1f ms\n",
                bestes(3, [&] { n += DciText(QStringLiteral("Gross.dci"), QStringLiteral("15.03.2027")).size(); }));

    QStringList vrd{TerminDateiKopf()};
    for (int i = 0; i < 10; ++i)
        vrd << QStringLiteral("01000101-   -   -         1T  Alle   Täglich seit dem Jahr 100, Nummer %1").arg(i);
    // The load moves the cycles on in memory only: the file stays as written.
    TextDatei::writeLines(DateiTermine, vrd);
    std::printf("Zehn tägliche Termine aus dem Jahr 0100, TermineLaden: %.2f ms\n", bestes(5, [&] {
                    TerminListe liste;
                    TermineLaden(liste);
                    n += liste.ListeTermine.size();
                }));
    std::printf("(%lld)\n", static_cast<long long>(n));
    return 0;
}
