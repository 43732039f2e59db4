// OhneDacOverride – takes the permission overrides out of the effective set of
// the calling thread while it lives, so that a file or folder without write
// permission stops root too; back on destruction. Does nothing where the
// capabilities cannot be changed.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class OhneDacOverride
{
public:
    OhneDacOverride()
    {
        m_kopf = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &m_kopf, m_alt) != 0)
            return;
        __user_cap_data_struct neu[2] = {m_alt[0], m_alt[1]};
        neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_kopf, neu) == 0;
    }
    ~OhneDacOverride()
    {
        if (m_ok)
            syscall(SYS_capset, &m_kopf, m_alt);
    }
    OhneDacOverride(const OhneDacOverride &) = delete;
    OhneDacOverride &operator=(const OhneDacOverride &) = delete;

private:
    __user_cap_header_struct m_kopf{};
    __user_cap_data_struct m_alt[2]{};
    bool m_ok = false;
};
