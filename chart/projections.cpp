// Projections between sky directions and chart pixels.
#include "chart/projections.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "chart/chart_epoch.h"
#include "chart/coordinate_systems.h"
#include "engine/proper_motion.h"


using namespace projection_detail;

namespace {

// Both vectors are held in 32000 units, so 32000 * 32000 stands for a cosine of 1. Pixel offsets
// times the view scales come out in the same unit, and the inverse transform divides by it.
constexpr double kSkyUnit = 1.024e9;  // a 16-bit dot product of two unit vectors

bool IsDisc(const CSkyChart &c) { return c.viewProjection == PROJ_ORTHOGRAPHIC || c.viewProjection == PROJ_AZIMUTHAL; }

// The exact complement of OrthoForm within projection 270: a scale of 440000 is still
// orthographic, 440001 is equal-area. The two limits must change together.
bool EqualAreaForm(const CSkyChart &c) { return c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale > 440000; }

// Culled when beyond the radius: 180 culls above it, 270 at it and above.
bool Culled(const CSkyChart &c, int64_t s, int32_t r2)
{
    // s and r2 are squares of 32000 sin(angle / 2), because the distance is taken from halved
    // differences. A point 90 degrees from the centre has s near 512000000.
    return c.viewProjection == PROJ_ORTHOGRAPHIC ? s > r2 : s >= r2;
}


// The result is in sixteenths of a pixel, so the centre is multiplied by 16 and the factors are
// the 16-fold ones. v is in 32000 units; the further 32000 brings the dot product to the scale of
// the integer path.
void PlaceOrthoDFine(const CSkyChart &c, const Vec3 &v, int32_t &h, int32_t &vv)
{
    const Mat3 &m = *c.activeMatrixD;
    h = 16 * c.viewHcen - RoundToLong(DotD(m[1], v) * 32000.0 / c.hFactor16);
    vv = 16 * c.viewVcen - RoundToLong(DotD(m[2], v) * 32000.0 / c.vFactor16);
}

// Lambert equal-area with rho in sky units (2.048e9 sin(theta/2)) and the two
// screen-axis components p1, p2 in any common unit.
void PlaceEqualArea(const CSkyChart &c, double rho, double p1, double p2, double hs, double vs, int32_t hcen,
                    int32_t vcen, int32_t &h, int32_t &vv)
{
    // Only the ratio of p1 and p2 matters, since rho carries the distance. With p1 = 3 and p2 = 4,
    // n is 5 and rho is split into 0.6 and 0.8 of itself.
    double n = Hypot2(p1, p2);
    // At the centre, or exactly opposite to it, there is no screen direction to divide by, so the
    // point goes to the centre pixel.
    if (n <= 0) {
        h = hcen;
        vv = vcen;
        return;
    }
    h = hcen - RoundToLong(p1 * rho / n / hs);
    vv = vcen - RoundToLong(p2 * rho / n / vs);
    (void)c;
}

void PlaceEqualAreaInt(const CSkyChart &c, const Vec16 &v, int64_t s, int32_t &h, int32_t &vv)
{
    const Mat16 &m = *c.activeMatrix;
    // The root of s is 32000 sin(theta/2), so 64000 times it gives the 2.048e9 sin(theta/2) that
    // PlaceEqualArea expects.
    double rho = std::sqrt(double(s)) * 64000.0;
    PlaceEqualArea(c, rho, double(Dot16(m[1], v)), double(Dot16(m[2], v)), c.viewHskale, c.viewVskale, c.viewHcen,
                   c.viewVcen, h, vv);
}

// A double vector in 32000 units, equal-area form.
void PlaceEqualAreaD(const CSkyChart &c, const Vec3 &v, bool fine, int32_t &h, int32_t &vv)
{
    const Mat3 &m = *c.activeMatrixD;
    const Vec16 &ce = *c.activeCentre;
    // The differences are not halved here, so their length is already 64000 sin(theta/2) and a
    // factor of 32000 is enough to reach the same rho as in the integer form. Both v and the
    // centre must be in 32000 units.
    double rho = std::trunc(32000.0 * Hypot3(v[0] - ce[0], v[1] - ce[1], v[2] - ce[2]));
    double p1 = 32000.0 * DotD(m[1], v), p2 = 32000.0 * DotD(m[2], v);
    // For sixteenths the scales are divided by 16.0, not 16, so that no fraction of the scale is
    // lost, and the centre is multiplied by 16.
    if (fine)
        PlaceEqualArea(c, rho, p1, p2, c.viewHskale / 16.0, c.viewVskale / 16.0, 16 * c.viewHcen, 16 * c.viewVcen, h,
                       vv);
    else PlaceEqualArea(c, rho, p1, p2, c.viewHskale, c.viewVskale, c.viewHcen, c.viewVcen, h, vv);
}

Vec3 Widen(const Vec16 &v) { return {double(v[0]), double(v[1]), double(v[2])}; }

// The refined components of a packed vector, moved away from zero by their
// fractions, not normalised.
Vec3 Refined(const CPackedDirection &p)
{
    const int16_t raw[3] = {p.x, p.y, p.z};
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        // Five bits for each axis, x lowest, in steps of 1/32: a field of 16 turns 100 into 100.5
        // and -100 into -100.5.
        double f = ((p.refinement >> (5 * i)) & 31) / 32.0;
        // A raw component of 0 has no sign to tell which way its fraction goes, so bit 15 supplies
        // it, shared by all components that are 0.
        if (raw[i] > 0) out[i] = raw[i] + f;
        else if (raw[i] < 0) out[i] = raw[i] - f;
        else out[i] = (p.refinement & 0x8000) ? -f : f;
    }
    return out;
}

