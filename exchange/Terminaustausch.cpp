// Terminaustausch – the exchange file.
#include "Terminaustausch.h"

#include "Codepage.h"
#include "TextDatei.h"
#include "Zeilen.h"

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

Inhalt lesen(QByteArrayView bytes)
{
    Inhalt inhalt;
    // A save writes the whole record and then its line end: a record without
    // one is the last line of an append that did not finish. A later append
    // puts the missing line end after it; then its columns still show a cut
    // before the message.
    const bool offen = TextDatei::letzteZeileOffen(bytes);
    QStringList zeilen;
    Zeilen::jede(bytes, [&](QByteArrayView z) { zeilen.append(Codepage::decode(z)); });
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        if (!istRecord(z))
            continue;
        if ((offen && i == zeilen.size() - 1) || z.size() <= TerminSpalte::Meldung.start)
            ++inhalt.abgerissen;
        else
            inhalt.records.append(z);
    }
    return inhalt;
}

} // namespace Terminaustausch
