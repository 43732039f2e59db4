// ModemPort – the serial port and the modem run.
#include "ModemPort.h"

#include "Prozess.h"
#include "Tastenzustand.h"
#include "Uhr.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

namespace Waehlen {

SeriellerPort::SeriellerPort(QObject *parent)
    : ModemPort(parent)
    , m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &ModemPort::datenDa);
}

SeriellerPort::~SeriellerPort()
{
    schliessen();
}

bool SeriellerPort::oeffnen(const QString &geraet, QString *fehler)
{
    m_port->setPortName(geraet);
    m_port->setBaudRate(300);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        if (fehler)
            *fehler = QStringLiteral("Die Schnittstelle ") + geraet + QStringLiteral(" kann nicht geöffnet werden: ")
                      + m_port->errorString();
        return false;
    }
    m_port->clear(QSerialPort::Input);
    m_port->readAll();
    return true;
}

bool SeriellerPort::schreiben(const QByteArray &daten, QString *fehler)
{
    if (m_port->write(daten) != daten.size()) {
        if (fehler)
            *fehler = QStringLiteral("An die Schnittstelle ") + m_port->portName()
                      + QStringLiteral(" kann nicht gesendet werden: ") + m_port->errorString();
        return false;
    }
    m_port->flush();
    return true;
}

QByteArray SeriellerPort::lesen()
{
    return m_port->readAll();
}

bool SeriellerPort::setDtr(bool an)
{
    const bool ok = m_port->setDataTerminalReady(an);
    // A device without the line (a pseudo-terminal) refuses; the run goes on.
    if (!ok)
        m_port->clearError();
    return ok;
}

void SeriellerPort::schliessen()
{
    if (m_port->isOpen())
        m_port->close();
}

bool SeriellerPort::offen() const
{
    return m_port->isOpen();
}

ModemLauf::ModemLauf(ModemPort &port, QObject *parent)
    : QObject(parent)
    , m_port(port)
{
}

void ModemLauf::abbrechen()
{
    m_abbruch = true;
}

void ModemLauf::warten(qint64 grenzeMs, const std::function<bool()> &bedingung)
{
    const qint64 beginn = Uhr::monotonicMs();
    QEventLoop schleife;
    bool verlassen = false;
    auto pruefen = [&] {
        m_puffer += m_port.lesen();
        // The program's end cancels as the user does: no step but the hang-up.
        m_abbruch = m_abbruch || Prozess::endeGekommen();
        if (m_abbruch || (bedingung && bedingung()) || Uhr::monotonicMs() - beginn >= grenzeMs) {
            verlassen = true;
            schleife.quit();
        }
    };
    const QMetaObject::Connection daten = connect(&m_port, &ModemPort::datenDa, &schleife, pruefen);
    QTimer takt;
    takt.setInterval(20);
    connect(&takt, &QTimer::timeout, &schleife, pruefen);
    takt.start();
    pruefen();
    if (!verlassen)
        schleife.exec();
    // A loop left otherwise was left by the program's end.
    m_abbruch = m_abbruch || !verlassen;
    disconnect(daten);
}

bool ModemLauf::ausfuehren(const QString &geraet, const QString &befehl, const QString &nummer,
                           const std::function<void()> &abheben, QString *fehler)
{
    m_puffer.clear();
    m_abbruch = false;
    m_laeuft = true;
    struct Ende {
        ModemLauf *lauf;
        ~Ende()
        {
            lauf->m_port.schliessen();
            lauf->m_laeuft = false;
        }
    } ende{this};

    if (geraet.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Schnittstelle ist ungültig.");
        return false;
    }
    if (!m_port.oeffnen(geraet, fehler))
        return false;
    if (!m_port.schreiben(befehl.toLatin1() + nummer.toLatin1() + ";\r", fehler))
        return false;
    warten(kOkGrenzeMs, [this] { return m_puffer.contains("OK"); });
    if (m_puffer.contains("OK") && !m_abbruch) {
        m_puffer.clear();
        if (abheben)
            abheben();
    }
    if (!m_port.schreiben("ATH0\r", fehler))
        return false;
    if (m_abbruch)
        return true;
    warten(kNachlaufMs, {});
    m_port.setDtr(false);
    WaitSeconds(1);
    m_port.setDtr(true);
    return true;
}

} // namespace Waehlen
