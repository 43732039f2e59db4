// Z_Alles – the library primitives: the trapping switch, case-blind replacement,
// the file test and the shared parameter list.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// True only under the development environment (a build with DELVOR_IDE), where
// a failure is to stop in the debugger instead of being trapped.
bool IsIDE();

// Every occurrence of search, compared without regard to case, replaced; the
// search goes on behind each inserted replacement. At most as many replacements
// as the text has characters. An empty search text leaves the text unchanged.
QString ReplaceNoCase(const QString &text, const QString &search, const QString &replacement);

// True when the path is not empty, holds no "*" or "?", and names a file that
// can be opened for reading (found without regard to case; never a folder,
// FIFO, socket or device, and never waited on). *fehler (when given) then
// gets 0, else why not: ENOENT where no such name stands, or what
// TextDatei::oeffnen gave.
bool FileExists(const QString &path, int *fehler = nullptr);

// True when this process may write the file and replace it in its folder, as
// a save does: both are asked with the effective ids, so permission bits, an
// access list, an immutable file, a read-only file system and a folder with
// the sticky bit that holds another user's file all count (root passes the
// permission bits, never a read-only mount). A missing file counts as
// writable when its folder lets this process make it. Never throws.
bool DateiBeschreibbar(const QString &path);
// Test seam: answers DateiBeschreibbar in place of the system; empty: the
// system answers again.
void DateiBeschreibbarErsetzen(std::function<bool(const QString &path)> pruefung);

// The program-wide parameter list: slots 1 to 255 (slot 0 unused) and the count
// of the last split.
extern std::array<QString, 256> ParamList;
extern qint16 ParamCount;

// The tokens of text cut at the characters of delims (empty: blank / , ; |
// TAB LF CR); double quotes group, runs of delimiters give no empty tokens, a
// wholly quoted token loses its quotes. Every token, in order; ParamList is
// not touched.
QStringList ParamTeile(const QString &text, const QString &delims = QString());

// Splits text as ParamTeile into ParamList; tokens past 255 overwrite slot
// 255. Returns the count.
qint16 ParamSplit(const QString &text, const QString &delims = QString());

// The rest of the last token that begins with prefix (any case), with one pair
// of enclosing double quotes removed and, inside them, each doubled quote
// made one; "" when none. The first form looks in ParamList, the second in
// the tokens given.
QString ParamValue(const QString &prefix);
QString ParamValue(const QStringList &teile, const QString &prefix);
