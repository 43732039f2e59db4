// Zeilen – the lines of a file's bytes.
#include "Zeilen.h"

namespace Zeilen {

QList<QByteArrayView> teilen(QByteArrayView bytes)
{
    QList<QByteArrayView> zeilen;
    jede(bytes, [&](QByteArrayView zeile) { zeilen.append(zeile); });
    return zeilen;
}

} // namespace Zeilen
