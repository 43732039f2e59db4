// editor_prozess – the editor's load of the data file on the day as a whole
// process, without the window: read, convert, cycles moved on with the
// expired ones archived (Delvor.old, Abgelaufenes.dci), sorted, checked.
// Prints the number of appointments kept. Left out: the window and its list.
// For the whole-process comparison with remind (bench/prozess_vergleich.py).
//
// usage: editor_prozess [--tag yyyy-mm-dd]
// Reads $HOME/Delvor.vrd; settings, archive and folders are those below
// $HOME: run it with HOME set to a private folder prepared for the run.
#include "BenchHilfe.h"
#include "Schichten.h"
#include "Datendatei.h"
#include "TerminListe.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    QDate tag(2027, 3, 15);
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--tag")
            tag = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
    if (!tag.isValid()) {
        std::fprintf(stderr, "usage: editor_prozess [--tag yyyy-mm-dd]\n");
        return 2;
    }
    privatesZuhause(QDir::homePath());
    Uhr::setFixed(QDateTime(tag, QTime(8, 0)));
    TerminListe liste;
    if (!TermineLaden(liste))
        return 1;
    std::printf("%lld\n", static_cast<long long>(liste.ListeTermine.size()));
    prozessEnde(0);
}
