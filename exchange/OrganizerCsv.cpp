// OrganizerCsv – the organiser's CSV list.
#include "OrganizerCsv.h"

#include "Z_String.h"
#include "Zeitangabe.h"

namespace OrganizerCsv {

int zyklusCode(const QString &zyklus)
{
    const QString z = zyklus.toLower();
    if (z == u"1t")
        return 1;
    if (z == u"1w")
        return 2;
    if (z == u"1j")
        return 3;
    return 0;
}

QString zeile(const QDate &datum, const QString &antwort, const QString &zyklus)
{
    QString zeit = QStringLiteral("12:00");
    QString text = antwort;
    if (antwort.size() >= 5 && antwort.at(2) == u':' && Zeitangabe::gueltig(antwort.left(2), antwort.mid(3, 2))) {
        zeit = antwort.left(5);
        text = TrimBlanks(antwort.mid(5));
    }
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n' || c == u',')
            c = u' ';
    return datum.toString(QStringLiteral("dd.MM.yy")) + u',' + zeit + QStringLiteral(",1,2,") + LeftChars(text, 16) + u','
           + QString::number(zyklusCode(zyklus));
}

} // namespace OrganizerCsv
