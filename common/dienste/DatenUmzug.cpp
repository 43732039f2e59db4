// DatenUmzug – the one-time move of an older installation's data into the
// data folder, run once per settings file from OrdnerInit.
#include "DatenUmzug.h"

#include "Dateien.h"
#include "Ini.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "SpezialOrdner.h"
#include "Z_Alles.h"

#include <QDir>

namespace {

const char *const kMarker = "Update_2006_12";

// In this order; the folder lines count the same names.
const QStringList &umzugsListe()
{
    static const QStringList liste{QStringLiteral("Delvor.vrd"), QStringLiteral("Delvor.dat"),
                                   QStringLiteral("Delvor.Txt"), QStringLiteral("Delvor.old"),
                                   QStringLiteral("Formeln.txt"), QStringLiteral("*.daz"),
                                   QStringLiteral("*.dci"), QStringLiteral("e*.ini")};
    return liste;
}

QString ordnerZeile(const QString &art, const QString &ordner)
{
    const QString maske = umzugsListe().join(u';');
    return art + QStringLiteral(" || Ordner: '") + ordner + QStringLiteral("' || Maske: ")
           + FilesCount(ordner, maske, QString()) + QStringLiteral("x ") + maske + QStringLiteral(" || Dateien: ")
           + FilesCount(ordner, maske, QStringLiteral(";"));
}

bool haeltDatei(const QString &ordner)
{
    return !ordner.isEmpty() && !QDir(Pfad::findNoCase(ordner)).entryList(QDir::Files).isEmpty();
}

} // namespace

void DatenUmzug()
{
    if (!IniRead(QString(), QStringLiteral("Delvor"), QLatin1String(kMarker), QString()).isEmpty())
        return;

    // 1. The old data folder.
    QString alt = IniRead(ordnerDat + QStringLiteral("/NetWatch.ini"), QStringLiteral("Ordner"),
                          QStringLiteral("DirData"), QString());
    if (alt.isEmpty())
        alt = IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("DirData"), QString());
    alt = Pfad::normal(ReplaceNoCase(alt, QStringLiteral("{appdir}"), ordnerPrg));
    if (alt.size() > 1 && alt.endsWith(u'/'))
        alt.chop(1);
    if (!haeltDatei(alt)) {
        alt = ordnerPrg;
        if (alt.isEmpty())
            alt = SpezialOrdner::programFolder();
    }

    const QString log = ordnerUpdateLog;
    // 2. and 3.
    UseLog(QStringLiteral("--> Update Start #2006.12 für ") + SpezialOrdner::programName() + QStringLiteral(" Version: ")
               + QStringLiteral("%1.%2.%3").arg(DELVOR_VERSION_MAJOR).arg(DELVOR_VERSION_MINOR).arg(DELVOR_VERSION_PATCH)
               + QStringLiteral(" || Ordner.prg: ") + SpezialOrdner::programFolder(),
           log);
    UseLog(ordnerZeile(QStringLiteral("Ordner.alt"), alt), log);
    UseLog(ordnerZeile(QStringLiteral("Ordner.neu"), ordnerDat), log);

    // 4. A failure ends the move here; the marker stays unset and the move is
    // tried again at the next start. FileCopy2 never copies a file onto itself,
    // so an old folder that is the data folder moves (and deletes) nothing.
    for (const QString &name : umzugsListe())
        FileCopy2(alt, ordnerDat, name, true, log);

    // 5. to 7.
    IniWrite(QString(), QStringLiteral("Delvor"), QLatin1String(kMarker), QStringLiteral("Done"));
    UseLog(ordnerZeile(QStringLiteral("Ordner.alt"), alt), log);
    UseLog(ordnerZeile(QStringLiteral("Ordner.neu"), ordnerDat), log);
    UseLog(QStringLiteral("Update Ende ") + QString(99, u'-'), log);
}
