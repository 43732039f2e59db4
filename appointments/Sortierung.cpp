// Sortierung – sort by date and by message.
#include "Sortierung.h"

#include "TerminListe.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

namespace {

constexpr qsizetype kMeldungSpalte = 37;   // TRMeldung starts at column 38
constexpr qsizetype kMeldungImSchluessel = 1024;

QList<qsizetype> indizes(qsizetype n)
{
    QList<qsizetype> idx(n);
    std::iota(idx.begin(), idx.end(), 0);
    return idx;
}

// Everything but the date, the message up to its 256th character.
QStringView identitaet(const QString &record)
{
    return QStringView(record).mid(8, 285);
}

// The date sort key: the first 8 characters followed by the message (column
// 38 on, at most 1024 characters), compared by character codes.
int datumVergleich(const QString &a, const QString &b)
{
    const QStringView va(a), vb(b);
    if (a.size() >= 8 && b.size() >= 8) {
        const int d = va.left(8).compare(vb.left(8), Qt::CaseSensitive);
        if (d != 0)
            return d;
        return va.mid(kMeldungSpalte, kMeldungImSchluessel).compare(vb.mid(kMeldungSpalte, kMeldungImSchluessel),
                                                                     Qt::CaseSensitive);
    }
    const QString ka = a.left(8) + a.mid(kMeldungSpalte, kMeldungImSchluessel);
    const QString kb = b.left(8) + b.mid(kMeldungSpalte, kMeldungImSchluessel);
    return ka.compare(kb, Qt::CaseSensitive);
}

// The lines in a new order, quelle(k) the place line k comes from: they
// move to their places, none is copied, none of their texts touched.
template<class F>
QStringList ordnen(QStringList records, F &&quelle)
{
    QStringList neu;
    neu.reserve(records.size());
    for (qsizetype k = 0; k < records.size(); ++k)
        neu.append(std::move(records[quelle(k)]));
    return neu;
}

// A record in the date order: the sort key's first 20 characters (the first
// 8, then the message's first 12) as numbers that compare as the characters
// do, a missing one as 0, and the record's index.
struct Posten {
    quint64 schluessel[5];
    qsizetype index;
};

// Four characters from ab on as one number that compares as they do; a
// missing one counts 0.
quint64 vier(QStringView z, qsizetype ab)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        if (ab + 4 <= z.size()) {
            // Loaded at once, the first character in the lowest bits: turned
            // round so that it comes highest.
            quint64 w;
            std::memcpy(&w, z.data() + ab, sizeof w);
            return (w << 48) | ((w & 0xFFFF0000u) << 16) | ((w >> 16) & 0xFFFF0000u) | (w >> 48);
        }
    }
    quint64 w = 0;
    for (qsizetype k = ab; k < ab + 4; ++k)
        w = w << 16 | (k < z.size() ? z[k].unicode() : 0u);
    return w;
}

bool gleicheNummern(const Posten &a, const Posten &b)
{
    return std::equal(std::begin(a.schluessel), std::end(a.schluessel), std::begin(b.schluessel));
}

// The records' places in date order: character codes one after the other, a
// prefix first, equal keys in their order. The numbers order the records
// without touching their lines; only a run of equal numbers is ordered by
// the whole keys then. The index keeps equal keys in their order, so the
// sorts need no buffer.
QList<Posten> datumPosten(const QStringList &records)
{
    QList<Posten> posten;
    posten.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QStringView z(records.at(i));
        const QStringView m = z.mid(qMin(kMeldungSpalte, z.size()));
        posten.append({{vier(z, 0), vier(z, 4), vier(m, 0), vier(m, 4), vier(m, 8)}, i});
    }
    std::sort(posten.begin(), posten.end(), [](const Posten &a, const Posten &b) {
        for (int k = 0; k < 5; ++k)
            if (a.schluessel[k] != b.schluessel[k])
                return a.schluessel[k] < b.schluessel[k];
        return a.index < b.index;
    });
    for (auto lauf = posten.begin(); lauf != posten.end();) {
        const auto ende = std::find_if(lauf + 1, posten.end(), [&](const Posten &p) { return !gleicheNummern(*lauf, p); });
        if (ende - lauf > 1)
            std::sort(lauf, ende, [&](const Posten &a, const Posten &b) {
                if (const int d = datumVergleich(records.at(a.index), records.at(b.index)))
                    return d < 0;
                return a.index < b.index;
            });
        lauf = ende;
    }
    return posten;
}

} // namespace

