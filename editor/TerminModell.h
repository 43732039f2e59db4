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
    // resets it, otherwise the lines from von to bis are marked changed. The
    // view draws its lines from the list whenever it paints, so the lines it
    // shows are all a change needs to name.
    void abgleichen(int von, int bis);

private:
    const TerminListe &m_liste;
    int m_zeilen = 0;
};
