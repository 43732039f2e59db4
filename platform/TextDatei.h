// TextDatei – text files of the system: Windows-1252, CR LF written, CR LF or LF read.
#pragma once

#include <QString>
#include <QStringList>

namespace TextDatei {

// The lines of a file without their line ends. A final line end gives no extra
// empty line. *ok is false when the file cannot be read (the result is empty).
QStringList readLines(const QString &path, bool *ok = nullptr);

// The whole content as text, line ends as they stand in the file.
QString readAll(const QString &path, bool *ok = nullptr);

// Writes the lines, each followed by CR LF, atomically (temporary file renamed
// over the target). False when the file could not be written; the old file then
// stays whole. *lossless (when given) is false when a character became "?".
bool writeLines(const QString &path, const QStringList &lines, bool *lossless = nullptr);

// Writes the text as it is (line ends are the caller's), atomically.
bool writeAll(const QString &path, const QString &text, bool *lossless = nullptr);

// Appends the lines, each followed by CR LF, creating the file when missing.
bool appendLines(const QString &path, const QStringList &lines);

// Splits text at CR LF, lone LF or lone CR.
QStringList splitLines(const QString &text);

} // namespace TextDatei
