// TestModem – a modem on a pseudo-terminal pair: the program opens the slave
// as its serial port; the test reads the lines sent to the master side and
// answers "OK", "BUSY" or nothing. Waits of the run are moved on with the
// test clock (Uhr) instead of real time.
#pragma once

#include "Uhr.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QSocketNotifier>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

class TestModem : public QObject
{
public:
    // Stumm: never answers and leaves the clock alone.
    enum class Art { Ok, Still, Besetzt, Stumm };

    // Takes a pair whose slave no UUCP lock file names: the program rightly
    // refuses a port another process has locked, even one long gone that
    // another user left behind, and the test must not depend on what others
    // left on the machine. Pairs with a lock stay open meanwhile, so the
    // next one gets another number.
    explicit TestModem(Art art)
        : m_art(art)
    {
        QList<int> belegt;
        for (int versuch = 0; versuch < 32 && m_master < 0; ++versuch) {
            const int master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
                m_warum = QStringLiteral("Kein Pseudoterminal: ") + QString::fromLocal8Bit(strerror(errno));
                if (master >= 0)
                    ::close(master);
                break;
            }
            const QString slave = QString::fromLocal8Bit(ptsname(master));
            const QString sperre = sperrdatei(slave);
            if (!sperre.isEmpty()) {
                m_warum = QStringLiteral("Jedes freie Pseudoterminal ist durch eine fremde Sperrdatei belegt, "
                                         "zuletzt %1 durch %2.")
                              .arg(slave, sperre);
                belegt << master;
                continue;
            }
            m_master = master;
            m_slave = slave;
            m_warum.clear();
        }
        for (const int fd : belegt)
            ::close(fd);
        if (m_master < 0)
            return;
        // An open slave keeps the pair alive when the program closes its side.
        m_halter = ::open(m_slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { lesen(); });
    }
    ~TestModem() override
    {
        delete m_notifier;
        if (m_halter >= 0)
            ::close(m_halter);
        if (m_master >= 0)
            ::close(m_master);
    }

    // Whether a pair is there; else warum() says why not (in German).
    bool bereit() const { return m_master >= 0; }
    QString warum() const { return m_warum; }

    // The UUCP lock file that names the device ("/dev/pts/3": LCK..pts_3) in
    // one of the folders a serial port looks for it in; "" when there is none.
    static QString sperrdatei(const QString &geraet)
    {
        QString name = geraet;
        if (name.startsWith(QLatin1String("/dev/")))
            name.remove(0, 5);
        name.replace(u'/', u'_');
        for (const char *ordner : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
                                   "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
            const QString pfad = QString::fromLatin1(ordner) + QStringLiteral("/LCK..") + name;
            if (QFileInfo::exists(pfad))
                return pfad;
        }
        return QString();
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
    QString m_warum;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_roh;
    QByteArray m_rest;
    QList<QByteArray> m_zeilen;
};

// Where a test needs the modem: skipped, naming why, where no pair with a
// free lock could be had.
#define DELVOR_MODEM_NOETIG(modem)                                                                                  \
    do {                                                                                                           \
        if (!(modem).bereit())                                                                                     \
            QSKIP(qPrintable((modem).warum()));                                                                    \
    } while (false)
