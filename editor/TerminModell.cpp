// TerminModell – item model over ListeAnzeige.
#include "TerminModell.h"

#include "TerminListe.h"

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

void TerminModell::abgleichen()
{
    const int n = int(m_liste.ListeAnzeige.size());
    if (n != m_zeilen) {
        beginResetModel();
        m_zeilen = n;
        endResetModel();
    } else if (n > 0) {
        Q_EMIT dataChanged(index(0), index(n - 1), {Qt::DisplayRole});
    }
}
