// Zeilen – the lines of a file's bytes, split as the text reader splits them.
#pragma once

#include <QByteArrayView>
#include <QList>

namespace Zeilen {

// The lines of bytes without their ends, split at CR LF, lone CR or lone LF;
// a final line end gives no extra line. The views point into bytes.
QList<QByteArrayView> teilen(QByteArrayView bytes);

} // namespace Zeilen
