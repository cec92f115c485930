// Facts of the solar system's bodies as a model computed them: distances,
// sizes, phase, brightness and the offsets of points from the observer.
// Distances in AU; body i numbered 0 Sun .. 9 Pluto, 10 Moon.
#pragma once

#include <cstdint>

struct CSolarSystem;
struct CSphericalVector;

constexpr double KM_PER_AU = 149597870.0;

// Diameter in km: the body table's for the Sun to Pluto, the moon table's Moon; 0 for others.
double BodyDiameterKm(int i);
double BodyDistance(const CSolarSystem &ss, int i);
double BodyHeliocentricDistance(const CSolarSystem &ss, int i);
// Angular diameter in radians.
double BodyAngularSize(const CSolarSystem &ss, int i);
// Sun - body - observer angle, tenths of a degree (0 for the Sun).
int32_t BodyPhaseAngle(const CSolarSystem &ss, int i);
// The catalogue side's names for the angular size and the Sun distance.
inline double BodyAngularDiameter(const CSolarSystem &ss, int i) { return BodyAngularSize(ss, i); }
inline double BodyField216(const CSolarSystem &ss, int i) { return BodyHeliocentricDistance(ss, i); }
double IlluminatedFraction(int32_t phaseTenths);
double BodyPositionAngle(const CSolarSystem &ss, int i);
int32_t ChartSeparationFromSun(const CSolarSystem &ss, int32_t ra, int32_t dec);
// Visual magnitude in 1/100 magnitude.
int32_t BodyMagnitude(const CSolarSystem &ss, int i);
// A heliocentric ecliptic point seen from the observer, equatorial.
void OffsetFromSite3(const CSolarSystem &ss, double x, double y, double z, CSphericalVector &out);
void OffsetFromSite2(const CSolarSystem &ss, double x, double y, CSphericalVector &out);
double BodyRecordDistanceFrom(const CSolarSystem &ss, const CSphericalVector &v);
double DistanceFromPoint(const CSolarSystem &ss, double x, double y, double z);
