// TerminModell – the display lines of the appointment list as an item model,
// so the list view draws only the lines it shows, however many there are.
#pragma once

#include <QAbstractListModel>

class TerminListe;

class TerminModell : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TerminModell(const TerminListe &liste, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Brings the model in step after the list changed: a new line count
    // resets it, otherwise every line is marked changed (the view repaints
    // only what it shows).
    void abgleichen();

private:
    const TerminListe &m_liste;
    int m_zeilen = 0;
};
