// Sonderzeichen – the special characters dialog: seven character sets in a
// drop-down list, the characters of the chosen set in a list of eight
// columns, and a text that collects the chosen ones for the message.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Eingabe {

// The 162 characters of "Alle": the codes 32 to 255 of Windows-1252 in code
// order without digits and basic Latin letters (any case). A fixed table,
// independent of the running locale.
QString SonderzeichenAlle();

// The seven entries of the set list: the name padded to 12, 29 blanks, ";"
// and the characters.
QStringList SonderzeichenSaetze();

// The characters of a set entry: everything after the first " ;" (the whole
// entry when it has none).
QString SonderzeichenAusSatz(const QString &eintrag);

class Sonderzeichen : public QDialog
{
    Q_OBJECT
public:
    explicit Sonderzeichen(QWidget *parent = nullptr);

    // Handlers, public so tests can run them directly.
    void ComboSatz_Click();
    void befKopieren_Click();
    void BefLoeschen_Click();
    void BefOk_Click();
    void BefAbbruch_Click();

    QComboBox *ComboSatz = nullptr;
    QListWidget *Liste = nullptr;
    QPushButton *befKopieren = nullptr;
    QLineEdit *Text = nullptr;
    QPushButton *BefLoeschen = nullptr;
    QPushButton *BefOk = nullptr;
    QPushButton *BefAbbruch = nullptr;

private:
    void raster();

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Eingabe
