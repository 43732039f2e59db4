// Muster – wildcard matching.
#include "Muster.h"

#include <QList>

#include <optional>

namespace {

using Element = Muster::Element;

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

Muster::Muster(const QString &muster, Qt::CaseSensitivity fall)
    : m_ohneFall(fall == Qt::CaseInsensitive)
{
    if (auto teile = zerlegen(muster)) {
        m_teile = std::move(*teile);
        m_gueltig = true;
    }
    // "*text*" with plain characters between the stars: a substring search.
    const qsizetype n = m_teile.size();
    if (m_gueltig && n >= 3 && m_teile.first().art == Element::Stern && m_teile.last().art == Element::Stern) {
        m_nurText = true;
        for (qsizetype i = 1; i + 1 < n; ++i) {
            if (m_teile[i].art != Element::Zeichen) {
                m_nurText = false;
                break;
            }
            m_text.append(m_teile[i].zeichen);
        }
    }
}

bool Muster::passt(QStringView text) const
{
    if (!m_gueltig)
        return false;
    if (m_nurText)
        return text.contains(m_text, m_ohneFall ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Greedy with one back-track point: the last star seen.
    const qsizetype n = m_teile.size();
    qsizetype t = 0, m = 0;
    qsizetype sternM = -1, sternT = 0;
    while (t < text.size()) {
        const QChar c = m_ohneFall ? text[t].toLower() : text[t];
        if (m < n && m_teile[m].art == Element::Stern) {
            sternM = m++;
            sternT = t;
        } else if (m < n && passtEins(m_teile[m], c)) {
            ++m;
            ++t;
        } else if (sternM >= 0) {
            m = sternM + 1;
            t = ++sternT;
        } else {
            return false;
        }
    }
    while (m < n && m_teile[m].art == Element::Stern)
        ++m;
    return m == n;
}

bool PasstZuMuster(const QString &text, const QString &muster) { return Muster(muster).passt(text); }
