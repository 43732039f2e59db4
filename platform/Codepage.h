// Codepage – the Windows-1252 code page of every file the programs read and write.
#pragma once

#include <QByteArray>
#include <QString>

namespace Codepage {

// Bytes in Windows-1252 to text. Never fails: the five unassigned bytes map to
// the C1 control characters of the same number, as Windows does.
QString decode(const QByteArray &bytes);
QString decode(QByteArrayView bytes);

// Text to Windows-1252. A character the code page cannot hold becomes "?";
// *lossless (when given) tells whether that happened.
QByteArray encode(const QString &text, bool *lossless = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);

// The text with every character the code page cannot hold removed.
QString keepEncodable(const QString &text);

// The characters of the text the code page cannot hold, each once, in their
// order; a surrogate pair counts as one character. Empty when it holds all.
QString unencodable(const QString &text);

// One byte to its character and back; -1 from byteOf when there is none.
QChar charOf(unsigned char byte);
int byteOf(QChar c);

} // namespace Codepage
