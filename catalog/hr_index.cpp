#include "catalog/hr_index.h"

#include "catalog/bright_star_records.h"
#include "toolbox/record_bytes.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

// The direct entry of NDAT 611 (one 16-bit index per HR number, entry 0
// unused); 0 or less means no record of its own.
SInt32 DirectEntry(SInt32 hr)
{
    Handle h = GetResource(FOUR_CHAR_CODE("NDAT"), 611);
    if (!h || !*h || hr <= 0) return 0;
    const Size n = GetHandleSize(h) / Size(YALE_TO_HIPP_ENTRY_SIZE);
    if (hr >= n) return 0;
    return SInt16(GetLE16(reinterpret_cast<const UInt8 *>(*h) + size_t(hr) * YALE_TO_HIPP_ENTRY_SIZE));
}

}  // namespace

SInt32 HRToHipparcosIndex(SInt32 hr)
{
    SInt32 i = DirectEntry(hr);
    if (i > 0) return i;
    Handle pairs = GetResource(FOUR_CHAR_CODE("NIDX"), 611);
    if (!pairs || !*pairs) return -1;
    const Size n = GetHandleSize(pairs) / Size(HR_EXCEPTION_PAIR_SIZE);
    const UInt8 *p = reinterpret_cast<const UInt8 *>(*pairs);
    for (Size k = 0; k < n; ++k) {
        const CHRExceptionPair e = DecodeHRExceptionPair(p + size_t(k) * HR_EXCEPTION_PAIR_SIZE);
        if (e.hrSharing == hr) {
            i = DirectEntry(e.hrWithRecord);
            return i > 0 ? i : -1;
        }
    }
    return -1;
}
