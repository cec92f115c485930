#include "toolbox/qdglobals.h"

QDGlobals qd = [] {
    QDGlobals g{};
    g.randSeed = 1;
    return g;
}();

SInt16 Random()
{
    // A seed of 0 would stay 0 for ever; the classic generator treats it as 1.
    int64_t seed = qd.randSeed;
    if (seed <= 0 || seed >= 0x7FFFFFFF) seed = (seed % 0x7FFFFFFF + 0x7FFFFFFF) % 0x7FFFFFFF;
    if (seed == 0) seed = 1;
    seed = (seed * 16807) % 0x7FFFFFFF;
    qd.randSeed = SInt32(seed);
    SInt16 r = SInt16(UInt16(seed & 0xFFFF));
    return r == -32768 ? 0 : r;
}
