// Byte-order helpers for records on disk. Every catalogue and built-in
// table is read and written field by field through these, so the layout on
// disk never depends on the compiler's struct layout or the machine's order.
#pragma once

#include "toolbox/mactypes.h"

#include <cstring>

inline UInt16 GetLE16(const UInt8 *p) { return UInt16(p[0] | (p[1] << 8)); }
inline UInt32 GetLE32(const UInt8 *p)
{
    return UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24);
}
inline UInt16 GetBE16(const UInt8 *p) { return UInt16((p[0] << 8) | p[1]); }
inline UInt32 GetBE32(const UInt8 *p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}
inline SInt16 GetLES16(const UInt8 *p) { return SInt16(GetLE16(p)); }
inline SInt32 GetLES32(const UInt8 *p) { return SInt32(GetLE32(p)); }
inline SInt16 GetBES16(const UInt8 *p) { return SInt16(GetBE16(p)); }
inline SInt32 GetBES32(const UInt8 *p) { return SInt32(GetBE32(p)); }

inline void PutLE16(UInt8 *p, UInt16 v)
{
    p[0] = UInt8(v);
    p[1] = UInt8(v >> 8);
}
inline void PutLE32(UInt8 *p, UInt32 v)
{
    p[0] = UInt8(v);
    p[1] = UInt8(v >> 8);
    p[2] = UInt8(v >> 16);
    p[3] = UInt8(v >> 24);
}
inline void PutBE16(UInt8 *p, UInt16 v)
{
    p[0] = UInt8(v >> 8);
    p[1] = UInt8(v);
}
inline void PutBE32(UInt8 *p, UInt32 v)
{
    p[0] = UInt8(v >> 24);
    p[1] = UInt8(v >> 16);
    p[2] = UInt8(v >> 8);
    p[3] = UInt8(v);
}

// Fixed-width text fields: copied as they are, never assumed to end in NUL.
inline void GetChars(const UInt8 *p, char *dst, size_t n) { std::memcpy(dst, p, n); }
inline void PutChars(UInt8 *p, const char *src, size_t n) { std::memcpy(p, src, n); }
