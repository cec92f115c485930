// Directions and positions of object references as the front chart sees them.
#include "chart/object_places.h"

#include <array>
#include <cmath>

#include "catalog/object_positions.h"
#include "catalog/star_record.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/projections.h"
#include "engine/orbit_paths.h"
#include "engine/orbit_table.h"
#include "engine/solar_system.h"
#include "engine/vectors.h"

namespace {

std::array<double, 3> gDirection{};

const double *KeepUnit(const Vec3 &v)
{
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 0)) return nullptr;
    gDirection = {v[0] / n, v[1] / n, v[2] / n};
    return gDirection.data();
}

}  // namespace

const double *GetObjectRecord(const CSolarSystem *ss, SInt32 objClass, SInt32 catalog, SInt32 index)
{
    CSkyChart *front = GetFrontChart();
    if (!front) return nullptr;
    if (!ss) ss = front->solarSystem;
    // The model's directions are of date; the chart's solar-system classes are
    // of its epoch, like everything the chart-epoch coordinate set projects.
    auto atEpoch = [front](const double *p) { return KeepUnit(ChartFromDate(*front, {p[0], p[1], p[2]})); };
    switch (objClass) {
    case 1:
        if (!ss || index < 0 || index > 15) return nullptr;
        return atEpoch(GetBodyPositionXYZ(*ss, index));
    case 2:
        if (!ss || index < 0 || index > 63) return nullptr;
        return atEpoch(GetMoonPositionXYZ(*ss, index));
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        if (!ss || index < 0 || index >= ORBIT_TABLE_SIZE || index >= SInt32(ss->orbitObjects.size())) return nullptr;
        return atEpoch(GetOrbitObjectPositionXYZ(*ss, index));
    case 17: {
        Vec3 d;
        if (!ss || !GroupMemberDirection(*ss, index, ChartJulianDate(*front), d)) return nullptr;
        return KeepUnit(ChartFromDate(*front, d));
    }
    case 24:
    case 25: {
        // Hipparcos stars move by their proper motion to the chart's date.
        const CStarRecord *r = HipparcosStarRecord(objClass, index);
        if (!r) return nullptr;
        UpdateProperMotionFactor(*front, ChartJulianDate(*front));
        return KeepUnit(UnpackStarVector(*front, *r));
    }
    default: return GetCatalogObjectDirection(objClass, catalog, index);
    }
}

const double *GetObjectRecordInFront(SInt32 objClass, SInt32 catalog, SInt32 index)
{
    return GetObjectRecord(nullptr, objClass, catalog, index);
}

int GetObjectRaDecInView(const CSolarSystem *ss, SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec)
{
    ra = dec = 0;
    const double *d = GetObjectRecord(ss, objClass, catalog, index);
    if (!d) return 0;
    double lon, lat;
    VectorToRadians({d[0], d[1], d[2]}, lon, lat);
    // Truncated, so that a right ascension just below 360 degrees stays below it.
    ra = SInt32(lon * 57295779.51308232);
    dec = SInt32(lat * 57295779.51308232);
    return 1;
}

int GetObjectRaDec(SInt32 objClass, SInt32 catalog, SInt32 index, SInt32 &ra, SInt32 &dec)
{
    return GetObjectRaDecInView(nullptr, objClass, catalog, index, ra, dec);
}
