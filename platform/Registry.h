// Registry – the current user's registry values, kept in a small typed file in
// the settings folder ("Registry.reg" beside Zuvrig.ini).
//
// Keys are paths of names joined by "\" under a root ("HKEY_CURRENT_USER");
// keys and value names are found without regard to letter case. A value is a
// text, a signed 32-bit number or bytes. Every call reads the file anew; a
// change is written to a temporary file renamed over the store under a short
// lock. The file reads like a registry export:
//   [HKEY_CURRENT_USER\SOFTWARE\Zuvrigs-Zovaderov\Zuvrigs-Delvor]
//   "Dir"="/home/anna/Delvor"        text (\\ \" \r \n escaped)
//   "Zahl"=dword:0000002a            32-bit number
//   "Daten"=hex:01,ff                bytes
#pragma once

#include <QByteArray>
#include <QString>

namespace Registry {

enum class Typ { Text, Zahl32, Bytes };

struct Wert {
    Typ typ = Typ::Text;
    QString text;
    qint32 zahl = 0;
    QByteArray bytes;
};

// True when the key stands in the store.
bool keyExists(const QString &root, const QString &path);

// Creates the key and every missing key above it. *created tells whether the
// key itself was new. False when the store cannot be written.
bool createKey(const QString &root, const QString &path, bool *created = nullptr);

// False when the key or the value is missing or the store cannot be read.
bool readValue(const QString &root, const QString &path, const QString &name, Wert *wert);

// Writes the value into an existing key; false when the key is missing or the
// store cannot be written.
bool writeValue(const QString &root, const QString &path, const QString &name, const Wert &wert);

// Removes one value; false when it was not there or the store cannot be written.
bool deleteValue(const QString &root, const QString &path, const QString &name);

// The store file; tests may set another one (empty: back to the default).
QString datei();
void setDatei(const QString &path);

} // namespace Registry
