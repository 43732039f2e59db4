// Zeilen – the lines of a file's bytes.
#include "Zeilen.h"

namespace Zeilen {

QList<QByteArrayView> teilen(QByteArrayView bytes)
{
    QList<QByteArrayView> zeilen;
    const char *q = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (q[i] != '\r' && q[i] != '\n')
            continue;
        zeilen.append(QByteArrayView(q + start, i - start));
        if (q[i] == '\r' && i + 1 < n && q[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        zeilen.append(QByteArrayView(q + start, n - start));
    return zeilen;
}

} // namespace Zeilen
