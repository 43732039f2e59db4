// TestModem – a modem on a pseudo-terminal pair: the program opens the slave
// as its serial port; the test reads the lines sent to the master side and
// answers "OK", "BUSY" or nothing. Waits of the run are moved on with the
// test clock (Uhr) instead of real time.
#pragma once

#include "Uhr.h"

#include <QByteArray>
#include <QList>
#include <QSocketNotifier>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

class TestModem : public QObject
{
public:
    // Stumm: never answers and leaves the clock alone.
    enum class Art { Ok, Still, Besetzt, Stumm };

    explicit TestModem(Art art)
        : m_art(art)
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        m_slave = QString::fromLocal8Bit(ptsname(m_master));
        // An open slave keeps the pair alive when the program closes its side.
        m_halter = ::open(m_slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { lesen(); });
    }
    ~TestModem() override
    {
        delete m_notifier;
        ::close(m_halter);
        ::close(m_master);
    }

    QString geraet() const { return m_slave; }
    // Every byte the program sent, and the lines ended by CR.
    QByteArray roh() const { return m_roh; }
    QList<QByteArray> zeilen() const { return m_zeilen; }

    // The line settings of the slave as the program set them.
    bool ist300_8N1() const
    {
        termios t{};
        if (tcgetattr(m_halter, &t) != 0)
            return false;
        return cfgetospeed(&t) == B300 && (t.c_cflag & CSIZE) == CS8 && !(t.c_cflag & PARENB)
               && !(t.c_cflag & CSTOPB);
    }

private:
    void lesen()
    {
        char puffer[256];
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n <= 0)
            return;
        m_roh.append(puffer, n);
        m_rest.append(puffer, n);
        qsizetype cr;
        while ((cr = m_rest.indexOf('\r')) >= 0) {
            const QByteArray zeile = m_rest.left(cr);
            m_rest.remove(0, cr + 1);
            m_zeilen << zeile;
            antworten(zeile);
        }
    }
    void antworten(const QByteArray &zeile)
    {
        if (m_art == Art::Stumm)
            return;
        if (zeile.startsWith("AT D") || zeile.contains(" DT") || zeile.contains(" DP")) {
            if (m_art == Art::Ok)
                schreiben("\r\nOK\r\n");
            else if (m_art == Art::Besetzt)
                schreiben("\r\nBUSY\r\n");
            if (m_art != Art::Ok)
                Uhr::advance(30000);
        } else if (zeile == "ATH0") {
            schreiben("\r\nOK\r\n");
            Uhr::advance(2000);
        }
    }
    void schreiben(const char *text) { [[maybe_unused]] auto n = ::write(m_master, text, qstrlen(text)); }

    Art m_art;
    int m_master = -1;
    int m_halter = -1;
    QString m_slave;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_roh;
    QByteArray m_rest;
    QList<QByteArray> m_zeilen;
};
