// Zugriffsrechte – what others may do with a test's file besides its mode:
// access control lists and extended attributes, set and read through the
// system's attribute calls (no tools of the acl package needed), whether the
// user nobody may open a file, and what a record lock on a file meets.
#pragma once

#include "AlsNobody.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace Zugriffsrechte {

// One entry of an access control list: its kind, its rights (4 read, 2
// write, 1 execute) and, for a named user or group, its id.
struct Eintrag
{
    quint16 art;
    quint16 rechte;
    quint32 id = ~0u;
};
constexpr quint16 kBesitzer = 0x01, kBenutzer = 0x02, kGruppe = 0x04, kBenannteGruppe = 0x08, kMaske = 0x10,
                  kAndere = 0x20;
constexpr quint32 kNobody = 65534;

constexpr char kListe[] = "system.posix_acl_access";
constexpr char kStandardliste[] = "system.posix_acl_default";

// Sets the access list of a file, or the default list of a folder that its
// new files take (entries in the system's order: owner, named users, group,
// named groups, mask, others); false where the file system keeps none.
inline bool setzen(const QString &pfad, std::initializer_list<Eintrag> eintraege, bool standard = false)
{
    QByteArray liste;
    const auto anfuegen = [&](auto wert) {
        const auto le = qToLittleEndian(wert);
        liste.append(reinterpret_cast<const char *>(&le), sizeof le);
    };
    anfuegen(quint32(2));
    for (const Eintrag &e : eintraege) {
        anfuegen(e.art);
        anfuegen(e.rechte);
        anfuegen(e.id);
    }
    return ::setxattr(QFile::encodeName(pfad).constData(), standard ? kStandardliste : kListe, liste.constData(),
                      size_t(liste.size()), 0)
           == 0;
}

// A default list that lets nobody read every new file of the folder, as
// "setfacl -d -m u:nobody:r" makes it on a folder of mode 0755.
inline bool nobodyLiestNeue(const QString &ordner)
{
    return setzen(ordner,
                  {{kBesitzer, 7}, {kBenutzer, 4, kNobody}, {kGruppe, 5}, {kMaske, 5}, {kAndere, 5}},
                  true);
}

// The raw value of an attribute; nullopt when the file has none of that name.
inline std::optional<QByteArray> attribut(const QString &pfad, const char *name)
{
    const QByteArray p = QFile::encodeName(pfad);
    const ssize_t n = ::getxattr(p.constData(), name, nullptr, 0);
    if (n < 0)
        return std::nullopt;
    QByteArray wert(qsizetype(n), '\0');
    if (n > 0 && ::getxattr(p.constData(), name, wert.data(), size_t(n)) != n)
        return std::nullopt;
    return wert;
}

// The access list of a file; nullopt when it has none beyond its mode.
inline std::optional<QByteArray> liste(const QString &pfad) { return attribut(pfad, kListe); }

// Every extended attribute of the file, by name.
inline QList<std::pair<QByteArray, QByteArray>> alle(const QString &pfad)
{
    const QByteArray p = QFile::encodeName(pfad);
    QList<std::pair<QByteArray, QByteArray>> aus;
    QByteArray namen(qsizetype(64 * 1024), '\0');
    const ssize_t n = ::listxattr(p.constData(), namen.data(), size_t(namen.size()));
    if (n <= 0)
        return aus;
    namen.resize(n);
    for (const QByteArray &name : namen.split('\0'))
        if (!name.isEmpty())
            aus.append({name, attribut(pfad, name.constData()).value_or("<weg>")});
    std::sort(aus.begin(), aus.end());
    return aus;
}

// Sets an attribute; false where the file system or the user may not.
inline bool setzen(const QString &pfad, const char *name, const QByteArray &wert)
{
    return ::setxattr(QFile::encodeName(pfad).constData(), name, wert.constData(), size_t(wert.size()), 0) == 0;
}

inline uint modus(const QString &pfad)
{
    struct stat st{};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? uint(st.st_mode & 07777) : 0u;
}

// Whether the user nobody may open the file for reading: "ja", or the
// reason it may not ("errno 13"); nullopt where nobody cannot be played.
inline std::optional<QByteArray> nobodyLiest(const QString &pfad)
{
    AlsNobody kind(QLatin1String(kLesenOeffnen), {pfad});
    if (!kind.bereit())
        return std::nullopt;
    return kind.naechste();
}

// Makes root's file one that only its owner and group may read (0640), with
// the attribute user.delvor.herkunft "Büro", in a folder whose default list
// lets nobody read every new file. "" when done, else why the file system
// cannot (the test is then skipped).
inline QString nurGruppeImOffenenOrdner(const QString &ordner, const QString &datei)
{
    if (::chmod(QFile::encodeName(datei).constData(), 0640) != 0)
        return QStringLiteral("Die Datei kann nicht 0640 werden.");
    if (!nobodyLiestNeue(ordner))
        return QStringLiteral("Dieses Dateisystem führt keine Zugriffslisten.");
    if (!setzen(datei, "user.delvor.herkunft", "Büro"))
        return QStringLiteral("Dieses Dateisystem führt keine erweiterten Attribute.");
    return QString();
}

// What of nurGruppeImOffenenOrdner the file lost: nobody may read it, it has
// an access list, another mode, or its attribute is gone. Empty when none.
inline QStringList verloren(const QString &datei)
{
    QStringList aus;
    if (const QByteArray liest = nobodyLiest(datei).value_or("-"); liest != "errno 13")
        aus << QStringLiteral("nobody liest: ") + QString::fromLatin1(liest);
    if (liste(datei))
        aus << QStringLiteral("Zugriffsliste");
    if (modus(datei) != 0640)
        aus << QStringLiteral("Modus ") + QString::number(modus(datei), 8);
    if (attribut(datei, "user.delvor.herkunft") != QByteArray("Büro"))
        aus << QStringLiteral("Attribut");
    return aus;
}

// What a write lock on the whole file, tried from a fresh descriptor opened
// with flags, meets: 0 when it is had (it is let go at once), else the
// errno: EAGAIN while another holds a lock on the file, EBADF on a
// descriptor opened for reading, which takes no write lock.
inline int fremdSperren(const QString &pfad, int flags)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    const int antwort = ::fcntl(fd, F_OFD_SETLK, &sperre) == 0 ? 0 : errno;
    ::close(fd);
    return antwort;
}

} // namespace Zugriffsrechte
