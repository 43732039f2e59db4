// Zeilen – the lines of a file's bytes, split as the text reader splits them.
#pragma once

#include <QByteArrayView>
#include <QList>

namespace Zeilen {

// Calls zeile(view) for each line of bytes without its end, split at CR LF,
// lone CR or lone LF; a final line end gives no extra line. The views point
// into bytes.
template<class F>
void jede(QByteArrayView bytes, F &&zeile)
{
    const char *q = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (q[i] != '\r' && q[i] != '\n')
            continue;
        zeile(QByteArrayView(q + start, i - start));
        if (q[i] == '\r' && i + 1 < n && q[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        zeile(QByteArrayView(q + start, n - start));
}

// The lines of bytes as jede splits them.
QList<QByteArrayView> teilen(QByteArrayView bytes);

} // namespace Zeilen
