// Dateien – files and paths.
#include "Dateien.h"

#include "Fehler.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Z_Alles.h"
#include "Z_String.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool trenner(QChar c) { return c == u'/' || c == u'\\'; }

QString ohneTrenner(QString p)
{
    if (p.size() > 1 && trenner(p.back()))
        p.chop(1);
    return p;
}

// The Windows mask "*.*" means every file; Qt's "*.*" would want a dot.
QString qtMaske(const QString &mask)
{
    const QString m = mask.trimmed();
    return m.isEmpty() || m == QLatin1String("*.*") ? QStringLiteral("*") : m;
}

QFileInfoList dateien(const QString &folder, const QString &mask, QDir::Filters filter)
{
    QDir dir(Pfad::findNoCase(folder));
    if (!dir.exists() || !dir.isReadable())
        FehlerAusloesen(FehlerNr::PfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"), folder);
    dir.setNameFilters({qtMaske(mask)});
    // Without QDir::CaseSensitive the masks match in any letter case.
    dir.setFilter(filter);
    dir.setSorting(QDir::Unsorted);
    return dir.entryInfoList();
}

// True when both paths name one file (same path, link or hard link).
bool gleicheDatei(const QString &a, const QString &b)
{
    struct stat sa{};
    struct stat sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

[[noreturn]] void schreibFehler(const QString &meldung, const QString &to)
{
    FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                    meldung.isEmpty() ? QStringLiteral("Fehler beim Zugriff auf Pfad/Datei") : meldung, to);
}

// True when both files hold the same bytes.
bool gleicherInhalt(const QString &a, const QString &b)
{
    QFile fa;
    QFile fb;
    int fehler = 0;
    if (!TextDatei::oeffnen(fa, a, QIODevice::ReadOnly, &fehler)
        || !TextDatei::oeffnen(fb, b, QIODevice::ReadOnly, &fehler) || fa.size() != fb.size())
        return false;
    char pa[65536];
    char pb[65536];
    for (;;) {
        const qint64 na = fa.read(pa, sizeof pa);
        const qint64 nb = fb.read(pb, sizeof pb);
        if (na < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (memcmp(pa, pb, size_t(na)) != 0)
            return false;
    }
}

} // namespace

void DateiKopieren(const QString &from, const QString &to)
{
    QFile in;
    int fehler = 0;
    if (!TextDatei::oeffnen(in, from, QIODevice::ReadOnly, &fehler)) {
        if (fehler == ENOENT)
            FehlerAusloesen(FehlerNr::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden"), from);
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, TextDatei::leseMeldung(from, fehler), from);
    }
    TextDatei::Schreiber out(to);
    if (!out.open())
        schreibFehler(out.meldung(), to);
    char puffer[65536];
    qint64 kopiert = 0;
    for (;;) {
        const qint64 n = in.read(puffer, sizeof puffer);
        if (n < 0)
            FehlerAusloesen(FehlerNr::PfadDateiZugriff, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"), from);
        if (n == 0)
            break;
        if (!out.write(puffer, n))
            schreibFehler(out.meldung(), to);
        kopiert += n;
    }
    // A source that shrank while it was read is not a whole copy.
    if (kopiert != QFileInfo(from).size())
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"), from);
    if (!out.commit())
        schreibFehler(out.meldung(), to);
    ZeitUebernehmen(from, to);
}

void ZeitUebernehmen(const QString &von, const QString &nach)
{
    struct stat st{};
    if (::stat(QFile::encodeName(von).constData(), &st) != 0)
        return;
    const timespec zeiten[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(nach).constData(), zeiten, 0);
}

namespace {

bool istPrivat(const QString &folder)
{
    struct stat st{};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
}

} // namespace

QString PathPart(const QString &path, int code)
{
    QString p = path.trimmed();
    // A switch is a "/" behind a blank; the blank stays with the path.
    const qsizetype schalter = p.indexOf(QLatin1String(" /"));
    if (schalter >= 0)
        p.truncate(schalter + 1);

    QString root;
    QString rest = p;
    if (p.size() >= 2 && p[1] == u':') {
        root = p.left(2);
        rest = p.mid(2);
    }
    if (rest.size() >= 2 && trenner(rest[0]) && trenner(rest[1])) {
        qsizetype erster = -1;
        for (qsizetype i = 3; i < rest.size(); ++i)
            if (trenner(rest[i])) {
                erster = i;
                break;
            }
        qsizetype zweiter = -1;
        if (erster >= 0)
            for (qsizetype i = erster + 1; i < rest.size(); ++i)
                if (trenner(rest[i])) {
                    zweiter = i;
                    break;
                }
        if (erster >= 0 && zweiter >= 0) {
            root += rest.left(zweiter);
            rest = rest.mid(zweiter);
        } else {
            root += rest;
            rest.clear();
        }
    }
    qsizetype letzter = -1;
    for (qsizetype i = rest.size() - 1; i >= 0; --i)
        if (trenner(rest[i])) {
            letzter = i;
            break;
        }
    const QString ordner = rest.left(letzter + 1);
    const QString name = rest.mid(letzter + 1);
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString ext = punkt < 0 ? QString() : name.mid(punkt + 1);
    const QString stamm = punkt < 0 ? name : name.left(punkt);

    switch (code) {
    case -2:
        return root;
    case -1: {
        const QString beide = root + ordner;
        if (beide.isEmpty())
            return {};
        if (beide == QLatin1String("/"))
            return beide; // the root folder of Linux stays a folder
        // Only a separator is cut: "\\server" and "C:" stay whole.
        return trenner(beide.back()) ? beide.left(beide.size() - 1) : beide;
    }
    case 0:
        return root + ordner;
    case 1:
        return stamm;
    case 2:
        return ext;
    case 3:
        return name;
    default:
        return {};
    }
}

QString FileFind(const QString &name)
{
    Sanduhr sanduhr;
    try {
        const QStringList ordner{ordnerDat, ordnerPrg, QDir::currentPath(), WindowsFolder(), SystemFolder()};
        for (const QString &o : ordner) {
            // The fixed tool folders of drives C: and H: do not exist here.
            if (o.isEmpty() || Pfad::isWindowsPath(o))
                continue;
            const QString kandidat = Pfad::join(o, name);
            if (FileExists(kandidat))
                return Pfad::findNoCase(kandidat);
        }
    } catch (const Fehler &) {
    }
    return {};
}

QString FilesCount(const QString &folder, const QString &masks, const QString &separator)
{
    const QString f = ohneTrenner(Pfad::normal(folder));
    const QStringList liste = (masks.isEmpty() ? QStringLiteral("*.*") : masks).split(u';');
    int anzahl = 0;
    QString namen;
    for (const QString &m : liste) {
        if (m.trimmed().isEmpty())
            continue;
        for (const QFileInfo &fi : dateien(f, m, QDir::Files | QDir::Hidden | QDir::System)) {
            ++anzahl;
            namen += fi.fileName() + separator;
        }
    }
    return separator.isEmpty() ? QString::number(anzahl) : namen;
}

int FileCopy2(const QString &source, const QString &target, const QString &mask, bool move, const QString &logFile)
{
    const QString quelle = ohneTrenner(Pfad::normal(source));
    const QString ziel = ohneTrenner(Pfad::normal(target));
    const QString maske = mask.isEmpty() ? QStringLiteral("*.*") : mask;
    const bool log = !logFile.trimmed().isEmpty();
    if (log)
        UseLog(QStringLiteral("-- FileCopy2: ") + quelle + QStringLiteral(" || ") + ziel + QStringLiteral(" || ") + maske
                   + QStringLiteral(" || Move ") + WahrheitsText(move) + u' ' + QString(50, u'-'),
               logFile);
    const QString zielOrdner = Pfad::findNoCase(ziel);
    int anzahl = 0;
    for (const QFileInfo &fi : dateien(quelle, maske, QDir::Files)) {
        const QString von = fi.filePath();
        // An existing file of that name in any letter case is the one replaced.
        const QString nach = Pfad::findNoCase(Pfad::join(zielOrdner, fi.fileName()));
        if (gleicheDatei(von, nach))
            continue; // the only copy: neither copied onto itself nor deleted
        DateiKopieren(von, nach);
        if (log)
            UseLog(QStringLiteral("-   Q: ") + von + QStringLiteral(" || ") + QString::number(fi.size())
                       + QStringLiteral(" Bytes"),
                   logFile);
        const QFileInfo kopie(nach);
        // Counted only when whole: the size for a copy, every byte before the
        // source of a move is deleted.
        const bool ganz = kopie.isFile() && kopie.size() == QFileInfo(von).size()
                          && (!move || gleicherInhalt(von, nach));
        if (log)
            UseLog(QStringLiteral("-   Z: ") + nach + QStringLiteral(" || ")
                       + (kopie.isFile() ? QString::number(kopie.size()) + QStringLiteral(" Bytes")
                                         : QStringLiteral("fehlt !!!")),
                   logFile);
        if (!ganz) {
            // A copy that is not whole is taken away again; the source stays.
            if (kopie.isFile() && !gleicheDatei(von, nach))
                QFile::remove(nach);
            FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                            QStringLiteral("Die Kopie '") + nach + QStringLiteral("' ist nicht vollständig, '") + von
                                + QStringLiteral("' bleibt erhalten."),
                            nach);
        }
        ++anzahl;
        if (move && !gleicheDatei(von, nach) && !QFile::remove(von))
            FehlerAusloesen(FehlerNr::ZugriffVerweigert, QStringLiteral("Zugriff verweigert"), von);
    }
    return anzahl;
}

void File_Bak(const QString &path, int mode)
{
    DebugLog(QStringLiteral(" File_Bak: Init '") + path + QStringLiteral("' ") + QString::number(mode));
    Sanduhr sanduhr;
    try {
        const QString datei = Pfad::findNoCase(path);
        const QFileInfo fi(datei);
        if (!fi.isFile() || fi.size() < 150)
            return;
        const QString ordner = TempOrdner();
        if (ordner.isEmpty()) {
            DebugLog(QStringLiteral(" File_Bak: kein temporärer Ordner, die alte Sicherung bleibt"));
            return;
        }
        const QString bak = ordner + u'/' + PathPart(path, 1) + QStringLiteral(".bak");
        DebugLog(QStringLiteral(" File_Bak: New Bak '") + bak + QStringLiteral("' "));
        if (mode == 1 && FileExists(datei)) {
            // The new backup is copied whole before it replaces the old one,
            // so at every moment one backup exists.
            DebugLog(QStringLiteral(" File_Bak: Copy '") + path + QStringLiteral("' -> '") + bak + u'\'');
            DateiKopieren(datei, bak);
        } else if (QFileInfo::exists(bak) || QFileInfo(bak).isSymLink()) {
            DebugLog(QStringLiteral(" File_Bak: Kill old '") + bak + QStringLiteral("' "));
            QFile::remove(bak);
        }
    } catch (const Fehler &) {
    }
}

QString TempOrdner()
{
    const QString t = ohneTrenner(Pfad::normal(ordnerTmp));
    if (istPrivat(t))
        return t;
    return SpezialOrdner::privateTempFolder();
}
