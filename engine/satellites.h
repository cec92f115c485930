// Earth satellites of the orbit table (type 8, two-line element form).
#pragma once

#include <cstdint>

struct COrbitRecord;
struct CSphericalVector;
struct CPlanetEphemeris;
struct CSolarSystem;

// Loads all seven elements of a satellite record, propagates to the Julian
// date pinned into [epoch, epoch + 60 days] and writes x, y, z and the radius
// (km, equatorial) into the entry. Returns the speed in km per hour. An
// element set that cannot be propagated gives the zero vector and speed 0.
double SatellitePositionAt(const COrbitRecord &record, double jd, CSphericalVector &entry);

// Loads mean motion, eccentricity and drag only. Returns -1 before the
// epoch, 0 more than 60 days after it, else RoundToLong(days) + 1.
int32_t LoadSatelliteElements(const COrbitRecord &record, double jd);

// Every satellite among the used records into the orbit-object buffer.
void ComputeSatellitePositions(CPlanetEphemeris &ephemeris);
// Buffer entry i (geocentric, equatorial km) to apparent record i, state 1;
// state 0 for a satellite that could not be propagated. The buffer entry is
// left as the propagator wrote it.
void ComputeSatelliteRecord(CSolarSystem &ss, int i);
void ComputeSatelliteRecords(CSolarSystem &ss);
