// Constellation lookup in the boundary band table.
#include "chart/constellation_lookup.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/precession.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"

namespace {

// B1875.0 (Besselian) as a Julian date.
constexpr double kB1875 = 2405889.258550475;
constexpr double kJ2000 = 2451545.0;

const Mat3 &J2000ToB1875()
{
    static const Mat3 m = [] {
        Mat3 r;
        PrecessionMatrixJD(kJ2000, kB1875, r);
        return r;
    }();
    return m;
}

int LookUpDirection(const Vec3 &j2000)
{
    const Vec3 b = MatrixApply(J2000ToB1875(), j2000);
    const double ra = std::atan2(b[1], b[0]) * 12.0 / M_PI;
    const double dec = std::asin(std::fmax(-1.0, std::fmin(1.0, b[2] / std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2])))) *
                       180.0 / M_PI;
    return ConstellationAt(ra, dec);
}

}  // namespace

int ConstellationAtIn(const std::vector<CBoundaryBand> &bands, double raHours, double decDegrees)
{
    if (!std::isfinite(raHours) || !(decDegrees >= -90.0 && decDegrees <= 90.0)) return -1;
    double ra = std::fmod(raHours, 24.0);
    if (ra < 0) ra += 24.0;
    if (ra >= 24.0) ra = 0;
    // Compare in the table's own units, so that a boundary at 3h30m30s is met exactly.
    const double seconds = ra * 3600.0, arcmin = decDegrees * 60.0;
    for (const CBoundaryBand &b : bands)
        if (arcmin >= b.decLow && seconds >= b.raFrom && seconds < b.raTo) return b.constellation - 1;
    return -1;
}

const std::vector<CBoundaryBand> &BoundaryBands()
{
    // Read again while it is missing: a lookup may come before the resource file is open.
    static std::vector<CBoundaryBand> bands;
    if (bands.empty()) {
        Handle h = GetResource(FOUR_CHAR_CODE("NIDX"), 625);
        if (h && *h) DecodeBoundaryBands(reinterpret_cast<const UInt8 *>(*h), size_t(GetHandleSize(h)), &bands);
    }
    return bands;
}

int ConstellationAt(double raHours, double decDegrees) { return ConstellationAtIn(BoundaryBands(), raHours, decDegrees); }

int ConstellationOfJ2000(SInt32 ra, SInt32 dec) { return LookUpDirection(VectorFromMicro(ra, dec)); }

int ConstellationOfVector(const Vec16 &v)
{
    return LookUpDirection({double(v[0]), double(v[1]), double(v[2])});
}
