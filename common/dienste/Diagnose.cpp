// Diagnose – the diagnostic report and the debug log's header.
#include "Diagnose.h"

#include "Benutzer.h"
#include "Dateien.h"
#include "Fehler.h"
#include "FehlerBericht.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Namen.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "Regional.h"
#include "SpezialOrdner.h"
#include "Statistik.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "ZahlText.h"
#include "Zahlformat.h"
#include "Zufall.h"
#include "Zustand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr const char *kZeitFormat = "dd.MM.yyyy HH:mm:ss";

std::function<DiagnoseFakten()> &faktenQuelle()
{
    static std::function<DiagnoseFakten()> q;
    return q;
}

DiagnoseFakten fakten()
{
    DiagnoseFakten f;
    if (faktenQuelle())
        Ueberspringen([&] { f = faktenQuelle()(); });
    return f;
}

QString wahr(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false !"); }

QString gepolstert(const QString &text, int breite) { return text.left(breite).leftJustified(breite, u' '); }

QString zeitText(const QDateTime &t) { return t.toString(QLatin1String(kZeitFormat)); }

// Seconds from the file's date to now, as a short duration.
QString alter(const QFileInfo &info) { return DurationText(double(info.lastModified().secsTo(Uhr::now())), 1); }

// The regional plain text of a moment: short date and long time.
QString regionalerZeitText(const QDateTime &t)
{
    return Regional::datumKurz(t.date()) + u' ' + t.time().toString(QStringLiteral("HH:mm:ss"));
}

// A number as the runtime writes a single-precision value: at most seven
// significant digits, the regional decimal separator.
QString einfachText(double wert)
{
    return QString::number(wert, 'g', 7).replace(u'.', Regional::dezimalzeichen());
}

Trennzeichen regionaleTrennzeichen() { return {Regional::dezimalzeichen(), Regional::gruppenzeichen()}; }

// Write test in a folder: "$<random>.txt" with Schreibtest in section
// Allgemein, read back with "?" as default; the file (and the settings
// store's lock beside it) removed again.
QString schreibtest(const QString &ordner)
{
    const int sekunden = Uhr::time().msecsSinceStartOfDay() / 1000;
    const QString datei = ordner + QStringLiteral("/$") + QString::number(Zufall::between(0, sekunden))
                          + QStringLiteral(".txt");
    const QString wert = QString::number(sekunden);
    QString gelesen = QStringLiteral("?");
    Ueberspringen([&] {
        IniWrite(datei, QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), wert);
        gelesen = IniRead(datei, QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), QStringLiteral("?"));
    });
    QFile::remove(datei);
    QFile::remove(datei + QStringLiteral(".lock"));
    return wahr(gelesen == wert);
}

// The parts of the report, each line in its own step.
class Bericht
{
public:
    void zeile(const std::function<QString()> &f)
    {
        Ueberspringen([&] { m_text += kCrLf + f(); });
    }
    void ueberschrift(const QString &titel)
    {
        m_text += kCrLf;
        m_text += kCrLf + titel;
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace

void setDiagnoseFakten(std::function<DiagnoseFakten()> quelle) { faktenQuelle() = std::move(quelle); }

QString FileInfoLine(const QString &label, const QString &path, bool toLog)
{
    const QString quoted = u'\'' + path + u'\'';
    QString info;
    if (FileExists(path)) {
        const QFileInfo fi(Pfad::findNoCase(path));
        info = quoted + QStringLiteral(" | exist=true | ") + Zahlformat(double(fi.size()), QStringLiteral("#,##0"))
               + QStringLiteral(" Bytes | ") + zeitText(fi.lastModified()) + QStringLiteral(" | Alter: ")
               + alter(fi);
    } else {
        info = quoted + QStringLiteral(" | exist=false !");
    }
    const QString l = label.isEmpty() ? gepolstert(PathPart(path, 3), 12) : label;
    if (toLog)
        DebugLog(l.trimmed() + u' ' + info);
    return l + u' ' + info;
}

QString GetFileVersion(const QString &path)
{
    const QString echt = QFileInfo(path).canonicalFilePath();
    const QString name = QFileInfo(echt.isEmpty() ? path : echt).fileName();
    const qsizetype so = name.lastIndexOf(QLatin1String(".so."));
    if (so < 0)
        return QStringLiteral("?");
    QString version;
    for (QChar c : name.mid(so + 4)) {
        if (!c.isDigit() && c != u'.')
            break;
        version += c;
    }
    if (version.isEmpty())
        return QStringLiteral("?");
    if (version.startsWith(u'0'))
        version.remove(0, 1);
    if (version.endsWith(u'.'))
        version.chop(1);
    return version;
}

QString WindowsVersion(const WindowsVersionsInfo &info)
{
    const double v = info.major + info.minor / 100.0;
    auto ab = [v](double grenze) { return v >= grenze - 1e-9; };
    QString name;
    switch (info.plattform) {
    case 0:
        name = QStringLiteral("3.1 Win32s");
        break;
    case 1:
        name = ab(4.1) ? QStringLiteral("98") : QStringLiteral("95");
        break;
    case 2:
        if (ab(7))
            name = QStringLiteral("'Win_") + QString::number(info.major) + u'\'';
        else if (ab(6))
            name = QStringLiteral("Vista");
        else if (ab(5.01))
            name = QStringLiteral("XP");
        else if (ab(5))
            name = QStringLiteral("2000");
        else
            name = QStringLiteral("NT");
        break;
    default:
        name = QStringLiteral("Win ID#") + QString::number(info.plattform);
    }
    QString sp = info.servicePack;
    if (const qsizetype nul = sp.indexOf(QChar(0)); nul >= 0)
        sp.truncate(nul);
    sp = sp.trimmed().toLower();
    const qint64 build = info.plattform == 1 ? (info.build & 0xFFFF) : info.build;
    return (name + u' ' + sp).trimmed() + u' ' + QString::number(info.major) + u'.'
           + QStringLiteral("%1").arg(info.minor, 2, 10, QLatin1Char('0')) + u'.'
           + QStringLiteral("%1").arg(build, 4, 10, QLatin1Char('0'));
}

QString WindowsVersion() { return QString(); }

QString SystemVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" | ") + QSysInfo::kernelType() + u' '
           + QSysInfo::kernelVersion() + QStringLiteral(" | ") + QSysInfo::currentCpuArchitecture();
}

