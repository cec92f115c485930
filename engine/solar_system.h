// Solar-system model: the per-chart model of the Sun, planets, Moon, the
// Earth's shadow, 64 planetary moons and the orbit objects, with the
// observer placed by the site and every body turned into an apparent
// direction and distance, equatorial of date.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/spherical_vector.h"

struct CJulianTime;
struct CObserverSite;

// Bodies 0 Sun, 1..9 Mercury..Pluto, 10 Moon, 11 Earth's shadow.
enum {
    BODY_SUN = 0,
    BODY_EARTH = 3,
    BODY_PLUTO = 9,
    BODY_MOON = 10,
    BODY_SHADOW = 11,
};

constexpr int MOON_COUNT = 64;
constexpr double AU_PER_KM = 6.684587153547039e-9;
constexpr double LIGHT_DAYS_PER_AU = 0.005775518330577741;
constexpr int32_t ALL_BODIES = 65535;

// Words of the chart's target block (1024 bytes, little-endian 32-bit words)
// that the model reads.
enum {
    TARGET_ENLARGEMENT = 400,    // + 4 x body: display enlargement, percent
    TARGET_MOON_SCALE = 492,     // the Earth's moon scale, percent
    TARGET_TT_CORRECTION = 860,  // TT - UT seconds; 0: DeltaT
};

struct CBodyPosition {
    CSphericalVector direction;  // x, y, z unit vector, equatorial of date; radius: distance in AU
    int16_t bodyIndex;
    int16_t state;
    int32_t jday;
    int32_t jtime;
};

struct CPlanetEphemeris {
    int32_t count;  // entries of the orbit-object buffer
    int32_t jday;   // time of the last computation (UT)
    int32_t jtime;
    const uint8_t *settings;                         // the chart's target block, or null
    double previousObserver[3];                      // observer before this computation: origin of light times
    CSphericalVector earthForSun;                    // the Earth at the time minus the Earth-Sun light time
    std::array<CSphericalVector, 16> bodies;         // heliocentric, ecliptic of date, AU
    std::array<CSphericalVector, MOON_COUNT> moons;  // planetocentric km
    std::vector<CSphericalVector> orbitObjects;      // heliocentric AU (satellites: geocentric km)
};

struct CSolarSystem {
    CSphericalVector observer;  // heliocentric, ecliptic of date, AU
    double obliquity;           // degrees
    CObserverSite *site;
    CSphericalVector topocentric;  // from the Earth's centre (or the view body) to the observer
    CPlanetEphemeris ephemeris;
    CJulianTime *time;
    std::array<CBodyPosition, 16> bodies;
    std::array<CBodyPosition, MOON_COUNT> moons;
    std::vector<CBodyPosition> orbitObjects;
    const uint8_t *settings;
    int32_t recordCount;
    // The trail store belongs to the chart's trails; the model only carries it.
    void *trailRing;
    int32_t trailWrite;
    int32_t trailCount;
    int32_t trailCapacity;
};

// Reads a 32-bit word of the target block (0 without a block).
int32_t TargetBlockWord(const uint8_t *settings, int offset);

// Construction. False when the orbit-object buffers cannot be had.
bool InitSolarSystem(CSolarSystem &ss, CObserverSite *site, CJulianTime *time, const uint8_t *settings);
void FreeSolarSystem(CSolarSystem &ss);
void SolarSystemSetTimePtr(CSolarSystem &ss, CJulianTime *time);
// Resize the orbit-object buffer: a request pinned to 256..1024.
void SolarSystemResizeOrbitBuffer(CSolarSystem &ss, int32_t count);

// Recompute.
void SolarSystemSetTime(CSolarSystem &ss, int32_t flags, int32_t moons);
void SolarSystemSetTimeTwice(CSolarSystem &ss, int32_t flags, int32_t moons);
void SolarSystemRecomputeAll(CSolarSystem &ss);
// SolarSystemSetTime for some bodies only, for searches and tables that look
// at a few: bit i of `bodies` for body i (the Sun 0, Mercury to Pluto 1 to 9,
// the Moon 10, the Earth's shadow 11); with orbitObjects, the orbit table's
// asteroids and comets too. The observer, the Earth and these bodies come out
// exactly as a full recompute leaves them; every other record keeps its old
// time (the Sun's record is made in any case, but right only with bit 0).
void SolarSystemSetTimeForBodies(CSolarSystem &ss, uint32_t bodies, bool orbitObjects);
void SolarSystemUpdateBody(CSolarSystem &ss, int body, bool withMoons);
void ComputeOrbitObjectPosition(CSolarSystem &ss, int i);

