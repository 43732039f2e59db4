// AlteTermine – the archive of expired appointments as its window shows it.
#include "AlteTermine.h"

#include "Codepage.h"
#include "DateiSperre.h"
#include "DatumText.h"
#include "Datumlesen.h"
#include "Formel.h"
#include "Kalender.h"
#include "ListJobs.h"
#include "Muster.h"
#include "Schreibweise.h"
#include "Schritt.h"
#include "TextDatei.h"
#include "Zeilen.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace AlteTermine {

namespace {

bool leerOderBlank(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u' '; });
}

// Sort key of an entry: year and the blank after it, month, day, then the text.
QString sortSchluessel(const QString &s) { return s.mid(6, 5) + s.mid(3, 3) + s.left(3) + s.mid(11); }

QCollator sortierer()
{
    QCollator c(QLocale::system());
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    return c;
}

} // namespace

QStringList ExpiredRead(const QString &pfad, const QString &filter, bool *ok)
{
    if (ok)
        *ok = true;
    if (!QFile::exists(pfad))
        return {};
    QByteArray bytes;
    if (!TextDatei::readBytes(pfad, &bytes)) {
        if (ok)
            *ok = false;
        return {};
    }
    const Muster muster(u'*' + filter.trimmed().toLower() + u'*', Qt::CaseInsensitive);
    QStringList treffer;
    QString zuletzt;
    bool erste = true;
    for (const QByteArrayView roh : Zeilen::teilen(bytes)) {
        const QString zeile = DosUmlauts(Codepage::decode(roh));
        if ((!erste && zeile == zuletzt) || leerOderBlank(zeile) || !muster.passt(zeile))
            continue;
        treffer.append(zeile);
        zuletzt = zeile;
        erste = false;
    }
    if (treffer.size() > kHoechstzahl)
        treffer.remove(0, treffer.size() - kHoechstzahl);
    return ExpiredSort(treffer);
}

QStringList ExpiredSort(const QStringList &eintraege)
{
    const QCollator collator = sortierer();
    QStringList schluessel;
    QList<QCollatorSortKey> sortKeys;
    schluessel.reserve(eintraege.size());
    sortKeys.reserve(eintraege.size());
    for (const QString &s : eintraege) {
        schluessel.append(sortSchluessel(s));
        sortKeys.append(collator.sortKey(schluessel.last()));
    }
    QList<qsizetype> idx(eintraege.size());
    for (qsizetype i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // Keys equal but for letter case are ordered exactly, so equal entries
    // stand together and go once.
    std::stable_sort(idx.begin(), idx.end(), [&](qsizetype a, qsizetype b) {
        const int c = sortKeys.at(a).compare(sortKeys.at(b));
        return c != 0 ? c < 0 : schluessel.at(a) < schluessel.at(b);
    });
    QStringList aus;
    aus.reserve(eintraege.size());
    for (const qsizetype i : idx)
        if (aus.isEmpty() || aus.last() != eintraege.at(i))
            aus.append(eintraege.at(i));
    return aus;
}

bool ExpiredDelete(const QString &pfad, const QString &eintrag, QString *meldung, int warteMs)
{
    if (!QFile::exists(pfad))
        return true;
    // The online program appends under this lock: read, filter and rename
    // hold it, so no line archived meanwhile is lost.
    const DateiSperre sperre(DateiSperre::fuer(pfad), warteMs);
    if (!sperre.gehalten()) {
        if (meldung)
            *meldung = QStringLiteral("Das Archiv '") + pfad + QStringLiteral("' bleibt unverändert, denn ")
                       + sperre.grund() + u'.';
        return false;
    }
    const auto nichtGelesen = [&] {
        if (meldung)
            *meldung = QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht gelesen werden.");
        return false;
    };
    QByteArray bytes;
    if (!TextDatei::readBytes(pfad, &bytes))
        return nichtGelesen();
    QByteArray neu;
    neu.reserve(bytes.size() + 64);
    QByteArrayView vorige;
    bool erste = true;
    for (const QByteArrayView roh : Zeilen::teilen(bytes)) {
        const bool wieVorige = !erste && roh == vorige;
        vorige = roh;
        erste = false;
        if (wieVorige || roh.isEmpty() || DosUmlauts(Codepage::decode(roh)) == eintrag)
            continue;
        neu.append(roh.data(), roh.size());
        neu.append("\r\n", 2);
    }
    return TextDatei::writeBytes(pfad, neu, meldung);
}

Status StatusTexte(const QString &eintrag, int index, int anzahl, const QDate &heute)
{
    Status s;
    if (const std::optional<QDate> d = DatumLesen(eintrag.left(10))) {
        s.datum = Schritt::datumText(*d);
        s.wochentag = DateFormatDE(QStringLiteral("dddd"), *d);
        s.woche = QString::number(KalenderWoche(*d)) + QStringLiteral(" KW");
        s.abstand = RelativeDays(heute.daysTo(*d));
    }
    s.position = QStringLiteral(" abgelaufener Termin ") + Zahlformat(index + 1, QStringLiteral("#,##0"))
               + QStringLiteral(" von ") + Zahlformat(anzahl, QStringLiteral("#,##0")) + u' ';
    return s;
}

QString ListenText(const QStringList &eintraege)
{
    QString text;
    for (const QString &e : eintraege)
        text += e.left(10) + u'\t' + e.mid(11).trimmed() + QStringLiteral("\r\n");
    return text;
}

QString Vorschau(const QString &eintrag, const QDate &heute)
{
    return ReplaceNoCase(FormelnAuswerten(eintrag.mid(10), heute, eintrag.left(10)), QStringLiteral("°°"),
                         QStringLiteral("\n"));
}

QStringList FilterWoerter(const QString &textDatei)
{
    QStringList woerter{QString(), QStringLiteral("eBay"), QStringLiteral("Geb"), QStringLiteral("Memo"),
                        QStringLiteral("[?]")};
    if (QFile::exists(textDatei))
        woerter += TextDatei::readLines(textDatei);
    const QCollator collator = sortierer();
    std::stable_sort(woerter.begin(), woerter.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    ListRemoveAdjacentDuplicates(&woerter);
    return woerter;
}

} // namespace AlteTermine
