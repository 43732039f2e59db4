// Registry – the current user's registry values, kept in a small typed file in
// the user's settings folder ("Registry.reg" beside Zuvrig.ini, see datei()).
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
// The reason of a write into a key that is missing: "Der Schlüssel '…'
// steht nicht in der Registrierungsdatei."
QString schluesselFehlt(const QString &root, const QString &path);

// The writes below give false when they change nothing; *grund (when given)
// then says why in a German sentence ("" when written): the store's folder
// is not known, its lock or file cannot be had, it cannot be read or
// written, or the key or value is missing.

// Creates the key and every missing key above it. *created tells whether the
// key itself was new. False when the store cannot be written.
bool createKey(const QString &root, const QString &path, bool *created = nullptr, QString *grund = nullptr);

// False when the key or the value is missing or the store cannot be read.
bool readValue(const QString &root, const QString &path, const QString &name, Wert *wert);

// Writes the value into an existing key; false when the key is missing or the
// store cannot be written.
bool writeValue(const QString &root, const QString &path, const QString &name, const Wert &wert,
                QString *grund = nullptr);

// Removes one value; false when it was not there or the store cannot be written.
bool deleteValue(const QString &root, const QString &path, const QString &name, QString *grund = nullptr);

// The store file: "Registry.reg" in the folder "Zuvrigs-Zovaderov" of the
// user's application data folder, "" when that folder is not known (no
// home): nothing is then written. Tests may set another one (empty: back to
// the default).
QString datei();
void setDatei(const QString &path);

} // namespace Registry