// Steps of the recompute, callable on their own.
double EphemerisDaysSinceJ2000(const CPlanetEphemeris &eph);
void PlanetEphemerisSetTime(CSolarSystem &ss, int32_t flags, int32_t moons);
void ComputePlanetPositions(CPlanetEphemeris &eph, int32_t flags);
void ClearPlanetVectors(std::array<CSphericalVector, 16> &vectors);
void ComputeObserverPosition(CSolarSystem &ss);
void ComputePlanetRecords(CSolarSystem &ss, int32_t flags);
void ComputeMoonRecords(CSolarSystem &ss);
void ComputeEarthMoonRecord(CSolarSystem &ss);  // the Moon's record alone (moon 1 and body 10)
void ComputeShadowRecord(CSolarSystem &ss);
void ComputeOrbitObjectRecords(CSolarSystem &ss);
// Heliocentric (ecliptic) vector minus the observer, to apparent record.
void SetApparentRecord(CSolarSystem &ss, CBodyPosition &record, double x, double y, double z);

// Heliocentric positions per planet, ecliptic of date, days of TT from J2000.
void ComputePlanetLBR(int p, CSphericalVector &v, double t);
void ComputeMercuryLBR(CSphericalVector &v, double days);
void ComputeVenusLBR(CSphericalVector &v, double days);
void ComputeEarthLBR(CSphericalVector &v, double days);
void ComputeMarsLBR(CSphericalVector &v, double days);
void ComputeJupiterLBR(CSphericalVector &v, double days);
void ComputeSaturnLBR(CSphericalVector &v, double days);
void ComputeUranusLBR(CSphericalVector &v, double days);
void ComputeNeptuneLBR(CSphericalVector &v, double days);
void ComputePlutoLBR(CSphericalVector &v, double days);
// The geocentric place of the Sun (0) or a planet (1..9) at `days` of TT
// since J2000, ecliptic of date, AU, as a recompute forms it: the Sun seen
// from where the Earth was one light time ago, a planet one light time back,
// that light time from `distance` (AU; found afresh when 0).
void GeocentricEclipticAt(int body, double days, double distance, double out[3]);

// Queries.
int16_t SolarSystemGetSiteKind(const CSolarSystem &ss);
int16_t SolarSystemGetObserverBody(const CSolarSystem &ss);
int16_t SolarSystemGetObserverMoon(const CSolarSystem &ss);
void SolarSystemSetViewpointBody(CSolarSystem &ss, int16_t body, int16_t moon);
bool SolarSystemSiteIsOnSurface(const CSolarSystem &ss);
const double *GetBodyHelioXYZ(const CSolarSystem &ss, int i);
const double *GetBodyPositionXYZ(const CSolarSystem &ss, int i);
void GetBodyRaDecRadians(const CSolarSystem &ss, int i, double &ra, double &dec);
void GetBodyRaDecMicro(const CSolarSystem &ss, int i, int32_t &ra, int32_t &dec);
Vec3 GetBodyHelioVector(const CSolarSystem &ss, int i, bool equatorial);
const double *GetMoonPositionXYZ(const CSolarSystem &ss, int i);
void GetMoonRaDecRadians(const CSolarSystem &ss, int i, double &ra, double &dec);
void GetMoonRaDecMicro(const CSolarSystem &ss, int i, int32_t &ra, int32_t &dec);
void GetMoonHelioDirection(const CSolarSystem &ss, int planet, int moon, Vec3 &out);
double GetMoonHelioDistance(const CSolarSystem &ss, int planet, int moon);
double GetMoonUmbraLength(const CSolarSystem &ss, int planet, int moon, double scale);
double GetMoonDistance(const CSolarSystem &ss, int i);
double GetMoonDistanceKm(const CSolarSystem &ss, int i);
double GetMoonOrbitLongitude(const CSolarSystem &ss, int i);
double GetMoonBodySeparation(const CSolarSystem &ss, int moon, int body);
double GetMoonAngularDiameter(const CSolarSystem &ss, int i);
int32_t GetMoonElongationMicro(const CSolarSystem &ss);
int32_t MoonAgeDays(int32_t elongation);
// Orbit objects (records of the orbit table).
const double *GetOrbitObjectPositionXYZ(const CSolarSystem &ss, int i);
void GetOrbitObjectRaDec(const CSolarSystem &ss, int i, int32_t &ra, int32_t &dec);
void GetOrbitObjectRaDecRadians(const CSolarSystem &ss, int i, double &ra, double &dec);
double GetOrbitObjectDistance(const CSolarSystem &ss, int i);
double GetOrbitObjectSunDistance(const CSolarSystem &ss, int i);
