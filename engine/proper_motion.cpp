// Proper motion of catalogue stars.
#include "engine/proper_motion.h"

#include <cmath>

#include "engine/angles.h"

namespace {

// 0.0005 arcsecond in sky units of 32000 to the radian.
constexpr double kSkyUnitsPerMotionUnit = 7.757018897752576e-5;

}  // namespace

Vec3 MoveStarVector(const Vec3 &p, double rho, int16_t pmRa, int16_t pmDec, double years)
{
    if (rho <= 0) return p;
    const double da = pmRa * years * kSkyUnitsPerMotionUnit;
    const double dd = pmDec * years * kSkyUnitsPerMotionUnit;
    const double w = p[2] * dd / 32000.0;
    Vec3 out = {p[0] - (p[1] / rho) * da - (p[0] / rho) * w, p[1] + (p[0] / rho) * da - (p[1] / rho) * w,
                p[2] + rho * dd / 32000.0};
    if (std::fabs(da) > 200 || std::fabs(dd) > 200) {
        const double l = Hypot3(out[0], out[1], out[2]);
        if (l > 0)
            for (auto &x : out) x = x * 32000.0 / l;
    }
    return out;
}

Vec3 StarDirectionYearsBefore(const Vec3 &at, int16_t pmRa, int16_t pmDec, double yearsAfter)
{
    const Vec3 target = {at[0] * 32000.0, at[1] * 32000.0, at[2] * 32000.0};
    Vec3 p = target;
    // The rule is a small shift that barely changes with the place: a few
    // corrections by what the forward move misses give its inverse.
    for (int i = 0; i < 4; ++i) {
        const Vec3 moved = MoveStarVector(p, Hypot2(p[0], p[1]), pmRa, pmDec, yearsAfter);
        for (int k = 0; k < 3; ++k) p[k] += target[k] - moved[k];
    }
    const double l = Hypot3(p[0], p[1], p[2]);
    return {p[0] / l, p[1] / l, p[2] / l};
}