// The integer vector's longitude and latitude as IntVectorToMilli gives them; the
// floor of the root comes from the double root, which is exact at these sizes.
void VectorToMilliFast(const Vec16 &v, int32_t &lon, int32_t &lat)
{
    const int32_t n = int32_t(v[0]) * v[0] + int32_t(v[1]) * v[1];
    // The two loops below correct the truncated root by single steps if it is off, so that r * r
    // <= n < (r + 1) * (r + 1) holds afterwards.
    int32_t r = n < 1 ? 0 : int32_t(std::sqrt(double(n)));
    while (r > 0 && int64_t(r) * r > n) --r;
    while (int64_t(r + 1) * (r + 1) <= n) ++r;
    const IntAtanTable &table = INT_ATAN_TABLE();
    lat = IntAtan2MilliShort(table, r, v[2]);
    lon = IntAtan2MilliShort(table, v[0], v[1]);
    // The arctangent can be negative; the map projections get longitudes from 0 up to 360000.
    if (lon < 0) lon += 360000;
}

bool IsIdentity(const Mat16 &m)
{
    // 32000 stands for 1 in the 16-bit matrices.
    return m[0][0] == 32000 && m[1][1] == 32000 && m[2][2] == 32000 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 &&
           m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
}

int ProjectMapVector(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    int32_t lon, lat;
    // While the J2000 set is active the incoming vectors are J2000 ones and must be precessed
    // first; otherwise they are already of the chart epoch.
    MapLonLatOfVector(c, v, c.j2000Active != 0, lon, lat);
    if (c.viewProjection == PROJ_MAP360) ProjectMap360(c, lon, lat, h, vv);
    else ProjectSinusoidal(c, lon, lat, h, vv);
    // A map shows the whole sky, so nothing is culled and the callers can pass this 1 on as their
    // own result.
    return 1;
}

}  // namespace

void MapLonLatOfVector(const CSkyChart &c, const Vec16 &v, bool j2000, int32_t &lon, int32_t &lat)
{
    // Precession works on equatorial vectors, so it has to come before the change to the chart's
    // coordinate system.
    Vec16 w = j2000 ? PrecessVectorInt(c, v) : v;
    w = ToChartSystemInt(c, c.viewCoordinates, w);
    IntVectorToMilli(w, lon, lat);
}