QList<qsizetype> DatumReihenfolge(const QStringList &records)
{
    const QList<Posten> posten = datumPosten(records);
    QList<qsizetype> idx;
    idx.reserve(posten.size());
    for (const Posten &p : posten)
        idx.append(p.index);
    return idx;
}

QList<qsizetype> MeldungReihenfolge(const QStringList &records)
{
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    QList<QCollatorSortKey> schluessel;
    schluessel.reserve(records.size());
    for (const QString &r : records)
        schluessel.append(collator.sortKey(r.mid(kMeldungSpalte) + r.left(kMeldungSpalte)));
    QList<qsizetype> idx = indizes(records.size());
    std::stable_sort(idx.begin(), idx.end(),
                     [&](qsizetype a, qsizetype b) { return schluessel.at(a).compare(schluessel.at(b)) < 0; });
    return idx;
}

int DatumOrdnen(TerminListe &liste)
{
    const QString aktuell = liste.CurrentIndex >= 0 && liste.CurrentIndex < liste.ListeTermine.size()
                                ? identitaet(liste.ListeTermine.at(liste.CurrentIndex)).toString()
                                : QString();
    if (liste.ListeTermine.isEmpty())
        liste.ListeTermine.append(liste.DummyRecordKey);
    const QList<Posten> posten = datumPosten(liste.ListeTermine);
    liste.status(QStringLiteral("Termine nach Datum ordnen #2"));
    liste.ListeTermine = ordnen(std::move(liste.ListeTermine), [&](qsizetype k) { return posten[k].index; });
    // The comparison looks at the lengths first: only a text that may match is read.
    int neu = 0;
    for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i)
        if (identitaet(liste.ListeTermine.at(i)) == aktuell)
            neu = static_cast<int>(i);
    return neu;
}

void PulOrdneDatum_Click(TerminListe &liste)
{
    liste.sanduhr(true);
    liste.status(QStringLiteral("Termine nach Datum ordnen"));
    const int neu = DatumOrdnen(liste);
    // Nothing is selected while the lines are written anew.
    liste.CurrentIndex = -1;
    liste.RebuildDisplayList();
    liste.CurrentIndex = neu;
    liste.auswaehlen(liste.CurrentIndex);
    liste.status(QStringLiteral("Bereit"));
    liste.sanduhr(false);
}

void PulOrdneMeldung_Click(TerminListe &liste)
{
    liste.sanduhr(true);
    liste.status(QStringLiteral("Termine nach Meldung ordnen"));
    const QString aktuell = liste.CurrentIndex >= 0 && liste.CurrentIndex < liste.ListeTermine.size()
                                ? liste.ListeTermine.at(liste.CurrentIndex)
                                : QString();
    const QList<qsizetype> reihenfolge = MeldungReihenfolge(liste.ListeTermine);
    liste.ListeTermine = ordnen(std::move(liste.ListeTermine), [&](qsizetype k) { return reihenfolge[k]; });
    liste.CurrentIndex = -1;
    liste.RebuildDisplayList();
    int neu = 0;
    for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i)
        if (liste.ListeTermine.at(i) == aktuell)
            neu = static_cast<int>(i);
    liste.CurrentIndex = neu;
    liste.auswaehlen(liste.CurrentIndex);
    liste.status(QStringLiteral("Bereit"));
    liste.sanduhr(false);
}
