// Terminaustausch – the exchange file.
#include "Terminaustausch.h"

#include "Codepage.h"
#include "DateiSperre.h"
#include "TextDatei.h"
#include "Zeilen.h"

#include <QDate>
#include <QFileInfo>

#include <optional>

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

namespace {

// The refusal of a write whose lock did not come, with the lock's reason.
QString gesperrt(const QString &pfad, const QString &grund)
{
    return QStringLiteral("Die Datei »") + pfad + QStringLiteral("« bleibt unverändert, denn ") + grund + u'.';
}

// Writes the file at pfad anew, under its lock (which the caller holds) and
// its riegel: its bytes as they stand, CR LF after a last line without one,
// and neu. True when written; false with *meldung when the riegel did not
// come, a missing file could not be made, or the write failed after the new
// file took the old one's place. Nothing when the old file stays in place,
// since no new one may or can take it: the line then goes in by an append in
// place.
std::optional<bool> neuSchreiben(const QString &pfad, const QByteArray &neu, QString *meldung, int warteMs)
{
    const DateiRiegel riegel(pfad, warteMs);
    if (riegel.stand() == DateiRiegel::Stand::Belegt) {
        *meldung = gesperrt(pfad, riegel.grund());
        return false;
    }
    const bool da = QFileInfo::exists(pfad);
    QByteArray bytes;
    if (da && !TextDatei::readBytes(pfad, &bytes))
        return std::nullopt;
    if (TextDatei::letzteZeileOffen(bytes))
        bytes += "\r\n";
    bytes += neu;
    TextDatei::Schreiber schreiber(pfad, TextDatei::Ersatz::Gleichwertig);
    if (schreiber.open() && schreiber.write(bytes.constData(), bytes.size()) && schreiber.commit()) {
        riegel.ohneMelden();
        return true;
    }
    if (da && !schreiber.ersetzt())
        return std::nullopt;
    *meldung = schreiber.meldung();
    return false;
}

} // namespace

bool anhaengen(const QString &pfad, const TerminRecord &record, QString *meldung, int warteMs)
{
    // Another copy of the editor may append to the same file: from the read
    // to the rename no line of it may come in and be lost.
    const DateiSperre sperre(DateiSperre::fuer(pfad), warteMs);
    switch (sperre.stand()) {
    case DateiSperre::Stand::Belegt:
    case DateiSperre::Stand::Verwehrt:
        *meldung = gesperrt(pfad, sperre.grund());
        return false;
    case DateiSperre::Stand::Gehalten:
    case DateiSperre::Stand::NichtAnlegbar:
        break;
    }
    const QByteArray neu = zeile(record);
    if (sperre.gehalten())
        if (const std::optional<bool> geschrieben = neuSchreiben(pfad, neu, meldung, warteMs))
            return *geschrieben;
    // In place: under the lock where it is held, else without it, as the
    // call log's line goes in. A copy of the editor that writes the file
    // anew meanwhile holds the riegel from its read to its rename.
    const DateiRiegel riegel(pfad, warteMs);
    if (riegel.stand() == DateiRiegel::Stand::Belegt) {
        *meldung = gesperrt(pfad, riegel.grund());
        return false;
    }
    if (!TextDatei::appendBytes(pfad, neu, meldung, TextDatei::Dauer::Synchron))
        return false;
    riegel.ohneMelden();
    return true;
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
