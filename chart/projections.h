// Projections between sky directions and chart pixels, both ways, for the four
// projections: orthographic (180), azimuthal (270: orthographic while zoomed in,
// Lambert equal-area beyond), the rectangular 360 map and the sinusoidal 450 map.
#pragma once

#include "catalog/star_record.h"
#include "chart/sky_chart.h"
#include "engine/angles.h"

// The integer orthographic placement that the per-vertex loops of every layer
// go through, inline so that they do not pay a call per vertex; the other
// forms are out of line below.
namespace projection_detail {

// 180, and 270 while zoomed in (the equal-area form takes over beyond).
inline bool OrthoForm(const CSkyChart &c)
{
    return c.viewProjection == PROJ_ORTHOGRAPHIC || (c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale <= 440000);
}

inline int64_t Dot16(const std::array<int16_t, 3> &row, const Vec16 &v)
{
    return int64_t(row[0]) * v[0] + int64_t(row[1]) * v[1] + int64_t(row[2]) * v[2];
}

inline int64_t DistanceSquared(const Vec16 &ce, const Vec16 &v)
{
    const int64_t d0 = (int32_t(v[0]) - ce[0]) >> 1, d1 = (int32_t(v[1]) - ce[1]) >> 1,
                  d2 = (int32_t(v[2]) - ce[2]) >> 1;
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// centre - (dot + half) / scale, the half taken with the sign of the dot and
// the quotient truncated: halves round away from zero for flipped scales too.
// The quotient is taken in doubles, which is exact here: the numerator and
// the scale are whole numbers below 2^53, so a quotient that is not whole
// lies at least 1 / |scale| from every integer while its rounding error stays
// below |numerator| / |scale| * 2^-53, and a whole quotient is representable.
inline int32_t IntAxis(int32_t centre, int64_t dot, int32_t half, int32_t scale)
{
    const int64_t sign = dot >> 63;  // 0, or -1 below zero
    const int64_t n = dot + ((half ^ sign) - sign);
    return int32_t(centre - int64_t(double(n) / double(scale)));
}

inline void PlaceOrthoInt(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    const Mat16 &m = *c.activeMatrix;
    h = IntAxis(c.viewHcen, Dot16(m[1], v), c.viewRskale2, c.viewHskale);
    vv = IntAxis(c.viewVcen, Dot16(m[2], v), c.viewRskale2, c.viewVskale);
}

inline double DotD(const std::array<double, 3> &row, const Vec3 &v)
{
    return row[0] * v[0] + row[1] * v[1] + row[2] * v[2];
}

// Double path on a vector in 32000 units.
inline void PlaceOrthoD(const CSkyChart &c, const Vec3 &v, int32_t &h, int32_t &vv)
{
    const Mat3 &m = *c.activeMatrixD;
    h = c.viewHcen - RoundToLong(DotD(m[1], v) * 32000.0 / c.hFactor);
    vv = c.viewVcen - RoundToLong(DotD(m[2], v) * 32000.0 / c.vFactor);
}

}  // namespace projection_detail

// Squared half-difference of a 16-bit vector from the active centre.
inline int64_t CentreDistanceSquared(const CSkyChart &c, const Vec16 &v)
{
    return projection_detail::DistanceSquared(*c.activeCentre, v);
}

// The out-of-line forms of the three below: the maps, the equal-area form and
// the precise (double) placement.
int ProjectVectorOther(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv);
int ProjectVectorUnculledOther(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv);
int ProjectVectorAlwaysOther(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv);

// Forward, 16-bit vectors: 1 drawn, 0 culled.
inline int ProjectVector(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv)
{
    using namespace projection_detail;
    if (precise || !OrthoForm(c)) return ProjectVectorOther(c, v, precise, h, vv);
    // Culled when beyond the radius: 180 culls above it, 270 at it and above.
    const int64_t s = DistanceSquared(*c.activeCentre, v);
    if (c.viewProjection == PROJ_ORTHOGRAPHIC ? s > c.radii.base : s >= c.radii.base) return 0;
    PlaceOrthoInt(c, v, h, vv);
    return 1;
}
int ProjectPackedVector(const CSkyChart &c, const CPackedDirection &p, bool precise, int32_t &h, int32_t &vv);
bool IsVectorOnChart(const CSkyChart &c, const Vec16 &v, bool precise);
// Without culling (180: in front; 270: inside the drawable disc; maps: 1).
inline int ProjectVectorUnculled(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv)
{
    using namespace projection_detail;
    if (precise || !OrthoForm(c)) return ProjectVectorUnculledOther(c, v, precise, h, vv);
    PlaceOrthoInt(c, v, h, vv);
    if (c.viewProjection == PROJ_ORTHOGRAPHIC) return Dot16((*c.activeMatrix)[0], v) / 32000 > -200;
    return DistanceSquared(*c.activeCentre, v) < c.radii.base;
}
int ProjectPackedUnculled(const CSkyChart &c, const CPackedDirection &p, int32_t &h, int32_t &vv);
int ProjectDirection(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv);
int ProjectDirectionUnculledOther(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv);
// A unit direction, without culling (the orthographic forms: 1 in front).
inline int ProjectDirectionUnculled(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv)
{
    using namespace projection_detail;
    if (!OrthoForm(c)) return ProjectDirectionUnculledOther(c, d, h, vv);
    PlaceOrthoD(c, {d[0] * 32000.0, d[1] * 32000.0, d[2] * 32000.0}, h, vv);
    return DotD((*c.activeMatrixD)[0], d) > 0;
}
bool VectorInChartRange(const CSkyChart &c, const Vec16 &v, int32_t r2);
// Placed wherever it falls; 1 within the 20-pixel margin of the sky.
inline int ProjectVectorAlways(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    using namespace projection_detail;
    if (!OrthoForm(c)) return ProjectVectorAlwaysOther(c, v, h, vv);
    const int64_t s = DistanceSquared(*c.activeCentre, v);
    PlaceOrthoInt(c, v, h, vv);
    return c.viewProjection == PROJ_ORTHOGRAPHIC ? s <= c.radii.margin20 : s < c.radii.margin20;
}
int ProjectVectorToRim(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv);

// The maps, from longitude and latitude of the chart's system in millidegrees.
void ProjectMap360(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v);
void ProjectMap360Fine(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v);
void ProjectSinusoidal(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v,
                       int32_t *equatorH = nullptr, int32_t *rowWidth = nullptr);
void ProjectSinusoidalFine(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v);
// A chart-epoch (or, with the J2000 set active, J2000) vector to the map's lon/lat.
void MapLonLatOfVector(const CSkyChart &c, const Vec16 &v, bool j2000, int32_t &lon, int32_t &lat);

// Stars: proper motion, then projection.
void UpdateProperMotionFactor(CSkyChart &c, double julianDate);
Vec3 UnpackStarVector(const CSkyChart &c, const CStarRecord &r);
Vec16 UnpackStarVectorInt(const CSkyChart &c, const CStarRecord &r);
int ProjectStarRecord(const CSkyChart &c, const CStarRecord &r, int32_t &h, int32_t &v);
// In sixteenths of a pixel.
int ProjectStarRecordFine(const CSkyChart &c, const CStarRecord &r, int32_t &h, int32_t &v);
void StarRecordToRaDec(CSkyChart &c, const CStarRecord &r, int32_t &ra, int32_t &dec);

// Inverse: the chart-epoch equatorial direction under a pixel.
void TransformChartCoordinates(const CSkyChart &c, int32_t h, int32_t v, Vec16 &out16, Vec3 &out);

int32_t ViewRotationAngle(const CSkyChart &c);
// The screen angle of north at a place of the chart epoch, tenths of a degree.
int32_t ScreenNorthAngle(const CSkyChart &c, int32_t ra, int32_t dec);
// Each component times 32000 over the vector's length.
Vec3 NormalizeTo32000(const Vec3 &v);
