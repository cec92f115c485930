// A position held both as longitude, latitude (radians) and radius and as
// x, y, z. Either half may be the one last set; the conversions bring the
// other half up to date. Heliocentric vectors are ecliptic of date in AU;
// apparent records are equatorial of date.
#pragma once

#include "engine/vectors.h"

struct CSphericalVector {
    double longitude = 0;
    double latitude = 0;
    double radius = 1;
    double x = 1;
    double y = 0;
    double z = 0;
};

void InitSphericalVector(CSphericalVector &v);
void VectorSetXYZ(CSphericalVector &v, double x, double y, double z);
// x, y, z = the unit vector times the stored radius.
void VectorSetFromUnit(CSphericalVector &v, const Vec3 &unit);
void VectorCopyXYZ(CSphericalVector &v, const CSphericalVector &other);
void VectorGetXYZ(const CSphericalVector &v, Vec3 &out);
void VectorSetPolar(CSphericalVector &v, double lon, double lat, double radius);
// From (longitude, latitude, radius).
void VectorCopyPolar(CSphericalVector &v, const Vec3 &polar);
void VectorPolarToXYZ(CSphericalVector &v);
// Longitude in [0, 2 pi), latitude, and the radius.
void VectorXYZToPolar(CSphericalVector &v);
// The same without the radius.
void VectorXYZToLonLat(CSphericalVector &v);
double VectorComputeRadius(CSphericalVector &v);
// x, y, z divided by the stored radius; a radius <= 0 gives (1, 0, 0).
void VectorNormalize(CSphericalVector &v);
void VectorAddXYZ(CSphericalVector &v, const CSphericalVector &other);
void VectorSubtractXYZ(CSphericalVector &v, const CSphericalVector &other);
// Ecliptic to equatorial with the obliquity (degrees):
// y' = y cos e - z sin e, z' = z cos e + y sin e.
void VectorRotateX(CSphericalVector &v, double obliquityDegrees);
// The same rotation written to out (x copied); v is unchanged.
void VectorRotateXOut(const CSphericalVector &v, double obliquityDegrees, Vec3 &out);
// Equatorial to ecliptic: y' = y cos e + z sin e, z' = z cos e - y sin e.
void VectorRotateXInverse(CSphericalVector &v, double obliquityDegrees);
