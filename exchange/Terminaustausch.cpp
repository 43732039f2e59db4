// Terminaustausch – the exchange file.
#include "Terminaustausch.h"

#include "Codepage.h"
#include "DateiSperre.h"
#include "TextDatei.h"
#include "Zeilen.h"

#include <QDate>
#include <QFileInfo>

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

bool anhaengen(const QString &pfad, const TerminRecord &record, QString *meldung, int warteMs)
{
    // Another copy of the editor may append to the same file: from the read
    // to the rename no line of it may come in and be lost.
    const DateiSperre sperre(DateiSperre::fuer(pfad), warteMs);
    if (!sperre.gehalten()) {
        *meldung = QStringLiteral("Die Datei »") + pfad
                   + (sperre.stand() == DateiSperre::Stand::Belegt
                          ? QStringLiteral("« ist gerade von einem anderen Programm gesperrt und bleibt unverändert.")
                          : QStringLiteral("« bleibt unverändert, denn ") + sperre.grund() + u'.');
        return false;
    }
    QByteArray bytes;
    const QFileInfo info(pfad);
    if (info.exists() && !info.isDir() && !TextDatei::readBytes(pfad, &bytes)) {
        *meldung = QStringLiteral("Die Datei »") + pfad + QStringLiteral("« kann nicht gelesen werden.");
        return false;
    }
    // The new line stands on a line of its own.
    if (TextDatei::letzteZeileOffen(bytes))
        bytes += "\r\n";
    bytes += zeile(record);
    return TextDatei::writeBytes(pfad, bytes, meldung);
}

Inhalt lesen(QByteArrayView bytes)
{
    Inhalt inhalt;
    // A date key alone is the line of an empty list; a record longer than
    // that which ends before its message lost the rest of its columns.
    Zeilen::jede(bytes, [&](QByteArrayView roh) {
        const QString z = Codepage::decode(roh);
        if (!istRecord(z))
            return;
        if (z.size() > TerminSpalte::Datum.breite && z.size() <= TerminSpalte::Meldung.start)
            ++inhalt.abgerissen;
        else
            inhalt.records.append(z);
    });
    return inhalt;
}

} // namespace Terminaustausch
