// Notizen – the snippets dialog: text snippets kept in Delvor.Txt to insert
// into a message, or instead a phone list from an address list of Belmarix
// with an incremental search. The chosen entry is handed over in
// BezUebergabe; the caller inserts it.
#pragma once

#include "TastenQt.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace Eingabe {

class Notizen : public QDialog
{
    Q_OBJECT
public:
    // The list takes the colours of the main window's appointment list
    // (listeAnzeige, when given).
    explicit Notizen(QWidget *listeAnzeige = nullptr, QWidget *parent = nullptr);

    // The hand-over: the chosen entry after "&Einfügen" or a double-click, ""
    // after "&Zurück", Esc or the close box.
    QString BezUebergabe() const { return m_bezUebergabe; }
    bool telefonModus() const { return m_telefon; }

    // Handlers.
    void Zeit_Timer();
    void BefAufnehmen_Click();
    void BefLoeschen_Click();
    void BefEinfuegen_Click();
    void BefAbbruch_Click();
    void ListeAdr_DblClick();
    void TxtSuche_KeyUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void notizenLesen();
    void adresslistenLesen();
    void notizenSpeichern();
    void positionZeigen();
    // Adds the entry at its sorted place; returns its row.
    int einsortieren(const QString &text);

    // Keys whose press the search box got; only their releases search.
    TastenQt::Tastendruecke m_suchTasten{false};
    bool m_telefon = false;
    bool m_nichtSpeichern = false; // the snippet file exists but could not be read
    QString m_bezUebergabe;
    QString m_ordner;
    QPushButton *m_befAufnehmen = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_befLoeschen = nullptr;
    QPushButton *m_befEinfuegen = nullptr;
    QPushButton *m_befAbbruch = nullptr;
    QListWidget *m_liste = nullptr;
    QLabel *m_bezPosi = nullptr;
    QLineEdit *m_txtSuche = nullptr;
    QLabel *m_bezListeAdr = nullptr;
    QListWidget *m_listeAdr = nullptr;
    QTimer *m_zeit = nullptr;
};

} // namespace Eingabe
