// Ordner – folder set-up.
#include "Ordner.h"

#include "Fehler.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Pfad.h"
#include "SpezialOrdner.h"
#include "Umgebung.h"
#include "Weitergabe.h"
#include "Z_Alles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ordnerPrg;
QString ordnerSub;
QString ordnerDat;
QString ordnerTmp;
QString ordnerCfg;
QString ordnerDatParam;
QString ordnerDatHerkunft;
QString ordnerUpdateLog;
QString DebugFile;

namespace {

OrdnerKopierHook g_kopieren = nullptr;
OrdnerUmzugHook g_umzug = nullptr;

void kopieren(const QString &from, const QString &to)
{
    if (g_kopieren)
        g_kopieren(from, to);
}

// One trailing separator of either kind removed.
QString stripOne(QString p)
{
    if (p.size() > 1 && (p.endsWith(u'\\') || p.endsWith(u'/')))
        p.chop(1);
    return p;
}

bool holdsFile(const QString &folder)
{
    return !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

template<typename F>
void skipping(F step)
{
    try {
        step();
    } catch (const Fehler &) {
    }
}

} // namespace

void OrdnerKopierHookSetzen(OrdnerKopierHook hook) { g_kopieren = hook; }
void OrdnerUmzugHookSetzen(OrdnerUmzugHook hook) { g_umzug = hook; }

QString GetSpecialFolder(int csidl)
{
    // A home that is not known has no folders below it (never the root's).
    const QString home = SpezialOrdner::homeFolder();
    const auto darunter = [&home](const QString &name) { return home.isEmpty() ? home : home + name; };
    switch (csidl) {
    case 0:
        return darunter(QStringLiteral("/Desktop"));
    case 5:
        return home;
    case 26:
        return SpezialOrdner::appDataFolder();
    case 28: {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        return stripOne(xdg.isEmpty() ? darunter(QStringLiteral("/.local/share")) : xdg);
    }
    case 36:
        return SpezialOrdner::windowsFolder();
    case 37:
        return SpezialOrdner::systemFolder();
    default:
        return {};
    }
}

QString WindowsFolder() { return SpezialOrdner::windowsFolder(); }
QString SystemFolder() { return SpezialOrdner::systemFolder(); }

void OrdnerInit()
{
    // 1. Settings folder.
    skipping([] {
        ordnerSub = GetSpecialFolder(26);
        ordnerSub = ordnerSub.isEmpty() ? SpezialOrdner::programFolder() : ordnerSub + QStringLiteral("/Zuvrigs-Zovaderov");
    });
    // 2. A new settings folder takes the settings files of the Windows folder.
    skipping([] {
        if (holdsFile(ordnerSub))
            return;
        QDir().mkpath(ordnerSub);
        const QString win = GetSpecialFolder(36);
        if (win.isEmpty())
            return;
        for (const char *name : {"Zuvrig.ini", "Zuvr_Prn.ini"}) {
            const QString from = Pfad::findNoCase(win + u'/' + QLatin1String(name));
            // Each copy whole or not at all, through the checked write.
            if (QFileInfo(from).isFile())
                skipping([&] { kopieren(from, ordnerSub + u'/' + QLatin1String(name)); });
        }
    });
    // 3. Temporary folder.
    skipping([] {
        QString tmp = IniRead(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("TmpSrv"), QString());
        if (tmp.isEmpty())
            tmp = Umgebung::value(QStringLiteral("Tmp"));
        if (tmp.isEmpty())
            tmp = Umgebung::value(QStringLiteral("Temp"));
        if (tmp.isEmpty())
            tmp = SpezialOrdner::privateTempFolder();
        ordnerTmp = stripOne(Pfad::normal(tmp));
    });
    // 4. Program folder.
    skipping([] {
        QString prg = SpezialOrdner::programFolder();
        if (prg.size() <= 2)
            prg = QDir::currentPath();
        if (prg.size() <= 2)
            prg = IniRead(QString(), QString(), QStringLiteral("Dir"), QString());
        if (prg.size() <= 2)
            prg = IniRead(QString(), QString(), QStringLiteral("OrdnerPrg"), QString());
        ordnerPrg = stripOne(Pfad::normal(prg));
        IniWeitergeben(IniWeitergaben::OrdnerPrg, ordnerPrg);
    });
    // 5. Data folder from the command line, once per process.
    skipping([] {
        const QString cmd = Kommandozeile::text();
        if (cmd.toLower().contains(QLatin1String("/ordnerdat=")) && ordnerDatParam.isEmpty()) {
            ParamSplit(cmd, QString());
            ordnerDatParam = ParamValue(QStringLiteral("OrdnerDat="));
            ordnerDatHerkunft = QStringLiteral("Per Parameter übergeben /OrdnerDat=´") + ordnerDatParam + QStringLiteral("´");
        }
    });
    // 6. Data folder.
    skipping([] {
        QString dat = ordnerDatParam;
        if (dat.isEmpty()) {
            dat = IniReadDefault(QString(), QString(), QStringLiteral("OrdnerDat"), QString());
            if (!dat.isEmpty() && ordnerDatHerkunft.isEmpty())
                ordnerDatHerkunft = QStringLiteral("Per Ini gesetzt: ") + dat;
        }
        if (dat.isEmpty()) {
            dat = QStringLiteral("{AppDir}/Daten");
            if (ordnerDatHerkunft.isEmpty())
                ordnerDatHerkunft = QStringLiteral("Per default unterhalb des Programm-Ordners gesetzt: ") + dat;
        }
        dat = stripOne(Pfad::normal(ReplaceNoCase(dat, QStringLiteral("{AppDir}"), ordnerPrg)));
        ordnerDat = dat;
        IniWrite(QString(), QString(), QStringLiteral("OrdnerDat#"), ordnerDat);
        ordnerCfg = ordnerDat;
        ordnerDatHerkunft.replace(u'´', u'"');
    });
    // 7. Log of the data move.
    ordnerUpdateLog = ordnerDat + QStringLiteral("/Debug_Update.log");
    // 8. to 11. From here failures reach the caller.
    const auto makeDataFolder = [] {
        if (!QFileInfo(ordnerDat).isDir() && !QDir().mkpath(ordnerDat))
            FehlerAusloesen(FehlerNr::PfadDateiZugriff, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"),
                            ordnerDat);
    };
    makeDataFolder();
    if (g_umzug)
        g_umzug();
    makeDataFolder();
    DebugFile = ordnerDat + QStringLiteral("/Debug.txt");
}

void OrdnerSicherstellen()
{
    if (!ordnerSub.isEmpty())
        return;
    try {
        OrdnerInit();
    } catch (const Fehler &) {
    }
}

void OrdnerZuruecksetzen()
{
    for (QString *v : {&ordnerPrg, &ordnerSub, &ordnerDat, &ordnerTmp, &ordnerCfg, &ordnerDatParam,
                       &ordnerDatHerkunft, &ordnerUpdateLog, &DebugFile})
        v->clear();
}

QString GetProgramFolder(const QString &section, const QString &kind)
{
    const auto read = [&](const char *key) {
        return IniRead(QStringLiteral("Zuvrig.ini"), section, QLatin1String(key), QString());
    };
    const bool data = (kind.toLower() + QStringLiteral("   ")).startsWith(QLatin1String("dat"));
    QString result;
    if (!data) {
        result = read("ordnerPrg");
        if (result.isEmpty())
            result = read("Dir");
    } else {
        for (const char *key : {"ordnerDat#", "ordnerDat", "DirData", "ordnerPrg", "Dir"}) {
            result = read(key);
            if (!result.isEmpty())
                break;
        }
        if (result.contains(QLatin1String("{AppDir}"), Qt::CaseInsensitive))
            result = ReplaceNoCase(result, QStringLiteral("{AppDir}"), stripOne(Pfad::normal(read("OrdnerPrg"))));
    }
    return stripOne(Pfad::normal(result));
}

void ChangeToProgramFolder()
{
    QDir::setCurrent(ordnerPrg);
}
