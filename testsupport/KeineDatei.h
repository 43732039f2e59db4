// KeineDatei – what may stand where a program expects one of its files and
// is no file: a FIFO (alone, or held open by another program as its reader
// or its writer), a socket, a folder, a device. An open of a FIFO made the
// usual way waits for its other end, and a read of one waits for its writer
// to write: a test runs such a step through binnen (Frist.h), so a step that
// would wait fails the test within seconds.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

class KeineDatei
{
public:
    enum class Art { Fifo, FifoMitLeser, FifoMitSchreiber, Socket, Ordner, Geraet };

    // Every kind, named for a test's rows.
    static QList<std::pair<const char *, Art>> alle()
    {
        return {{"FIFO", Art::Fifo},
                {"FIFO, ein Leser hält sie offen", Art::FifoMitLeser},
                {"FIFO, ein Schreiber hält sie offen", Art::FifoMitSchreiber},
                {"Socket", Art::Socket},
                {"Ordner", Art::Ordner},
                {"Gerät", Art::Geraet}};
    }

    // A column "art" and one row of each kind.
    static void zeilen()
    {
        QTest::addColumn<int>("art");
        for (const auto &[name, art] : alle())
            QTest::newRow(name) << int(art);
    }

    KeineDatei() = default;
    ~KeineDatei()
    {
        if (m_halter >= 0)
            ::close(m_halter);
    }
    KeineDatei(const KeineDatei &) = delete;
    KeineDatei &operator=(const KeineDatei &) = delete;

    // Makes it at pfad (where nothing stands). False where it cannot be
    // made: a device only root makes.
    bool anlegen(const QString &pfad, Art art)
    {
        m_pfad = QFile::encodeName(pfad);
        m_art = art;
        const char *p = m_pfad.constData();
        bool ok = false;
        switch (art) {
        case Art::Fifo:
            ok = ::mkfifo(p, 0666) == 0;
            break;
        case Art::FifoMitLeser:
            ok = ::mkfifo(p, 0666) == 0 && (m_halter = ::open(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) >= 0;
            break;
        case Art::FifoMitSchreiber:
            // A writer's open waits for a reader: the holder reads and writes
            // for a moment, until its writing end alone stays open.
            if (::mkfifo(p, 0666) == 0) {
                const int beides = ::open(p, O_RDWR | O_CLOEXEC);
                m_halter = beides >= 0 ? ::open(p, O_WRONLY | O_CLOEXEC) : -1;
                if (beides >= 0)
                    ::close(beides);
                ok = m_halter >= 0;
            }
            break;
        case Art::Socket: {
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            if (size_t(m_pfad.size()) >= sizeof adresse.sun_path)
                return false;
            memcpy(adresse.sun_path, p, size_t(m_pfad.size()));
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ok = s >= 0 && ::bind(s, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0;
            if (s >= 0)
                ::close(s);
            break;
        }
        case Art::Ordner:
            ok = ::mkdir(p, 0755) == 0;
            break;
        case Art::Geraet:
            // The null device, as /dev/null is.
            ok = ::mknod(p, S_IFCHR | 0666, makedev(1, 3)) == 0;
            break;
        }
        struct stat st{};
        ok = ok && ::lstat(p, &st) == 0;
        m_vorher = st;
        return ok;
    }

    // The reason the programs give for it.
    QString grund() const
    {
        switch (m_art) {
        case Art::Fifo:
        case Art::FifoMitLeser:
        case Art::FifoMitSchreiber:
            return QStringLiteral("an ihrer Stelle steht eine benannte Pipe (FIFO)");
        case Art::Socket:
            return QStringLiteral("an ihrer Stelle steht ein Socket");
        case Art::Ordner:
            return QStringLiteral("an ihrer Stelle steht ein Ordner");
        case Art::Geraet:
            return QStringLiteral("an ihrer Stelle steht ein Gerät");
        }
        return QString();
    }

    // Whether the same one still stands there, as it was made.
    bool unveraendert() const
    {
        struct stat st{};
        return ::lstat(m_pfad.constData(), &st) == 0 && st.st_ino == m_vorher.st_ino && st.st_dev == m_vorher.st_dev
               && st.st_mode == m_vorher.st_mode && st.st_uid == m_vorher.st_uid;
    }

private:
    QByteArray m_pfad;
    Art m_art = Art::Fifo;
    int m_halter = -1;
    struct stat m_vorher{};
};

#define KEINE_DATEI_ANLEGEN(anderes, pfad, art)                                                                     \
    do {                                                                                                           \
        if (!(anderes).anlegen((pfad), KeineDatei::Art(art)))                                                      \
            QSKIP("Das lässt sich hier nicht anlegen (ein Gerät nur als root).");                                  \
    } while (false)