void ProjectMap360(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v)
{
    // Longitude grows to the left, hence the subtraction. With a factor of 100, a place 10000
    // millidegrees above the centre longitude falls 100 pixels left of the centre.
    h = c.viewHcen - RoundToLong((lon - c.viewAcen360) / c.hFactor);
    // Only one turn is added or taken away, so lon must lie within about a turn of the centre
    // longitude.
    if (h < c.mapLeftEdge) h += c.pixelsPer360;
    else if (h > c.mapRightEdge) h -= c.pixelsPer360;
    v = c.viewVcen - RoundToLong((lat - c.viewBcen360) / c.vFactor);
}

void ProjectMap360Fine(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v)
{
    h = 16 * c.viewHcen - RoundToLong((lon - c.viewAcen360) / c.hFactor16);
    // The same wrap as in ProjectMap360, with edges and width in sixteenths of a pixel as well.
    if (h < 16 * c.mapLeftEdge) h += 16 * c.pixelsPer360;
    else if (h > 16 * c.mapRightEdge) h -= 16 * c.pixelsPer360;
    v = 16 * c.viewVcen - RoundToLong((lat - c.viewBcen360) / c.vFactor16);
}

void ProjectSinusoidal(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v, int32_t *equatorH,
                       int32_t *rowWidth)
{
    int32_t dx = (lon - c.mapCentreLon) / c.viewHskale;
    // The wrap is done on the equator offset, before the row is narrowed, so the seam lies at the
    // same longitude in every row.
    if (dx < -(c.viewWidth / 2)) dx += c.pixelsPer360;
    else if (dx > c.viewWidth / 2) dx -= c.pixelsPer360;
    // The cosine in 32000 units narrows the row: at latitude 60000 it is about 16000, and an
    // offset of 200 pixels on the equator becomes about 100.
    const int32_t k = IntCosMilli(lat);
    h = c.viewHcen - int32_t(int64_t(k) * dx / 32000);
    v = c.viewVcen - lat / c.viewVskale;
    // The optional results give the column the same longitude has on the equator, and the length
    // in pixels of a full turn along this row.
    if (equatorH) *equatorH = c.viewHcen - dx;
    if (rowWidth) *rowWidth = int32_t(int64_t(k) * c.pixelsPer360 / 32000);
}

void ProjectSinusoidalFine(const CSkyChart &c, int32_t lon, int32_t lat, int32_t &h, int32_t &v)
{
    int32_t off = RoundToLong((lon - c.mapCentreLon) / c.hFactor16);
    if (off < -8 * c.viewWidth) off += 16 * c.viewWidth;
    else if (off > 8 * c.viewWidth) off -= 16 * c.viewWidth;
    h = 16 * c.viewHcen - RoundToLong(double(IntCosMilli(lat)) * off / 32000.0);
    v = 16 * c.viewVcen - RoundToLong(lat / c.vFactor16);
}

int ProjectVectorOther(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv)
{
    if (!IsDisc(c)) return ProjectMapVector(c, v, h, vv);
    const int64_t s = CentreDistanceSquared(c, v);
    // Culling uses the 16-bit distance in the precise form too, so the choice of precision does
    // not change which points are drawn.
    if (Culled(c, s, c.radii.base)) return 0;
    if (EqualAreaForm(c)) {
        if (precise) PlaceEqualAreaD(c, Widen(v), false, h, vv);
        else PlaceEqualAreaInt(c, v, s, h, vv);
    } else if (precise) {
        PlaceOrthoD(c, Widen(v), h, vv);
    } else {
        PlaceOrthoInt(c, v, h, vv);
    }
    return 1;
}

int ProjectPackedVector(const CSkyChart &c, const CPackedDirection &p, bool precise, int32_t &h, int32_t &vv)
{
    const Vec16 raw = {p.x, p.y, p.z};
    if (!IsDisc(c)) return ProjectMapVector(c, raw, h, vv);
    // The test takes the raw components; the refinement only moves the pixel, never the decision
    // to draw.
    const int64_t s = CentreDistanceSquared(c, raw);
    if (Culled(c, s, c.radii.base)) return 0;
    if (!precise) {
        if (EqualAreaForm(c)) PlaceEqualAreaInt(c, raw, s, h, vv);
        else PlaceOrthoInt(c, raw, h, vv);
    } else if (EqualAreaForm(c)) {
        PlaceEqualAreaD(c, Refined(p), false, h, vv);
    } else {
        PlaceOrthoD(c, Refined(p), h, vv);
    }
    return 1;
}

