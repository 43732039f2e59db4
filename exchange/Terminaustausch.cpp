// Terminaustausch – the exchange file.
#include "Terminaustausch.h"

#include "Codepage.h"

#include <QDate>

namespace Terminaustausch {

double fuehrendeZahl(const QString &zeile)
{
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (i < n && (zeile[i] == u' ' || zeile[i] == u'\t'))
        ++i;
    QString zahl;
    if (i < n && (zeile[i] == u'+' || zeile[i] == u'-'))
        zahl += zeile[i++];
    bool punkt = false;
    while (i < n) {
        const QChar c = zeile[i];
        if (c >= u'0' && c <= u'9') {
            zahl += c;
        } else if (c == u'.' && !punkt) {
            punkt = true;
            zahl += c;
        } else {
            break;
        }
        ++i;
    }
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok ? wert : 0;
}

bool istRecord(const QString &zeile)
{
    const QString key = zeile.left(8);
    if (key.size() != 8)
        return false;
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return false;
    return QDate::fromString(key, QStringLiteral("yyyyMMdd")).isValid();
}

TerminRecord geladen(const QString &zeile)
{
    const int start = TerminSpalte::Meldung.start;
    return zeile.left(start) + AtEntschaerfen(zeile.mid(start));
}

QByteArray zeile(const TerminRecord &record) { return Codepage::encode(record + QStringLiteral("\r\n")); }

} // namespace Terminaustausch
