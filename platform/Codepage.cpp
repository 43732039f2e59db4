// Codepage – Windows-1252 conversion by table.
#include "Codepage.h"

#include <cstring>

namespace {

// Bytes 0x80 to 0x9F; everything else is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Codepage {

QChar charOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QString decode(const QByteArray &bytes)
{
    return decode(QByteArrayView(bytes));
}

QString decode(QByteArrayView bytes)
{
    const unsigned char *q = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // Up to the first byte from 0x80 to 0x9F the bytes are Latin-1; eight
    // bytes below 0x80 at a time are passed over. Without such a byte the
    // whole text is decoded in one go.
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, q + i, 8);
        if (w & 0x8080808080808080ULL)
            break;
    }
    while (i < n && (q[i] & 0xE0) != 0x80)
        ++i;
    if (i == n)
        return QString::fromLatin1(bytes);
    QString out(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype k = 0; k < n; ++k) {
        const unsigned char b = q[k];
        d[k] = (b & 0xE0) == 0x80 ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

QByteArray encode(const QString &text, bool *lossless)
{
    // At most one byte a character, written in place; cut to what was written.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    const char16_t *q = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype k = 0;
    bool ok = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = q[i];
        if (u < 0x80) {
            d[k++] = static_cast<char>(u);
            continue;
        }
        const int b = byteOf(QChar(u));
        if (b >= 0) {
            d[k++] = static_cast<char>(b);
            continue;
        }
        ok = false;
        d[k++] = '?';
        // A surrogate pair is one character: one "?" for both halves.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(q[i + 1]))
            ++i;
    }
    out.truncate(k);
    if (lossless)
        *lossless = ok;
    return out;
}

bool canEncode(const QString &text)
{
    for (QChar c : text)
        if (byteOf(c) < 0)
            return false;
    return true;
}

QString keepEncodable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (byteOf(c) >= 0)
            out.append(c);
    return out;
}

QString unencodable(const QString &text)
{
    QString fremd;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text[i]) >= 0)
            continue;
        const qsizetype laenge =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView c = QStringView(text).mid(i, laenge);
        if (!fremd.contains(c))
            fremd += c;
        i += laenge - 1;
    }
    return fremd;
}

} // namespace Codepage
