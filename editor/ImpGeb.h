// ImpGeb – the birthday import's dialog: the address lists of Belmarix, the
// birthdays of the chosen one with a tick each, and the buttons that tick all,
// none or only those not yet in the appointment list. "&Importieren" accepts;
// the caller then reads the ticked entries.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace Eingabe {

class ImpGeb : public QDialog
{
    Q_OBJECT
public:
    // anzeigeZeilen: the display lines of the appointment list, asked for by
    // "&Neue wählen". The address lists are read from Belmarix's data folder.
    explicit ImpGeb(std::function<QStringList()> anzeigeZeilen, QWidget *parent = nullptr);

    // The ticked entries in list order.
    QStringList gewaehlt() const;

    // Handlers.
    void ListeAdr_Click();
    void befMark_Click(int index);

private:
    void adresslistenFuellen();
    void knoepfe(bool an);

    std::function<QStringList()> m_anzeigeZeilen;
    QString m_ordner;
    QListWidget *m_listeAdr = nullptr;
    QListWidget *m_liste = nullptr;
    QPushButton *m_befOk = nullptr;
    QPushButton *m_befAbbrechen = nullptr;
    QPushButton *m_befMark[3] = {};
};

} // namespace Eingabe
