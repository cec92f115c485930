// Spacecraft: chains of orbit records of type 16, one per leg of a flight,
// each with Kepler elements valid from its start to its end (Julian dates
// x 100 at offsets 64 and 68; 999999999 an open end).
#pragma once

#include <cstdint>

struct CPlanetEphemeris;
struct CSolarSystem;

void ComputeSpacecraftPositions(CPlanetEphemeris &ephemeris);
// State 1 inside the leg, -1 waiting at the Earth before it, else 0.
void ComputeSpacecraftRecords(CSolarSystem &ss);
// The craft that owns orbit record i: the first of its legs with state > 0,
// or one waiting (< 0) met before it. False (0, 0) when none.
bool GetSpacecraftPosition(const CSolarSystem &ss, int i, int32_t &ra, int32_t &dec);
