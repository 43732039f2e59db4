// AlsNobody – a part of a test run by a process of another user: a child
// (fork) that drops its groups and becomes the user nobody, as only root can
// do. It sends its messages back through a pipe while the test goes on.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

class AlsNobody
{
public:
    using Melden = std::function<void(const QByteArray &nachricht)>;

    // Starts the child, which runs arbeit as nobody; each melden reaches the
    // test at once, in order (naechste).
    explicit AlsNobody(const std::function<void(const Melden &melden)> &arbeit)
    {
        if (::geteuid() != 0 || ::pipe2(m_rohr, O_CLOEXEC) != 0)
            return;
        m_kind = ::fork();
        if (m_kind < 0) {
            ::close(m_rohr[0]);
            ::close(m_rohr[1]);
            m_rohr[0] = m_rohr[1] = -1;
            return;
        }
        if (m_kind > 0) {
            ::close(m_rohr[1]);
            m_rohr[1] = -1;
            return;
        }
        ::close(m_rohr[0]);
        const int aus = m_rohr[1];
        const Melden melden = [aus](const QByteArray &nachricht) {
            const std::uint32_t laenge = std::uint32_t(nachricht.size());
            if (::write(aus, &laenge, sizeof laenge) != ssize_t(sizeof laenge)
                || ::write(aus, nachricht.constData(), laenge) != ssize_t(laenge))
                ::_exit(5);
        };
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        melden(QByteArrayLiteral("nobody"));
        arbeit(melden);
        ::_exit(0);
    }
    ~AlsNobody()
    {
        if (m_rohr[0] >= 0)
            ::close(m_rohr[0]);
        if (m_kind > 0)
            ::waitpid(m_kind, nullptr, 0);
    }
    AlsNobody(const AlsNobody &) = delete;
    AlsNobody &operator=(const AlsNobody &) = delete;

    // True when the child runs as nobody; false where that cannot be done
    // (not root, or the system refused).
    bool bereit() { return naechste() == QByteArrayLiteral("nobody"); }

    // The child's next message; none once it has ended without one more.
    std::optional<QByteArray> naechste()
    {
        std::uint32_t laenge = 0;
        if (m_kind <= 0 || !lesen(reinterpret_cast<char *>(&laenge), sizeof laenge))
            return std::nullopt;
        QByteArray nachricht(qsizetype(laenge), Qt::Uninitialized);
        if (!lesen(nachricht.data(), laenge))
            return std::nullopt;
        return nachricht;
    }

private:
    bool lesen(char *ziel, std::size_t anzahl)
    {
        while (anzahl > 0) {
            const ssize_t n = ::read(m_rohr[0], ziel, anzahl);
            if (n <= 0)
                return false;
            ziel += n;
            anzahl -= std::size_t(n);
        }
        return true;
    }

    int m_rohr[2] = {-1, -1};
    pid_t m_kind = -1;
};

// What arbeit returns, run by nobody where alsNobody is set, else by this
// process; nullopt where nobody cannot be played.
inline std::optional<QByteArray> alsNobodyOderSelbst(bool alsNobody, const std::function<QByteArray()> &arbeit)
{
    if (!alsNobody)
        return arbeit();
    AlsNobody kind([&](const AlsNobody::Melden &melden) { melden(arbeit()); });
    if (!kind.bereit())
        return std::nullopt;
    return kind.naechste().value_or("-");
}

#define ALS_NOBODY_BEREIT(kind)                                                                                     \
    do {                                                                                                           \
        if (!(kind).bereit())                                                                                      \
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");                                         \
    } while (false)
