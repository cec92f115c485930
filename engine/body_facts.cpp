// Facts of the solar system's bodies from the model's places.
#include "engine/body_facts.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/body_tables.h"
#include "engine/solar_system.h"
#include "engine/spherical_vector.h"
#include "engine/vectors.h"

namespace {

Vec3 Helio(const CSolarSystem &ss, int i)
{
    const double *p = GetBodyHelioXYZ(ss, i);
    return {p[0], p[1], p[2]};
}

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

double BodyDiameterKm(int i)
{
    if (i == BODY_MOON) return std::fabs(double(GetMoonInfo(1).diameter));
    if (i < 0 || i > BODY_PLUTO) return 0;
    return planetInfoTable[size_t(i)].diameter;
}

double BodyDistance(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_SHADOW) return 0;
    return ss.bodies[size_t(i)].direction.radius;
}

double BodyHeliocentricDistance(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_SHADOW) return 0;
    const Vec3 h = Helio(ss, i);
    return Length(h[0], h[1], h[2]);
}

double BodyAngularSize(const CSolarSystem &ss, int i)
{
    const double d = BodyDistance(ss, i);
    return d > 0 ? BodyDiameterKm(i) / KM_PER_AU / d : 0;
}

int32_t BodyPhaseAngle(const CSolarSystem &ss, int i)
{
    if (i <= 0 || i > BODY_MOON) return 0;
    // Seen from the body: the Sun at minus its heliocentric vector (the Moon's
    // Sun is the Earth's), the observer at the observer's minus the body's.
    const Vec3 h = Helio(ss, i);
    const Vec3 sun = i == BODY_MOON ? Helio(ss, BODY_EARTH) : h;
    const Vec3 toSun = {-sun[0], -sun[1], -sun[2]};
    const Vec3 toObserver = {ss.observer.x - h[0], ss.observer.y - h[1], ss.observer.z - h[2]};
    const double a = Length(toSun[0], toSun[1], toSun[2]), b = Length(toObserver[0], toObserver[1], toObserver[2]);
    if (!(a > 0) || !(b > 0)) return 0;
    double k = (toSun[0] * toObserver[0] + toSun[1] * toObserver[1] + toSun[2] * toObserver[2]) / (a * b);
    k = k > 1 ? 1 : (k < -1 ? -1 : k);
    return RoundToLong(std::acos(k) * 1800.0 / 3.141592653589793);
}

double IlluminatedFraction(int32_t p) { return (1 + std::cos(p * 3.141592653589793 / 1800.0)) / 2; }

double BodyPositionAngle(const CSolarSystem &ss, int i)
{
    const Vec3 h = Helio(ss, i);
    return std::atan2(h[1] - ss.observer.y, h[0] - ss.observer.x);
}

int32_t ChartSeparationFromSun(const CSolarSystem &ss, int32_t ra, int32_t dec)
{
    int32_t sra, sdec;
    GetBodyRaDecMicro(ss, BODY_SUN, sra, sdec);
    return SeparationMicro(ra, dec, sra, sdec);
}

int32_t BodyMagnitude(const CSolarSystem &ss, int i)
{
    if (i < 0 || i > BODY_MOON) return 0;
    const double d = BodyDistance(ss, i), r = BodyHeliocentricDistance(ss, i);
    if (!(d > 0)) return 0;
    const double phase = BodyPhaseAngle(ss, i) * 0.1;
    const double k = IlluminatedFraction(BodyPhaseAngle(ss, i));
    const double rd = r * d > 0 ? std::log10(r * d) : 0;
    const double K = i <= BODY_PLUTO ? planetInfoTable[size_t(i)].absMagnitude : 0;
    const double dark = k > 0 ? -2.5 * std::log10(k) : 0;
    double m;
    switch (i) {
    case BODY_SUN: m = 5 * std::log10(d) - 26.7; break;
    case 1: m = 5 * rd + 1.16 + (phase - 50) * (0.02838 + 0.0001023 * (phase - 50)); break;
    // The standard phase law of Venus: its last term is in i cubed.
    case 2: m = 5 * rd + K + 0.0009 * phase + 0.00024 * phase * phase - 0.00000065 * phase * phase * phase; break;
    case 4: m = 5 * rd + K + 0.0149 * phase; break;
    case BODY_MOON: m = 5 * rd + 0.21 + dark; break;
    default: m = 5 * rd + K + dark; break;
    }
    return RoundToLong(m * 100);
}

void OffsetFromSite3(const CSolarSystem &ss, double x, double y, double z, CSphericalVector &out)
{
    VectorSetXYZ(out, x - ss.observer.x, y - ss.observer.y, z - ss.observer.z);
    VectorRotateX(out, ss.obliquity);
    VectorXYZToPolar(out);
}

void OffsetFromSite2(const CSolarSystem &ss, double x, double y, CSphericalVector &out)
{
    OffsetFromSite3(ss, x, y, 0, out);
}

double BodyRecordDistanceFrom(const CSolarSystem &ss, const CSphericalVector &v)
{
    return DistanceFromPoint(ss, v.x, v.y, v.z);
}

double DistanceFromPoint(const CSolarSystem &ss, double x, double y, double z)
{
    return Length(x - ss.observer.x, y - ss.observer.y, z - ss.observer.z);
}
