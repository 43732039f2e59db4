// austausch_schreiber – child process of the exchange file tests: appends
// records to an exchange file one by one, as the editor's save does.
//   austausch_schreiber <file> <first> <count>
// appends records first … first + count - 1 and ends.
//   austausch_schreiber "" kinder [laenge]
// reads lines of a file and a number n from its standard input; for each it
// starts a child process that appends records n, n + 1, … to that file
// until it is killed, writes
// the child's process id in a line as soon as the child runs, waits until the child has ended and
// writes "tot" in a line when a signal ended it, else "ende" and its code. Each child costs a fork, not a program start, so
// a test can kill a thousand appends in a few seconds.
// Record i is AustauschRecord(i, laenge).
#include "AustauschRecord.h"
#include "Schichten.h"
#include "Terminaustausch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int anhaengen(const QString &datei, int erste, int anzahl, int laenge = kAustauschLaenge)
{
    for (int i = erste; i < erste + anzahl; ++i) {
        QString meldung;
        if (!Terminaustausch::anhaengen(datei, AustauschRecord(i, laenge), &meldung)) {
            std::fprintf(stderr, "%s\n", meldung.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    if (argc < 3)
        return 2;
    if (std::strcmp(argv[2], "kinder") != 0)
        return argc < 4 ? 2 : anhaengen(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    const int laenge = argc > 3 ? std::atoi(argv[3]) : kAustauschLaenge;
    char zeile[4096];
    while (std::fgets(zeile, sizeof zeile, stdin)) {
        char *blank = std::strrchr(zeile, ' ');
        if (!blank)
            return 2;
        *blank = '\0';
        const QString datei = QString::fromLocal8Bit(zeile);
        const int erste = std::atoi(blank + 1);
        int laeuft[2];
        if (::pipe(laeuft) != 0)
            return 1;
        std::fflush(stdout);
        const pid_t kind = ::fork();
        if (kind < 0)
            return 1;
        if (kind == 0) {
            ::close(laeuft[0]);
            const bool gemeldet = ::write(laeuft[1], "l", 1) == 1;
            ::close(laeuft[1]);
            ::_exit(gemeldet ? anhaengen(datei, erste, 1 << 30, laenge) : 1);
        }
        ::close(laeuft[1]);
        char c = 0;
        if (::read(laeuft[0], &c, 1) != 1)
            return 1;
        ::close(laeuft[0]);
        std::printf("%d\n", int(kind));
        std::fflush(stdout);
        int stand = 0;
        if (::waitpid(kind, &stand, 0) == kind && WIFSIGNALED(stand))
            std::puts("tot");
        else
            std::printf("ende %d\n", WIFEXITED(stand) ? WEXITSTATUS(stand) : -1);
        std::fflush(stdout);
    }
    return 0;
}
