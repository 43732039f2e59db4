// Regional – regional settings of the process.
#include "Regional.h"

#include <optional>

namespace {

std::optional<QLocale> &gesetzt()
{
    static std::optional<QLocale> l;
    return l;
}

} // namespace

namespace Regional {

QLocale locale() { return gesetzt() ? *gesetzt() : QLocale::system(); }

QChar dezimalzeichen()
{
    const QString s = locale().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.front();
}

QChar gruppenzeichen()
{
    const QString s = locale().groupSeparator();
    return s.isEmpty() ? QChar(u' ') : s.front();
}

QString kurzesDatumsformat() { return locale().dateFormat(QLocale::ShortFormat); }

QString datumKurz(const QDate &datum) { return locale().toString(datum, QLocale::ShortFormat); }

QString datumZeitText(const QDateTime &moment)
{
    const QLocale l = locale();
    return l.toString(moment.date(), QLocale::ShortFormat) + u' '
           + l.toString(moment.time(), l.timeFormat(QLocale::ShortFormat));
}

bool liestDatum(const QString &text)
{
    const QLocale l = locale();
    const QString t = text.trimmed();
    if (l.toDate(t, QLocale::ShortFormat).isValid() || l.toDate(t, QLocale::LongFormat).isValid())
        return true;
    QString lang = l.dateFormat(QLocale::ShortFormat);
    if (!lang.contains(QLatin1String("yyyy")))
        lang.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return l.toDate(t, lang).isValid();
}

void setLocale(const QLocale &locale) { gesetzt() = locale; }

void reset() { gesetzt().reset(); }

} // namespace Regional
