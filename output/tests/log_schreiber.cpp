// log_schreiber – child process of the log book delete test: appends count
// lines "Neu i" to a log file through UseLog, as the dialling dialog logs its
// calls, pause milliseconds apart. Prints "bereit" after the first one.
//   log_schreiber <log file> <count> [pause]
#include "Protokoll.h"
#include "Schichten.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    const int anzahl = a[2].toInt();
    const int pause = a.size() > 3 ? a[3].toInt() : 0;
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0 && pause > 0)
            QThread::msleep(pause);
        UseLog(QStringLiteral("Neu %1").arg(i), a[1]);
        if (i == 0) {
            std::puts("bereit");
            std::fflush(stdout);
        }
    }
    return 0;
}
