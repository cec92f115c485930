#include "chart/constellation_on_chart.h"

#include "catalog/hipparcos.h"
#include "catalog/hr_index.h"
#include "chart/chart_epoch.h"
#include "chart/chart_options.h"
#include "chart/projections.h"

void GetConstellationCenterRaDecForChart(const CSkyChart *c, int i, SInt32 &ra, SInt32 &dec)
{
    if (!c) {
        GetConstellationCenterRaDec(i, ra, dec);
        return;
    }
    Vec3 v = PrecessVector(*c, IntVectorToVector(GetConstellationCenterVector(i)));
    SInt32 lon, lat;
    VectorToMicro(v, lon, lat);
    ra = lon / 1000;
    dec = lat / 1000;
}

void GetAsterismCenterRaDec(const CSkyChart *c, const CAsterismRecord *r, SInt32 &ra, SInt32 &dec)
{
    ra = dec = 0;
    if (!r) return;
    ra = SInt32(r->ra) * 100;
    dec = SInt32(r->dec) * 100;
    if (!c) return;
    const Vec16 v = PrecessVectorInt(*c, IntVectorFromMilli(ra, dec));
    IntVectorToMilli(v, ra, dec);
}

bool ConstellationSelected(const CSkyChart &c, int i)
{
    if (!c.options || i < 0 || i >= kConstellationCount) return false;
    return c.options->bytes[size_t(OPT_CONSTELLATION_STATE + i)] != 0;
}

bool ConstellationStarVector(const CSkyChart &c, SInt32 hr, Vec16 &out)
{
    const SInt32 i = HRToHipparcosIndex(hr);
    if (i <= 0) return false;
    const CHippStarRecord *r = LoadHippStarRecord(i);
    if (!r) return false;
    out = UnpackStarVectorInt(c, r->star);
    return true;
}
