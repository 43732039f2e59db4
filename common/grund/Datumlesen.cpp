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
    // Day first with ".", "-" or "/" (the same one twice), or the ISO form.
    static const QRegularExpression kMuster(QStringLiteral(
        "^(?:(\\d{4})-(\\d{1,2})-(\\d{1,2})|(\\d{1,2})([./-])(\\d{1,2})(?:\\5(\\d{1,4})?)?)"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = kMuster.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const bool iso = m.hasCaptured(1);
    const int tag = m.captured(iso ? 3 : 4).toInt();
    const int monat = m.captured(iso ? 2 : 6).toInt();
    int jahr = Uhr::today().year();
    const QString jahrText = m.captured(iso ? 1 : 7);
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
    if (m.hasCaptured(8)) {
        const int h = m.captured(8).toInt();
        const int min = m.captured(9).toInt();
        const int s = m.hasCaptured(10) ? m.captured(10).toInt() : 0;
        if (!QTime::isValid(h, min, s))
            return std::nullopt;
        zeit = QTime(h, min, s);
    }
    return QDateTime(QDate(jahr, monat, tag), zeit);
}

std::optional<QDate> DatumLesen(const QString &text)
{
    // The stored form "dd.mm.yyyy" read directly; the date is the one the
    // general reader gives for it.
    if (text.size() == 10 && text.at(2) == u'.' && text.at(5) == u'.') {
        int wert[8];
        const int stellen[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        bool ziffern = true;
        for (int i = 0; i < 8 && ziffern; ++i) {
            const char16_t c = text.at(stellen[i]).unicode();
            ziffern = c >= u'0' && c <= u'9';
            wert[i] = c - u'0';
        }
        if (ziffern) {
            const int tag = wert[0] * 10 + wert[1];
            const int monat = wert[2] * 10 + wert[3];
            const int jahr = ((wert[4] * 10 + wert[5]) * 10 + wert[6]) * 10 + wert[7];
            if (jahr < 100 || !QDate::isValid(jahr, monat, tag))
                return std::nullopt;
            return QDate(jahr, monat, tag);
        }
    }
    const auto dt = DatumZeitLesen(text);
    if (!dt)
        return std::nullopt;
    return dt->date();
}

bool IstDatum(const QString &text) { return DatumZeitLesen(text).has_value(); }
