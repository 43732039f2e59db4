// TerminModell – item model over ListeAnzeige.
#include "TerminModell.h"

#include "TerminListe.h"

#include <algorithm>

TerminModell::TerminModell(const TerminListe &liste, QObject *parent)
    : QAbstractListModel(parent)
    , m_liste(liste)
    , m_zeilen(int(liste.ListeAnzeige.size()))
{
}

int TerminModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zeilen;
}

QVariant TerminModell::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_liste.ListeAnzeige.size())
        return {};
    return m_liste.ListeAnzeige.at(index.row());
}

void TerminModell::abgleichen(int von, int bis)
{
    const int n = int(m_liste.ListeAnzeige.size());
    if (n != m_zeilen) {
        beginResetModel();
        m_zeilen = n;
        endResetModel();
        return;
    }
    von = std::max(von, 0);
    bis = std::min(bis, n - 1);
    if (von <= bis)
        Q_EMIT dataChanged(index(von), index(bis), {Qt::DisplayRole});
}
