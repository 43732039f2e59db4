// Farbwert – colour values as the settings store them: red + 256 × green +
// 65536 × blue (0 is black), and back.
#pragma once

#include <QColor>

inline qint32 FarbWert(const QColor &farbe)
{
    return qint32(farbe.red()) + 256 * qint32(farbe.green()) + 65536 * qint32(farbe.blue());
}

// Bits above the blue byte are ignored.
inline QColor FarbeAusWert(qint32 wert)
{
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}
