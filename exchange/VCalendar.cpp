// VCalendar – the vCalendar 1.0 file of one appointment.
#include "VCalendar.h"

#include "Codepage.h"
#include "Formel.h"
#include "Kalendertext.h"
#include "Z_String.h"
#include "Zeitangabe.h"

namespace VCalendar {

namespace {

// The leading run of the finding set when it holds a valid "hhmm"; "" else.
QString zeitSuchen(const QString &text, const QString &menge, int laenge)
{
    const QString ziffern = KeepChars(LeadingRun(text, menge, laenge), QStringLiteral("#0"));
    return Zeitangabe::vierZiffern(ziffern) ? ziffern : QString();
}

QString abschneiden(const QString &text, const QString &menge, int laenge)
{
    return TrimBlanks(text.mid(LeadingRun(text, menge, laenge).size()));
}

} // namespace

Zeiten zerlegen(const QString &text)
{
    Zeiten z;
    z.text = text;
    const QString start = zeitSuchen(text, QStringLiteral("0123456789:.,"), 5);
    if (start.isEmpty())
        return z;
    z.start = start + QStringLiteral("00");
    z.text = abschneiden(z.text, QStringLiteral("0123456789:."), 5);
    const QString ende = zeitSuchen(z.text, QStringLiteral("0123456789:.,-"), 6);
    if (ende.isEmpty()) {
        z.ende = start + QStringLiteral("59");
    } else {
        z.ende = ende + QStringLiteral("00");
        z.text = abschneiden(z.text, QStringLiteral("0123456789:.-"), 6);
    }
    return z;
}

QString dateiname(const QDate &datum, const QString &meldung)
{
    const QString roh = datum.toString(QStringLiteral("yyyy-MM-dd")) + u' '
                        + QString(meldung).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const QString erlaubt =
        QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzäöüßABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ-, ");
    return KeepChars(roh, erlaubt).left(80) + QStringLiteral(".vcs");
}

std::optional<QByteArray> inhalt(const QDate &datum, const QString &meldung)
{
    QString text = FormelnAuswerten(TrimBlanks(meldung), datum, datum);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const Zeiten z = zerlegen(Kalendertext::bereinigt(text, Kalendertext::Umbrueche::AlsBlank));
    if (TrimBlanks(z.text).isEmpty())
        return std::nullopt;
    const QString tag = datum.toString(QStringLiteral("yyyyMMdd"));
    const QStringList zeilen = {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:1.0"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("DTSTART:") + tag + u'T' + z.start,
        QStringLiteral("DTEND:") + tag + u'T' + z.ende,
        QStringLiteral("CATEGORIES:MEETING"),
        QStringLiteral("DESCRIPTION:") + z.text,
        QStringLiteral("SUMMARY:") + z.text,
        QStringLiteral("PRIORITY:3"),
        QStringLiteral("CLASS:PRIVATE"),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    return Codepage::encode(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace VCalendar
