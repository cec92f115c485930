// The catalogue's start-up.
#include "catalog/catalog_start.h"

#include "catalog/hipparcos.h"
#include "catalog/location_stars.h"
#include "engine/observer_site.h"

namespace {

// A star of the bright table as a star viewpoint needs it.
bool BrightStarForViewpoint(int32_t index, int16_t packed[4], int32_t &parallax)
{
    const CHippStarRecord *r = LoadHippStarRecord(index);
    if (!r) return false;
    packed[0] = r->star.position.x;
    packed[1] = r->star.position.y;
    packed[2] = r->star.position.z;
    packed[3] = SInt16(r->star.position.refinement);
    parallax = r->star.parallax;
    return true;
}

}  // namespace

void StartCatalog()
{
    SetStarParallaxLookup(BrightStarForViewpoint);
    SetDefaultStarIndex(FindBrightStarByHip(DEFAULT_STAR_HIP));
}