bool IsVectorOnChart(const CSkyChart &c, const Vec16 &v, bool precise)
{
    int32_t h, vv;
    // The pixel is thrown away; on the two maps the answer is true for every vector.
    return ProjectVector(c, v, precise, h, vv) != 0;
}

int ProjectVectorUnculledOther(const CSkyChart &c, const Vec16 &v, bool precise, int32_t &h, int32_t &vv)
{
    if (!IsDisc(c)) return ProjectMapVector(c, v, h, vv);
    const int64_t s = CentreDistanceSquared(c, v);
    if (EqualAreaForm(c)) {
        if (precise) PlaceEqualAreaD(c, Widen(v), false, h, vv);
        else PlaceEqualAreaInt(c, v, s, h, vv);
        // s is the square of 32000 sin(theta/2), and 29564 / 32000 = 0.9239 = sin 67.5 degrees, so
        // the limit lies 135 degrees from the centre. The pixel is set in either case.
        return s <= int64_t(29564) * 29564;
    }
    if (precise) PlaceOrthoD(c, Widen(v), h, vv);
    else PlaceOrthoInt(c, v, h, vv);
    // Row 0 points to the view centre, so the quotient is the depth in 32000 units. Allowing down
    // to -200 keeps points up to about 0.36 degrees behind the rim.
    if (c.viewProjection == PROJ_ORTHOGRAPHIC) return Dot16((*c.activeMatrix)[0], v) / 32000 > -200;
    return s < c.radii.base;
}

int ProjectPackedUnculled(const CSkyChart &c, const CPackedDirection &p, int32_t &h, int32_t &vv)
{
    const Vec16 raw = {p.x, p.y, p.z};
    if (!IsDisc(c)) return ProjectMapVector(c, raw, h, vv);
    if (EqualAreaForm(c)) PlaceEqualAreaD(c, Refined(p), false, h, vv);
    else PlaceOrthoD(c, Refined(p), h, vv);
    // On the disc this 1 does not mean that the point is in front: the orthographic form also
    // places directions from the far side inside the disc.
    return 1;
}

int ProjectDirection(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv)
{
    const Vec16 v16 = VectorToIntVector(d);
    if (!IsDisc(c)) return ProjectMapVector(c, v16, h, vv);
    // The limit is margin4, not the base radius of the vector forms, so the two can decide
    // differently close to the edge. The 16-bit copy serves this test only; the placement below
    // keeps the full doubles.
    if (Culled(c, CentreDistanceSquared(c, v16), c.radii.margin4)) return 0;
    const Vec3 w = {d[0] * 32000.0, d[1] * 32000.0, d[2] * 32000.0};
    if (EqualAreaForm(c)) PlaceEqualAreaD(c, w, false, h, vv);
    else PlaceOrthoD(c, w, h, vv);
    return 1;
}

int ProjectDirectionUnculledOther(const CSkyChart &c, const Vec3 &d, int32_t &h, int32_t &vv)
{
    // The 16-bit form only serves the maps and the equal-area reach.
    if (!IsDisc(c)) return ProjectMapVector(c, VectorToIntVector(d), h, vv);
    const Vec3 w = {d[0] * 32000.0, d[1] * 32000.0, d[2] * 32000.0};
    if (EqualAreaForm(c)) {
        PlaceEqualAreaD(c, w, false, h, vv);
        // The same reach as in ProjectVectorUnculledOther, tested on the 16-bit copy of the
        // direction.
        return CentreDistanceSquared(c, VectorToIntVector(d)) <= int64_t(29564) * 29564;
    }
    PlaceOrthoD(c, w, h, vv);
    return DotD((*c.activeMatrixD)[0], d) > 0;
}

bool VectorInChartRange(const CSkyChart &c, const Vec16 &v, int32_t r2)
{
    if (!IsDisc(c)) return true;
    // r2 is in the squared half-distance unit of CentreDistanceSquared. A point exactly on the
    // limit counts as inside, in projection 270 too, where Culled would drop it.
    return CentreDistanceSquared(c, v) <= r2;
}

