// Dateirechte – what others may do with a file beyond its bytes, taken from
// a file that a write replaces and given to the new file that takes its
// place: its mode with the set-id bits, its access control list, its other
// extended attributes (file capabilities among them), its owner and group.
//
// Contract:
// - lesen() takes them from the old file before the new one is made.
// - geben() gives them to the new file's descriptor after its last byte is
//   written and before it takes the old file's name: the kernel clears the
//   set-id bits and the file capabilities at every write to a file (and at
//   a change of its owner), so what was given before a write is lost. The
//   caller makes the new file for its writer alone (mode 0600), so nobody
//   whom the old file shuts out can open it until then.
// - A set-id bit goes only to a new file with the old one's owner and
//   group: another owner's set-id file must not become one of its writer.
//   The old group's rights go only to a new file of that group; a new file
//   of another group gives that group what the old group and everybody
//   else both had, so its members are never worse off than strangers.
// - geben() checks its work: the new file then has exactly the access it is
//   to have (the kernel's integrity data of the bytes left out); otherwise
//   it fails and the caller leaves the old file in place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

#include <utility>

namespace Dateirechte {

// Extended attributes by name, access control lists among them.
using Attribute = QList<std::pair<QByteArray, QByteArray>>;

// The name of a file's access control list among its attributes.
inline constexpr char kZugriffsliste[] = "system.posix_acl_access";

// How geben() ended; where it failed, fehler is the errno of the failed
// call and attribut the attribute it concerned.
struct Ergebnis
{
    enum class Art {
        Gegeben,
        NeueUnlesbar,    // the new file's attributes cannot be read
        NichtEntfernbar, // an attribute of the new file the old one lacks cannot be removed
        NichtSetzbar,    // an attribute of the old file cannot be set on the new one
        Modus,           // the mode cannot be set
        Besitzer,        // Besitz::Gleich: the new file has another owner or group
        Abweichung       // the new file's mode or attributes differ from the old one's after all
    };
    Art art = Art::Gegeben;
    int fehler = 0;
    QByteArray attribut;
    bool gegeben() const { return art == Art::Gegeben; }
};

// Whose the new file is.
enum class Besitz {
    // The old file's owner and group where this process may give them (root
    // always; a user the group of his own file, when he belongs to it);
    // where the group cannot be given, as for Gruppe.
    Behalten,
    // The old file's owner and group, or geben() fails with Besitzer.
    Gleich,
    // Its writer's, with the old file's group where this process may give
    // it, else for its group the old group's rights as far as everybody
    // else has them too, and no access list (whose entries the group's bits
    // would mask): a file made from another's, never wider.
    Gruppe,
};

class Zugriff
{
public:
    // Takes the access of the file at pfad (a link is followed), whose
    // status st the caller has read. False with errno set when its extended
    // attributes cannot be read; a file system that keeps none gives none.
    bool lesen(const QString &pfad, const struct stat &st);

    // Gives the open file fd this access: first the owner and group as
    // besitz says, then the extended attributes with the access list last,
    // removing those the new file has and the old one lacks (a list the
    // folder's default list gave it), then the mode (after the list, whose
    // mask a change of the mode sets), without the set-id bits where the
    // new file has another owner or group; then checks that fd has them
    // all. Stops at the first failure.
    Ergebnis geben(int fd, Besitz besitz) const;

private:
    Attribute m_attribute;
    unsigned m_modus = 0;
    unsigned m_besitzer = 0;
    unsigned m_gruppe = 0;
};

} // namespace Dateirechte