QList<Modul> Modultabelle()
{
    QList<Modul> tabelle;
    QSet<QString> gesehen;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return tabelle;
    const QList<QByteArray> zeilen = maps.readAll().split('\n');
    for (const QByteArray &z : zeilen) {
        const qsizetype slash = z.indexOf('/');
        if (slash < 0)
            continue;
        const QString pfad = QString::fromLocal8Bit(z.mid(slash)).trimmed();
        if (!QFileInfo(pfad).fileName().startsWith(QLatin1String("libQt6")) || gesehen.contains(pfad))
            continue;
        gesehen.insert(pfad);
        tabelle.append({pfad, 0, QStringLiteral(QT_VERSION_STR)});
    }
    return tabelle;
}

QString ModulZeile(const Modul &modul)
{
    const QString name = gepolstert(PathPart(modul.pfad, 3), 15) + u'\t';
    const QFileInfo fi(modul.pfad);
    if (!fi.exists() || fi.isDir())
        return name + QStringLiteral("     ? nicht gefunden !");
    QString version = GetFileVersion(modul.pfad).trimmed();
    if (version.isEmpty())
        version = QStringLiteral("?");
    QString abweichung;
    if (modul.groesse > 0 && fi.size() < modul.groesse)
        abweichung += QStringLiteral(" (soll=") + QString::number(modul.groesse) + QStringLiteral(" <!!!)");
    if (modul.groesse > 0 && fi.size() > modul.groesse)
        abweichung += QStringLiteral(" (soll=") + QString::number(modul.groesse) + QStringLiteral(" >!)");
    // Versions compare as text, character by character by code.
    const int vergleich = QString::compare(version, modul.minimum, Qt::CaseSensitive);
    if (vergleich < 0)
        abweichung += QStringLiteral(" (soll=") + modul.minimum + QStringLiteral(" <!!!)");
    if (vergleich > 0)
        abweichung += QStringLiteral(" (soll=") + modul.minimum + QStringLiteral(" >!)");
    QString zeile = name + zeitText(fi.lastModified()) + QStringLiteral("   ")
                    + NumberRightAligned(double(fi.size()), QStringLiteral("0000000")) + QStringLiteral(" Bytes")
                    + QStringLiteral("   Version ") + version;
    if (!abweichung.isEmpty())
        zeile += QStringLiteral("     ") + abweichung.trimmed();
    return zeile;
}

