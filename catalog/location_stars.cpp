// The Location Panel's stars.

#include "catalog/location_stars.h"

#include "catalog/hipparcos.h"


SInt32 FindBrightStarByHip(SInt32 hip)
{
    if (hip <= 0) return -1;
    const SInt32 n = HippBrightCount();
    for (SInt32 i = 0; i < n; ++i) {
        const CHippDetailRecord *d = GetHippDataRecord(i);
        if (!d) break;
        if (d->hip == hip) return i;
    }
    return -1;
}

SInt32 LocationStarIndex(int item)
{
    if (item < 1 || item > LOCATION_STAR_COUNT) return -1;
    return FindBrightStarByHip(kLocationStars[size_t(item)].hip);
}

int LocationStarItem(SInt32 index)
{
    const CHippDetailRecord *d = GetHippDataRecord(index);
    if (!d || d->hip <= 0) return 0;
    for (int i = 1; i <= LOCATION_STAR_COUNT; ++i)
        if (kLocationStars[size_t(i)].hip == d->hip) return i;
    return 0;
}
