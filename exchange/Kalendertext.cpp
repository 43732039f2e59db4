// Kalendertext – the text of a calendar item as the calendar files carry it.
#include "Kalendertext.h"

namespace Kalendertext {

QString bereinigt(const QString &text, Umbrueche umbrueche)
{
    const bool zeilen = umbrueche == Umbrueche::Behalten;
    QString t = text;
    if (zeilen)
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if ((u < 0x20 || (u >= 0x7F && u <= 0x9F)) && !(zeilen && u == u'\n'))
            c = u' ';
    }
    return t;
}

} // namespace Kalendertext
