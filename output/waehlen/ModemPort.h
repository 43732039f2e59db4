// ModemPort – the serial port a modem hangs on, and the modem run: the dial
// line, the wait for "OK" (at most 30 s), the pick-up prompt, the hang-up, the
// drain, DTR off and on, and the port closed on every way out.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace Waehlen {

// The port seam: a real serial port, or whatever a test puts there.
class ModemPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the device at 300 baud, 8 data bits, no parity, 1 stop bit and
    // discards what waits in its input. False with a German message.
    virtual bool oeffnen(const QString &geraet, QString *fehler) = 0;
    virtual bool schreiben(const QByteArray &daten, QString *fehler) = 0;
    // Everything received and not yet read.
    virtual QByteArray lesen() = 0;
    // The DTR line; false where the device has none (a pseudo-terminal).
    virtual bool setDtr(bool an) = 0;
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;
Q_SIGNALS:
    void datenDa();
};

// ModemPort on a QSerialPort.
class SeriellerPort : public ModemPort
{
    Q_OBJECT
public:
    explicit SeriellerPort(QObject *parent = nullptr);
    ~SeriellerPort() override;
    bool oeffnen(const QString &geraet, QString *fehler) override;
    bool schreiben(const QByteArray &daten, QString *fehler) override;
    QByteArray lesen() override;
    bool setDtr(bool an) override;
    void schliessen() override;
    bool offen() const override;

private:
    QSerialPort *m_port;
};

// One modem run. Reads are driven by the port's signal; the limits are
// measured on Uhr::monotonicMs, so tests move them with the test clock.
class ModemLauf : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kOkGrenzeMs = 30000;
    static constexpr qint64 kNachlaufMs = 2000;

    explicit ModemLauf(ModemPort &port, QObject *parent = nullptr);

    // The steps in order: open, dial line (command + number + ";" CR), wait
    // for "OK"; on "OK" abheben() (sound and pick-up box); "ATH0" CR; drain;
    // DTR off, one second, DTR on; close. A silent modem goes on to the
    // hang-up after 30 s without abheben(). False with a German message when
    // the port cannot be opened or written; the port is closed then too.
    bool ausfuehren(const QString &geraet, const QString &befehl, const QString &nummer,
                    const std::function<void()> &abheben, QString *fehler);

    // Ends a running wait at once: the run hangs up, closes the port and
    // returns without abheben(). Callable from event handlers during the run.
    void abbrechen();
    bool abgebrochen() const { return m_abbruch; }
    bool laeuft() const { return m_laeuft; }

    // What the modem answered during the run.
    QByteArray antworten() const { return m_puffer; }

private:
    // Processes events until bedingung() holds, the limit passes or the run is aborted.
    void warten(qint64 grenzeMs, const std::function<bool()> &bedingung);

    ModemPort &m_port;
    QByteArray m_puffer;
    bool m_abbruch = false;
    bool m_laeuft = false;
};

} // namespace Waehlen
