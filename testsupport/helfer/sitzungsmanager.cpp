// sitzungsmanager – a test's session manager in a process of its own, so the
// test can kill it under a program (FremdeSitzung): writes its address for
// SESSION_MANAGER as its first line, "angemeldet" once a program has
// registered, and serves that program until it is killed or its parent ends.
// The line "speichern" on its input sends the program a logout's request to
// save, without leave to ask ("speichern fragen": with it); "gesendet"
// answers once it is sent.
#include "Schichten.h"
#include "TestSitzung.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    // Never outlives the test that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    TestSitzung sitzung;
    if (!sitzung.laeuft())
        return 1;
    std::printf("%s\n", qPrintable(sitzung.adresse()));
    std::fflush(stdout);
    if (!sitzung.warteAufAnmeldung(60000))
        return 2;
    std::printf("angemeldet\n");
    std::fflush(stdout);
    for (;;) {
        sitzung.bedienen(100);
        pollfd eingabe{STDIN_FILENO, POLLIN, 0};
        if (::poll(&eingabe, 1, 0) <= 0)
            continue;
        char zeile[64];
        if (!std::fgets(zeile, sizeof zeile, stdin))
            return 0; // the test has gone
        const bool fragen = std::strcmp(zeile, "speichern fragen\n") == 0;
        if (fragen || std::strcmp(zeile, "speichern\n") == 0) {
            sitzung.speichernVerlangen(fragen);
            std::printf("gesendet\n");
            std::fflush(stdout);
        }
    }
}