int ProjectVectorAlwaysOther(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    if (!IsDisc(c)) return ProjectMapVector(c, v, h, vv);
    const int64_t s = CentreDistanceSquared(c, v);
    if (EqualAreaForm(c)) PlaceEqualAreaInt(c, v, s, h, vv);
    else PlaceOrthoInt(c, v, h, vv);
    // The pixel is already set when this is worked out, so a caller may use h and vv after a 0 as
    // well.
    return c.viewProjection == PROJ_ORTHOGRAPHIC ? s <= c.radii.margin20 : s < c.radii.margin20;
}

// Returns 1 for a point left where it falls, -1 for one moved to the rim and 0 for one put on the
// centre because its direction there is too uncertain.
int ProjectVectorToRim(const CSkyChart &c, const Vec16 &v, int32_t &h, int32_t &vv)
{
    if (!IsDisc(c)) return ProjectMapVector(c, v, h, vv);
    auto toRim = [&](int32_t &ph, int32_t &pv, bool always) {
        double dx = c.viewHcen - ph, dy = c.viewVcen - pv, len = Hypot2(dx, dy);
        if (len <= 4) {
            ph = c.viewHcen, pv = c.viewVcen;
            return 0;
        }
        if (always || len > c.viewSkyRadius) {
            // The offset keeps its direction and takes the length of the sky radius: with radius
            // 300, an offset of 300 and 400 has length 500 and becomes 180 and 240.
            ph = c.viewHcen - RoundToLong(dx * c.viewSkyRadius / len);
            pv = c.viewVcen - RoundToLong(dy * c.viewSkyRadius / len);
            return -1;
        }
        return 1;
    };
    if (EqualAreaForm(c)) {
        PlaceEqualAreaInt(c, v, CentreDistanceSquared(c, v), h, vv);
        return toRim(h, vv, false);
    }
    PlaceOrthoInt(c, v, h, vv);
    // A direction behind the view plane projects inside the orthographic disc, where its length
    // says nothing, so it is moved to the rim whatever its distance from the centre.
    if (Dot16((*c.activeMatrix)[0], v) >= 0) return 1;
    return toRim(h, vv, true);
}

// Sets the factor that the star unpacking reads from the chart, so it must run before stars are
// unpacked for a new date.
void UpdateProperMotionFactor(CSkyChart &c, double jd)
{
    int32_t percent = c.options ? OptionInt(*c.options, OPT_PROPER_MOTION) : 100;
    // Below 1 percent the stars stay at their J2000 places, whatever the date. Otherwise the
    // factor is the years since the catalogue epoch times the percentage, with 1 to 99 raised to
    // 100: ten years at 200 percent give 20.
    if (percent < 1) c.properMotionFactor = CATALOGUE_EPOCH_TO_J2000_YEARS;
    else c.properMotionFactor = (jd - CATALOGUE_EPOCH_JD) * (PinLong(percent, 100, 1000) * 0.01) / 365.25;
}

// Proper motion moves the star along the east and north directions of its place.
// At a pole (both raw x and y 0) those directions are undefined: no motion there.
static Vec3 MoveByProperMotion(const CSkyChart &c, const Vec3 &p, double rho, int16_t pmRa, int16_t pmDec)
{
    return MoveStarVector(p, rho, pmRa, pmDec, c.properMotionFactor);
}

Vec3 UnpackStarVector(const CSkyChart &c, const CStarRecord &r)
{
    // The distance from the axis is taken from the raw x and y, so a pole star whose refinement
    // bits are not 0 still has exactly 0 here and gets no motion.
    return MoveByProperMotion(c, Refined(r.position), Hypot2(r.position.x, r.position.y), r.pmRA, r.pmDec);
}

