// Registry – the program family's registry values: RegSave and RegLoad under
// the product key, and the lower RegReadValue, RegWriteValue and RegMakeKey.
//
// Key path: "SOFTWARE\Zuvrigs-Zovaderov\" and the section (empty:
// "Zuvrigs-Delvor") under the current user. A line break (CR LF) of a text
// value is stored as "°°". No routine here throws.
#pragma once

#include <QString>
#include <QVariant>

enum RegRoot : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

// The writes below give their failure as a German sentence in *grund (when
// given; "" after a write): the store's folder is not known (no home), its
// lock or file cannot be had, it cannot be read or written, the key is
// missing.

// Stores value (trimmed on the right, CR LF as "°°") as a text under the
// section; an empty name becomes "??? Key". Returns the value as read back, or
// "???" when the write failed.
QString RegSave(const QString &section, const QString &name, const QString &value, QString *grund = nullptr);

// The stored value with "°°" as CR LF, or defaultValue unchanged when it
// cannot be read.
QString RegLoad(const QString &section, const QString &name, const QString &defaultValue);

// True when the value was read: a text gives a QString, a 32-bit value an int;
// a value of any other kind leaves *value as it came in (and is still true).
bool RegReadValue(RegRoot root, const QString &keyPath, const QString &name, QVariant *value);

// Writes into an existing key: a 16- or 32-bit integer as a 32-bit value, a
// text as a text; any other kind writes nothing. True when the key opened and
// the write succeeded or nothing had to be written.
bool RegWriteValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &value,
                   QString *grund = nullptr);

// Creates the key (and the keys above it); true only when it did not exist
// (*grund stays "" when it did). The class text is not kept.
bool RegMakeKey(RegRoot root, const QString &keyPath, const QString &classText, QString *grund = nullptr);