QString DebugInfos()
{
    Bericht b;
    const DiagnoseFakten f = fakten();
    const QDateTime jetzt = Uhr::now();

    // Program, version, user, system.
    const QString programm = ordnerPrg + u'/' + SpezialOrdner::programName();
    b.zeile([&] {
        return QStringLiteral("Programm: ") + (f.titel.isEmpty() ? SpezialOrdner::programName() : f.titel)
               + QStringLiteral(" | ") + programm;
    });
    b.zeile([&] {
        if (VerTextDotted.isEmpty())
            VersionInit();
        QString z = QStringLiteral("Version: ") + VerTextDotted;
        const QFileInfo fi(programm);
        if (fi.isFile())
            z += QStringLiteral(" | vom: ") + zeitText(fi.lastModified()) + QStringLiteral(" | Alter: ") + alter(fi)
                 + QStringLiteral(" | Größe: ") + QString::number(fi.size()) + QStringLiteral(" Bytes");
        return z;
    });
    b.zeile([] {
        return QStringLiteral("User: '") + UserName() + QStringLiteral("' | GUID: '") + UserGuid()
               + QStringLiteral("' | Login: '") + LoginName() + u'\'';
    });
    b.zeile([] { return QStringLiteral("System: ") + SystemVersion(); });

    // Folders.
    b.ueberschrift(QStringLiteral("*** Ordner-Übersicht ***"));
    b.zeile([] { return QStringLiteral("Aktuell    '") + QDir::currentPath() + QStringLiteral("' [$CurDir]"); });
    b.zeile([] { return QStringLiteral("Programm   '") + ordnerPrg + QStringLiteral("' [ordnerPrg] "); });
    b.zeile([] { return QStringLiteral("Daten.Sub  '") + ordnerSub + QStringLiteral("' ; [ordnerSub] Zuvrig.ini"); });
    b.zeile([] {
        return QStringLiteral("Daten      '") + ordnerDat
               + QStringLiteral("' ; [ordnerDat] Delvor.vrd;Delvor.old;Delvor.txt;Delvor.dat;*.daz;*.dci");
    });
    if (!ordnerDatParam.isEmpty())
        b.zeile([] {
            return QStringLiteral("Daten.Para '") + ordnerDatParam + QStringLiteral("' ; [ordnerDat] per Parameter gesetzt");
        });
    b.zeile([] { return QStringLiteral("Konfig     '") + ordnerCfg + QStringLiteral("' ; [ordnerCfg] ***unused***"); });
    b.zeile([] { return QStringLiteral("Temporär   '") + ordnerTmp + QStringLiteral("' ; [ordnerTmp] "); });
    b.zeile([] { return QStringLiteral("Windows    '") + WindowsFolder() + u'\''; });
    b.zeile([] { return QStringLiteral("System     '") + SystemFolder() + u'\''; });
    b.zeile([] { return QStringLiteral("Command$   '") + Kommandozeile::text() + u'\''; });

    // Settings files.
    b.ueberschrift(QStringLiteral("*** Datei-Übersicht ***"));
    b.zeile([] { return FileInfoLine(QString(), ordnerSub + QStringLiteral("/Zuvrig.ini"), false); });
    b.zeile([] { return FileInfoLine(QString(), ordnerSub + QStringLiteral("/Zuvr_Prn.ini"), false); });

    // Checks.
    b.ueberschrift(QStringLiteral("*** Kontrollen ***"));
    b.zeile([] {
        const double drittel = 10000.0 / 3;
        const QString schlicht = ZahlAlsText(drittel).replace(u',', Regional::dezimalzeichen());
        const QString formatiert = Zahlformat(drittel, QStringLiteral("0,000.0"), regionaleTrennzeichen());
        return QStringLiteral("Check-Num    : ") + schlicht + QStringLiteral(" IsNum=")
               + wahr(schlicht.left(8) == QLatin1String("3333,333")) + QStringLiteral(" | ") + formatiert
               + QStringLiteral(" IsNum=") + wahr(formatiert == QLatin1String("3.333,3"));
    });
    if (f.druckerDa)
        b.zeile([&] {
            return QStringLiteral("Check-Font   : ") + QString::number(f.schriftenBildschirm)
                   + QStringLiteral(" x Screen | ") + QString::number(f.schriftenDrucker)
                   + QStringLiteral(" x Printer (") + f.druckerName + u')'
                   + (qint64(f.schriftenBildschirm) * f.schriftenDrucker <= 0 ? QStringLiteral(" !") : QString());
        });
    b.zeile([&] {
        return QStringLiteral("Check-Scr.Pix: ") + QString::number(f.breitePixel) + QStringLiteral(" x ")
               + QString::number(f.hoehePixel) + QStringLiteral(" Pix")
               + (f.breitePixel < 800 || f.hoehePixel < 600 ? QStringLiteral("!") : QString());
    });
    b.zeile([&] {
        const double m = (f.twipsProPixelX + f.twipsProPixelY) / 2;
        const double dpi = 1440 * std::pow(m, -1.0);
        auto ausserhalb = [](double t) { return t < 12 || t > 15; };
        return QStringLiteral("Check-Scr.DPI: ") + einfachText(f.twipsProPixelX) + u'x' + einfachText(f.twipsProPixelY)
               + QStringLiteral(" TpP = ") + Zahlformat(dpi, QStringLiteral("0")) + QStringLiteral(" DPI")
               + (ausserhalb(f.twipsProPixelX) || ausserhalb(f.twipsProPixelY) ? QStringLiteral("!") : QString());
    });
    b.zeile([&] {
        return QStringLiteral("Check-Zeit   : formatiert='") + zeitText(jetzt) + u' '
               + Namen::wochentag(jetzt.date().dayOfWeek()) + QStringLiteral("' | unformatiert='")
               + regionalerZeitText(jetzt) + QStringLiteral("' | IsDate=") + wahr(jetzt.isValid());
    });
    b.zeile([] { return QStringLiteral("Check-Wrt.prg: ") + ordnerPrg + QStringLiteral(" | write=") + schreibtest(ordnerPrg); });
    b.zeile([] {
        const QString probe = NewGuid();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), probe);
        const QString gelesen = IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"),
                                        QStringLiteral("?"));
        return QStringLiteral("Check-Wrt.ini: ") + ordnerSub + QStringLiteral("/Zuvrig.ini | write=")
               + wahr(gelesen == probe);
    });
    b.zeile([] { return QStringLiteral("Check-Wrt.dat: ") + ordnerDat + QStringLiteral(" | write=") + schreibtest(ordnerDat); });
    b.zeile([] { return QStringLiteral("Check-Wrt.tmp: ") + ordnerTmp + QStringLiteral(" | write=") + schreibtest(ordnerTmp); });
    b.zeile([] { return QStringLiteral("Readonly     : ") + (Readonly ? QStringLiteral("true !") : QStringLiteral("false")); });
    b.zeile([] { return QStringLiteral("Sys UpTime   : ") + DurationText(Uhr::systemLaufzeitMs() / 1000.0, 1); });
    b.zeile([] {
        auto stat = [](const char *key) { return IniRead(QString(), QString(), QString::fromLatin1(key), QString()); };
        return QStringLiteral("Stat         : ") + stat("Stat_StartFirst") + QStringLiteral(" · ")
               + Zahlformat(Val(stat("Stat_Starts")), QStringLiteral("#,##0")) + QStringLiteral("x · ")
               + Zahlformat(Val(stat("Stat_RunMinutes")) / 60, QStringLiteral("#,##0")) + u'h';
    });

    // The libraries loaded.
    b.ueberschrift(QStringLiteral("*** Module (DLLs, OCXs) Übersicht ***"));
    QList<Modul> module;
    Ueberspringen([&] { module = Modultabelle(); });
    for (const Modul &m : module)
        b.zeile([&] { return ModulZeile(m); });
    return b.text();
}

