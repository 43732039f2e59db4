// Datumlesen – German date reader.
#include "Datumlesen.h"

#include "Uhr.h"

#include <QRegularExpression>

int JahrAusZweiStellen(int jahr)
{
    if (jahr >= 0 && jahr <= 29)
        return 2000 + jahr;
    if (jahr >= 30 && jahr <= 99)
        return 1900 + jahr;
    return jahr;
}

std::optional<QDateTime> DatumZeitLesen(const QString &text)
{
    static const QRegularExpression kMuster(QStringLiteral(
        "^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{1,4})?)?(?: +(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = kMuster.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int tag = m.captured(1).toInt();
    const int monat = m.captured(2).toInt();
    int jahr = Uhr::today().year();
    const QString jahrText = m.captured(3);
    if (!jahrText.isEmpty()) {
        jahr = jahrText.toInt();
        if (jahrText.size() <= 2)
            jahr = JahrAusZweiStellen(jahr);
        else if (jahr < 100)
            return std::nullopt;
    }
    if (!QDate::isValid(jahr, monat, tag))
        return std::nullopt;
    QTime zeit(0, 0, 0);
    if (m.hasCaptured(4)) {
        const int h = m.captured(4).toInt();
        const int min = m.captured(5).toInt();
        const int s = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
        if (!QTime::isValid(h, min, s))
            return std::nullopt;
        zeit = QTime(h, min, s);
    }
    return QDateTime(QDate(jahr, monat, tag), zeit);
}

std::optional<QDate> DatumLesen(const QString &text)
{
    const auto dt = DatumZeitLesen(text);
    if (!dt)
        return std::nullopt;
    return dt->date();
}

bool IstDatum(const QString &text) { return DatumZeitLesen(text).has_value(); }
