// Updatepruefung – the rules of the update check without the window: the
// version values, the tip, the list of changes from a web page, the check of
// a download, and which addresses may be fetched.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// True once an install has been handed over and the editor is to end. The
// downloaded setup is never run on this platform, so it stays false.
extern bool EndAfterUpdate;

// The value of a version text: its points removed, read as a number; 0 when
// below 1990000000 (no valid version).
qint64 VersionsWert(const QString &text);

// The tip for the installed (I), available (O) and minimum (M) values; the
// last rule that holds wins: I ≥ O current; O − I > 0 can; > 1000000 should;
// I < M should, with "!".
QString VersionsTipp(qint64 installiert, qint64 verfuegbar, qint64 minimum);

// The list of changes shown from the page text: tags dropped, entities
// decoded, an empty line before each line beginning with "@", blank lines
// and blanks at line ends trimmed, only what follows the marker (when it is
// in the text); "Keine Was-Ist-Neu Daten gefunden!" when nothing is left.
// Begins with the heading line. Line breaks CR LF.
QString AenderungenText(const QString &seite, const QString &marker);

// Whether a download is the one the version file announced: exactly the
// size and the SHA-256 (hex, any case). A missing size or hash is a mismatch.
bool DownloadGeprueft(const QByteArray &daten, qint64 groesse, const QString &sha256);

// Whether an address may be fetched: https always; plain http only to a
// loopback address (127.0.0.1, ::1, localhost) and only when the setting
// UpdateHttpLokal of section "Verknüpfung" is "1" (for tests).
bool AdresseErlaubt(const QUrl &adresse);
