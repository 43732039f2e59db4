// TextDatei – reading and writing text files in the system's code page.
#include "TextDatei.h"

#include "Codepage.h"
#include "Dateirechte.h"
#include "Zeilen.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <ctime>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace TextDatei {

namespace {

Stoerung &stoerung()
{
    static Stoerung s;
    return s;
}

int gestoert(Schritt schritt, const QString &path)
{
    return stoerung() ? stoerung()(schritt, path) : 0;
}

QByteArray nativ(const QString &path) { return QFile::encodeName(path); }

// Writes all bytes, going on after a short write or a signal; errno of the
// failure, 0 when all landed.
int allesSchreiben(int fd, const char *data, qint64 size, const QString &path)
{
    if (const int e = gestoert(Schritt::Schreiben, path)) {
        // Part of it lands, as on a disk that fills up.
        const qint64 teil = size / 2;
        if (teil > 0 && ::write(fd, data, size_t(teil)) < 0)
            return errno;
        return e;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

int syncen(int fd, Schritt schritt, const QString &path)
{
    if (const int e = gestoert(schritt, path))
        return e;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

int schliessen(int fd, const QString &path)
{
    const int e = gestoert(Schritt::Schliessen, path);
    if (::close(fd) != 0 && errno != EINTR)
        return errno;
    return e;
}

// Syncs the folder of path, so a rename in it survives a power failure.
int ordnerSyncen(const QString &path)
{
    if (const int e = gestoert(Schritt::OrdnerSync, path))
        return e;
    const QString ordner = QFileInfo(path).absolutePath();
    const int fd = ::open(nativ(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be opened for reading cannot be synced either
    int e = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        e = errno;
    ::close(fd);
    return e;
}

constexpr int kTempZeichen = 6; // the letters and digits after ".~"
// Names drawn for a temporary file before a write gives up: each is taken
// only by a file that stands there, so a folder full of them ends the write.
constexpr int kTempVersucheMax = 100;
// A temporary file that is to take an old file's access is its writer's
// alone until it has it.
constexpr mode_t kTempModus = 0600;
// Links followed one after the other before a chain counts as a circle, as
// the system counts them.
constexpr int kVerweiseMax = 40;

// Whether name is "<ziel>.~" and six letters or digits: a temporary file of
// a write to ziel. An empty ziel stands for any target.
bool tempNameVon(QByteArrayView name, QByteArrayView ziel)
{
    const qsizetype rumpf = name.size() - kTempZeichen - 2;
    if (rumpf < 1 || (!ziel.isEmpty() && (rumpf != ziel.size() || !name.startsWith(ziel))))
        return false;
    if (name[rumpf] != '.' || name[rumpf + 1] != '~')
        return false;
    return std::all_of(name.begin() + rumpf + 2, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes from folder the regular files of this user whose names are
// temporary files of a write to ziel (any target when ziel is empty) that
// gehoert (when given) takes, and that were not changed for mindestAlterSek
// seconds; returns their paths.
QStringList alteTempDateienLoeschen(const QString &folder, QByteArrayView ziel, int mindestAlterSek,
                                    const TextDatei::TempAuswahl &gehoert = {})
{
    QStringList entfernt;
    const QByteArray ordner = nativ(folder);
    DIR *d = ::opendir(ordner.constData());
    if (!d)
        return entfernt;
    // File times come from the system's clock, not from the program's.
    const time_t jetzt = ::time(nullptr);
    while (const dirent *e = ::readdir(d)) {
        const QByteArrayView name(e->d_name);
        if (!tempNameVon(name, ziel) || (gehoert && !gehoert(name.first(name.size() - kTempZeichen - 2), name)))
            continue;
        struct stat st{};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid() || jetzt - st.st_mtime < mindestAlterSek)
            continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0)
            entfernt << QDir(folder).filePath(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    return entfernt;
}

// A name for a temporary file beside ziel: "<ziel>.~" and six letters or digits.
QString tempName(const QString &ziel)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = ziel + QStringLiteral(".~");
    for (int i = 0; i < kTempZeichen; ++i)
        name += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen - 1))]);
    return name;
}

QString rechteGrund(const QString &was)
{
    return QStringLiteral("die Zugriffsrechte der alten Datei können der neuen nicht mitgegeben werden: ") + was;
}

QString attributName(const QByteArray &name)
{
    return name == Dateirechte::kZugriffsliste
               ? QStringLiteral("die Zugriffsliste")
               : QStringLiteral("das erweiterte Attribut '") + QString::fromUtf8(name) + u'\'';
}

// What of the old file's access could not be given to the new one, in German.
QString rechteFehlschlag(const Dateirechte::Ergebnis &e)
{
    using Art = Dateirechte::Ergebnis::Art;
    const QString warum = QStringLiteral(" (") + fehlerGrund(e.fehler) + u')';
    switch (e.art) {
    case Art::NeueUnlesbar:
        return QStringLiteral("die erweiterten Attribute der neuen Datei lassen sich nicht lesen") + warum;
    case Art::NichtEntfernbar:
        return attributName(e.attribut) + QStringLiteral(" der neuen Datei lässt sich nicht entfernen") + warum;
    case Art::NichtSetzbar:
        return attributName(e.attribut) + QStringLiteral(" lässt sich nicht setzen") + warum;
    case Art::Gegeben:
    case Art::Modus:
    case Art::Besitzer:
    case Art::Abweichung:
        break;
    }
    return QStringLiteral("die neue Datei hätte andere Rechte oder Attribute als die alte");
}

} // namespace

QString fehlerGrund(int fehler)
{
    switch (fehler) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("der Datenträger ist voll");
    case kDateiSchreibgeschuetzt:
        return QStringLiteral("die Datei ist schreibgeschützt");
    case kNichtGleichwertig:
        return QStringLiteral("eine neue Datei an ihrer Stelle hätte nicht ihren Besitzer und ihre Rechte");
    case kRechteNichtUebertragbar:
        return QStringLiteral("die Zugriffsrechte der alten Datei können der neuen nicht mitgegeben werden");
    case EOPNOTSUPP:
        return QStringLiteral("das Dateisystem kann das nicht");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return QStringLiteral("es fehlt die Berechtigung");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ihr Ordner fehlt");
    case EISDIR:
        return QStringLiteral("an ihrer Stelle steht ein Ordner");
    case kPipe:
        return QStringLiteral("an ihrer Stelle steht eine benannte Pipe (FIFO)");
    case kSocket:
        return QStringLiteral("an ihrer Stelle steht ein Socket");
    case kGeraet:
        return QStringLiteral("an ihrer Stelle steht ein Gerät");
    case EIO:
        return QStringLiteral("der Datenträger meldet einen Lese- oder Schreibfehler");
    case EEXIST:
        return QStringLiteral("eine Datei dieses Namens ist schon da");
    case ELOOP:
        return QStringLiteral("ihre Verknüpfungen führen im Kreis");
    case ENAMETOOLONG:
        return QStringLiteral("ihr Name ist zu lang");
    default:
        return QStringLiteral("der Datenträger meldet den Fehler Nr. %1").arg(fehler);
    }
}

namespace {

QString meldungMitGrund(const QString &path, const QString &grund)
{
    return QStringLiteral("Die Datei '") + path + QStringLiteral("' konnte nicht geschrieben werden: ") + grund + u'.';
}

// What the folder of path refused when a write there failed with fehler: to
// make a new file in it, or to put one in place of path. Other failures are
// the medium's, told by fehlerGrund.
enum class OrdnerSchritt { Anlegen, Ersetzen };
QString ordnerGrund(const QString &path, int fehler, OrdnerSchritt schritt)
{
    if (fehler != EACCES && fehler != EPERM)
        return fehlerGrund(fehler);
    const QString ordner = QFileInfo(path).absolutePath();
    return schritt == OrdnerSchritt::Anlegen
               ? QStringLiteral("es fehlt die Berechtigung, im Ordner '") + ordner
                     + QStringLiteral("' neue Dateien anzulegen")
               : QStringLiteral("es fehlt die Berechtigung, die Datei im Ordner '") + ordner
                     + QStringLiteral("' zu ersetzen");
}

} // namespace

QString fehlerMeldung(const QString &path, int fehler) { return meldungMitGrund(path, fehlerGrund(fehler)); }

QString leseMeldung(const QString &path, int fehler)
{
    return QStringLiteral("Die Datei '") + path + QStringLiteral("' konnte nicht gelesen werden: ")
           + fehlerGrund(fehler) + u'.';
}

bool oeffnen(QFile &datei, const QString &path, QIODevice::OpenMode modus, int *fehler)
{
    int flags = O_RDONLY;
    if (modus & QIODevice::WriteOnly)
        flags = ((modus & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY) | O_CREAT;
    if (modus & QIODevice::Truncate)
        flags |= O_TRUNC;
    if (modus & QIODevice::Append)
        flags |= O_APPEND;
    const int fd = oeffnen(path, flags, fehler);
    if (fd < 0)
        return false;
    if (!datei.open(fd, modus, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *fehler = EIO;
        return false;
    }
    return true;
}

int keineDatei(mode_t modus)
{
    if (S_ISREG(modus))
        return 0;
    if (S_ISDIR(modus))
        return EISDIR;
    if (S_ISFIFO(modus))
        return kPipe;
    if (S_ISSOCK(modus))
        return kSocket;
    return kGeraet;
}

int oeffnen(const QString &path, int flags, int *fehler, mode_t modus)
{
    const QByteArray p = nativ(path);
    const auto verweigert = [&](int e) {
        *fehler = e;
        return -1;
    };
    // What stands there is looked at before it is opened: a device may act
    // on an open alone.
    struct stat st{};
    if (::stat(p.constData(), &st) == 0)
        if (const int art = keineDatei(st.st_mode))
            return verweigert(art);
    if (const int e = gestoert(Schritt::Geprueft, path))
        return verweigert(e);
    // Put there meanwhile, a FIFO is opened without waiting for its other
    // end, and refused below.
    const int fd = ::open(p.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, modus);
    if (fd < 0) {
        const int e = errno;
        // A FIFO opened for writing without a reader, a device without its
        // driver: what stands there says more than the errno.
        if (::stat(p.constData(), &st) == 0)
            if (const int art = keineDatei(st.st_mode))
                return verweigert(art);
        return verweigert(e);
    }
    int e = 0;
    if (::fstat(fd, &st) != 0)
        e = errno;
    else
        e = keineDatei(st.st_mode);
    if (e == 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
            e = errno;
    }
    if (e != 0) {
        ::close(fd);
        return verweigert(e);
    }
    *fehler = 0;
    return fd;
}

void setStoerung(Stoerung s) { stoerung() = std::move(s); }

Schreiber::Schreiber(const QString &path, Ersatz ersatz)
    : m_ziel(path), m_ersatz(ersatz)
{
    // A link is followed: the file it points to is the one replaced, or
    // made where it is missing.
    const QFileInfo fi(path);
    if (!fi.isSymLink())
        return;
    if (fi.exists()) {
        m_ziel = fi.canonicalFilePath();
        return;
    }
    const QString ziel = schreibZiel(path, &m_zielFehler);
    if (!ziel.isEmpty())
        m_ziel = ziel;
}

Schreiber::~Schreiber() { verwerfen(); }

void Schreiber::verwerfen()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(nativ(m_temp).constData());
        m_temp.clear();
    }
}

bool Schreiber::scheitern(int fehler, const QString &grund)
{
    verwerfen();
    if (m_fehler == 0) {
        m_fehler = fehler;
        m_grund = grund.isEmpty() ? fehlerGrund(fehler) : grund;
        m_meldung = meldungMitGrund(m_ziel, m_grund);
    }
    return false;
}

bool Schreiber::open()
{
    if (m_zielFehler != 0)
        return scheitern(m_zielFehler);
    if (m_ziel.isEmpty())
        return scheitern(ENOENT);
    struct stat st{};
    if (::stat(nativ(m_ziel).constData(), &st) == 0) {
        // A folder, FIFO, socket or device in its place stays as it is.
        if (const int art = keineDatei(st.st_mode))
            return scheitern(art);
        // Read-only as the user sees it: no write bit, or no write access.
        if ((st.st_mode & 0222) == 0)
            return scheitern(kDateiSchreibgeschuetzt);
        if (::access(nativ(m_ziel).constData(), W_OK) != 0)
            return scheitern(errno == EROFS ? EROFS : kDateiSchreibgeschuetzt);
        if (m_ersatz == Ersatz::Gleichwertig && st.st_nlink > 1)
            return scheitern(kNichtGleichwertig);
        m_zugriff = std::make_unique<Dateirechte::Zugriff>();
        if (!m_zugriff->lesen(m_ziel, st)) {
            const int e = errno;
            return scheitern(kRechteNichtUebertragbar,
                             rechteGrund(QStringLiteral("ihre erweiterten Attribute lassen sich nicht lesen (")
                                         + fehlerGrund(e) + u')'));
        }
    }
    if (const int e = gestoert(Schritt::Oeffnen, m_ziel))
        return scheitern(e, ordnerGrund(m_ziel, e, OrdnerSchritt::Anlegen));
    // What a write of this target that was killed half-way left beside it
    // goes first; a write of it running now is never touched.
    const QFileInfo ziel(m_ziel);
    alteTempDateienLoeschen(ziel.absolutePath(), nativ(ziel.fileName()), kTempMindestAlterSek);
    for (int versuch = 0; versuch < kTempVersucheMax; ++versuch) {
        const QString name = tempName(m_ziel);
        // New files get 0666 less the umask, as any file the program makes.
        // One that is to take an old file's access is this user's alone
        // until its bytes are written and it has that access: a folder's
        // default access list gives no one else a way in meanwhile.
        const int fd = ::open(nativ(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              m_zugriff ? kTempModus : 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = name;
            return true;
        }
        if (errno != EEXIST) {
            // The write makes a new file beside the target: a folder that
            // takes none refuses it, however writable the target is.
            const int e = errno;
            return scheitern(e, ordnerGrund(m_ziel, e, OrdnerSchritt::Anlegen));
        }
    }
    return scheitern(EEXIST);
}

bool Schreiber::zugriffUebernehmen()
{
    if (const int e = gestoert(Schritt::Rechte, m_ziel))
        return scheitern(kRechteNichtUebertragbar, rechteGrund(fehlerGrund(e)));
    using Art = Dateirechte::Ergebnis::Art;
    const Dateirechte::Ergebnis e = m_zugriff->geben(
        m_fd, m_ersatz == Ersatz::Gleichwertig ? Dateirechte::Besitz::Gleich : Dateirechte::Besitz::Behalten);
    switch (e.art) {
    case Art::Gegeben:
        return true;
    case Art::Modus:
        return scheitern(e.fehler);
    case Art::Besitzer:
        return scheitern(kNichtGleichwertig);
    case Art::NeueUnlesbar:
    case Art::NichtEntfernbar:
    case Art::NichtSetzbar:
    case Art::Abweichung:
        break;
    }
    return scheitern(kRechteNichtUebertragbar, rechteGrund(rechteFehlschlag(e)));
}

bool Schreiber::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return false;
    if (const int e = allesSchreiben(m_fd, data, size, m_ziel))
        return scheitern(e);
    return true;
}

bool Schreiber::commit()
{
    if (m_fd < 0)
        return false;
    // The access after the last byte, for a write clears the set-id bits
    // and file capabilities; the sync then keeps bytes and access alike.
    if (m_zugriff && !zugriffUebernehmen())
        return false;
    if (const int e = syncen(m_fd, Schritt::Sync, m_ziel))
        return scheitern(e);
    const int fd = m_fd;
    m_fd = -1;
    if (const int e = schliessen(fd, m_ziel))
        return scheitern(e);
    if (const int e = gestoert(Schritt::Umbenennen, m_ziel))
        return scheitern(e, ordnerGrund(m_ziel, e, OrdnerSchritt::Ersetzen));
    if (::rename(nativ(m_temp).constData(), nativ(m_ziel).constData()) != 0) {
        // A folder with the sticky bit lets no one replace another's file.
        const int e = errno;
        return scheitern(e, ordnerGrund(m_ziel, e, OrdnerSchritt::Ersetzen));
    }
    m_temp.clear();
    m_ersetzt = true;
    // The new content is in place; a folder that cannot be synced is still
    // reported, for a power failure could take the rename back.
    if (const int e = ordnerSyncen(m_ziel))
        return scheitern(e);
    return true;
}

QStringList alteTempDateienEntfernen(const QString &folder, int mindestAlterSek)
{
    if (folder.isEmpty())
        return {};
    return alteTempDateienLoeschen(folder, {}, mindestAlterSek);
}

QStringList alteTempDateienEntfernen(const QString &folder, const TempAuswahl &gehoert, int mindestAlterSek)
{
    if (folder.isEmpty())
        return {};
    return alteTempDateienLoeschen(folder, {}, mindestAlterSek, gehoert);
}

QString stand(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1:%2:%3.%4:%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_size);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool readBytes(const QString &path, QByteArray *bytes, int *fehler)
{
    bytes->clear();
    int e = 0;
    const int fd = oeffnen(path, O_RDONLY, &e);
    if (fd >= 0) {
        // At once where the size is known; a file that grows meanwhile is
        // read on to its end.
        struct stat st{};
        qint64 n = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
        bytes->resize(qsizetype(std::max<qint64>(n, 0) + 1));
        qsizetype gelesen = 0;
        for (;;) {
            if (gelesen == bytes->size())
                bytes->resize(bytes->size() * 2);
            n = ::read(fd, bytes->data() + gelesen, size_t(bytes->size() - gelesen));
            if (n > 0) {
                gelesen += qsizetype(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            e = n < 0 ? errno : 0;
            break;
        }
        ::close(fd);
        bytes->resize(e == 0 ? gelesen : 0);
    }
    if (fehler)
        *fehler = e;
    return e == 0;
}

bool letzteZeileOffen(QByteArrayView bytes)
{
    return !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
}

QString readAll(const QString &path, bool *ok, int *fehler)
{
    QByteArray bytes;
    const bool gelesen = readBytes(path, &bytes, fehler);
    if (ok)
        *ok = gelesen;
    return Codepage::decode(bytes);
}

QStringList readLines(const QString &path, bool *ok, int *fehler)
{
    QByteArray bytes;
    const bool read = readBytes(path, &bytes, fehler);
    if (ok)
        *ok = read;
    if (!read)
        return {};
    return zeilenAus(bytes);
}

bool readBytes(int fd, qint64 hoechstens, QByteArray *bytes, bool *mehr, int *fehler)
{
    bytes->clear();
    *mehr = false;
    *fehler = 0;
    // One byte beyond the bound tells a file that holds more; the room
    // grows from the size the file has now.
    const qint64 grenze = hoechstens + 1;
    struct stat st{};
    const qint64 jetzt = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    QByteArray puffer(qsizetype(std::clamp<qint64>(jetzt + 1, 1, grenze)), Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == puffer.size()) {
            if (gelesen >= grenze)
                break;
            puffer.resize(qsizetype(std::min<qint64>(2 * qint64(puffer.size()), grenze)));
        }
        const ssize_t n = ::pread(fd, puffer.data() + gelesen, size_t(puffer.size() - gelesen), off_t(gelesen));
        if (n > 0) {
            gelesen += qsizetype(n);
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        *fehler = errno;
        return false;
    }
    if (gelesen > hoechstens) {
        *mehr = true;
        return true;
    }
    puffer.truncate(gelesen);
    *bytes = std::move(puffer);
    return true;
}

bool ersetzenIn(int fd, const QString &path, const QByteArray &bytes, const QByteArray &alt, QString *meldung,
                bool *unversehrt)
{
    const auto scheitern = [&](int e, bool geaendert) {
        bool zurueck = !geaendert;
        // The old bytes take no more room than they had.
        if (geaendert)
            zurueck = ::lseek(fd, 0, SEEK_SET) == 0 && allesSchreiben(fd, alt.constData(), alt.size(), QString()) == 0
                      && ::ftruncate(fd, off_t(alt.size())) == 0 && ::fsync(fd) == 0;
        if (unversehrt)
            *unversehrt = zurueck;
        if (meldung)
            *meldung = fehlerMeldung(path, e);
        return false;
    };
    if (bytes.size() > alt.size()) {
        if (const int e = ::posix_fallocate(fd, 0, off_t(bytes.size())); e != 0 && e != EOPNOTSUPP && e != EINVAL)
            return scheitern(e, false);
    }
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return scheitern(errno, false);
    if (const int e = allesSchreiben(fd, bytes.constData(), bytes.size(), path))
        return scheitern(e, true);
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        return scheitern(errno, true);
    if (const int e = syncen(fd, Schritt::Sync, path))
        return scheitern(e, true);
    if (unversehrt)
        *unversehrt = true;
    return true;
}

QStringList zeilenAus(QByteArrayView bytes)
{
    // Split on the bytes and decode each line on its own: the same lines as
    // splitLines(readAll()), without the whole text in between (CR and LF
    // are single bytes in Windows-1252).
    QStringList lines;
    lines.reserve(qsizetype(std::count(bytes.cbegin(), bytes.cend(), '\n')) + 1);
    Zeilen::jede(bytes, [&](QByteArrayView zeile) { lines.append(Codepage::decode(zeile)); });
    return lines;
}

QString schreibZiel(const QString &path, int *fehler)
{
    *fehler = 0;
    QByteArray p = nativ(QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + u'/' + path);
    for (int verweis = 0; verweis < kVerweiseMax; ++verweis) {
        struct stat st{};
        if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return QFile::decodeName(p);
        char ziel[PATH_MAX];
        const ssize_t n = ::readlink(p.constData(), ziel, sizeof ziel);
        if (n < 0)
            return QFile::decodeName(p); // gone meanwhile: a file is made in its place
        if (size_t(n) == sizeof ziel) {
            *fehler = ENAMETOOLONG;
            return QString();
        }
        // A relative link counts from the folder it lies in.
        const QByteArray z(ziel, n);
        p = z.startsWith('/') ? z : p.left(p.lastIndexOf('/') + 1) + z;
    }
    *fehler = ELOOP;
    return QString();
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *meldung)
{
    Schreiber s(path);
    const bool ok = s.open() && s.write(bytes.constData(), bytes.size()) && s.commit();
    if (!ok && meldung)
        *meldung = s.meldung();
    return ok;
}

namespace {

// Gives the temporary file the name ziel only while that name is free: EEXIST
// when it is taken. Where the file system has no such rename, the file gets
// ziel as a second name and then loses its first one.
int ohneErsetzenBenennen(const QString &temp, const QString &ziel)
{
    if (const int e = gestoert(Schritt::Umbenennen, ziel))
        return e;
    const QByteArray von = nativ(temp);
    const QByteArray nach = nativ(ziel);
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(von.constData(), nach.constData()) != 0)
        return errno;
    ::unlink(von.constData());
    return 0;
}

} // namespace

namespace {

// The access of the file at pfad, for a new file that is to have no more:
// nullopt where pfad names no regular file or its access cannot be read.
std::optional<Dateirechte::Zugriff> zugriffVonDatei(const QString &pfad)
{
    struct stat st{};
    Dateirechte::Zugriff zugriff;
    if (pfad.isEmpty() || ::stat(nativ(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || !zugriff.lesen(pfad, st))
        return std::nullopt;
    return zugriff;
}

// Gives the new file (fd, all its bytes written) the access of vorbild; a
// file whose access cannot be given stays its writer's alone. 0, or the
// errno of a file that cannot even be kept so.
int zugriffOderPrivat(int fd, const std::optional<Dateirechte::Zugriff> &vorbild, const QString &path)
{
    if (vorbild && gestoert(Schritt::Rechte, path) == 0 && vorbild->geben(fd, Dateirechte::Besitz::Gruppe).gegeben())
        return 0;
    // The mode also shuts the access list's named entries out, through its mask.
    return ::fchmod(fd, kTempModus) == 0 ? 0 : errno;
}

} // namespace

bool writeNew(const QString &path, const QByteArray &bytes, QString *meldung, int *fehler, const QString &zugriffVon)
{
    QString temp;
    const auto scheitern = [&](int e, const QString &grund = QString()) {
        if (!temp.isEmpty())
            ::unlink(nativ(temp).constData());
        if (meldung)
            *meldung = meldungMitGrund(path, grund.isEmpty() ? fehlerGrund(e) : grund);
        if (fehler)
            *fehler = e;
        return false;
    };
    if (fehler)
        *fehler = 0;
    // A name that is taken costs no write.
    struct stat st{};
    if (::lstat(nativ(path).constData(), &st) == 0)
        return scheitern(EEXIST);
    if (const int e = gestoert(Schritt::Oeffnen, path))
        return scheitern(e, ordnerGrund(path, e, OrdnerSchritt::Anlegen));
    const QFileInfo ziel(path);
    alteTempDateienLoeschen(ziel.absolutePath(), nativ(ziel.fileName()), kTempMindestAlterSek);
    const bool mitZugriff = !zugriffVon.isEmpty();
    const std::optional<Dateirechte::Zugriff> vorbild = mitZugriff ? zugriffVonDatei(zugriffVon) : std::nullopt;
    int fd = -1;
    for (int versuch = 0; fd < 0 && versuch < kTempVersucheMax; ++versuch) {
        temp = tempName(path);
        fd = ::open(nativ(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mitZugriff ? kTempModus : 0666);
        if (fd < 0) {
            const int e = errno;
            temp.clear();
            if (e != EEXIST)
                return scheitern(e, ordnerGrund(path, e, OrdnerSchritt::Anlegen));
        }
    }
    if (fd < 0)
        return scheitern(EEXIST);
    int e = allesSchreiben(fd, bytes.constData(), bytes.size(), path);
    // The access after the last byte, as a rewrite gives it.
    if (e == 0 && mitZugriff)
        e = zugriffOderPrivat(fd, vorbild, path);
    if (e == 0)
        e = syncen(fd, Schritt::Sync, path);
    if (const int s = schliessen(fd, path); e == 0)
        e = s;
    if (e != 0)
        return scheitern(e);
    if (const int n = ohneErsetzenBenennen(temp, path))
        return scheitern(n, n == EEXIST ? QString() : ordnerGrund(path, n, OrdnerSchritt::Anlegen));
    temp.clear();
    // A name whose folder could not be synced may not outlive a power
    // failure: it is taken back, so the caller keeps the bytes elsewhere and
    // no file stays that might vanish.
    if (const int o = ordnerSyncen(path)) {
        ::unlink(nativ(path).constData());
        return scheitern(o);
    }
    return true;
}

QString writeNewFrei(const std::function<QString(int n)> &name, int hoechstens, const QByteArray &bytes,
                     QString *meldung, const QString &zugriffVon)
{
    for (int n = 1; n <= hoechstens; ++n) {
        const QString pfad = name(n);
        int fehler = 0;
        if (writeNew(pfad, bytes, meldung, &fehler, zugriffVon))
            return pfad;
        if (fehler != EEXIST)
            return QString();
    }
    return QString();
}

bool writeAll(const QString &path, const QString &text, bool *lossless, QString *meldung)
{
    return writeBytes(path, Codepage::encode(text, lossless), meldung);
}

QByteArray zeilenBytes(const QStringList &lines, bool *lossless)
{
    QString text;
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    text.reserve(total);
    for (const QString &l : lines) {
        text.append(l);
        text.append(QLatin1String("\r\n"));
    }
    return Codepage::encode(text, lossless);
}

bool writeLines(const QString &path, const QStringList &lines, bool *lossless, QString *meldung)
{
    return writeBytes(path, zeilenBytes(lines, lossless), meldung);
}

namespace {

// The last byte of a file of laenge bytes; empty when it cannot be read.
QByteArray letztesByte(const QString &path, off_t laenge)
{
    int fehler = 0;
    const int fd = oeffnen(path, O_RDONLY, &fehler);
    if (fd < 0)
        return {};
    char c = 0;
    ssize_t n = 0;
    do
        n = ::pread(fd, &c, 1, laenge - 1);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == 1 ? QByteArray(1, c) : QByteArray();
}

// An append reported as failed takes its bytes back, through a handle on the
// file it wrote and only while that file ends where the append left it: a
// file put in its place is never touched, and what another program appended
// meanwhile is never cut.
void zurueckschneiden(int fd, off_t alt, off_t ende)
{
    struct stat st{};
    if (alt < 0 || ::fstat(fd, &st) != 0 || st.st_size != ende)
        return;
    if (::ftruncate(fd, alt) == 0)
        ::fsync(fd);
}

} // namespace

bool appendBytes(const QString &path, const QByteArray &bytes, QString *meldung, Dauer dauer)
{
    const auto scheitern = [&](int fehler, const QString &grund = QString()) {
        if (meldung)
            *meldung = meldungMitGrund(path, grund.isEmpty() ? fehlerGrund(fehler) : grund);
        return false;
    };
    struct stat st{};
    const bool neu = ::stat(nativ(path).constData(), &st) != 0;
    if (!neu) {
        if (const int art = keineDatei(st.st_mode))
            return scheitern(art);
        if ((st.st_mode & 0222) == 0)
            return scheitern(kDateiSchreibgeschuetzt);
    }
    if (const int e = gestoert(Schritt::Oeffnen, path))
        return scheitern(e);
    int e = 0;
    const int fd = oeffnen(path, O_WRONLY | O_APPEND | O_CREAT, &e);
    if (fd < 0) {
        if (e < 0 || e == EISDIR)
            return scheitern(e);
        if (QFileInfo::exists(path))
            return scheitern(e == EACCES ? kDateiSchreibgeschuetzt : e);
        // A new file: its folder is what refuses it.
        return scheitern(e, ordnerGrund(path, e, OrdnerSchritt::Anlegen));
    }
    const off_t alt = ::lseek(fd, 0, SEEK_END);
    // Another program or an editor may have left the last line without its
    // line end: the new lines must not be glued onto it. An end that cannot
    // be read counts as none: an empty line loses nothing, a glued one does.
    // One write, so no other appender's line comes in between.
    const QByteArray ende = alt > 0 ? letztesByte(path, alt) : QByteArray();
    const bool offen = alt > 0 && (ende.isEmpty() || letzteZeileOffen(ende));
    const QByteArray daten = offen ? QByteArrayLiteral("\r\n") + bytes : bytes;
    e = allesSchreiben(fd, daten.constData(), daten.size(), path);
    if (e == 0 && dauer == Dauer::Synchron)
        e = syncen(fd, Schritt::Sync, path);
    // A close can fail after the bytes landed; their cut-back needs a handle
    // on the file written, for by then the path may name another file.
    const int fdKopie = e == 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (e == 0 && fdKopie < 0)
        e = errno;
    if (e != 0) {
        // No half line stays behind.
        if (alt >= 0 && ::ftruncate(fd, alt) == 0)
            ::fsync(fd);
        ::close(fd);
        return scheitern(e);
    }
    // Reported as failed, so not left in the file: a retry would append it
    // twice.
    const auto zurueck = [&](int fehler) {
        zurueckschneiden(fdKopie, alt, alt + off_t(daten.size()));
        ::close(fdKopie);
        return scheitern(fehler);
    };
    if (const int c = schliessen(fd, path))
        return zurueck(c);
    // A new file's name is synced with its folder.
    if (neu && dauer == Dauer::Synchron)
        if (const int o = ordnerSyncen(path))
            return zurueck(o);
    ::close(fdKopie);
    return true;
}

bool appendLines(const QString &path, const QStringList &lines, QString *meldung, Dauer dauer)
{
    return appendBytes(path, zeilenBytes(lines, nullptr), meldung, dauer);
}

} // namespace TextDatei
