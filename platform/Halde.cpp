// Halde – the heap made ready for a large load (glibc and Linux).
#include "Halde.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

void HaldeVorbereiten(qint64 bytes)
{
#if defined(__GLIBC__)
    constexpr std::size_t kSeite = std::size_t(2) << 20;      // one huge page
    constexpr std::size_t kGrenze = std::size_t(26) << 20;    // with its margin below glibc's largest mmap threshold
    static std::size_t vorbereitet = 0;
    if (bytes < qint64(kSeite))
        return;
    const std::size_t n = std::min((std::size_t(bytes) + kSeite - 1) / kSeite * kSeite, kGrenze);
    if (n <= vorbereitet)
        return;
    // Blocks up to n come from the heap instead of a mapping of their own,
    // and the heap is not given back while less than 2 n is free: a freed
    // buffer's pages are used again instead of being mapped and faulted anew.
    mallopt(M_MMAP_THRESHOLD, int(n + 2 * kSeite));
    mallopt(M_TRIM_THRESHOLD, int(2 * n + 2 * kSeite));
    // One block of the size grows the heap at once; freed, it stays there as
    // the heap's free top, from which the load then takes its blocks.
    void *p = std::malloc(n + kSeite);
    if (!p)
        return;
    const auto anfang = (reinterpret_cast<std::uintptr_t>(p) + kSeite - 1) & ~std::uintptr_t(kSeite - 1);
    const auto ende = (reinterpret_cast<std::uintptr_t>(p) + n + kSeite) & ~std::uintptr_t(kSeite - 1);
    if (ende > anfang)
        (void)madvise(reinterpret_cast<void *>(anfang), ende - anfang, MADV_HUGEPAGE); // a hint only
    std::free(p);
    vorbereitet = n;
#else
    Q_UNUSED(bytes);
#endif
}
