// termin_helfer – child process of the archive and data file tests.
//   archiv <data folder> <prefix> <count>: archives count texts for one date.
//   speichern <data folder> <records>: saves two different lists of that many
//   records in turn, forever; prints "gespeichert" after the first save.
//   index <data folder> <count>: shows "{index:Parallel,1,1000000}" count times.
#include "Datendatei.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "Uhr.h"
#include "Zyklus.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

namespace {

void pfadeSetzen(const QString &ordner)
{
    // No OrdnerInit: nothing may be created beside this program.
    ordnerSub = ordner;
    ordnerDat = ordner;
    ordnerTmp = ordner;
    DateiPfadeSetzen();
}

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    pfadeSetzen(a[2]);
    if (a[1] == QLatin1String("archiv")) {
        if (a.size() < 5)
            return 2;
        int fehler = 0;
        for (int i = 0; i < a[4].toInt(); ++i)
            if (!AbgelaufenesSpeichern(QStringLiteral("24.12.2026"), a[3] + QString::number(i)))
                ++fehler;
        return fehler == 0 ? 0 : 1;
    }
    if (a[1] == QLatin1String("index")) {
        for (int i = 0; i < a[3].toInt(); ++i)
            VarioErsetzen(QStringLiteral("{index:Parallel,1,1000000}"));
        return 0;
    }
    if (a[1] == QLatin1String("speichern")) {
        const int anzahl = a[3].toInt();
        for (qint64 runde = 0;; ++runde) {
            TerminListe liste;
            for (int i = 0; i < anzahl; ++i)
                liste.ListeTermine.append(QStringLiteral("20270101-   -   -         -   Alle   Runde %1 Termin %2")
                                              .arg(runde % 2)
                                              .arg(i, 6, 10, QLatin1Char('0')));
            liste.RebuildDisplayList();
            if (!TermineSpeichern(liste))
                return 1;
            if (runde == 0) {
                std::puts("gespeichert");
                std::fflush(stdout);
            }
        }
    }
    return 2;
}
