// Tagebuch – the diary preview: entries of the family diary program for the
// days from the output date on, read directly from its data folder.
//
// Sealed entries begin with the mark "..Ostrunek verschlüsselt "; what follows
// is our own format (the diary program's own cipher is not available): Base64
// of a version byte, a 16-byte salt, a 24-byte nonce and the entry sealed with
// XChaCha20-Poly1305 under a key derived from the password with Argon2id. Only
// the first 15 characters of a password count, as the diary program keeps
// them. A wrong password is the failed check of the seal.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The mark at the start of a sealed entry (25 characters).
QString TagebuchMarke();

// The text of the diary's entry for the date with the extension (blanks
// removed; empty: "txt"): the entry, "" when there is none, or one of the
// German error texts (diary not installed, no valid date, password needed).
// A sealed entry asks for the password once per run (masked box of the
// dialog service); a password that does not open an entry is forgotten, so
// the next sealed entry asks again.
QString OstrunekEintragLesen(const QString &datum, const QString &erweiterung = QString());
QString OstrunekEintragLesen(const QDate &datum, const QString &erweiterung = QString());

// Section 6 of the output: for each of the Ostrunekvorschau days from the
// date on that has an entry, a heading line and the entry.
QString TagebuchVorschau(const QDate &ausgabeDatum);

// The file content of a sealed entry (mark and sealed text) for the diary
// hand-over and tests; an empty result when the cipher library fails.
QByteArray TagebuchVersiegeln(const QString &text, const QString &kennwort);

// Forgets the remembered password (wiped from memory).
void TagebuchKennwortVergessen();
