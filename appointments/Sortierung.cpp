// Sortierung – sort by date and by message.
#include "Sortierung.h"

#include "TerminListe.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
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

// The lines move to their places: no line is copied, none of their texts
// touched.
QStringList ordnen(QStringList records, const QList<qsizetype> &reihenfolge)
{
    QStringList neu;
    neu.reserve(records.size());
    for (qsizetype i : reihenfolge)
        neu.append(std::move(records[i]));
    return neu;
}

} // namespace

QList<qsizetype> DatumReihenfolge(const QStringList &records)
{
    // Character codes one after the other; a prefix sorts first. The sort key's
    // first 20 characters (the first 8, then the message's first 12) as
    // numbers that compare as the characters do, a missing one as 0: most
    // comparisons end there without touching the lines, and only equal
    // numbers leave the decision to the whole key.
    struct Posten {
        quint64 schluessel[5];
        qsizetype index;
    };
    const auto vier = [](QStringView z, qsizetype ab) {
        quint64 w = 0;
        for (qsizetype k = ab; k < ab + 4; ++k)
            w = w << 16 | (k < z.size() ? z[k].unicode() : 0u);
        return w;
    };
    QList<Posten> posten;
    posten.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QStringView z(records.at(i));
        const QStringView m = z.mid(qMin(kMeldungSpalte, z.size()));
        posten.append({{vier(z, 0), vier(z, 4), vier(m, 0), vier(m, 4), vier(m, 8)}, i});
    }
    std::stable_sort(posten.begin(), posten.end(), [&](const Posten &a, const Posten &b) {
        for (int k = 0; k < 5; ++k)
            if (a.schluessel[k] != b.schluessel[k])
                return a.schluessel[k] < b.schluessel[k];
        return datumVergleich(records.at(a.index), records.at(b.index)) < 0;
    });
    QList<qsizetype> idx;
    idx.reserve(posten.size());
    for (const Posten &p : std::as_const(posten))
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

void PulOrdneDatum_Click(TerminListe &liste)
{
    liste.sanduhr(true);
    liste.status(QStringLiteral("Termine nach Datum ordnen"));
    const QString aktuell = liste.CurrentIndex >= 0 && liste.CurrentIndex < liste.ListeTermine.size()
                                ? identitaet(liste.ListeTermine.at(liste.CurrentIndex)).toString()
                                : QString();
    if (liste.ListeTermine.isEmpty())
        liste.ListeTermine.append(liste.DummyRecordKey);
    const QList<qsizetype> reihenfolge = DatumReihenfolge(liste.ListeTermine);
    liste.status(QStringLiteral("Termine nach Datum ordnen #2"));
    liste.ListeTermine = ordnen(std::move(liste.ListeTermine), reihenfolge);
    // Nothing is selected while the lines are written anew.
    liste.CurrentIndex = -1;
    liste.RebuildDisplayList();
    // The comparison looks at the lengths first: only a text that may match is read.
    int neu = 0;
    for (qsizetype i = 0; i < liste.ListeTermine.size(); ++i)
        if (identitaet(liste.ListeTermine.at(i)) == aktuell)
            neu = static_cast<int>(i);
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
    liste.ListeTermine = ordnen(std::move(liste.ListeTermine), reihenfolge);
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
