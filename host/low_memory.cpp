#include "host/low_memory.h"

#include <sys/mman.h>

namespace host {

void *AllocateLowMemory(std::size_t size)
{
    if (size == 0) return nullptr;
#ifdef MAP_32BIT
    // MAP_32BIT places the mapping in the first 2 GB on x86-64.
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p != MAP_FAILED) return p;
#endif
    return nullptr;
}

void FreeLowMemory(void *p, std::size_t size)
{
    if (p && size) munmap(p, size);
}

}  // namespace host
