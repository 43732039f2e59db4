// Groessengrenze – files may grow only to a limit while it lives: a write
// beyond it fails (EFBIG) as on a full disk instead of killing the process.
#pragma once

#include <csignal>
#include <sys/resource.h>

class Groessengrenze
{
public:
    explicit Groessengrenze(rlim_t grenze)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_alt);
        rlimit neu = m_alt;
        neu.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Groessengrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }
    Groessengrenze(const Groessengrenze &) = delete;
    Groessengrenze &operator=(const Groessengrenze &) = delete;

private:
    rlimit m_alt{};
    void (*m_signal)(int) = nullptr;
};