Vec16 UnpackStarVectorInt(const CSkyChart &c, const CStarRecord &r)
{
    const Vec3 raw = {double(r.position.x), double(r.position.y), double(r.position.z)};
    Vec3 m = MoveByProperMotion(c, raw, Hypot2(raw[0], raw[1]), r.pmRA, r.pmDec);
    // Rounding comes after the motion, so a shift of less than half a unit can vanish. The
    // refinement bits are not used in this form.
    return {int16_t(RoundToLong(m[0])), int16_t(RoundToLong(m[1])), int16_t(RoundToLong(m[2]))};
}

// The star's direction goes through 16-bit vectors and millidegrees even when fine is set; fine
// only changes the last step to pixels.
static int ProjectStarMap(const CSkyChart &c, const CStarRecord &r, bool fine, int32_t &h, int32_t &v)
{
    // The identity precession of a J2000 chart leaves every component as it is.
    Vec16 w = UnpackStarVectorInt(c, r);
    if (!IsIdentity(c.precessMatrix)) w = PrecessVectorInt(c, w);
    w = ToChartSystemInt(c, c.viewCoordinates, w);
    int32_t lon, lat;
    VectorToMilliFast(w, lon, lat);
    if (c.viewProjection == PROJ_MAP360) {
        if (fine) ProjectMap360Fine(c, lon, lat, h, v);
        else ProjectMap360(c, lon, lat, h, v);
    } else if (fine) {
        ProjectSinusoidalFine(c, lon, lat, h, v);
    } else {
        ProjectSinusoidal(c, lon, lat, h, v);
    }
    return 1;
}

static int ProjectStarDisc(const CSkyChart &c, const CStarRecord &r, bool fine, int32_t &h, int32_t &v)
{
    const Vec16 raw = {r.position.x, r.position.y, r.position.z};
    // Testing the catalogue place first spares the motion for stars outside the view; near the
    // edge that place, not the moved one, decides. No precession follows, so the active centre and
    // matrix must be in the frame of the star records.
    if (Culled(c, CentreDistanceSquared(c, raw), c.radii.base)) return 0;
    const Vec3 p = UnpackStarVector(c, r);
    if (EqualAreaForm(c)) PlaceEqualAreaD(c, p, fine, h, v);
    else if (fine) PlaceOrthoDFine(c, p, h, v);
    else PlaceOrthoD(c, p, h, v);
    return 1;
}

int ProjectStarRecord(const CSkyChart &c, const CStarRecord &r, int32_t &h, int32_t &v)
{
    return IsDisc(c) ? ProjectStarDisc(c, r, false, h, v) : ProjectStarMap(c, r, false, h, v);
}

int ProjectStarRecordFine(const CSkyChart &c, const CStarRecord &r, int32_t &h, int32_t &v)
{
    return IsDisc(c) ? ProjectStarDisc(c, r, true, h, v) : ProjectStarMap(c, r, true, h, v);
}

void StarRecordToRaDec(CSkyChart &c, const CStarRecord &r, int32_t &ra, int32_t &dec)
{
    // This leaves the chart's factor set for the chart date, which later star projections then use
    // too.
    UpdateProperMotionFactor(c, ChartJulianDate(c));
    Vec3 p = UnpackStarVector(c, r), u;
    // The unpacked vector is in 32000 units and the motion may change its length, so it is brought
    // to length 1 before precession and the angles.
    MakeUnitVector(p[0], p[1], p[2], u);
    VectorToMicro(PrecessVector(c, u), ra, dec);
}

