/*
 * Converts positions between polar and Cartesian form and does the arithmetic on them, including
 * the turn about the x axis between ecliptic and equatorial axes. Apart from the full reset, an
 * operation writes to one half of the struct and leaves the other stale, so callers convert before
 * reading the other half. Sums and rotations touch x, y, z alone. The radius is a stored value,
 * and scaling to or from a unit vector relies on it being current.
 */
#include "engine/spherical_vector.h"

#include "engine/angles.h"

#include <cmath>

void InitSphericalVector(CSphericalVector &v) { v = CSphericalVector{}; }

void VectorSetXYZ(CSphericalVector &v, double x, double y, double z)
{
    v.x = x;
    v.y = y;
    v.z = z;
}

void VectorSetFromUnit(CSphericalVector &v, const Vec3 &unit)
{
    VectorSetXYZ(v, unit[0] * v.radius, unit[1] * v.radius, unit[2] * v.radius);
}

void VectorCopyXYZ(CSphericalVector &v, const CSphericalVector &other) { VectorSetXYZ(v, other.x, other.y, other.z); }

void VectorGetXYZ(const CSphericalVector &v, Vec3 &out) { out = {v.x, v.y, v.z}; }

void VectorSetPolar(CSphericalVector &v, double lon, double lat, double radius)
{
    v.longitude = lon;
    v.latitude = lat;
    v.radius = radius;
}

void VectorCopyPolar(CSphericalVector &v, const Vec3 &polar) { VectorSetPolar(v, polar[0], polar[1], polar[2]); }

void VectorPolarToXYZ(CSphericalVector &v)
{
    // rc is the radius projected on the xy plane. With radius 2 and latitude 30 degrees, rc is
    // 1.732 and z is 1.
    double rc = v.radius * std::cos(v.latitude);
    VectorSetXYZ(v, rc * std::cos(v.longitude), rc * std::sin(v.longitude), v.radius * std::sin(v.latitude));
}

void VectorXYZToLonLat(CSphericalVector &v)
{
    // Taking atan2 against the xy length keeps the latitude within a quarter turn either way and
    // needs no radius.
    v.latitude = std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y));
    double lon = std::atan2(v.y, v.x);
    if (lon < 0) {
        lon += TWO_PI;
        if (lon >= TWO_PI)  // a hair below zero stays in [0, 2 pi)
            lon = 0;
    }
    v.longitude = lon;
}

void VectorXYZToPolar(CSphericalVector &v)
{
    VectorXYZToLonLat(v);
    VectorComputeRadius(v);
}

double VectorComputeRadius(CSphericalVector &v)
{
    v.radius = Hypot3(v.x, v.y, v.z);
    return v.radius;
}

void VectorNormalize(CSphericalVector &v)
{
    // Written as a negated test so that a NaN radius also takes the fallback. The stored radius is
    // not changed to 1, so VectorSetFromUnit can scale the direction back.
    if (!(v.radius > 0)) {
        VectorSetXYZ(v, 1, 0, 0);
        return;
    }
    VectorSetXYZ(v, v.x / v.radius, v.y / v.radius, v.z / v.radius);
}

void VectorAddXYZ(CSphericalVector &v, const CSphericalVector &other)
{
    VectorSetXYZ(v, v.x + other.x, v.y + other.y, v.z + other.z);
}

void VectorSubtractXYZ(CSphericalVector &v, const CSphericalVector &other)
{
    VectorSetXYZ(v, v.x - other.x, v.y - other.y, v.z - other.z);
}

void VectorRotateX(CSphericalVector &v, double obliquityDegrees)
{
    Vec3 out;
    VectorRotateXOut(v, obliquityDegrees, out);
    VectorSetXYZ(v, out[0], out[1], out[2]);
}

void VectorRotateXOut(const CSphericalVector &v, double obliquityDegrees, Vec3 &out)
{
    double c = CosDegrees(obliquityDegrees), s = SinDegrees(obliquityDegrees);
    out = {v.x, v.y * c - v.z * s, v.z * c + v.y * s};
}

void VectorRotateXInverse(CSphericalVector &v, double obliquityDegrees)
{
    double c = CosDegrees(obliquityDegrees), s = SinDegrees(obliquityDegrees);
    // Both old values are saved because v.y is overwritten before v.z is worked out from it.
    double y = v.y, z = v.z;
    v.y = y * c + z * s;
    v.z = z * c - y * s;
}
