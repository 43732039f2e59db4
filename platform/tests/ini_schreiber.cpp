// ini_schreiber – child process of the INI tests with many writers: writes
// count keys "<prefix><n>" with the value n*7 into one section of a file,
// the whole row <runden> times (default 1): each later round finds its
// values written and changes nothing. With <haltMs>, each write that
// changes the file works that long while it holds the lock (a busy loop
// before its new file takes the old one's place), as a slow write of a
// large file on a busy processor does. A refused write is told on standard
// error; the exit status is the number of them, at most 100.
#include "Profil.h"
#include "TextDatei.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 100;
    const int count = a[3].toInt();
    const int runden = a.size() > 4 ? a[4].toInt() : 1;
    const qint64 haltMs = a.size() > 5 ? a[5].toLongLong() : 0;
    if (haltMs > 0)
        TextDatei::setStoerung([haltMs](TextDatei::Schritt schritt, const QString &) {
            if (schritt == TextDatei::Schritt::Umbenennen) {
                QElapsedTimer uhr;
                uhr.start();
                while (uhr.elapsed() < haltMs) {
                }
            }
            return 0;
        });
    int failed = 0;
    for (int r = 0; r < runden; ++r)
        for (int i = 0; i < count; ++i) {
            QString meldung;
            if (Profil::write(a[1], QStringLiteral("Delvor"), a[2] + QString::number(i), QString::number(i * 7),
                              &meldung))
                continue;
            std::fprintf(stderr, "%s%d: %s\n", qPrintable(a[2]), i, qPrintable(meldung));
            ++failed;
        }
    return qMin(failed, 100);
}
