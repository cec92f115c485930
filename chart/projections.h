// Projections between sky directions and chart pixels, both ways, for the four
// projections: orthographic (180), azimuthal (270: orthographic while zoomed in,
// Lambert equal-area beyond), the rectangular 360 map and the sinusoidal 450 map.
#pragma once

#include "catalog/star_record.h"
#include "chart/sky_chart.h"

// Squared half-difference of a 16-bit vector from the active centre.
int64_t CentreDistanceSquared(const CSkyChart &c, const Vec16 &v);

// Forward, 16-bit vectors: 1 drawn, 0 culled.
int ProjectVector(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv);
int ProjectPackedVector(const CSkyChart &c, const CPackedDirection &p, bool precise, int32_t &h, int32_t &vv);
bool IsVectorOnChart(const CSkyChart &c, const Vec16 &v, bool precise);
// Without culling (180: in front; 270: inside the drawable disc; maps: 1).
int ProjectVectorUnculled(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv);
int ProjectPackedUnculled(const CSkyChart &c, const CPackedDirection &p, int32_t &h, int32_t &vv);
int ProjectDirection(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv);
int ProjectDirectionUnculled(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv);
bool VectorInChartRange(const CSkyChart &c, const Vec16 &v, int32_t r2);
int ProjectVectorAlways(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv);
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
