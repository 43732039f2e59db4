// Altes – the window of the expired appointments: the archive Delvor.old read
// through a text filter and sorted by date; for the chosen entry a preview,
// copy, delete, hand-over to the diary and re-insert; the whole list copied
// or printed; a status bar with the entry's date and distance from today.
// The logic lives in AlteTermine.
#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace Eingabe {

class Altes : public QDialog
{
    Q_OBJECT
public:
    // listenSchrift: the font of the main window's appointment list; the
    // printout takes its name and size.
    explicit Altes(const QFont &listenSchrift, QWidget *parent = nullptr);

    // The hand-over: "" or the entry to re-insert as a new appointment.
    QString BezUebergabe() const { return m_bezUebergabe; }

    // Handlers.
    void TimerInit_Timer();
    void ExpiredRead();
    void Liste_Click();
    void Liste_DblClick();
    void befKopieren_Click();
    void befListeKopieren_Click();
    void befListeDrucken_Click();
    void ExpiredDelete();
    void ExpiredReinsert();
    void befExportOstrunek_Click();
    void BefZurueck_Click();

    QStringList eintraege() const;

protected:
    void reject() override;

private:
    void status(const QString &key, const QString &text);
    QString gewaehlt() const;

    QFont m_listenSchrift;
    QString m_bezUebergabe;
    QListWidget *m_liste = nullptr;
    QComboBox *m_txtFilter = nullptr;
    QPushButton *m_befEinfuegen = nullptr;
    QPushButton *m_befLoeschen = nullptr;
    QPushButton *m_befKopieren = nullptr;
    QPushButton *m_befExportOstrunek = nullptr;
    QPushButton *m_befListeLesen = nullptr;
    QPushButton *m_befListeDrucken = nullptr;
    QPushButton *m_befListeKopieren = nullptr;
    QPushButton *m_befZurueck = nullptr;
    QTimer *m_timerInit = nullptr;
};

} // namespace Eingabe
