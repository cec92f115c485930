// Memory below 4 GB, for records whose address has to fit in 32 bits (the
// Toolbox hands windows to the program in 32-bit event messages).
#pragma once

#include <cstddef>

namespace host {

// Zero-filled memory of at least `size` bytes whose address is below 4 GB,
// or null when none can be had. Free it with FreeLowMemory and the same size.
void *AllocateLowMemory(std::size_t size);
void FreeLowMemory(void *p, std::size_t size);

}  // namespace host
