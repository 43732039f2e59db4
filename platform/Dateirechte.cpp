// Dateirechte – a file's access carried from an old file to its new one.
#include "Dateirechte.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace Dateirechte {

namespace {

// How often a value that grew between asking its size and reading it is
// asked for again before the read counts as failed.
constexpr int kLeseVersucheMax = 100;

// Integrity data the kernel keeps for a file's bytes: it belongs to them, not
// to the file, and is never carried to other bytes.
bool inhaltsgebunden(QByteArrayView name) { return name == "security.ima" || name == "security.evm"; }

// What a buffer-filling call gives, grown until it fits (a value may grow
// between the calls); false with errno set when it fails or keeps growing.
template<typename Holen>
bool holen(QByteArray *aus, Holen holen)
{
    for (int versuch = 0; versuch < kLeseVersucheMax; ++versuch) {
        const ssize_t n = holen(nullptr, 0);
        if (n < 0)
            return false;
        aus->resize(n);
        const ssize_t m = n > 0 ? holen(aus->data(), size_t(n)) : 0;
        if (m >= 0) {
            aus->resize(m);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

// The extended attributes of a file by name, through listxattr and getxattr
// of either the path or a descriptor. A file system that keeps none gives
// none; false with errno set otherwise.
template<typename Liste, typename Wert>
bool attributeLesen(Attribute *aus, Liste liste, Wert wert)
{
    aus->clear();
    QByteArray namen;
    if (!holen(&namen, liste))
        return errno == EOPNOTSUPP;
    for (const QByteArray &name : namen.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray w;
        if (!holen(&w, [&](char *puffer, size_t n) { return wert(name.constData(), puffer, n); })) {
            if (errno == ENODATA)
                continue; // removed just now
            return false;
        }
        aus->append({name, w});
    }
    return true;
}

bool attributeVonPfad(const QString &path, Attribute *aus)
{
    const QByteArray p = QFile::encodeName(path);
    return attributeLesen(
        aus, [&](char *puffer, size_t n) { return ::listxattr(p.constData(), puffer, n); },
        [&](const char *name, char *puffer, size_t n) { return ::getxattr(p.constData(), name, puffer, n); });
}

bool attributeVonDatei(int fd, Attribute *aus)
{
    return attributeLesen(
        aus, [&](char *puffer, size_t n) { return ::flistxattr(fd, puffer, n); },
        [&](const char *name, char *puffer, size_t n) { return ::fgetxattr(fd, name, puffer, n); });
}

const QByteArray *wertVon(const Attribute &attribute, QByteArrayView name)
{
    for (const auto &[n, w] : attribute)
        if (n == name)
            return &w;
    return nullptr;
}

// The attributes as others see them: the integrity data left out, by name.
Attribute vergleichbar(Attribute attribute)
{
    attribute.removeIf([](const auto &a) { return inhaltsgebunden(a.first); });
    std::sort(attribute.begin(), attribute.end());
    return attribute;
}

// Gives the new file (fd) the old one's extended attributes, its access
// control list last, and takes from it what the old one lacks (the list a
// folder's default list gave it).
Ergebnis attributeUebertragen(int fd, const Attribute &alt)
{
    Attribute neu;
    if (!attributeVonDatei(fd, &neu))
        return {Ergebnis::Art::NeueUnlesbar, errno, {}};
    for (const auto &[name, wert] : std::as_const(neu))
        if (!inhaltsgebunden(name) && !wertVon(alt, name) && ::fremovexattr(fd, name.constData()) != 0
            && errno != ENODATA)
            return {Ergebnis::Art::NichtEntfernbar, errno, name};
    const auto setzen = [&](const QByteArray &name, const QByteArray &wert) -> Ergebnis {
        const QByteArray *da = wertVon(neu, name);
        if ((da && *da == wert) || ::fsetxattr(fd, name.constData(), wert.constData(), size_t(wert.size()), 0) == 0)
            return {};
        return {Ergebnis::Art::NichtSetzbar, errno, name};
    };
    for (const auto &[name, wert] : alt)
        if (!inhaltsgebunden(name) && name != kZugriffsliste)
            if (const Ergebnis e = setzen(name, wert); !e.gegeben())
                return e;
    if (const QByteArray *liste = wertVon(alt, kZugriffsliste))
        return setzen(kZugriffsliste, *liste);
    return {};
}

// Whether the open file has this owner and group, and this mode (any mode
// for ~0u).
bool gleichwertig(int fd, unsigned besitzer, unsigned gruppe, unsigned modus)
{
    struct stat st{};
    return ::fstat(fd, &st) == 0 && st.st_uid == besitzer && st.st_gid == gruppe
           && (modus == ~0u || (st.st_mode & 07777) == modus);
}

} // namespace

bool Zugriff::lesen(const QString &pfad, const struct stat &st)
{
    if (!attributeVonPfad(pfad, &m_attribute))
        return false;
    m_modus = st.st_mode & 07777;
    m_besitzer = st.st_uid;
    m_gruppe = st.st_gid;
    return true;
}

Ergebnis Zugriff::geben(int fd, Besitz besitz) const
{
    // Owner and group first: a change of them clears the set-id bits and
    // file capabilities. A user who may not give the owner may still give
    // a group he belongs to.
    struct stat st{};
    if (::fstat(fd, &st) != 0)
        return {Ergebnis::Art::Modus, errno, {}};
    const bool andererBesitzer = besitz != Besitz::Gruppe && st.st_uid != m_besitzer;
    if (andererBesitzer || st.st_gid != m_gruppe) {
        if (!andererBesitzer || ::fchown(fd, m_besitzer, m_gruppe) != 0)
            (void)!::fchown(fd, uid_t(-1), m_gruppe);
        if (::fstat(fd, &st) != 0)
            return {Ergebnis::Art::Modus, errno, {}};
    }
    const bool gleicheGruppe = st.st_gid == m_gruppe;
    const bool gleicherBesitz = gleicheGruppe && st.st_uid == m_besitzer;
    if (besitz == Besitz::Gleich && !gleicherBesitz)
        return {Ergebnis::Art::Besitzer, 0, {}};
    // What the new file is to have: no set-id bit of another owner or group,
    // and, where the old group could not be given, for the group it has no
    // more than the old group had and no more than everybody else has: the
    // old group's rights are not the writer's group's, and that group's
    // members are no worse off than strangers.
    unsigned modus = m_modus;
    Attribute attribute = m_attribute;
    if (!gleicherBesitz)
        modus &= ~unsigned(S_ISUID | S_ISGID);
    if (!gleicheGruppe) {
        const unsigned andere = modus & S_IRWXO;
        modus = (modus & ~unsigned(S_IRWXG)) | (modus & S_IRWXG & (andere << 3));
        attribute.removeIf([](const auto &a) { return a.first == kZugriffsliste; });
    }
    if (const Ergebnis e = attributeUebertragen(fd, attribute); !e.gegeben())
        return e;
    if (::fchmod(fd, modus) != 0)
        return {Ergebnis::Art::Modus, errno, {}};
    Attribute danach;
    if (!attributeVonDatei(fd, &danach) || vergleichbar(danach) != vergleichbar(attribute)
        || !gleichwertig(fd, st.st_uid, st.st_gid, modus))
        return {Ergebnis::Art::Abweichung, 0, {}};
    return {};
}

} // namespace Dateirechte
