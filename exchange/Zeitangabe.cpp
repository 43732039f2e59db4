// Zeitangabe – a clock time at the start of a message.
#include "Zeitangabe.h"

namespace Zeitangabe {

namespace {

int zweiZiffern(const QString &text)
{
    if (text.size() != 2 || !text.at(0).isDigit() || !text.at(1).isDigit()
        || text.at(0).unicode() > '9' || text.at(1).unicode() > '9')
        return -1;
    return (text.at(0).unicode() - '0') * 10 + (text.at(1).unicode() - '0');
}

} // namespace

bool gueltig(const QString &hh, const QString &mm)
{
    const int h = zweiZiffern(hh);
    const int m = zweiZiffern(mm);
    return h >= 0 && h <= 23 && m >= 0 && m <= 59;
}

bool vierZiffern(const QString &ziffern)
{
    return ziffern.size() == 4 && gueltig(ziffern.left(2), ziffern.mid(2));
}

} // namespace Zeitangabe
