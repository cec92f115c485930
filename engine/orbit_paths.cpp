// Orbit paths, asteroid-group members and the orbit diagram.

#include "engine/orbit_paths.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/orbit_kepler.h"
#include "engine/orbit_table.h"
#include "engine/precession.h"
#include "engine/solar_system.h"

namespace {

double Pin(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

bool OrbitPathsVisible(double sunDistance) { return !(sunDistance > ORBIT_PATH_MAX_DISTANCE); }

double OrbitPathSegmentFactor(double d, double dist)
{
    double f = dist <= 0.0 ? 1.0 : Pin(0.8 * d * d / (dist * dist), 0.2, 1.2);
    if (d > 500.0) f *= 1.25 - 0.0005 * d;
    return f;
}

bool GroupMemberCountIsValid(int32_t count) { return count >= 1 && count <= MAX_GROUP_MEMBERS; }

bool GroupMemberDirection(const CSolarSystem &ss, int tableIndex, double jd, Vec3 &out)
{
    CAsteroidElementRecord a;
    if (!GetAsteroidElementRecord(tableIndex, a)) return false;
    COrbitRecord r{};
    if (!AsteroidToOrbitRecord(r, a, false)) return false;
    CSphericalVector v;
    if (!ComputeOrbitPosition(r, jd, v)) return false;
    Vec3 d = {v.x - ss.observer.x, v.y - ss.observer.y, v.z - ss.observer.z};
    RotateVectorX(d, -ss.obliquity);
    MakeUnitVector(d[0], d[1], d[2], out);
    return true;
}

void CountShownOrbitsByKind(uint32_t layerFlags, int32_t counts[4])
{
    if (!(layerFlags & 0x2)) {
        counts[0] = counts[1] = counts[2] = counts[3] = 0;
        return;
    }
    counts[0] = CountShownOrbitsOfType(ORBIT_COMET);
    counts[1] = CountShownOrbitsOfType(ORBIT_ASTEROID | ORBIT_GROUP);
    counts[2] = CountShownOrbitsOfType(ORBIT_SATELLITE);
    counts[3] = CountShownOrbitsOfType(ORBIT_SPACECRAFT);
}

Mat3 DiagramViewRotation(int32_t angle1Tenths, int32_t angle2Tenths)
{
    Mat3 m;
    RotationMatrixFromRadians(angle1Tenths * 0.1 * DEGREES_TO_RADIANS, angle2Tenths * 0.1 * DEGREES_TO_RADIANS, m);
    return m;
}

bool ProjectDiagramPoint(const Mat3 &rot, double scale, const Vec3 &p, int32_t &h, int32_t &v, double &depth)
{
    auto row = [&](int r) { return rot[r][0] * p[0] + rot[r][1] * p[1] + rot[r][2] * p[2]; };
    depth = row(0);
    if (!(scale > 0.0)) return false;
    double D = 1000.0 / scale;
    if (depth >= D / 2.0) return false;
    double k = (D / 2.0) * scale / (D - depth);
    h = DIAGRAM_SUN_H + RoundToLong(row(1) * k);
    v = DIAGRAM_SUN_V - RoundToLong(row(2) * k);
    return true;
}

double DiagramGridShade(double depth) { return (depth * 0.0625 + 1.0) * 0.5; }

double DiagramOrbitShade(double depth) { return 0.5 * Pin(1.0 + 0.0625 * depth, 0.5, 1.5); }

void DiagramAnomalyRange(double e, double &from, double &to)
{
    if (e > 1.0) {
        double limit = 179.9 - std::acos(1.0 / e) * RADIANS_TO_DEGREES;
        from = -limit;
        to = limit;
    } else {
        from = 0.0;
        to = 360.0;
    }
}

Vec3 DiagramOrbitPoint(double q, double e, double i, double peri, double node, double vDegrees)
{
    if (std::fabs(vDegrees) < 0.25) vDegrees = 0.0;
    double v = vDegrees * DEGREES_TO_RADIANS;
    double r = std::fabs(1.0 - e) < 1e-5 ? 2.0 * q / (1.0 + std::cos(v)) : (1.0 + e) * q / (1.0 + e * std::cos(v));
    double u = v + peri * DEGREES_TO_RADIANS;
    double n = node * DEGREES_TO_RADIANS, inc = i * DEGREES_TO_RADIANS;
    return {r * (std::cos(u) * std::cos(n) - std::sin(u) * std::cos(inc) * std::sin(n)),
            r * (std::sin(u) * std::cos(inc) * std::cos(n) + std::cos(u) * std::sin(n)),
            r * std::sin(inc) * std::sin(u)};
}

bool DiagramObjectPoint(double q, double e, double i, double peri, double node, double M, Vec3 &out)
{
    if (std::fabs(1.0 - e) < 1e-5 || M == 0.0 || !(q > 0.0) || !(e >= 0.0)) return false;
    double m = M * DEGREES_TO_RADIANS, v;
    if (e < 1.0) {
        double E = SolveKeplerElliptic(m, e);
        v = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
    } else {
        double H = SolveKeplerHyperbolic(m, e);
        v = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(H / 2.0));
    }
    if (!std::isfinite(v)) return false;
    out = DiagramOrbitPoint(q, e, i, peri, node, v * RADIANS_TO_DEGREES);
    return true;
}

int32_t DiagramGlowRings(double scale) { return static_cast<int32_t>(0.2 * scale + 8.0); }

double DiagramGlowBrightness(int32_t k, int32_t n) { return n > 0 ? 1.0 - std::sqrt(static_cast<double>(k) / n) : 0.0; }