void TransformChartCoordinates(const CSkyChart &c, int32_t h, int32_t v, Vec16 &out16, Vec3 &out)
{
    if (!IsDisc(c)) {
        int64_t lon, lat;
        if (c.viewProjection == PROJ_MAP360) {
            lon = int64_t(RoundToLong((c.viewHcen - h) * c.hFactor)) + c.viewAcen360;
            lat = int64_t(RoundToLong((c.viewVcen - v) * c.vFactor)) + c.viewBcen360;
        } else {
            // 64-bit products: far outside the map or on the pole row they
            // overflow 32 bits; inside the map the result is the same.
            lat = int64_t(c.viewVcen - v) * c.viewVskale;
            lat = std::max<int64_t>(-2000000000, std::min<int64_t>(2000000000, lat));
            // This undoes the narrowing in ProjectSinusoidal: where k is 16000, 100 pixels from
            // the centre count as 200 on the equator.
            const int32_t k = IntCosMilli(int32_t(lat % 360000));
            // On the pole row all longitudes meet and the division is impossible, so the centre
            // longitude stands for them.
            lon = k == 0 ? c.mapCentreLon
                         : int64_t(c.viewHskale) * ((int64_t(c.viewHcen - h) * 32000) / k) + c.mapCentreLon;
        }
        lon %= 360000;
        if (lon < 0) lon += 360000;
        lat %= 360000;
        Vec16 w = IntVectorFromMilli(int32_t(lon), int32_t(lat));
        out16 = FromChartSystemInt(c, c.viewCoordinates, w);
        // On the maps the double vector comes from the 16-bit one and is no finer; on the discs it
        // is the other way round.
        out = {out16[0] / 32000.0, out16[1] / 32000.0, out16[2] / 32000.0};
        return;
    }
    Vec3 view;
    // For a whole-number scale this is the same limit as in EqualAreaForm, so each pixel is
    // inverted by the form that placed it.
    if (c.viewProjection == PROJ_AZIMUTHAL && c.viewSkale >= 440001) {
        const double p = double(int64_t(c.viewHcen - h) * c.viewHskale);
        const double q = double(int64_t(c.viewVcen - v) * c.viewVskale);
        const double r = Hypot2(p, q);
        // The inverse of rho = 2.048e9 sin(theta/2): r = 1.024e9 gives 60 degrees. Beyond 2.048e9
        // the arcsine has no value, and the pixel is taken as the view centre.
        const double th = r > 2.048e9 ? 0 : 2 * std::asin(r / 2.048e9);
        view = r <= 0 ? Vec3{1, 0, 0} : Vec3{std::cos(th), std::sin(th) * p / r, std::sin(th) * q / r};
    } else {
        const double a = double(int64_t(c.viewHcen - h) * c.viewHskale) / kSkyUnit;
        const double b = double(int64_t(c.viewVcen - v) * c.viewVskale) / kSkyUnit;
        // Outside the disc the difference is negative; fabs keeps the root real, but the vector is
        // then longer than 1.
        view = {std::sqrt(std::fabs(1 - b * b - a * a)), a, b};
    }
    // The view matrix is a rotation, so its transpose turns the view direction back to the
    // equatorial frame.
    out = MatrixTransposeApply(c.viewMatrix1D, view);
    out16 = VectorToIntVector(out);
}

int32_t ViewRotationAngle(const CSkyChart &c)
{
    const Mat16 &m = *c.activeMatrix;
    // The third column holds the pole's components along the screen axes, so the angle is 0 when
    // the pole points straight up. Dividing by 100 turns millidegrees into tenths.
    return IntAtan2Milli(m[2][2], m[1][2]) / 100;
}

Vec3 NormalizeTo32000(const Vec3 &v)
{
    const double l = Hypot3(v[0], v[1], v[2]);
    // Written as a negation so that a NaN length is caught along with 0; the vector is then
    // returned as it came.
    if (!(l > 0)) return v;
    return {v[0] * 32000.0 / l, v[1] * 32000.0 / l, v[2] * 32000.0 / l};
}

int32_t ScreenNorthAngle(const CSkyChart &c, int32_t ra, int32_t dec)
{
    // A second point a little north (south near the north pole) of the first.
    const int32_t d = c.fieldSize <= 60000000 ? 2000000 : 5000000;
    // From 80 degrees on, a step north of up to 5 degrees could cross the pole and reverse the
    // direction, so the step goes south and 1800 tenths, half a turn, are added at the end.
    const bool south = dec >= 80000000;
    int32_t h1, v1, h2, v2;
    ProjectDirection(c, VectorFromMicro(ra, dec), h1, v1);
    ProjectDirection(c, VectorFromMicro(ra, south ? dec - d : dec + d), h2, v2);
    // Pixel rows grow downward, so v1 - v2 is the upward part of the step and h2 - h1 the part to
    // the right.
    return IntAtan2Milli(v1 - v2, h2 - h1) / 100 + (south ? 1800 : 0);
}