QStringList DebugLogKopf()
{
    QStringList z;
    z << QString() << QString(1500, u'=') << QString()
      << QStringLiteral("Das Debug-Logbuch enthält Hinweise zum internen Ablauf des Programms.")
      << QStringLiteral("Die Daten sollen helfen Probleme zu lösen und sind nur für den Notfall gedacht.") << QString()
      << QStringLiteral("Sie können nach Absprache die Datei") << DebugFile
      << QStringLiteral("als eMail-Anhang an ") + HerstellerSupportMail() + QStringLiteral(" senden.") << QString()
      << QStringLiteral("Datei erstellt am ") + regionalerZeitText(Uhr::now()) << QString() << QString(1500, u'-');
    QString bericht;
    Ueberspringen([&] { bericht = DebugInfos(); });
    z << bericht.split(kCrLf);
    z << QString(1500, u'-') << QString() << QStringLiteral("System-Datum/Zeit\tSys-Tick\tProzedur");
    return z;
}

QString DebugLogBefehl(const QString &text)
{
    QString t = text;
    if (t == QLatin1String("clr")) {
        Ueberspringen([] {
            QFile datei;
            int fehler = 0;
            if (!DebugFile.isEmpty()
                && TextDatei::oeffnen(datei, Pfad::findNoCase(DebugFile), QIODevice::WriteOnly | QIODevice::Truncate,
                                      &fehler))
                datei.close();
        });
        t = QStringLiteral("inf");
    }
    if (t == QLatin1String("inf")) {
        Ueberspringen([] {
            if (!DebugFile.isEmpty())
                TextDatei::appendLines(Pfad::findNoCase(DebugFile), DebugLogKopf());
        });
        t.clear();
    }
    return t;
}

void DiagnoseEinrichten()
{
    FehlerBerichtDiagnoseSetzen(DebugInfos);
    setDebugLogBefehle(DebugLogBefehl);
}
