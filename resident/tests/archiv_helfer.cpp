// archiv_helfer – child process of the archive test: archives the expired
// appointments of the data file in the data folder the way one program does.
//   editor <data folder>: the editor's update of the list
//   online <data folder>: the online program's reading and advance
#include "Datendatei.h"
#include "OnlinePruefung.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // No OrdnerInit: nothing may be created beside this program.
    ordnerSub = a[2];
    ordnerDat = a[2];
    ordnerTmp = a[2];
    DateiPfadeSetzen();
    try {
        if (a[1] == QLatin1String("editor")) {
            TerminListe liste;
            liste.ListeTermine = TextDatei::readLines(DateiTermine).mid(1);
            liste.RebuildDisplayList();
            TermineUpdateInt(liste);
            return 0;
        }
        if (a[1] == QLatin1String("online")) {
            QStringList liste;
            if (Online::TermineLesen(DateiTermine, &liste) != Online::Lesen::Gelesen)
                return 1;
            Online::ZyklenFortschreiben(liste, Uhr::today());
            return 0;
        }
    } catch (...) {
        return 1;
    }
    return 2;
}
