// Telewahl – the dialling dialog: a number, a serial port or a dialling
// method and a modem command; the dial request checks them, writes the call
// log (a line it cannot write is told, with the reason) and runs the method
// (modem, dialler program, TipKom, external aid); its menu opens the log book
// on the call logs.
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace Waehlen {
class ModemLauf;
class ModemPort;
} // namespace Waehlen

namespace Ausgabe {

class Logbuch;

class Telewahl : public QDialog
{
    Q_OBJECT
public:
    // The load: presets of the command box, the ports and methods, the
    // stored port and command.
    explicit Telewahl(QWidget *parent = nullptr);
    ~Telewahl() override;

    void setNummer(const QString &nummer);

    // Event handlers, callable by tests.
    void befWaehlen_Click();
    void befAbbrechen_Click();
    void mnuLogbuch_Click();
    void kombiModem_Change();

    // True while a dialling runs; a second request and the log book are
    // refused then, and a close ends the run first.
    bool laeuft() const { return m_laeuft; }

    // Seams: the serial port (not owned; default a real one), the status
    // panel of the output window, the modal show of the log book.
    void setModemPort(Waehlen::ModemPort *port);
    std::function<void(const QString &text)> statusAusgabe;
    std::function<void(Logbuch &logbuch)> logbuchZeigen;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aufbauen();
    void laden();
    // As wide as the caption and the longest entry of each list need (an
    // editable box's list opens as wide as its box), at least the designed
    // width, at most the screen's; centred on the screen.
    void groesseSetzen();
    void schliessen();
    void status(const QString &text);
    bool warten(float sekunden); // false when the run is to stop
    // A failed step: buttons back, the failure to the central error handler.
    void fehlschlag(const QString &meldung);
    bool modem(const QString &port, const QString &befehl, const QString &nummer);
    bool dialer(const QString &nummer, const QString &filter);
    bool tipKom(const QString &nummer, const QString &filter);
    bool extern_(const QString &nummer, const QString &filter);
    // Sends a key string read from the setting einstellung (none: the dialog's own keys).
    bool tasten(const QString &tasten, const QString &einstellung = QString());

    QComboBox *m_txtNummer = nullptr;
    QComboBox *m_kombiModem = nullptr;
    QComboBox *m_kombiString = nullptr;
    QLabel *m_label4 = nullptr;
    QPushButton *m_befWaehlen = nullptr;
    QPushButton *m_befAbbrechen = nullptr;
    Waehlen::ModemPort *m_port = nullptr;
    Waehlen::ModemPort *m_eigenerPort = nullptr;
    Waehlen::ModemLauf *m_lauf = nullptr;
    qint64 m_pid = 0; // the program of the run; keys go to its window only
    bool m_laeuft = false;
    bool m_tasteWeiter = false; // Ctrl+W is being passed on after its dial request
    bool m_schliessenAngefordert = false;
};

} // namespace Ausgabe
