// Muster – wildcard matching.
#include "Muster.h"

#include <QList>

#include <optional>

namespace {

struct Element
{
    enum Art { Zeichen, Beliebig, Stern, Ziffer, Liste } art = Zeichen;
    QChar zeichen;
    QString liste;     // characters and ranges "a-z" of a list
    bool negiert = false;
};

// The pattern as elements; nothing for an unclosed "[".
std::optional<QList<Element>> zerlegen(const QString &muster)
{
    QList<Element> teile;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster.at(i);
        Element e;
        if (c == u'*') {
            if (!teile.isEmpty() && teile.last().art == Element::Stern)
                continue;
            e.art = Element::Stern;
        } else if (c == u'?') {
            e.art = Element::Beliebig;
        } else if (c == u'#') {
            e.art = Element::Ziffer;
        } else if (c == u'[') {
            const qsizetype ende = muster.indexOf(u']', i + 1);
            if (ende < 0)
                return std::nullopt;
            e.art = Element::Liste;
            e.liste = muster.mid(i + 1, ende - i - 1);
            if (e.liste.startsWith(u'!')) {
                e.negiert = true;
                e.liste.remove(0, 1);
            }
            i = ende;
        } else {
            e.zeichen = c;
        }
        teile.append(e);
    }
    return teile;
}

bool inListe(const QString &liste, QChar c)
{
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (i + 2 < liste.size() && liste.at(i + 1) == u'-') {
            if (c >= liste.at(i) && c <= liste.at(i + 2))
                return true;
            i += 2;
        } else if (liste.at(i) == c) {
            return true;
        }
    }
    return false;
}

bool passtEins(const Element &e, QChar c)
{
    switch (e.art) {
    case Element::Zeichen: return e.zeichen == c;
    case Element::Beliebig: return true;
    case Element::Ziffer: return c >= u'0' && c <= u'9';
    case Element::Liste: return inListe(e.liste, c) != e.negiert;
    case Element::Stern: return false;
    }
    return false;
}

} // namespace

bool PasstZuMuster(const QString &text, const QString &muster)
{
    const auto teile = zerlegen(muster);
    if (!teile)
        return false;
    // Greedy with one back-track point: the last star seen.
    qsizetype t = 0, m = 0;
    qsizetype sternM = -1, sternT = 0;
    while (t < text.size()) {
        if (m < teile->size() && teile->at(m).art == Element::Stern) {
            sternM = m++;
            sternT = t;
        } else if (m < teile->size() && passtEins(teile->at(m), text.at(t))) {
            ++m;
            ++t;
        } else if (sternM >= 0) {
            m = sternM + 1;
            t = ++sternT;
        } else {
            return false;
        }
    }
    while (m < teile->size() && teile->at(m).art == Element::Stern)
        ++m;
    return m == teile->size();
}
